#include "backup/ImportEngine.h"

#include "alarms/EventRows.h"
#include "backup/KV1Source.h"
#include "calendar/CGColours.h"
#include "calendar/Caregivers.h"
#include "calendar/DayCaregiver.h"
#include "core/StoredValues.h"
#include "core/atomicfile.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "journal/JournalRows.h"
#include "records/RecordRows.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace kv {
namespace {

constexpr int DayQuarters = 96;

// --- reading and checking the first edition's tables ------------------------------

// What a field must hold for the import.
enum class Need { Text, Date, Flag, Amount, Number };

struct Field {
    const char* name;
    Need need;
    bool required;   // a null here refuses the import (a null text reads as empty)
};

void Refuse(const QString& text)
{
    prompter().message(QString(), text + QStringLiteral("\n\nNothing was imported."), MsgButtons::Ok,
                       MsgIcon::Warning);
}

bool Accepts(Need need, KV1Type t)
{
    switch (need) {
    case Need::Text: return t == KV1Type::Text || t == KV1Type::Int;
    case Need::Date: return t == KV1Type::Date;
    case Need::Flag: return t == KV1Type::Bool || t == KV1Type::Int;
    case Need::Amount: return t == KV1Type::Money || t == KV1Type::Int || t == KV1Type::Float;
    case Need::Number: return t == KV1Type::Int || t == KV1Type::Float || t == KV1Type::Money;
    }
    return false;
}

QString NeedWord(Need need)
{
    switch (need) {
    case Need::Text: return QStringLiteral("text");
    case Need::Date: return QStringLiteral("dates");
    case Need::Flag: return QStringLiteral("yes/no values");
    case Need::Amount: return QStringLiteral("amounts");
    case Need::Number: return QStringLiteral("numbers");
    }
    return QString();
}

// An amount as ten-thousandths; none when it is beyond what Money holds.
std::optional<Money> AmountOf(KV1Type type, const QVariant& v)
{
    constexpr qint64 WholeLimit = std::numeric_limits<qint64>::max() / MoneyScale;
    switch (type) {
    case KV1Type::Money: return v.toLongLong();
    case KV1Type::Int: {
        const qint64 whole = v.toLongLong();
        if (whole > WholeLimit || whole < -WholeLimit) return std::nullopt;
        return whole * MoneyScale;
    }
    default: return MoneyFromDouble(v.toDouble());
    }
}

// One value in the form the import works with: QString (never null), QDateTime
// (invalid for none), bool, or qint64 (an amount in ten-thousandths).
QVariant Convert(Need need, KV1Type type, const QVariant& v)
{
    switch (need) {
    case Need::Text:
        if (v.isNull()) return QString(QLatin1String(""));
        return type == KV1Type::Int ? QString::number(v.toLongLong()) : v.toString();
    case Need::Date: return v.isNull() ? QDateTime() : v.toDateTime();
    case Need::Flag:
        // The first edition's yes is -1; any value but 0 is yes.
        return !v.isNull() && (type == KV1Type::Bool ? v.toBool() : v.toLongLong() != 0);
    case Need::Amount:
        if (v.isNull()) return QVariant();
        if (const std::optional<Money> m = AmountOf(type, v)) return qint64(*m);
        return QVariant();
    case Need::Number:
        if (v.isNull()) return QVariant();
        if (type == KV1Type::Money) return qint64(v.toLongLong() / MoneyScale);
        if (type == KV1Type::Float) return qint64(std::llround(v.toDouble()));
        return qint64(v.toLongLong());
    }
    return QVariant();
}

// The table's rows with the fields in the order given, converted; false after
// telling the user what is wrong. Only the first maxRows rows are checked when
// the import reads no more of them.
bool Extract(const KV1Table& t, const QList<Field>& fields, QList<QVariantList>* out, int maxRows = -1)
{
    QList<int> cols;
    for (const Field& f : fields) {
        const int c = t.column(QString::fromLatin1(f.name));
        if (c < 0) {
            Refuse(QStringLiteral("The table %1 of the Kestrava 1 data file has no field %2.")
                       .arg(t.name, QString::fromLatin1(f.name)));
            return false;
        }
        if (!Accepts(f.need, t.types[c])) {
            Refuse(QStringLiteral("The field %2 of the table %1 in the Kestrava 1 data file does not hold %3.")
                       .arg(t.name, QString::fromLatin1(f.name), NeedWord(f.need)));
            return false;
        }
        cols << c;
    }
    out->clear();
    const int n = maxRows < 0 ? int(t.rows.size()) : std::min(int(t.rows.size()), maxRows);
    out->reserve(n);
    for (int r = 0; r < n; ++r) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant& v = t.rows[r][cols[i]];
            if (fields[i].required && v.isNull() && fields[i].need != Need::Text) {
                Refuse(QStringLiteral("Row %1 of the table %2 in the Kestrava 1 data file has no %3.")
                           .arg(r + 1)
                           .arg(t.name, QString::fromLatin1(fields[i].name)));
                return false;
            }
            const QVariant value = Convert(fields[i].need, t.types[cols[i]], v);
            // Only expenses hold amounts. A currency value is always kept; a number
            // past what Money holds, or none at all, stops the import before
            // anything is written.
            if (fields[i].need == Need::Amount && !v.isNull()) {
                if (value.isNull()) {
                    Refuse(QStringLiteral("Row %1 of the table %2 in the Kestrava 1 data file has an amount in %3 "
                                          "that Kestrava 2 cannot keep exactly: it is too large or not a number.  "
                                          "Click \"Back\" and clear \"Expense Entries\" to import the other data.")
                               .arg(r + 1)
                               .arg(t.name, QString::fromLatin1(fields[i].name)));
                    return false;
                }
            }
            row << value;
        }
        *out << row;
    }
    return true;
}

