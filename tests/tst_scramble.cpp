/*
 * Checks the text scrambler from outside: ScrambleText must turn any text into printable groups
 * that UnscrambleText turns back, and the code-page helpers Cp1252Char and Cp1252Code must invert
 * each other. Each test builds a kv::test::TestEnv before scrambling, and data rows supply the
 * inputs. A character the code page lacks must come back as a question mark. Each group is a
 * leading digit from 1 to 6 followed by that many characters, and malformed input must still
 * unscramble to text no longer than itself.
 */
#include "core/scramble.h"
#include "fakes.h"

#include <QtTest>

using namespace kv;

namespace {

// Every character the Windows-1252 code page holds, codes 0 to 255.
QString AllCodePageCharacters()
{
    // Built one code at a time through Cp1252Char, so the string holds 256 characters in code
    // order, NUL and the control codes included.
    QString s;
    for (int c = 0; c < 256; ++c) {
        const char32_t ch = Cp1252Char(c);
        s += QString::fromUcs4(&ch, 1);
    }
    return s;
}

} // namespace

class TestScramble : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void oneCharacterIsOneGroup_data();
    void oneCharacterIsOneGroup();
    void scramblesDifferAndBothComeBack();
    void unrepresentableComesBackAsQuestionMark_data();
    void unrepresentableComesBackAsQuestionMark();
    void codePageMapsBothWays();
    void malformedInputGivesSomeText_data();
    void malformedInputGivesSomeText();
};

void TestScramble::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one letter") << QStringLiteral("a");
    QTest::newRow("password") << QStringLiteral("S3cret pass!");
    QTest::newRow("currency sign") << QStringLiteral("\u00A4");
    QTest::newRow("question and answer") << QStringLiteral("Mother's maiden name?\u00A4Smith");
    QTest::newRow("accents") << QStringLiteral("caf\u00E9 na\u00EFve \u00C5ngstr\u00F6m \u00FF\u00E0");
    QTest::newRow("cp1252 extras") << QStringLiteral("\u20AC \u201Cquoted\u201D \u2026 \u0152\u0153 \u2122");
    QTest::newRow("line break") << QStringLiteral("line 1\r\nline 2\r\n");
    // The explicit length of 4 is needed: without it fromUcs4 would stop at the embedded NUL.
    QTest::newRow("control and nul") << QString::fromUcs4(U"\x01\x00\x7F\t", 4);
    QTest::newRow("every code") << AllCodePageCharacters();
    // Twenty copies give 5120 characters, so many groups follow one another in one scrambled
    // string.
    QTest::newRow("long text") << AllCodePageCharacters().repeated(20);
}

void TestScramble::roundTrip()
{
    kv::test::TestEnv env;
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text);
    QCOMPARE(UnscrambleText(scrambled), text);
    // Only empty text may scramble to empty text, and any other result must differ from its input.
    QVERIFY(text.isEmpty() == scrambled.isEmpty());
    if (!text.isEmpty()) QVERIFY(scrambled != text);
    // Everything stored must be printable and without blanks.
    for (const QChar c : scrambled) {
        // Only codes 33 to 126 pass, so a space, a control code or anything past ASCII fails here.
        QVERIFY2(c.unicode() > 32 && c.unicode() < 127, qPrintable(QStringLiteral("char %1").arg(c.unicode())));
    }
}

void TestScramble::oneCharacterIsOneGroup_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("nul") << QString(QChar(0));
    QTest::newRow("A") << QStringLiteral("A");
    QTest::newRow("y with diaeresis") << QStringLiteral("\u00FF");
    QTest::newRow("euro") << QStringLiteral("\u20AC");
}

void TestScramble::oneCharacterIsOneGroup()
{
    kv::test::TestEnv env;
    QFETCH(QString, text);
    // Repeated fifty times because the scrambled form varies from run to run, and every variant
    // must keep the one-group shape.
    for (int i = 0; i < 50; ++i) {
        const QString s = ScrambleText(text);
        QVERIFY(!s.isEmpty());
        const QChar first = s.at(0);
        QVERIFY(first >= u'1' && first <= u'6');
        // A group is its length digit plus that many characters: a leading '3' gives a size of 4.
        QCOMPARE(s.size(), first.unicode() - u'0' + 1);
    }
}

