#pragma once
// The font the program's forms are drawn in.
#include <QStringList>

namespace kv {

// Registers the Tahoma the forms were laid out for (Debian's fonts-wine ships a
// metric twin that fontconfig does not list) and makes Tahoma 8.25 the font of
// every window, as the forms were designed. Without that file the desktop's font
// stays. Call once the application object exists; calling again does nothing.
// Returns the families registered.
QStringList SetUpFormFont();

} // namespace kv