// One value as a row writer will store it, with the first edition's field it
// comes from.
struct StoredField {
    const char* source;   // the first edition's field
    const char* target;   // the data file's column
    QVariant value;       // as written: a QString, or null for none
    qsizetype room = 0;   // characters the writer may still add to it
};
using StoredOf = std::function<QList<StoredField>(const QVariantList&)>;

// The values of every row the import would write, held to the rules a restore
// (and so every backup) holds the data file to; false after telling the user of
// the first that breaks one, before anything is written.
bool KeepsEveryValue(const QString& sourceTable, const QString& targetTable, const QString& choice,
                     const QList<QVariantList>& rows, const StoredOf& stored)
{
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (const StoredField& f : stored(rows[r])) {
            const QString target = QString::fromLatin1(f.target);
            const ValueForm form = FormOf(targetTable, target);
            const ValueProblem problem = ProblemOf(
                form, f.room ? QVariant(f.value.toString() + QString(f.room, QLatin1Char('0'))) : f.value);
            if (problem == ValueProblem::None) continue;
            const QString row = QStringLiteral("Row %1 of the table %2 in the Kestrava 1 data file has ")
                                    .arg(r + 1)
                                    .arg(sourceTable);
            const QString field = QString::fromLatin1(f.source);
            QString what;
            switch (problem) {
            case ValueProblem::TooLong:
                what = QStringLiteral("a text of %1 characters in %2, longer than the %3 characters Kestrava 2 keeps "
                                      "there.")
                           .arg(QLocale().toString(f.value.toString().size()), field,
                                QLocale().toString(LongestOf(form) - f.room));
                break;
            case ValueProblem::NoDay:
            case ValueProblem::NoTime: {
                const QDate day = QDate::fromString(f.value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
                what = form == ValueForm::Day || form == ValueForm::DateTime || !day.isValid()
                           ? QStringLiteral("a date in %1 that Kestrava 2 cannot keep.").arg(field)
                           : QStringLiteral("a date in %1, %2, that Kestrava 2 cannot show: its dates run from %3 "
                                            "to %4.")
                                 .arg(field, ShortDate(day), ShortDate(QDate(100, 1, 1)),
                                      ShortDate(QDate(9999, 12, 31)));
                break;
            }
            default:
                what = QStringLiteral("a text in %1 that is not whole Unicode text, which Kestrava 2 cannot keep.")
                           .arg(field);
                break;
            }
            Refuse(row + what +
                   QStringLiteral("  Click \"Back\" and clear \"%1\" to import the other data.").arg(choice));
            return false;
        }
    }
    return true;
}

QString DateKey(const QDateTime& dt)
{
    return dt.date().toString(Qt::ISODate);
}

// SQLite's NOCASE: ASCII letters fold, nothing else does.
QString AsciiFold(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
    return out;
}

