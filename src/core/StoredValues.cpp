/*
 * Describes the data file's tables and checks values against the rules for their columns.
 * Entries() builds a static list once; each entry holds a table's record words, its column rules
 * (name, ValueForm and an optional condition under which the text is unbounded) and field words
 * keyed by lower-case column name. FormOf, RecordsOfTable, FieldOf and DataFileRules read that
 * list, matching names in any letter case. ProblemOf judges either a stored value (its kind and
 * bytes) or a QVariant about to be written. TargetOf maps each '?' of an INSERT or UPDATE to its
 * column rule, and FormOfBound settles the form from the values bound. CountedProblem and
 * RefusedWrite turn a problem into English sentences.
 */
#include "core/StoredValues.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace kv {

namespace {

// The number made of count ASCII digits at p; -1 when one is no digit.
int Digits(const char* p, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // Stops at the first non-digit: "2024" gives 2024 and "20a4" gives -1. The callers pass at
        // most four digits, so n cannot overflow.
        if (p[i] < '0' || p[i] > '9') return -1;
        n = n * 10 + (p[i] - '0');
    }
    return n;
}

// "yyyy-MM-dd" of a day that exists, as DbDate writes it (read by hand: a
// restore reads every day of the file).
bool IsDay(QByteArrayView s, QDate* day = nullptr)
{
    // Only the exact shape is accepted, so "2024-1-05" or "2024/01/05" fail here before any digits
    // are read.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    // Four digits of the year: a sign or a blank there reads as -1, which
    // QDate takes for the year 1 BC.
    const int year = Digits(s.data(), 4);
    if (year < 0) return false;
    // A month or day that is not two digits reads as -1, which makes the date invalid. So do
    // impossible days such as "2023-02-30" and the year "0000", since QDate has no year 0.
    const QDate d(year, Digits(s.data() + 5, 2), Digits(s.data() + 8, 2));
    if (!d.isValid()) return false;
    // The date is written out only when the caller asked for it and the text passed every check.
    if (day) *day = d;
    return true;
}

bool IsShownDay(QByteArrayView s)
{
    QDate d;
    // Valid days before the year 100, such as "0099-12-31", pass IsDay but are not shown days.
    return IsDay(s, &d) && d >= QDate(100, 1, 1);
}

// "yyyy-MM-dd HH:mm:ss", as DbDateTime writes it.
bool IsDateTime(QByteArrayView s)
{
    // The date part must pass the same checks as a Day. For example, "2024-02-30 10:00:00" fails
    // here.
    if (s.size() != 19 || s[10] != ' ' || s[13] != ':' || s[16] != ':' || !IsDay(s.first(10))) return false;
    const int h = Digits(s.data() + 11, 2), m = Digits(s.data() + 14, 2), sec = Digits(s.data() + 17, 2);
    // A non-digit reads as -1 and fails the lower bound. "24:00:00" and "23:60:00" fail the upper
    // bounds.
    return h >= 0 && h < 24 && m >= 0 && m < 60 && sec >= 0 && sec < 60;
}

