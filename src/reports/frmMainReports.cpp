// The main window's side of the reports: the Print Reports panels, the toolbars'
// print buttons, the hidden report box and the calendar print.
#include "mainwindow/frmMain.h"

#include "calendar/Calendar.h"
#include "calendar/DayTexts.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "reports/CalendarPrint.h"
#include "reports/JournalReports.h"
#include "reports/ParentingTimeReport.h"
#include "reports/RecordReports.h"
#include "reports/ReportRun.h"
#include "reports/ReportWriter.h"
#include "widgets/DateField.h"
#include "widgets/FramePanel.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QListWidget>
#include <QProgressBar>
#include <QPrinter>
#include <QRadioButton>
#include <QTabBar>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace kv {

namespace {

// The panel's month and year pickers: pressing the button puts the picker in its
// place and opens the list; when the list closes the button comes back.
class PickerCloseUp final : public QObject {
public:
    // The filter is parented to the picker, so it is deleted along with it. It watches the
    // picker's popup list, because that list hides when it closes, whether an item was picked or
    // not.
    PickerCloseUp(QComboBox* picker, QPushButton* button) : QObject(picker), picker_(picker), button_(button)
    {
        picker->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // When the list closes, the button comes back in the picker's place.
        if (e->type() == QEvent::Hide) {
            button_->show();
            picker_->hide();
        }
        // Returning false lets the Hide event go on to the list as usual.
        return false;
    }

private:
    QComboBox* picker_;
    QPushButton* button_;
};

void DropDown(QWidget* window, QPushButton* button, QComboBox* picker)
{
    button->hide();
    picker->show();
    // The repaint draws the button-to-picker swap immediately, before the popup list opens over
    // it.
    window->repaint();
    picker->showPopup();
}

// The seven filter settings a panel print borrows, put back however it ends.
class BorrowedFilters {
public:
    // Takes a snapshot of every calendar filter on creation. The destructor writes the snapshot
    // back as "1" or "0" settings, so an early return still restores them.
    BorrowedFilters()
    {
        for (int k = 0; k < CalFilterCount; ++k) was_[k] = CalFilterOn(k);
    }
    ~BorrowedFilters()
    {
        for (int k = 0; k < CalFilterCount; ++k)
            SaveSetting(CalFilterKey(k), was_[k] ? QStringLiteral("1") : QStringLiteral("0"));
    }
    BorrowedFilters(const BorrowedFilters&) = delete;
    BorrowedFilters& operator=(const BorrowedFilters&) = delete;

private:
    bool was_[CalFilterCount] = {};
};

// The filter each of the panel's boxes stands for, by the box's index.
constexpr int FilterOfBox[7] = {4, 0, 1, 3, 2, 5, 6};

} // namespace

