// What the screens load from the data file: the address book, the to-do list
// and the child tabs.
#include "mainwindow/frmMain.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "records/phone.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>

namespace kv {

namespace {

// Stored multi-line texts break lines with CR LF; the text boxes with LF.
QString FromStoredText(const QString& s)
{
    QString t = s;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

QString ToStoredText(const QString& s)
{
    QString t = FromStoredText(s);
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// A child's name as stored holds "¤" where the shown name has an apostrophe.
QString ShownChildName(const QString& stored)
{
    QString s = stored;
    s.replace(QChar(0x00A4), QLatin1Char('\''));
    return s;
}

QString StoredChildName(const QString& shown)
{
    QString s = shown;
    s.replace(QLatin1Char('\''), QChar(0x00A4));
    return s;
}

// A grid cell: a missing or blank value shows as one blank.
QString CellText(const QVariant& v)
{
    const QString s = v.isNull() ? QString() : v.toString();
    return s.trimmed().isEmpty() ? QStringLiteral(" ") : s;
}

// The row a load selects: the first, or after a delete ("Del " and a row number)
// the row that took the deleted one's place, or the last.
int RowToSelect(int rows)
{
    if (!FormMessage.startsWith(QLatin1String("Del "))) return 0;
    const int n = FormMessage.section(QLatin1Char(' '), 1, 1).toInt();
    return std::clamp(n, 1, rows) - 1;
}

void StripeRows(Grid* g)
{
    const QColor odd = g->palette().color(QPalette::Base);
    const QColor even = g->palette().color(QPalette::AlternateBase);
    for (int r = 0; r < g->rowCount(); ++r) g->SetRowColours(r, (r % 2 == 0) ? odd : even);
}

const QDate NoDueDate(2099, 1, 1);

} // namespace

// --- Address book ------------------------------------------------------------------

void frmMain::LoadAddressBookFromDB()
{
    Grid* g = grdAddressBook;
    g->SetRedraw(false);
    g->ClearRows();
    QSqlQuery q = PopRS(QStringLiteral("SELECT ID, lastname, firstname, homephone, email FROM tblAddressBook"));
    while (q.next()) {
        const int r = g->AddRow();
        g->SetCell(r, QStringLiteral("Last Name"), CellText(q.value(1)));
        g->SetCell(r, QStringLiteral("First Name"), CellText(q.value(2)));
        const QString phone = q.value(3).isNull() ? QString() : q.value(3).toString();
        g->SetCell(r, QStringLiteral("Home Phone"),
                   (PhoneFormat && !phone.trimmed().isEmpty()) ? FormatPhone(phone, true) : CellText(phone));
        g->SetCell(r, QStringLiteral("Email"), CellText(q.value(4)));
        g->SetCell(r, QStringLiteral("ID"), q.value(0).toString());
    }
    if (g->rowCount() > 0) g->SelectRowAt(RowToSelect(g->rowCount()));
    StripeRows(g);

    static const char* const sortKeys[] = {"Last Name", "First Name", "Home Phone", "Email"};
    int by = GetIntSetting(QStringLiteral("SortAddressBookBy"));
    if (by < 1 || by > 4) by = 3;
    g->SortRows(QString::fromLatin1(sortKeys[by - 1]), GetBoolSetting(QStringLiteral("SortAddressBookAscendingTF")));
    StripeRows(g);
    g->SetRedraw(true);
}

// --- Child info ------------------------------------------------------------------------

void frmMain::LoadChildInfoTabs()
{
    while (tabChildren->count() > 0) tabChildren->removeTab(0);
    QStringList names;
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.isEmpty()) names << name;
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& stored : names) {
        const QString shown = ShownChildName(stored);
        // A tab caption would take "&" as a mnemonic; the name itself rides along as data.
        QString caption = shown;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        const int i = tabChildren->addTab(caption);
        tabChildren->setTabData(i, shown);
    }
}

void frmMain::tabChildren_TabClick(int tabNumber)
{
    if (ChildInfoDirty) SaveChildInfo();
    const QString shown = tabChildren->tabData(tabNumber - 1).toString();
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName, geninfo, schoolinfo, scheduleinfo, medinfo "
                                       "FROM tblChildInfo WHERE FullName = ?"),
                        {StoredChildName(shown)});
    if (!shown.isEmpty() && q.next()) {
        childHint->hide();
        lblFullName->setText(QLatin1Char(' ') + shown);
        loadingChild_ = true;
        txtMedInfo->setPlainText(FromStoredText(q.value(4).toString()));
        txtSchoolInfo->setPlainText(FromStoredText(q.value(2).toString()));
        txtScheduleInfo->setPlainText(FromStoredText(q.value(3).toString()));
        txtGenInfo->setPlainText(FromStoredText(q.value(1).toString()));
        loadingChild_ = false;
    } else {
        childHint->show();
    }
    ChildInfoDirty = false;
}

void frmMain::SaveChildInfo()
{
    // The banner names the shown child: a blank, then the name.
    const QString banner = lblFullName->text();
    if (banner.size() < 2) return;
    const QString stored = StoredChildName(banner.mid(1));
    const QVariantList row = {stored, ToStoredText(txtMedInfo->toPlainText()),
                              ToStoredText(txtSchoolInfo->toPlainText()), ToStoredText(txtScheduleInfo->toPlainText()),
                              ToStoredText(txtGenInfo->toPlainText())};
    const bool saved = WriteData(QStringLiteral("SaveChildInfo"), [&](Writer& w) {
        w.exec(QStringLiteral("DELETE FROM tblChildInfo WHERE FullName = ?"), {stored});
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName, medinfo, schoolinfo, scheduleinfo, geninfo) "
                              "VALUES (?, ?, ?, ?, ?)"),
               row);
    });
    // Unsaved text stays marked, so the next chance saves it again.
    if (saved) ChildInfoDirty = false;
}

} // namespace kv
