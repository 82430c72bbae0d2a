// Shared helpers and the formats module.
#include "fakes.h"

#include "core/formats.h"
#include "core/helpers.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <limits>

using namespace kv;
using namespace kv::test;

// Each private slot runs as one test case; a slot ending in _data fills the rows that QFETCH reads
// in the slot of the same name without the suffix.
class TestHelpers : public QObject {
    Q_OBJECT
private slots:
    void pathParts_data();
    void pathParts();
    void lastDayOfMonth_data();
    void lastDayOfMonth();
    void twips();
    void tempFolderIsPrivate();
    void links_data();
    void links();
    void openWithClickPlaysAndOpensOnlySafeLinks();
    void margins();
    void formats();
    void currencyRounding_data();
    void currencyRounding();
    void currencyAtTheEndsOfTheRange_data();
    void currencyAtTheEndsOfTheRange();
};

// The base name ends at the first dot, so a name with two dots keeps only the part before both;
// the folder keeps its trailing slash and is empty when the path has no slash.
void TestHelpers::pathParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("folder");
    QTest::newRow("two dots") << "/data/my.backup.kvb" << "my" << "/data/";
    QTest::newRow("no folder") << "notes" << "notes" << "";
    QTest::newRow("file only") << "x.kvz" << "x" << "";
    QTest::newRow("blanks") << "  /a/b.kvz  " << "b" << "/a/";
    QTest::newRow("empty") << "" << "" << "";
}

void TestHelpers::pathParts()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QFETCH(QString, folder);
    // Only the base name is given the trimmed path; the folder comes from the raw text, so the
    // blanks row expects GetFolderOfPath to drop the surrounding spaces itself and still return
    // the folder with its slash.
    QCOMPARE(GetFileBaseName(path.trimmed()), base);
    QCOMPARE(GetFolderOfPath(path), folder);
}

// The rows cover the leap rules (a year divisible by four, and a century year that is not a leap
// year) and days already on the last of their month, which must map to themselves.
void TestHelpers::lastDayOfMonth_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("last");
    QTest::newRow("leap February") << QDate(2008, 2, 3) << QDate(2008, 2, 29);
    QTest::newRow("common February") << QDate(2007, 2, 28) << QDate(2007, 2, 28);
    QTest::newRow("century not leap") << QDate(2100, 2, 1) << QDate(2100, 2, 28);
    QTest::newRow("April") << QDate(2026, 4, 30) << QDate(2026, 4, 30);
    QTest::newRow("December") << QDate(2049, 12, 1) << QDate(2049, 12, 31);
}

void TestHelpers::lastDayOfMonth()
{
    QFETCH(QDate, day);
    QFETCH(QDate, last);
    QCOMPARE(LastDayOfMonth(day), last);
}

// The conversions follow the dots per inch of the fake screen, at 1440 twips to the inch: at the
// 96 dpi these rows expect, 1440 twips are 96 pixels and 15 twips one pixel; at 120 dpi the same
// 1440 twips are 120 pixels.
void TestHelpers::twips()
{
    TestEnv env;
    QCOMPARE(TwipsToPixels(1440), 96);
    QCOMPARE(TwipsToPixels(15), 1);
    QCOMPARE(PixelsToTwips(96), 1440);
    // The fake screen is changed in place, and the next conversion already uses the new value.
    env.screen.dpi = 120;
    QCOMPARE(TwipsToPixels(1440), 120);
    QVERIFY(!IsSmallFonts());
}

void TestHelpers::tempFolderIsPrivate()
{
    // A second call returns the same path, so one folder serves the whole run.
    const QString t = GetTempFolder();
    QVERIFY(t.endsWith(QLatin1Char('/')));
    QCOMPARE(GetTempFolder(), t); // one per run
    const QFileInfo fi(t);
    QVERIFY(fi.isDir());
    // The mask keeps only group read, other read and other write; all three must be clear.
    QCOMPARE(fi.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void TestHelpers::links_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("url"); // empty: refused
    QTest::newRow("web") << "http://example.org/a" << "http://example.org/a";
    QTest::newRow("secure") << "https://example.org" << "https://example.org";
    QTest::newRow("bare host") << "www.example.org" << "http://www.example.org";
    QTest::newRow("mail") << "mailto:ann@example.org" << "mailto:ann@example.org";
    QTest::newRow("mail with fields") << "mailto:ann@example.org?bcc=x@y.z" << "mailto:ann@example.org";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("empty mail") << "mailto:" << "";
}

void TestHelpers::links()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    // A refused target comes back as an invalid QUrl, which is what an empty url column stands
    // for.
    const QUrl u = SafeLink(target);
    if (url.isEmpty())
        QVERIFY(!u.isValid());
    else
        QCOMPARE(u.toString(), url);
}

