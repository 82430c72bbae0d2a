/*
 * The schedule wizard dialog. It builds a stack of numbered pages, moves the user through them
 * with Back, Next and Finish, and collects answers in members as each page is left. It then either
 * saves the caregivers, erases a range, or passes a WizAnswers snapshot to the pattern builder and
 * the schedule writer. A page number is both its index in pages_ and its index in the stacked
 * widget. All navigation goes through FormMessage: goTo or the caller writes a page number there,
 * and ShowWizFrame parses it, appends it to WizPath, prepares that page's texts and shows it. Back
 * pops the path and shows the previous entry again.
 */
#include "wizard/frmWizard.h"

#include "calendar/Caregivers.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/TypingLimit.h"
#include "wizard/WizData.h"
#include "wizard/qrvTimeChunker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace kv {
namespace {

// The one colour for the group box and every page, so the pages blend into the frame around them.
const QColor PanelColour = FramePanel::DefaultBodyColour();

// Used both when leaving the schedule range on page 14 and when finishing the erase range on page
// 17.
const QString WrongRangeText =
    QStringLiteral("The last date comes before the first date.  Please choose the dates again.");
// Shown when the evening's resume time on page 6 or 30 comes before its begin time.
const QString WrongEveningText =
    QStringLiteral("The evening can't end before it begins.  Please choose the times again.");

// Builds the labels of the monthly list, which only uses 1..28.
QString Ordinal(int n)
{
    // The teens are checked before the last digit so that 11, 12 and 13 get "th" rather than "st",
    // "nd" and "rd"; for example 12 gives "12th" but 22 gives "22nd".
    if (n % 100 >= 11 && n % 100 <= 13) return QString::number(n) + QStringLiteral("th");
    switch (n % 10) {
    case 1: return QString::number(n) + QStringLiteral("st");
    case 2: return QString::number(n) + QStringLiteral("nd");
    case 3: return QString::number(n) + QStringLiteral("rd");
    default: return QString::number(n) + QStringLiteral("th");
    }
}

// Names in Sunday-first order, so a combo position plus one is the weekday number (Sunday = 1)
// that WeekdayName and page 32 use.
QStringList WeekdayNames()
{
    QStringList out;
    for (int d = 1; d <= 7; ++d) out << WeekdayName(d);
    return out;
}

// Position of the first checked button, or -1 when none is checked.
template <size_t N>
int Chosen(const std::array<QRadioButton*, N>& opts)
{
    for (size_t i = 0; i < N; ++i)
        if (opts[i]->isChecked()) return int(i);
    return -1;
}

// Option 0..3 of a weekly evening or overnight: Monday (2) .. Thursday (5).
int WeekdayOfOption(int option)
{
    // A -1 from Chosen (nothing checked) also lands in the default branch, giving Thursday.
    switch (option) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    default: return 5;
    }
}

// A caregiver's name as the pages' texts and captions show it.
QString ShownCGName(int cg)
{
    return ShownLine(GetCGName(cg));
}

// "October 27-28" when the weekend lies in one month, else "Oct 31 - Nov 1".
QString WeekendCaption(const QDate& saturday, const QDate& sunday, bool sameMonths)
{
    // The caller decides sameMonths for both offered weekends together, so the two captions always
    // share one style; Saturday October 27 and Sunday October 28 give "October 27-28".
    if (sameMonths)
        return MonthName(saturday.month()) + QLatin1Char(' ') + QString::number(saturday.day()) +
               QLatin1Char('-') + QString::number(sunday.day());
    return MonthAbbrev(saturday.month()) + QLatin1Char(' ') + QString::number(saturday.day()) +
           QStringLiteral(" - ") + MonthAbbrev(sunday.month()) + QLatin1Char(' ') + QString::number(sunday.day());
}

// Plain text keeps a '<' or '&' in a caregiver's name literal instead of being read as markup;
// wrapping lets long questions fit the fixed-size dialog.
void PlainLabel(QLabel* l)
{
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
}

} // namespace

// startPage is a page number as text, for example "0" or "18". The return value is RunModal's
// result for the dialog.
int RunScheduleWizard(QWidget* parent, const QString& startPage)
{
    // The constructor's final ShowWizFrame consumes FormMessage, so the start page has to be
    // stored before the dialog exists; an empty or invalid value only produces the "No WizFrame
    // Specified." message.
    FormMessage = startPage;
    // The wait cursor covers building every page and is restored before the modal loop starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmWizard wizard(parent);
    QApplication::restoreOverrideCursor();
    return RunModal(wizard);
}

