/*
 * Builds the data files the benchmarks read and supplies run helpers. A seeded generator fills a
 * copy of the blank data file with thirty years of schedule, events, journal, expenses, contacts,
 * to-dos and children, each group written in its own WriteData call in a fixed order. A second
 * generator writes a few rows with very long texts around one day. Both work through
 * FillFromBlank, which swaps the program's data file path to the copy and back, and both are
 * reached through cached file getters that rebuild a file when it is older than the blank file or
 * the executable. Small helpers refuse unscripted dialogs, run end-of-run steps and silence the
 * alarm timer.
 */
#include "benchdata.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/ReminderRows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#ifndef KV2_BLANK_DATA_FILE
#error "KV2_BLANK_DATA_FILE must name the blank data file"
#endif

namespace {

// These counts and lists set the size and the look of the generated file; changing any of them, or
// the order of the random draws, changes every row that follows for a given seed.
constexpr int JournalCount = 20000;
constexpr int ExpenseCount = 5000;
constexpr int TripCount = 5000;
constexpr int EventRowCount = 5000;   // events, switch events and free alarms together
constexpr int FreeAlarmCount = 600;
constexpr int SwitchEventYears = 10;  // switch events for the last years of the schedule
constexpr int ContactCount = 2000;
constexpr int ToDoCount = 500;
constexpr int ChildCount = 10;

const QString CG1Name = QStringLiteral("Mom");
const QString CG2Name = QStringLiteral("Dad");

// Stands in for the message boxes when nothing may wait for a person. Each message is printed to
// stderr as "title: text". An Ok box answers Ok, an OkCancel box answers Cancel, and any other
// buttons answer No. Input and file questions come back empty.
class ConsolePrompter final : public kv::Prompter {
public:
    kv::MsgAnswer message(const QString& title, const QString& text, kv::MsgButtons buttons,
                          kv::MsgIcon) override
    {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(title), title.isEmpty() ? "" : ": ", qPrintable(text));
        switch (buttons) {
        case kv::MsgButtons::Ok: return kv::MsgAnswer::Ok;
        case kv::MsgButtons::OkCancel: return kv::MsgAnswer::Cancel;
        default: return kv::MsgAnswer::No;
        }
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// Every random choice in the generators goes through one instance. With a fixed seed, the same
// calls in the same order give the same file.
class Gen {
public:
    explicit Gen(quint32 seed) : rng_(seed) {}

