#pragma once
// The shared state of the program: preferences read once at start-up, the data
// file's path, the month shown, a few flags and the hand-over texts through which
// windows pass requests and results. Everything runs on the UI thread.
#include <QDate>
#include <QString>
#include <QVariant>

namespace kv {

inline const QString NoPasswordMarker = QStringLiteral("\u00A4unsetpw\u00A4");

inline QString DataFilePath;
inline bool DataFilePathFromCommandLine = false;
inline bool DataChanged = false;
inline bool CancelReport = false;
inline QString CurrentPassword;
inline bool ShowBDAlarms = true;
inline bool ShowAVAlarms = true;
inline bool PhoneFormat = true;
inline bool ShowToolTips = true;
inline bool ConfirmExit = true;
inline bool AutoNewEvent = false;
inline bool ShowTipOfTheDay = true;
inline bool PromptForBackup = true;
inline bool KV1ImportOffered = false;
inline QString TempPath;
inline bool ChildInfoDirty = false;
inline int CurrentMode = 0;
inline int ShownMonth = 0;
inline int ShownYear = 0;
inline QDate MonthStart;
inline QDate MonthEnd;
inline QDate MouseDate;
inline QString ConnString;
inline QString FormMessage;
inline QVariant FormRequest;
inline QString PendingToDoEdit;
inline QString PendingToDoID;
inline QString KV1DataPath;
inline QString ImportChoices;
// The main window has closed for good: the program is ending, and nothing that
// comes late (a hand-off's failure) is shown any more.
inline bool ProgramEnding = false;

// Back to the values every variable has before start-up runs (tests use it).
void ResetSharedState();

} // namespace kv
