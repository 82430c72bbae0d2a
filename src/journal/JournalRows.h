#pragma once
// The rows of the journal, expense and mileage logs, and the routines that write
// and delete them. The entry dialogs, the day view and the first-edition import
// share these, so every writer of the three tables stores the same forms.
//
// What the row writers expect:
// - They run inside a kv::Writer, that is inside one WriteData body (one
//   transaction, DataChanged already set or left alone as the caller chose).
// - The caller has checked the values; the writers refuse only what the tables
//   cannot hold: an invalid date throws DbError, so the whole write rolls back.
// - Texts are stored as given, except that a null text is stored as an empty
//   one and a null category as "General" (the columns are NOT NULL). Multi-line
//   texts should already be in the stored form (StoredText below: CR LF breaks).
// - A delete of an identifier that is not there deletes nothing and is no error.
#include "core/db.h"

#include <QDate>
#include <QString>

namespace kv {

struct JournalRow {
    QDate date;
    QString category;   // a category name or "General"
    QString entry;      // stored form: CR LF line breaks, no trailing line breaks
};

struct ExpenseRow {
    QDate date;
    QString description;
    Money amount = 0;
};

struct MileageRow {
    QDate date;
    QString description;
    double distance = 0;   // as typed; miles or kilometres is only a label
};

// The category every entry without one of the user's categories carries.
inline const QString GeneralCategory = QStringLiteral("General");

// Each returns the new row's key.
qint64 InsertJournalRow(Writer& w, const JournalRow& row);
qint64 InsertExpenseRow(Writer& w, const ExpenseRow& row);
qint64 InsertMileageRow(Writer& w, const MileageRow& row);

void DeleteJournalRow(Writer& w, qint64 jid);
void DeleteExpenseRow(Writer& w, qint64 expId);
void DeleteMileageRow(Writer& w, qint64 mEntryId);

// Moves every journal entry of one category to another in place (the entries
// keep their keys); returns how many changed.
int ReclassifyJournalRows(Writer& w, const QString& oldName, const QString& newName);

// The day view's delete routines: one write each, DataChanged set. A failure is
// reported by WriteData and returns false.
bool DeleteJournalByID(qint64 jid);
bool DeleteExpenseByID(qint64 expId);
bool DeleteMileageByID(qint64 mEntryId);

// A journal entry as stored: every trailing CR or LF removed.
QString WithoutTrailingLineBreaks(const QString& text);

} // namespace kv
