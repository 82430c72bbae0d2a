#pragma once
// The first edition's import: the kinds chosen on the wizard's fifth page, copied
// in ImportChoices order from the first edition's file into the data file through
// the program's own row writers.
//
// Every chosen table is read and checked before anything is written, so a file
// that cannot be read, or holds a row the import cannot take, changes nothing.
// Copies are committed in batches; the bar is repainted between them, never from
// inside a write. The copied rows leave DataChanged alone; only the replacement
// of the caregiver pair sets it.
#include <QString>
#include <QtGlobal>

namespace kv {

// Page 6's progress bar as the import drives it.
class ImportBar {
public:
    virtual ~ImportBar() = default;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetValue(int value) = 0;
    virtual void ShowBar() = 0;
    // Lets the window repaint between two writes.
    virtual void Yield() {}
};

// num / den rounded to the nearest whole number, halves to the even one.
int RoundHalfEven(qint64 num, qint64 den);

// The positions of ImportChoices.
enum ImportKind {
    ImportSchedule = 0,
    ImportCalendar,
    ImportJournal,
    ImportExpenses,
    ImportChildInfo,
    ImportContacts,
    ImportToDo,
    ImportKindCount
};

// Runs the kinds whose character in choices is "1". False when the import
// stopped before its end (the reason was shown).
bool RunKV1Import(const QString& choices, ImportBar& bar);

// The schedule import's scratch file: "temp.txt" in the per-user data folder.
QString ImportScratchFilePath();

// Rows of one batch of copies; a new write begins after each.
constexpr int ImportBatchSize = 500;

} // namespace kv
