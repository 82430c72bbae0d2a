#pragma once
// The real file dialog answered as a person answers it. The dialog runs its own
// event loop, so the answer is set up before the call that opens it; it acts
// only once the dialog is shown, active and its file-name box has the focus, as
// a person sees it. Acting earlier races the dialog's activation, which moves
// the focus into the box (and QFileDialog::selectFile leaves a focused box's
// text as it is).
#include <QStringList>
#include <QTimer>
#include <functional>

class QFileDialog;
class QLineEdit;

namespace kv::test {

class FileDialogAnswer {
public:
    // act runs once, inside the next file dialog when it is ready. Whatever act
    // leaves open is then closed as cancelled, so a failed check never leaves a
    // modal dialog waiting for a person.
    explicit FileDialogAnswer(std::function<void(QFileDialog&)> act);
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    bool answered() const { return answered_; } // a dialog came and was ready

private:
    void Poll();

    std::function<void(QFileDialog&)> act_;
    QTimer poll_; // finds the dialog; stops when this answer goes
    bool answered_ = false;
};

QLineEdit* FileNameBox(QFileDialog& d);

// Selects what the file-name box holds, types name over it and presses the
// dialog's Save (or Open) button.
void TypeFileNameAndAccept(QFileDialog& d, const QString& name);

// What the dialog lists in the folder it shows, sorted.
QStringList ListedNames(QFileDialog& d);

} // namespace kv::test
