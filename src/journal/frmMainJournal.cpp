// The Journal screen of the main window: the journal date on the three-month
// calendar, the day loaders of the three grids and the day and month steps.
#include "mainwindow/frmMain.h"

#include "core/db.h"
#include "core/formats.h"
#include "journal/JournalRows.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <algorithm>

namespace kv {

namespace {

const QDate FirstCalendarDay(1950, 1, 1);
const QDate LastCalendarDay(2049, 12, 31);

// The journal grid wraps its entries; the category stays on one line, cut with
// an ellipsis.
class OneLineColumnDelegate : public QStyledItemDelegate {
public:
    OneLineColumnDelegate(int column, QObject* parent) : QStyledItemDelegate(parent), column_(column) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == column_) option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    int column_;
};

} // namespace

void frmMain::WireJournalScreen()
{
    ccrpMC1->setDateRange(FirstCalendarDay, LastCalendarDay);
    // Every change of the calendar's day, by mouse, keyboard or code, lands here;
    // changes made through SetJournalDate reload on their own.
    connect(ccrpMC1, &QCalendarWidget::selectionChanged, this, [this] {
        if (!settingJournalDate_) ReloadJournalScreen();
    });

    connect(CmdYesterday, &QPushButton::clicked, this, &frmMain::cmdYesterday_Click);
    connect(CmdTomorrow, &QPushButton::clicked, this, &frmMain::cmdTomorrow_Click);
    connect(cmdLstMnth, &QPushButton::clicked, this, [this] { StepMonthButtons(-1); });
    connect(cmdNxtMnth, &QPushButton::clicked, this, [this] { StepMonthButtons(1); });

    // The user cannot drag the columns' widths; the layout sets them.
    for (Grid* g : {grdJournal, grdExpenses, grdMileage}) g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdJournal->setItemDelegate(new OneLineColumnDelegate(1, grdJournal));
}

// --- the journal date ------------------------------------------------------------

QDate frmMain::JournalDate() const
{
    return ccrpMC1->selectedDate();
}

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

void frmMain::ReloadJournalScreen()
{
    const QDate day = JournalDate();
    SetNotebookDate(day);
    LoadJournalDay(day);
    LoadExpensesDay(day);
    LoadMileageDay(day);
    LoadCGJournalCombo(day);
}

void frmMain::JournalDateChange(const QDate& newDate)
{
    if (!newDate.isValid()) return;
    SetJournalDate(newDate);
    ReloadJournalScreen();
}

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
    g->SetRedraw(false);
    g->ClearRows();
    QSqlQuery q =
        PopRS(QStringLiteral("SELECT JID, JCategory, JEntry FROM tblJournal WHERE JDate = ? ORDER BY JID"), {DbDate(day)});
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
        g->SetCell(r, QStringLiteral("Category"), q.value(1).toString());
        g->SetCell(r, QStringLiteral("Journal Entry"), ShownText(q.value(2).toString()));
    }
    // Each row as tall as its text, at least 15 and at most 90 pixels.
    for (int r = 0; r < g->rowCount(); ++r) {
        g->resizeRowToContents(r);
        g->setRowHeight(r, std::clamp(g->rowHeight(r), 15, 90));
    }
    g->SetRedraw(true);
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
        g->SetCell(r, QStringLiteral("Miles"), QString::number(q.value(2).toDouble(), 'g', 15));
    }
    g->SetRedraw(true);
    frameLeftBottom->SetCaption(QStringLiteral("   Mileage Log   (") + ShortDate(day) + QLatin1Char(')'));
}

} // namespace kv