    // Returns a value from 0 up to n - 1; between is inclusive at both ends, so between(5, 7)
    // gives 5, 6 or 7.
    int below(int n) { return static_cast<int>(rng_.bounded(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& l) { return l.at(below(static_cast<int>(l.size()))); }
    // Both ends are possible: the offset runs from 0 up to the full day count.
    QDate dayIn(const QDate& from, const QDate& to)
    {
        return from.addDays(below(static_cast<int>(from.daysTo(to)) + 1));
    }
    // The minutes fall on a quarter hour (0, 15, 30 or 45) and the seconds anywhere from 0 to 59.
    QTime timeOfDay(int fromHour, int toHour)
    {
        return QTime(between(fromHour, toHour), below(4) * 15, below(60));
    }
    // The digits are independent, so the result can start with zero, for example "047".
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i) s += QChar(u'0' + below(10));
        return s;
    }

private:
    QRandomGenerator rng_;
};

const QStringList FirstNames = {
    "James", "Mary", "Robert", "Patricia", "John", "Jennifer", "Michael", "Linda", "David", "Elizabeth",
    "William", "Barbara", "Richard", "Susan", "Joseph", "Jessica", "Thomas", "Sarah", "Carlos", "Karen",
    "Daniel", "Nancy", "Matthew", "Lisa", "Anthony", "Betty", "Mark", "Margaret", "José", "Sandra",
    "Steven", "Ashley", "Paul", "Kimberly", "Andrew", "Emily", "Joshua", "Donna", "Kenneth", "Michelle",
    "Zoë", "Renée", "Siobhan", "Björn", "Chloé", "Ahmed", "Mei", "Priya", "Olga", "Kwame"};
const QStringList LastNames = {
    "Smith", "Johnson", "Williams", "Brown", "Jones", "Garcia", "Miller", "Davis", "Rodriguez", "Martinez",
    "Hernandez", "Lopez", "Gonzalez", "Wilson", "Anderson", "Thomas", "Taylor", "Moore", "Jackson", "Martin",
    "Lee", "Perez", "Thompson", "White", "Harris", "Sanchez", "Clark", "Ramirez", "Lewis", "Robinson",
    "O'Brien", "McDonald", "Nguyen", "Müller", "Østergaard", "D'Angelo", "van der Berg", "Kowalski",
    "Schmidt", "Okafor"};
const QStringList Streets = {"Oak St.", "Maple Ave.", "Main St.", "Elm Dr.", "Cedar Ln.", "Pine Ct.",
                             "Washington Blvd.", "Lakeview Rd.", "Hillcrest Way", "Sunset Pkwy."};
const QStringList Cities = {"Springfield", "Riverside", "Franklin", "Greenville", "Bristol", "Clinton",
                            "Fairview", "Salem", "Madison", "Georgetown"};
const QStringList States = {"CA", "TX", "NY", "OH", "IL", "WA", "OR", "FL", "GA", "MA"};
const QStringList Companies = {"Acme Corp.", "Riverside Pediatrics", "Lincoln Elementary",
                               "Smith & Jones, Attorneys", "First National Bank", "Bright Start Daycare",
                               "City Dental Group", "Hope Counseling"};
const QStringList ContactNotes = {"Pediatrician's nurse line", "Soccer coach, Tuesdays",
                                  "Met at mediation.\r\nPrefers e-mail.", "Babysitter - $12/hr",
                                  "Grandma's neighbour", "Lawyer's paralegal"};

const QStringList JournalCategories = {"School", "Medical", "Exchanges", "Phone Calls", "Court", "Activities"};
const QStringList JournalSentences = {
    "Picked the kids up from school at 3:15.",
    "Exchange was on time; no problems.",
    "The other parent was 40 minutes late for the exchange.",
    "Emma said she had a great weekend & wants to go back to the lake.",
    "Called the school about the field trip permission slip.",
    "Doctor's appointment went well; next check-up in six months.",
    "Homework was not done when the children arrived.",
    "Soccer game moved to Saturday morning because of rain.",
    "We talked on the phone for about ten minutes about summer plans.",
    "Medication (amoxicillin) given at 8 a.m. and 8 p.m.",
    "Mediator's office confirmed the appointment for next month.",
    "Jake forgot his backpack at the other house again.",
    "Parent-teacher conference: reading is improving, math needs work.",
    "Crème brûlée for dessert at Grandma's — the kids loved it.",
    "Text messages about the holiday schedule were not answered."};
const QStringList ExpenseItems = {"School lunch", "Doctor co-pay", "Daycare", "Clothing", "Soccer fees",
                                  "Prescription", "Birthday gift", "Haircut", "School supplies", "Field trip",
                                  "Piano lessons", "Dental cleaning", "Summer camp deposit", "Shoes",
                                  "Tutoring (math)", "Eyeglasses"};
const QStringList TripItems = {"Exchange at school", "Exchange at McDonald's", "Drive to Dr. Patel",
                               "Soccer practice", "Piano lesson", "Court hearing", "Mediation",
                               "Dentist", "Grandma's house", "Birthday party", "Swim meet"};
const QStringList EventNames = {"Soccer practice", "Dentist appointment", "Parent-teacher conference",
                                "Piano lesson", "Birthday party at Sam's", "Mom && Dad meeting",
                                "Pick up && drop off at Grandma's", "Court hearing", "Mediation session",
                                "School play", "Swim meet", "Spring break starts", "Report cards",
                                "Camp registration due", "Q&&A night at school", "Orthodontist"};
const QStringList AlarmMessages = {"Call the school[vbCrLf]about the field trip", "Pay daycare",
                                   "Send the schedule to the mediator", "-", "Pick up prescription",
                                   "Renew library books[vbCrLf]and return the DVDs", "Order birthday cake"};
const QStringList ToDoNames = {"Buy school supplies", "Schedule dentist", "Sign permission slip",
                               "Renew passport", "Call insurance about claim", "Register for camp",
                               "Copy report cards for lawyer", "Update emergency contacts",
                               "Return library books", "Book flu shots"};
const QStringList Priorities = {QStringLiteral("\u00A0"), "1 - High", "2 - Medium", "3 - Low"};
const QStringList ChildNames = {"Emma Johnson", "Jake Johnson", "Lily Johnson", "Noah Johnson",
                                "Ava Johnson", "Liam Johnson", "Mia Johnson", "Ethan Johnson",
                                "Zoë Johnson", "Lucas Johnson"};

// The area code runs from 201 to 989, followed by three and four random digits.
QString Phone(Gen& g)
{
    return QStringLiteral("(%1) %2-%3").arg(g.between(201, 989)).arg(g.digits(3), g.digits(4));
}

// 29 February in a common year counts as 28 February.
QDate Occurrence(int year, const QDate& d)
{
    const QDate o(year, d.month(), d.day());
    return o.isValid() ? o : QDate(year, 2, 28);
}

// Finds the next occurrence on or after today (this year's, or next year's once it has passed) and
// returns midnight seven days before it; that time can already lie in the past when the occurrence
// is less than a week away.
QDateTime FirstAlarmTime(const QDate& d, const QDate& today)
{
    QDate o = Occurrence(today.year(), d);
    if (o < today) o = Occurrence(today.year() + 1, d);
    return QDateTime(o.addDays(-7), QTime(0, 0));
}

// Turns quarter hours into a 12-hour text with an a or p suffix: 54 gives h = 13 and m = 30, so
// "1:30p", and 0 gives "12:00a".
QString TimeText(int quarterHours)
{
    const int h = quarterHours / 4;
    const int m = (quarterHours % 4) * 15;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2%3")
        .arg(h12)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QLatin1Char('a') : QLatin1Char('p'));
}

// Time-stamp identifiers, unique: a suffix when the text is already taken.
QString UniqueId(QSet<QString>& taken, const QString& base)
{
    QString id = base;
    // Tries base, then base_2, base_3 and so on until a text is free, and records the one it
    // returns.
    for (int n = 2; taken.contains(id); ++n) id = base + QLatin1Char('_') + QString::number(n);
    taken.insert(id);
    return id;
}

QString StampId(QSet<QString>& taken, const QDateTime& when)
{
    // Month, day and hour are not zero-padded, so once the separators are removed two moments can
    // give the same digits (month 1 day 11 and month 11 day 1 both start "111"); UniqueId then
    // adds a suffix.
    QString s = when.toString(QStringLiteral("M/d/yyyy H:mm:ss"));
    s.remove(QLatin1Char('/')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    return UniqueId(taken, s);
}

QString JournalText(Gen& g)
{
    QString text;
    // 70% of entries are one paragraph and the rest have 2 to 4; each paragraph holds 1 to 5
    // sentences joined by spaces, and paragraphs are joined by CRLF.
    const int paragraphs = g.chance(70) ? 1 : g.between(2, 4);
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0) text += QStringLiteral("\r\n");
        const int sentences = g.between(1, 5);
        for (int s = 0; s < sentences; ++s) {
            if (s > 0) text += QLatin1Char(' ');
            text += g.pick(JournalSentences);
        }
    }
    return text;
}

