// The Child Info screen: one tab per child, the child's four texts under a name
// banner, saved when a box loses the focus or another tab is shown, and the add
// and delete commands.
#include "mainwindow/frmMain.h"

#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "records/RecordRows.h"
#include "records/RecordText.h"
#include "widgets/FramePanel.h"

#include <QLabel>
#include <QTabBar>
#include <QPlainTextEdit>
#include <algorithm>

namespace kv {

namespace {

constexpr int ChildNameLength = 15;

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

// A tab caption would take "&" as a mnemonic; the name itself rides along as data.
QString TabCaption(const QString& shown)
{
    QString caption = shown;
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    return caption;
}

} // namespace

void frmMain::LoadChildInfoTabs()
{
    while (tabChildren->count() > 0) tabChildren->removeTab(0);
    QStringList names;
    QSqlQuery q = PopRS(QStringLiteral("SELECT FullName FROM tblChildInfo"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.isEmpty()) names << name;
    }
    q.finish();
    // Every child shows, in name order, letter case aside.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& stored : names) {
        const QString shown = ShownChildName(stored);
        const int i = tabChildren->addTab(TabCaption(ShownLine(shown)));
        tabChildren->setTabData(i, shown);
    }
}

void frmMain::ShowChildHint(bool show)
{
    childHint->setVisible(show);
    // The hint stands where the panel would; the panel shows only with a child.
    if (show) frameChildInfo->hide();
}

void frmMain::tabChildren_TabClick(int tabNumber)
{
    if (ChildInfoDirty) SaveChildInfo();
    childTextsOwed_ = false;
    const QString shown = tabChildren->tabData(tabNumber - 1).toString();
    const QString stored = StoredChildName(shown);
    bool found = false;
    {
        QSqlQuery q = PopRS(QStringLiteral("SELECT 1 FROM tblChildInfo WHERE FullName = ?"), {stored});
        found = !shown.isEmpty() && q.next();
    }
    loadingChild_ = true;
    if (found) {
        ShowChildHint(false);
        frameChildInfo->show();
        childShown_ = shown;
        lblFullName->setText(QLatin1Char(' ') + ShownLine(shown));
        // One text at a time: each may be megabytes, read, put in its box and
        // let go before the next is read.
        const std::pair<QPlainTextEdit*, const char*> boxes[] = {
            {txtMedInfo, "medinfo"}, {txtSchoolInfo, "schoolinfo"}, {txtScheduleInfo, "scheduleinfo"},
            {txtGenInfo, "geninfo"}};
        for (const auto& [box, column] : boxes) {
            QString text;
            {
                QSqlQuery q = PopRS(QStringLiteral("SELECT %1 FROM tblChildInfo WHERE FullName = ?")
                                        .arg(QLatin1String(column)),
                                    {stored});
                if (q.next()) text = q.value(0).toString();
            }
            SetBoxText(box, text);
        }
    } else {
        // No row for this tab: nothing may be saved under the name of the child
        // shown before, so the banner and the boxes are emptied.
        ShowChildHint(true);
        childShown_.clear();
        lblFullName->clear();
        for (QPlainTextEdit* t : {txtMedInfo, txtSchoolInfo, txtScheduleInfo, txtGenInfo}) t->clear();
    }
    loadingChild_ = false;
    ChildInfoDirty = false;
}

void frmMain::SaveChildInfo()
{
    if (childShown_.isEmpty()) return;
    ChildInfoRow row;
    row.fullName = StoredChildName(childShown_);
    row.medinfo = StoredTextOf(txtMedInfo);
    row.schoolinfo = StoredTextOf(txtSchoolInfo);
    row.scheduleinfo = StoredTextOf(txtScheduleInfo);
    row.geninfo = StoredTextOf(txtGenInfo);
    const bool saved = WriteData(QStringLiteral("SaveChildInfo"), [&](Writer& w) {
        DeleteChildInfoRow(w, row.fullName);
        InsertChildInfoRow(w, row);
    });
    // Unsaved text stays marked, so the next chance saves it again.
    if (saved) ChildInfoDirty = false;
}

