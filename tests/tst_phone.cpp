// Phone numbers as the address grid shows them.
#include "records/phone.h"

#include <QtTest>

class TestPhone : public QObject {
    Q_OBJECT
private slots:
    void formatPhone_data();
    void formatPhone();
    void digitsOnly();
};

// Digits are taken from the stored text whatever surrounds them; the first ten fill the mask,
// fewer leave underscores, and digits beyond ten become the extension when asked for.
void TestPhone::formatPhone_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("extension");
    QTest::addColumn<QString>("shown");
    QTest::newRow("seven digits") << "555-1234" << true << "(___) 555-1234";
    QTest::newRow("ten digits") << "5551234567" << true << "(555) 123-4567";
    QTest::newRow("extension asked for") << "5551234567123" << true << "(555) 123-4567 x123";
    QTest::newRow("extension not asked for") << "5551234567123" << false << "(555) 123-4567";
    QTest::newRow("no digit") << "call me" << true << "(___) ___-____";
    // Digits 15551234567 are eleven: the first ten fill the mask and the 7 becomes x7.
    QTest::newRow("country code not told apart") << "1-555-123-4567" << true << "(155) 512-3456 x7";
    QTest::newRow("letters among digits") << "555-CALL-1234" << true << "(___) 555-1234";
    // Sixteen digits 4420794609581234: the first ten fill the mask, the remaining 581234 become
    // the extension.
    QTest::newRow("many digits, extension") << "+44 20 7946 0958 1234" << true << "(442) 079-4609 x581234";
    QTest::newRow("blanks around") << "  (555) 123-4567  " << true << "(555) 123-4567";
}

void TestPhone::formatPhone()
{
    QFETCH(QString, stored);
    QFETCH(bool, extension);
    QFETCH(QString, shown);
    QCOMPARE(kv::FormatPhone(stored, extension), shown);
}

void TestPhone::digitsOnly()
{
    // Only digits are kept; text with no digit gives an empty string.
    QCOMPARE(kv::DigitsOnly(QStringLiteral("(555) 123-4567 x12")), QStringLiteral("555123456712"));
    QCOMPARE(kv::DigitsOnly(QStringLiteral("no digits")), QString());
}

QTEST_APPLESS_MAIN(TestPhone)
#include "tst_phone.moc"