struct Switch {
    QDate day;
    int time;      // quarter hours after midnight
    int takesOver; // 1 or 2
};

// Alternating weeks: Monday and Tuesday with caregiver 1, Wednesday and Thursday
// with caregiver 2, Friday to Sunday alternating; a change of hands falls on the
// day itself as a split at the exchange time. A few days are swapped (holidays).
void WriteSchedule(kv::Writer& w, Gen& g, QList<Switch>& switches)
{
    // Qt numbers Monday as 1, so this steps back to the Monday of the first day's week. Since the
    // anchor is never after a day of the range, daysTo stays non-negative and the week parity
    // below is well defined.
    const QDate anchor = BenchFirstDay.addDays(1 - BenchFirstDay.dayOfWeek()); // a Monday
    const int exchangeTimes[] = {36, 60, 64, 68, 72, 76};
    int previous = 0;
    for (QDate d = BenchFirstDay; d <= BenchLastDay; d = d.addDays(1)) {
        const bool weekA = (anchor.daysTo(d) / 7) % 2 == 0;
        int owner = 0;
        switch (d.dayOfWeek()) {
        case 1: case 2: owner = 1; break;
        case 3: case 4: owner = 2; break;
        default: owner = weekA ? 1 : 2; break;
        }
        // About one day in fifty goes to the other caregiver; 3 - owner swaps 1 and 2.
        if (g.chance(2)) owner = 3 - owner;

        int cg = owner;
        // A whole day is stored as caregiver 1 with split 96 or caregiver 2 with split 0. The
        // first day has no previous owner, so it is never a split.
        int split = owner == 1 ? 96 : 0;
        if (previous != 0 && owner != previous) {
            // The exchange time is one of six quarter-hour times with up to two quarter hours of
            // jitter, held within 1 to 95, so a split day never collapses into a whole day.
            const int t = qBound(1, exchangeTimes[g.below(6)] + g.between(-2, 2), 95);
            cg = 3;
            // CG 3 marks the split. When caregiver 1 hands over at t = 60, the split is 60; when
            // caregiver 1 takes over at t = 60, it is 36.
            split = previous == 1 ? t : 96 - t;
            switches.append({d, t, owner});
        }
        previous = owner;
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
               {kv::DbDate(d), cg, split});
    }
}

