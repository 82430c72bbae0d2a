#include "backup/Import.h"

#include "backup/frmImport.h"
#include "calendar/Calendar.h"
#include "core/settings.h"
#include "core/sharedstate.h"

#include <memory>

namespace kv {

bool IsKV1Installed()
{
    return GetFirstEditionMode() != 99;
}

QString KV1DefaultDataPath()
{
    return GetFirstEditionSetting(QStringLiteral("DataFile"));
}

namespace {

std::unique_ptr<frmImportPage> MakePage(const QString& request, QWidget* parent)
{
    if (request == QLatin1String("2")) return std::make_unique<frmImport2>(parent);
    if (request == QLatin1String("3")) return std::make_unique<frmImport3>(parent);
    if (request == QLatin1String("4")) return std::make_unique<frmImport4>(parent);
    if (request == QLatin1String("5")) return std::make_unique<frmImport5>(parent);
    if (request == QLatin1String("6")) return std::make_unique<frmImport6>(parent);
    if (request == QLatin1String("7")) return std::make_unique<frmImport7>(parent);
    return std::make_unique<frmImport1>(parent);
}

} // namespace

void RunImportWizard(QWidget* mainWindow)
{
    const QString onEntry = FormMessage;
    while (FormMessage != QLatin1String("CANCEL") && FormMessage != QLatin1String("DONE")) {
        // Each page is made afresh, so it shows its load-time state again.
        const std::unique_ptr<frmImportPage> page = MakePage(FormMessage, mainWindow);
        RunModal(*page);
        // A page closes only through its buttons; one that did not answer ends the wizard.
        if (!page->Answered()) FormMessage = QStringLiteral("CANCEL");
    }
    if (FormMessage == QLatin1String("CANCEL")) FormMessage.clear();
    else FormMessage = onEntry;
}

} // namespace kv
