#pragma once
// The first edition's import: the wizard's entry points. The pages are in
// frmImport.h, the engine in ImportEngine.h, the file's reader in KV1Source.h.
#include <QString>

class QWidget;

namespace kv {

// True when the first edition's own "Mode" setting is there and is not 99.
bool IsKV1Installed();
// The first edition's data file as its own settings name it ("DataFile" of
// application "Kestrava"); empty when they name none. There is no fixed
// installation folder to look in.
QString KV1DefaultDataPath();
// File | "Import Kestrava 1 Data..." and the first start's import offer: shows
// the pages one after the other until Cancel or Finish. Cancel leaves FormMessage
// empty; Finish puts back what it held on entry.
void RunImportWizard(QWidget* mainWindow);

} // namespace kv
