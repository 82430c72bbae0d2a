// The wizard's data-file side: the caregiver pair, the erase of a range, the
// schedule and switch-event writers, and that a failed write changes nothing.
#include "core/db.h"
#include "core/sharedstate.h"
#include "fakes.h"
#include "wizard/WizData.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace kv;

namespace {

// Params bind in order to the '?' placeholders, so every call site must pass them in the same
// order as the SQL text.
void Run(const QString& sql, const QVariantList& params = {})
{
    RunActionSQL(sql, params);
}

// Every row of a query as "a|b|c".
QStringList Rows(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    QSqlQuery q = PopRS(sql, params);
    while (q.next()) {
        QStringList cells;
        // A null cell prints as "NULL" so that it differs from an empty string; for example, an
        // empty CG2Name shows as nothing between two bars in "Ann Lee||3|7|0".
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ScheduleRows()
{
    // Ordering by date makes the comparisons independent of insertion order.
    return Rows(QStringLiteral("SELECT date, CG, CG1SplitTime FROM tblCGSchedule ORDER BY date"));
}

QStringList EventRows()
{
    // EventName is the second sort key, so events sharing a date, such as e3 and e4 on 2024-03-20,
    // always come out in the same order.
    return Rows(QStringLiteral("SELECT eventdate, EventName FROM tblEvents ORDER BY eventdate, EventName"));
}

void AddDay(const QString& date, int cg, int split)
{
    Run(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"), {date, cg, split});
}

void AddEvent(const QString& id, const QString& date, const QString& name)
{
    Run(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, publicevent) VALUES (?, ?, ?, 1)"),
        {id, name, date});
}

WizSchedule Daily(const QDate& first, int days)
{
    WizSchedule s;
    // Even days get share 72 with a "<6:00p>Bob" switch and odd days get 24 with "<6:00p>Ann", so
    // a run of N days always yields N switch events.
    for (int i = 0; i < days; ++i) {
        const QDate d = first.addDays(i);
        s.CGArray.push_back({d, i % 2 ? 24 : 72});
        s.CGEventArray.push_back({d, QStringLiteral("<6:00p>") + (i % 2 ? QStringLiteral("Ann") : QStringLiteral("Bob"))});
    }
    return s;
}

} // namespace

class tst_WizData : public QObject {
    Q_OBJECT

private slots:
    void getCGName_data()
    {
        QTest::addColumn<int>("cg");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "Caregiver 1";
        QTest::newRow("2") << 2 << "Caregiver 2";
        // Any number other than 1 names the second caregiver, including out-of-range values such
        // as 0 and 3.
        QTest::newRow("0 is the second") << 0 << "Caregiver 2";
        QTest::newRow("3 is the second") << 3 << "Caregiver 2";
    }
    void getCGName()
    {
        QFETCH(int, cg);
        QFETCH(QString, name);
        kv::test::TestEnv env;
        QCOMPARE(GetCGName(cg), name);
    }

    void getCGNameWithoutPair()
    {
        kv::test::TestEnv env;
        // With tblCGs empty, both caregiver numbers return the same error text instead of a name.
        Run(QStringLiteral("DELETE FROM tblCGs"));
        QCOMPARE(GetCGName(1), QStringLiteral("Error 305 - No CG data found.  Contact Quorvale."));
        QCOMPARE(GetCGName(2), QStringLiteral("Error 305 - No CG data found.  Contact Quorvale."));
    }

    void saveCaregiversReplacesThePair()
    {
        kv::test::TestEnv env;
        // The rows expected below show that the first name is trimmed, the empty second name stays
        // empty, and SplitColorCode is written as 0.
        QVERIFY(WizSaveCaregivers(QStringLiteral("  Ann Lee "), QString(), 3, 7));
        QVERIFY(DataChanged);
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name, CG2Name, CG1ColorCode, CG2ColorCode, SplitColorCode "
                                     "FROM tblCGs")),
                 QStringList{"Ann Lee||3|7|0"});
    }

    void saveCaregiversFailureKeepsTheOldPair()
    {
        kv::test::TestEnv env;
        // The trigger aborts every insert into tblCGs. The old pair still being present afterwards
        // shows that the removal of the old row is undone as well.
        Run(QStringLiteral("CREATE TRIGGER noPair BEFORE INSERT ON tblCGs BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY(!WizSaveCaregivers(QStringLiteral("Ann"), QStringLiteral("Bob"), 1, 2));
        QCOMPARE(Rows(QStringLiteral("SELECT CG1Name, CG2Name FROM tblCGs")), QStringList{"Caregiver 1|Caregiver 2"});
        // The failure reaches the user through the prompter, prefixed with the function's name.
        QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("Error in WizSaveCaregivers - ")));
    }

    void eraseRange()
    {
        kv::test::TestEnv env;
        // 2024-02-29 and 2024-04-01 sit just outside the range, which shows that both 03-01 and
        // 03-31 are inclusive.
        for (const QString& d : QStringList{"2024-02-29", "2024-03-01", "2024-03-15", "2024-03-31", "2024-04-01"})
            AddDay(d, 3, 40);
        // Only in-range events whose name starts with '<' are removed, which here means e2, e3 and
        // e6. "x<y" stays because its '<' is not the first character, and "Dentist" stays too.
        AddEvent("e1", "2024-02-29", "<6:00p>Bob");
        AddEvent("e2", "2024-03-01", "<6:00p>Ann");
        AddEvent("e3", "2024-03-20", "<typed by the user");
        AddEvent("e4", "2024-03-20", "Dentist");
        AddEvent("e5", "2024-03-05", "x<y");
        AddEvent("e6", "2024-03-31", "<9:00a>Bob");
        AddEvent("e7", "2024-04-01", "<6:00p>Bob");
        QVERIFY(WizEraseSchedule(QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QVERIFY(DataChanged);
        QCOMPARE(ScheduleRows(), (QStringList{"2024-02-29|3|40", "2024-04-01|3|40"}));
        QCOMPARE(EventRows(), (QStringList{"2024-02-29|<6:00p>Bob", "2024-03-05|x<y", "2024-03-20|Dentist",
                                           "2024-04-01|<6:00p>Bob"}));
    }

    void eraseReversedRangeDeletesNothing()
    {
        kv::test::TestEnv env;
        AddDay("2024-03-10", 1, 96);
        AddEvent("e1", "2024-03-10", "<6:00p>Ann");
        // A From after To is not an error: the call returns true and deletes no rows.
        QVERIFY(WizEraseSchedule(QDate(2024, 3, 31), QDate(2024, 3, 1)));
        QCOMPARE(ScheduleRows().size(), 1);
        QCOMPARE(EventRows().size(), 1);
    }

    // Hand-set days are replaced; each share gets its code; the range's old
    // switch events go and the new ones come in as public events.
    void writeSchedule()
    {
        kv::test::TestEnv env;
        AddDay("2024-05-01", 3, 50);
        AddDay("2024-05-02", 2, 0);
        AddDay("2024-05-04", 1, 96); // outside the range
        // "old" is an in-range switch event and is removed; "keep" has no leading '<' and
        // survives.
        AddEvent("old", "2024-05-02", "<1:00p>Someone");
        AddEvent("keep", "2024-05-02", "Dentist");

        WizSchedule s;
        // The expected rows show how a share maps to a caregiver code: 96 gives 1, 0 gives 2, and
        // 36 gives 3. The hand-set 05-01 row (3, 50) is overwritten, while 05-04 is left alone.
        s.CGArray = {{QDate(2024, 5, 1), 96}, {QDate(2024, 5, 2), 0}, {QDate(2024, 5, 3), 36}};
        // The stored name is trimmed and its '&' is doubled to "&&". The alarm fields come out as
        // NULL/0/0 and publicevent as 1.
        s.CGEventArray = {{QDate(2024, 5, 3), QStringLiteral("  <9:00a>Ann & Co ")}};
        QList<int> progress;
        QVERIFY(WizWriteSchedule(s, [&](int v) { progress << v; }));
        QVERIFY(DataChanged);
        QCOMPARE(ScheduleRows(),
                 (QStringList{"2024-05-01|1|96", "2024-05-02|2|0", "2024-05-03|3|36", "2024-05-04|1|96"}));
        QCOMPARE(Rows(QStringLiteral("SELECT eventdate, EventName, AlarmDateTime, AlarmYN, alarmonly, publicevent, "
                                     "EventNotes FROM tblEvents ORDER BY EventName")),
                 (QStringList{"2024-05-03|<9:00a>Ann && Co|NULL|0|0|1|NULL", "2024-05-02|Dentist|NULL|0|0|1|NULL"}));
        // Progress rises in steps and stops at 99, never reporting 100.
        QCOMPARE(progress.first(), 33);
        QVERIFY(progress.contains(66));
        QCOMPARE(progress.last(), 99);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    }

    void writeWithoutSwitches()
    {
        kv::test::TestEnv env;
        WizSchedule s;
        s.CGArray = {{QDate(2024, 1, 8), 96}};
        // No progress callback is passed here, and an empty CGEventArray writes day rows but no
        // events.
        QVERIFY(WizWriteSchedule(s));
        QCOMPARE(ScheduleRows(), QStringList{"2024-01-08|1|96"});
        QVERIFY(EventRows().isEmpty());
    }

    // The clock-made form: seconds since midnight, two random digits, the number.
    void eventIdsAreClockMadeAndUnique()
    {
        kv::test::TestEnv env;
        // 21:30:00 is 77400 seconds after midnight, and every identifier must begin with that
        // number.
        env.clock.current = QDateTime(QDate(2024, 1, 1), QTime(21, 30, 0));
        QVERIFY(WizWriteSchedule(Daily(QDate(2024, 1, 1), 12)));
        const QStringList ids = Rows(QStringLiteral("SELECT EventID FROM tblEvents"));
        QCOMPARE(ids.size(), 12);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 12);
        // After the two random digits comes the switch number; the smallest captured number being
        // "1" shows that numbering starts at 1.
        const QRegularExpression form(QStringLiteral("^77400\\d\\d(\\d+)$"));
        QStringList numbers;
        for (const QString& id : ids) {
            const auto m = form.match(id);
            QVERIFY2(m.hasMatch(), qPrintable(id));
            numbers << m.captured(1);
        }
        numbers.sort();
        QCOMPARE(numbers.first(), QStringLiteral("1"));
    }

    void eventIdTakenGetsASuffix()
    {
        kv::test::TestEnv env;
        env.clock.current = QDateTime(QDate(2024, 1, 1), QTime(9, 30, 0, 250));
        // The identifier joins the clock part "3420025" for this time, the random value 7 padded
        // to "07", and the switch number 1.
        QCOMPARE(SwitchEventID(env.clock.current.time(), 7, 1), QStringLiteral("3420025071"));
        // Every identifier the first switch could get is taken already.
        for (int r = 0; r < 100; ++r) AddEvent(SwitchEventID(env.clock.current.time(), r, 1), "2023-01-01", "Old");
        WizSchedule s;
        s.CGArray = {{QDate(2024, 1, 1), 72}};
        s.CGEventArray = {{QDate(2024, 1, 1), QStringLiteral("<6:00p>Bob")}};
        // With all 100 random values for switch 1 already taken, the writer still succeeds by
        // appending "-2" to a fresh identifier.
        QVERIFY(WizWriteSchedule(s));
        const QStringList ids = Rows(QStringLiteral("SELECT EventID FROM tblEvents WHERE EventName = ?"),
                                     {QStringLiteral("<6:00p>Bob")});
        QCOMPARE(ids.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^3420025\\d\\d1-2$")).match(ids.first()).hasMatch(),
                 qPrintable(ids.first()));
        // The result is 100 old rows plus one new row; the 2023 rows lie outside the range, so
        // none is removed.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tblEvents")), QStringList{"101"});
    }

    // A write that fails half-way (a day row or a switch event) leaves the range
    // exactly as it was: the erase and the rows already written are rolled back.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        // The 2024-01-20 day row is refused after the earlier days of the month have already been
        // written.
        QTest::newRow("fails on the 20th day") << "CREATE TRIGGER failDay BEFORE INSERT ON tblCGSchedule "
                                                  "WHEN NEW.date = '2024-01-20' BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        // The trigger counts existing '<' events. Because the writer removes the range's old
        // switch events (s1, s2) first, the count starts at zero and the sixth new switch is
        // refused.
        QTest::newRow("fails on the 6th switch") << "CREATE TRIGGER failEvent BEFORE INSERT ON tblEvents "
                                                    "WHEN (SELECT count(*) FROM tblEvents WHERE "
                                                    "substr(EventName, 1, 1) = '<') >= 5 "
                                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END";
    }
    void failedWriteChangesNothing()
    {
        QFETCH(QString, trigger);
        kv::test::TestEnv env;
        // The seeded rows lie inside the written range, so a missing rollback of the erase would
        // make them vanish and the comparisons below would fail.
        AddDay("2024-01-05", 3, 10);
        AddDay("2024-01-25", 1, 96);
        AddEvent("s1", "2024-01-05", "<2:30a>Ann");
        AddEvent("s2", "2024-01-25", "<8:00p>Bob");
        AddEvent("s3", "2024-01-25", "Dentist");
        Run(trigger);
        // The snapshots are taken after the trigger exists; creating it changes no rows.
        const QStringList days = ScheduleRows();
        const QStringList events = EventRows();

        QVERIFY(!WizWriteSchedule(Daily(QDate(2024, 1, 1), 31)));
        QCOMPARE(ScheduleRows(), days);
        QCOMPARE(EventRows(), events);
        // The database's own error text is passed on to the user's message.
        QVERIFY(env.prompter.messageTexts().last().contains(QStringLiteral("disk full")));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output must be included for
// its slots to exist. QTEST_MAIN then runs every private slot, and each _data slot feeds its rows
// to the test of the same name.
QTEST_MAIN(tst_WizData)
#include "tst_wizdata.moc"
