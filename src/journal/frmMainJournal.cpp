// The Journal screen of the main window: the journal date on the three-month
// calendar, the day loaders of the three grids and the day and month steps.
#include "mainwindow/frmMain.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "journal/JournalGrid.h"
#include "journal/JournalInput.h"
#include "journal/JournalRows.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmCategorySetup.h"
#include "journal/frmGoToPrintYN.h"
#include "journal/frmJournalSearch.h"
#include "records/RecordText.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/ThreeMonthCalendar.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QLabel>
#include <QScopedValueRollback>
#include <algorithm>

namespace kv {

namespace {

// The calendar hands the keyboard focus on to the Add Entry button at once.
class FocusHandOver : public QObject {
public:
    // to_ is kept but not owned; the parent QObject owns the filter.
    FocusHandOver(QWidget* to, QObject* parent) : QObject(parent), to_(to) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Focus moves only when the button can take it. The event is still passed on, so the
        // calendar handles its own FocusIn as usual.
        if (e->type() == QEvent::FocusIn && to_->isVisible() && to_->isEnabled()) to_->setFocus(Qt::OtherFocusReason);
        return QObject::eventFilter(watched, e);
    }

private:
    QWidget* to_;
};

// Wraps the text in double quotes for the delete confirmations.
QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Connects the calendar, the day and month buttons, the grids and the entry buttons to their
// handlers. The date range is set first, so every later selection is clamped to FirstCalendarDay
// through LastCalendarDay.
void frmMain::WireJournalScreen()
{
    ccrpMC1->setDateRange(FirstCalendarDay, LastCalendarDay);
    // Every change of the calendar's day, by mouse, keyboard or code, lands here;
    // changes made through SetJournalDate reload on their own.
    connect(ccrpMC1, &ThreeMonthCalendar::selectionChanged, this, [this] {
        // settingJournalDate_ is true only inside SetJournalDate. This keeps the screen from
        // reloading twice when code moves the date and its caller then reloads.
        if (!settingJournalDate_) ReloadJournalScreen();
    });

    connect(CmdYesterday, &QPushButton::clicked, this, &frmMain::cmdYesterday_Click);
    connect(CmdTomorrow, &QPushButton::clicked, this, &frmMain::cmdTomorrow_Click);
    connect(cmdLstMnth, &QPushButton::clicked, this, [this] { StepMonthButtons(-1); });
    connect(cmdNxtMnth, &QPushButton::clicked, this, [this] { StepMonthButtons(1); });

    // The user cannot drag the columns' widths; the layout sets them.
    for (Grid* g : {grdJournal, grdExpenses, grdMileage}) g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdJournal->setItemDelegate(new OneLineColumnDelegate(1, grdJournal));

    // One filter serves the day grids of all MonthCount months. Months whose DayGrid returns null
    // are skipped. The main window owns the filter, not the grids.
    auto* handOver = new FocusHandOver(cmdAddEntry, this);
    for (int i = 0; i < ThreeMonthCalendar::MonthCount; ++i)
        if (QWidget* grid = ccrpMC1->DayGrid(i)) grid->installEventFilter(handOver);

    connect(cmdAddEntry, &QPushButton::clicked, this, &frmMain::cmdAddEntry_Click);
    connect(cmdEditEntry, &QPushButton::clicked, this, &frmMain::cmdEditEntry_Click);
    connect(cmdDelEntry, &QPushButton::clicked, this, &frmMain::cmdDelEntry_Click);
    connect(cmdJCategories, &QPushButton::clicked, this, &frmMain::cmdJCategories_Click);
    connect(cmdAddExp, &QPushButton::clicked, this, &frmMain::cmdAddExp_Click);
    connect(cmdEditExp, &QPushButton::clicked, this, &frmMain::cmdEditExp_Click);
    connect(cmdDelExp, &QPushButton::clicked, this, &frmMain::cmdDelExp_Click);
    connect(cmdAddMiles, &QPushButton::clicked, this, &frmMain::cmdAddMiles_Click);
    connect(cmdEditMiles, &QPushButton::clicked, this, &frmMain::cmdEditMiles_Click);
    connect(cmdDelMiles, &QPushButton::clicked, this, &frmMain::cmdDelMiles_Click);
    connect(cmdPrintJournal, &QPushButton::clicked, this, &frmMain::cmdPrintJournal_Click);
    connect(cmdJSearch, &QPushButton::clicked, this, [this] { ShowJournalSearch(this); });
    // A double-click runs the same handler as the Edit button, including its checks for an empty
    // grid and no selection.
    connect(grdJournal, &QTableWidget::doubleClicked, this, &frmMain::cmdEditEntry_Click);
    connect(grdExpenses, &QTableWidget::doubleClicked, this, &frmMain::cmdEditExp_Click);
    connect(grdMileage, &QTableWidget::doubleClicked, this, &frmMain::cmdEditMiles_Click);
    connect(mnuEditJCats, &QAction::triggered, this, &frmMain::cmdJCategories_Click);
    cmdPrintJournal->setToolTip(QStringLiteral("Print Journal Entries"));
    cmdJSearch->setToolTip(QStringLiteral("Search the Journal"));
}

// --- the journal date ------------------------------------------------------------

QDate frmMain::JournalDate() const
{
    // The calendar's selection is the only store of the journal date; nothing else keeps a copy.
    return ccrpMC1->selectedDate();
}

// An invalid day returns false and changes nothing. Otherwise the day is clamped to the calendar's
// range. The rollback sets settingJournalDate_ back when the block ends, so the selectionChanged
// emitted during the call is ignored. The result is true only when the selection actually moved.
// For example, asking for a day past LastCalendarDay while LastCalendarDay is already shown
// returns false.
bool frmMain::SetJournalDate(const QDate& day)
{
    if (!day.isValid()) return false;
    const QDate before = JournalDate();
    {
        QScopedValueRollback<bool> quiet(settingJournalDate_, true);
        ccrpMC1->setSelectedDate(std::clamp(day, FirstCalendarDay, LastCalendarDay));
    }
    return JournalDate() != before;
}

// Sets the captions first, then fills the three grids, then the caregiver combo, all for the day
// the calendar shows.
void frmMain::ReloadJournalScreen()
{
    const QDate day = JournalDate();
    SetNotebookDate(day);
    LoadJournalDay(day);
    LoadExpensesDay(day);
    LoadMileageDay(day);
    LoadCGJournalCombo(day);
}

// The screen reloads even when the clamped date did not move, so pressing Tomorrow on the last
// calendar day still refreshes the grids.
void frmMain::JournalDateChange(const QDate& newDate)
{
    if (!newDate.isValid()) return;
    SetJournalDate(newDate);
    ReloadJournalScreen();
}

// Unlike JournalDateChange, this reloads the caregiver combo only when the date actually moved.
// The grids are always reloaded, because the saved entry may belong to the day already shown.
void frmMain::ShowSavedEntryDay(const QDate& day)
{
    const bool moved = SetJournalDate(day);
    const QDate shown = JournalDate();
    SetNotebookDate(shown);
    LoadExpensesDay(shown);
    LoadMileageDay(shown);
    LoadJournalDay(shown);
    // The caregiver box must not stay on a day the screen no longer shows.
    if (moved) LoadCGJournalCombo(shown);
}

void frmMain::cmdTomorrow_Click()
{
    // One day on from the shown date, for example from 31 January to 1 February. The date is
    // clamped in SetJournalDate.
    JournalDateChange(JournalDate().addDays(1));
}

void frmMain::cmdYesterday_Click()
{
    JournalDateChange(JournalDate().addDays(-1));
}

void frmMain::StepMonthButtons(int months)
{
    // A shorter target month gives its last day.
    JournalDateChange(JournalDate().addMonths(months));
}

// --- captions and loaders -----------------------------------------------------------

void frmMain::SetNotebookDate(const QDate& whichDate)
{
    const QString day = ShortDate(whichDate);
    lblDate->setText(day);
    frameLeftMiddle->SetCaption(QStringLiteral("Expense Log   (") + day + QLatin1Char(')'));
    frameLeftTop->SetCaption(QStringLiteral("Journal Entries   (") + day + QLatin1Char(')'));
    lblDate->setText(day + QStringLiteral(" (") + WeekdayAbbrev(WeekdayNumber(whichDate)) + QLatin1Char(')'));
}

void frmMain::LoadJournalDay(const QDate& day)
{
    Grid* g = grdJournal;
    // Redraw stays off while rows are cleared, added and fitted, so the grid paints once at the
    // end instead of once for each row.
    g->SetRedraw(false);
    g->ClearRows();
    // The day is passed as a bound value through DbDate. The ORDER BY on JID shows the entries in
    // the order they were saved.
    QSqlQuery q =
        PopRS(QStringLiteral("SELECT JID, JCategory, JEntry FROM tblJournal WHERE JDate = ? ORDER BY JID"), {DbDate(day)});
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
        g->SetCell(r, QStringLiteral("Category"), q.value(1).toString());
        g->SetCell(r, QStringLiteral("Journal Entry"), BoxTextOf(q.value(2).toString()));
    }
    // Each row as tall as its text, at least 15 and at most 90 pixels.
    FitRowHeights(g, QStringLiteral("Journal Entry"), 15, 90, 0, g->rowCount() - 1);
    g->SetRedraw(true);
    // The signal is sent only after the rows are filled and fitted, so listeners see the finished
    // day.
    emit JournalDayLoaded(day);
}

