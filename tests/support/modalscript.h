#pragma once
// Answers the modal dialogs shown through RunModal in turn, without a nested
// event loop, and notes which dialogs opened (by class name, "frmAbout").
#include "calendar/Calendar.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace kv::test {

class ModalScript {
public:
    using Step = std::function<int(QDialog&)>;

    ModalScript()
    {
        SetModalRunner([this](QDialog& d) {
            QString name = QString::fromLatin1(d.metaObject()->className());
            name.remove(QStringLiteral("kv::"));
            shown << name;
            if (steps.empty()) {
                unscripted << name;
                return int(QDialog::Rejected);
            }
            Step s = steps.front();
            steps.pop_front();
            return s(d);
        });
    }
    ~ModalScript() { SetModalRunner({}); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    ModalScript& then(Step s)
    {
        steps.push_back(std::move(s));
        return *this;
    }

    // A step that only closes the dialog with the given result.
    static Step Close(int result = QDialog::Rejected)
    {
        return [result](QDialog& d) {
            d.done(result);
            return d.result();
        };
    }

    std::deque<Step> steps;
    QStringList shown;        // every dialog that opened, in order
    QStringList unscripted;   // those that found no step (and were rejected)
};

} // namespace kv::test
