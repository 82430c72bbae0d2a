#include "mainwindow/frmMain.h"

#include "core/frmSplash.h"
#include "core/helpers.h"
#include "core/sharedstate.h"

namespace kv {

frmMain::frmMain(frmSplash* splash, bool firstStart, QWidget* parent)
    : QMainWindow(parent), splash_(splash), firstStart_(firstStart)
{
    setObjectName(QStringLiteral("frmMain"));
}

void frmMain::SplashStep(const QString& caption)
{
    if (!splash_) return;
    splash_->SetCaption(caption);
    splash_->Step();
}

void frmMain::Load()
{
    SplashStep(QStringLiteral("Setting initial variables"));
    QString caption = QStringLiteral("Kestrava 2");
    if (DataFilePathFromCommandLine) caption += QStringLiteral(" - ") + GetFileBaseName(DataFilePath);
    setWindowTitle(caption);
    resize(TwipsToPixels(12000), TwipsToPixels(10800));
    if (splash_) splash_->close();
}

void frmMain::BringToFront()
{
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace kv
