// The To-Do List screen in the main window: the look of its rows, the completion
// tick, header sorting through the settings, and add, edit, delete and the edit
// handed over by the daily events dialog.
#include "fakes.h"
#include "requires.h"
#include "loadedmain.h"
#include "modalscript.h"

#include "core/db.h"
#include "core/helpers.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "records/frmAddItem.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/OptionalDate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

using kv::frmMain;
using kv::Grid;
using kv::test::ModalScript;
using kv::test::TestEnv;

namespace {

struct Loaded : kv::test::LoadedMain {
    Loaded() { ShowIn(frmMain::ModeToDoList); }
};

qint64 AddItem(const QString& name, const QString& due, int done = 0, const QString& priority = QStringLiteral("2 - Medium"),
               const QString& notes = QStringLiteral(" "))
{
    qint64 id = -1;
    kv::WriteData(QStringLiteral("test"), [&](kv::Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {name, due, priority, notes, done});
        id = w.lastInsertId();
    });
    return id;
}

QStringList Items(const Grid* g)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) out << g->Cell(r, QStringLiteral("Item"));
    return out;
}

int RowOf(const Grid* g, const QString& item)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->Cell(r, QStringLiteral("Item")) == item) return r;
    return -1;
}

QTableWidgetItem* CellItem(Grid* g, int row, const char* key)
{
    return g->item(row, g->ColumnByKey(QString::fromLatin1(key)));
}

int Completed(qint64 id)
{
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT completed FROM tblToDoList WHERE ID = ?"), {id});
    return q.next() ? q.value(0).toInt() : -1;
}

// A script step that fills the to-do item dialog and presses OK.
ModalScript::Step SaveItem(const QString& name)
{
    return [name](QDialog& d) {
        auto& dlg = static_cast<kv::frmAddItem&>(d);
        dlg.txtName->setText(name);
        dlg.cmdOK_Click();
        return d.result();
    };
}

} // namespace

