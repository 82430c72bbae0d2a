// The tip of the day: reading the tips file and stepping through it across openings.
#include "fakes.h"

#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmTipOfTheDay.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

namespace {

// WriteTips writes the bytes to a tips file in the test folder and returns its path. The QFile
// closes when it goes out of scope, before the dialog reads the file.
QString WriteTips(const TestEnv& env, const QByteArray& bytes)
{
    const QString path = env.path(QStringLiteral("KV2TIPS.TXT"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Shown returns the tip text the dialog's label holds.
QString Shown(const frmTipOfTheDay& d)
{
    return d.lblTipText->text();
}

} // namespace

// Each frmTipOfTheDay constructor loads the tips from the given file and shows the one after the
// stored LastTip. The position is kept across openings in the 1-based LastTip setting.
class TestTipOfTheDay : public QObject {
    Q_OBJECT
private slots:
    void openingsStepThroughTips()
    {
        TestEnv env;
        const QString file = WriteTips(env, "one\r\ntwo\r\nthree\r\n");
        {
            frmTipOfTheDay d(nullptr, file);
            QCOMPARE(d.Tips, (QStringList{"one", "two", "three"}));
            QCOMPARE(Shown(d), QStringLiteral("one"));
            // LastTip is stored 1-based, so the first tip is "1".
            QCOMPARE(GetSetting(QStringLiteral("LastTip")), QStringLiteral("1"));
            QVERIFY(d.chkLoadTipsAtStartup->isChecked());
            QCOMPARE(d.windowTitle(), QStringLiteral("Kestrava 2 - Tip of the Day"));
        }
        frmTipOfTheDay second(nullptr, file);
        QCOMPARE(Shown(second), QStringLiteral("two"));
        frmTipOfTheDay third(nullptr, file);
        QCOMPARE(Shown(third), QStringLiteral("three"));
        frmTipOfTheDay fourth(nullptr, file);
        // The fourth opening wraps past the three tips back to the first.
        QCOMPARE(Shown(fourth), QStringLiteral("one"));
    }

    void nextAndPreviousWrap()
    {
        TestEnv env;
        const QString file = WriteTips(env, "one\ntwo\nthree");
        frmTipOfTheDay d(nullptr, file);
        QCOMPARE(d.CurrentTip, 1);
        // Previous from tip 1 wraps to tip 3 and saves "3".
        QTest::mouseClick(d.cmdPreviousTip, Qt::LeftButton);
        QCOMPARE(Shown(d), QStringLiteral("three"));
        QCOMPARE(GetSetting(QStringLiteral("LastTip")), QStringLiteral("3"));
        QTest::mouseClick(d.cmdNextTip, Qt::LeftButton);
        QCOMPARE(Shown(d), QStringLiteral("one"));
        QTest::mouseClick(d.cmdNextTip, Qt::LeftButton);
        QCOMPARE(Shown(d), QStringLiteral("two"));
        QTest::mouseClick(d.cmdPreviousTip, Qt::LeftButton);
        QCOMPARE(Shown(d), QStringLiteral("one"));
    }

    void storedPositionOnOpening_data()
    {
        QTest::addColumn<QString>("lastTip");
        QTest::addColumn<int>("shown");
        // An opening shows the tip after the stored one. "3" of 3 wraps to 1, and "10" is beyond
        // the file, so it also gives 1.
        QTest::newRow("last tip") << "3" << 1;
        QTest::newRow("file got shorter") << "10" << 1;
        // Only the leading digits count, so "1abc" reads as 1 and shows tip 2.
        QTest::newRow("number then text") << "1abc" << 2;
        // Text with no number, a negative number and the word "Blank" all start at tip 1.
        QTest::newRow("no number") << "abc" << 1;
        QTest::newRow("below zero") << "-5" << 1;
        QTest::newRow("blank") << "Blank" << 1;
    }
    void storedPositionOnOpening()
    {
        QFETCH(QString, lastTip);
        QFETCH(int, shown);
        TestEnv env;
        const QString file = WriteTips(env, "one\ntwo\nthree\n");
        SaveSetting(QStringLiteral("LastTip"), lastTip);
        frmTipOfTheDay d(nullptr, file);
        QCOMPARE(d.CurrentTip, shown);
        // The shown position is saved back at once.
        QCOMPARE(GetSetting(QStringLiteral("LastTip")), QString::number(shown));
    }

    void previousFromTooFarShowsLast()
    {
        TestEnv env;
        const QString file = WriteTips(env, "one\ntwo\n");
        frmTipOfTheDay d(nullptr, file);
        // The position is saved after opening, so the button works from this stored 9 and not from
        // CurrentTip. 9 is past the two tips, so it lands on the last tip.
        SaveSetting(QStringLiteral("LastTip"), QStringLiteral("9"));
        d.cmdPreviousTip_Click();
        QCOMPARE(Shown(d), QStringLiteral("two"));
    }

    void blankLineIsATip()
    {
        TestEnv env;
        const QString file = WriteTips(env, "one\r\n\r\nthree\r\n");
        frmTipOfTheDay d(nullptr, file);
        // An empty line counts as a tip of its own.
        QCOMPARE(d.Tips.size(), 3);
        d.cmdNextTip_Click();
        QCOMPARE(d.CurrentTip, 2);
        QCOMPARE(Shown(d), QString());
    }

    void missingFile()
    {
        TestEnv env;
        frmTipOfTheDay d(nullptr, env.path(QStringLiteral("nothere.txt")));
        // With no tips file, the label carries this help text instead of a tip.
        QCOMPARE(Shown(d), QStringLiteral("That the KV2TIPS.TXT file was not found? \n\nCreate a text file named "
                                          "KV2TIPS.TXT using NotePad with 1 tip per line. Then place it in the same "
                                          "directory as the application. "));
        // The label is set to plain text, so the text is shown as written.
        QCOMPARE(d.lblTipText->textFormat(), Qt::PlainText);
        // Opening without a file writes no LastTip.
        QVERIFY(!HasSetting(QStringLiteral("LastTip")));
        // An empty path and a folder both fail to load.
        QVERIFY(!d.LoadTips(QString()));
        QVERIFY(!d.LoadTips(env.dir())); // a folder is no tips file
        // The steps still store their number but show nothing new.
        d.cmdNextTip_Click();
        // With no tips, Next stores 1 and Previous stores 0, without wrapping. The label keeps the
        // help text.
        QCOMPARE(GetSetting(QStringLiteral("LastTip")), QStringLiteral("1"));
        d.cmdPreviousTip_Click();
        QCOMPARE(GetSetting(QStringLiteral("LastTip")), QStringLiteral("0"));
        QVERIFY(Shown(d).startsWith(QLatin1String("That the ")));
    }

    void emptyFileShowsNothing()
    {
        TestEnv env;
        const QString file = WriteTips(env, QByteArray());
        frmTipOfTheDay d(nullptr, file);
        // An empty file gives no tips and an empty label.
        QVERIFY(d.Tips.isEmpty());
        QCOMPARE(Shown(d), QString());
    }

    void encodings_data()
    {
        // ReadTipsFile decodes raw bytes. The rows cover Windows-1252 text, UTF-8, a UTF-8
        // byte-order mark that is dropped, lone CR line ends, and a single line break giving one
        // empty tip.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x93quoted\x94 \x80 5\r\nna\xEFve")
                                      << QStringList{QStringLiteral("Caf\u00E9 \u201Cquoted\u201D \u20AC 5"),
                                                     QStringLiteral("na\u00EFve")};
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC\n")
                               << QStringList{QStringLiteral("Caf\u00E9 \u20AC")};
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFone\ntwo")
                                         << QStringList{QStringLiteral("one"), QStringLiteral("two")};
        // A trailing line end does not add an empty tip.
        QTest::newRow("old Mac line ends") << QByteArray("one\rtwo\r") << QStringList{"one", "two"};
        QTest::newRow("only a line break") << QByteArray("\r\n") << QStringList{QString()};
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tips);
        QCOMPARE(frmTipOfTheDay::ReadTipsFile(bytes), tips);
    }

    void closingWithBoxUnticked()
    {
        TestEnv env;
        const QString file = WriteTips(env, "one\n");
        {
            frmTipOfTheDay d(nullptr, file);
            // Clicking OK with the box still ticked writes no ShowTipOfTheDay setting.
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        }
        QVERIFY(!HasSetting(QStringLiteral("ShowTipOfTheDay")));
        // A "False" from elsewhere stays when the box is ticked.
        SaveSetting(QStringLiteral("ShowTipOfTheDay"), QStringLiteral("False"));
        {
            frmTipOfTheDay d(nullptr, file);
            d.show();
            d.close();
        }
        // A ticked box leaves an existing "False" alone. Only unticking writes "False".
        QCOMPARE(GetSetting(QStringLiteral("ShowTipOfTheDay")), QStringLiteral("False"));
        SaveSetting(QStringLiteral("ShowTipOfTheDay"), QStringLiteral("True"));
        {
            frmTipOfTheDay d(nullptr, file);
            d.show();
            d.chkLoadTipsAtStartup->setChecked(false);
            d.close();
        }
        QCOMPARE(GetSetting(QStringLiteral("ShowTipOfTheDay")), QStringLiteral("False"));
        // The shared flag counts from the next start.
        QVERIFY(ShowTipOfTheDay);
    }

    void shippedTipsFile()
    {
        // The shipped tips file sits in the same folder as the blank data file.
        const QString path = QFileInfo(kv::test::BlankDataFile()).dir().filePath(frmTipOfTheDay::TipsFileName);
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = f.readAll();
        const QStringList tips = frmTipOfTheDay::ReadTipsFile(bytes);
        // The file must hold at least 25 tips, none of them blank, and each under 300 characters.
        QVERIFY(tips.size() >= 25);
        for (const QString& t : tips) {
            QVERIFY2(!t.trimmed().isEmpty(), "an empty tip");
            QVERIFY2(t.size() < 300, qPrintable(t));
        }
        // The bytes must survive a UTF-8 round trip unchanged, which proves the file is valid
        // UTF-8.
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
        // A shared day is split in quarter hours, never by the hour.
        for (const QString& t : tips) QVERIFY2(!t.contains(QLatin1String("by the hour")), qPrintable(t));
        // The first tip that mentions "press 1" must speak of quarter hours.
        QVERIFY(tips.filter(QStringLiteral("press 1")).first().contains(QLatin1String("3 to share it in quarter hours")));
    }
};

QTEST_MAIN(TestTipOfTheDay)
#include "tst_tipoftheday.moc"
