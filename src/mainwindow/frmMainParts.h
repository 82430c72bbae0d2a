#pragma once
// Small helpers shared by the main window's source files.
class QWidget;

namespace kv {

// A length in twips on this screen, in whole pixels.
int Px(double twips);
// The screen's twips per pixel across (15 at 96 DPI).
double TwipsPerPixel();
// Puts a control at a place given in twips.
void Place(QWidget* w, double left, double top, double width, double height);

} // namespace kv
