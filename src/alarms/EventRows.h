#pragma once
// The rows of tblEvents: calendar events, the schedule wizard's caregiver-switch
// events (names beginning with "<"), free alarms (alarmonly set, no day) and rows
// carried over from the first edition. Every writer of the table inserts through
// InsertEventRow, and every single-row delete goes through DeleteEventByID, so
// the identifier rule and the stored forms below hold for all of them.
//
// Stored forms (the data file's conventions):
//   EventID        text; unique (the table's key). Writers make it from the clock
//                  (TimeStampEventID, the wizard's SwitchEventID) or copy it.
//   EventName      an event or switch event: the typed name with every "&" doubled
//                  and blanks at both ends removed (EventNameToStore); a free alarm:
//                  its message with each line break as "[vbCrLf]", "-" when blank
//                  (AlarmMessageToStore). Nothing else is changed: quotes, "¤",
//                  HTML and the like are stored as typed.
//   eventdate      'yyyy-MM-dd'; NULL for a free alarm.
//   AlarmDateTime  'yyyy-MM-dd HH:mm:ss' local time; NULL when no alarm was set.
//                  A free alarm's time has no seconds (the caller drops them).
//   AlarmYN        1 while the alarm is armed.
//   alarmonly      1 for a free alarm, 0 for everything else.
//   publicevent    1 public, 0 private (0 for a free alarm).
//   EventNotes     only rows from the first edition have notes; NULL otherwise.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace kv {

class Writer;

struct EventRow {
    QString EventID;          // the identifier wanted (see InsertEventRow)
    QString EventName;        // already in its stored form
    QDate eventdate;          // invalid: NULL
    QDateTime AlarmDateTime;  // invalid: NULL
    bool AlarmYN = false;
    bool alarmonly = false;
    bool publicevent = false;
    QString EventNotes;       // empty: NULL
};

// What InsertEventRow does when the identifier wanted is already in the table.
enum class TakenID {
    AddSuffix,   // store the row under the identifier, "-2", "-3", ... appended
    Skip,        // store nothing (the import keeps the row already there)
};

// Writes one row inside a write (WriteData's body). Expects a non-empty EventID
// and the name in its stored form; takes every field as given. Guarantees that no
// existing row is touched: the row goes in under the identifier wanted, or, when
// that is taken, under the first free one with a suffix (AddSuffix) or not at all
// (Skip). Returns the identifier stored, or an empty text when the row was
// skipped. A failure of the data file throws DbError (WriteData rolls back).
QString InsertEventRow(Writer& w, const EventRow& row, TakenID taken = TakenID::AddSuffix);

// Deletes the row with that identifier inside a write; an unknown one changes nothing.
void DeleteEventRow(Writer& w, const QString& eventID);

// Deletes one row by identifier in a write of its own (DataChanged set first).
// An unknown identifier changes nothing. False when the write failed (reported).
bool DeleteEventByID(const QString& eventID);

// Writes a new row; when replacesID is given, the row with that identifier is
// deleted first, in the same transaction (an edit is never half done). Returns the
// identifier stored, or an empty text when the write failed (reported).
QString SaveEventRow(const EventRow& row, const QString& replacesID = QString());

// --- text forms -------------------------------------------------------------------

// The clock-made identifier of an event or free alarm: the short date and the
// 24-hour time ("H:mm:ss") with every "/", blank and ":" removed; under
// month/day/year 12/13/2026 19:52:33 gives "12132026195233".
QString TimeStampEventID(const QDateTime& moment);

// An event's typed name as stored: every "&" doubled, blanks at both ends removed.
QString EventNameToStore(const QString& typed);
// A stored event name as the user typed it: every "&&" back to "&".
QString EventNameToShow(const QString& stored);
// True when the name, leading blanks aside, begins with "»", the mark of the
// daily lines that are not events; such a name is refused.
bool StartsWithRaquo(const QString& typed);

// A free alarm's message as stored: each line break (CR LF, LF or CR) becomes
// "[vbCrLf]"; a message of blanks only becomes "-".
QString AlarmMessageToStore(const QString& typed);

} // namespace kv
