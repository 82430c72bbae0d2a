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
#include <vector>

namespace kv {

namespace {

// The sortable columns, 1 to 4.
const char* const AddressKeys[] = {"Last Name", "First Name", "Home Phone", "Email"};

// Maps a sortable column number, 1 to 4, to its grid key; any other number would read past the
// array, so each caller checks the range first.
QString AddressKey(int column)
{
    return QString::fromLatin1(AddressKeys[column - 1]);
}

// A grid cell: a missing or blank value shows as one blank.
QString CellText(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    // The text returned keeps its own spacing: "  Smith " stays as it is, while a null value or "
    // " becomes one blank.
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
}

// The row (from 1) a load selects: the first, or after a delete ("Del " and a row
// number) the row that took the deleted one's place, or the last. Anything else
// after "Del " (a last name that begins so) selects the first.
int RowAfterLoad(int rows)
{
    // For example, FormMessage "Del 3" with five rows selects row 3, "Del 7" with five rows
    // selects row 5, and "Del x" fails toInt and selects row 1.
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
    // Redraw stays off while the rows are cleared and refilled, and comes back only after the
    // striping.
    g->SetRedraw(false);
    g->ClearRows();
    UseRecordCellFont(g);
    g->SetDefaultRowHeight(RecordRowHeight());

    struct Row {
        QString id, last, first, phone, email;
    };
    std::vector<Row> rows;
    // The rows are read in ID order; the order the user sees comes from the sort at the end of the
    // load.
    QSqlQuery q = PopRS(QStringLiteral("SELECT ID, lastname, firstname, homephone, email FROM tblAddressBook "
                                       "ORDER BY ID"));
    while (q.next()) {
        // A null phone becomes empty. It is formatted only when PhoneFormat is on and it holds
        // more than blanks; otherwise CellText turns a blank phone into one blank.
        const QString phone = q.value(3).isNull() ? QString() : q.value(3).toString();
        rows.push_back(Row{q.value(0).toString(), CellText(q.value(1)), CellText(q.value(2)),
                           (PhoneFormat && !phone.trimmed().isEmpty()) ? FormatPhone(phone, true) : CellText(phone),
                           CellText(q.value(4))});
    }
    // The query is finished before the grid is filled, so the result set is released first.
    q.finish();

    g->BeginFill(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Row& row = rows[size_t(r)];
        // Each row fills five cells by column key, the ID among them, so column order does not
        // matter here.
        for (auto [key, text] : {std::pair{"Last Name", &row.last}, std::pair{"First Name", &row.first},
                                 std::pair{"Home Phone", &row.phone}, std::pair{"Email", &row.email},
                                 std::pair{"ID", &row.id}})
            g->FillCell(r, QString::fromLatin1(key), *text);   // the grid centres texts vertically
    }
    g->EndFill();
    // The position is worked out from FormMessage and the row count before the sort. It is 0 for
    // an empty grid, and 0 skips the selection.
    const int select = g->rowCount() > 0 ? RowAfterLoad(g->rowCount()) : 0;
    StripeAddressRows();
    g->SetRedraw(true);

    int by = GetIntSetting(QStringLiteral("SortAddressBookBy"));
    // A missing or out-of-range setting falls back to 3, the Home Phone column.
    if (by < 1 || by > 4) by = 3;
    SortAddressBook(by, GetBoolSetting(QStringLiteral("SortAddressBookAscendingTF")));
    // The row at that position as the user sees it, after the sort.
    if (select > 0) SelectAddressRow(select);
}

void frmMain::SelectAddressRow(int row)
{
    Grid* g = grdAddressBook;
    if (g->rowCount() == 0) return;
    // The row is numbered from 1 and clamped into the grid. For example, 9 with five rows selects
    // index 4, and the current cell moves to First Name.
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
    // Every sortable header loses its arrow before the sorted one gets it.
    for (int c = 1; c <= 4; ++c) g->SetHeaderIconByKey(AddressKey(c), -1);
    const QString key = AddressKey(sortBy);
    g->SetHeaderIconByKey(key, SortArrowIcon(ascending));
    // The tag holds the next click's direction. After an ascending sort it is "DESC", so the
    // column click sees a non-empty tag and sorts descending. After a descending sort it is empty,
    // so the next click ascends.
    g->SetColumnTag(key, ascending ? QStringLiteral("DESC") : QString());
    addressSortBy_ = sortBy;
    // The rows are restriped after the sort, because the sort moves them away from their stripes.
    WithBusyPointer([&] {
        g->SortRows(key, ascending, Grid::SortKind::Text);
        StripeAddressRows();
    });
    // LoadAddressBookFromDB reads these two settings back to repeat the sort on the next load.
    KeepSetting(QStringLiteral("SortAddressBookBy"), QString::number(sortBy));
    KeepSetting(QStringLiteral("SortAddressBookAscendingTF"), ascending ? QStringLiteral("True") : QStringLiteral("False"));
}

void frmMain::grdAddressBook_ColumnClick(int column)
{
    if (column < 1 || column > 4) return;
    // The column numbers here start at 1; the header wiring passes section + 1.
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
    // On Save the dialog leaves the last name in FormMessage, and the first row with that last
    // name is selected. After Cancel, FormMessage is empty, and no cell is empty because CellText
    // shows blanks as " ", so the selection from the load stands.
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
    // "EditAddress" makes the dialog open the contact of the selected row instead of a new one.
    FormMessage = QStringLiteral("EditAddress");
    AddressAddFlow();
    // This runs after the flow's own selection by last name, so the same position as before the
    // edit ends up selected.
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
    // For example, deleting the third of five rows leaves "Del 3", and the reload selects the row
    // that moved up into third place. Deleting the fifth leaves "Del 5", and with four rows left
    // the fourth is selected.
    FormMessage = QStringLiteral("Del ") + QString::number(row + 1);
    DeleteAddressByID(g->IdAt(row));
    LoadAddressBookFromDB();
}

void frmMain::cmdEmailNow_Click()
{
    const int row = grdAddressBook->SelectedRow();
    const QString address = row >= 0 ? grdAddressBook->Cell(row, QStringLiteral("Email")).trimmed() : QString();
    // A blank cell trims to empty, and text without "@" is refused too; both fall through to the
    // message.
    if (!address.isEmpty() && address.contains(QLatin1Char('@'))) {
        OpenWithClick(QStringLiteral("mailto:") + address);
        return;
    }
    prompter().message(QString(), QStringLiteral("There is no valid e-mail address specified for this contact."));
}

void frmMain::mnuExportToCSV_Click()
{
    QString folder = GetMyDocumentsPath();
    // Makes sure there is one slash between the folder and the file name.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString path = prompter().saveFile(QStringLiteral("Export Address Book"),
                                             folder + QStringLiteral("KestravaAddressBook.csv"),
                                             QStringLiteral("Comma Separated Values (*.CSV *.csv)"));
    // An empty path ends the command without exporting.
    if (path.isEmpty()) return;
    ExportAddressBook(QDir::toNativeSeparators(path));
}

} // namespace kv