QString Key(std::initializer_list<QString> parts)
{
    QString k;
    for (const QString& p : parts) {
        k += p;
        k += QChar(0x1F);
    }
    return k;
}

QString TextOf(const QVariant& v)
{
    return v.isNull() ? QString(QLatin1String("")) : v.toString();
}

// --- the copy loop -------------------------------------------------------------------

struct CopyKind {
    QString routine;
    QString caption;
    QList<QVariantList> rows;
    std::function<void()> loadKeys;                         // the data file's rows, read once
    std::function<bool(const QVariantList&)> isDuplicate;   // checks and remembers the row's key
    std::function<void(Writer&, const QVariantList&)> insert;
};

// A duplicate test by a text key: a row is a duplicate when its key is among the
// data file's keys (loaded into keys) or those of the rows copied before it.
std::function<bool(const QVariantList&)> DuplicateByKey(std::shared_ptr<QSet<QString>> keys,
                                                       std::function<QString(const QVariantList&)> keyOf)
{
    return [keys = std::move(keys), keyOf = std::move(keyOf)](const QVariantList& r) {
        const QString key = keyOf(r);
        if (keys->contains(key)) return true;
        keys->insert(key);
        return false;
    };
}

bool RunCopyKind(CopyKind& kind, ImportBar& bar)
{
    const qint64 count = kind.rows.isEmpty() ? 1 : kind.rows.size();
    bar.SetCaption(kind.caption);
    bar.SetValue(0);
    if (kind.rows.isEmpty()) return true;
    kind.loadKeys();
    for (qint64 start = 0; start < kind.rows.size(); start += ImportBatchSize) {
        const qint64 end = std::min<qint64>(start + ImportBatchSize, kind.rows.size());
        const bool ok = WriteData(kind.routine, [&](Writer& w) {
            for (qint64 n = start; n < end; ++n) {
                const QVariantList& row = kind.rows[n];
                if (!kind.isDuplicate(row)) kind.insert(w, row);
                bar.ShowBar();
                bar.SetValue(RoundHalfEven(n * 100, count));
            }
        }, MarksChange::No);
        if (!ok) return false;
        bar.Yield();
    }
    return true;
}

// --- the kinds --------------------------------------------------------------------------

// An event's identifier is its key: a row whose identifier is taken is the same
// event when its name and day match the row under that identifier or under one
// of its suffixed forms ("-2", "-3", ...); otherwise it is added under the next
// free suffix.
CopyKind EventKind(QList<QVariantList> rows)
{
    auto groups = std::make_shared<QHash<QString, QSet<QString>>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportCalendarEvents");
    k.caption = QStringLiteral("Importing Calendar Events");
    k.rows = std::move(rows);
    k.loadKeys = [groups] {
        static const QRegularExpression suffixed(QStringLiteral("^(.*)-([2-9]|[1-9][0-9]+)$"));
        QSqlQuery q = PopRS(QStringLiteral("SELECT EventID, EventName, eventdate FROM tblEvents"));
        while (q.next()) {
            const QString id = q.value(0).toString();
            const QString content = Key({TextOf(q.value(1)), DateFromDb(q.value(2)).toString(Qt::ISODate)});
            (*groups)[id].insert(content);
            const auto m = suffixed.match(id);
            if (m.hasMatch()) (*groups)[m.captured(1)].insert(content);
        }
    };
    k.isDuplicate = [groups](const QVariantList& r) {
        const QString content = Key({r[1].toString(), DateKey(r[2].toDateTime())});
        QSet<QString>& group = (*groups)[r[0].toString()];
        if (group.contains(content)) return true;
        group.insert(content);
        return false;
    };
    k.insert = [](Writer& w, const QVariantList& r) {
        EventRow e;
        e.EventID = r[0].toString();
        e.EventName = r[1].toString();   // the first edition's stored form
        e.eventdate = r[2].toDateTime().date();
        e.AlarmYN = r[3].toBool();
        e.publicevent = r[4].toBool();
        e.EventNotes = r[5].toString();
        const QDateTime alarm = r[6].toDateTime();
        if (alarm.isValid()) e.AlarmDateTime = QDateTime(alarm.date(), alarm.time());
        e.alarmonly = false;
        InsertEventRow(w, e, TakenID::AddSuffix);
    };
    return k;
}

