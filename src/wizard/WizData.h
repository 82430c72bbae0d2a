#pragma once
// The data-file side of the schedule wizard: the caregiver pair, the erase of a
// date range and the writers of the schedule days and the switch events.
#include "wizard/WizPatterns.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace kv {

class Writer;

// What GetCGName gives when tblCGs holds no row.
inline const QString NoCGDataText = QStringLiteral("Error 305 - No CG data found.  Contact Quorvale.");

// CG1Name for 1, CG2Name for any other number, of the first tblCGs row.
QString GetCGName(int cg);

// Replaces the caregiver pair (names trimmed) in one transaction. False when the
// write failed (already reported).
bool WizSaveCaregivers(const QString& cg1Name, const QString& cg2Name, int cg1ColorCode, int cg2ColorCode);

// Deletes the range's schedule days and its events whose name begins with "<"
// (both bounds inclusive) in one transaction. False when the write failed.
bool WizEraseSchedule(const QDate& first, const QDate& last);

// Erase, days and switch events of one build in one transaction, so a failure
// leaves the range as it was. progress receives 33..99. False on failure.
bool WizWriteSchedule(const WizSchedule& schedule, const std::function<void(int)>& progress = {});

// The steps of the write, for use inside one WriteData body.
void WizEraseScheduleRows(Writer& w, const QDate& first, const QDate& last);
// Erases the range of the days and writes one tblCGSchedule row per day.
void WizWriteCGArrayToDate(Writer& w, const std::vector<CGDay>& days, const std::function<void(int)>& progress = {});
// One public tblEvents row per switch, with a unique clock-made EventID.
void WizWriteCGEventArrayToDate(Writer& w, const std::vector<CGSwitch>& events,
                                const std::function<void(int)>& progress = {});

// The clock-made identifier of the i-th switch event: seconds since midnight
// (24-hour clock, fraction kept, point removed), two random digits, then i.
QString SwitchEventID(const QTime& time, int random2, int i);

} // namespace kv
