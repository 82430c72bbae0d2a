/*
 * Shows dialogs through a replaceable runner kept in a function-local static; with none set,
 * QDialog::exec runs.
 */
#include "core/modal.h"

#include <QDialog>

namespace kv {
namespace {
ModalRunner& Runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int ExecModal(QDialog& dialog)
{
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(ModalRunner runner)
{
    Runner() = std::move(runner);
}

} // namespace kv