CopyKind JournalKind(QList<QVariantList> rows)
{
    auto keys = std::make_shared<QSet<QString>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportJournal");
    k.caption = QStringLiteral("Importing Journal Entries");
    k.rows = std::move(rows);
    k.loadKeys = [keys] {
        QSqlQuery q = PopRS(QStringLiteral("SELECT JDate, JEntry FROM tblJournal WHERE JCategory = ? COLLATE BINARY"),
                            {GeneralCategory});
        while (q.next()) keys->insert(Key({DateFromDb(q.value(0)).toString(Qt::ISODate), TextOf(q.value(1))}));
    };
    k.isDuplicate = DuplicateByKey(
        keys, [](const QVariantList& r) { return Key({DateKey(r[1].toDateTime()), r[0].toString()}); });
    k.insert = [](Writer& w, const QVariantList& r) {
        InsertJournalRow(w, JournalRow{r[1].toDateTime().date(), GeneralCategory, r[0].toString()});
    };
    return k;
}

CopyKind ExpenseKind(QList<QVariantList> rows)
{
    auto keys = std::make_shared<QSet<QString>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportExpenses");
    k.caption = QStringLiteral("Importing Expense Entries");
    k.rows = std::move(rows);
    k.loadKeys = [keys] {
        QSqlQuery q = PopRS(QStringLiteral("SELECT expdate, expdescription, expamount FROM tblExpenses"));
        while (q.next())
            keys->insert(Key({DateFromDb(q.value(0)).toString(Qt::ISODate), TextOf(q.value(1)),
                              QString::number(q.value(2).toLongLong())}));
    };
    k.isDuplicate = DuplicateByKey(keys, [](const QVariantList& r) {
        return Key({DateKey(r[2].toDateTime()), r[0].toString(), QString::number(r[1].toLongLong())});
    });
    k.insert = [](Writer& w, const QVariantList& r) {
        InsertExpenseRow(w, ExpenseRow{r[2].toDateTime().date(), r[0].toString(), r[1].toLongLong()});
    };
    return k;
}

// The child info screen stores an apostrophe of a name as "¤".
QString StoredChildNameOf(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('\''), QChar(0x00A4));
    return s;
}

CopyKind ChildKind(QList<QVariantList> rows)
{
    auto keys = std::make_shared<QSet<QString>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportChildInfo");
    k.caption = QStringLiteral("Importing Child Information");
    k.rows = std::move(rows);
    // The name is the table's key, compared as the table does (ASCII letters
    // without regard to case).
    k.loadKeys = [keys] {
        QSqlQuery q = PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo"));
        while (q.next()) keys->insert(AsciiFold(TextOf(q.value(0))));
    };
    k.isDuplicate =
        DuplicateByKey(keys, [](const QVariantList& r) { return AsciiFold(StoredChildNameOf(r[0].toString())); });
    k.insert = [](Writer& w, const QVariantList& r) {
        InsertChildInfoRow(w, ChildInfoRow{StoredChildNameOf(r[0].toString()), r[1].toString(), r[2].toString(),
                                           r[3].toString(), r[4].toString()});
    };
    return k;
}

// What InsertEventRow may add to a taken identifier: "-" and a record count.
constexpr qsizetype EventIDSuffixRoom = 20;

const char* const ContactTexts[] = {"keystring", "firstname", "middlename", "lastname", "company", "streetaddress",
                                    "StreetAddress2", "city", "State", "Zip", "country", "homephone", "workphone",
                                    "cellphone", "pager", "email", "notes"};
constexpr int ContactTextCount = 17;   // then birthday, anniversary

CopyKind ContactKind(QList<QVariantList> rows)
{
    auto keys = std::make_shared<QSet<QString>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportAddressBook");
    k.caption = QStringLiteral("Importing Address Book");
    k.rows = std::move(rows);
    // keystring is only a time of day: the names must match as well.
    k.loadKeys = [keys] {
        QSqlQuery q = PopRS(QStringLiteral("SELECT keystring, firstname, middlename, lastname FROM tblAddressBook"));
        while (q.next())
            keys->insert(Key({TextOf(q.value(0)), TextOf(q.value(1)), TextOf(q.value(2)), TextOf(q.value(3))}));
    };
    k.isDuplicate = DuplicateByKey(keys, [](const QVariantList& r) {
        return Key({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()});
    });
    k.insert = [](Writer& w, const QVariantList& r) {
        ContactRow c;
        QString* texts[] = {&c.keystring, &c.firstname, &c.middlename, &c.lastname, &c.company,
                            &c.streetaddress, &c.StreetAddress2, &c.city, &c.State, &c.Zip,
                            &c.country, &c.homephone, &c.workphone, &c.cellphone, &c.pager,
                            &c.email, &c.notes};
        for (int i = 0; i < ContactTextCount; ++i) *texts[i] = r[i].toString();
        c.birthday = r[ContactTextCount].toDateTime().date();
        c.anniversary = r[ContactTextCount + 1].toDateTime().date();
        InsertContactRow(w, c);
    };
    return k;
}

