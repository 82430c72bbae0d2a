/*
 * Builds and runs the journal entry dialog. The constructor fills the category box, with General
 * first, then decides from FormMessage whether it adds an entry or edits the one selected in
 * main_'s journal grid, and loads that entry. The category box shows each name in short and
 * carries the whole name as item data. CategoryIndex and ChosenCategory match and read that data.
 * Editing the categories refills the box and keeps the choice when its name survives. cmdOK_Click
 * checks the text, strips trailing breaks, replaces or inserts the row in one write, shows its day
 * and accepts.
 */
#include "journal/frmAddEditJournal.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "journal/JournalInput.h"
#include "journal/JournalRows.h"
#include "journal/frmCategorySetup.h"
#include "mainwindow/frmMain.h"
#include "records/RecordText.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

frmAddEditJournal::frmAddEditJournal(frmMain* main) : QDialog(main), main_(main)
{
    setObjectName(QStringLiteral("frmAddEditJournal"));
    setWindowTitle(QStringLiteral("Add/Edit Journal Entry"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("Journal Entry Details"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    cboJCategory = new QComboBox(MyFrame1);
    cboJCategory->setObjectName(QStringLiteral("cboJCategory"));
    // The box never gets narrower than 180 pixels, whatever its contents.
    cboJCategory->setMinimumWidth(180);
    // As wide as a name the categories dialog takes: a longer one, brought in
    // by the import, shows its start in the box and never widens the dialog.
    cboJCategory->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboJCategory->setMinimumContentsLength(frmNewCatName::NameLength);
    ccrpDTPEntryDate = new DateField(MyFrame1);
    ccrpDTPEntryDate->setObjectName(QStringLiteral("ccrpDTPEntryDate"));
    ccrpDTPEntryDate->setCalendarPopup(true);
    StartWeekOnSunday(ccrpDTPEntryDate);
    ccrpDTPEntryDate->setDisplayFormat(ShortDateFormat());
    // The Journal screen shows the days of its calendar only.
    ccrpDTPEntryDate->setDateRange(FirstCalendarDay, LastCalendarDay);
    txtEntry = new QPlainTextEdit(MyFrame1);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    // With the scroll bar always shown, the wrapping width stays the same whether or not the text
    // overflows the box.
    txtEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtEntry->setTabChangesFocus(true);
    txtEntry->setMinimumSize(420, 220);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdEditCategories = new QPushButton(QStringLiteral("Edit Journal Categories"), MyFrame1);
    cmdEditCategories->setObjectName(QStringLiteral("cmdEditCategories"));

    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, MyFrame1);
        l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("Category:"), cboJCategory), 0, 0);
    grid->addWidget(cboJCategory, 0, 1);
    grid->addWidget(label(QStringLiteral("Entry Date:"), ccrpDTPEntryDate), 0, 3);
    grid->addWidget(ccrpDTPEntryDate, 0, 4);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEditCategories);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    MyFrame1->Body()->addLayout(grid);
    MyFrame1->Body()->addWidget(label(QStringLiteral("Journal Entry:"), txtEntry));
    MyFrame1->Body()->addWidget(txtEntry, 1);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddEditJournal::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddEditJournal::cmdCancel_Click);
    connect(cmdEditCategories, &QPushButton::clicked, this, &frmAddEditJournal::cmdEditCategories_Click);

    // Load. The alarm timer keeps running and the tool tips stay as they are.
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    if (main_) setWindowIcon(main_->windowIcon());

    // What the dialog does is settled now, from the opening request.
    editing_ = !FormMessage.isEmpty() && FormMessage != QLatin1String("IsNewEntry");
    // The identifier is read now, so a later change of the grid's selection does not retarget the
    // dialog.
    if (editing_ && main_) jid_ = main_->grdJournal->selectedId();
    // Filled before LoadEntry, which looks the stored category up among these items.
    FillCategories();
    // The journal date is only a default; LoadEntry replaces it with the row's own date.
    ccrpDTPEntryDate->setDate(main_ ? main_->JournalDate() : Today());
    if (!editing_) {
        // A new entry starts on General, which is always at index 0.
        cboJCategory->setCurrentIndex(0);
    } else {
        LoadEntry();
        // Puts the cursor after the loaded text, so typing continues the entry.
        txtEntry->moveCursor(QTextCursor::End);
    }
    SetLeftMargin(txtEntry, 2);
    SetRightMargin(txtEntry, 2);

    adjustSize();
    setFixedSize(sizeHint());
    // Centred on main_'s screen when it has one, else on the primary screen, not on the main
    // window itself.
    if (const QScreen* s = main_ && main_->screen() ? main_->screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - rect().center());
    }
}