// The click sound plays on each call, the refused link included, while only the mail link reaches
// the URL opener; the fake environment records both.
void TestHelpers::openWithClickPlaysAndOpensOnlySafeLinks()
{
    TestEnv env;
    OpenWithClick(QStringLiteral("mailto:bob@example.org"));
    OpenWithClick(QStringLiteral("file:///etc/passwd"));
    QCOMPARE(env.sound.played.size(), 2);
    QVERIFY(env.sound.played.first().endsWith(QStringLiteral("/click.wav")));
    QCOMPARE(env.urls.opened.size(), 1);
    QCOMPARE(env.urls.opened.first().scheme(), QStringLiteral("mailto"));
}

namespace {

// Where a multi-line box's first character starts and its text area ends, in the box.
template <class Box>
QPair<int, int> TextSpan(Box& box)
{
    // A cursor at the start of the document gives the first character's caret in viewport
    // coordinates. Mapping its corner into the box, and taking the viewport's right edge in the
    // box's coordinates, gives two numbers that move with the left and right margins.
    const QRect caret = box.cursorRect(QTextCursor(box.document()));
    return {box.viewport()->mapTo(&box, caret.topLeft()).x(), box.viewport()->geometry().right()};
}

// Works for any box with setPlainText, cursorRect, document and viewport, as both QTextEdit and
// QPlainTextEdit have them.
template <class Box>
void CheckMultiLineMargins()
{
    Box box;
    box.resize(240, 120);
    box.setPlainText(QStringLiteral("first"));
    box.show();
    // The box must be on screen before measuring, so that the caret and viewport geometry are laid
    // out and grab() paints real pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The span without margins is the baseline: a left margin of 5 moves the first character right
    // by 5, and a right margin of 3 pulls the end of the text area in by 3.
    const QPair<int, int> before = TextSpan(box);
    SetLeftMargin(&box, 5);
    SetRightMargin(&box, 3);
    // New text keeps the margins.
    box.setPlainText(QStringLiteral("second"));
    QCOMPARE(TextSpan(box), qMakePair(before.first + 5, before.second - 3));
    // Setting a side again sets it, it does not add to it.
    SetLeftMargin(&box, 5);
    QCOMPARE(TextSpan(box), qMakePair(before.first + 5, before.second - 3));
    // The margin shows the box's own text background.
    QCOMPARE(box.grab().toImage().pixelColor(box.viewport()->x() - 2, box.height() / 2),
             box.palette().color(QPalette::Base));
}

} // namespace

void TestHelpers::margins()
{
    // A single-line edit takes the margins as text margins, with top and bottom left at zero.
    QLineEdit e;
    SetLeftMargin(&e, 7);
    SetRightMargin(&e, 9);
    QCOMPARE(e.textMargins(), QMargins(7, 0, 9, 0));
    CheckMultiLineMargins<QTextEdit>();
    CheckMultiLineMargins<QPlainTextEdit>();
    // Any other control is left as it was.
    QLabel label(QStringLiteral("x"));
    // The label's margins before the call are the reference: a widget of another kind must keep
    // exactly these.
    const QMargins was = label.contentsMargins();
    SetLeftMargin(&label, 4);
    QCOMPARE(label.contentsMargins(), was);
}