CopyKind ToDoKind(QList<QVariantList> rows)
{
    auto keys = std::make_shared<QSet<QString>>();
    CopyKind k;
    k.routine = QStringLiteral("ImportToDoList");
    k.caption = QStringLiteral("Importing To-Do List");
    k.rows = std::move(rows);
    k.loadKeys = [keys] {
        QSqlQuery q = PopRS(QStringLiteral("SELECT Name FROM tblToDoList"));
        while (q.next()) keys->insert(TextOf(q.value(0)));
    };
    k.isDuplicate = DuplicateByKey(keys, [](const QVariantList& r) { return r[0].toString(); });
    k.insert = [](Writer& w, const QVariantList& r) {
        InsertToDoRow(w, ToDoRow{r[0].toString(), r[1].toDateTime().date(), r[2].toString(), r[4].toString(),
                                 r[3].toBool()});
    };
    return k;
}

// --- the schedule ------------------------------------------------------------------------

struct ScheduleSource {
    QList<QVariantList> caregivers;   // Caregiver, ColorCode: the first two rows
    QList<QVariantList> days;         // Caregiver, date
};

// A colour code the month painter cannot paint takes a default, and the user is told.
int UsableColour(int code, int other, const QString& name)
{
    if (code >= 1 && code <= CaregiverColourCount) return code;
    int chosen = 1;
    while (chosen == other && chosen < CaregiverColourCount) ++chosen;
    prompter().message(QString(),
                       QStringLiteral("Kestrava 1 gives the caregiver %1 the colour code %2, which Kestrava 2 does "
                                      "not have.  %1 is shown in %3 instead.")
                           .arg(name)
                           .arg(code)
                           .arg(CaregiverColourName(chosen)),
                       MsgButtons::Ok, MsgIcon::Information);
    return chosen;
}

// The day of a date text as the scratch file holds it ("2009-05-02", or that and
// " 18:00:00"); none for any other text.
QDate ScratchDay(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}( [0-9]{2}:[0-9]{2}:[0-9]{2})?$"));
    if (!form.match(text.toString()).hasMatch()) return QDate();
    return QDate::fromString(text.left(10).toString(), Qt::ISODate);
}

// Where the scratch record of name that starts at from ends (past its CR LF),
// with its day; -1 when the text there is not one. A name may hold a TAB or a
// line break, so a record is found by the name it starts with, and it ends at
// the first CR LF after that name and its TAB: a date text never holds either.
qsizetype ScratchRecordEnd(QStringView text, qsizetype from, const QString& name, QDate* day)
{
    const qsizetype dateFrom = from + name.size() + 1;
    if (dateFrom > text.size() || !text.sliced(from).startsWith(name) || text[dateFrom - 1] != QLatin1Char('\t'))
        return -1;
    const qsizetype crlf = text.indexOf(QStringLiteral("\r\n"), dateFrom);
    if (crlf < 0) return -1;
    *day = ScratchDay(text.sliced(dateFrom, crlf - dateFrom));
    return day->isValid() ? crlf + 2 : -1;
}