void WriteEvents(kv::Writer& w, Gen& g, const QList<Switch>& switches)
{
    QSet<QString> taken;
    const QString insert = QStringLiteral(
        "INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, publicevent, "
        "EventNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // A null value of string type, used for every column left empty.
    const QVariant none(QMetaType(QMetaType::QString));

    // The wizard's switch events of the last years.
    const QDate switchFrom = BenchLastDay.addYears(-SwitchEventYears).addDays(1);
    // The running count is appended to the random base, which keeps the base texts distinct, and
    // UniqueId still guards against clashes.
    int run = 0;
    int written = 0;
    for (const Switch& s : switches) {
        if (s.day < switchFrom) continue;
        const QString base = QString::number(g.between(20000, 86399)) + g.digits(2) + g.digits(2) +
                             QString::number(++run);
        // The name carries the exchange time in angle brackets and then the incoming caregiver's
        // name, for example "<1:30p>Dad".
        const QString name = QLatin1Char('<') + TimeText(s.time) + QLatin1Char('>') +
                             (s.takesOver == 1 ? CG1Name : CG2Name);
        w.exec(insert, {UniqueId(taken, base), name, kv::DbDate(s.day), none, 0, 0, 1, none});
        ++written;
    }

    // Free alarms: armed, no day of their own.
    for (int i = 0; i < FreeAlarmCount; ++i) {
        const QDate due = g.dayIn(BenchFirstDay, BenchLastDay);
        const QDateTime alarm(due, QTime(g.between(6, 21), g.below(60)));
        // The creation moment, from one hour to thirty days before the alarm, only feeds the
        // time-stamp identifier.
        const QDateTime made = alarm.addSecs(-g.between(3600, 30 * 86400));
        w.exec(insert, {StampId(taken, made), g.pick(AlarmMessages), none, kv::DbDateTime(alarm), 1, 1, 0, none});
        ++written;
    }

    // Ordinary events fill the rest, public and private, some with a reminder.
    while (written < EventRowCount) {
        const QDate day = g.dayIn(BenchFirstDay, BenchLastDay);
        const QDateTime made(day.addDays(-g.between(1, 60)), g.timeOfDay(7, 22));
        const bool reminder = g.chance(30);
        // 30% of events get an alarm on the day before at a daytime hour; those events also have
        // AlarmYN set to 1.
        const QVariant alarm = reminder ? kv::DbDateTime(QDateTime(day.addDays(-1), g.timeOfDay(7, 20))) : none;
        const QVariant notes = g.chance(5) ? QVariant(QStringLiteral("Carried over from the old calendar")) : none;
        w.exec(insert, {StampId(taken, made), g.pick(EventNames), kv::DbDate(day), alarm, reminder ? 1 : 0, 0,
                        g.chance(60) ? 1 : 0, notes});
        ++written;
    }
}

void WriteJournal(kv::Writer& w, Gen& g)
{
    for (const QString& c : JournalCategories)
        w.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {c});
    for (int i = 0; i < JournalCount; ++i) {
        // "General" is not among the inserted categories, and 40% of entries use it.
        const QString category = g.chance(40) ? QStringLiteral("General") : g.pick(JournalCategories);
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
               {kv::DbDate(g.dayIn(BenchFirstDay, BenchLastDay)), category, JournalText(g)});
    }
}

void WriteExpensesAndTrips(kv::Writer& w, Gen& g)
{
    for (int i = 0; i < ExpenseCount; ++i) {
        const kv::Money amount = static_cast<kv::Money>(g.between(100, 60000)) * 100; // whole cents
        w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
               {kv::DbDate(g.dayIn(BenchFirstDay, BenchLastDay)), g.pick(ExpenseItems), amount});
    }
    for (int i = 0; i < TripCount; ++i) {
        // Mileage runs from 0.5 to 150.0 in steps of a tenth.
        const double miles = g.between(5, 1500) / 10.0;
        w.exec(QStringLiteral(
                   "INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) VALUES (?, ?, ?)"),
               {kv::DbDate(g.dayIn(BenchFirstDay, BenchLastDay)), g.pick(TripItems), miles});
    }
}

const QString InsertBDAlarm = QStringLiteral(
    "INSERT INTO tblBDAlarms (BDID, Name, BD_Month, BD_Day, nextalarmdatetime) VALUES (?, ?, ?, ?, ?)");
const QString InsertAVAlarm = QStringLiteral(
    "INSERT INTO tblAVAlarms (AVID, Name, AV_Month, AV_Day, nextalarmdatetime) VALUES (?, ?, ?, ?, ?)");

// The contact's row id is the key, the month is written as its name, and the day is written as a
// number after a leading space.
void WriteReminderRow(kv::Writer& w, const QString& insert, qint64 id, const QString& name, const QDate& d)
{
    w.exec(insert, {QString::number(id), name, kv::MonthName(d.month()), QLatin1Char(' ') + QString::number(d.day()),
                    kv::DbDateTime(FirstAlarmTime(d, BenchToday))});
}

