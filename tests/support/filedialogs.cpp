/*
 * Drives a real QFileDialog from a test. A FileDialogAnswer polls every 10 ms for a visible
 * top-level file dialog and waits until the dialog is active with its file-name box focused. It
 * then runs the given action and rejects the dialog if it is still open. The free helpers find the
 * dialog's child widgets by object name to type a name, press the accept button or list what the
 * dialog shows.
 */
#include "filedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace kv::test {
namespace {

QFileDialog* ShownFileDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

} // namespace

FileDialogAnswer::FileDialogAnswer(std::function<void(QFileDialog&)> act) : act_(std::move(act))
{
    poll_.setInterval(10);
    // The timer keeps firing inside the dialog's own modal event loop, which is how a dialog
    // opened after this object gets answered.
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
}

void FileDialogAnswer::Poll()
{
    // A QPointer becomes null if the dialog is deleted during the wait below, and every later use
    // checks for that.
    QPointer<QFileDialog> d = ShownFileDialog();
    if (!d) return;
    // The timer is stopped before waiting, because qWaitFor spins the event loop and would
    // otherwise call Poll again.
    poll_.stop();
    // Its destructor runs on every exit from Poll, including the early return of a failing
    // QVERIFY2 or check inside act.
    struct CloseLeftOpen {
        QPointer<QFileDialog>& d;
        ~CloseLeftOpen()
        {
            if (d && d->isVisible()) d->reject();
        }
    } closer{d};
    const bool ready = QTest::qWaitFor([&] {
        QLineEdit* box = d ? FileNameBox(*d) : nullptr;
        return !d || (d->isActiveWindow() && box && box->hasFocus());
    });
    QVERIFY2(d, "the file dialog closed before it was answered");
    QVERIFY2(ready, "the file dialog never became active with its file-name box focused");
    answered_ = true;
    act_(*d);
}

QLineEdit* FileNameBox(QFileDialog& d)
{
    return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void TypeFileNameAndAccept(QFileDialog& d, const QString& name)
{
    QLineEdit* box = FileNameBox(d);
    QVERIFY(box);
    // Ctrl+A selects whatever the box holds, so the typed name replaces it instead of being
    // appended.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, name);
    QCOMPARE(box->text(), name);
    auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QAbstractButton* accept =
        buttons->button(d.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    QVERIFY(accept && accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
}

QStringList ListedNames(QFileDialog& d)
{
    QStringList names;
    auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
    if (!view || !view->model()) return names;
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
        names << view->model()->index(r, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

} // namespace kv::test