// The scratch file: one line per kept row (a row of one of the pair), the name,
// a TAB and the date text, then CR LF; each record read back is handed to add
// with its caregiver (1 or 2). False after telling the user.
bool WriteAndReadScratch(const QList<QVariantList>& days, const QString& name1, const QString& name2,
                         const std::function<void(const QDate&, int)>& add)
{
    QByteArray scratch;
    for (const QVariantList& d : days) {
        const QString name = d[0].toString();
        if (name != name1 && name != name2) continue;
        const QDateTime when = d[1].toDateTime();
        QString text = when.date().toString(Qt::ISODate);
        if (when.time() != QTime(0, 0)) text += QLatin1Char(' ') + when.time().toString(Qt::ISODate);
        scratch += (name + QLatin1Char('\t') + text + QStringLiteral("\r\n")).toUtf8();
    }
    const QString path = ImportScratchFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!WriteFileAtomically(path, scratch, &error)) {
        Refuse(QStringLiteral("The scratch file %1 could not be written: %2").arg(path, error));
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Refuse(QStringLiteral("The scratch file %1 could not be read back.").arg(path));
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());
    for (qsizetype at = 0; at < text.size();) {
        // Equal names are both caregiver 1. Where two differing names both read,
        // the caregiver would be a guess: ReadSchedule refuses such a pair, and
        // such a record is not read.
        QDate day1, day2;
        const qsizetype end1 = ScratchRecordEnd(text, at, name1, &day1);
        const qsizetype end2 = name2 == name1 ? -1 : ScratchRecordEnd(text, at, name2, &day2);
        if ((end1 < 0) == (end2 < 0)) {
            Refuse(QStringLiteral("The scratch file %1 holds a line the import cannot read.").arg(path));
            return false;
        }
        add(end1 >= 0 ? day1 : day2, end1 >= 0 ? 1 : 2);
        at = std::max(end1, end2);
    }
    return true;
}

// The caregiver pair and the schedule rows, checked; false after telling the user.
bool ReadSchedule(const KV1Table& cgs, ScheduleSource* out)
{
    // With one caregiver the pair cannot be made; the import leaves the choice to the user.
    if (cgs.rows.size() < 2) {
        Refuse(QStringLiteral("Kestrava 1 has fewer than two caregivers, so its parenting time schedule cannot "
                              "be imported.  Click \"Back\" and clear \"Parenting Time Schedule\" to import the "
                              "other data."));
        return false;
    }
    if (!Extract(cgs, {{"Caregiver", Need::Text, true}, {"ColorCode", Need::Number, true}}, &out->caregivers, 2))
        return false;
    const QString choice = QStringLiteral("Parenting Time Schedule");
    if (!KeepsEveryValue(cgs.name, QStringLiteral("tblCGs"), choice, out->caregivers, [](const QVariantList& r) {
            return QList<StoredField>{{"Caregiver", "CG1Name", r[0]}};
        }))
        return false;
    // The scratch file is read back by the names. When one name is the other, a
    // TAB, a date text and a CR LF (then anything), a record could be read as
    // either caregiver's, so the pair is refused before anything is written.
    const QString name1 = out->caregivers[0][0].toString();
    const QString name2 = out->caregivers[1][0].toString();
    for (int row = 1; row <= 2; ++row) {
        QDate day;
        if (ScratchRecordEnd(row == 1 ? name1 : name2, 0, row == 1 ? name2 : name1, &day) < 0) continue;
        Refuse(QStringLiteral("Row %1 of the table %2 in the Kestrava 1 data file has a name in Caregiver that "
                              "begins with the name in row %3, then a tab, a date and a line break, so Kestrava 2 "
                              "cannot tell the two caregivers' days apart.  Click \"Back\" and clear \"%4\" to "
                              "import the other data.")
                   .arg(row)
                   .arg(cgs.name)
                   .arg(3 - row)
                   .arg(choice));
        return false;
    }
    const auto days = PopKV1RS(QStringLiteral("tblCaregiverSchedule"));
    if (!days) return false;
    if (!Extract(*days, {{"Caregiver", Need::Text, true}, {"date", Need::Date, true}}, &out->days)) return false;
    // Only the pair's days are written.
    return KeepsEveryValue(days->name, QStringLiteral("tblCGSchedule"), choice, out->days, [&](const QVariantList& r) {
        const QString name = r[0].toString();
        if (name != name1 && name != name2) return QList<StoredField>{};
        return QList<StoredField>{{"date", "date", DbDate(r[1].toDateTime().date())}};
    });
}