// Called to set up the report screens. It creates the hidden report box, registers the report
// writer, fills the progress panel and connects every print and preview button.
void frmMain::WireReportScreens()
{
    // The hidden report box every report is assembled in.
    rtbSplat = new QTextDocument(this);
    rtbSplat->setObjectName(QStringLiteral("rtbSplat"));
    auto* writer = new ReportWriter(rtbSplat);
    SetSplatter(writer);
    // The writer is not a QObject, so it is deleted when the window's destroyed signal fires.
    connect(this, &QObject::destroyed, this, [writer] { delete writer; });

    // The journal panel's options and preview button go into the hide list, held as QPointer so a
    // deleted widget reads as null. The progress frame, bar and cancel button are then handed to
    // SetMainProgressPanel.
    ReportProgressPanel panel;
    for (QWidget* w : std::initializer_list<QWidget*>{optJournalPrintFilter[0], optJournalPrintFilter[1],
                                                      optJournalPrintFilter[2], ckIncExp, ckIncMiles,
                                                      cmdPreviewJournalRep})
        panel.hide << QPointer<QWidget>(w);
    panel.panel = framePB;
    panel.bar = pbReport;
    panel.cancel = cmdCancelReport;
    SetMainProgressPanel(panel);

    // The tips of the report buttons (the load blanks them when tips are off).
    cmdPrint->setToolTip(QStringLiteral("Print the current month's calendar"));
    cmdPrintCalendarRep->setToolTip(QStringLiteral("Print the calendar"));
    cmdPreviewPTRep->setToolTip(QStringLiteral("Preview/print parenting time reports"));
    cmdPrintAddressList->setToolTip(QStringLiteral("Print quick address book list"));

    connect(cmdPreviewPTRep, &QPushButton::clicked, this, &frmMain::cmdPreviewPTRep_Click);
    connect(cmdPreviewJournalRep, &QPushButton::clicked, this, &frmMain::cmdPreviewJournalRep_Click);
    // "Advanced" opens the journal search as the journal toolbar's button does.
    connect(cmdAdvancedJournalReport, &QPushButton::clicked, cmdJSearch, &QPushButton::click);
    connect(cmdPreviewToDoRep, &QPushButton::clicked, this, &frmMain::cmdPreviewToDoRep_Click);
    connect(cmdPrintToDo, &QPushButton::clicked, this, &frmMain::cmdPrintToDo_Click);
    connect(cmdPreviewChildInfoRep, &QPushButton::clicked, this, &frmMain::cmdPreviewChildInfoRep_Click);
    // Double-clicking a child previews that child's report, just as the preview button does.
    connect(lstPrintChildInfo, &QListWidget::itemDoubleClicked, this, [this] { cmdPreviewChildInfoRep_Click(); });
    connect(cmdPrintChildInfo, &QPushButton::clicked, this, &frmMain::cmdPrintChildInfo_Click);
    connect(cmdPreviewAddressBookRep, &QPushButton::clicked, this, &frmMain::cmdPreviewAddressBookRep_Click);
    connect(cmdPrintAddressList, &QPushButton::clicked, this, &frmMain::cmdPrintAddressList_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMain::cmdPrint_Click);
    connect(cmdPrintCalendarRep, &QPushButton::clicked, this, &frmMain::cmdPrintCalendarRep_Click);
    connect(cmdPrintWhichMonth, &QPushButton::clicked, this, &frmMain::cmdPrintWhichMonth_Click);
    connect(cmdPrintWhichYear, &QPushButton::clicked, this, &frmMain::cmdPrintWhichYear_Click);
    // Each filter swaps its picker back to its button whenever the picker's list closes.
    new PickerCloseUp(cboRepMonth, cmdPrintWhichMonth);
    new PickerCloseUp(cboRepYear, cmdPrintWhichYear);
    // The month view reports its first page as true. This is mapped to page flag 1, and every
    // other page to 0.
    connect(ctCal, &MonthView::PrintLayout, this, [this](bool firstPage) { ctCal_PrintLayout(firstPage ? 1 : 0); });
}

// --- Print Reports panels ------------------------------------------------------------------

void frmMain::cboRepMonth_Click()
{
    // The button shows whatever the picker now holds, and the calendar print reads its choice from
    // that caption.
    cmdPrintWhichMonth->setText(cboRepMonth->currentText());
}

void frmMain::cboRepYear_Click()
{
    cmdPrintWhichYear->setText(cboRepYear->currentText());
}

void frmMain::cmdPrintWhichMonth_Click()
{
    DropDown(this, cmdPrintWhichMonth, cboRepMonth);
}

void frmMain::cmdPrintWhichYear_Click()
{
    DropDown(this, cmdPrintWhichYear, cboRepYear);
}

// Each option enables its own combo box and disables the other two, resetting them to entry 0.
// Option 2 also refills the contact list. Any other index changes nothing.
void frmMain::optAddressBookPrintFilter_Click(int index)
{
    auto off = [](QComboBox* c) {
        c->setEnabled(false);
        c->setCurrentIndex(0);
    };
    switch (index) {
    case 0:
        cboDetailSort->setEnabled(true);
        off(cboPrintAddress);
        off(cboTableSort);
        break;
    case 1:
        cboTableSort->setEnabled(true);
        off(cboPrintAddress);
        off(cboDetailSort);
        break;
    case 2:
        cboPrintAddress->setEnabled(true);
        off(cboTableSort);
        off(cboDetailSort);
        FillContactPrintList();
        break;
    default:
        break;
    }
}

void frmMain::optJournalPrintFilter_Click(int index)
{
    // The expense and mileage boxes only matter for option 0, the journal report.
    ckIncExp->setEnabled(index == 0);
    ckIncMiles->setEnabled(index == 0);
}