frmWizard::frmWizard(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Kestrava 2 - Quick Setup"));
    // Only a title bar and a close button, with no resizing, to match the fixed size set next.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixels(9885), TwipsToPixels(6900));
    // Borrows the main window's icon, which the picture at the top left shows too.
    if (parent) setWindowIcon(parent->window()->windowIcon());

    auto* outer = new QVBoxLayout(this);
    panel = new QGroupBox(QStringLiteral("Kestrava 2"), this);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, PanelColour);
    pal.setColor(QPalette::Base, PanelColour);
    panel->setPalette(pal);
    outer->addWidget(panel, 1);

    auto* inner = new QHBoxLayout(panel);
    Image1 = new QLabel(panel);
    Image1->setFixedSize(TwipsToPixels(960), TwipsToPixels(960));
    Image1->setAlignment(Qt::AlignCenter);
    // Without an inherited icon, a standard style icon fills the picture.
    const QIcon icon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileDialogInfoView) : windowIcon();
    Image1->setPixmap(icon.pixmap(Image1->size()));
    inner->addWidget(Image1, 0, Qt::AlignTop);
    frames = new QStackedWidget(panel);
    inner->addWidget(frames, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdBack = new QPushButton(QStringLiteral("< Back"), this);
    cmdNext = new QPushButton(QStringLiteral("Next >"), this);
    cmdFinish = new QPushButton(QStringLiteral("Finish"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // With auto-default off, no button becomes the dialog's default, so Enter in a text or date
    // field doesn't press Next or Finish.
    for (QPushButton* b : {cmdBack, cmdNext, cmdFinish, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Finish is only visible on pages 16 and 17; ShowWizFrame hides it on every page and
    // preparePage shows it again there.
    cmdFinish->hide();
    outer->addLayout(buttons);
    connect(cmdBack, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmWizard::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);

    // Step 1: the path of shown pages starts empty.
    WizPath.clear();
    // The defaults below touch widgets that buildPages creates, so it has to run first.
    buildPages();

    // Steps 2-7: the defaults.
    lstNamedSchedules->setCurrentRow(0);
    optEvening[2]->setChecked(true);
    optOvernight[2]->setChecked(true);
    optEWEvening[2]->setChecked(true);
    optEWWhichOvernight[2]->setChecked(true);
    optFirst2WeeklySwitchDay[0]->setChecked(true);
    optSecondaryWeekend[0]->setChecked(true);
    // Position 5 of the Sunday-first list is Friday.
    cboWeeklySwitchDay->setCurrentIndex(5);
    chunkerWeeklySwitchTime->setValue(QStringLiteral("5:00 PM"));
    cbo2WeeklySwitchDay->setCurrentIndex(5);
    chunker2WeeklySwitchTime->setValue(QStringLiteral("5:00 PM"));
    chunkerDailySwitchTime->setValue(QStringLiteral("6:00 PM"));
    cboMonthlySwitchDay->setCurrentIndex(0);
    emit cboMonthlySwitchDay->currentIndexChanged(0); // "1st" is chosen already: its question all the same
    chunkerMonthlySwitchTime->setValue(QStringLiteral("6:00 PM"));
    for (int d = 0; d < 7; ++d) {
        chunkerThreePerWeek[d]->setValue(QStringLiteral("6:00 PM"));
        ckThreePerWeek[d]->setChecked(false);
    }
    // Every day starts unchecked here, so this hides all seven time controls; the checkbox signal
    // only reacts to clicks.
    updateThreePerWeek();
    // Both date pairs default to today through one year from today.
    const QDate today = Today();
    dtpClearStartDate->setDate(today);
    dtpFirstScheduleDay->setDate(today);
    dtpClearEndDate->setDate(today.addYears(1));
    dtpLastScheduleDay->setDate(today.addYears(1));
    optPriEOW[0]->setChecked(true);
    optFirstCaregiver[0]->setChecked(true);
    for (qrvTimeChunker* c : {chunkerEve1, chunkerEWEveTime1}) c->setValue(QStringLiteral("4:00 PM"));
    for (qrvTimeChunker* c : {chunkerEve2, chunkerEWEveTime2}) c->setValue(QStringLiteral("8:00 PM"));
    for (qrvTimeChunker* c : {chunkerNight2, chunkerEWNight2}) c->setValue(QStringLiteral("9:00 AM"));
    for (qrvTimeChunker* c : {chunkerNight1, chunkerEWNight1, chunkerFriSwitchEve, chunkerSunSwitchEve,
                              chunkerFriSwitchNight, chunkerSunSwitchNight, chunkerEWFri, chunkerEWSun,
                              chunkerEOWFriday, chunkerEOWSunday, chunkerEWEveFri, chunkerEWEveSun,
                              chunkerEWOFriTime, chunkerEWOSunTime})
        c->setValue(QStringLiteral("6:00 PM"));

    // Step 9: the first page; step 10: centred over the main window.
    ShowWizFrame();
    if (parent) CenterFormOn(this, parent->window());
}

// --- building the pages ---------------------------------------------------------

QWidget* frmWizard::newPage(int n, const QString& title)
{
    // Each page is parented to the stack, but is added to it only at the end of buildPages so the
    // stack order follows page numbers.
    auto* w = new QWidget(frames);
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, PanelColour);
    w->setPalette(p);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(4, 4, 4, 4);
    // Pages are stored by number, so building them out of order is fine as long as every number is
    // built once.
    pages_[n].widget = w;
    if (!title.isEmpty()) {
        auto* t = new QLabel(title, w);
        PlainLabel(t);
        QFont f = t->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        t->setFont(f);
        v->addWidget(t);
        // Kept so that pageTitle can read it, and page 31 can replace it.
        pages_[n].title = t;
    }
    return w;
}

QLabel* frmWizard::addText(int n, const QString& text)
{
    // The order of addText calls on a page fixes the indices that setText and preparePage use; on
    // page 9, for example, index 0 is the fixed question and index 1 is the label that addTime
    // adds.
    auto* l = new QLabel(text, pages_[n].widget);
    PlainLabel(l);
    pages_[n].widget->layout()->addWidget(l);
    pages_[n].texts << l;
    return l;
}

// Every addTime also adds one text slot, even with an empty question, and preparePage later fills
// that slot with a question that names the caregivers.
qrvTimeChunker* frmWizard::addTime(int n, const QString& question, const QString& value)
{
    addText(n, question);
    auto* c = new qrvTimeChunker(pages_[n].widget);
    c->setValue(value);
    pages_[n].widget->layout()->addWidget(c);
    return c;
}

// A caption list shorter than N gives empty captions, because QStringList::value returns an empty
// string past the end; chosen = -1 leaves no button checked.
template <size_t N>
void frmWizard::addOptions(int n, std::array<QRadioButton*, N>& opts, const QStringList& captions, int chosen)
{
    auto* box = new QWidget(pages_[n].widget);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(12, 0, 0, 0);
    for (size_t i = 0; i < N; ++i) {
        opts[i] = new QRadioButton(captions.value(int(i)), box);
        v->addWidget(opts[i]);
    }
    if (chosen >= 0) opts[size_t(chosen)]->setChecked(true);
    pages_[n].widget->layout()->addWidget(box);
}

// Pages are created in whatever order reads best, but each number below PageCount must be created,
// because the final loop dereferences every page's layout.
void frmWizard::buildPages()
{
    const QString everyOtherPlus = QStringLiteral("Every Other Weekend \"Plus\" Schedule");
    const QString everyPlus = QStringLiteral("Every Weekend \"Plus\" Schedule");

    // Page 0: what to do.
    newPage(0, QStringLiteral("Welcome to the Kestrava II Schedule Wizard.  What do you want to do?"));
    {
        auto* box = new QWidget(pages_[0].widget);
        auto* v = new QVBoxLayout(box);
        optNewSchedule = new QRadioButton(QStringLiteral("Create a new parenting-time schedule"), box);
        optClearSchedule = new QRadioButton(QStringLiteral("Erase parenting-time schedule from a range of dates"), box);
        optNewSchedule->setChecked(true);
        v->addWidget(optNewSchedule);
        v->addWidget(optClearSchedule);
        pages_[0].widget->layout()->addWidget(box);
    }

    // Page 1: names.
    newPage(1, QString());
    addText(1, QStringLiteral("In Kestrava, the caregivers are the two people who share custody of your "
                              "child(ren).  Set the names of the two caregivers here."));
    addText(1, QStringLiteral("Caregiver #1 Name:"));
    txtCG1Name = new QLineEdit(pages_[1].widget);
    LimitLength(txtCG1Name, 20);
    pages_[1].widget->layout()->addWidget(txtCG1Name);
    addText(1, QStringLiteral("Caregiver #2 Name:"));
    txtCG2Name = new QLineEdit(pages_[1].widget);
    LimitLength(txtCG2Name, 20);
    pages_[1].widget->layout()->addWidget(txtCG2Name);

    // Page 2: colours.
    newPage(2, QString());
    addText(2, QStringLiteral("Once you set up the calendar with your parenting time schedule, it will be "
                              "color-coded to show you, at a glance, who has custody on which days.  Set the "
                              "color codes for each of the two caregivers here."));
    lblCG1Name = new QLabel(pages_[2].widget);
    lblCG2Name = new QLabel(pages_[2].widget);
    cboCG1Color = new QComboBox(pages_[2].widget);
    cboCG2Color = new QComboBox(pages_[2].widget);
    FillCaregiverColourList(cboCG1Color);
    FillCaregiverColourList(cboCG2Color);
    // No choice until page 2 makes one.
    cboCG1Color->setCurrentIndex(-1);
    cboCG2Color->setCurrentIndex(-1);
    // Both caregivers get the same row: a name label and a colour list, each taking half the
    // width.
    for (auto [label, cbo] : {std::pair{lblCG1Name, cboCG1Color}, std::pair{lblCG2Name, cboCG2Color}}) {
        label->setTextFormat(Qt::PlainText);
        auto* row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(cbo, 1);
        // The cast holds because newPage always gives a page a QVBoxLayout.
        static_cast<QVBoxLayout*>(pages_[2].widget->layout())->addLayout(row);
    }

    // Page 3: the pattern list.
    newPage(3, QString());
    addText(3, QStringLiteral("Select the schedule from this list that most closely matches the way you want "
                              "your parenting time schedule set up."));
    lstNamedSchedules = new QListWidget(pages_[3].widget);
    // Row order fixes ScheduleType (row + 1), the page tables in cmdNext_Click and the type
    // numbers the pattern code reads, so a reordering has to change all three.
    lstNamedSchedules->addItems({QStringLiteral("Every other weekend"),
                                 QStringLiteral("Every other weekend plus one weekday evening per week"),
                                 QStringLiteral("Every other weekend plus one weekday overnight per week"),
                                 QStringLiteral("Every weekend"),
                                 QStringLiteral("Every weekend plus one weekday evening per week"),
                                 QStringLiteral("Every weekend plus one weekday overnight per week"),
                                 QStringLiteral("50/50 - Switch three times per week"),
                                 QStringLiteral("50/50 - Switch every week"),
                                 QStringLiteral("50/50 - Switch every two weeks"),
                                 QStringLiteral("50/50 - Switch every month"),
                                 QStringLiteral("50/50 - Switch every day")});
    pages_[3].widget->layout()->addWidget(lstNamedSchedules);

    // The weekend pages; their texts carry the names and are set when shown.
    const QString six = QStringLiteral("6:00 PM");
    newPage(4, QStringLiteral("Every Other Weekend Schedule"));
    chunkerEOWFriday = addTime(4, QString(), six);
    chunkerEOWSunday = addTime(4, QString(), six);
    newPage(24, everyOtherPlus);
    chunkerFriSwitchEve = addTime(24, QString(), six);
    chunkerSunSwitchEve = addTime(24, QString(), six);
    newPage(5, everyOtherPlus);
    // An empty label at index 0, for the question that names the secondary caregiver.
    addText(5, QString());
    addOptions(5, optEvening,
               {QStringLiteral("Monday Evening"), QStringLiteral("Tuesday Evening"),
                QStringLiteral("Wednesday Evening"), QStringLiteral("Thursday Evening")},
               2);
    newPage(6, everyOtherPlus);
    chunkerEve1 = addTime(6, QString(), QStringLiteral("4:00 PM"));
    chunkerEve2 = addTime(6, QString(), QStringLiteral("8:00 PM"));
    newPage(25, everyOtherPlus);
    chunkerFriSwitchNight = addTime(25, QString(), six);
    chunkerSunSwitchNight = addTime(25, QString(), six);
    newPage(7, everyOtherPlus);
    addText(7, QString());
    addOptions(7, optOvernight,
               {QStringLiteral("Monday Night (Through Tuesday Morning)"),
                QStringLiteral("Tuesday Night (Through Wednesday Morning)"),
                QStringLiteral("Wednesday Night (Through Thursday Morning)")},
               2);
    newPage(8, everyOtherPlus);
    chunkerNight1 = addTime(8, QString(), six);
    chunkerNight2 = addTime(8, QString(), QStringLiteral("9:00 AM"));
    newPage(27, QStringLiteral("Every Weekend Schedule"));
    chunkerEWFri = addTime(27, QString(), six);
    chunkerEWSun = addTime(27, QString(), six);
    newPage(28, everyPlus);
    chunkerEWEveFri = addTime(28, QString(), six);
    chunkerEWEveSun = addTime(28, QString(), six);
    newPage(29, everyPlus);
    addText(29, QString());
    addOptions(29, optEWEvening,
               {QStringLiteral("Monday Evening"), QStringLiteral("Tuesday Evening"),
                QStringLiteral("Wednesday Evening"), QStringLiteral("Thursday Evening")},
               2);
    newPage(30, everyPlus);
    chunkerEWEveTime1 = addTime(30, QString(), QStringLiteral("4:00 PM"));
    chunkerEWEveTime2 = addTime(30, QString(), QStringLiteral("8:00 PM"));
    newPage(20, everyPlus);
    chunkerEWOFriTime = addTime(20, QString(), six);
    chunkerEWOSunTime = addTime(20, QString(), six);
    newPage(22, everyPlus);
    addText(22, QString());
    addOptions(22, optEWWhichOvernight,
               {QStringLiteral("Monday Night"), QStringLiteral("Tuesday Night"), QStringLiteral("Wednesday Night"),
                QStringLiteral("Thursday Night")},
               2);
    newPage(23, everyPlus);
    chunkerEWNight1 = addTime(23, QString(), six);
    chunkerEWNight2 = addTime(23, QString(), QStringLiteral("9:00 AM"));

    newPage(26, QStringLiteral("Select Primary Caregiver"));
    addText(26, QStringLiteral("Select the caregiver that has the child(ren) the majority of the time."));
    // Both captions stay empty here and are set to the caregivers' names when page 26 is shown.
    addOptions(26, optPriEOW, {QString(), QString()}, 0);

    // Page 12: three switches a week.
    newPage(12, QStringLiteral("50/50 Schedule - Switch Three Times per Week"));
    addText(12, QStringLiteral("What days and times will the three switches happen?"));
    {
        const QStringList days = WeekdayNames();
        for (int d = 0; d < 7; ++d) {
            auto* row = new QHBoxLayout;
            // Row d is weekday d + 1, Sunday first, matching WizAnswers' Sunday..Saturday arrays.
            ckThreePerWeek[d] = new QCheckBox(days.at(d), pages_[12].widget);
            chunkerThreePerWeek[d] = new qrvTimeChunker(pages_[12].widget);
            chunkerThreePerWeek[d]->setValue(six);
            row->addWidget(ckThreePerWeek[d], 1);
            row->addWidget(chunkerThreePerWeek[d]);
            row->addStretch(1);
            static_cast<QVBoxLayout*>(pages_[12].widget->layout())->addLayout(row);
            // Connected to clicked rather than toggled, so programmatic checks don't fire it; the
            // constructor calls updateThreePerWeek itself after setting them.
            connect(ckThreePerWeek[d], &QCheckBox::clicked, this, &frmWizard::updateThreePerWeek);
        }
    }

    // Pages 9, 10, 11, 33: the switch-by-rule patterns.
    newPage(9, QStringLiteral("50/50 Schedule - Switch Every Week"));
    addText(9, QStringLiteral("What day will the switch happen each week?"));
    cboWeeklySwitchDay = new QComboBox(pages_[9].widget);
    cboWeeklySwitchDay->addItems(WeekdayNames());
    pages_[9].widget->layout()->addWidget(cboWeeklySwitchDay);
    chunkerWeeklySwitchTime = addTime(9, QString(), QStringLiteral("5:00 PM"));
    // Text slot 1 is the empty question from addTime, rewritten to name the chosen weekday; slot 0
    // is the fixed question.
    connect(cboWeeklySwitchDay, &QComboBox::currentIndexChanged, this, [this](int i) {
        setText(9, 1, QStringLiteral("What time on ") + WeekdayName(i + 1) + QStringLiteral("?"));
    });

    newPage(10, QStringLiteral("50/50 Schedule - Switch Every Two Weeks"));
    addText(10, QStringLiteral("What day of the week will \nthe switch happen?"));
    cbo2WeeklySwitchDay = new QComboBox(pages_[10].widget);
    cbo2WeeklySwitchDay->addItems(WeekdayNames());
    pages_[10].widget->layout()->addWidget(cbo2WeeklySwitchDay);
    chunker2WeeklySwitchTime = addTime(10, QString(), QStringLiteral("5:00 PM"));
    connect(cbo2WeeklySwitchDay, &QComboBox::currentIndexChanged, this, [this](int i) {
        setText(10, 1, QStringLiteral("What time on ") + WeekdayName(i + 1) + QStringLiteral("?"));
    });

    newPage(11, QStringLiteral("50/50 Schedule - Switch Monthly"));
    addText(11, QStringLiteral("What day of the month will the switch happen?"));
    cboMonthlySwitchDay = new QComboBox(pages_[11].widget);
    // Only 1..28, which every month has, then "Last Day" at position 28 (LastDayEntry).
    for (int d = 1; d <= 28; ++d) cboMonthlySwitchDay->addItem(Ordinal(d));
    cboMonthlySwitchDay->addItem(QStringLiteral("Last Day"));
    pages_[11].widget->layout()->addWidget(cboMonthlySwitchDay);
    chunkerMonthlySwitchTime = addTime(11, QString(), six);
    // The same rule as page 9, but "Last Day" needs its own wording.
    connect(cboMonthlySwitchDay, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == LastDayEntry) setText(11, 1, QStringLiteral("What time on the last day?"));
        else setText(11, 1, QStringLiteral("What time on the ") + cboMonthlySwitchDay->itemText(i) +
                                QStringLiteral("?"));
    });

    newPage(33, QStringLiteral("50/50 Schedule - Switch Every Day"));
    chunkerDailySwitchTime = addTime(33, QStringLiteral("What time will the switch happen each day?"), six);

    // Page 14: the range to fill.
    newPage(14, QStringLiteral("Set the date range for your schedule"));
    addText(14, QStringLiteral("When you finish creating this parenting time schedule, Kestrava will apply it "
                               "to your calendar.  Choose the date range for the schedule.\n\nNote:  To start "
                               "the schedule today and continue for one year, just click \"Next\"."));
    // Shared by the schedule range on page 14 and the erase range on page 17, so both use the same
    // format, week start and limits.
    auto makeDate = [this](int n, const QString& caption) {
        addText(n, caption);
        auto* d = new DateField(pages_[n].widget);
        d->setCalendarPopup(true);
        StartWeekOnSunday(d);
        d->setDisplayFormat(ShortDateFormat());
        // Schedule days the calendar can show.
        d->setDateRange(FirstCalendarDay, LastCalendarDay);
        pages_[n].widget->layout()->addWidget(d);
        return d;
    };
    dtpFirstScheduleDay = makeDate(14, QStringLiteral("Date to start schedule on calendar:"));
    dtpLastScheduleDay = makeDate(14, QStringLiteral("Date to finish schedule on calendar:"));

    newPage(15, QStringLiteral("Start with which caregiver?"));
    addText(15, QString());
    addOptions(15, optFirstCaregiver, {QString(), QString()}, 0);

    // Page 31's title carries the secondary caregiver's name, so it is made here as a bare label
    // and set in preparePage; newPage makes no title for an empty string.
    newPage(31, QString());
    pages_[31].title = new QLabel(pages_[31].widget);
    PlainLabel(pages_[31].title);
    {
        QFont f = pages_[31].title->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        pages_[31].title->setFont(f);
        pages_[31].widget->layout()->addWidget(pages_[31].title);
    }
    addText(31, QString());
    // Captions are the two candidate weekends, filled in when page 31 is shown.
    addOptions(31, optSecondaryWeekend, {QString(), QString()}, 0);

    newPage(32, QStringLiteral("50/50 Schedule - Switch Every Two Weeks"));
    addText(32, QStringLiteral("On what day will the first switch happen?"));
    addOptions(32, optFirst2WeeklySwitchDay, {QString(), QString()}, 0);

    // Page 16: the last page before the schedule is written.
    newPage(16, QStringLiteral("One Last Thing..."));
    addText(16, QStringLiteral("If the schedule doesn't end up looking like you thought it would, you can "
                               "always run the schedule wizard again or just change it manually.\n\nTo run the "
                               "schedule wizard, click \"Edit, Run Schedule Wizard\" from the main menu or click "
                               "on the Schedule Wizard button that looks like this:"));
    {
        // The calendar toolbar's wizard button as it looks there.
        auto* pic = new QLabel(pages_[16].widget);
        // A temporary button is rendered offscreen into a pixmap; the label keeps the pixmap after
        // the button is destroyed at the end of the block.
        QPushButton sample(QStringLiteral("Wizard"));
        sample.resize(TwipsToPixels(1200), sample.sizeHint().height());
        pic->setPixmap(sample.grab());
        pages_[16].widget->layout()->addWidget(pic);
    }
    addText(16, QStringLiteral("Click \"Finish\" to see your schedule."));
    // Hidden until Finish; the range is 0..100, while the pattern builder reports 0..33 and the
    // writer gets the same callback.
    ccrpPB = new QProgressBar(pages_[16].widget);
    ccrpPB->setRange(0, 100);
    ccrpPB->setValue(0);
    ccrpPB->setFormat(QStringLiteral("Creating Schedule..."));
    ccrpPB->setTextVisible(true);
    ccrpPB->hide();
    pages_[16].widget->layout()->addWidget(ccrpPB);

    // Page 17: the range to erase.
    newPage(17, QStringLiteral("Select the range of dates from which you want to remove the parenting time "
                               "schedule"));
    addText(17, QStringLiteral("Note:  You cannot undo this action.  Once you erase the \nparenting time "
                               "information from a range of dates, it's gone.\n\n\nErase parenting time "
                               "schedule from the following dates:"));
    dtpClearStartDate = makeDate(17, QStringLiteral("From:"));
    dtpClearEndDate = makeDate(17, QStringLiteral("To:"));

    // Pages 18 and 19: the first start's welcome.
    newPage(18, QStringLiteral("Caregiver and Parenting Time Schedule Setup"));
    addText(18, QStringLiteral("One of the most useful, powerful features of Kestrava is the easy-to-read, "
                               "color-coded calendar.  This wizard will help you get started using the "
                               "calendar by walking you through setting up caregiver information and your "
                               "parenting time schedule.\n\nClick \"Next\" to get started."));
    newPage(19, QStringLiteral("OK, let's set up your parenting time schedule"));
    addText(19, QStringLiteral("Great!  Now that the caregivers are set up, let's set up your parenting time "
                               "schedule.  Just click \"Next\" and follow the on-screen instructions."));

    // Pages 13 and 21 are never shown.
    newPage(13, QString());
    newPage(21, QString());

    // Adding in number order makes the stack index equal the page number, which ShowWizFrame and
    // pageInView rely on; the stretch pushes each page's content to the top.
    for (int n = 0; n < PageCount; ++n) {
        static_cast<QVBoxLayout*>(pages_[n].widget->layout())->addStretch(1);
        frames->addWidget(pages_[n].widget);
    }
}

// --- texts -----------------------------------------------------------------------

QString frmWizard::pageTitle(int page) const
{
    // Out-of-range numbers and untitled pages give an empty string.
    if (page < 0 || page >= PageCount || !pages_[page].title) return QString();
    return pages_[page].title->text();
}

QStringList frmWizard::pageTexts(int page) const
{
    QStringList out;
    // Out-of-range numbers give an empty list.
    if (page < 0 || page >= PageCount) return out;
    for (const QLabel* l : pages_[page].texts) out << l->text();
    return out;
}

int frmWizard::pageInView() const
{
    // Equal to the page number because of the order in which buildPages fills the stack.
    return frames->currentIndex();
}

// page is not checked, so it must be below PageCount; an index past that page's labels is silently
// ignored.
void frmWizard::setText(int page, int index, const QString& text)
{
    if (index < pages_[page].texts.size()) pages_[page].texts[index]->setText(text);
}

void frmWizard::setNames(int primaryCG)
{
    // Any value other than 1 counts as caregiver 2 being primary.
    PrimaryName = ShownCGName(primaryCG == 1 ? 1 : 2);
    SecondaryName = ShownCGName(primaryCG == 1 ? 2 : 1);
}

void frmWizard::updateThreePerWeek()
{
    // A day's time control is visible only while that day is checked.
    for (int d = 0; d < 7; ++d) chunkerThreePerWeek[d]->setVisible(ckThreePerWeek[d]->isChecked());
}

// --- showing a page ----------------------------------------------------------------

void frmWizard::ShowWizFrame()
{
    // An empty, non-numeric or out-of-range FormMessage shows a message and leaves the path, the
    // buttons and the visible page unchanged.
    bool ok = false;
    const int n = FormMessage.toInt(&ok);
    if (FormMessage.isEmpty() || !ok || n < 0 || n >= PageCount) {
        prompter().message(QString(), QStringLiteral("No WizFrame Specified."));
        return;
    }
    // Next and Finish are reset on every page, so only pages that preparePage swaps show Finish.
    cmdNext->show();
    cmdFinish->hide();
    // The path records every page shown, for example "3,26" plus "4" gives "3,26,4"; Back reads
    // it.
    WizPath = WizPath.isEmpty() ? FormMessage : WizPath + QLatin1Char(',') + FormMessage;
    WizIndex = n;
    // Cleared so that a stale number can't be shown again by a later call.
    FormMessage.clear();
    // Back is off on page 0 and page 18, the start pages of the two routes into the wizard.
    cmdBack->setEnabled(n != 0 && n != 18);
    // Texts are set before the page becomes visible, so it never appears with old names.
    preparePage(n);
    frames->setCurrentIndex(n);
}

void frmWizard::preparePage(int n)
{
    // The lambdas capture these references and run after the setNames call in each case, so they
    // see the names just set.
    const QString& P = PrimaryName;
    const QString& S = SecondaryName;
    auto beginEveryOther = [&] {
        return QStringList{QStringLiteral("What time will ") + S +
                               QStringLiteral("'s parenting time begin every other Friday?"),
                           QStringLiteral("What time will ") + P +
                               QStringLiteral("'s parenting time resume the following Sunday?")};
    };
    auto eveningTexts = [&] {
        const QString D = WeekdayName(EveningDay);
        return QStringList{QStringLiteral("What time will ") + S + QStringLiteral("'s parenting time begin on ") +
                               D + QStringLiteral(" evenings?"),
                           QStringLiteral("What time will ") + P + QStringLiteral("'s parenting time resume on ") +
                               D + QStringLiteral(" evenings?")};
    };
    auto overnightTexts = [&] {
        const QString D = WeekdayName(OvernightDay);
        // The weekday after the overnight: 4 (Wednesday) gives 5, "Thursdays", and 7 (Saturday)
        // wraps to 1 (Sunday).
        const QString N = WeekdayName(OvernightDay % 7 + 1) + QLatin1Char('s');
        return QStringList{QStringLiteral("What time will ") + S + QStringLiteral("'s parenting time begin on ") +
                               D + QStringLiteral(" nights?"),
                           QStringLiteral("What time will ") + P + QStringLiteral("'s parenting time resume on ") +
                               N + QStringLiteral("?")};
    };
    auto setTexts = [&](int page, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) setText(page, i, texts.at(i));
    };

    switch (n) {
    case 1: {
        // This runs every time page 1 is shown, so returning with Back reloads the stored names
        // over whatever was typed.
        QSqlQuery rs = PopRS(QStringLiteral("SELECT * from tblCGs"));
        if (rs.next()) {
            // Imported names may be longer than anyone can type here.
            SetLoadedText(txtCG1Name, rs.value(QStringLiteral("CG1Name")).toString());
            SetLoadedText(txtCG2Name, rs.value(QStringLiteral("CG2Name")).toString());
        } else {
            prompter().message(QString(), NoCGDataText);
        }
        break;
    }
    case 2: {
        // The labels repeat the names typed on page 1, which are not saved until this page is
        // left.
        lblCG1Name->setText(ShownLine(txtCG1Name->text()));
        lblCG2Name->setText(ShownLine(txtCG2Name->text()));
        QSqlQuery rs = PopRS(QStringLiteral("SELECT * from tblCGs"));
        int c1 = 0;
        int c2 = 0;
        if (rs.next()) {
            c1 = rs.value(QStringLiteral("CG1ColorCode")).toInt();
            c2 = rs.value(QStringLiteral("CG2ColorCode")).toInt();
        } else {
            prompter().message(QString(), NoCGDataText);
        }
        // A stored code sets the list; without one (no pair, or a code outside the
        // palette) the list keeps the user's choice. A list with no choice gets blue
        // or pink, so a code of 0 is never stored.
        auto pick = [](QComboBox* box, int code, int fallback) {
            // Stored codes 1..8 map to list positions 0..7, the reverse of WizSaveCaregivers'
            // position + 1.
            if (code >= 1 && code <= 8)
                box->setCurrentIndex(code - 1);
            else if (box->currentIndex() < 0)
                box->setCurrentIndex(fallback);
        };
        pick(cboCG1Color, c1, 0);
        pick(cboCG2Color, c2, 1);
        break;
    }
    case 4:
    case 24:
    case 25:
        // PrimaryCG was set when page 26 was left, so both weekend routes name the right caregiver
        // here.
        setNames(PrimaryCG);
        setTexts(n, beginEveryOther());
        break;
    case 5:
    case 29:
        setNames(PrimaryCG);
        setText(n, 0, QStringLiteral("Which weekday evening will the child(ren) spend with ") + S +
                          QStringLiteral("?"));
        break;
    case 6:
    case 30:
        setNames(PrimaryCG);
        setTexts(n, eveningTexts());
        break;
    case 7:
    case 22:
        setNames(PrimaryCG);
        setText(n, 0, QStringLiteral("Which weeknight will the child(ren) spend with ") + S + QStringLiteral("?"));
        break;
    case 8:
    case 23:
        setNames(PrimaryCG);
        setTexts(n, overnightTexts());
        break;
    case 27:
    case 28:
        setNames(PrimaryCG);
        setTexts(n, {QStringLiteral("What time will ") + S + QStringLiteral("'s parenting time begin each Friday?"),
                     QStringLiteral("What time will ") + P + QStringLiteral("'s parenting time resume each Sunday?")});
        break;
    case 20:
        setNames(PrimaryCG);
        setTexts(n, {QStringLiteral("What time will ") + S + QStringLiteral("'s parenting time begin each Friday?"),
                     QStringLiteral("What time will ") + P + QStringLiteral("'s parenting time resume on Sunday?")});
        break;
    case 26:
        // These captions come from the stored caregiver data saved on page 2, not from page 1's
        // fields.
        optPriEOW[0]->setText(CaptionFromStored(ShownCGName(1)));
        optPriEOW[1]->setText(CaptionFromStored(ShownCGName(2)));
        break;
    case 15:
        // Caregiver 1 always comes first on this page, whatever the primary choice; FirstCG is
        // read from it on Next.
        PrimaryName = ShownCGName(1);
        SecondaryName = ShownCGName(2);
        setText(15, 0, QStringLiteral("Which caregiver has/had custody of the child(ren) first thing in the "
                                      "morning on ") +
                           LongDate(FirstScheduleDay) +
                           QStringLiteral(" (the first day you selected for the schedule)?"));
        optFirstCaregiver[0]->setText(CaptionFromStored(PrimaryName));
        optFirstCaregiver[1]->setText(CaptionFromStored(SecondaryName));
        break;
    case 31: {
        setNames(PrimaryCG);
        // Stored in the member so that the weekend captions below start from the same Sunday.
        FirstWeekendSunday = kv::FirstWeekendSunday(FirstScheduleDay);
        pages_[31].title->setText(S + QStringLiteral("'s Weekends"));
        setText(31, 0, QStringLiteral("Select the first weekend in this schedule where ") + S +
                           QStringLiteral(" will have parenting time."));
        const QDate sat1 = FirstWeekendSunday.addDays(-1);
        const QDate sun1 = FirstWeekendSunday;
        const QDate sat2 = FirstWeekendSunday.addDays(6);
        const QDate sun2 = FirstWeekendSunday.addDays(7);
        // The short style is used only when each weekend lies within a single month; October 27-28
        // and November 3-4 give "October 27-28" and "November 3-4", but a weekend of Oct 31 and
        // Nov 1 makes both captions abbreviated.
        const bool same = sat1.month() == sun1.month() && sat2.month() == sun2.month();
        optSecondaryWeekend[0]->setText(WeekendCaption(sat1, sun1, same));
        optSecondaryWeekend[1]->setText(WeekendCaption(sat2, sun2, same));
        break;
    }
    case 32: {
        // Exactly one of seven consecutive days has the chosen weekday, so first becomes the first
        // such day on or after FirstScheduleDay; a Wednesday start with a Friday switch gives the
        // start day + 2, and the second option falls a week later.
        const int weekday = cbo2WeeklySwitchDay->currentIndex() + 1;
        QDate first = FirstScheduleDay;
        for (int i = 0; i < 7; ++i)
            if (WeekdayNumber(FirstScheduleDay.addDays(i)) == weekday) first = FirstScheduleDay.addDays(i);
        optFirst2WeeklySwitchDay[0]->setText(LongDate(first));
        optFirst2WeeklySwitchDay[1]->setText(LongDate(first.addDays(7)));
        break;
    }
    // Pages 16 and 17 end their routes, so Finish takes Next's place there.
    case 16:
    case 17:
        cmdNext->hide();
        cmdFinish->show();
        break;
    default: break;
    }
}