void frmAddEditJournal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Set after the base show, so the text box, not the first widget in tab order, has the focus
    // when the dialog appears.
    txtEntry->setFocus();
}

void frmAddEditJournal::FillCategories()
{
    // Each item shows the start of a long name and carries the whole one.
    cboJCategory->clear();
    // General is always item 0 with GeneralCategory as its data; the user's categories follow in
    // the query's order.
    cboJCategory->addItem(GeneralCategory, GeneralCategory);
    QSqlQuery q = PopRS(QStringLiteral("SELECT CategoryName FROM qryJournalCategoriesSorted"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The shown text comes from ShownLine, while the item data keeps the full name that is
        // stored.
        cboJCategory->addItem(ShownLine(name), name);
    }
    // No choice until the caller picks one; ChosenCategory is empty meanwhile.
    cboJCategory->setCurrentIndex(-1);
}

int frmAddEditJournal::CategoryIndex(const QString& name) const
{
    // An exact, case-sensitive match on the stored name; -1 when no item carries it.
    return cboJCategory->findData(name, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString frmAddEditJournal::ChosenCategory() const
{
    // The current item's full name, or an empty string when the index is -1.
    return cboJCategory->currentData().toString();
}

void frmAddEditJournal::LoadEntry()
{
    // With no identifier or no matching row, the defaults set by the constructor stay.
    if (jid_ < 0) return;
    QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JCategory, JEntry FROM tblJournal WHERE JID = ?"), {jid_});
    if (!q.next()) return;
    // General is picked first and replaced only when the stored category matches an item exactly.
    // A name missing from the list, or differing in case, shows as General.
    cboJCategory->setCurrentIndex(0);
    const QDate d = DateFromDb(q.value(0));
    if (d.isValid()) ccrpDTPEntryDate->setDate(d);
    const int i = CategoryIndex(q.value(1).toString());
    if (i >= 0) cboJCategory->setCurrentIndex(i);
    SetBoxText(txtEntry, q.value(2).toString());
}

void frmAddEditJournal::cmdEditCategories_Click()
{
    // Remembered because FillCategories rebuilds the list and loses the current choice.
    rememberedCategory_ = ChosenCategory();
    {
        // The categories dialog is destroyed at the end of this block, before the list is
        // refilled.
        frmCategorySetup dlg(this, main_);
        RunModal(dlg);
    }
    // Back from the categories: the list as it now stands, the choice kept when
    // its name is still there.
    FillCategories();
    // When nothing was chosen before, nothing is chosen after either.
    if (rememberedCategory_.isEmpty()) return;
    // A name renamed or deleted meanwhile gives -1, leaving no choice, and OK then stores General.
    cboJCategory->setCurrentIndex(CategoryIndex(rememberedCategory_));
    rememberedCategory_.clear();
}

void frmAddEditJournal::cmdOK_Click()
{
    if (!CommitDateFields(this)) return;
    const QString typed = StoredTextOf(txtEntry);
    // A text of blanks and line breaks alone would store nothing.
    if (IsBlankText(typed)) {
        prompter().message(QString(), QStringLiteral("Please enter text for your journal entry or click \"Cancel\"."));
        txtEntry->setFocus();
        return;
    }
    JournalRow row;
    row.date = ccrpDTPEntryDate->date();
    // No choice (a category renamed or deleted meanwhile) stores "General".
    row.category = cboJCategory->currentIndex() >= 0 ? ChosenCategory() : GeneralCategory;
    // Only trailing breaks go, e.g. "Hi" CR LF CR LF is stored as "Hi".
    row.entry = WithoutTrailingLineBreaks(typed);

    const bool edit = editing_;
    const qint64 oldId = jid_;
    // Delete then insert in one transaction, so an edited entry gets a new JID. A DbError from
    // either step rolls both back.
    const bool saved = WriteData(QStringLiteral("frmAddEditJournal"), [&](Writer& w) {
        if (edit && oldId >= 0) DeleteJournalRow(w, oldId);
        InsertJournalRow(w, row);
    });
    // A failed write was reported; the old row is still there and the text stays.
    if (!saved) return;

    // The box shows the stored form of the text before the dialog closes.
    SetBoxText(txtEntry, row.entry);
    if (main_) main_->ShowSavedEntryDay(row.date);
    accept();
}

void frmAddEditJournal::cmdCancel_Click()
{
    reject();
}

} // namespace kv