void WriteContacts(kv::Writer& w, Gen& g)
{
    const QVariant none(QMetaType(QMetaType::QString));
    // Returns v with the given percent chance and a null string otherwise. The values of the
    // braced list below are evaluated left to right, so the random draws keep a fixed order.
    auto maybe = [&](int percent, const QString& v) { return g.chance(percent) ? QVariant(v) : none; };
    for (int i = 0; i < ContactCount; ++i) {
        const QString first = g.pick(FirstNames);
        const QString last = g.pick(LastNames);
        const QDate birthday = g.chance(70) ? g.dayIn(QDate(1935, 1, 1), QDate(2020, 12, 31)) : QDate();
        const QDate anniversary = g.chance(25) ? g.dayIn(QDate(1960, 1, 1), QDate(2024, 12, 31)) : QDate();
        // A contact without an email address gets a single space rather than a null. The address
        // is built from the lower-cased name with spaces and apostrophes removed.
        QString email = QStringLiteral(" ");
        if (g.chance(60)) {
            QString local = QString(first + QLatin1Char('.') + last).toLower();
            local.remove(QLatin1Char(' ')).remove(QLatin1Char('\''));
            email = local + QStringLiteral("@example.com");
        }
        // Three two-digit parts in the ranges 00 to 23, 00 to 59 and 00 to 59; duplicates between
        // contacts are possible.
        const QString keystring = QStringLiteral("%1%2%3")
                                      .arg(g.between(0, 23), 2, 10, QLatin1Char('0'))
                                      .arg(g.below(60), 2, 10, QLatin1Char('0'))
                                      .arg(g.below(60), 2, 10, QLatin1Char('0'));
        w.exec(QStringLiteral(
                   "INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, streetaddress, "
                   "city, State, Zip, country, homephone, workphone, cellphone, pager, email, birthday, "
                   "anniversary, notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {keystring, first, maybe(30, QString(QChar(u'A' + g.below(26))) + QLatin1Char('.')), last,
                maybe(30, g.pick(Companies)),
                maybe(85, QString::number(g.between(10, 9999)) + QLatin1Char(' ') + g.pick(Streets)),
                maybe(85, g.pick(Cities)), maybe(85, g.pick(States)), maybe(85, g.digits(5)),
                maybe(20, QStringLiteral("USA")), maybe(60, Phone(g)), maybe(40, Phone(g)), maybe(70, Phone(g)),
                maybe(3, Phone(g)), email, kv::DbDate(birthday), kv::DbDate(anniversary),
                maybe(30, g.pick(ContactNotes))});
        // Read right after the contact insert, so the reminder rows point at the new contact.
        const qint64 id = w.lastInsertId();
        const QString name = first + QLatin1Char(' ') + last;
        if (birthday.isValid()) WriteReminderRow(w, InsertBDAlarm, id, name, birthday);
        if (anniversary.isValid()) WriteReminderRow(w, InsertAVAlarm, id, name, anniversary);
    }
}

void WriteToDosAndChildren(kv::Writer& w, Gen& g)
{
    for (int i = 0; i < ToDoCount; ++i) {
        // 30% of to-dos carry one fixed far-off due date; the rest fall within the last three
        // years of the schedule.
        const QDate due = g.chance(70) ? g.dayIn(BenchLastDay.addYears(-3), BenchLastDay) : QDate(2099, 1, 1);
        const QString notes = g.chance(50) ? QStringLiteral(" ") : g.pick(JournalSentences);
        w.exec(QStringLiteral(
                   "INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) VALUES (?, ?, ?, ?, ?)"),
               {g.pick(ToDoNames), kv::DbDate(due), g.pick(Priorities), notes, g.chance(40) ? 1 : 0});
    }
    for (int i = 0; i < ChildCount; ++i) {
        const QString name = ChildNames.at(i);
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name,
                QStringLiteral("Born %1.\r\nShoe size %2.")
                    .arg(g.dayIn(QDate(2008, 1, 1), QDate(2022, 12, 31)).toString(QStringLiteral("M/d/yyyy")))
                    .arg(g.between(10, 40)),
                QStringLiteral("Lincoln Elementary\r\nTeacher: Mrs. %1\r\nRoom %2")
                    .arg(g.pick(LastNames))
                    .arg(g.between(100, 230)),
                QStringLiteral("Mon/Tue with Mom, Wed/Thu with Dad, weekends alternate.\r\nExchange at school."),
                JournalText(g)});
    }
    // No WHERE clause, so every row of tblCGs gets the two names.
    w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {CG1Name, CG2Name});
}

} // namespace

namespace {
// Counts every dialog the modal runner turned away, so a caller can tell that a benchmark ran into
// an unscripted dialog.
int refusedDialogs = 0;
}

