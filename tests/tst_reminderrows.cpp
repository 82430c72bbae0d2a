// Birthday and anniversary reminder rows: the first alarm time, the row rule, and
// the rebuild and clear of both tables.
#include "fakes.h"

#include "core/db.h"
#include "core/sharedstate.h"
#include "records/ReminderRows.h"

#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

namespace {

// Returns -1 when the write fails, since WriteData's result is not checked.
qint64 AddContact(const QVariant& first, const QVariant& last, const QVariant& birthday,
                  const QVariant& anniversary = QVariant())
{
    qint64 id = -1;
    WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) "
                              "VALUES (?, ?, ?, ?)"),
               {first, last, birthday, anniversary});
        id = w.lastInsertId();
    });
    return id;
}

QVariant Null()
{
    // A null value typed as a string, so it is bound as SQL NULL and not as an empty string.
    return QVariant(QMetaType(QMetaType::QString));
}

// Every row of a reminder table as "key|name|month|day|due", in key order.
QStringList Rows(const QString& table)
{
    QStringList out;
    // Keys are stored as text, so they are cast to integers for ordering; otherwise "10" would
    // sort before "9".
    const QString sql = table == QLatin1String("tblBDAlarms")
                            ? QStringLiteral("SELECT BDID, Name, BD_Month, BD_Day, nextalarmdatetime FROM tblBDAlarms "
                                             "ORDER BY CAST(BDID AS INTEGER)")
                            : QStringLiteral("SELECT AVID, Name, AV_Month, AV_Day, nextalarmdatetime FROM tblAVAlarms "
                                             "ORDER BY CAST(AVID AS INTEGER)");
    QSqlQuery q = PopRS(sql);
    while (q.next()) {
        QStringList f;
        // Each value is read as text, which fixes how dates and days look in the strings compared
        // below.
        for (int i = 0; i < 5; ++i) f << q.value(i).toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestReminderRows : public QObject {
    Q_OBJECT
private slots:
    void firstAlarmTime_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");
        const QDate t(2026, 3, 10);
        // The alarm is at midnight, seven days before the next occurrence of the month and day;
        // four days ahead gives an alarm three days in the past.
        QTest::newRow("in four days") << QDate(1980, 3, 14) << t << QDate(2026, 3, 7);
        // A date falling today counts as this year's occurrence, so its alarm is already seven
        // days back.
        QTest::newRow("today") << QDate(1975, 3, 10) << t << QDate(2026, 3, 3);
        // A date that passed yesterday moves on to next year, seven days before it.
        QTest::newRow("yesterday") << QDate(1990, 3, 9) << t << QDate(2027, 3, 2);
        QTest::newRow("later this year") << QDate(1990, 12, 25) << t << QDate(2026, 12, 18);
        // Exactly seven days ahead puts the alarm at today, eight days ahead at tomorrow.
        QTest::newRow("seven days ahead") << QDate(2001, 3, 17) << t << t;
        QTest::newRow("eight days ahead") << QDate(2001, 3, 18) << t << QDate(2026, 3, 11);
        // The next occurrence is in the new year, and subtracting seven days crosses back into
        // this December.
        QTest::newRow("early January, late December") << QDate(1999, 1, 3) << QDate(2026, 12, 30)
                                                      << QDate(2026, 12, 27);
        // 29 February counts as the 28th in common years, giving an alarm on the 21st, and stays
        // the 29th in leap years, giving the 22nd.
        QTest::newRow("29 Feb past in a leap year") << QDate(2000, 2, 29) << QDate(2028, 3, 1) << QDate(2029, 2, 21);
        QTest::newRow("29 Feb ahead in a common year") << QDate(2000, 2, 29) << QDate(2027, 2, 20)
                                                       << QDate(2027, 2, 21);
        QTest::newRow("29 Feb on 28 Feb of a common year") << QDate(2000, 2, 29) << QDate(2027, 2, 28)
                                                           << QDate(2027, 2, 21);
        QTest::newRow("29 Feb past in a common year") << QDate(2000, 2, 29) << QDate(2027, 3, 1)
                                                      << QDate(2028, 2, 22);
        QTest::newRow("29 Feb ahead in a leap year") << QDate(2000, 2, 29) << QDate(2028, 1, 10)
                                                     << QDate(2028, 2, 22);
    }
    void firstAlarmTime()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        // The time is always midnight, whatever the time of day.
        QCOMPARE(FirstAlarmTime(date, today), QDateTime(due, QTime(0, 0)));
    }

    void rowTexts()
    {
        // The name is first, a blank, then last; an empty first name counts as missing, just like
        // a null one.
        QCOMPARE(ReminderName(QStringLiteral("Ann"), QStringLiteral("Lee")), QStringLiteral("Ann Lee"));
        // A missing last name keeps the blank after the first name.
        QCOMPARE(ReminderName(Null(), QStringLiteral("Lee")), QStringLiteral("Lee"));
        QCOMPARE(ReminderName(QString(""), QStringLiteral("Lee")), QStringLiteral("Lee"));
        QCOMPARE(ReminderName(QStringLiteral("Ann"), Null()), QStringLiteral("Ann "));
        QCOMPARE(ReminderName(QStringLiteral("Ann"), QString("")), QStringLiteral("Ann "));
        // Both names missing give a null string, not one blank.
        QCOMPARE(ReminderName(Null(), Null()), QString());
        // The day is a blank followed by the number, with no zero padding.
        QCOMPARE(ReminderDayText(5), QStringLiteral(" 5"));
        QCOMPARE(ReminderDayText(23), QStringLiteral(" 23"));
    }

    void rebuildWritesOneRowPerDatedContact()
    {
        TestEnv env;
        // The afternoon time has no effect on the due times, which are all at midnight.
        env.clock.current = QDateTime(QDate(2026, 3, 10), QTime(15, 45));
        const qint64 a = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-05-05"),
                                    QStringLiteral("2005-03-10"));
        // A null birthday and an empty anniversary both mean no date, so this contact gets no
        // rows.
        AddContact(QStringLiteral("No"), QStringLiteral("Dates"), Null(), QString(""));
        const qint64 c = AddContact(Null(), QStringLiteral("Solo"), QStringLiteral("1990-03-09"));
        const qint64 d = AddContact(QStringLiteral("Leap"), Null(), QStringLiteral("2000-02-29"),
                                    QStringLiteral("2012-12-23"));
        // A stale row of a contact that no longer exists goes.
        WriteData(QStringLiteral("test"), [](Writer& w) {
            w.exec(QStringLiteral("INSERT INTO tblBDAlarms (BDID, Name) VALUES ('999', 'Gone')"));
        });
        // Cleared so the check after the rebuild shows that the rebuild itself set the flag.
        DataChanged = false;

        QVERIFY(RebuildBDAlarms());
        QVERIFY(DataChanged);
        // Months are full names, a missing last name leaves "Leap " with its trailing blank, and
        // 29 February in a common year falls due seven days before the 28th.
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")),
                 (QStringList{QStringLiteral("%1|Ann Lee|May| 5|2026-04-28 00:00:00").arg(a),
                              QStringLiteral("%1|Solo|March| 9|2027-03-02 00:00:00").arg(c),
                              QStringLiteral("%1|Leap |February| 29|2027-02-21 00:00:00").arg(d)}));
        QVERIFY(RebuildAVAlarms());
        // Ann's anniversary is today, so its alarm is seven days back; the contacts without
        // anniversaries get no rows.
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")),
                 (QStringList{QStringLiteral("%1|Ann Lee|March| 10|2026-03-03 00:00:00").arg(a),
                              QStringLiteral("%1|Leap |December| 23|2026-12-16 00:00:00").arg(d)}));

        // Rebuilding again gives the same rows.
        const QStringList before = Rows(QStringLiteral("tblBDAlarms"));
        // A second rebuild gives the same keys, names and times, so it does not add rows or change
        // keys.
        QVERIFY(RebuildBDAlarms());
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")), before);
    }

    void rebuildStartsDismissedRowsAgain()
    {
        TestEnv env;
        env.clock.current = QDateTime(QDate(2026, 3, 10), QTime(8, 0));
        const qint64 a = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-03-14"));
        QVERIFY(RebuildBDAlarms());
        // Moves the alarm on a year, as it would be after dismissing it.
        WriteData(QStringLiteral("test"), [](Writer& w) {
            w.exec(QStringLiteral("UPDATE tblBDAlarms SET nextalarmdatetime = '2027-03-07 00:00:00'"));
        });
        // The rebuild works each due time out again from the date and today, so the stored later
        // time is lost.
        QVERIFY(RebuildBDAlarms());
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")),
                 QStringList{QStringLiteral("%1|Ann Lee|March| 14|2026-03-07 00:00:00").arg(a)});
    }

    void emptyAddressBookLeavesTableEmpty()
    {
        TestEnv env;
        WriteData(QStringLiteral("test"), [](Writer& w) {
            // A stale row with no contact behind it, so an empty address book must also clear the
            // table.
            w.exec(QStringLiteral("INSERT INTO tblAVAlarms (AVID, Name) VALUES ('4', 'Old')"));
        });
        QVERIFY(RebuildAVAlarms());
        QVERIFY(Rows(QStringLiteral("tblAVAlarms")).isEmpty());
        // An empty result is not an error: no message is shown.
        QVERIFY(env.prompter.records.isEmpty());
    }

    void clearEmptiesOnlyItsTable()
    {
        TestEnv env;
        AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-05-05"),
                   QStringLiteral("2005-03-10"));
        QVERIFY(RebuildBDAlarms());
        QVERIFY(RebuildAVAlarms());
        // Cleared so the check below shows that clearing sets the flag.
        DataChanged = false;
        QVERIFY(ClearBDAlarms());
        QVERIFY(DataChanged);
        QVERIFY(Rows(QStringLiteral("tblBDAlarms")).isEmpty());
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")).size(), 1);
        QVERIFY(ClearAVAlarms());
        QVERIFY(Rows(QStringLiteral("tblAVAlarms")).isEmpty());
        // Clearing an empty table is no failure.
        QVERIFY(ClearAVAlarms());
    }

    // The rebuild is one transaction: a failure part-way keeps the old rows.
    void failedRebuildKeepsOldRows()
    {
        TestEnv env;
        AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-05-05"));
        QVERIFY(RebuildBDAlarms());
        const QStringList before = Rows(QStringLiteral("tblBDAlarms"));
        AddContact(QStringLiteral("Bad"), QStringLiteral("Row"), QStringLiteral("1981-06-06"));
        WriteData(QStringLiteral("test"), [](Writer& w) {
            // Aborts only the insert for the second contact, whose name is "Bad Row", after the
            // rebuild has already started.
            w.exec(QStringLiteral("CREATE TRIGGER failing BEFORE INSERT ON tblBDAlarms WHEN NEW.Name = 'Bad Row' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        });
        QVERIFY(!RebuildBDAlarms());
        // The earlier rows are still in place, so the delete done at the start of the rebuild was
        // rolled back too.
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")), before);
        // Exactly one message, its text starting with the function's name.
        QCOMPARE(env.prompter.messageTexts().size(), 1);
        QVERIFY(env.prompter.messageTexts().first().startsWith(QLatin1String("Error in RebuildBDAlarms - ")));
    }

    void perContactWriterFollowsTheRowRule()
    {
        TestEnv env;
        // A common year, eight days before the 28th, so the 29 February birthday falls due on the
        // 21st.
        env.clock.current = QDateTime(QDate(2027, 2, 20), QTime(10, 0));
        const qint64 a = AddContact(QStringLiteral("O'Hara"), QStringLiteral("Smith, Jr."), QStringLiteral("2000-02-29"),
                                    QStringLiteral("2010-06-05"));
        // No birthday, and an anniversary already past this year, so its only row is due next
        // year.
        const qint64 b = AddContact(QStringLiteral("Bo"), Null(), Null(), QStringLiteral("2011-01-23"));
        DataChanged = false;
        // The writers take the caller's Writer, so all five writes happen inside this single
        // WriteData call.
        QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) {
            WriteBirthdayAlarm(w, a);
            WriteAnniversaryAlarm(w, a);
            WriteBirthdayAlarm(w, b);     // no birthday: no row
            WriteAnniversaryAlarm(w, b);
            WriteBirthdayAlarm(w, 999);   // no such contact: no row
        }));
        QVERIFY(DataChanged);
        // 29 February in a common year counts as the 28th.
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")),
                 QStringList{QStringLiteral("%1|O'Hara Smith, Jr.|February| 29|2027-02-21 00:00:00").arg(a)});
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")),
                 (QStringList{QStringLiteral("%1|O'Hara Smith, Jr.|June| 5|2027-05-29 00:00:00").arg(a),
                              QStringLiteral("%1|Bo |January| 23|2028-01-16 00:00:00").arg(b)}));

        // Writing again replaces the row of the key (the table holds one a key).
        env.clock.current = QDateTime(QDate(2027, 3, 1), QTime(10, 0));
        // Once the 28th has passed in a common year, the next occurrence is the 29th of the next,
        // a leap year, so the alarm moves to the 22nd.
        QVERIFY(WriteData(QStringLiteral("test"), [&](Writer& w) { WriteBirthdayAlarm(w, a); }));
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")),
                 QStringList{QStringLiteral("%1|O'Hara Smith, Jr.|February| 29|2028-02-22 00:00:00").arg(a)});
    }

    void deletesByKeyAndByContact()
    {
        TestEnv env;
        const qint64 a = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("1980-05-05"),
                                    QStringLiteral("2005-03-10"));
        const qint64 b = AddContact(QStringLiteral("Bo"), QStringLiteral("Ek"), QStringLiteral("1981-05-05"),
                                    QStringLiteral("2006-03-10"));
        QVERIFY(RebuildBDAlarms());
        QVERIFY(RebuildAVAlarms());

        DataChanged = false;
        // ReminderKey turns a contact ID into the key text the reminder tables use; only that row
        // goes.
        QVERIFY(DeleteBDAlarmByID(ReminderKey(a)));
        QVERIFY(DataChanged);
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")).size(), 1);
        QVERIFY(Rows(QStringLiteral("tblBDAlarms")).first().startsWith(QString::number(b) + QLatin1Char('|')));
        // An unknown key deletes nothing and still returns true.
        QVERIFY(DeleteAVAlarmByID(QStringLiteral("12345")));   // no such key: nothing
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")).size(), 2);

        // A contact goes with both its rows; the other contact keeps its own.
        QVERIFY(DeleteAddressByID(b));
        QVERIFY(Rows(QStringLiteral("tblBDAlarms")).isEmpty());
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")).size(), 1);
        QVERIFY(Rows(QStringLiteral("tblAVAlarms")).first().startsWith(QString::number(a) + QLatin1Char('|')));
        // Only the first contact is left in the address book.
        QSqlQuery q = PopRS(QStringLiteral("SELECT ID FROM tblAddressBook"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), a);
        QVERIFY(!q.next());

        // An ID no longer in the address book deletes nothing anywhere, even a
        // stray reminder row that carries that key.
        WriteData(QStringLiteral("test"), [&](Writer& w) {
            w.exec(QStringLiteral("INSERT INTO tblBDAlarms (BDID, Name) VALUES (?, 'Stray')"), {ReminderKey(b)});
        });
        // Returns true although the ID is gone, and leaves the stray row in place.
        QVERIFY(DeleteAddressByID(b));
        QCOMPARE(Rows(QStringLiteral("tblBDAlarms")).size(), 1);
        QCOMPARE(Rows(QStringLiteral("tblAVAlarms")).size(), 1);
    }
};

QTEST_MAIN(TestReminderRows)
#include "tst_reminderrows.moc"
