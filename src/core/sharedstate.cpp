/*
 * Puts every shared variable back to the value its declaration gives, so a test can begin from the
 * state start-up expects.
 */
#include "core/sharedstate.h"

namespace kv {

void ResetSharedState()
{
    DataFilePath.clear();
    DataFilePathFromCommandLine = false;
    DataChanged = false;
    CancelReport = false;
    CurrentPassword.clear();
    // These match the header's initializers; a new shared variable needs its own line here too.
    ShowBDAlarms = ShowAVAlarms = PhoneFormat = ShowToolTips = ConfirmExit = true;
    AutoNewEvent = false;
    ShowTipOfTheDay = PromptForBackup = true;
    KV1ImportOffered = false;
    TempPath.clear();
    ChildInfoDirty = false;
    CurrentMode = 0;
    ShownMonth = ShownYear = 0;
    MonthStart = MonthEnd = MouseDate = QDate();
    ConnString.clear();
    FormMessage.clear();
    FormRequest.clear();
    PendingToDoEdit.clear();
    PendingToDoID.clear();
    KV1DataPath.clear();
    ImportChoices.clear();
    ProgramEnding = false;
}

} // namespace kv