bool RunSchedule(const ScheduleSource& src, ImportBar& bar)
{
    bar.ShowBar();
    bar.SetCaption(QStringLiteral("Importing Parenting Time Schedule"));

    const QString name1 = src.caregivers[0][0].toString();
    const QString name2 = src.caregivers[1][0].toString();
    const qint64 raw1 = src.caregivers[0][1].toLongLong();
    const qint64 raw2 = src.caregivers[1][1].toLongLong();
    const int code2Raw = (raw2 >= 1 && raw2 <= CaregiverColourCount) ? int(raw2) : 0;
    const int code1 = UsableColour(int(std::clamp<qint64>(raw1, -1, 9999)), code2Raw, name1);
    const int code2 = UsableColour(int(std::clamp<qint64>(raw2, -1, 9999)), code1, name2);
    struct Line {
        QDate day;
        int cg;
    };
    QList<Line> lines;
    // The scratch file is written and read back before anything is saved, so a
    // scratch file that fails leaves the data file as it was.
    if (!src.days.isEmpty() && !WriteAndReadScratch(src.days, name1, name2, [&lines](const QDate& day, int cg) {
            lines << Line{day, cg};
        }))
        return false;
    // The pair is replaced before the days, and stays when there are none.
    if (!SaveCaregiverPair(CaregiverPair{name1, name2, code1, code2}, QStringLiteral("ImportSchedule"))) return false;
    if (src.days.isEmpty()) return true;

    // Both passes in one write, so the days are replaced all together or not at
    // all. A day listed more than once ends with its last listed caregiver.
    const qint64 count = lines.size();
    const bool ok = WriteData(QStringLiteral("ImportSchedule"), [&](Writer& w) {
        for (qint64 n = 0; n < count; ++n) {
            w.exec(QStringLiteral("DELETE FROM tblCGSchedule WHERE date = ?"), {DbDate(lines[n].day)});
            bar.SetValue(RoundHalfEven(n * 66, count));
        }
        for (qint64 n = 0; n < count; ++n) {
            const Line& l = lines[n];
            WriteScheduleDayRow(w, l.day, l.cg, l.cg == 1 ? DayQuarters : 0);
            bar.SetValue(66 + RoundHalfEven(n * 33, count));
        }
    }, MarksChange::No);
    bar.Yield();
    return ok;
}

} // namespace

int RoundHalfEven(qint64 num, qint64 den)
{
    if (den <= 0) return 0;
    qint64 q = num / den;
    const qint64 r2 = 2 * (num % den);
    if (r2 > den || (r2 == den && (q % 2) != 0)) ++q;
    return int(q);
}

QString ImportScratchFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("temp.txt"));
}