void InstallUnattendedModalRunner()
{
    // Replaces the modal run of every dialog: nothing is shown, the dialog's title and class go to
    // stderr, and the caller sees Rejected as if the user had cancelled.
    kv::SetModalRunner([](QDialog& d) {
        ++refusedDialogs;
        std::fprintf(stderr, "kv2bench: a benchmark opened the dialog \"%s\" (%s) without scripting it; refused\n",
                     qPrintable(d.windowTitle()), d.metaObject()->className());
        return static_cast<int>(QDialog::Rejected);
    });
}

int RefusedDialogs()
{
    return refusedDialogs;
}

namespace {
// A function-local static, so steps can be registered from any other static initialiser without
// depending on initialisation order.
std::vector<std::function<void()>>& RunEndSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}
} // namespace

void AtRunEnd(std::function<void()> destroy)
{
    RunEndSteps().push_back(std::move(destroy));
}

// Runs the steps in reverse order of registration. Each step is moved out and popped before it
// runs, so a step that registers a further step still gets that step run by the loop.
void EndRun()
{
    auto& steps = RunEndSteps();
    while (!steps.empty()) {
        const std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        step();
    }
}

// Stopping alone is not enough, because other code could start the timer again; dropping every
// timeout connection keeps even a restarted timer from reaching the alarm handling.
void QuietAlarmTimer(QTimer* tmrAlarms)
{
    tmrAlarms->stop();
    QObject::disconnect(tmrAlarms, &QTimer::timeout, nullptr, nullptr);
}

void InstallConsolePrompter()
{
    // Static, because the services table keeps only a pointer to the prompter.
    static ConsolePrompter prompter;
    kv::services().prompter = &prompter;
}

