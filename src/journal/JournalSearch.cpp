/*
 * Builds the journal search query from the criteria, with one bound placeholder per value, and
 * filters the fetched entries for the words in the program. The chosen hits can then be copied
 * into tblJournalTemp in one write.
 */
#include "journal/JournalSearch.h"

#include "core/db.h"

#include <algorithm>

namespace kv {

QList<JournalHit> FindJournalEntries(const SearchCriteria& c)
{
    QString sql = QStringLiteral("SELECT JDate, JCategory, JEntry FROM tblJournal");
    QStringList where;
    QVariantList params;
    if (c.betweenDates) {
        where << QStringLiteral("JDate >= ? AND JDate <= ?");
        params << DbDate(c.from) << DbDate(c.to);
    }
    if (c.selectedCategories) {
        // With categories selected but none ticked, nothing can match, so no query runs.
        if (c.categories.isEmpty()) return {};
        QStringList marks;
        for (const QString& name : c.categories) {
            // One placeholder per ticked name, e.g. two names give "JCategory IN (?, ?)".
            marks << QStringLiteral("?");
            params << name;
        }
        where << QStringLiteral("JCategory IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // JID breaks ties between entries of one date, keeping them in the order they were inserted.
    sql += QStringLiteral(" ORDER BY JDate, JID");

    QList<JournalHit> hits;
    QSqlQuery q = PopRS(sql, params);
    while (q.next()) {
        const QString entry = q.value(2).toString();
        // The words are matched after the fetch, case-insensitively, as one substring; empty words
        // keep every row.
        if (!c.words.isEmpty() && !entry.contains(c.words, Qt::CaseInsensitive)) continue;
        hits.append(JournalHit{DateFromDb(q.value(0)), q.value(1).toString(), entry});
    }
    return hits;
}

bool CopyHitsToTemp(const QList<JournalHit>& hits)
{
    return WriteData(
        QStringLiteral("CopyHitsToTemp"),
        [&](Writer& w) {
            // Emptying first leaves only these hits in the table. The delete and the inserts share
            // one transaction, so a failure restores the old contents. MarksChange::No leaves
            // DataChanged alone.
            w.exec(QStringLiteral("DELETE FROM tblJournalTemp"));
            for (const JournalHit& h : hits)
                w.exec(QStringLiteral("INSERT INTO tblJournalTemp (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
                       {DbDate(h.date), h.category, h.entry});
        },
        MarksChange::No);
}

} // namespace kv
