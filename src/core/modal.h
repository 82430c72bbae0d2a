#pragma once
// Showing a dialog modally. The program runs the dialog's own event loop; tests
// replace the runner so that they can fill in and answer nested dialogs without
// an event loop of their own.
#include <functional>

class QDialog;

namespace kv {

using ModalRunner = std::function<int(QDialog&)>;

// Shows the dialog modally and returns its result code.
int ExecModal(QDialog& dialog);
// Replaces the runner; an empty one puts QDialog::exec back.
void SetModalRunner(ModalRunner runner);

} // namespace kv
