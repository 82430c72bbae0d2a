/*
 * Re-emits the pointer entering and leaving as hovered and left, after the base class handles
 * them; PressButton is made checkable so code can show it pressed.
 */
#include "widgets/HoverButton.h"

#include <QEnterEvent>

namespace kv {

HoverButton::HoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void HoverButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    emit hovered();
}

void HoverButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    emit left();
}

PressButton::PressButton(const QString& text, QWidget* parent) : HoverButton(text, parent)
{
    setCheckable(true);
}

} // namespace kv
