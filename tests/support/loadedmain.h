#pragma once
// A main window after its set-up, behind its own splash. The tip of the day is
// off: its dialog would wait for a person.
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"

#include <QTest>

namespace kv::test {

struct LoadedMain {
    frmSplash splash{true};
    frmMain w{&splash, false};
    LoadedMain()
    {
        ShowTipOfTheDay = false;
        w.Load();
    }
    // Shown as the user sees it: after the window's first activation, in a mode.
    void ShowIn(int mode)
    {
        w.show();
        if (!QTest::qWaitFor([&] { return !w.FirstActivationPending; })) qWarning("no first activation");
        w.cmdMode_Click(mode);
    }
};

} // namespace kv::test