// --- navigation --------------------------------------------------------------------

void frmWizard::goTo(int page)
{
    // Navigation always goes through FormMessage, exactly as the first page does.
    FormMessage = QString::number(page);
    ShowWizFrame();
}

void frmWizard::refreshCalendar()
{
    CalendarControls& cal = Calendar();
    // The percent status hook is optional and is called only when the calendar set one.
    if (cal.SetCGPercentStatus) cal.SetCGPercentStatus();
    // Before the main window has shown a month there is nothing to repaint.
    if (ShownMonth >= 1 && ShownMonth <= 12) SetCalendarMonth(ShownMonth, ShownYear);
}

void frmWizard::cmdNext_Click()
{
    // A date still being typed is committed, or refused, before the page's answer is read; a
    // refusal keeps the page open.
    if (!CommitDateFields(this)) return;
    switch (WizIndex) {
    case 0: goTo(optNewSchedule->isChecked() ? 3 : 17); return;
    case 18: goTo(1); return;
    case 1: goTo(2); return;
    case 2:
        // A failed save keeps page 2 open; after a save the calendar is refreshed to show the new
        // names and colours.
        if (!WizSaveCaregivers()) return;
        refreshCalendar();
        goTo(19);
        return;
    case 19: goTo(0); return;
    case 3: {
        // With no row selected (-1) the first pattern is used.
        ScheduleType = qMax(0, lstNamedSchedules->currentRow()) + 1;
        // Indexed by ScheduleType - 1 and ScheduleType - 7. Types 1..6 first ask for the primary
        // caregiver on page 26 and keep their own first page in TypeFirstPage for afterwards.
        static const int firstPages[] = {4, 24, 25, 27, 28, 20};
        static const int otherPages[] = {12, 9, 10, 11, 33};
        if (ScheduleType <= 6) {
            TypeFirstPage = firstPages[ScheduleType - 1];
            goTo(26);
        } else {
            goTo(otherPages[ScheduleType - 7]);
        }
        return;
    }
    case 26:
        // The primary caregiver is read here, before any page that names caregivers by role.
        PrimaryCG = optPriEOW[0]->isChecked() ? 1 : 2;
        goTo(TypeFirstPage);
        return;
    // The "plus" routes show the weekend switch times, then the weekday choice, then that day's
    // times.
    case 24: goTo(5); return;
    case 5:
        EveningDay = WeekdayOfOption(Chosen(optEvening));
        goTo(6);
        return;
    case 25: goTo(7); return;
    case 7:
        OvernightDay = WeekdayOfOption(Chosen(optOvernight));
        goTo(8);
        return;
    case 28: goTo(29); return;
    case 29:
        EveningDay = WeekdayOfOption(Chosen(optEWEvening));
        goTo(30);
        return;
    case 20: goTo(22); return;
    case 22:
        OvernightDay = WeekdayOfOption(Chosen(optEWWhichOvernight));
        goTo(23);
        return;
    case 12: {
        int count = 0;
        // Exactly three days have to be checked; two or four are refused with the count in the
        // message.
        for (const QCheckBox* ck : ckThreePerWeek) count += ck->isChecked() ? 1 : 0;
        if (count != 3) {
            prompter().message(QString(),
                               QStringLiteral("This schedule should have three switches per week, but you\nhave ") +
                                   QString::number(count) +
                                   QStringLiteral(" switch days checked.  Please select three days."));
            return;
        }
        goTo(14);
        return;
    }
    case 6:
    case 30: {
        // An evening has to end after, or when, it begins.
        const qrvTimeChunker* begin = WizIndex == 6 ? chunkerEve1 : chunkerEWEveTime1;
        const qrvTimeChunker* resume = WizIndex == 6 ? chunkerEve2 : chunkerEWEveTime2;
        if (TimeToChunks(resume->Value()) < TimeToChunks(begin->Value())) {
            prompter().message(QString(), WrongEveningText);
            return;
        }
        goTo(14);
        return;
    }
    case 4:
    case 8:
    case 9:
    case 10:
    case 11:
    case 23:
    case 27:
    case 33: goTo(14); return;
    case 14:
        // The range is checked before it is stored, so FirstScheduleDay never comes after
        // LastScheduleDay.
        if (dtpLastScheduleDay->date() < dtpFirstScheduleDay->date()) {
            prompter().message(QString(), WrongRangeText);
            return;
        }
        FirstScheduleDay = dtpFirstScheduleDay->date();
        LastScheduleDay = dtpLastScheduleDay->date();
        // Weekend patterns go on to choose the secondary caregiver's first weekend (31); 50/50
        // patterns choose who starts (15).
        goTo(ScheduleType <= 6 ? 31 : 15);
        return;
    case 15:
        FirstCG = optFirstCaregiver[0]->isChecked() ? 1 : 2;
        PrimaryName = ShownCGName(FirstCG);
        SecondaryName = ShownCGName(FirstCG == 1 ? 2 : 1);
        // Only the every-two-weeks pattern (type 9) asks which of two switch days comes first.
        goTo(ScheduleType == 9 ? 32 : 16);
        return;
    case 31:
    case 32: goTo(16); return;
    default: return;
    }
}