namespace {

// A private copy of the blank data file at path, filled by fill while it is the
// data file; the data file before comes back after. False (and no file) when
// the copy or the fill failed.
bool FillFromBlank(const QString& path, const std::function<bool()>& fill)
{
    const QString blank = QStringLiteral(KV2_BLANK_DATA_FILE);
    if (!QFileInfo(blank).isFile()) {
        std::fprintf(stderr, "No blank data file at %s\n", qPrintable(blank));
        return false;
    }
    const QString previousPath = kv::DataFilePath;
    // Whatever the fill does to DataChanged is undone, together with the path.
    const bool previousChanged = kv::DataChanged;
    // Closed first, so that the fill works on the new path, and closed again after the fill, so
    // that nothing holds the copy once the old path is back.
    kv::CloseDataFile();
    QFile::remove(path);
    if (!QFile::copy(blank, path)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    // Gives the owner read and write access so the copy can be filled, whatever the permissions of
    // the blank file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kv::DataFilePath = path;
    const bool ok = fill();
    kv::CloseDataFile();
    kv::DataFilePath = previousPath;
    kv::DataChanged = previousChanged;
    if (!ok) QFile::remove(path);
    return ok;
}

} // namespace

bool GenerateBenchData(const QString& path, quint32 seed)
{
    // One generator runs through all the steps in this order, and the schedule step must come
    // first because the events step reads the switches it collects. The && stops at the first
    // WriteData call that fails.
    return FillFromBlank(path, [seed] {
        Gen g(seed);
        QList<Switch> switches;
        return kv::WriteData(QStringLiteral("GenerateSchedule"),
                             [&](kv::Writer& w) { WriteSchedule(w, g, switches); }) &&
               kv::WriteData(QStringLiteral("GenerateEvents"), [&](kv::Writer& w) { WriteEvents(w, g, switches); }) &&
               kv::WriteData(QStringLiteral("GenerateJournal"), [&](kv::Writer& w) { WriteJournal(w, g); }) &&
               kv::WriteData(QStringLiteral("GenerateExpenses"),
                             [&](kv::Writer& w) { WriteExpensesAndTrips(w, g); }) &&
               kv::WriteData(QStringLiteral("GenerateContacts"), [&](kv::Writer& w) { WriteContacts(w, g); }) &&
               kv::WriteData(QStringLiteral("GenerateToDo"), [&](kv::Writer& w) { WriteToDosAndChildren(w, g); });
    });
}

namespace {

// Lines of about 200 characters, each ending in breakText, cut to chars: what a
// person pastes from a long letter. The tag starts every line, so rows differ.
QString LinesOf(const QString& tag, qsizetype chars, const QString& breakText = QStringLiteral("\r\n"))
{
    // Every line is about 200 characters plus the break text; whole lines are appended until the
    // text reaches at least chars, then it is cut, so the last line usually ends mid-sentence and
    // chars = 0 gives an empty text.
    const QString line = tag + QStringLiteral(": picked the children up at school at 3:15 as agreed; the other "
                                              "caregiver was forty minutes late for the exchange again and did "
                                              "not call ahead \u2014 noted at 4:02 pm.") +
                         breakText;
    QString t;
    t.reserve(chars + line.size());
    while (t.size() < chars) t += line;
    t.truncate(chars);
    return t;
}

} // namespace

bool GenerateLongTextData(const QString& path, const LongTextOptions& o)
{
    const QDate today = o.today.isValid() ? o.today : QDate::currentDate();
    // A size in characters, not bytes: with mib = 2, each long text holds 2,097,152 characters.
    const qsizetype big = qsizetype(o.mib) * 1024 * 1024;
    const qsizetype bounded = LongBoundedChars;
    auto longText = [&](const QString& tag) { return LinesOf(tag, big); };
    auto boundedText = [&](const QString& tag) { return LinesOf(tag, bounded); };
    // The days of the long rows: today, the day before, the day after, and so on.
    auto dayOf = [&](int i) {
        // i = 0 gives today, 1 the day before, 2 the day after, 3 two days before, and so on.
        const int k = (i + 1) / 2;
        return today.addDays(i % 2 ? -k : k);
    };
    // With due alarms, the time lies an hour before now, so the alarms are already due; without
    // them, it is 9:00 the next day.
    const QDateTime alarmAt = o.dueAlarms ? QDateTime(today, QTime::currentTime()).addSecs(-3600)
                                          : QDateTime(today.addDays(1), QTime(9, 0));
    const QVariant none(QMetaType(QMetaType::QString));

    return FillFromBlank(path, [&] {
        return kv::WriteData(QStringLiteral("GenerateLongTexts"), [&](kv::Writer& w) {
            w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"),
                   {boundedText(QStringLiteral("Caregiver one")), boundedText(QStringLiteral("Caregiver two"))});
            // A fortnight of schedule around the day: whole days and split days.
            for (int d = -7; d <= 7; ++d) {
                // Every third offset is a split day at 60; the others alternate, so d = -1 gives
                // caregiver 1, d = -2 caregiver 2 and d = -3 a split. C++ keeps the sign in %, and
                // a non-zero remainder of -1 still counts as true.
                const int cg = d % 3 == 0 ? 3 : (d % 2 ? 1 : 2);
                w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"),
                       {kv::DbDate(today.addDays(d)), cg, cg == 3 ? 60 : (cg == 1 ? 96 : 0)});
            }
            for (int c = 0; c < 4; ++c)
                w.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"),
                       {boundedText(QStringLiteral("Category %1").arg(c))});
            const QString event = QStringLiteral(
                "INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmDateTime, AlarmYN, alarmonly, publicevent, "
                "EventNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            // Each row adds two journal entries (one long, one short in a category that is not
            // listed), a found entry, an expense, a trip, three events, a to-do, a contact with
            // both reminders and a child.
            for (int i = 0; i < o.rows; ++i) {
                const QDate day = dayOf(i);
                const QString n = QString::number(i);
                w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                       {kv::DbDate(day), boundedText(QStringLiteral("Category %1").arg(i % 4)),
                        longText(QStringLiteral("Entry ") + n)});
                w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                       {kv::DbDate(day), boundedText(QStringLiteral("Unlisted category ") + n),
                        QStringLiteral("A short entry.")});
                w.exec(QStringLiteral("INSERT INTO tblJournalTemp (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                       {kv::DbDate(day), boundedText(QStringLiteral("Category 0")),
                        longText(QStringLiteral("Found entry ") + n)});
                w.exec(QStringLiteral("INSERT INTO tblExpenses (expdate, expdescription, expamount) VALUES (?, ?, ?)"),
                       {kv::DbDate(day), boundedText(QStringLiteral("Expense ") + n), 125000});
                w.exec(QStringLiteral("INSERT INTO tblMileage (mentrydate, mentrydescription, mentrymiles) "
                                      "VALUES (?, ?, 12.5)"),
                       {kv::DbDate(day), boundedText(QStringLiteral("Trip ") + n)});
                // An event of the day with a long name and notes, a short one with
                // long notes and an alarm, and a free alarm of one long line.
                w.exec(event, {boundedText(QStringLiteral("Event ID a") + n), boundedText(QStringLiteral("Event ") + n),
                               kv::DbDate(day), none, 0, 0, i % 2, longText(QStringLiteral("Event notes ") + n)});
                // Alarm times move a minute per row, and the free alarm sits 30 seconds later, so
                // no two alarms of the file share a time.
                w.exec(event, {boundedText(QStringLiteral("Event ID b") + n), QStringLiteral("Dentist ") + n,
                               kv::DbDate(day), kv::DbDateTime(alarmAt.addSecs(60 * i)), 1, 0, 1,
                               longText(QStringLiteral("Dentist notes ") + n)});
                // The free alarm is one long line broken with the "[vbCrLf]" marker instead of
                // CRLF, as in the alarm messages of the main generator.
                w.exec(event, {boundedText(QStringLiteral("Event ID c") + n),
                               LinesOf(QStringLiteral("Alarm ") + n, big, QStringLiteral("[vbCrLf]")), none,
                               kv::DbDateTime(alarmAt.addSecs(60 * i + 30)), 1, 1, 0, none});
                w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {boundedText(QStringLiteral("To-do ") + n), kv::DbDate(day),
                        boundedText(QStringLiteral("Priority ") + n), longText(QStringLiteral("To-do notes ") + n),
                        i % 2});
                // The key, the 15 fields, the two dates and the notes make 19 values, one for each
                // of the 19 columns, in order; index 1 is the first name and index 3 the last
                // name.
                QVariantList contact{boundedText(QStringLiteral("Key ") + n)};
                for (const char* field : {"First", "Middle", "Last", "Company", "Street", "Street 2", "City", "State",
                                          "Zip", "Country", "Home phone", "Work phone", "Cell phone", "Pager",
                                          "E-mail"})
                    contact.append(boundedText(QLatin1String(field) + QLatin1Char(' ') + n));
                contact << kv::DbDate(day.addYears(-30)) << kv::DbDate(day.addYears(-5))
                        << longText(QStringLiteral("Contact notes ") + n);
                w.exec(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, "
                                      "streetaddress, StreetAddress2, city, State, Zip, country, homephone, workphone, "
                                      "cellphone, pager, email, birthday, anniversary, notes) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       contact);
                const QString id = kv::ReminderKey(w.lastInsertId());
                const QString name = kv::ReminderName(contact.at(1), contact.at(3));
                // Without due alarms, the reminder falls at midnight seven days before the day,
                // one year later.
                const QVariant remindAt =
                    kv::DbDateTime(o.dueAlarms ? alarmAt : QDateTime(day.addDays(-7), QTime(0, 0)).addYears(1));
                w.exec(QStringLiteral("INSERT INTO tblBDAlarms (BDID, Name, BD_Month, BD_Day, nextalarmdatetime) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {id, name, kv::MonthName(day.month()), kv::ReminderDayText(day.day()), remindAt});
                w.exec(QStringLiteral("INSERT INTO tblAVAlarms (AVID, Name, AV_Month, AV_Day, nextalarmdatetime) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {id, name, kv::MonthName(day.month()), kv::ReminderDayText(day.day()), remindAt});
                w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, geninfo, schoolinfo, scheduleinfo, medinfo) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {boundedText(QStringLiteral("Child ") + n), longText(QStringLiteral("General ") + n),
                        longText(QStringLiteral("School ") + n), longText(QStringLiteral("Schedule ") + n),
                        longText(QStringLiteral("Medical ") + n)});
            }
        });
    });
}

