/*
 * Reads and rewrites the caregiver pair in tblCGs and builds the caregiver colour lists. The
 * readers walk the rows in rowid order and either stop at the first or keep the last, so they
 * differ only when more than one row exists; the name getters use the last. Colour codes run from
 * 1 to 8 and map to list positions 0 to 7.
 */
#include "calendar/Caregivers.h"

#include "calendar/CGColours.h"
#include <QComboBox>
#include <QIcon>
#include <QPixmap>

#include "core/db.h"

namespace kv {

namespace {

// Rows in the order they were written; the table has no key of its own.
std::optional<CaregiverPair> ReadPair(bool last)
{
    QSqlQuery q = PopRS(QStringLiteral(
        "SELECT CG1Name, CG2Name, CG1ColorCode, CG2ColorCode FROM tblCGs ORDER BY rowid"));
    std::optional<CaregiverPair> found;
    while (q.next()) {
        CaregiverPair p;
        p.cg1Name = q.value(0).toString();
        p.cg2Name = q.value(1).toString();
        p.cg1ColorCode = q.value(2).toInt();
        p.cg2ColorCode = q.value(3).toInt();
        // Each row overwrites found: the last-row reader keeps going to the end, while the
        // first-row reader stops here. An empty table leaves found without a value.
        found = p;
        if (!last) break;
    }
    return found;
}

bool ValidCode(int code)
{
    return code >= 1 && code <= CaregiverColourCount;
}

} // namespace

std::optional<CaregiverPair> FirstCaregiverPair()
{
    return ReadPair(false);
}

std::optional<CaregiverPair> LastCaregiverPair()
{
    return ReadPair(true);
}

QString GetCG1Name()
{
    const auto p = LastCaregiverPair();
    return p ? p->cg1Name : QString();
}

QString GetCG2Name()
{
    const auto p = LastCaregiverPair();
    return p ? p->cg2Name : QString();
}

bool SaveCaregiverPair(const CaregiverPair& pair, const QString& routine)
{
    // Both codes must lie in 1..8 before anything is touched.
    if (!ValidCode(pair.cg1ColorCode) || !ValidCode(pair.cg2ColorCode)) return false;
    return WriteData(routine, [&](Writer& w) {
        w.exec(QStringLiteral("DELETE FROM tblCGs"));
        // SplitColorCode is left to the table's default.
        w.exec(QStringLiteral("INSERT INTO tblCGs (CG1Name, CG2Name, CG1ColorCode, CG2ColorCode) "
                              "VALUES (?, ?, ?, ?)"),
               {pair.cg1Name, pair.cg2Name, pair.cg1ColorCode, pair.cg2ColorCode});
    });
}

const QList<CaregiverColourItem>& CaregiverColourItems()
{
    // Built once on first use, in code order, so position + 1 is the code.
    static const QList<CaregiverColourItem> items = [] {
        QList<CaregiverColourItem> list;
        for (int code = 1; code <= CaregiverColourCount; ++code)
            list.append({CaregiverColourName(code), CaregiverColour(code)});
        return list;
    }();
    return items;
}

void FillCaregiverColourList(QComboBox* box)
{
    // Items are appended without clearing the box, and box is used without a null check.
    for (const CaregiverColourItem& item : CaregiverColourItems()) {
        // Each item's icon is a 16 by 12 swatch filled with its colour.
        QPixmap pm(16, 12);
        pm.fill(item.colour);
        box->addItem(QIcon(pm), item.name);
    }
}

} // namespace kv
