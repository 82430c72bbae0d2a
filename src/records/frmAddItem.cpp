/*
 * Builds and runs the to-do item dialog. The constructor lays out the fields, then reads
 * FormMessage to choose between a new item and an edit. For an edit it fills the fields from row
 * selectedId_, and it clears FormMessage in both cases. cmdOK_Click checks the dates and the name,
 * then writes the item in one write: the edited row's delete and the new row's insert. timerPause_
 * is started in the constructor and released in done, which accept, reject and the close box all
 * reach.
 */
#include "records/frmAddItem.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/RecordRows.h"
#include "records/RecordText.h"
#include "widgets/DateField.h"
#include "widgets/FramePanel.h"
#include "widgets/OptionalDate.h"
#include "widgets/TypingLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
// These are the stored priority texts; array index i is combo index i + 1, because combo index 0
// holds NoPriority.
const char* const Priorities[] = {"1 - High", "2 - Medium", "3 - Low"};

// The stored no-date marker: as a due date it would read back as none.
const QString NoDateDayRefused = QStringLiteral("\"%1\" cannot be a due date: that day marks an item with no due "
                                                "date.\nPlease give another date, or untick the box for no due date.");
} // namespace

frmAddItem::frmAddItem(QWidget* parent, qint64 selectedId) : QDialog(parent), selectedId_(selectedId)
{
    setObjectName(QStringLiteral("frmAddItem"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    MyFrame1 = new FramePanel(QStringLiteral("To-do Item Details"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));

    txtName = new QLineEdit(MyFrame1);
    txtName->setObjectName(QStringLiteral("txtName"));
    // NameLength limits typing only; FillFromItem loads a longer stored name whole.
    LimitLength(txtName, NameLength);
    dtpDueDate = new OptionalDate(MyFrame1);
    dtpDueDate->setObjectName(QStringLiteral("dtpDueDate"));
    // An imported item may be due on any day the field holds; only the no-date
    // marker is not a due date.
    dtpDueDate->RefuseDay(ToDoNoDate, NoDateDayRefused);
    cboPriority = new QComboBox(MyFrame1);
    cboPriority->setObjectName(QStringLiteral("cboPriority"));
    cboPriority->addItem(NoPriority);
    for (const char* p : Priorities) cboPriority->addItem(QString::fromLatin1(p));
    txtNotes = new QPlainTextEdit(MyFrame1);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus on instead of putting a tab character into the notes.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setMinimumSize(360, 110);
    chkCompleted = new QCheckBox(QStringLiteral("Completed"), MyFrame1);
    chkCompleted->setObjectName(QStringLiteral("chkCompleted"));
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Save and exit"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));

    auto* grid = new QGridLayout;
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, MyFrame1);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Name:"), txtName), 0, 0);
    grid->addWidget(txtName, 0, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Due Date:"), dtpDueDate), 1, 0);
    grid->addWidget(dtpDueDate, 1, 1);
    grid->addWidget(label(QStringLiteral("Priority:"), cboPriority), 1, 2);
    grid->addWidget(cboPriority, 1, 3);
    grid->addWidget(label(QStringLiteral("Notes:"), txtNotes), 2, 0, Qt::AlignTop);
    grid->addWidget(txtNotes, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    dtpDueDate->setMinimumWidth(150);
    cboPriority->setMinimumWidth(110);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(chkCompleted);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    MyFrame1->Body()->addLayout(grid);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddItem::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddItem::cmdCancel_Click);

    // Load.
    ApplyFormBackColors(this);
    if (!ShowToolTips)
        for (QPushButton* b : {cmdOK, cmdCancel}) b->setToolTip(QString());
    timerPause_.Start();
    cboPriority->setCurrentIndex(0);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    MyFrame1->TakeBodyColour(dtpDueDate);

    // FormMessage is read once here and cleared below, so a later dialog does not inherit the
    // "EditItem" request.
    editing_ = FormMessage == QLatin1String("EditItem");
    if (!editing_) {
        setWindowTitle(QStringLiteral(" New Item"));
        // Today is set before clear, so no date is held, yet ticking the box starts from today.
        dtpDueDate->setDate(Today());
        dtpDueDate->clear();
        chkCompleted->setChecked(false);
    } else {
        setWindowTitle(QStringLiteral(" Edit Item"));
        FillFromItem();
    }
    FormMessage.clear();

    adjustSize();
    // Fixing the size at the laid-out hint keeps the dialog from being resized.
    setFixedSize(sizeHint());
    if (parent) {
        setWindowIcon(parent->window()->windowIcon());
        CenterFormOn(this, parent->window());
    }
}

void frmAddItem::FillFromItem()
{
    QSqlQuery q =
        PopRS(QStringLiteral("SELECT Name, duedate, Priority, notes, completed FROM tblToDoList WHERE ID = ?"),
              {selectedId_});
    // With no row of that ID, the fields stay as the constructor set them.
    if (!q.next()) return;
    // An imported name may be longer than anyone can type here.
    SetLoadedText(txtName, q.value(0).toString());
    const QDate due = DateFromDb(q.value(1));
    if (due.isValid() && due != ToDoNoDate) {
        dtpDueDate->setDate(due);
    } else {
        dtpDueDate->setDate(Today());
        dtpDueDate->clear();
    }
    const QString priority = q.value(2).toString();
    int index = 0;
    // Example: stored "2 - Medium" matches Priorities[1] and selects index 2; any text not in the
    // array leaves index 0.
    for (int i = 0; i < 3; ++i)
        if (priority == QLatin1String(Priorities[i])) index = i + 1;
    cboPriority->setCurrentIndex(index);
    SetBoxText(txtNotes, q.value(3).toString());
    chkCompleted->setChecked(BoolFromDb(q.value(4)));
}

void frmAddItem::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The focus is set after the base handler, so the name is focused and selected each time the
    // dialog appears.
    txtName->setFocus();
    txtName->selectAll();
}

void frmAddItem::keyPressEvent(QKeyEvent* e)
{
    // Escape is the Cancel button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmAddItem::cmdOK_Click()
{
    // Date fields are committed first, so a half-typed date is taken or refused before any value
    // is read.
    if (!CommitDateFields(this)) return;
    // Reached by the arrow keys or the calendar rather than typed.
    if (dtpDueDate->RefuseHeldDay()) return;
    if (txtName->text().trimmed().isEmpty()) {
        prompter().message(QString(), QStringLiteral("Item must have a name."));
        txtName->setFocus();
        return;
    }
    ToDoRow row;
    row.name = txtName->text();
    row.due = dtpDueDate->date();
    row.priority = cboPriority->currentText();
    row.notes = StoredTextOf(txtNotes);
    row.completed = chkCompleted->isChecked();
    const bool edit = editing_;
    const qint64 oldId = selectedId_;
    const bool saved = WriteData(QStringLiteral("frmAddItem"), [&](Writer& w) {
        // An edit deletes the old ID and inserts a new row rather than updating it, both inside
        // the one write.
        if (edit) DeleteToDoRow(w, oldId);
        InsertToDoRow(w, row);
    });
    // A failed write was reported; the dialog stays open with what was typed.
    if (!saved) return;
    // FormMessage carries the saved name back to the caller.
    FormMessage = row.name;
    accept();
}

void frmAddItem::cmdCancel_Click()
{
    FormMessage = QStringLiteral("Cancelling");
    reject();
}

void frmAddItem::done(int result)
{
    // The pause is released before the base done, so the alarm timer resumes whichever way the
    // dialog closes.
    timerPause_.Release();
    QDialog::done(result);
}

} // namespace kv
