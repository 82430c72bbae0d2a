/*
 * Builds and runs the expense dialog. The constructor lays out the fields, pauses the alarm timer,
 * and decides from FormMessage whether to add a row or edit the expense selected in main_'s grid,
 * loading that row when editing. Leaving the date or amount field runs a check that only warns.
 * cmdOK_Click checks the description, then the amount, then the date, stopping at the first
 * problem. It then replaces or adds the row in one write, shows the saved day on the Journal
 * screen and accepts. done releases the timer pause on every way out.
 */
#include "journal/frmAddEditExp.h"

#include "calendar/Calendar.h"
#include "core/ToolTips.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "journal/JournalInput.h"
#include "journal/JournalRows.h"
#include "mainwindow/frmMain.h"
#include "records/RecordText.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/TypingLimit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace kv {

namespace {
// The warning ceiling in Money units, compared with LeadingAmount. It only warns; OK accepts any
// amount ReadAmount turns into Money.
constexpr Money MaxExpense = 999999900; // 99,999.99
} // namespace

// main may be null. The date then starts at Today() and no row is loaded.
frmAddEditExp::frmAddEditExp(frmMain* main) : QDialog(main), main_(main)
{
    setObjectName(QStringLiteral("frmAddEditExp"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("Expense Details"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    dtpExpDate = new DateField(MyFrame1);
    dtpExpDate->setObjectName(QStringLiteral("dtpExpDate"));
    dtpExpDate->setCalendarPopup(true);
    StartWeekOnSunday(dtpExpDate);
    dtpExpDate->setDisplayFormat(ShortDateFormat());
    // The field accepts a wider span than InLogRange. The narrower range is checked on leaving the
    // field and again on OK.
    dtpExpDate->setDateRange(QDate(1753, 1, 1), QDate(9999, 12, 31));
    txtExpDescription = new QPlainTextEdit(MyFrame1);
    txtExpDescription->setObjectName(QStringLiteral("txtExpDescription"));
    txtExpDescription->setTabChangesFocus(true);
    // Three lines of text plus room for the frame.
    txtExpDescription->setFixedHeight(txtExpDescription->fontMetrics().lineSpacing() * 3 + 10);
    LimitLength(txtExpDescription, DescriptionLength);
    txtExpAmount = new QLineEdit(MyFrame1);
    txtExpAmount->setObjectName(QStringLiteral("txtExpAmount"));
    LimitLength(txtExpAmount, AmountLength);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Save and exit"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));

    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, MyFrame1);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Date Incurred:"), dtpExpDate), 0, 0);
    grid->addWidget(dtpExpDate, 0, 1);
    grid->addWidget(label(QStringLiteral("Description:"), txtExpDescription), 1, 0, Qt::AlignTop);
    grid->addWidget(txtExpDescription, 1, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Amount:"), txtExpAmount), 2, 0);
    grid->addWidget(txtExpAmount, 2, 1);
    grid->setColumnMinimumWidth(2, 80);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    MyFrame1->Body()->addLayout(grid);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddEditExp::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEditExp::cmdCancel_Click);
    connect(dtpExpDate, &QDateEdit::editingFinished, this, &frmAddEditExp::dtpExpDate_Validate);
    connect(txtExpAmount, &QLineEdit::editingFinished, this, &frmAddEditExp::txtExpAmount_Validate);

    // Load.
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    if (!ShowToolTips) BlankButtonToolTips(this);
    // Started here and released in done, which runs for OK, Cancel and closing alike.
    timerPause_.Start();
    if (main_) setWindowIcon(main_->windowIcon());

    // Settled once at opening; only the exact text "Edit" edits.
    editing_ = FormMessage == QLatin1String("Edit");
    setWindowTitle(editing_ ? QStringLiteral("Edit Expense") : QStringLiteral("Add Expense"));
    dtpExpDate->setDate(main_ ? main_->JournalDate() : Today());
    if (editing_ && main_) {
        // The identifier is read now, so a later change of the grid's selection does not retarget
        // the dialog.
        id_ = main_->grdExpenses->selectedId();
        QSqlQuery q = PopRS(
            QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses WHERE ExpID = ?"), {id_});
        if (q.next()) {
            const QDate d = DateFromDb(q.value(0));
            if (d.isValid()) dtpExpDate->setDate(d);
            SetBoxText(txtExpDescription, q.value(1).toString());
            // The stored amount is written in the user's number format, so ReadAmount on OK reads
            // it back to the same Money.
            SetLoadedText(txtExpAmount, AmountEntryText(q.value(2).toLongLong()));
        }
    }

    adjustSize();
    // Fixed to the size the layout asks for, so the dialog cannot be resized.
    setFixedSize(sizeHint());
    if (main_) CenterFormOn(this, main_);
}

void frmAddEditExp::done(int result)
{
    timerPause_.Release();
    QDialog::done(result);
}

void frmAddEditExp::dtpExpDate_Validate()
{
    // warning_ stops re-entry: the message box takes focus, which can finish editing again and
    // call this check while the first message is still up.
    if (warning_ || InLogRange(dtpExpDate->date())) return;
    {
        // warning_ is true only while the message is shown, and the rollback restores it when the
        // block ends.
        QScopedValueRollback<bool> up(warning_, true);
        prompter().message(QString(),
                           QStringLiteral("Expense entries must have a date between 1/1/1950 and 12/31/2049."));
    }
    // An out-of-range date is replaced by today rather than kept.
    dtpExpDate->setDate(Today());
}

void frmAddEditExp::txtExpAmount_Validate()
{
    // LeadingAmount reads the number at the start of the text with a point as the separator. For
    // example, "150000" is past MaxExpense and warns, while "$12" reads as 0 and does not.
    if (warning_ || LeadingAmount(txtExpAmount->text()) <= MaxExpense) return;
    {
        QScopedValueRollback<bool> up(warning_, true);
        prompter().message(QString(), QStringLiteral("Maximum expense is $99,999.99.  If you need to enter a larger "
                                                     "value, please split the expense in to more than one part."));
    }
    // The text is selected so that typing replaces it; the focus is left where the user moved it.
    txtExpAmount->selectAll();
}

void frmAddEditExp::cmdOK_Click()
{
    if (!CommitDateFields(this)) return;
    const QString description = StoredTextOf(txtExpDescription);
    // Each failed check shows its message, focuses the field and returns, so the user sees one
    // problem at a time and the dialog stays open.
    if (IsBlankText(description)) {
        prompter().message(QString(), QStringLiteral("Please enter a description of the expense or click \"Cancel\"."));
        txtExpDescription->setFocus();
        return;
    }
    const QString amountText = txtExpAmount->text();
    if (amountText.trimmed().isEmpty()) {
        prompter().message(QString(), QStringLiteral("Please enter an amount or click \"Cancel\"."));
        txtExpAmount->setFocus();
        return;
    }
    // Every number Money holds is kept; an edited row's amount reads back as itself.
    Money amount = 0;
    // NotNumeric and TooLarge each get their own message below; only Amount goes on.
    const AmountReading reading = ReadAmount(amountText, &amount);
    if (reading != AmountReading::Amount) {
        prompter().message(QString(),
                           reading == AmountReading::NotNumeric
                               ? QStringLiteral("The amount in the \"Expense\" field must be numeric.")
                               : QStringLiteral("The amount in the \"Expense\" field must be between "
                                                "-922,337,203,685,477.58 and 922,337,203,685,477.58."));
        txtExpAmount->setFocus();
        txtExpAmount->selectAll();
        return;
    }
    // A date typed and saved without leaving the field gets the field's own check.
    if (!InLogRange(dtpExpDate->date())) {
        dtpExpDate_Validate();
        dtpExpDate->setFocus();
        return;
    }

    ExpenseRow row;
    row.date = dtpExpDate->date();
    row.description = description;
    row.amount = amount;
    // Copied into locals so the write body reads fixed values.
    const bool edit = editing_;
    const qint64 oldId = id_;
    // Delete then insert in one transaction, so an edited expense gets a new ExpID. A DbError from
    // either step rolls both back.
    const bool saved = WriteData(QStringLiteral("frmAddEditExp"), [&](Writer& w) {
        if (edit && oldId >= 0) DeleteExpenseRow(w, oldId);
        InsertExpenseRow(w, row);
    });
    // A failed write was reported; the old row is still there and the fields stay.
    if (!saved) return;
    // Moves the Journal screen to the day just saved before the dialog closes.
    if (main_) main_->ShowSavedEntryDay(row.date);
    accept();
}

void frmAddEditExp::cmdCancel_Click()
{
    reject();
}

} // namespace kv