QString BenchDataFile()
{
    // Set only after a file is in place, so a failed generation returns an empty text and is tried
    // again on the next call.
    static QString cached;
    if (!cached.isEmpty()) return cached;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kvbench.kvb"));
    const QFileInfo have(path);
    // A new blank file (schema) or a rebuilt generator makes the old file stale.
    const QDateTime blankTime = QFileInfo(QStringLiteral(KV2_BLANK_DATA_FILE)).lastModified();
    const QDateTime toolTime = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    // Rebuilt when the file is missing or older than either the blank data file or this
    // executable.
    if (!have.isFile() || have.lastModified() < qMax(blankTime, toolTime)) {
        // Written under another name first, so a broken run never leaves a half file behind.
        const QString part = path + QStringLiteral(".part");
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(path));
        if (!GenerateBenchData(part, BenchDefaultSeed)) return QString();
        // The old file is removed first because QFile::rename does not overwrite an existing
        // target.
        QFile::remove(path);
        if (!QFile::rename(part, path)) return QString();
    }
    cached = path;
    return cached;
}

// There is one file per size and per calendar day, and it is not cached in memory, so each call
// checks the file's age again.
QString LongTextDataFile(int mib)
{
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString stem = QStringLiteral("kvlong%1-").arg(mib);
    const QString path = folder.filePath(stem + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                         QStringLiteral(".kvb"));
    const QFileInfo have(path);
    const QDateTime blankTime = QFileInfo(QStringLiteral(KV2_BLANK_DATA_FILE)).lastModified();
    const QDateTime toolTime = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    if (have.isFile() && have.lastModified() >= qMax(blankTime, toolTime)) return path;
    // Files of other days go: their texts sit around another day.
    for (const QString& old : folder.entryList({stem + QStringLiteral("*.kvb")}, QDir::Files))
        QFile::remove(folder.filePath(old));
    const QString part = path + QStringLiteral(".part");
    std::fprintf(stderr, "Generating %s ...\n", qPrintable(path));
    LongTextOptions o;
    o.mib = mib;
    if (!GenerateLongTextData(part, o)) return QString();
    if (!QFile::rename(part, path)) return QString();
    return path;
}
