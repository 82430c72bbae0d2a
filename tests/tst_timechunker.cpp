// The quarter-hour time control: Value, the steps, the arrow keys, and that
// nothing typed or pasted reaches its fields.
#include "fakes.h"
#include "wizard/qrvTimeChunker.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kv;

// field() maps the three names onto the control's line edits. Any other name, such as an empty
// one, gives nullptr, and then nothing is clicked.
class tst_TimeChunker : public QObject {
    Q_OBJECT

    QLineEdit* field(qrvTimeChunker& c, const QString& name)
    {
        if (name == QLatin1String("hour")) return c.txtHour;
        if (name == QLatin1String("minute")) return c.txtMinute;
        if (name == QLatin1String("ampm")) return c.txtAMPM;
        return nullptr;
    }

private slots:
    void valueRoundTrip_data()
    {
        // Value reads and writes "h:mm AM" or "h:mm PM". Any written text outside that form leaves
        // the design text "12:00 AM" in place.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("evening") << "6:00 PM" << "6:00 PM";
        QTest::newRow("morning") << "9:00 AM" << "9:00 AM";
        // A minute that is not a quarter is still kept and shown as given.
        QTest::newRow("odd minute shown as given") << "7:05 AM" << "7:05 AM";
        QTest::newRow("no colon is ignored") << "600 PM" << "12:00 AM";
        QTest::newRow("no blank is ignored") << "6:00PM" << "12:00 AM";
        QTest::newRow("hour not a number is ignored") << "x:00 PM" << "12:00 AM";
        QTest::newRow("hour out of range is ignored") << "13:00 PM" << "12:00 AM";
        // The hour must be 1 to 12 without a leading zero, so "06" is turned away.
        QTest::newRow("leading zero is ignored") << "06:00 PM" << "12:00 AM";
    }
    void valueRoundTrip()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        kv::test::TestEnv env;
        qrvTimeChunker c;
        QCOMPARE(c.Value(), QStringLiteral("12:00 AM")); // the design texts
        c.setValue(written);
        QCOMPARE(c.Value(), read);
    }

    void steps_data()
    {
        QTest::addColumn<QString>("start");
        // An empty field name means no field is clicked, and the steps then act on the hour.
        QTest::addColumn<QString>("field"); // clicked first; empty: none touched
        QTest::addColumn<QString>("clicks"); // "u" up, "d" down
        QTest::addColumn<QString>("result");
        // The hour step does not touch AM/PM: 11 PM up gives 12 PM, and a second step wraps to 1
        // PM.
        QTest::newRow("hour up past noon keeps PM") << "11:45 PM" << "hour" << "u" << "12:45 PM";
        QTest::newRow("hour up twice wraps to 1") << "11:45 PM" << "hour" << "uu" << "1:45 PM";
        QTest::newRow("hour down from 1") << "1:30 AM" << "hour" << "d" << "12:30 AM";
        // Minutes cycle 00, 15, 30, 45 without carrying into the hour. Down from 00 gives 45, and
        // three steps up from 30 go 45, 00, 15.
        QTest::newRow("minute down from 00") << "6:00 PM" << "minute" << "d" << "6:45 PM";
        QTest::newRow("minute up round") << "6:30 PM" << "minute" << "uuu" << "6:15 PM";
        QTest::newRow("minute up from 45 keeps hour") << "6:45 PM" << "minute" << "u" << "6:00 PM";
        // An odd minute such as 05 stays 05 whichever way it is stepped.
        QTest::newRow("odd minute stays") << "7:05 AM" << "minute" << "ud" << "7:05 AM";
        // Either step toggles AM/PM.
        QTest::newRow("AM/PM up toggles") << "6:00 PM" << "ampm" << "u" << "6:00 AM";
        QTest::newRow("AM/PM down toggles") << "6:00 AM" << "ampm" << "d" << "6:00 PM";
        QTest::newRow("untouched steps the hour") << "6:00 PM" << "" << "u" << "7:00 PM";
    }
    void steps()
    {
        QFETCH(QString, start);
        QFETCH(QString, field);
        QFETCH(QString, clicks);
        QFETCH(QString, result);
        kv::test::TestEnv env;
        qrvTimeChunker c;
        c.show();
        // The window must be exposed before mouse clicks reach the fields.
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.setValue(start);
        if (QLineEdit* f = this->field(c, field)) QTest::mouseClick(f, Qt::LeftButton);
        for (QChar ch : clicks) QTest::mouseClick(ch == QLatin1Char('u') ? c.cmdSpinUp : c.cmdSpinDown, Qt::LeftButton);
        QCOMPARE(c.Value(), result);
        // The stepped field is the current one, its text selected.
        QLineEdit* stepped = this->field(c, field.isEmpty() ? QStringLiteral("hour") : field);
        QCOMPARE(c.currentField(), stepped);
        // The stepped field must become the current field with all its text selected.
        QCOMPARE(stepped->selectedText(), stepped->text());
    }

    void arrows_data()
    {
        // Left and Right move the current field round hour, minute and AM/PM, wrapping at both
        // ends. Up and Down step the current field.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("result");
        QTest::newRow("hour left goes to AM/PM") << "hour" << int(Qt::Key_Left) << "ampm" << "6:00 PM";
        QTest::newRow("hour right goes to minute") << "hour" << int(Qt::Key_Right) << "minute" << "6:00 PM";
        QTest::newRow("hour up") << "hour" << int(Qt::Key_Up) << "hour" << "7:00 PM";
        QTest::newRow("hour down") << "hour" << int(Qt::Key_Down) << "hour" << "5:00 PM";
        QTest::newRow("minute left") << "minute" << int(Qt::Key_Left) << "hour" << "6:00 PM";
        QTest::newRow("minute right") << "minute" << int(Qt::Key_Right) << "ampm" << "6:00 PM";
        QTest::newRow("minute up") << "minute" << int(Qt::Key_Up) << "minute" << "6:15 PM";
        QTest::newRow("minute down") << "minute" << int(Qt::Key_Down) << "minute" << "6:45 PM";
        QTest::newRow("AM/PM left") << "ampm" << int(Qt::Key_Left) << "minute" << "6:00 PM";
        QTest::newRow("AM/PM right goes to hour") << "ampm" << int(Qt::Key_Right) << "hour" << "6:00 PM";
        QTest::newRow("AM/PM up") << "ampm" << int(Qt::Key_Up) << "ampm" << "6:00 AM";
        QTest::newRow("AM/PM down") << "ampm" << int(Qt::Key_Down) << "ampm" << "6:00 AM";
    }
    void arrows()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, current);
        QFETCH(QString, result);
        kv::test::TestEnv env;
        qrvTimeChunker c;
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.setValue(QStringLiteral("6:00 PM"));
        QLineEdit* start = field(c, from);
        QTest::mouseClick(start, Qt::LeftButton);
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(c.Value(), result);
        QCOMPARE(c.currentField(), field(c, current));
    }

    void arrowsWithoutCurrentFieldDoNothing()
    {
        kv::test::TestEnv env;
        qrvTimeChunker c;
        c.setValue(QStringLiteral("6:00 PM"));
        QTest::keyClick(c.txtHour, Qt::Key_Up);
        QCOMPARE(c.Value(), QStringLiteral("6:00 PM"));
        // Without a click there is no current field, so Up changes nothing.
        QVERIFY(!c.currentField());
    }

    // The hour field can't be typed, pasted or deleted into a non-number.
    void nothingTypedReachesTheFields()
    {
        kv::test::TestEnv env;
        qrvTimeChunker c;
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        c.setValue(QStringLiteral("6:00 PM"));
        // The clipboard holds letters, so a paste that got through would change the value.
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        for (QLineEdit* f : {c.txtHour, c.txtMinute, c.txtAMPM}) {
            QTest::mouseClick(f, Qt::LeftButton);
            QTest::keyClicks(f, QStringLiteral("5a x"));
            QTest::keyClick(f, Qt::Key_Backspace);
            QTest::keyClick(f, Qt::Key_Delete);
            QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(f, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(c.Value(), QStringLiteral("6:00 PM"));
            // Each field must stay read-only with no context menu, so the value keeps "6:00 PM"
            // after typing, Backspace, Delete, paste and cut.
            QVERIFY(f->isReadOnly());
            QCOMPARE(f->contextMenuPolicy(), Qt::NoContextMenu);
        }
        // The steps still work on what stays a number.
        QTest::mouseClick(c.txtHour, Qt::LeftButton);
        // The hour field is still a number, so it steps from 6 to 7.
        QTest::mouseClick(c.cmdSpinUp, Qt::LeftButton);
        QCOMPARE(c.Value(), QStringLiteral("7:00 PM"));
    }
};

QTEST_MAIN(tst_TimeChunker)
#include "tst_timechunker.moc"
