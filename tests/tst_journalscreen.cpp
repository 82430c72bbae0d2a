// The Journal screen: the three-month calendar and the screen agree on the day,
// the day and month steps, the loaders and the screen's add, edit and delete handlers.
#include "fakes.h"
#include "modalscript.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/MonthView.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

using namespace kv;
using namespace kv::test;

namespace {

struct Loaded {
    frmSplash splash{true};
    frmMain w{&splash, false};
    Loaded()
    {
        ShowTipOfTheDay = false;
        w.Load();
    }
};

QTableView* CalendarView(QCalendarWidget* c)
{
    return c->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

// The screen shows one day everywhere: label, panels and the caregiver box.
void CheckScreenShows(frmMain& w, const QDate& day)
{
    const QString d = ShortDate(day);
    QCOMPARE(w.JournalDate(), day);
    QCOMPARE(w.lblDate->text(), d + QStringLiteral(" (") + WeekdayAbbrev(WeekdayNumber(day)) + QLatin1Char(')'));
    QCOMPARE(w.frameLeftTop->Caption(), QStringLiteral("Journal Entries   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameLeftMiddle->Caption(), QStringLiteral("   Expense Log   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameLeftBottom->Caption(), QStringLiteral("   Mileage Log   (") + d + QLatin1Char(')'));
    QCOMPARE(w.frameCustInfo->Caption(), QStringLiteral("Caregiver Selection\n") + d);
}

} // namespace

class TestJournalScreen : public QObject {
    Q_OBJECT
private slots:
    void calendarKeysReloadTheScreen_data();
    void calendarKeysReloadTheScreen();
    void typedDateAndReturnReloadOnce();
    void changesByCodeReloadOnce();
    void keysPastTheCalendarsEndsKeepTheScreenOnItsDay_data();
    void keysPastTheCalendarsEndsKeepTheScreenOnItsDay();
    void caregiverPickAfterAKeyWritesTheShownDay();
};

void TestJournalScreen::calendarKeysReloadTheScreen_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("expected");
    const QDate d(2026, 12, 14);
    QTest::newRow("right") << d << int(Qt::Key_Right) << 0 << QDate(2026, 12, 15);
    QTest::newRow("left") << d << int(Qt::Key_Left) << 0 << QDate(2026, 12, 13);
    QTest::newRow("up") << d << int(Qt::Key_Up) << 0 << QDate(2026, 12, 7);
    QTest::newRow("down") << d << int(Qt::Key_Down) << 0 << QDate(2026, 12, 21);
    QTest::newRow("page up") << d << int(Qt::Key_PageUp) << 0 << QDate(2026, 11, 14);
    QTest::newRow("page down") << QDate(2027, 1, 31) << int(Qt::Key_PageDown) << 0 << QDate(2027, 2, 28);
    QTest::newRow("shift right") << d << int(Qt::Key_Right) << int(Qt::ShiftModifier) << QDate(2026, 12, 15);
    QTest::newRow("ctrl down") << d << int(Qt::Key_Down) << int(Qt::ControlModifier) << QDate(2026, 12, 21);
    QTest::newRow("alt left") << d << int(Qt::Key_Left) << int(Qt::AltModifier) << QDate(2026, 12, 13);
}

void TestJournalScreen::calendarKeysReloadTheScreen()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QDate, expected);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.ctCal->SetSelectedDate(start);
    w.cmdMode_Click(frmMain::ModeJournal);
    CheckScreenShows(w, start);

    QTableView* view = CalendarView(w.ccrpMC1);
    QVERIFY(view);
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    CheckScreenShows(w, expected);
    QCOMPARE(loads.count(), 1);
}

void TestJournalScreen::typedDateAndReturnReloadOnce()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    QTableView* view = CalendarView(w.ccrpMC1);
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);
    // Return on the day already shown changes nothing.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(loads.count(), 0);
    // A date typed over the calendar takes effect with Return, whatever it reads.
    const QDate before = w.JournalDate();
    QTest::keyClicks(view, QStringLiteral("2030"));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(w.JournalDate() != before);
    CheckScreenShows(w, w.JournalDate());
    QCOMPARE(loads.count(), 1);
}

