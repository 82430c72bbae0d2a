// The Child Info screen: adding a child by the name rules, deleting one, and
// saving a child's four texts when a box is left or another tab is shown.
#include "fakes.h"
#include "loadedmain.h"

#include "core/db.h"
#include "core/frmSplash.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/HoverButton.h"

#include <QLabel>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QtTest>

using kv::frmMain;
using kv::test::TestEnv;

namespace {

// Fixture that switches the loaded main window to ModeChildInfo as it is built, so every test
// below starts on the Child Info screen with whatever rows were written before it.
struct Loaded : kv::test::LoadedMain {
    Loaded() { ShowIn(frmMain::ModeChildInfo); }
};

// Runs one statement with bound parameters through kv::WriteData under the label "test" and
// returns its result; callers wrap it in QVERIFY so a failed setup write stops the test.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return kv::WriteData(QStringLiteral("test"), [&](kv::Writer& w) { w.exec(sql, params); });
}

// Collects each tab's data, not its caption, in strip order, so tests compare against the name as
// the window keeps it; an empty strip gives an empty list.
QStringList Tabs(const frmMain& w)
{
    QStringList out;
    for (int i = 0; i < w.tabChildren->count(); ++i) out << w.tabChildren->tabData(i).toString();
    return out;
}

// Sorted by FullName so the result does not depend on insert order; an empty table gives the empty
// list that the refused-name rows expect.
QStringList StoredNames()
{
    QStringList out;
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo ORDER BY FullName"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Returns "<no row>" when no child has this name, so a missing row can't pass for empty text; a
// NULL geninfo converts to a null QString, which nameRules compares with QString() before saving.
QString GenInfo(const QString& stored)
{
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT geninfo FROM tblChildInfo WHERE FullName = ?"), {stored});
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

} // namespace

class TestChildInfo : public QObject {
    Q_OBJECT
private slots:
    // Each row holds what is typed, the expected stored name (empty means nothing added) and the
    // expected message. Worked cut: "Maximilian Alexander" keeps its first 14 UTF-16 units,
    // "Maximilian Ale", then an ellipsis. After "Maximilian Al" an emoji's two units would sit at
    // 14 and 15, so it is dropped; after "Maximilian A" they sit at 13 and 14 and it stays.
    void nameRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: nothing added
        QTest::addColumn<QString>("message");
        QTest::newRow("plain") << "  Amy  " << "Amy" << "";
        QTest::newRow("apostrophe") << "D'Arcy" << "D`Arcy" << "";
        QTest::newRow("digits then a letter") << "2nd child" << "2nd child" << "";
        QTest::newRow("long") << "Maximilian Alexander" << QStringLiteral("Maximilian Ale\u2026") << "";
        // The cut keeps whole characters: an emoji across it goes whole.
        QTest::newRow("emoji across the cut") << QStringLiteral("Maximilian Al\U0001F600xyz")
                                              << QStringLiteral("Maximilian Al\u2026") << "";
        QTest::newRow("emoji before the cut") << QStringLiteral("Maximilian A\U0001F600xyz")
                                              << QStringLiteral("Maximilian A\U0001F600\u2026") << "";
        QTest::newRow("ampersand and more") << "Jo & <b>Al</b>" << "Jo & <b>Al</b>" << "";
        // Strings without a letter are refused, and so are "2e5" and "1E99999", whose only letter
        // is an exponent marker; every refused row expects the same message and no new row in the
        // table.
        QTest::newRow("digits only") << "1234" << ""
                                     << "There must be at least one letter in the Child's name.";
        QTest::newRow("a number") << "-1.5" << "" << "There must be at least one letter in the Child's name.";
        QTest::newRow("grouped") << "1,000" << "" << "There must be at least one letter in the Child's name.";
        QTest::newRow("exponent") << "2e5" << "" << "There must be at least one letter in the Child's name.";
        QTest::newRow("huge exponent") << "1E99999" << "" << "There must be at least one letter in the Child's name.";
        // Words the floating-point reading takes for numbers are names.
        QTest::newRow("Nan") << "Nan" << "Nan" << "";
        QTest::newRow("Inf") << "Inf" << "Inf" << "";
        QTest::newRow("signed word") << "-inf" << "-inf" << "";
        QTest::newRow("letter e alone") << "e5" << "e5" << "";
        QTest::newRow("blanks only") << "    " << "" << "";
        QTest::newRow("cancel") << QString() << "" << "";
    }
    void nameRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        TestEnv env;
        Loaded m;
        // The cancel row queues no input for the name prompt; every other row queues exactly one
        // answer.
        if (!typed.isNull()) env.prompter.inputs.push_back(typed);
        kv::DataChanged = false;
        m.w.cmdAddChild_Click();
        QCOMPARE(env.prompter.records.first().title, QStringLiteral("Name?"));
        QCOMPARE(env.prompter.records.first().text, QStringLiteral("Enter Name of Child to Add:"));
        QCOMPARE(env.prompter.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (stored.isEmpty()) {
            QVERIFY(StoredNames().isEmpty());
            QCOMPARE(m.w.tabChildren->count(), 0);
            QVERIFY(!kv::DataChanged);
            return;
        }
        QCOMPARE(StoredNames(), QStringList{stored});
        QCOMPARE(Tabs(m.w), QStringList{stored});
        QCOMPARE(m.w.lblFullName->text(), QLatin1Char(' ') + stored);
        QVERIFY(m.w.frameChildInfo->isVisibleTo(&m.w));
        QVERIFY(!m.w.txtNoChildInfo1->isVisibleTo(&m.w));
        // The prompts stand in the boxes, waiting to be saved as the child's texts.
        QVERIFY(m.w.txtGenInfo->toPlainText().startsWith(QStringLiteral("Enter information like Social Security")));
        QVERIFY(m.w.txtMedInfo->toPlainText().endsWith(QStringLiteral("(type over this sentence.)")));
        // The prompt texts count as unsaved edits: the dirty flag is set, yet geninfo stays NULL
        // in the table until SaveChildInfo writes the boxes.
        QVERIFY(kv::ChildInfoDirty);
        QCOMPARE(GenInfo(stored), QString());
        m.w.SaveChildInfo();
        QVERIFY(GenInfo(stored).startsWith(QStringLiteral("Enter information like")));
    }

    // Matching ignores letter case and outer blanks; the message quotes the typed name after
    // trimming, so " amy " shows as "amy". The existing row's text must survive every refused add.
    void duplicateNamesIgnoreLetterCase()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'kept')")));
        Loaded m;
        for (const char* n : {"Amy", "aMY", " amy "}) {
            env.prompter.inputs.push_back(QString::fromLatin1(n));
            m.w.cmdAddChild_Click();
        }
        QCOMPARE(env.prompter.messageTexts(),
                 (QStringList{"There's already a child on the list named Amy. Please choose another name.",
                              "There's already a child on the list named aMY. Please choose another name.",
                              "There's already a child on the list named amy. Please choose another name."}));
        QCOMPARE(Tabs(m.w), QStringList{"Amy"});
        QCOMPARE(GenInfo(QStringLiteral("Amy")), QStringLiteral("kept"));
    }

    // Adding must first save the shown child's boxes, with the newline written as CRLF; the new
    // child's tab is appended after Amy and becomes current at index 1.
    void addingSavesTheShownChildFirst()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'old')")));
        Loaded m;
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Amy"));
        m.w.txtGenInfo->setPlainText(QStringLiteral("new\nlines"));
        env.prompter.inputs.push_back(QStringLiteral("Bob"));
        m.w.cmdAddChild_Click();
        QCOMPARE(GenInfo(QStringLiteral("Amy")), QStringLiteral("new\r\nlines"));
        QCOMPARE(Tabs(m.w), (QStringList{"Amy", "Bob"}));
        QCOMPARE(m.w.tabChildren->currentIndex(), 1);
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Bob"));
    }

    void leavingABoxSaves()
    {
        TestEnv env;
        // The stored name holds U+00A4 where the label shows an apostrophe, as the next check
        // asserts.
        const QString adams = QStringLiteral("Adam") + QChar(0x00A4) + QStringLiteral("s");
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES (?, 'x')"), {adams}));
        Loaded m;
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Adam's"));
        // Activating the window lets setFocus move real focus, so moving to another box sends the
        // focus-out that saves; in an inactive window Qt only records the focus for later.
        m.w.activateWindow();
        m.w.txtGenInfo->setFocus(Qt::OtherFocusReason);
        m.w.txtGenInfo->setPlainText(QStringLiteral("typed"));
        // Cleared after the edit so the check below proves the focus change itself set the flag;
        // the same save clears ChildInfoDirty.
        kv::DataChanged = false;
        m.w.txtMedInfo->setFocus(Qt::TabFocusReason);
        QCOMPARE(GenInfo(adams), QStringLiteral("typed"));
        QVERIFY(kv::DataChanged);
        QVERIFY(!kv::ChildInfoDirty);
        // Leaving a box saves even when nothing changed.
        kv::DataChanged = false;
        m.w.txtGenInfo->setFocus(Qt::TabFocusReason);
        QVERIFY(kv::DataChanged);
    }

    // Waits for activation because simulated key clicks need focus; the clicks go in at the
    // cursor, which sits at the start of the loaded text, hence " typedx". Switching to the
    // address book must save the unsaved typing.
    void leavingTheModeWhileTypingSaves()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'x')")));
        Loaded m;
        m.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.w));
        m.w.txtGenInfo->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(m.w.txtGenInfo, QStringLiteral(" typed"));
        m.w.cmdMode_Click(frmMain::ModeAddressBook);
        QCOMPARE(GenInfo(QStringLiteral("Amy")), QStringLiteral(" typedx"));
    }

    // Bob's row is deleted after the tabs were built, so his tab remains. TabClick counts from 1
    // here: 2 is Bob's tab, 1 is Amy's. A tab without a row empties the label and boxes, and a
    // later save must neither write into Amy's row nor create Bob's.
    void aTabWithoutItsRowSavesNothingUnderAnotherName()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'A'), ('Bob', 'B')")));
        Loaded m;
        QVERIFY(Run(QStringLiteral("DELETE FROM tblChildInfo WHERE FullName = 'Bob'")));
        m.w.tabChildren_TabClick(2);
        QVERIFY(m.w.lblFullName->text().isEmpty());
        QVERIFY(m.w.txtGenInfo->toPlainText().isEmpty());
        QVERIFY(m.w.txtNoChildInfo1->isVisibleTo(&m.w));
        m.w.txtGenInfo->setPlainText(QStringLiteral("typed over"));
        m.w.SaveChildInfo();
        m.w.tabChildren_TabClick(1);
        QCOMPARE(GenInfo(QStringLiteral("Amy")), QStringLiteral("A"));
        QCOMPARE(StoredNames(), QStringList{"Amy"});
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Amy"));
        QVERIFY(m.w.frameChildInfo->isVisibleTo(&m.w));
    }

    // Setting the current index directly, without tabChildren_TabClick, still saves the shown
    // child's edit to Amy and loads Bob's stored text.
    void aTabChosenWithoutAClickShowsItsChild()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo) VALUES ('Amy', 'A'), ('Bob', 'B')")));
        Loaded m;
        m.w.txtGenInfo->setPlainText(QStringLiteral("Amy's edit"));
        // What the arrow keys and the mouse wheel do to the tab strip.
        m.w.tabChildren->setCurrentIndex(1);
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Bob"));
        QCOMPARE(m.w.txtGenInfo->toPlainText(), QStringLiteral("B"));
        QCOMPARE(GenInfo(QStringLiteral("Amy")), QStringLiteral("Amy's edit"));
        QCOMPARE(GenInfo(QStringLiteral("Bob")), QStringLiteral("B"));
    }

    // Both ways of choosing a tab are used to make Bob current before his text is edited.
    void deletingChildren()
    {
        TestEnv env;
        QVERIFY(Run(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES ('Amy'), ('Bob')")));
        Loaded m;
        m.w.tabChildren->setCurrentIndex(1);
        m.w.tabChildren_TabClick(2);
        m.w.txtGenInfo->setPlainText(QStringLiteral("dropped with Bob"));

        // No: nothing goes, the first tab shows.
        env.prompter.answers = {kv::MsgAnswer::No};
        // Answering No keeps both tabs yet leaves the first tab current, so the next Yes removes
        // Amy, not Bob; the question quotes the child's name under an empty title.
        m.w.cmdDelChild_Click();
        QCOMPARE(env.prompter.records.last().text, QStringLiteral("Remove \"Bob\" from list?"));
        QVERIFY(env.prompter.records.last().title.isEmpty());
        QCOMPARE(Tabs(m.w), (QStringList{"Amy", "Bob"}));
        QCOMPARE(m.w.tabChildren->currentIndex(), 0);
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Amy"));

        env.prompter.answers = {kv::MsgAnswer::Yes};
        m.w.cmdDelChild_Click();
        QCOMPARE(Tabs(m.w), QStringList{"Bob"});
        QCOMPARE(StoredNames(), QStringList{"Bob"});
        QCOMPARE(m.w.lblFullName->text(), QStringLiteral(" Bob"));

        // Removing the last child hides the frame and shows the no-child text instead.
        env.prompter.answers = {kv::MsgAnswer::Yes};
        m.w.cmdDelChild_Click();
        QVERIFY(StoredNames().isEmpty());
        QCOMPARE(m.w.tabChildren->count(), 0);
        QVERIFY(!m.w.frameChildInfo->isVisibleTo(&m.w));
        QVERIFY(m.w.txtNoChildInfo1->isVisibleTo(&m.w));
        // With no child the command asks nothing.
        const int asked = env.prompter.records.size();
        m.w.cmdDelChild_Click();
        QCOMPARE(env.prompter.records.size(), asked);
    }

    // Names "Child 01" to "Child 30" are zero-padded to two digits so text order matches number
    // order; every one gets a tab, and a 31st can still be added.
    void everyChildShows()
    {
        TestEnv env;
        QVERIFY(kv::WriteData(QStringLiteral("test"), [](kv::Writer& w) {
            for (int i = 1; i <= 30; ++i)
                w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES (?)"),
                       {QStringLiteral("Child %1").arg(i, 2, 10, QLatin1Char('0'))});
        }));
        Loaded m;
        QCOMPARE(m.w.tabChildren->count(), 30);
        QCOMPARE(Tabs(m.w).last(), QStringLiteral("Child 30"));
        env.prompter.inputs.push_back(QStringLiteral("Child 31"));
        m.w.cmdAddChild_Click();
        QCOMPARE(m.w.tabChildren->count(), 31);
    }
};

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestChildInfo)
#include "tst_childinfo.moc"
