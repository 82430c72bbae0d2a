#pragma once
// The first edition's import. This version cannot import yet: the wizard's entry
// point tells the user so.
class QWidget;

namespace kv {

// True when the first edition's own "Mode" setting is there and is not 99.
bool IsKV1Installed();
// File | "Import Kestrava 1 Data..." and the first start's import offer.
void RunImportWizard(QWidget* mainWindow);

} // namespace kv