void frmMain::LoadExpensesDay(const QDate& day)
{
    Grid* g = grdExpenses;
    g->SetRedraw(false);
    g->ClearRows();
    QSqlQuery q = PopRS(
        QStringLiteral("SELECT ExpID, expdescription, expamount FROM tblExpenses WHERE expdate = ? ORDER BY ExpID"),
        {DbDate(day)});
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
        g->SetCell(r, QStringLiteral("Description"), q.value(1).toString());
        g->SetCell(r, QStringLiteral("Amount"), Currency(q.value(2).toLongLong()));
    }
    g->SetRedraw(true);
    // The columns are fitted after redraw is back on, using the widths for the expense log.
    LayOutLogGrid(true);
    // Because reloads call this after SetNotebookDate, this caption, with its leading spaces, is
    // the one that stays.
    frameLeftMiddle->SetCaption(QStringLiteral("   Expense Log   (") + ShortDate(day) + QLatin1Char(')'));
}

void frmMain::LoadMileageDay(const QDate& day)
{
    Grid* g = grdMileage;
    g->SetRedraw(false);
    g->ClearRows();
    QSqlQuery q = PopRS(QStringLiteral("SELECT mEntryID, mentrydescription, mentrymiles FROM tblMileage "
                                       "WHERE mentrydate = ? ORDER BY mEntryID"),
                        {DbDate(day)});
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
        g->SetCell(r, QStringLiteral("Trip Description"), q.value(1).toString());
        g->SetCell(r, QStringLiteral("Miles"), DistanceText(q.value(2).toDouble()));
    }
    g->SetRedraw(true);
    // Fits the columns with the widths for the mileage log.
    LayOutLogGrid(false);
    frameLeftBottom->SetCaption(QStringLiteral("   Mileage Log   (") + ShortDate(day) + QLatin1Char(')'));
}