void frmMain::FillContactPrintList()
{
    // Each entry carries its contact's key, so any name finds its contact.
    QSqlQuery q = PopRS(QStringLiteral("SELECT ID, lastname, firstname FROM tblAddressBook ORDER BY lastname, ID"));
    // The first row is checked before clearing, so an empty table leaves the old entries in place.
    if (!q.next()) return; // no contact: the list stays as it was
    cboPrintAddress->clear();
    // Entry 0 is the placeholder. The address preview treats index 0 as no contact chosen.
    cboPrintAddress->addItem(QStringLiteral("[Select Contact]"));
    do {
        // A null name part becomes an empty string, so a contact without a first name shows as its
        // last name followed by ", ".
        const QString last = q.value(1).isNull() ? QString() : q.value(1).toString();
        const QString first = q.value(2).isNull() ? QString() : q.value(2).toString();
        cboPrintAddress->addItem(ShownLine(last + QStringLiteral(", ") + first), q.value(0).toLongLong());
    } while (q.next());
    cboPrintAddress->setCurrentIndex(0);
}

void frmMain::LoadPrintChildList()
{
    lstPrintChildInfo->clear();
    QStringList names;
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo"));
    while (q.next()) names << q.value(0).toString();
    // A sorted list: alphabetical, letter case aside.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Each entry shows the start of a long name and carries the whole one.
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(ShownLine(name), lstPrintChildInfo);
        // The preview reads this full name back through Qt::UserRole, not from the shortened text
        // shown.
        item->setData(Qt::UserRole, name);
    }
}

void frmMain::cmdPreviewPTRep_Click()
{
    // Nothing runs when a date field's text cannot be committed.
    if (!CommitDateFields(picParentingTimeRep)) return;
    const QDate from = ccrpPTRepBegin->date();
    const QDate to = ccrpPTRepEnd->date();
    // Equal dates are allowed, so a one-day report can be run.
    if (from > to) {
        prompter().message(QString(), QStringLiteral("\"From\" date must fall before \"To\" date."), MsgButtons::Ok);
        return;
    }
    if (ckCSV->isChecked())
        RunParentingTimeCSVReport(from, to);
    else
        RunParentingTimeReport(from, to);
}

void frmMain::cmdPreviewJournalRep_Click()
{
    if (!CommitDateFields(picJournalRep)) return;
    const QDate from = ccrpDtpBegReport->date();
    const QDate to = ccrpDtpEndReport->date();
    if (from > to) {
        prompter().message(QString(), QStringLiteral("\"From\" date must fall before \"To\" date."), MsgButtons::Ok);
        return;
    }
    // Option 0 runs the journal report with the two check boxes. Option 1 runs the expense report,
    // and any other choice runs the mileage report.
    if (optJournalPrintFilter[0]->isChecked())
        RunJournalReport(ckIncExp->isChecked(), ckIncMiles->isChecked(), false, from, to, true, false);
    else if (optJournalPrintFilter[1]->isChecked())
        RunExpenseReport(from, to);
    else
        RunMileageReport(from, to);
}

void frmMain::RunJournalReport(bool IncludeExpenses, bool IncludeMiles, bool UseTempTable, const QDate& MyBeginDate,
                               const QDate& MyEndDate, bool ShowSubTitle, bool FromAdvanced)
{
    // The kv:: prefix calls the free function of the same name. Without it, this member would call
    // itself.
    kv::RunJournalReport(IncludeExpenses, IncludeMiles, UseTempTable, MyBeginDate, MyEndDate, ShowSubTitle,
                         FromAdvanced);
}

void frmMain::cmdPreviewToDoRep_Click()
{
    // A sort box showing entry 0, or nothing, is moved to entry 1 before its text is read.
    if (cboToDoSort->currentIndex() <= 0) cboToDoSort->setCurrentIndex(1);
    const bool open = ckToDoPrintFilter[1]->isChecked();
    const bool completed = ckToDoPrintFilter[0]->isChecked();
    if (!open && !completed) {
        prompter().message(
            QString(), QStringLiteral("Select whether to print completed to-do items, incomplete to-do items, or both."),
            MsgButtons::Ok);
        return;
    }
    const QString by = cboToDoSort->currentText();
    // Any text other than "Due Date" or "Priority" sorts by name.
    const ToDoSort sort = by == QLatin1String("Due Date")   ? ToDoSort::DueDate
                          : by == QLatin1String("Priority") ? ToDoSort::Priority
                                                            : ToDoSort::Name;
    RunToDoReport(sort, open, completed);
}

