#pragma once
// The journal search: the criteria, the hits, and the copy of chosen hits into
// the search's scratch table for the journal report. Every value reaches SQL as a
// bound parameter; the words are matched in the program, without regard to the
// case of any letter, so quotes, "%" and "_" in them mean only themselves.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

struct SearchCriteria {
    QString words;               // one piece of text looked for inside an entry; empty: any
    bool betweenDates = false;   // else any date
    QDate from;
    QDate to;
    bool selectedCategories = false;   // else any category
    QStringList categories;            // the ticked names, as listed
};

struct JournalHit {
    QDate date;
    QString category;
    QString entry;   // as stored (CR LF line breaks)
};

// The hits in date order (entries of one day in the order they were written).
QList<JournalHit> FindJournalEntries(const SearchCriteria& criteria);

// Empties the scratch table and fills it with the hits, in one write that leaves
// DataChanged alone. False when the write failed (reported).
bool CopyHitsToTemp(const QList<JournalHit>& hits);

} // namespace kv
