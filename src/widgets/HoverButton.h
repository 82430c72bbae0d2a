#pragma once
// The program's push button: it reports the mouse pointer entering and leaving it,
// which the main window turns into status-bar hints.
#include <QPushButton>

namespace kv {

class HoverButton : public QPushButton {
    Q_OBJECT
public:
    explicit HoverButton(const QString& text = QString(), QWidget* parent = nullptr);

signals:
    void hovered();
    void left();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// A button whose pressed state only the program sets: a click reports itself but
// never presses or releases the button.
class PressButton : public HoverButton {
    Q_OBJECT
public:
    explicit PressButton(const QString& text = QString(), QWidget* parent = nullptr);

protected:
    void nextCheckState() override {}
};

} // namespace kv