void frmWizard::cmdBack_Click()
{
    // The page goes out of sight: a date typed on it is kept, or refused now.
    if (!CommitDateFields(this)) return;
    // With "3,26,4", FormMessage becomes "26" and the path "3", and ShowWizFrame appends "26"
    // again; the answers already given stay in the members.
    const QStringList shown = WizPath.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // With fewer than two entries there is no earlier page to return to.
    if (shown.size() < 2) return;
    FormMessage = shown.at(shown.size() - 2);
    WizPath = shown.mid(0, shown.size() - 2).join(QLatin1Char(','));
    ShowWizFrame();
}

void frmWizard::cmdCancel_Click()
{
    // Cancel writes nothing itself, but caregivers saved when page 2 was left stay saved.
    reject();
}

void frmWizard::cmdFinish_Click()
{
    if (!CommitDateFields(this)) return;
    // The erase route: page 17 holds the range.
    if (WizIndex == 17) {
        const QDate first = dtpClearStartDate->date();
        const QDate last = dtpClearEndDate->date();
        // A range whose end comes before its start is refused, not run as an empty erase.
        if (last < first) {
            prompter().message(QString(), WrongRangeText);
            return;
        }
        const QString text = QStringLiteral("You've chosen to erase the parenting time schedule information from ") +
                             ShortDate(first) + QStringLiteral(" to ") + ShortDate(last) +
                             QStringLiteral(".\nThis action cannot be undone.  Are you sure you want to continue?");
        // Only an explicit Yes goes on to the erase.
        if (prompter().message(QStringLiteral("Are you sure?"), text, MsgButtons::YesNo, MsgIcon::Question) !=
            MsgAnswer::Yes)
            return;
        // A failed erase keeps the dialog open on page 17.
        if (!WizEraseSchedule(first, last)) return;
        refreshCalendar();
        accept();
        return;
    }
    if (WizIndex == 16) {
        // The buttons are disabled while the schedule is built and written, so the dialog can't be
        // left or re-entered midway; on success it closes through accept.
        cmdBack->setEnabled(false);
        cmdCancel->setEnabled(false);
        cmdFinish->setEnabled(false);
        if (!WizBuildSchedule()) {
            // The write was reported and rolled back: the user may try again or leave.
            cmdBack->setEnabled(true);
            cmdCancel->setEnabled(true);
            cmdFinish->setEnabled(true);
        }
    }
}