void TestHelpers::formats()
{
    TestEnv env; // en_US
    // Under that locale a short date has no leading zeros and a four-digit year. A medium date has
    // a two-digit day, the month's abbreviation and a two-digit year.
    QCOMPARE(ShortDate(QDate(2007, 1, 5)), QStringLiteral("1/5/2007"));
    QCOMPARE(ParseShortDate(QStringLiteral("1/5/2007")), QDate(2007, 1, 5));
    QCOMPARE(MediumDate(QDate(2007, 1, 5)), QStringLiteral("05-Jan-07"));
    // The medium time pads the hour to two digits; the long time does not, and adds seconds.
    QCOMPARE(MediumTime(QTime(21, 5)), QStringLiteral("09:05 PM"));
    QCOMPARE(LongTime(QTime(21, 5, 7)), QStringLiteral("9:05:07 PM"));
    QCOMPARE(MonthName(2), QStringLiteral("February"));
    QCOMPARE(WeekdayAbbrev(1), QStringLiteral("Sun"));
    // Weekday numbers start at 1 for Sunday, so the Saturday six days later is 7.
    QCOMPARE(WeekdayNumber(QDate(2026, 12, 13)), 1); // a Sunday
    QCOMPARE(WeekdayNumber(QDate(2026, 12, 19)), 7);
    QVERIFY(LongDate(QDate(2026, 12, 14)).contains(QStringLiteral("December")));
}

// Money is counted in ten-thousandths of the currency unit. 120000 is 12.00, and 1250 is 0.125,
// which rounds away from zero to 0.13, while 1249 rounds to 0.12.
void TestHelpers::currencyRounding_data()
{
    QTest::addColumn<qlonglong>("money");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 120000LL << "$12.00";
    QTest::newRow("half cent up") << 1250LL << "$0.13";
    QTest::newRow("below half") << 1249LL << "$0.12";
    QTest::newRow("thousands") << 12345000LL << "$1,234.50";
    // -50 is -0.005, which rounds away from zero to a cent and shows in parentheses. -1 rounds to
    // zero and shows without them, so the sign is taken after rounding.
    QTest::newRow("half cent below zero") << -50LL << "($0.01)";
    QTest::newRow("below zero, rounds to none") << -1LL << "$0.00";
}

void TestHelpers::currencyRounding()
{
    QFETCH(qlonglong, money);
    QFETCH(QString, text);
    TestEnv env;
    QCOMPARE(Currency(money), text);
}

void TestHelpers::currencyAtTheEndsOfTheRange_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qlonglong>("money");
    QTest::addColumn<QString>("text");
    // The ends of qint64 are 922,337,203,685,477.5807 and its negative with one more
    // ten-thousandth, and both round to .58. The smallest has no positive counterpart in qint64.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    QTest::newRow("us a million and a half") << us << 15000000000LL << "$1,500,000.00";
    // These counts lie far beyond 2^53, the largest whole number a double keeps exactly, so a
    // detour through double would change the last cents.
    QTest::newRow("us past a double's cents") << us << 900719925474099300LL << "$90,071,992,547,409.93";
    QTest::newRow("us past a double's cents, below zero") << us << -900719925474099100LL << "($90,071,992,547,409.91)";
    QTest::newRow("us largest") << us << qlonglong(most) << "$922,337,203,685,477.58";
    QTest::newRow("us smallest") << us << qlonglong(least) << "($922,337,203,685,477.58)";
    // The German locale groups digits with dots and uses a decimal comma. It puts a no-break space
    // and the euro sign after the number, and marks amounts below zero with a minus sign instead
    // of parentheses.
    QTest::newRow("de largest") << de << qlonglong(most) << "922.337.203.685.477,58\u00A0\u20AC";
    QTest::newRow("de smallest") << de << qlonglong(least) << "-922.337.203.685.477,58\u00A0\u20AC";
    QTest::newRow("de cents") << de << -10500LL << "-1,05\u00A0\u20AC";
}

// Every amount Money holds shows to the cent: the digits never pass through a double.
void TestHelpers::currencyAtTheEndsOfTheRange()
{
    QFETCH(QLocale, locale);
    QFETCH(qlonglong, money);
    QFETCH(QString, text);
    TestEnv env;
    // The default locale is put back before comparing, because a failed QCOMPARE returns at once
    // and would otherwise leave this row's locale in place for the rows and tests that follow.
    const QLocale before;
    QLocale::setDefault(locale);
    const QString shown = Currency(money);
    QLocale::setDefault(before);
    QCOMPARE(shown, text);
}

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
