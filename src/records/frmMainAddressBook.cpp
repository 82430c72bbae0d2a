// The Address Book screen: the grid of contacts with its sorting, and the add,
// edit, delete, e-mail and export commands.
#include "mainwindow/frmMain.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "records/AddressExport.h"
#include "records/ReminderRows.h"
#include "records/ScreenHelpers.h"
#include "records/frmAddressInfo2.h"
#include "records/phone.h"
#include "widgets/Grid.h"

#include <QDir>

namespace kv {

namespace {

// The sortable columns, 1 to 4.
const char* const AddressKeys[] = {"Last Name", "First Name", "Home Phone", "Email"};

QString AddressKey(int column)
{
    return QString::fromLatin1(AddressKeys[column - 1]);
}

// A grid cell: a missing or blank value shows as one blank.
QString CellText(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
}

// The row (from 1) a load selects: the first, or after a delete ("Del " and a row
// number) the row that took the deleted one's place, or the last. Anything else
// after "Del " (a last name that begins so) selects the first.
int RowAfterLoad(int rows)
{
    if (!FormMessage.startsWith(QLatin1String("Del "))) return 1;
    bool ok = false;
    const int n = FormMessage.section(QLatin1Char(' '), 1, 1).toInt(&ok);
    if (!ok || n < 1) return 1;
    return std::min(n, rows);
}

} // namespace

void frmMain::LoadAddressBookFromDB()
{
    Grid* g = grdAddressBook;
    const QFont font = RecordCellFont();
    g->SetRedraw(false);
    g->ClearRows();
    g->SetDefaultRowHeight(RecordRowHeight());

    QSqlQuery q = PopRS(QStringLiteral("SELECT ID, lastname, firstname, homephone, email FROM tblAddressBook "
                                       "ORDER BY ID"));
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("Last Name"), CellText(q.value(1)));
        g->SetCell(r, QStringLiteral("First Name"), CellText(q.value(2)));
        const QString phone = q.value(3).isNull() ? QString() : q.value(3).toString();
        g->SetCell(r, QStringLiteral("Home Phone"),
                   (PhoneFormat && !phone.trimmed().isEmpty()) ? FormatPhone(phone, true) : CellText(phone));
        g->SetCell(r, QStringLiteral("Email"), CellText(q.value(4)));
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
        for (int c = 0; c < g->columnCount(); ++c) {
            QTableWidgetItem* it = g->item(r, c);
            it->setFont(font);
            it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    q.finish();
    const int select = g->rowCount() > 0 ? RowAfterLoad(g->rowCount()) : 0;
    StripeAddressRows();
    g->SetRedraw(true);

    int by = GetIntSetting(QStringLiteral("SortAddressBookBy"));
    if (by < 1 || by > 4) by = 3;
    SortAddressBook(by, GetBoolSetting(QStringLiteral("SortAddressBookAscendingTF")));
    // The row at that position as the user sees it, after the sort.
    if (select > 0) SelectAddressRow(select);
}

void frmMain::SelectAddressRow(int row)
{
    Grid* g = grdAddressBook;
    if (g->rowCount() == 0) return;
    const int r = std::clamp(row, 1, g->rowCount()) - 1;
    g->SelectRowAt(r);
    g->setCurrentCell(r, g->ColumnByKey(QStringLiteral("First Name")));
}

void frmMain::StripeAddressRows()
{
    StripeRecordRows(grdAddressBook);
}

void frmMain::SortAddressBook(int sortBy, bool ascending)
{
    if (sortBy < 1 || sortBy > 4) return;
    Grid* g = grdAddressBook;
    for (int c = 1; c <= 4; ++c) g->SetHeaderIconByKey(AddressKey(c), -1);
    const QString key = AddressKey(sortBy);
    g->SetHeaderIconByKey(key, SortArrowIcon(ascending));
    g->SetColumnTag(key, ascending ? QStringLiteral("DESC") : QString());
    addressSortBy_ = sortBy;
    WithBusyPointer([&] {
        g->SortRows(key, ascending, Grid::SortKind::Text);
        StripeAddressRows();
    });
    SaveIntSetting(QStringLiteral("SortAddressBookBy"), sortBy);
    SaveBoolSetting(QStringLiteral("SortAddressBookAscendingTF"), ascending);
}

void frmMain::grdAddressBook_ColumnClick(int column)
{
    if (column < 1 || column > 4) return;
    SortAddressBook(column, grdAddressBook->ColumnTag(AddressKey(column)).isEmpty());
}

void frmMain::AddressAddFlow()
{
    Grid* g = grdAddressBook;
    g->setFocus();
    {
        frmAddressInfo2 dialog(this, g->selectedId());
        RunModal(dialog);
    }
    LoadAddressBookFromDB();
    for (int r = 0; r < g->rowCount(); ++r) {
        if (g->Cell(r, QStringLiteral("Last Name")) == FormMessage) {
            SelectAddressRow(r + 1);
            break;
        }
    }
}

void frmMain::cmdAddAddress_Click()
{
    AddressAddFlow();
}

void frmMain::EditSelectedAddress()
{
    const int row = grdAddressBook->SelectedRow();
    if (row < 0) return;
    FormMessage = QStringLiteral("EditAddress");
    AddressAddFlow();
    SelectAddressRow(row + 1);
}

void frmMain::cmdDeleteAddress_Click()
{
    Grid* g = grdAddressBook;
    g->setFocus();
    const int row = g->SelectedRow();
    if (row < 0) return;
    if (prompter().message(QStringLiteral("Delete item?"),
                           QStringLiteral("Are you sure you want to delete the selected entry?"), MsgButtons::YesNo,
                           MsgIcon::Question) != MsgAnswer::Yes)
        return;
    FormMessage = QStringLiteral("Del ") + QString::number(row + 1);
    DeleteAddressByID(g->IdAt(row));
    LoadAddressBookFromDB();
}

void frmMain::cmdEmailNow_Click()
{
    const int row = grdAddressBook->SelectedRow();
    const QString address = row >= 0 ? grdAddressBook->Cell(row, QStringLiteral("Email")).trimmed() : QString();
    if (!address.isEmpty() && address.contains(QLatin1Char('@'))) {
        OpenWithClick(QStringLiteral("mailto:") + address);
        return;
    }
    prompter().message(QString(), QStringLiteral("There is no valid e-mail address specified for this contact."));
}

void frmMain::mnuExportToCSV_Click()
{
    QString folder = GetMyDocumentsPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString path = prompter().saveFile(QStringLiteral("Export Address Book"),
                                             folder + QStringLiteral("KestravaAddressBook.csv"),
                                             QStringLiteral("Comma Separated Values (*.CSV *.csv)"));
    if (path.isEmpty()) return;
    ExportAddressBook(QDir::toNativeSeparators(path));
}

} // namespace kv
