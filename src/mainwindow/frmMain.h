#pragma once
// The main window: the frame of the six modes.
#include <QMainWindow>
#include <QPointer>

namespace kv {

class frmSplash;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(frmSplash* splash, bool firstStart, QWidget* parent = nullptr);

    // The set-up that runs behind the splash; closes the splash at its end.
    void Load();
    bool FirstStart() const { return firstStart_; }

public slots:
    // A later start of the program asked this one to come forward.
    void BringToFront();

private:
    void SplashStep(const QString& caption);

    QPointer<frmSplash> splash_;
    bool firstStart_;
};

} // namespace kv
