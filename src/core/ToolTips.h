#pragma once
class QWidget;

namespace kv {

// Blanks the tool tip of every button of the window (tool tips switched off).
void BlankButtonToolTips(QWidget* window);

} // namespace kv
