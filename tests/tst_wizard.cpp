// The schedule wizard dialog driven directly: its pages, texts and defaults, the
// walk along every pattern, Back, the checks that keep a page, and both kinds of
// Finish with what they leave in the data file.
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/sharedstate.h"
#include "fakes.h"
#include "typinglimit.h"
#include "wizard/frmWizard.h"
#include "wizard/qrvTimeChunker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace kv;

namespace {

// Runs a query and flattens each result row into one string with its cells joined by '|', so a
// test compares a whole table against a list such as "Ann|Bob|1|7"; an empty result gives an empty
// list.
QStringList Rows(const QString& sql)
{
    QStringList out;
    QSqlQuery q = PopRS(sql);
    while (q.next()) {
        QStringList cells;
        // The cell count is read from each row's record, so the helper serves any column list,
        // including SELECT * and count(*).
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Passes the page to the dialog through the shared FormMessage, which must be set before the
// constructor runs; opensOnTheRequestedPage shows the constructor leaves it empty afterwards.
std::unique_ptr<frmWizard> Open(const QString& page)
{
    FormMessage = page;
    return std::make_unique<frmWizard>();
}

void Next(frmWizard& w)
{
    // Goes through the button's click, so the page checks run as they do for a user; Back is
    // sometimes called as cmdBack_Click directly instead.
    w.cmdNext->click();
}

// From page 0 to the page after the pattern list, with pattern `type` chosen.
void ToPattern(frmWizard& w, int type)
{
    Next(w); // 0 -> 3
    // Pattern types count from 1 and list rows from 0, so type 11 selects row 10, the daily switch
    // at the bottom of the list.
    w.lstNamedSchedules->setCurrentRow(type - 1);
    Next(w);
}

// Walks to page 16 with every answer left as it is; page 12 gets Mon, Wed, Fri.
void WalkToLastPage(frmWizard& w)
{
    // The guard caps the walk at twenty clicks, so a page whose check refuses Next ends the loop
    // and the path comparison fails rather than the test hanging.
    for (int guard = 0; guard < 20 && w.WizIndex != 16; ++guard) {
        if (w.WizIndex == 12)
            for (int d : {1, 3, 5}) w.ckThreePerWeek[d]->setChecked(true);
        Next(w);
    }
}

void SetRange(frmWizard& w, const QDate& first, const QDate& last)
{
    // Only sets the two date boxes; the range is checked and copied into FirstScheduleDay when
    // Next leaves page 14, as rangeMustNotEndBeforeItStarts shows.
    w.dtpFirstScheduleDay->setDate(first);
    w.dtpLastScheduleDay->setDate(last);
}

} // namespace

// Each test builds its own kv::test::TestEnv first; its prompter records every message the wizard
// shows and hands out queued answers, and its clock gives the date the defaults start from.
class tst_Wizard : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheRequestedPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // Page 0 is where the toolbar opens the wizard and page 18 where the first start does;
        // both open with Back disabled and Finish hidden.
        QTest::newRow("toolbar") << "0" << "Welcome to the Kestrava II Schedule Wizard.  What do you want to do?";
        QTest::newRow("first start") << "18" << "Caregiver and Parenting Time Schedule Setup";
    }
    void opensOnTheRequestedPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, title);
        kv::test::TestEnv env;
        auto w = Open(page);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kestrava 2 - Quick Setup"));
        QCOMPARE(w->pageInView(), page.toInt());
        // The path starts as just the opening page and gains one comma-separated entry per Next.
        QCOMPARE(w->WizPath, page);
        QCOMPARE(w->pageTitle(page.toInt()), title);
        QVERIFY(FormMessage.isEmpty());
        QVERIFY(!w->cmdBack->isEnabled());
        QVERIFY(!w->cmdNext->isHidden());
        QVERIFY(w->cmdFinish->isHidden());
    }

    void noPageNamed()
    {
        kv::test::TestEnv env;
        // An empty page name is reported through the prompter with this exact message, and no path
        // is started.
        auto w = Open(QString());
        QCOMPARE(env.prompter.messageTexts(), QStringList{"No WizFrame Specified."});
        QVERIFY(w->WizPath.isEmpty());
    }

    void defaults()
    {
        kv::test::TestEnv env;
        // Feb 29 of a leap year: a year on, the range ends at Feb 28, 2025, since that year has no
        // Feb 29.
        env.clock.current = QDateTime(QDate(2024, 2, 29), QTime(10, 0));
        auto w = Open(QStringLiteral("0"));
        QVERIFY(w->optNewSchedule->isChecked());
        // Eleven patterns, the last being the daily switch; the first row is selected when the
        // dialog opens.
        QCOMPARE(w->lstNamedSchedules->count(), 11);
        QCOMPARE(w->lstNamedSchedules->currentRow(), 0);
        QCOMPARE(w->lstNamedSchedules->item(10)->text(), QStringLiteral("50/50 - Switch every day"));
        QVERIFY(w->optEvening[2]->isChecked());
        QVERIFY(w->optOvernight[2]->isChecked());
        QCOMPARE(w->chunkerEve1->Value(), QStringLiteral("4:00 PM"));
        QCOMPARE(w->chunkerEWEveTime2->Value(), QStringLiteral("8:00 PM"));
        QCOMPARE(w->chunkerNight2->Value(), QStringLiteral("9:00 AM"));
        QCOMPARE(w->chunkerEOWFriday->Value(), QStringLiteral("6:00 PM"));
        QCOMPARE(w->chunkerWeeklySwitchTime->Value(), QStringLiteral("5:00 PM"));
        QCOMPARE(w->cboWeeklySwitchDay->currentText(), QStringLiteral("Friday"));
        QCOMPARE(w->pageTexts(9).last(), QStringLiteral("What time on Friday?"));
        QCOMPARE(w->pageTexts(10).last(), QStringLiteral("What time on Friday?"));
        // Twenty-nine entries: the 1st to the 28th, then "the last day", which monthlyQuestion
        // checks at entry 28.
        QCOMPARE(w->cboMonthlySwitchDay->count(), 29);
        QCOMPARE(w->pageTexts(11).last(), QStringLiteral("What time on the 1st?"));
        QCOMPARE(w->dtpFirstScheduleDay->date(), QDate(2024, 2, 29));
        QCOMPARE(w->dtpLastScheduleDay->date(), QDate(2025, 2, 28));
        QCOMPARE(w->dtpClearEndDate->date(), QDate(2025, 2, 28));
        // All seven day boxes start unchecked with their time pickers hidden; a picker shows only
        // while its box is checked.
        for (int d = 0; d < 7; ++d) {
            QVERIFY(!w->ckThreePerWeek[d]->isChecked());
            QVERIFY(w->chunkerThreePerWeek[d]->isHidden());
        }
        QCOMPARE(w->cboCG1Color->itemText(7), QStringLiteral("Red"));
    }

    void monthlyQuestion_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("question");
        // Entry i stands for day i + 1, and the question uses English ordinal endings: 2nd, 21st,
        // 23rd, but 12th rather than 12nd.
        QTest::newRow("2nd") << 1 << "What time on the 2nd?";
        QTest::newRow("21st") << 20 << "What time on the 21st?";
        QTest::newRow("23rd") << 22 << "What time on the 23rd?";
        QTest::newRow("12th") << 11 << "What time on the 12th?";
        QTest::newRow("last day") << 28 << "What time on the last day?";
    }
    void monthlyQuestion()
    {
        QFETCH(int, entry);
        QFETCH(QString, question);
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        w->cboMonthlySwitchDay->setCurrentIndex(entry);
        QCOMPARE(w->pageTexts(11).last(), question);
    }

    void threePerWeekBoxesShowTheirTimes()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        w->ckThreePerWeek[1]->click();
        QVERIFY(!w->chunkerThreePerWeek[1]->isHidden());
        w->chunkerThreePerWeek[1]->setValue(QStringLiteral("7:15 AM"));
        // Unchecking hides the picker but keeps its value, so checking the box again brings back
        // 7:15 AM.
        w->ckThreePerWeek[1]->click();
        QVERIFY(w->chunkerThreePerWeek[1]->isHidden());
        QCOMPARE(w->chunkerThreePerWeek[1]->Value(), QStringLiteral("7:15 AM"));
    }

    void patternPaths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        // Types 1 to 6 pass through page 26, where the primary caregiver is chosen, and end on 14,
        // 31, 16; types 7 to 11 go from their own page to 14, 15 and 16, with type 9 adding page
        // 32 for its first two switch days.
        QTest::newRow("1") << 1 << "0,3,26,4,14,31,16";
        QTest::newRow("2") << 2 << "0,3,26,24,5,6,14,31,16";
        QTest::newRow("3") << 3 << "0,3,26,25,7,8,14,31,16";
        QTest::newRow("4") << 4 << "0,3,26,27,14,31,16";
        QTest::newRow("5") << 5 << "0,3,26,28,29,30,14,31,16";
        QTest::newRow("6") << 6 << "0,3,26,20,22,23,14,31,16";
        QTest::newRow("7") << 7 << "0,3,12,14,15,16";
        QTest::newRow("8") << 8 << "0,3,9,14,15,16";
        QTest::newRow("9") << 9 << "0,3,10,14,15,32,16";
        QTest::newRow("10") << 10 << "0,3,11,14,15,16";
        QTest::newRow("11") << 11 << "0,3,33,14,15,16";
    }
    void patternPaths()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        // The walk leaves every answer at its default, so each path here must pass every page
        // check on defaults alone, apart from the three days page 12 needs.
        ToPattern(*w, type);
        WalkToLastPage(*w);
        QCOMPARE(w->WizPath, path);
        QCOMPARE(w->ScheduleType, type);
        QVERIFY(w->cmdNext->isHidden());
        QVERIFY(!w->cmdFinish->isHidden());
        QVERIFY(env.prompter.records.isEmpty());
    }

    void eraseOptionLeadsToPage17()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        // With the erase option, Next skips every schedule page and lands on 17, which already
        // offers Finish.
        w->optClearSchedule->setChecked(true);
        Next(*w);
        QCOMPARE(w->pageInView(), 17);
        QVERIFY(w->cmdNext->isHidden());
        QVERIFY(!w->cmdFinish->isHidden());
    }

    // First start: 18, 1, 2, 19, 0. Page 2's Next stores the pair at once.
    void firstStartSavesTheCaregivers()
    {
        kv::test::TestEnv env;
        int percentRefreshes = 0;
        CalendarControls controls;
        // The calendar hook counts refreshes of the caregivers' share; it is reset at the end so
        // later tests do not call into this lambda after its counter is gone.
        controls.SetCGPercentStatus = [&] { ++percentRefreshes; };
        RegisterCalendar(controls);
        auto w = Open(QStringLiteral("18"));
        Next(*w);
        QCOMPARE(w->pageInView(), 1);
        QCOMPARE(w->txtCG1Name->text(), QStringLiteral("Caregiver 1"));
        QCOMPARE(w->txtCG1Name->maxLength(), 20);
        // The padding is kept on the page 2 labels but trimmed when stored, so the table holds
        // "Ann".
        w->txtCG1Name->setText(QStringLiteral("  Ann "));
        w->txtCG2Name->setText(QStringLiteral("Bob"));
        Next(*w);
        QCOMPARE(w->pageInView(), 2);
        QCOMPARE(w->lblCG1Name->text(), QStringLiteral("  Ann "));
        QCOMPARE(w->lblCG2Name->text(), QStringLiteral("Bob"));
        QCOMPARE(w->cboCG1Color->currentIndex(), 0);
        QCOMPARE(w->cboCG2Color->currentIndex(), 1);
        // Stored colour codes are the list index plus one: index 0 gives 1 and index 6 gives 7.
        w->cboCG2Color->setCurrentIndex(6);
        Next(*w);
        QCOMPARE(w->pageInView(), 19);
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name, CG2Name, CG1ColorCode, CG2ColorCode FROM tblCGs")),
                 QStringList{"Ann|Bob|1|7"});
        QCOMPARE(percentRefreshes, 1);
        // Page 19 leads on to the main menu at page 0, where Back is disabled again.
        Next(*w);
        QCOMPARE(w->WizPath, QStringLiteral("18,1,2,19,0"));
        QVERIFY(!w->cmdBack->isEnabled());
        // Cancel rejects the dialog but does not undo the names that page 2's Next already stored.
        w->cmdCancel->click();
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name FROM tblCGs")), QStringList{"Ann"});
        RegisterCalendar(CalendarControls{});
    }

    void longStoredNamesLoadAndSaveWhole_data()
    {
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        // The first pair is longer than the 20 characters a box takes; each name in the second
        // pair is exactly 20 characters.
        QTest::newRow("both over the limit") << "Margaret Elizabeth Fitzgerald-Hawthorne"
                                             << "Alexander Montgomery-Worthington";
        QTest::newRow("at the limit") << "Christopher Robinson" << "Anna-Maria Rodriguez";
    }
    // The import, offered before the wizard on the first start, copies the first
    // edition's caregiver names as they were: page 1 shows them whole, page 2's Next
    // stores them unchanged, and typing keeps to 20 characters.
    void longStoredNamesLoadAndSaveWhole()
    {
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        kv::test::TestEnv env;
        RunActionSQL(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {name1, name2});
        auto w = Open(QStringLiteral("18"));
        Next(*w);
        QCOMPARE(w->pageInView(), 1);
        QCOMPARE(w->txtCG1Name->text(), name1);
        QCOMPARE(w->txtCG2Name->text(), name2);
        for (QLineEdit* box : {w->txtCG1Name, w->txtCG2Name}) {
            // The helper returns an empty string when typing keeps to 20 characters, and otherwise
            // a description of what went wrong for the failure message.
            const QString wrong = kv::test::TypingKeepsToLimit(box, 20);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        // A second visit loads the stored names whole again.
        w->cmdBack_Click();
        Next(*w);
        QCOMPARE(w->pageInView(), 1);
        QCOMPARE(w->txtCG1Name->text(), name1);
        QCOMPARE(w->txtCG2Name->text(), name2);
        Next(*w);
        QCOMPARE(w->lblCG1Name->text(), name1);
        QCOMPARE(w->lblCG2Name->text(), name2);
        Next(*w);
        QCOMPARE(w->pageInView(), 19);
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name, CG2Name FROM tblCGs")),
                 QStringList{name1 + QLatin1Char('|') + name2});
    }

    void caregiverPagesWithoutPair()
    {
        kv::test::TestEnv env;
        RunActionSQL(QStringLiteral("DELETE FROM tblCGs"));
        auto w = Open(QStringLiteral("18"));
        // Pages 1 and 2 each report the missing row once, and the wizard still moves on to page 2.
        Next(*w);
        Next(*w);
        QCOMPARE(w->pageInView(), 2);
        QCOMPARE(env.prompter.messageTexts(),
                 (QStringList{"Error 305 - No CG data found.  Contact Quorvale.",
                              "Error 305 - No CG data found.  Contact Quorvale."}));
        // The colour lists still have a choice, so no colour code 0 can be stored.
        QCOMPARE(w->cboCG1Color->currentIndex(), 0);
        QCOMPARE(w->cboCG2Color->currentIndex(), 1);
        // The user's choice stays on the next visit.
        w->cboCG1Color->setCurrentIndex(4);
        w->cboCG2Color->setCurrentIndex(5);
        w->cmdBack_Click();
        Next(*w);
        QCOMPARE(w->cboCG1Color->currentIndex(), 4);
        QCOMPARE(w->cboCG2Color->currentIndex(), 5);
        // So it does when the stored codes lie outside the palette.
        RunActionSQL(QStringLiteral("INSERT INTO tblCGs (CG1Name, CG2Name, CG1ColorCode, CG2ColorCode) "
                                    "VALUES ('A', 'B', 0, 42)"));
        w->cmdBack_Click();
        Next(*w);
        QCOMPARE(w->cboCG1Color->currentIndex(), 4);
        QCOMPARE(w->cboCG2Color->currentIndex(), 5);
        // Stored codes in the palette set the lists.
        RunActionSQL(QStringLiteral("UPDATE tblCGs SET CG1ColorCode = 3, CG2ColorCode = 8"));
        w->cmdBack_Click();
        Next(*w);
        QCOMPARE(w->cboCG1Color->currentIndex(), 2);
        QCOMPARE(w->cboCG2Color->currentIndex(), 7);
    }

    void threePerWeekNeedsThreeDays_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("page");
        QTest::newRow("none") << QList<int>{} << 12;
        QTest::newRow("two") << QList<int>{1, 4} << 12;
        QTest::newRow("four") << QList<int>{0, 1, 3, 5} << 12;
        // Only exactly three days pass; none, two or four keep page 12, and the message names how
        // many were checked.
        QTest::newRow("three") << QList<int>{0, 3, 5} << 14;
    }
    void threePerWeekNeedsThreeDays()
    {
        QFETCH(QList<int>, days);
        QFETCH(int, page);
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 7);
        // click() toggles, so each listed day ends up checked, starting from its unchecked
        // default.
        for (int d : days) w->ckThreePerWeek[d]->click();
        Next(*w);
        QCOMPARE(w->pageInView(), page);
        if (page == 12)
            QCOMPARE(env.prompter.messageTexts(),
                     QStringList{QStringLiteral("This schedule should have three switches per week, but you\nhave ") +
                                 QString::number(days.size()) + QStringLiteral(" switch days checked.  Please select three days.")});
        else
            QVERIFY(env.prompter.records.isEmpty());
    }

    void backWalksTheShownPages()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 1);
        Next(*w); // 26 -> 4
        Next(*w); // 4 -> 14
        QCOMPARE(w->WizPath, QStringLiteral("0,3,26,4,14"));
        QList<int> seen;
        // Each Back shows the page before on the path and drops the last entry, until only "0" is
        // left and Back is disabled.
        for (int i = 0; i < 4; ++i) {
            w->cmdBack->click();
            seen << w->pageInView();
        }
        QCOMPARE(seen, (QList<int>{4, 26, 3, 0}));
        QCOMPARE(w->WizPath, QStringLiteral("0"));
        QVERIFY(!w->cmdBack->isEnabled());
    }

    void backToThePatternListAndChooseAnother()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 8);
        w->cboWeeklySwitchDay->setCurrentIndex(2);
        Next(*w); // 9 -> 14
        Next(*w); // 14 -> 15
        // Three Backs from page 15 pass through 14 and 9 and stop on the pattern list at 3.
        for (int i = 0; i < 3; ++i) w->cmdBack->click();
        QCOMPARE(w->pageInView(), 3);
        // Row 10 is type 11, whose pages replace the earlier pattern's after 3; the weekly switch
        // day chosen before stays as it was set.
        w->lstNamedSchedules->setCurrentRow(10);
        Next(*w);
        Next(*w);
        Next(*w);
        QCOMPARE(w->WizPath, QStringLiteral("0,3,33,14,15"));
        QCOMPARE(w->cboWeeklySwitchDay->currentIndex(), 2);
    }

    // The question texts follow the primary caregiver chosen on page 26.
    void namesFollowThePrimaryCaregiver()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 3);
        QCOMPARE(w->optPriEOW[0]->text(), QStringLiteral("Caregiver 1"));
        QCOMPARE(w->optPriEOW[1]->text(), QStringLiteral("Caregiver 2"));
        // With Caregiver 2 primary, the questions name Caregiver 1 as the one whose time begins
        // and Caregiver 2 as the one whose time resumes.
        w->optPriEOW[1]->setChecked(true);
        Next(*w); // 26 -> 25
        QCOMPARE(w->pageTexts(25),
                 (QStringList{"What time will Caregiver 1's parenting time begin every other Friday?",
                              "What time will Caregiver 2's parenting time resume the following Sunday?"}));
        Next(*w); // 25 -> 7
        QCOMPARE(w->pageTexts(7).first(),
                 QStringLiteral("Which weeknight will the child(ren) spend with Caregiver 1?"));
        w->optOvernight[0]->setChecked(true);
        Next(*w); // 7 -> 8
        // The first overnight option gives day 2, which the page 8 questions call Monday night,
        // with the return on Tuesday.
        QCOMPARE(w->OvernightDay, 2);
        QCOMPARE(w->pageTexts(8),
                 (QStringList{"What time will Caregiver 1's parenting time begin on Monday nights?",
                              "What time will Caregiver 2's parenting time resume on Tuesdays?"}));
    }

    void eveningPageTexts()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 5);
        Next(*w); // 26 -> 28
        QCOMPARE(w->pageTexts(28).first(),
                 QStringLiteral("What time will Caregiver 2's parenting time begin each Friday?"));
        Next(*w); // 28 -> 29
        w->optEWEvening[3]->setChecked(true);
        Next(*w); // 29 -> 30
        // The fourth evening option gives day 5, which the page 30 questions call Thursday.
        QCOMPARE(w->EveningDay, 5);
        QCOMPARE(w->pageTexts(30),
                 (QStringList{"What time will Caregiver 2's parenting time begin on Thursday evenings?",
                              "What time will Caregiver 1's parenting time resume on Thursday evenings?"}));
    }

    void eveningMustNotEndBeforeItBegins()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 2);
        Next(*w); // 26 -> 24
        Next(*w); // 24 -> 5
        Next(*w); // 5 -> 6
        // The evening begins at chunkerEve1's default of 4:00 PM; an end at 3:45 PM keeps page 6
        // and shows one message, while an end at 4:00 PM, an empty evening, passes.
        w->chunkerEve2->setValue(QStringLiteral("3:45 PM"));
        Next(*w);
        QCOMPARE(w->pageInView(), 6);
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        w->chunkerEve2->setValue(QStringLiteral("4:00 PM")); // an empty evening is allowed
        Next(*w);
        QCOMPARE(w->pageInView(), 14);
    }

    void rangeMustNotEndBeforeItStarts()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 11);
        Next(*w); // 33 -> 14
        SetRange(*w, QDate(2024, 5, 10), QDate(2024, 5, 9));
        Next(*w);
        QCOMPARE(w->pageInView(), 14);
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        // A one-day range passes, and that day then appears, in long form, in page 15's question.
        SetRange(*w, QDate(2024, 5, 10), QDate(2024, 5, 10));
        Next(*w);
        QCOMPARE(w->pageInView(), 15);
        QCOMPARE(w->FirstScheduleDay, QDate(2024, 5, 10));
        QCOMPARE(w->pageTexts(15).first(),
                 QStringLiteral("Which caregiver has/had custody of the child(ren) first thing in the morning on ") +
                     LongDate(QDate(2024, 5, 10)) + QStringLiteral(" (the first day you selected for the schedule)?"));
    }

    void weekendCaptions_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("option1");
        QTest::addColumn<QString>("option2");
        // The first option is the weekend after the first day, or the weekend that holds it when
        // the first day is a Sunday; the second option is the weekend a week later. The captions
        // take a short form within one month or a form naming both months, as these rows show.
        QTest::newRow("Wednesday") << QDate(2007, 10, 24) << "October 27-28" << "November 3-4";
        QTest::newRow("Tuesday, month end") << QDate(2007, 3, 27) << "Mar 31 - Apr 1" << "Apr 7 - Apr 8";
        QTest::newRow("Sunday") << QDate(2007, 3, 25) << "Mar 24 - Mar 25" << "Mar 31 - Apr 1";
    }
    void weekendCaptions()
    {
        QFETCH(QDate, first);
        QFETCH(QString, option1);
        QFETCH(QString, option2);
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 1);
        Next(*w); // 26 -> 4
        Next(*w); // 4 -> 14
        SetRange(*w, first, first.addYears(1));
        Next(*w);
        QCOMPARE(w->pageInView(), 31);
        QCOMPARE(w->pageTitle(31), QStringLiteral("Caregiver 2's Weekends"));
        QCOMPARE(w->pageTexts(31).first(),
                 QStringLiteral("Select the first weekend in this schedule where Caregiver 2 will have parenting time."));
        QCOMPARE(w->optSecondaryWeekend[0]->text(), option1);
        QCOMPARE(w->optSecondaryWeekend[1]->text(), option2);
    }

    void firstTwoWeeklySwitchCaptions()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 9);
        Next(*w); // 10 -> 14
        // Starting on a Friday, the two first switch days offered are that Friday and the Friday a
        // week later.
        SetRange(*w, QDate(2024, 1, 5), QDate(2024, 6, 1)); // a Friday
        Next(*w);
        Next(*w); // 15 -> 32
        QCOMPARE(w->pageInView(), 32);
        QCOMPARE(w->optFirst2WeeklySwitchDay[0]->text(), LongDate(QDate(2024, 1, 5)));
        QCOMPARE(w->optFirst2WeeklySwitchDay[1]->text(), LongDate(QDate(2024, 1, 12)));
    }

    // The range's pop-up calendars start on Sunday also where the locale starts on Monday.
    void datePopupsStartOnSunday()
    {
        kv::test::TestEnv env;
        // The German locale is the default only while the dialog is built; US English is then
        // restored so later dates and texts compare as the other tests expect.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        auto w = Open(QStringLiteral("0"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        for (QDateEdit* d : {w->dtpFirstScheduleDay, w->dtpLastScheduleDay, w->dtpClearStartDate, w->dtpClearEndDate}) {
            QVERIFY(d->calendarPopup());
            QCOMPARE(d->calendarWidget()->firstDayOfWeek(), Qt::Sunday);
        }
    }

    // Caregiver names show as typed on the choice buttons of pages 26 and 15.
    void namesWithAmpersandShowAsTyped()
    {
        kv::test::TestEnv env;
        // "Mom &&Dad" as stored must show with both of its ampersands, so the button's text has to
        // double each of them.
        RunActionSQL(QStringLiteral("UPDATE tblCGs SET CG1Name = 'Grandma & Grandpa', CG2Name = 'Mom &&Dad'"));
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 3); // -> 26
        QCOMPARE(w->pageInView(), 26);
        // The caption a button shows: "&&" is one "&", a lone "&" marks a shortcut.
        auto shown = [](const QAbstractButton* b) {
            QString t = b->text();
            // The placeholder QChar(1) keeps each "&&" pair from being removed along with the lone
            // shortcut marks, then turns it back into a single "&".
            t.replace(QLatin1String("&&"), QChar(1)).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
            return t;
        };
        QCOMPARE(shown(w->optPriEOW[0]), QStringLiteral("Grandma & Grandpa"));
        QCOMPARE(shown(w->optPriEOW[1]), QStringLiteral("Mom &&Dad"));
        // A lone "&" in the name must not turn into a keyboard shortcut on the button.
        QVERIFY(w->optPriEOW[0]->shortcut().isEmpty());

        // A second dialog reaches page 15 through the daily switch, whose caregiver buttons must
        // escape the names the same way.
        auto d = Open(QStringLiteral("0"));
        ToPattern(*d, 11); // -> 33
        Next(*d);          // -> 14
        SetRange(*d, QDate(2024, 1, 1), QDate(2024, 1, 4));
        Next(*d);          // -> 15
        QCOMPARE(d->pageInView(), 15);
        QCOMPARE(shown(d->optFirstCaregiver[0]), QStringLiteral("Grandma & Grandpa"));
        QCOMPARE(shown(d->optFirstCaregiver[1]), QStringLiteral("Mom &&Dad"));
    }

    // A daily switch driven through the dialog fills the range in the data file.
    void finishFillsTheRange()
    {
        kv::test::TestEnv env;
        int percentRefreshes = 0;
        CalendarControls controls;
        controls.SetCGPercentStatus = [&] { ++percentRefreshes; };
        RegisterCalendar(controls);
        // Event x on Jan 3 carries a time prefix like the wizard's own; the results show it
        // replaced, while the Dentist entry without a prefix stays with publicevent 0.
        RunActionSQL(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate) VALUES "
                                    "('x', '<1:00p>Old', '2024-01-03'), ('y', 'Dentist', '2024-01-03')"));
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 11);
        w->chunkerDailySwitchTime->setValue(QStringLiteral("7:30 PM"));
        Next(*w); // 33 -> 14
        SetRange(*w, QDate(2024, 1, 1), QDate(2024, 1, 4));
        Next(*w); // 14 -> 15
        w->optFirstCaregiver[1]->setChecked(true);
        Next(*w); // 15 -> 16
        w->cmdFinish->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->ccrpPB->isHidden());
        // After Finish the progress bar is still shown, at 99.
        QCOMPARE(w->ccrpPB->value(), 99);
        // One row per day of the range, Jan 1 to Jan 4, with the daily switch alternating between
        // two values.
        QCOMPARE(Rows(QStringLiteral("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date")),
                 (QStringList{"2024-01-01|3|18", "2024-01-02|3|78", "2024-01-03|3|18", "2024-01-04|3|78"}));
        QCOMPARE(Rows(QStringLiteral("SELECT eventdate, EventName, publicevent FROM tblEvents ORDER BY eventdate, "
                                     "EventName")),
                 (QStringList{"2024-01-01|<7:30p>Caregiver 1|1", "2024-01-02|<7:30p>Caregiver 2|1",
                              "2024-01-03|<7:30p>Caregiver 1|1", "2024-01-03|Dentist|0",
                              "2024-01-04|<7:30p>Caregiver 2|1"}));
        QCOMPARE(percentRefreshes, 1);
        QVERIFY(DataChanged);
        RegisterCalendar(CalendarControls{});
    }

    void finishEveryOtherWeekendWithSecondWeekend()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 1);
        w->optPriEOW[1]->setChecked(true); // caregiver 2 is primary
        Next(*w); // 26 -> 4
        w->chunkerEOWFriday->setValue(QStringLiteral("5:00 PM"));
        Next(*w); // 4 -> 14
        // Jan 10 to Jan 21, a Wednesday to a Sunday, gives twelve rows, and choosing the second
        // weekend makes Friday Jan 19 and Sunday Jan 21 the only event days.
        SetRange(*w, QDate(2024, 1, 10), QDate(2024, 1, 21)); // a Wednesday
        Next(*w); // 14 -> 31
        w->optSecondaryWeekend[1]->setChecked(true);
        Next(*w); // 31 -> 16
        w->cmdFinish->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // The nine days before Friday Jan 19 are all 0; only the three weekend days differ.
        QCOMPARE(Rows(QStringLiteral("SELECT CG1SplitTime FROM tblCGSchedule ORDER BY date")).join(QLatin1Char(',')),
                 QStringLiteral("0,0,0,0,0,0,0,0,0,28,96,72"));
        QCOMPARE(Rows(QStringLiteral("SELECT eventdate, EventName FROM tblEvents ORDER BY eventdate")),
                 (QStringList{"2024-01-19|<5:00p>Caregiver 1", "2024-01-21|<6:00p>Caregiver 2"}));
    }

    void finishOneDay()
    {
        kv::test::TestEnv env;
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 8);
        Next(*w); // 9 -> 14
        // A one-day range is accepted and gives one row and one event.
        SetRange(*w, QDate(2024, 1, 5), QDate(2024, 1, 5)); // a Friday
        Next(*w);
        Next(*w);
        w->cmdFinish->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QCOMPARE(Rows(QStringLiteral("SELECT date, CG, CG1SplitTime FROM tblCGSchedule")),
                 QStringList{"2024-01-05|3|68"});
        QCOMPARE(Rows(QStringLiteral("SELECT EventName FROM tblEvents")), QStringList{"<5:00p>Caregiver 2"});
    }

    void finishThatFailsKeepsTheWizardOpen()
    {
        kv::test::TestEnv env;
        // A row already on Jan 2 inside the range, together with a trigger that aborts any event
        // insert for Jan 3, makes Finish fail partway through the range.
        RunActionSQL(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2024-01-02', 3, 5)"));
        RunActionSQL(QStringLiteral("CREATE TRIGGER failEvent BEFORE INSERT ON tblEvents WHEN NEW.eventdate = "
                                    "'2024-01-03' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        auto w = Open(QStringLiteral("0"));
        ToPattern(*w, 11);
        Next(*w);
        SetRange(*w, QDate(2024, 1, 1), QDate(2024, 1, 4));
        Next(*w);
        Next(*w);
        w->cmdFinish->click();
        // A failed Finish leaves the dialog open on page 16 with its buttons enabled again and the
        // trigger's text in the last message.
        QCOMPARE(w->result(), 0);
        QCOMPARE(w->pageInView(), 16);
        QVERIFY(w->cmdFinish->isEnabled());
        QVERIFY(w->cmdCancel->isEnabled());
        QVERIFY(w->cmdBack->isEnabled());
        QVERIFY(env.prompter.messageTexts().last().contains(QStringLiteral("disk full")));
        // The Jan 2 row keeps its old value and no events are left, so none of the writes made
        // before the failure remain.
        QCOMPARE(Rows(QStringLiteral("SELECT date, CG1SplitTime FROM tblCGSchedule")), QStringList{"2024-01-02|5"});
        QVERIFY(Rows(QStringLiteral("SELECT * FROM tblEvents")).isEmpty());
    }

    void eraseFinish()
    {
        kv::test::TestEnv env;
        RunActionSQL(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES "
                                    "('2024-03-01', 1, 96), ('2024-03-31', 2, 0), ('2024-04-01', 1, 96)"));
        RunActionSQL(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate) VALUES "
                                    "('a', '<6:00p>Ann', '2024-03-10'), ('b', 'Dentist', '2024-03-10')"));
        auto w = Open(QStringLiteral("0"));
        w->optClearSchedule->setChecked(true);
        Next(*w);
        w->dtpClearStartDate->setDate(QDate(2024, 3, 1));
        w->dtpClearEndDate->setDate(QDate(2024, 3, 31));

        // Answers are queued before the click; the prompter hands them out in order to the
        // confirmation it shows.
        env.prompter.answers.push_back(MsgAnswer::No);
        w->cmdFinish->click();
        QCOMPARE(w->result(), 0);
        QCOMPARE(w->pageInView(), 17);
        QCOMPARE(env.prompter.records.last().title, QStringLiteral("Are you sure?"));
        QCOMPARE(env.prompter.records.last().buttons, MsgButtons::YesNo);
        QCOMPARE(env.prompter.records.last().text,
                 QStringLiteral("You've chosen to erase the parenting time schedule information from ") +
                     ShortDate(QDate(2024, 3, 1)) + QStringLiteral(" to ") + ShortDate(QDate(2024, 3, 31)) +
                     QStringLiteral(".\nThis action cannot be undone.  Are you sure you want to continue?"));
        // No keeps the dialog open on page 17 and leaves the data unchanged.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tblCGSchedule")), QStringList{"3"});

        env.prompter.answers.push_back(MsgAnswer::Yes);
        w->cmdFinish->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // Yes erases both ends of the range, Mar 1 and Mar 31, keeps Apr 1, and removes the event
        // named with a time prefix while keeping Dentist.
        QCOMPARE(Rows(QStringLiteral("SELECT date FROM tblCGSchedule")), QStringList{"2024-04-01"});
        QCOMPARE(Rows(QStringLiteral("SELECT EventName FROM tblEvents")), QStringList{"Dentist"});
    }

    void eraseRefusesAReversedRange()
    {
        kv::test::TestEnv env;
        RunActionSQL(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES ('2024-03-05', 1, 96)"));
        auto w = Open(QStringLiteral("0"));
        w->optClearSchedule->setChecked(true);
        Next(*w);
        w->dtpClearStartDate->setDate(QDate(2024, 3, 31));
        w->dtpClearEndDate->setDate(QDate(2024, 3, 1));
        w->cmdFinish->click();
        QCOMPARE(w->result(), 0);
        // A reversed range stops at a single Ok message, before the Yes/No confirmation is ever
        // asked.
        QCOMPARE(env.prompter.records.size(), 1);
        QCOMPARE(env.prompter.records.first().buttons, MsgButtons::Ok);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tblCGSchedule")), QStringList{"1"});
    }
};

// QTEST_MAIN builds the main that runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"