void frmMain::LayOutLogGrid(bool expenses)
{
    const LogColumnWidths& w = expenses ? expenseColumns_ : mileageColumns_;
    // A negative text width means no widths have been stored yet, so the columns stay as they are.
    if (w.text < 0) return;
    Grid* g = expenses ? grdExpenses : grdMileage;
    // The number column always has room for 999,999.99 either way, so it keeps
    // its width over most days; a day's wider number widens it for that day.
    g->SetRedraw(false);
    // Samples of both signs are passed, so the number column is wide enough for the largest
    // positive and the most negative value alike.
    if (expenses)
        LayOutLogColumns(g, QStringLiteral("Description"), w.text, QStringLiteral("Amount"), w.number,
                         {Currency(9999999900), Currency(-9999999900)});
    else
        LayOutLogColumns(g, QStringLiteral("Trip Description"), w.text, QStringLiteral("Miles"), w.number,
                         {DistanceText(999999), DistanceText(-999998.99)});
    g->SetRedraw(true);
}

// --- the screen's buttons, menu items and grids -------------------------------------

void frmMain::cmdAddEntry_Click()
{
    // FormMessage is set before the dialog is built. It is the only thing here that separates
    // adding from editing.
    FormMessage = QStringLiteral("IsNewEntry");
    frmAddEditJournal dlg(this);
    RunModal(dlg);
}

