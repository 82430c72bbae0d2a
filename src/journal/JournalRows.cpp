/*
 * Stores and removes rows of tblJournal, tblExpenses and tblMileage through a caller's Writer,
 * binding every value as a parameter. A null text becomes an empty one and a null category becomes
 * GeneralCategory. A date or distance the tables cannot hold throws DbError, which unwinds the
 * surrounding WriteData body. The three ...ByID routines each wrap a single delete in its own
 * WriteData.
 */
#include "journal/JournalRows.h"

#include <cmath>

namespace kv {

namespace {

// A null QString is bound as an empty one. A non-null text, empty or not, passes through
// unchanged.
QVariant Text(const QString& s)
{
    return s.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(s);
}

QVariant RowDate(const QDate& d, const char* table)
{
    // Throws rather than returning a flag, so the whole write rolls back. The table argument only
    // names the row kind in the message, e.g. "A journal row needs a valid date."
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw DbError(QStringLiteral("date"), QStringLiteral("A %1 row needs a valid date.").arg(QLatin1String(table)));
    return DbDate(d);
}

} // namespace

qint64 InsertJournalRow(Writer& w, const JournalRow& row)
{
    // The category does not go through Text. A null one becomes GeneralCategory, while an empty
    // non-null one is stored empty.
    w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
           {RowDate(row.date, "journal"), row.category.isNull() ? GeneralCategory : row.category, Text(row.entry)});
    return w.lastInsertId();
}

qint64 InsertExpenseRow(Writer& w, const ExpenseRow& row)
{
    // The amount is bound as the qint64 Money value itself, not as a double.
    w.exec(QStringLiteral("INSERT INTO tblExpenses (expdescription, expamount, expdate) VALUES (?, ?, ?)"),
           {Text(row.description), QVariant::fromValue<qint64>(row.amount), RowDate(row.date, "expense")});
    return w.lastInsertId();
}

qint64 InsertMileageRow(Writer& w, const MileageRow& row)
{
    // NaN or an infinite distance, which ReadDistance can leave in its output when it reports
    // TooLarge, is refused before any insert.
    if (!std::isfinite(row.distance))
        throw DbError(QStringLiteral("distance"), QStringLiteral("A mileage row needs a finite distance."));
    w.exec(QStringLiteral("INSERT INTO tblMileage (mentrydescription, mentrymiles, mentrydate) VALUES (?, ?, ?)"),
           {Text(row.description), row.distance, RowDate(row.date, "mileage")});
    return w.lastInsertId();
}

void DeleteJournalRow(Writer& w, qint64 jid)
{
    // An identifier that is not there affects no rows and raises no error.
    w.exec(QStringLiteral("DELETE FROM tblJournal WHERE JID = ?"), {jid});
}

void DeleteExpenseRow(Writer& w, qint64 expId)
{
    w.exec(QStringLiteral("DELETE FROM tblExpenses WHERE ExpID = ?"), {expId});
}

void DeleteMileageRow(Writer& w, qint64 mEntryId)
{
    w.exec(QStringLiteral("DELETE FROM tblMileage WHERE mEntryID = ?"), {mEntryId});
}

int ReclassifyJournalRows(Writer& w, const QString& oldName, const QString& newName)
{
    // The category column ignores letter case, as the category list does.
    w.exec(QStringLiteral("UPDATE tblJournal SET JCategory = ? WHERE JCategory = ?"),
           {newName.isNull() ? GeneralCategory : newName, Text(oldName)});
    // The count of rows the update matched, 0 when the old name has no entries.
    return w.rowsAffected();
}

bool DeleteJournalByID(qint64 jid)
{
    // Each opens its own write. A DbError inside is reported by WriteData and turns into false.
    return WriteData(QStringLiteral("DeleteJournalByID"), [&](Writer& w) { DeleteJournalRow(w, jid); });
}

bool DeleteExpenseByID(qint64 expId)
{
    return WriteData(QStringLiteral("DeleteExpenseByID"), [&](Writer& w) { DeleteExpenseRow(w, expId); });
}

bool DeleteMileageByID(qint64 mEntryId)
{
    return WriteData(QStringLiteral("DeleteMileageByID"), [&](Writer& w) { DeleteMileageRow(w, mEntryId); });
}

QString WithoutTrailingLineBreaks(const QString& text)
{
    // Chops one character at a time from the end, so mixed endings such as CR LF LF all go, while
    // inner breaks stay.
    QString t = text;
    while (t.endsWith(QLatin1Char('\r')) || t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

} // namespace kv
