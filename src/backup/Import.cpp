#include "backup/Import.h"

#include "core/seams.h"
#include "core/settings.h"

namespace kv {

bool IsKV1Installed()
{
    return GetFirstEditionMode() != 99;
}

void RunImportWizard(QWidget*)
{
    prompter().message(QStringLiteral("Kestrava 2"),
                       QStringLiteral("Importing Kestrava 1 data is not available in this version of Kestrava 2."),
                       MsgButtons::Ok, MsgIcon::Information);
}

} // namespace kv