void frmMain::cmdEditEntry_Click()
{
    if (grdJournal->SelectedRow() < 0) {
        prompter().message(QString(), QStringLiteral("Select an entry to edit."));
        return;
    }
    FormMessage = QStringLiteral("EditEntry");
    frmAddEditJournal dlg(this);
    RunModal(dlg);
}

void frmMain::cmdDelEntry_Click()
{
    // An empty grid returns without any message.
    if (grdJournal->rowCount() == 0) return;
    if (grdJournal->SelectedRow() < 0) {
        prompter().message(QString(), QStringLiteral("Select an journal entry to delete."));
        return;
    }
    // Any answer other than Yes, including closing the box, cancels the delete.
    if (prompter().message(QStringLiteral("Delete Entry?"),
                           QStringLiteral("Are you sure you want to delete the selected journal entry?"),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // Only the selected entry's ID is deleted. The whole day is then read again instead of
    // removing the one row.
    DeleteJournalByID(grdJournal->selectedId());
    LoadJournalDay(JournalDate());
}

void frmMain::cmdJCategories_Click()
{
    // The main window is passed twice: once as the dialog's parent and once as its second
    // argument.
    frmCategorySetup dlg(this, this);
    RunModal(dlg);
}

void frmMain::cmdAddExp_Click()
{
    FormMessage = QStringLiteral("Add");
    frmAddEditExp dlg(this);
    RunModal(dlg);
}

void frmMain::cmdEditExp_Click()
{
    if (grdExpenses->rowCount() == 0) return;
    if (grdExpenses->SelectedRow() < 0) {
        prompter().message(QString(), QStringLiteral("Select an expense to edit."));
        return;
    }
    FormMessage = QStringLiteral("Edit");
    frmAddEditExp dlg(this);
    RunModal(dlg);
}

void frmMain::cmdDelExp_Click()
{
    if (grdExpenses->rowCount() == 0) return;
    const int row = grdExpenses->SelectedRow();
    if (row < 0) {
        prompter().message(QString(), QStringLiteral("Select an expense to delete."));
        return;
    }
    if (prompter().message(QStringLiteral("Delete Expense?"),
                           QStringLiteral("Are you sure you want to delete the expense called ") +
                               Quoted(ShownStart(grdExpenses->Cell(row, QStringLiteral("Description")))) + QLatin1Char('?'),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    DeleteExpenseByID(grdExpenses->selectedId());
    // Only the expense grid is reloaded. The journal and mileage grids stay as they are.
    LoadExpensesDay(JournalDate());
}

void frmMain::cmdAddMiles_Click()
{
    FormMessage = QStringLiteral("Add");
    frmAddEditMiles dlg(this);
    RunModal(dlg);
}

void frmMain::cmdEditMiles_Click()
{
    if (grdMileage->rowCount() == 0) return;
    if (grdMileage->SelectedRow() < 0) {
        prompter().message(QString(), QStringLiteral("Select an entry to edit."));
        return;
    }
    FormMessage = QStringLiteral("Edit");
    frmAddEditMiles dlg(this);
    RunModal(dlg);
}

void frmMain::cmdDelMiles_Click()
{
    if (grdMileage->rowCount() == 0) return;
    const int row = grdMileage->SelectedRow();
    if (row < 0) {
        prompter().message(QString(), QStringLiteral("Select an entry to delete."));
        return;
    }
    if (prompter().message(QStringLiteral("Delete Entry?"),
                           QStringLiteral("Are you sure you want to delete the entry called ") +
                               Quoted(ShownStart(grdMileage->Cell(row, QStringLiteral("Trip Description")))) + QLatin1Char('?'),
                           MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    DeleteMileageByID(grdMileage->selectedId());
    LoadMileageDay(JournalDate());
}

void frmMain::cmdPrintJournal_Click()
{
    // Journals print from the Print Reports screen; the advice says so until switched off.
    if (GetSetting(QStringLiteral("DontShowJournalPrintAdvice")) == QLatin1String("True")) {
        cmdMode_Click(ModePrintReports);
        return;
    }
    {
        // The braces destroy the dialog before FormMessage is read and the screen changes mode.
        frmGoToPrintYN dlg(this);
        RunModal(dlg);
    }
    if (FormMessage == QLatin1String("GoToPrint")) {
        // FormMessage is cleared after use, so a later dialog does not read a stale GoToPrint.
        FormMessage.clear();
        cmdMode_Click(ModePrintReports);
    }
}

} // namespace kv