// The length of valid UTF-8 in UTF-16 units, as the program counts a text.
qsizetype Utf16Length(QByteArrayView utf8)
{
    qsizetype n = 0;
    for (const char c : utf8) {
        const auto b = quint8(c);
        // Counts only lead bytes, skipping continuation bytes of the form 10xxxxxx. A four-byte
        // sequence (lead byte 0xF0 or above) lies outside the BMP, so it counts as two UTF-16
        // units; every shorter sequence counts as one.
        if ((b & 0xC0) != 0x80) n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

} // namespace

qsizetype LongestOf(ValueForm form)
{
    switch (form) {
    // The limit is room for two box texts plus one more character.
    case ValueForm::TwoBoxTexts: return 2 * LongestBoxText + 1;
    case ValueForm::EventNameText: return 2 * LongestBoxText + SwitchTimeRoom;
    default: return LongestBoxText;
    }
}

ValueProblem ProblemOf(ValueForm form, StoredKind kind, QByteArrayView bytes)
{
    // A null passes every form, and a Checked column is never faulted.
    if (kind == StoredKind::Null || form == ValueForm::Checked) return ValueProblem::None;
    // Only the Integer storage kind counts as a whole number; a Real, or a Text "12", gives
    // NotWhole.
    if (form == ValueForm::WholeNumber) return kind == StoredKind::Integer ? ValueProblem::None : ValueProblem::NotWhole;
    // The days the program reads by their text are texts: a number or blob that
    // spells one never equals the day the screens look for.
    const bool day = form == ValueForm::Day || form == ValueForm::ShownDay || form == ValueForm::ShownDayOrNone;
    // Storage kind is checked before the bytes are, so a day stored as a number is refused even
    // when its digits would spell a day.
    if ((day || form == ValueForm::DateTime) && kind != StoredKind::Text)
        return form == ValueForm::DateTime ? ValueProblem::NoTime : ValueProblem::NoDay;
    // A number's text is plain ASCII; a text, or a blob that Qt reads as the
    // text it spells, must be UTF-8.
    if ((kind == StoredKind::Text || kind == StoredKind::Blob) && !bytes.isValidUtf8()) return ValueProblem::NotText;
    switch (form) {
    case ValueForm::BoxText:
    case ValueForm::TwoBoxTexts:
    case ValueForm::EventNameText:
        // No more UTF-16 units than bytes: only a long one needs counting.
        return bytes.size() > LongestOf(form) && Utf16Length(bytes) > LongestOf(form) ? ValueProblem::TooLong
                                                                                      : ValueProblem::None;
    case ValueForm::Day: return IsDay(bytes) ? ValueProblem::None : ValueProblem::NoDay;
    case ValueForm::ShownDay: return IsShownDay(bytes) ? ValueProblem::None : ValueProblem::NoDay;
    case ValueForm::ShownDayOrNone:
        // An empty text means "no day" and is allowed here; any other text must be a shown day.
        return bytes.isEmpty() || IsShownDay(bytes) ? ValueProblem::None : ValueProblem::NoDay;
    case ValueForm::DateTime: return IsDateTime(bytes) ? ValueProblem::None : ValueProblem::NoTime;
    // Text, and every other form not listed, has no further rule.
    default: return ValueProblem::None;
    }
}

ValueProblem ProblemOf(ValueForm form, const QVariant& value)
{
    // A null QVariant takes the Null path, which passes every form.
    if (value.isNull()) return ProblemOf(form, StoredKind::Null, {});
    // Every write holds its values to these rules: a number's digits and a
    // bounded text's bytes are not needed to tell.
    switch (value.typeId()) {
    case QMetaType::Int:
    // Only Int and LongLong are treated as integers. Any other type not listed, such as bool or an
    // unsigned int, falls to the default branch and is judged as the text toString gives.
    case QMetaType::LongLong: return ProblemOf(form, StoredKind::Integer, {});
    case QMetaType::Double: return ProblemOf(form, StoredKind::Real, {});
    // The bytes are checked the same way a stored blob would be.
    case QMetaType::QByteArray: return ProblemOf(form, StoredKind::Blob, value.toByteArray());
    default: {
        // The data file keeps the text as UTF-8: a text of broken UTF-16 would not come back.
        const QString text = value.toString();
        // A QString can hold a lone surrogate, which cannot be stored as UTF-8.
        if (!QStringView(text).isValidUtf16()) return ValueProblem::NotText;
        switch (form) {
        case ValueForm::Text:
        case ValueForm::Checked: return ValueProblem::None;
        case ValueForm::BoxText:
        case ValueForm::TwoBoxTexts:
        case ValueForm::EventNameText:
            // QString::size() already counts UTF-16 units, the same unit that Utf16Length counts
            // for stored bytes.
            return text.size() > LongestOf(form) ? ValueProblem::TooLong : ValueProblem::None;
        // Days, times and whole numbers are judged by their UTF-8 bytes as stored Text; a text
        // handed to a WholeNumber column therefore gives NotWhole.
        default: return ProblemOf(form, StoredKind::Text, text.toUtf8());
        }
    }
    }
}

namespace {

// columns keeps the names as written, for rule lookups and messages; fields is keyed by lower-case
// name so FieldOf can find it in any letter case.
struct TableEntry {
    QString table;
    RecordWords records;
    QList<ColumnRule> columns;
    QHash<QString, FieldWords> fields;
};

// plural marks a field name that is grammatically plural even for one record, such as "notes";
// CountedWords then chooses "are" over "is".
FieldWords Field(const char* one, const char* many, bool plural = false)
{
    return {QString::fromLatin1(one), QString::fromLatin1(many), plural};
}

const QList<TableEntry>& Entries()
{
    // The lambda runs once, on the first call. Later calls return the same list, and the pointers
    // handed out by EntryOf and RuleOf stay valid.
    static const QList<TableEntry> entries = [] {
        using F = ValueForm;
        struct Col {
            const char* name;
            F form;
            FieldWords words;
            const char* unboundedWhen = nullptr;
        };
        auto table = [](const char* name, const char* one, const char* many, std::initializer_list<Col> cols) {
            TableEntry e{QString::fromLatin1(name), {QString::fromLatin1(one), QString::fromLatin1(many)}, {}, {}};
            for (const Col& c : cols) {
                e.columns << ColumnRule{QString::fromLatin1(c.name), c.form,
                                        c.unboundedWhen ? QString::fromLatin1(c.unboundedWhen) : QString()};
                // The lower-case key is what FieldOf's column.toLower() lookup relies on.
                e.fields.insert(QString::fromLatin1(c.name).toLower(), c.words);
            }
            return e;
        };
        const FieldWords name = Field("name", "names");
        const FieldWords date = Field("date", "dates");
        const FieldWords notes = Field("notes", "notes", true);
        const FieldWords number = Field("record number", "record numbers");
        // The birthday and anniversary reminder rows are alike.
        auto reminders = [&](const char* tableName, const char* one, const char* many, const char* id, const char* month,
                             const char* day) {
            // Both reminder tables share this column layout; only the table name, words and id,
            // month and day column names differ.
            return table(tableName, one, many,
                         {{id, F::BoxText, Field("contact number", "contact numbers")},
                          {"Name", F::TwoBoxTexts, name},
                          {month, F::BoxText, Field("month", "months")},
                          {day, F::BoxText, Field("day", "days")},
                          {"nextalarmdatetime", F::DateTime, Field("next alarm time", "next alarm times")}});
        };
        // A contact's two dates are told of together.
        const FieldWords contactDate = Field("birthday or anniversary", "birthdays or anniversaries");
        // CG and CG1SplitTime share one wording, so a problem in either column reads the same way.
        const FieldWords scheduleValue = Field("caregiver or time", "caregivers or times");
        // This order is the order DataFileRules returns, and the order EntryOf searches.
        return QList<TableEntry>{
            table("tblCGs", "caregiver", "caregivers",
                  {{"CG1Name", F::BoxText, name},
                   {"CG2Name", F::BoxText, name},
                   {"CG1ColorCode", F::Checked, Field("colour", "colours")},
                   {"CG2ColorCode", F::Checked, Field("colour", "colours")},
                   {"SplitColorCode", F::Checked, Field("colour of shared days", "colours of shared days")}}),
            table("tblCGSchedule", "day of the parenting time schedule", "days of the parenting time schedule",
                  {{"date", F::Day, date},
                   {"CG", F::WholeNumber, scheduleValue},
                   {"CG1SplitTime", F::WholeNumber, scheduleValue}}),
            table("tblEvents", "calendar event", "calendar events",
                  {{"EventID", F::BoxText, Field("identifier", "identifiers")},
                   {"EventName", F::EventNameText, name, "eventdate IS NULL"},
                   {"eventdate", F::Day, date},
                   {"AlarmDateTime", F::DateTime, Field("alarm time", "alarm times")},
                   {"AlarmYN", F::Checked, Field("alarm mark", "alarm marks")},
                   {"alarmonly", F::Checked, Field("alarm-only mark", "alarm-only marks")},
                   {"publicevent", F::Checked, Field("public mark", "public marks")},
                   {"EventNotes", F::Text, notes}}),
            table("tblJournal", "journal entry", "journal entries",
                  {{"JID", F::Checked, number},
                   {"JDate", F::Day, date},
                   {"JCategory", F::BoxText, Field("category", "categories")},
                   {"JEntry", F::Text, Field("text", "texts")}}),
            table("tblJournalCategories", "journal category", "journal categories", {{"CategoryName", F::BoxText, name}}),
            table("tblJournalTemp", "journal search result", "journal search results",
                  {{"JDate", F::Day, date},
                   {"JCategory", F::BoxText, Field("category", "categories")},
                   {"JEntry", F::Text, Field("text", "texts")}}),
            table("tblExpenses", "expense", "expenses",
                  {{"ExpID", F::Checked, number},
                   {"expdate", F::Day, date},
                   {"expdescription", F::BoxText, Field("description", "descriptions")},
                   {"expamount", F::Checked, Field("amount", "amounts")}}),
            table("tblMileage", "mileage entry", "mileage entries",
                  {{"mEntryID", F::Checked, number},
                   {"mentrydate", F::Day, date},
                   {"mentrydescription", F::BoxText, Field("description", "descriptions")},
                   {"mentrymiles", F::Checked, Field("distance", "distances")}}),
            table("tblToDoList", "to-do item", "to-do items",
                  {{"ID", F::Checked, number},
                   {"Name", F::BoxText, name},
                   {"duedate", F::ShownDay, Field("due date", "due dates")},
                   {"Priority", F::BoxText, Field("priority", "priorities")},
                   {"notes", F::Text, notes},
                   {"completed", F::Checked, Field("completion mark", "completion marks")}}),
            table("tblAddressBook", "contact", "contacts",
                  {{"ID", F::Checked, number},
                   {"keystring", F::BoxText, Field("key", "keys")},
                   {"firstname", F::BoxText, Field("first name", "first names")},
                   {"middlename", F::BoxText, Field("middle name", "middle names")},
                   {"lastname", F::BoxText, Field("last name", "last names")},
                   {"company", F::BoxText, Field("company", "companies")},
                   {"streetaddress", F::BoxText, Field("street address", "street addresses")},
                   {"StreetAddress2", F::BoxText, Field("second address line", "second address lines")},
                   {"city", F::BoxText, Field("city", "cities")},
                   {"State", F::BoxText, Field("state", "states")},
                   {"Zip", F::BoxText, Field("zip code", "zip codes")},
                   {"country", F::BoxText, Field("country", "countries")},
                   {"homephone", F::BoxText, Field("home phone", "home phones")},
                   {"workphone", F::BoxText, Field("work phone", "work phones")},
                   {"cellphone", F::BoxText, Field("cell phone", "cell phones")},
                   {"pager", F::BoxText, Field("pager", "pagers")},
                   {"email", F::BoxText, Field("e-mail address", "e-mail addresses")},
                   {"birthday", F::ShownDayOrNone, contactDate},
                   {"anniversary", F::ShownDayOrNone, contactDate},
                   {"notes", F::Text, notes}}),
            reminders("tblBDAlarms", "birthday reminder", "birthday reminders", "BDID", "BD_Month", "BD_Day"),
            reminders("tblAVAlarms", "anniversary reminder", "anniversary reminders", "AVID", "AV_Month", "AV_Day"),
            table("tblChildInfo", "child", "children",
                  {{"FullName", F::BoxText, name},
                   {"geninfo", F::Text, Field("general information", "general information", false)},
                   {"schoolinfo", F::Text, Field("school information", "school information", false)},
                   {"scheduleinfo", F::Text, Field("schedule information", "schedule information", false)},
                   {"medinfo", F::Text, Field("medical information", "medical information", false)}}),
        };
    }();
    return entries;
}

const TableEntry* EntryOf(const QString& table)
{
    // A linear search over the tables; the first one whose name matches in any letter case wins.
    for (const TableEntry& e : Entries())
        if (e.table.compare(table, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// The rule of a column of table, by its name in any letter case.
const ColumnRule* RuleOf(const QString& table, const QString& column)
{
    if (const TableEntry* e = EntryOf(table))
        for (const ColumnRule& c : e->columns)
            if (c.column.compare(column, Qt::CaseInsensitive) == 0) return &c;
    // Returns null for an unknown table or an unknown column alike.
    return nullptr;
}

} // namespace

const QList<TableRules>& DataFileRules()
{
    static const QList<TableRules> rules = [] {
        QList<TableRules> r;
        // Takes over each table's name and column rules, in Entries() order.
        for (const TableEntry& e : Entries()) r << TableRules{e.table, e.columns};
        return r;
    }();
    return rules;
}

ValueForm FormOf(const QString& table, const QString& column)
{
    const ColumnRule* rule = RuleOf(table, column);
    // An unknown column falls back to Checked, which ProblemOf never faults, so a value for it
    // always passes.
    return rule ? rule->form : ValueForm::Checked;
}

RecordWords RecordsOfTable(const QString& table)
{
    if (const TableEntry* e = EntryOf(table)) return e->records;
    // An unknown table is counted in generic "record"/"records" words.
    return {QStringLiteral("record"), QStringLiteral("records")};
}

FieldWords FieldOf(const QString& table, const QString& column)
{
    if (const TableEntry* e = EntryOf(table)) {
        const auto it = e->fields.constFind(column.toLower());
        if (it != e->fields.constEnd()) return *it;
    }
    // An unknown column is named as "value"/"values".
    return Field("value", "values");
}

namespace {

// "1 to-do item whose due date is no day Kestrava can show"
QString CountedWords(const QString& table, const QString& column, ValueProblem problem, qint64 count)
{
    const RecordWords records = RecordsOfTable(table);
    const FieldWords field = FieldOf(table, column);
    const bool one = count == 1;
    // Singular wording needs both a count of one and a field that is not plural. "1 to-do item
    // whose notes ..." still takes "are".
    const bool singular = one && !field.plural;
    // "is no day" / "are no days": the field's number follows the count.
    QString what;
    switch (problem) {
    case ValueProblem::NotText:
        what = singular ? QStringLiteral("is not stored as UTF-8 text, so Kestrava would read it as other characters")
                        : QStringLiteral("are not stored as UTF-8 text, so Kestrava would read them as other "
                                         "characters");
        break;
    case ValueProblem::TooLong:
        what = QStringLiteral("%1 longer than the %2 characters Kestrava keeps there")
                   .arg(singular ? QStringLiteral("is") : QStringLiteral("are"),
                        QLocale(QLocale::English).toString(LongestOf(FormOf(table, column))));
        break;
    case ValueProblem::NoDay:
        // For a count of 2 with a contact's date field: "2 contacts whose birthdays or
        // anniversaries are no days Kestrava can show".
        what = one ? (field.plural ? QStringLiteral("are no day Kestrava can show")
                                   : QStringLiteral("is no day Kestrava can show"))
                   : QStringLiteral("are no days Kestrava can show");
        break;
    case ValueProblem::NoTime:
        what = one ? (field.plural ? QStringLiteral("are no time Kestrava can show")
                                   : QStringLiteral("is no time Kestrava can show"))
                   : QStringLiteral("are no times Kestrava can show");
        break;
    case ValueProblem::NotWhole:
        what = one ? QStringLiteral("is not a whole number") : QStringLiteral("are not whole numbers");
        break;
    // With no problem, the verb phrase stays empty; the public callers return early before
    // reaching this.
    case ValueProblem::None: break;
    }
    // The count is formatted like the limit, so a count of 1234 shows as "1,234".
    return QStringLiteral("%1 %2 whose %3 %4")
        .arg(QLocale(QLocale::English).toString(count), one ? records.one : records.many,
             one ? field.one : field.many, what);
}

} // namespace

WriteTarget TargetOf(const QString& sql)
{
    // The value lists the program writes are placeholders only; a list with a
    // literal in it is not matched, so no value is held to another's column.
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*INSERT\s+INTO\s+(\w+)\s*\(([^()]*)\)\s*(?:VALUES\s*\(|SELECT\s)\s*(\?(?:\s*,\s*\?)*))"),
        QRegularExpression::CaseInsensitiveOption);
    // The lazy SET part stops at the first WHERE that has whitespace on both sides, so
    // placeholders in the WHERE clause get no column.
    static const QRegularExpression update(QStringLiteral(R"(^\s*UPDATE\s+(\w+)\s+SET\s+(.*?)(?:\sWHERE\s.*)?$)"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // Only a plain "column = ?" names a column. Any other assignment holds its placeholders
    // unnamed.
    static const QRegularExpression assignment(QStringLiteral(R"(^\s*(\w+)\s*=\s*\?\s*$)"));
    // The only condition form understood is a single column name followed by "IS NULL".
    static const QRegularExpression isNull(QStringLiteral(R"(^(\w+) IS NULL$)"));
    WriteTarget t;
    QStringList columns;
    // "INSERT INTO tblJournal (JDate, JCategory) VALUES (?, ?)" yields the columns JDate and
    // JCategory. With "VALUES (?, 'x')" the third capture is just "?", whose count of 1 differs
    // from the 2 names, so the table stays empty and no placeholder is bound.
    if (const auto m = insert.match(sql); m.hasMatch()) {
        const QStringList named = m.captured(2).split(QLatin1Char(','));
        if (m.captured(3).count(QLatin1Char('?')) == named.size()) {
            t.table = m.captured(1);
            for (const QString& c : named) columns << c.trimmed();
        }
    } else if (const auto u = update.match(sql); u.hasMatch()) {
        t.table = u.captured(1);
        // "SET a = ?, b = b + ?, c = ?" gives the columns a, (unnamed), c, which keeps each name
        // at its placeholder's position.
        for (const QString& a : u.captured(2).split(QLatin1Char(','))) {
            if (const auto am = assignment.match(a); am.hasMatch())
                columns << am.captured(1);
            else
                for (qsizetype k = a.count(QLatin1Char('?')); k > 0; --k) columns << QString();
        }
    }
    // There is one slot for every '?' in the statement, including those in a WHERE clause. Slots
    // beyond the named columns keep their default, unbound values.
    t.placeholders.resize(sql.count(QLatin1Char('?')));
    for (qsizetype i = 0; i < columns.size() && i < t.placeholders.size(); ++i) {
        const ColumnRule* rule = columns[i].isEmpty() ? nullptr : RuleOf(t.table, columns[i]);
        // Unnamed or unknown columns leave their slot at its default.
        if (!rule) continue;
        BoundColumn& b = t.placeholders[i];
        // The rule's own spelling of the column is used, not the statement's.
        b.column = rule->column;
        b.form = rule->form;
        // A row whose condition the statement does not tell is let through
        // as the unbounded text it may be.
        if (const auto n = isNull.match(rule->unboundedWhen); n.hasMatch()) {
            const auto at = std::find_if(columns.cbegin(), columns.cend(), [&](const QString& c) {
                return c.compare(n.captured(1), Qt::CaseInsensitive) == 0;
            });
            b.textWhenNull = at == columns.cend() ? -1 : int(at - columns.cbegin());
            if (b.textWhenNull < 0) b.form = ValueForm::Text;
        }
    }
    return t;
}

ValueForm FormOfBound(const BoundColumn& bound, const QVariantList& values)
{
    // The index is bounds-checked against the values bound. A null value there makes the text
    // unbounded; a non-null value, or an index out of range, keeps the rule's form.
    if (bound.textWhenNull >= 0 && bound.textWhenNull < values.size() && values[bound.textWhenNull].isNull())
        return ValueForm::Text;
    return bound.form;
}

QString CountedProblem(const QString& table, const QString& column, ValueProblem problem, qint64 count)
{
    // Nothing is reported for a count of zero or less, or for no problem at all.
    if (count <= 0 || problem == ValueProblem::None) return QString();
    return QStringLiteral("Its data file holds %1.").arg(CountedWords(table, column, problem, count));
}

QString RefusedWrite(const QString& table, const QString& column, ValueProblem problem)
{
    if (problem == ValueProblem::None) return QString();
    // A refused write always concerns exactly one value, so the wording is counted as 1.
    return QStringLiteral("Kestrava would then hold %1, and no backup of it could be restored.  Nothing was saved.")
        .arg(CountedWords(table, column, problem, 1));
}

} // namespace kv