void frmMain::cmdPrintToDo_Click()
{
    // The grid's sort column as the to-do screen keeps it; its direction is not used.
    const int column = GetIntSetting(QStringLiteral("SortToDoBy"));
    // The grid column the sort is stored as picks the order: column 4 sorts by due date, 5 by
    // priority, and any other column by name.
    const ToDoSort sort = column == 4 ? ToDoSort::DueDate : column == 5 ? ToDoSort::Priority : ToDoSort::Name;
    const QString filter = cboTodoFilter->currentText();
    const bool all = filter == QLatin1String("Show All Items");
    // "Show All Items" asks for both kinds of item. "Show Incomplete" asks for open items only,
    // and "Show Completed" for completed items only.
    RunToDoReport(sort, all || filter == QLatin1String("Show Incomplete"),
                  all || filter == QLatin1String("Show Completed"));
}

void frmMain::cmdPreviewChildInfoRep_Click()
{
    const QListWidgetItem* item = lstPrintChildInfo->currentItem();
    // A current item that is not selected counts as no choice.
    if (!item || !item->isSelected()) {
        prompter().message(QString(), QStringLiteral("Select a child to print info on."), MsgButtons::Ok);
        return;
    }
    RunChildInfoReport(item->data(Qt::UserRole).toString());
}

void frmMain::cmdPrintChildInfo_Click()
{
    const int tab = tabChildren->currentIndex();
    // With no tab, currentIndex is -1 and the name is empty.
    QString name = tab >= 0 ? tabChildren->tabData(tab).toString() : QString();
    // Apostrophes are replaced by U+00A4, the form in which names are stored, so the report finds
    // the child.
    name.replace(QLatin1Char('\''), QChar(0x00A4)); // the stored form
    RunChildInfoReport(name);
}

void frmMain::cmdPreviewAddressBookRep_Click()
{
    // Forces a real sort choice, index 1 or higher, then turns its text into an AddressSort for
    // the report.
    auto list = [this](QComboBox* sortList, void (*run)(AddressSort)) {
        if (sortList->currentIndex() <= 0) sortList->setCurrentIndex(1);
        run(AddressSortOf(sortList->currentText()));
    };
    if (optAddressBookPrintFilter[0]->isChecked()) {
        list(cboDetailSort, &RunFullDetailListReport);
    } else if (optAddressBookPrintFilter[1]->isChecked()) {
        list(cboTableSort, &RunPhoneEmailListReport);
    } else if (optAddressBookPrintFilter[2]->isChecked()) {
        // Index 0 is the "[Select Contact]" placeholder. Any other entry carries the contact's ID.
        if (cboPrintAddress->currentIndex() <= 0) {
            prompter().message(QString(), QStringLiteral("Choose a person to print."), MsgButtons::Ok);
            return;
        }
        RunIndividualContactReport(cboPrintAddress->currentData().toLongLong());
    }
}

void frmMain::cmdPrintAddressList_Click()
{
    // The column the address grid is sorted by, as the address book keeps it.
    static const AddressSort byColumn[] = {AddressSort::LastName, AddressSort::FirstName, AddressSort::HomePhone,
                                           AddressSort::Email};
    const int column = GetIntSetting(QStringLiteral("SortAddressBookBy"));
    // Stored columns 1 to 4 map to the table in order, so 3 sorts by home phone. Any other value,
    // 0 included, sorts by last name.
    RunPhoneEmailListReport(column >= 1 && column <= 4 ? byColumn[column - 1] : AddressSort::LastName);
}

// --- calendar printing ------------------------------------------------------------------------

void frmMain::ctCal_PrintLayout(int pageFlag)
{
    // The row height depends on the page flag and on the first and last dates the month view
    // shows.
    ctCal->PrintRowHeight = PrintRowHeightFor(pageFlag, ctCal->FirstShownDate(), ctCal->LastShownDate());
}