void frmMain::cmdAddChild_Click()
{
    const std::optional<QString> answer =
        prompter().input(QStringLiteral("Name?"), QStringLiteral("Enter Name of Child to Add:"));
    // An empty answer, or one of blanks only, is a Cancel.
    if (!answer || answer->trimmed().isEmpty()) return;
    QString name = answer->trimmed();
    if (ReadsAsNumber(name)) {
        prompter().message(QString(), QStringLiteral("There must be at least one letter in the Child's name."));
        return;
    }
    DataChanged = true;
    if (name.size() > ChildNameLength) name = LeftWholeCharacters(name, ChildNameLength - 1) + QChar(0x2026);
    name.replace(QLatin1Char('\''), QLatin1Char('`'));

    // The stored name is the key, and the key ignores letter case.
    bool taken = false;
    for (int i = 0; i < tabChildren->count() && !taken; ++i)
        taken = tabChildren->tabData(i).toString().compare(name, Qt::CaseInsensitive) == 0;
    if (!taken) {
        QSqlQuery q = PopRS(QStringLiteral("SELECT 1 FROM tblChildInfo WHERE FullName = ?"), {StoredChildName(name)});
        taken = q.next();
    }
    if (taken) {
        prompter().message(QString(), QStringLiteral("There's already a child on the list named ") + name +
                                          QStringLiteral(". Please choose another name."));
        return;
    }

    // The child shown so far keeps its edits.
    if (ChildInfoDirty) SaveChildInfo();
    ChildInfoRow row;
    row.fullName = StoredChildName(name);
    // The tab comes only once its row is written.
    if (!WriteData(QStringLiteral("cmdAddChild_Click"), [&](Writer& w) { InsertChildInfoRow(w, row); })) return;

    const int i = tabChildren->addTab(TabCaption(name));
    tabChildren->setTabData(i, name);
    tabChildren->setCurrentIndex(i);
    frameChildInfo->show();
    tabChildren_TabClick(i + 1);

    // Prompts that are saved as the child's texts unless typed over.
    txtGenInfo->setPlainText(QStringLiteral("Enter information like Social Security Number, Date of Birth, etc. "
                                            "here (type over this sentence.)"));
    txtSchoolInfo->setPlainText(QStringLiteral("Enter school name, school phone number, teachers' names, etc. here "
                                               "(type over this sentence.)"));
    txtScheduleInfo->setPlainText(QStringLiteral("Enter the text of the custody/holiday/visitation schedule here "
                                                 "for quick and easy reference without having to dig out the "
                                                 "divorce papers (type over this sentence.)"));
    txtMedInfo->setPlainText(QStringLiteral("Enter important medical information here like allergies, medicines, "
                                            "doctor names and numbers, etc. (type over this sentence.)"));
}

void frmMain::cmdDelChild_Click()
{
    if (tabChildren->count() > 0) {
        const int current = std::max(0, tabChildren->currentIndex());
        const QString shown = tabChildren->tabData(current).toString();
        if (prompter().message(QString(), QStringLiteral("Remove \"") + ShownStart(shown) + QStringLiteral("\" from list?"),
                               MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes) {
            ChildInfoDirty = false;   // the deleted child's unsaved edits go with it
            if (WriteData(QStringLiteral("cmdDelChild_Click"),
                          [&](Writer& w) { DeleteChildInfoRow(w, StoredChildName(shown)); }))
                tabChildren->removeTab(current);
        }
        if (tabChildren->count() == 0) {
            frameChildInfo->hide();
        } else {
            tabChildren->setCurrentIndex(0);
            tabChildren_TabClick(1);
        }
    }
    if (tabChildren->count() == 0) {
        childShown_.clear();
        lblFullName->clear();
        ShowChildHint(true);
    }
}

} // namespace kv
