/*
 * Clears the tool tip of each button under the window, nested ones included; a null window does
 * nothing.
 */
#include "core/ToolTips.h"

#include <QAbstractButton>
#include <QWidget>

namespace kv {

void BlankButtonToolTips(QWidget* window)
{
    if (!window) return;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) b->setToolTip(QString());
}

} // namespace kv