// --- writing -------------------------------------------------------------------------

bool frmWizard::WizSaveCaregivers()
{
    // List positions are 0-based and colour codes 1-based; page 2 always picks a colour, so a code
    // of 0 isn't passed here.
    return kv::WizSaveCaregivers(txtCG1Name->text(), txtCG2Name->text(), cboCG1Color->currentIndex() + 1,
                                 cboCG2Color->currentIndex() + 1);
}

// A snapshot of every answer, so the pattern code reads no widgets; list positions pass unchanged,
// for example a monthly position of 28 means the last day.
WizAnswers frmWizard::Answers() const
{
    WizAnswers a;
    a.ScheduleType = ScheduleType;
    a.PrimaryCG = PrimaryCG;
    a.FirstCG = FirstCG;
    a.EveningDay = EveningDay;
    a.OvernightDay = OvernightDay;
    a.FirstScheduleDay = FirstScheduleDay;
    a.LastScheduleDay = LastScheduleDay;
    a.SecondaryWeekendFirst = optSecondaryWeekend[0]->isChecked();
    a.First2WeeklySwitchFirst = optFirst2WeeklySwitchDay[0]->isChecked();
    // Names come from the stored caregiver data, not from the display versions used in the page
    // texts.
    a.CG1Name = GetCGName(1);
    a.CG2Name = GetCGName(2);
    a.chunkerEOWFriday = chunkerEOWFriday->Value();
    a.chunkerEOWSunday = chunkerEOWSunday->Value();
    a.chunkerFriSwitchEve = chunkerFriSwitchEve->Value();
    a.chunkerSunSwitchEve = chunkerSunSwitchEve->Value();
    a.chunkerEve1 = chunkerEve1->Value();
    a.chunkerEve2 = chunkerEve2->Value();
    a.chunkerFriSwitchNight = chunkerFriSwitchNight->Value();
    a.chunkerSunSwitchNight = chunkerSunSwitchNight->Value();
    a.chunkerNight1 = chunkerNight1->Value();
    a.chunkerNight2 = chunkerNight2->Value();
    a.chunkerEWFri = chunkerEWFri->Value();
    a.chunkerEWSun = chunkerEWSun->Value();
    a.chunkerEWEveFri = chunkerEWEveFri->Value();
    a.chunkerEWEveSun = chunkerEWEveSun->Value();
    a.chunkerEWEveTime1 = chunkerEWEveTime1->Value();
    a.chunkerEWEveTime2 = chunkerEWEveTime2->Value();
    a.chunkerEWOFriTime = chunkerEWOFriTime->Value();
    a.chunkerEWOSunTime = chunkerEWOSunTime->Value();
    a.chunkerEWNight1 = chunkerEWNight1->Value();
    a.chunkerEWNight2 = chunkerEWNight2->Value();
    for (int d = 0; d < 7; ++d) {
        a.ckThreePerWeek[d] = ckThreePerWeek[d]->isChecked();
        a.chunkerThreePerWeek[d] = chunkerThreePerWeek[d]->Value();
    }
    a.cboWeeklySwitchDay = cboWeeklySwitchDay->currentIndex();
    a.chunkerWeeklySwitchTime = chunkerWeeklySwitchTime->Value();
    a.cbo2WeeklySwitchDay = cbo2WeeklySwitchDay->currentIndex();
    a.chunker2WeeklySwitchTime = chunker2WeeklySwitchTime->Value();
    a.cboMonthlySwitchDay = cboMonthlySwitchDay->currentIndex();
    a.chunkerMonthlySwitchTime = chunkerMonthlySwitchTime->Value();
    a.chunkerDailySwitchTime = chunkerDailySwitchTime->Value();
    return a;
}

bool frmWizard::WizBuildSchedule()
{
    const WizAnswers a = Answers();
    setNames(PrimaryCG);
    // The bar's fill colour is set through a style sheet.
    ccrpPB->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(52, 106, 196); }"));
    ccrpPB->setValue(0);
    ccrpPB->show();
    // The bar is set only when the value changes, so repeated reports of the same value cause no
    // repaint.
    auto progress = [this](int v) {
        if (ccrpPB->value() != v) ccrpPB->setValue(v);
    };
    // The schedule is built entirely in memory first, then written; when the write fails, false
    // keeps the dialog open with its bar still visible.
    const WizSchedule schedule = kv::WizBuildSchedule(a, progress);
    if (!WizWriteSchedule(schedule, progress)) return false;
    refreshCalendar();
    accept();
    return true;
}

} // namespace kv