void TestScramble::scramblesDifferAndBothComeBack()
{
    kv::test::TestEnv env;
    const QString password = QStringLiteral("opensesame");
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString s = ScrambleText(password);
        QCOMPARE(UnscrambleText(s), password);
        seen.insert(s);
    }
    // Ten characters with five multipliers each: twenty equal results would mean
    // the multiplier is not drawn per character.
    QVERIFY(seen.size() > 1);
}

void TestScramble::unrepresentableComesBackAsQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cjk") << QStringLiteral("a\u6F22b") << QStringLiteral("a?b");
    QTest::newRow("greek") << QStringLiteral("\u03B1\u03B2") << QStringLiteral("??");
    // U+1F600 takes two UTF-16 units in the QString, yet only one question mark comes back.
    QTest::newRow("surrogate pair is one character") << QStringLiteral("x\U0001F600y") << QStringLiteral("x?y");
    // Code 0x85 in the code page holds the ellipsis, so U+0085 has no code and is replaced.
    QTest::newRow("C1 control that cp1252 lacks") << QStringLiteral("\u0085") << QStringLiteral("?");
}

void TestScramble::unrepresentableComesBackAsQuestionMark()
{
    kv::test::TestEnv env;
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UnscrambleText(ScrambleText(text)), expected);
}

void TestScramble::codePageMapsBothWays()
{
    kv::test::TestEnv env;
    // Every code from 0 to 255 survives the trip to a character and back.
    for (int c = 0; c < 256; ++c) QCOMPARE(Cp1252Code(Cp1252Char(c)), c);
    QCOMPARE(Cp1252Code(U'\u00A4'), 164);
    QCOMPARE(Cp1252Code(U'\u20AC'), 0x80);
    QCOMPARE(Cp1252Code(U'\u0178'), 0x9F);
    // -1 marks a character with no code; U+0100 lies just past Latin-1 and is not among the code
    // page's extras.
    QCOMPARE(Cp1252Code(U'\u0100'), -1);
}

void TestScramble::malformedInputGivesSomeText_data()
{
    const QString a = ScrambleText(QStringLiteral("A"));
    const QString z = ScrambleText(QStringLiteral("z"));
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("expected"); // null: any text will do
    QTest::newRow("letters only") << QStringLiteral("hello there") << QString(QLatin1String(""));
    QTest::newRow("lone length") << QStringLiteral("9") << QString(QLatin1String(""));
    QTest::newRow("zero lengths") << QStringLiteral("0000") << QString(QLatin1String(""));
    QTest::newRow("digits out of range") << QStringLiteral("4~~~~") << QString(QLatin1String(""));
    // The leading junk is skipped and the group after it still decodes.
    QTest::newRow("junk before a group") << (QStringLiteral("#") + a) << QStringLiteral("A");
    QTest::newRow("truncated last group") << (a + z.left(3)) << QStringLiteral("A");
    QTest::newRow("number too large") << QStringLiteral("6WWWWWW") << QString(QLatin1String(""));
    QTest::newRow("non-latin junk") << QStringLiteral("\u6F22\u00A4\U0001F600") << QString(QLatin1String(""));
    // A null expected value skips the comparison, so only the length bound is checked for these
    // two rows.
    QTest::newRow("digit soup") << QStringLiteral("123456789012345678901234567890") << QString();
    QTest::newRow("groups shuffled") << (a.mid(1) + z + a.left(1)) << QString();
}

void TestScramble::malformedInputGivesSomeText()
{
    kv::test::TestEnv env;
    QFETCH(QString, scrambled);
    QFETCH(QString, expected);
    const QString plain = UnscrambleText(scrambled);
    if (!expected.isNull()) QCOMPARE(plain, expected);
    // Whatever the input, the plain text never has more characters than the scrambled text.
    QVERIFY(plain.size() <= scrambled.size());
}

QTEST_MAIN(TestScramble)
#include "tst_scramble.moc"