void TestJournalScreen::changesByCodeReloadOnce()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    QSignalSpy loads(&w, &frmMain::JournalDayLoaded);

    w.ccrpMC1->setSelectedDate(QDate(2027, 5, 1));
    CheckScreenShows(w, QDate(2027, 5, 1));
    QCOMPARE(loads.count(), 1);

    w.JournalDateChange(QDate(2027, 6, 2));
    CheckScreenShows(w, QDate(2027, 6, 2));
    QCOMPARE(loads.count(), 2);

    w.CmdTomorrow->click();
    CheckScreenShows(w, QDate(2027, 6, 3));
    QCOMPARE(loads.count(), 3);

    w.cmdLstMnth->click();
    CheckScreenShows(w, QDate(2027, 5, 3));
    QCOMPARE(loads.count(), 4);

    // Switching to the mode again takes the month view's day, loading once.
    w.cmdMode_Click(frmMain::ModeCalendar);
    w.ctCal->SetSelectedDate(QDate(2026, 12, 20));
    w.cmdMode_Click(frmMain::ModeJournal);
    CheckScreenShows(w, QDate(2026, 12, 20));
    QCOMPARE(loads.count(), 5);

    // An entry dialog's save moves the screen once, the caregiver box with it.
    w.ShowSavedEntryDay(QDate(2026, 12, 24));
    CheckScreenShows(w, QDate(2026, 12, 24));
    QCOMPARE(loads.count(), 6);
}

void TestJournalScreen::keysPastTheCalendarsEndsKeepTheScreenOnItsDay_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("right at the end") << QDate(2049, 12, 31) << int(Qt::Key_Right) << QDate(2049, 12, 31);
    QTest::newRow("page down near the end") << QDate(2049, 12, 20) << int(Qt::Key_PageDown) << QDate(2049, 12, 31);
    QTest::newRow("left at the start") << QDate(1950, 1, 1) << int(Qt::Key_Left) << QDate(1950, 1, 1);
    QTest::newRow("page up near the start") << QDate(1950, 1, 20) << int(Qt::Key_PageUp) << QDate(1950, 1, 1);
    QTest::newRow("up near the start") << QDate(1950, 1, 3) << int(Qt::Key_Up) << QDate(1950, 1, 1);
}

void TestJournalScreen::keysPastTheCalendarsEndsKeepTheScreenOnItsDay()
{
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(QDate, expected);
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    w.JournalDateChange(start);
    CheckScreenShows(w, start);
    QTest::keyClick(CalendarView(w.ccrpMC1), Qt::Key(key));
    CheckScreenShows(w, expected);
    // The day steps stop at the ends as well.
    w.JournalDateChange(expected.addDays(expected.year() == 1950 ? -1 : 1));
    CheckScreenShows(w, expected);
}

void TestJournalScreen::caregiverPickAfterAKeyWritesTheShownDay()
{
    TestEnv env;
    Loaded l;
    frmMain& w = l.w;
    w.cmdMode_Click(frmMain::ModeJournal);
    const QDate start = w.JournalDate();
    QTest::keyClick(CalendarView(w.ccrpMC1), Qt::Key_Right);
    const QDate shown = start.addDays(1);
    CheckScreenShows(w, shown);
    w.cboCGJournalCombo->setCurrentIndex(1);
    emit w.cboCGJournalCombo->activated(1);
    QSqlQuery q = PopRS(QStringLiteral("SELECT date, CG FROM tblCGSchedule"));
    QVERIFY(q.next());
    QCOMPARE(DateFromDb(q.value(0)), shown);
    QCOMPARE(q.value(1).toInt(), 1);
    QVERIFY(!q.next());
}

QTEST_MAIN(TestJournalScreen)
#include "tst_journalscreen.moc"