namespace {

// Steps 2 to 6 of a calendar print: the month view shows the month to print.
void PrintShownWeeks(frmMain* w, const QString& title)
{
    MonthView* cal = w->ctCal;
    cal->PrintTitle = title;
    cal->PrintSubtitle.clear();
    // The print covers exactly the dates the view currently shows, including the days of the
    // neighbouring months it displays.
    cal->PrintFirstDate = cal->FirstShownDate();
    cal->PrintLastDate = cal->LastShownDate();
    // The printed month carries no marker pictures.
    for (QDate d = cal->PrintFirstDate; d.isValid() && d <= cal->PrintLastDate; d = d.addDays(1))
        cal->SetDayMarker(d, MonthView::NoMarker);
    // The reminder dialog is shown unless the DontShowCalPrintReminder setting is nonzero.
    if (GetIntSetting(QStringLiteral("DontShowCalPrintReminder")) == 0) {
        frmCalPrintReminder tip(w);
        RunModal(tip);
    }
    std::unique_ptr<QPrinter> printer = services().printer->printerFromDialog(w);
    if (!printer) return; // the print dialog was cancelled
    QString why;
    // On failure, the reason PrintMonthView gives is appended to the message.
    if (!PrintMonthView(*cal, *printer, &why))
        prompter().message(QString(), QStringLiteral("The calendar could not be printed.  ") + why, MsgButtons::Ok,
                           MsgIcon::Warning);
}

QString AskCalendarTitle(const QString& proposed)
{
    // If the user cancels, the optional is empty and the title comes back as an empty string. The
    // print then goes on with no title.
    return prompter()
        .input(QStringLiteral("Calendar Title?"), QStringLiteral("Type what you want for the title of your printed "
                                                                 "calendar:"),
               proposed)
        .value_or(QString());
}

// The shown month and its selected day come back however a print ends.
class KeepShownMonth {
public:
    // Records the selected day on creation. The destructor re-shows the month named by ShownMonth
    // and ShownYear, then reselects that day if it was valid.
    explicit KeepShownMonth(MonthView* cal) : cal_(cal), selected_(cal->SelectedDate()) {}
    ~KeepShownMonth()
    {
        SetCalendarMonth(ShownMonth, ShownYear);
        if (selected_.isValid()) cal_->SetSelectedDate(selected_);
    }
    KeepShownMonth(const KeepShownMonth&) = delete;
    KeepShownMonth& operator=(const KeepShownMonth&) = delete;

private:
    MonthView* cal_;
    QDate selected_;
};

} // namespace

void frmMain::cmdPrint_Click()
{
    KeepShownMonth keep(ctCal);
    // The proposed title is "Kestrava - " followed by the full month name and the year.
    const QString title = AskCalendarTitle(QStringLiteral("Kestrava - ") + GetMonthName(ShownMonth) +
                                           QLatin1Char(' ') + QString::number(ShownYear));
    PrintShownWeeks(this, title);
}

void frmMain::cmdPrintCalendarRep_Click()
{
    const QString caption = cmdPrintWhichMonth->text();
    int month = 0;
    // The month is found by matching the button's caption against each month abbreviation. If
    // nothing matches, month stays 0.
    for (int m = 1; m <= 12; ++m)
        if (MonthAbbrev(m) == caption) month = m;
    bool yearOk = false;
    const int year = cmdPrintWhichYear->text().toInt(&yearOk);
    // A caption that is not a month, or a year outside 1950 to 2049, ends the click silently.
    if (month == 0 || !yearOk || year < 1950 || year > 2049) return;

    // Objects are destroyed in reverse order, so declaring keep first makes borrowed restore the
    // filters before keep re-shows the month.
    KeepShownMonth keep(ctCal);    // repaints the shown month last
    BorrowedFilters borrowed;      // gives the filters back before that
    // Each box's state is saved as the filter FilterOfBox names. For example, box 0 sets filter 4
    // and box 3 sets filter 3.
    for (int box = 0; box < 7; ++box)
        SaveSetting(CalFilterKey(FilterOfBox[box]),
                    ckCalPrintFilter[box]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The month is switched only after the filters are saved, so it is drawn with the print's
    // filters.
    SetCalendarMonth(month, year);
    const QString title = AskCalendarTitle(QStringLiteral("Kestrava - ") + caption + QLatin1Char(' ') +
                                           QString::number(year));
    PrintShownWeeks(this, title);
}

} // namespace kv