bool RunKV1Import(const QString& choices, ImportBar& bar)
{
    auto chosen = [&choices](ImportKind k) { return choices.size() > k && choices.at(k) == QLatin1Char('1'); };

    // Everything is read and checked before the first write.
    ScheduleSource schedule;
    QList<CopyKind> copies;
    // A first edition without caregivers has no schedule to bring: that kind
    // ends with nothing changed, and the others go on.
    bool noCaregivers = false;
    if (chosen(ImportSchedule)) {
        const auto cgs = PopKV1RS(QStringLiteral("tblCaregivers"));
        if (!cgs) return false;
        noCaregivers = cgs->rows.isEmpty();
        if (!noCaregivers && !ReadSchedule(*cgs, &schedule)) return false;
    }
    struct Source {
        ImportKind kind;
        const char* table;
        QList<Field> fields;
        std::function<CopyKind(QList<QVariantList>)> make;
        const char* target;
        const char* choice;   // the kind's box on the wizard's fifth page
        StoredOf stored;
    };
    QList<Field> contactFields;
    for (int i = 0; i < ContactTextCount; ++i) contactFields << Field{ContactTexts[i], Need::Text, false};
    contactFields << Field{"birthday", Need::Date, false} << Field{"anniversary", Need::Date, false};
    // What each kind's row writer stores, field by field, as the kinds' insert routines write it.
    const QList<Source> sources = {
        {ImportCalendar, "tblEvents",
         {{"EventID", Need::Text, true}, {"EventName", Need::Text, true}, {"eventdate", Need::Date, true},
          {"AlarmYN", Need::Flag, true}, {"publicevent", Need::Flag, true}, {"EventNotes", Need::Text, false},
          {"AlarmDateTime", Need::Date, false}},
         EventKind, "tblEvents", "Other Calendar Events",
         [](const QVariantList& r) {
             const QDateTime alarm = r[6].toDateTime();
             // A taken identifier gets a suffix ("-2"): room is left for the longest.
             return QList<StoredField>{
                 {"EventID", "EventID", r[0], EventIDSuffixRoom},
                 {"EventName", "EventName", r[1]},
                 {"eventdate", "eventdate", DbDate(r[2].toDateTime().date())},
                 {"AlarmDateTime", "AlarmDateTime",
                  alarm.isValid() ? DbDateTime(QDateTime(alarm.date(), alarm.time())) : QVariant()},
                 {"EventNotes", "EventNotes", r[5]}};
         }},
        {ImportJournal, "tblNotes", {{"notes", Need::Text, true}, {"notedate", Need::Date, true}}, JournalKind,
         "tblJournal", "Journal Entries",
         [](const QVariantList& r) {
             return QList<StoredField>{{"notes", "JEntry", r[0]}, {"notedate", "JDate", DbDate(r[1].toDateTime().date())}};
         }},
        {ImportExpenses, "tblExpenses",
         {{"expdescription", Need::Text, true}, {"expamount", Need::Amount, true}, {"expdate", Need::Date, true}},
         ExpenseKind, "tblExpenses", "Expense Entries",
         [](const QVariantList& r) {
             return QList<StoredField>{{"expdescription", "expdescription", r[0]},
                                       {"expdate", "expdate", DbDate(r[2].toDateTime().date())}};
         }},
        {ImportChildInfo, "tblChildInfo",
         {{"FullName", Need::Text, true}, {"geninfo", Need::Text, true}, {"schoolinfo", Need::Text, true},
          {"scheduleinfo", Need::Text, true}, {"medinfo", Need::Text, true}},
         ChildKind, "tblChildInfo", "Child Information Data",
         [](const QVariantList& r) {
             return QList<StoredField>{{"FullName", "FullName", StoredChildNameOf(r[0].toString())},
                                       {"geninfo", "geninfo", r[1]},
                                       {"schoolinfo", "schoolinfo", r[2]},
                                       {"scheduleinfo", "scheduleinfo", r[3]},
                                       {"medinfo", "medinfo", r[4]}};
         }},
        {ImportContacts, "tblAddressBook", contactFields, ContactKind, "tblAddressBook", "Address Book Entries",
         [](const QVariantList& r) {
             QList<StoredField> fields;
             for (int i = 0; i < ContactTextCount; ++i)
                 fields << StoredField{ContactTexts[i], ContactTexts[i], r[i]};
             fields << StoredField{"birthday", "birthday", DbDate(r[ContactTextCount].toDateTime().date())}
                    << StoredField{"anniversary", "anniversary", DbDate(r[ContactTextCount + 1].toDateTime().date())};
             return fields;
         }},
        {ImportToDo, "tblToDoList",
         {{"Name", Need::Text, true}, {"duedate", Need::Date, false}, {"Priority", Need::Text, false},
          {"completed", Need::Flag, true}, {"notes", Need::Text, false}},
         ToDoKind, "tblToDoList", "To-Do List Data",
         [](const QVariantList& r) {
             const QDate due = r[1].toDateTime().date();
             return QList<StoredField>{{"Name", "Name", r[0]},
                                       {"duedate", "duedate", DbDate(due.isValid() ? due : ToDoNoDate)},
                                       {"Priority", "Priority", r[2]},
                                       {"notes", "notes", r[4]}};
         }},
    };
    for (const Source& s : sources) {
        if (!chosen(s.kind)) continue;
        const auto t = PopKV1RS(QString::fromLatin1(s.table));
        if (!t) return false;
        QList<QVariantList> rows;
        if (!Extract(*t, s.fields, &rows)) return false;
        if (!KeepsEveryValue(QString::fromLatin1(s.table), QString::fromLatin1(s.target),
                             QString::fromLatin1(s.choice), rows, s.stored))
            return false;
        // An event is found by its identifier: one without is refused like a missing date.
        if (s.kind == ImportCalendar)
            for (int r = 0; r < rows.size(); ++r)
                if (rows[r][0].toString().isEmpty()) {
                    Refuse(QStringLiteral("Row %1 of the table tblEvents in the Kestrava 1 data file has no EventID.")
                               .arg(r + 1));
                    return false;
                }
        copies << s.make(std::move(rows));
    }

    if (chosen(ImportSchedule)) {
        if (noCaregivers) {
            bar.ShowBar();
            bar.SetCaption(QStringLiteral("Importing Parenting Time Schedule"));
        } else if (!RunSchedule(schedule, bar)) {
            return false;
        }
    }
    for (CopyKind& k : copies)
        if (!RunCopyKind(k, bar)) return false;
    return true;
}

} // namespace kv