class TestToDoList : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        KV_REQUIRE_FILE("/usr/share/wine/fonts/tahoma.ttf", "fonts-wine");
    }
    void rowsShowCompletionAndOverdue()
    {
        TestEnv env;   // today is 2026-12-14
        AddItem(QStringLiteral("due today"), QStringLiteral("2026-12-14"));
        AddItem(QStringLiteral("due yesterday"), QStringLiteral("2026-12-13"));
        AddItem(QStringLiteral("no date"), QStringLiteral("2099-01-01"));
        AddItem(QStringLiteral("done late"), QStringLiteral("2026-12-01"), 1);
        kv::SaveSetting(QStringLiteral("ToDoFilter"), QStringLiteral("2"));
        Loaded m;
        Grid* g = m.w.grdToDo;
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->SelectedRow(), -1);

        const int today = RowOf(g, QStringLiteral("due today"));
        const int late = RowOf(g, QStringLiteral("due yesterday"));
        const int none = RowOf(g, QStringLiteral("no date"));
        const int done = RowOf(g, QStringLiteral("done late"));
        for (const char* key : {"Item", "DueDate", "Priority"}) {
            QCOMPARE(CellItem(g, today, key)->foreground().color(), QColor(Qt::black));
            QCOMPARE(CellItem(g, late, key)->foreground().color(), QColor(255, 0, 0));
            QCOMPARE(CellItem(g, done, key)->foreground().color(), QColor(255, 0, 0));
            QCOMPARE(CellItem(g, none, key)->foreground().color(), QColor(Qt::black));
        }
        QCOMPARE(g->Cell(none, QStringLiteral("DueDate")), QString());
        QCOMPARE(g->Cell(late, QStringLiteral("DueDate")), QStringLiteral("13-Dec-26"));
        // Completed: item and due date struck through; open rows in the plain cell font.
        QVERIFY(CellItem(g, done, "Item")->font().strikeOut());
        QVERIFY(CellItem(g, done, "DueDate")->font().strikeOut());
        QVERIFY(!CellItem(g, today, "Item")->font().strikeOut());
        // Open rows show in the cells' font, Tahoma 10; the headers keep the grid's bold.
        QVERIFY(!CellItem(g, today, "Item")->data(Qt::FontRole).isValid());
        QVERIFY(!g->font().bold());
        QCOMPARE(g->font().pointSizeF(), 10.0);
        QVERIFY(g->horizontalHeader()->font().bold());
        // A completed row's other cells keep the grid's own font.
        QVERIFY(CellItem(g, done, "Priority")->font().bold());
        QCOMPARE(g->CellIcon(done, QStringLiteral("Complete")), 0);
        // Stripes alternate by the rows' places; no cell paints a background of its own.
        QVERIFY(g->alternatingRowColors());
        QCOMPARE(CellItem(g, 1, "Item")->background().style(), Qt::NoBrush);
        QCOMPARE(g->verticalHeader()->defaultSectionSize(), kv::IsSmallFonts() ? 20 : 25);
    }

    void headerSortRoundTripsThroughTheSettings()
    {
        TestEnv env;
        AddItem(QStringLiteral("b"), QStringLiteral("2026-12-20"));
        AddItem(QStringLiteral("a"), QStringLiteral("2099-01-01"));
        AddItem(QStringLiteral("c"), QStringLiteral("2026-12-18"));
        {
            Loaded m;
            Grid* g = m.w.grdToDo;
            QCOMPARE(Items(g), (QStringList{"a", "b", "c"}));   // by item, ascending
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Item")), 3);

            const int due = g->ColumnByKey(QStringLiteral("DueDate"));
            g->horizontalHeader()->sectionClicked(due);
            QCOMPARE(Items(g), (QStringList{"c", "b", "a"}));   // no date last
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("DueDate")), 3);
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Item")), -1);
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Complete")), 0);
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Notes")), 1);
            g->horizontalHeader()->sectionClicked(due);
            QCOMPARE(Items(g), (QStringList{"a", "b", "c"}));
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("DueDate")), 2);
            QCOMPARE(kv::GetSetting(QStringLiteral("SortToDoBy")), QStringLiteral("4"));
            QCOMPARE(kv::GetSetting(QStringLiteral("SortToDoAscendingTF")), QStringLiteral("False"));
            // Each column keeps its own next direction: Item was last sorted
            // ascending (by the load), so it now sorts descending.
            g->horizontalHeader()->sectionClicked(g->ColumnByKey(QStringLiteral("Item")));
            QCOMPARE(Items(g), (QStringList{"c", "b", "a"}));
            QCOMPARE(kv::GetSetting(QStringLiteral("SortToDoBy")), QStringLiteral("3"));
            QCOMPARE(kv::GetSetting(QStringLiteral("SortToDoAscendingTF")), QStringLiteral("False"));
            g->horizontalHeader()->sectionClicked(due);
            QCOMPARE(Items(g), (QStringList{"c", "b", "a"}));
            QCOMPARE(kv::GetSetting(QStringLiteral("SortToDoAscendingTF")), QStringLiteral("True"));
        }
        // The next start sorts the same way.
        kv::ResetSharedState();
        kv::DataFilePath = env.dataFile();
        Loaded again;
        QCOMPARE(Items(again.w.grdToDo), (QStringList{"c", "b", "a"}));
        QCOMPARE(again.w.grdToDo->HeaderIconByKey(QStringLiteral("DueDate")), 3);
    }

    void tickingCompletesAnItem()
    {
        TestEnv env;
        const qint64 a = AddItem(QStringLiteral("a"), QStringLiteral("2026-12-20"));
        const qint64 b = AddItem(QStringLiteral("b"), QStringLiteral("2026-12-20"));
        Loaded m;
        Grid* g = m.w.grdToDo;

        // Under "Show Incomplete" the ticked item leaves the list.
        kv::DataChanged = false;
        m.w.grdToDo_SelectionChange(RowOf(g, QStringLiteral("a")), 1);
        QCOMPARE(Completed(a), 1);
        QVERIFY(kv::DataChanged);
        QCOMPARE(Items(g), QStringList{"b"});
        // A click elsewhere than the tick column changes nothing.
        m.w.grdToDo_SelectionChange(0, 3);
        QCOMPARE(Completed(b), 0);

        // Under "Show All Items" it stays, struck through in grey, until the next load.
        m.w.cboTodoFilter->setCurrentIndex(2);
        const int rb = RowOf(g, QStringLiteral("b"));
        m.w.grdToDo_SelectionChange(rb, 1);
        QCOMPARE(Completed(b), 1);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->CellIcon(rb, QStringLiteral("Complete")), 0);
        QVERIFY(CellItem(g, rb, "Item")->font().strikeOut());
        QCOMPARE(CellItem(g, rb, "Item")->foreground().color(), QColor(181, 181, 181));
        QCOMPARE(g->SelectedRow(), rb);
        // Ticked again: open once more.
        m.w.grdToDo_SelectionChange(rb, 1);
        QCOMPARE(Completed(b), 0);
        QVERIFY(!CellItem(g, rb, "Item")->font().strikeOut());
        QCOMPARE(CellItem(g, rb, "Item")->foreground().color(), QColor(Qt::black));
        m.w.LoadToDoListFromDB();
        QCOMPARE(CellItem(g, RowOf(g, QStringLiteral("a")), "Item")->foreground().color(), QColor(Qt::black));
    }

    void addEditAndDelete()
    {
        TestEnv env;
        for (const char* n : {"one", "two", "three", "four"}) AddItem(QString::fromLatin1(n), QStringLiteral("2027-01-01"));
        Loaded m;
        Grid* g = m.w.grdToDo;

        // Add: the saved item is selected.
        ModalScript script;
        script.then(SaveItem(QStringLiteral("five")));
        QTest::mouseClick(m.w.cmdAddItem, Qt::LeftButton);
        QCOMPARE(script.shown, QStringList{"frmAddItem"});
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(g->Cell(g->SelectedRow(), QStringLiteral("Item")), QStringLiteral("five"));

        // Edit: the dialog shows the selected item; the row gets a new ID.
        g->SelectRowAt(RowOf(g, QStringLiteral("two")));
        const qint64 oldId = g->selectedId();
        QString shownName;
        script.then([&](QDialog& d) {
            auto& dlg = static_cast<kv::frmAddItem&>(d);
            shownName = dlg.txtName->text();
            dlg.txtName->setText(QStringLiteral("two, changed"));
            dlg.cmdOK_Click();
            return d.result();
        });
        m.w.EditSelectedToDoItem();
        QCOMPARE(shownName, QStringLiteral("two"));
        QCOMPARE(g->Cell(g->SelectedRow(), QStringLiteral("Item")), QStringLiteral("two, changed"));
        QVERIFY(g->selectedId() > oldId);
        QCOMPARE(g->rowCount(), 5);

        // Cancel leaves the grid as it was; the close box reloads and selects nothing.
        script.then([](QDialog& d) {
            QMetaObject::invokeMethod(&d, "cmdCancel_Click");
            return d.result();
        });
        const int before = g->SelectedRow();
        m.w.cmdAddItem_Click();
        QCOMPARE(g->SelectedRow(), before);
        script.then(ModalScript::Close());
        m.w.cmdAddItem_Click();
        QCOMPARE(g->SelectedRow(), -1);
        QCOMPARE(g->rowCount(), 5);

        // Edit and delete with no row selected do nothing.
        m.w.EditSelectedToDoItem();
        m.w.CmdDeleteToDo_Click();
        QCOMPARE(script.shown.size(), 4);
        QVERIFY(env.prompter.records.isEmpty());

        // Delete row 3 of 5, answered No then Yes.
        g->SelectRowAt(2);
        const QString third = g->Cell(2, QStringLiteral("Item"));
        env.prompter.answers = {kv::MsgAnswer::No, kv::MsgAnswer::Yes};
        m.w.CmdDeleteToDo_Click();
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(env.prompter.records.last().title, QStringLiteral("Delete item?"));
        QCOMPARE(env.prompter.records.last().text,
                 QStringLiteral("Are you sure you want to delete \"") + third + QStringLiteral("\" ???"));
        m.w.CmdDeleteToDo_Click();
        QCOMPARE(g->rowCount(), 4);
        QVERIFY(!Items(g).contains(third));
        QCOMPARE(g->SelectedRow(), 0);
        QCOMPARE(kv::FormMessage, QStringLiteral("Del 3"));
    }

    void pendingEditOpensTheItem()
    {
        TestEnv env;
        AddItem(QStringLiteral("open"), QStringLiteral("2027-01-01"));
        const qint64 done = AddItem(QStringLiteral("finished"), QStringLiteral("2027-01-01"), 1);
        Loaded m;
        ModalScript script;
        QString shownName;
        script.then([&](QDialog& d) {
            auto& dlg = static_cast<kv::frmAddItem&>(d);
            shownName = dlg.txtName->text();
            dlg.cmdOK_Click();
            return d.result();
        });
        // Hidden by the filter: it stays pending and nothing opens.
        kv::PendingToDoEdit = QStringLiteral("Edit");
        kv::PendingToDoID = QString::number(done);
        m.w.cmdMode_Click(frmMain::ModeCalendar);
        m.w.cmdMode_Click(frmMain::ModeToDoList);
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(kv::PendingToDoEdit, QStringLiteral("Edit"));
        // Once the filter shows it, the next entry into the mode opens it.
        m.w.cboTodoFilter->setCurrentIndex(2);
        m.w.cmdMode_Click(frmMain::ModeCalendar);
        m.w.cmdMode_Click(frmMain::ModeToDoList);
        QCOMPARE(script.shown, QStringList{"frmAddItem"});
        QCOMPARE(shownName, QStringLiteral("finished"));
        QVERIFY(kv::PendingToDoEdit.isEmpty());
        QVERIFY(kv::PendingToDoID.isEmpty());
        QCOMPARE(m.w.grdToDo->Cell(m.w.grdToDo->SelectedRow(), QStringLiteral("Item")), QStringLiteral("finished"));
    }

    void longListsShowEveryItem()
    {
        // Far past what an 8-bit row counter reaches: every row loads, is marked and
        // striped, and the pending edit finds an item near the end.
        TestEnv env;
        qint64 last = -1;
        kv::WriteData(QStringLiteral("test"), [&](kv::Writer& w) {
            for (int i = 1; i <= 300; ++i) {
                w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, Priority, notes, completed) "
                                      "VALUES (?, '2026-01-01', '1 - High', ' ', 0)"),
                       {QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0'))});
                last = w.lastInsertId();
            }
        });
        Loaded m;
        Grid* g = m.w.grdToDo;
        QCOMPARE(g->rowCount(), 300);
        QCOMPARE(g->Cell(299, QStringLiteral("Item")), QStringLiteral("item 300"));
        QCOMPARE(CellItem(g, 299, "Item")->foreground().color(), QColor(255, 0, 0));   // overdue, too
        ModalScript script;
        script.then(SaveItem(QStringLiteral("item 300, edited")));
        kv::PendingToDoEdit = QStringLiteral("Edit");
        kv::PendingToDoID = QString::number(last);
        m.w.cmdMode_Click(frmMain::ModeCalendar);
        m.w.cmdMode_Click(frmMain::ModeToDoList);
        QCOMPARE(script.shown, QStringList{"frmAddItem"});
        QCOMPARE(g->rowCount(), 300);
        QCOMPARE(g->Cell(g->SelectedRow(), QStringLiteral("Item")), QStringLiteral("item 300, edited"));
    }
};

QTEST_MAIN(TestToDoList)
#include "tst_todolist.moc"
