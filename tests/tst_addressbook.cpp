// The Address Book screen, the contact dialog and the address book export: sorting
// through the settings, reselection after a delete, the masked phones, the contact's
// reminder rows, and the exact bytes of an export.
#include "fakes.h"
#include "loadedmain.h"
#include "modalscript.h"
#include "typinglimit.h"

#include "core/db.h"
#include "core/frmSplash.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "records/AddressExport.h"
#include "records/ReminderRows.h"
#include "records/frmAddressInfo2.h"
#include "widgets/Grid.h"
#include "widgets/HoverButton.h"
#include "widgets/OptionalDate.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QSqlRecord>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using kv::frmAddressInfo2;
using kv::frmMain;
using kv::Grid;
using kv::test::ModalScript;
using kv::test::RowCount;
using kv::test::TestEnv;

namespace {

struct Loaded : kv::test::LoadedMain {
    // Each Loaded is a main window opened in address book mode, so its grid shows the table as it
    // stands when the window is made.
    Loaded() { ShowIn(frmMain::ModeAddressBook); }
};

QVariant Null()
{
    // A null value typed as a string, used wherever a field should be stored as missing instead of
    // being bound as an invalid QVariant.
    return QVariant(QMetaType(QMetaType::QString));
}

// Returns the new row's ID, or -1 if the write callback never ran; fields left at their default
// invalid QVariant are stored as typed nulls.
qint64 AddContact(const QVariant& first, const QVariant& last, const QVariant& phone = QVariant(),
                  const QVariant& email = QVariant(), const QVariant& birthday = QVariant())
{
    qint64 id = -1;
    kv::WriteData(QStringLiteral("test"), [&](kv::Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, homephone, email, birthday) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {first, last, phone.isValid() ? phone : Null(), email.isValid() ? email : Null(),
                birthday.isValid() ? birthday : Null()});
        id = w.lastInsertId();
    });
    return id;
}

// True when the write succeeded; used for SQL the other helpers do not cover, such as triggers and
// updates.
bool Run(const QString& sql, const QVariantList& params = {})
{
    return kv::WriteData(QStringLiteral("test"), [&](kv::Writer& w) { w.exec(sql, params); });
}

QStringList Column(const Grid* g, const char* key)
{
    QStringList out;
    // Cells are read by header key, so the list follows the grid's current sort order.
    for (int r = 0; r < g->rowCount(); ++r) out << g->Cell(r, QString::fromLatin1(key));
    return out;
}

QString SelectedLast(const Grid* g)
{
    // The last name of the selected row as shown, or a marker when nothing is selected, so a
    // failed comparison says which case it was.
    return g->SelectedRow() < 0 ? QStringLiteral("<none>") : g->Cell(g->SelectedRow(), QStringLiteral("Last Name"));
}

// Every stored field of one contact, by name.
QVariantMap Contact(qint64 id)
{
    // An empty map means no row has this ID, which is how the tests show that an edit or a delete
    // removed the old row.
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT * FROM tblAddressBook WHERE ID = ?"), {id});
    QVariantMap m;
    if (!q.next()) return m;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) m.insert(r.fieldName(i), q.value(i));
    return m;
}

qint64 LastContactId()
{
    // Edits replace a contact with a new, higher ID, so the largest ID names the contact saved
    // last.
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT MAX(ID) FROM tblAddressBook"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

QStringList Reminders(const QString& table)
{
    QStringList out;
    // Ordered by the first column, the contact ID in both reminder tables, so the lists compare
    // the same whatever the insert order.
    QSqlQuery q = kv::PopRS(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
    while (q.next()) {
        QStringList f;
        // The first five columns joined by '|': contact ID, name, month name, day with a leading
        // blank, and the first alarm time.
        for (int i = 0; i < 5; ++i) f << q.value(i).toString();
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// Makes a modal script step that fills the dialog and then presses Save.
ModalScript::Step Fill(std::function<void(frmAddressInfo2&)> fill)
{
    return [fill](QDialog& d) {
        auto& dlg = static_cast<frmAddressInfo2&>(d);
        fill(dlg);
        dlg.cmdSave_Click();
        // A refused save leaves the dialog open; rejecting it ends the modal loop, so the test
        // goes on and sees Rejected.
        if (d.isVisible() || d.result() != QDialog::Accepted) d.done(QDialog::Rejected);
        return d.result();
    };
}

} // namespace

// Qt Test runs each private slot as a test, and each slot ending in _data supplies the rows for
// the slot of the same name.
class TestAddressBook : public QObject {
    Q_OBJECT
private slots:
    // --- the screen ---------------------------------------------------------------
    void sortRoundTripsThroughTheSettings()
    {
        TestEnv env;
        // The phone numbers run opposite to the names, so the default phone sort and a last-name
        // sort give different orders.
        AddContact(QStringLiteral("Cy"), QStringLiteral("baker"), QStringLiteral("5550000003"));
        AddContact(QStringLiteral("Al"), QStringLiteral("Adams"), QStringLiteral("5550000002"));
        AddContact(QStringLiteral("Bo"), QStringLiteral("Cole"), QStringLiteral("5550000001"));
        {
            Loaded m;
            Grid* g = m.w.grdAddressBook;
            // No saved sort: home phone, ascending.
            QCOMPARE(Column(g, "Last Name"), (QStringList{"Cole", "Adams", "baker"}));
            // The icon value follows the sort: 3 with the ascending orders checked here, 2 with
            // the descending one, and -1 on a column that is not sorted.
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Home Phone")), 3);
            // The sort column is reported by index: Home Phone is 3 and Last Name is 1 here,
            // matching the saved setting below.
            QCOMPARE(m.w.AddressBookSortColumn(), 3);
            QCOMPARE(g->SelectedRow(), 0);

            const int last = g->ColumnByKey(QStringLiteral("Last Name"));
            // Emits the header's click signal directly, as a mouse click on that section would.
            g->horizontalHeader()->sectionClicked(last);
            // A first click on a new column sorts it ascending, ignoring letter case.
            QCOMPARE(Column(g, "Last Name"), (QStringList{"Adams", "baker", "Cole"}));   // letter case aside
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Last Name")), 3);
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Home Phone")), -1);
            // A second click on the same column reverses the order.
            g->horizontalHeader()->sectionClicked(last);
            QCOMPARE(Column(g, "Last Name"), (QStringList{"Cole", "baker", "Adams"}));
            QCOMPARE(g->HeaderIconByKey(QStringLiteral("Last Name")), 2);
            // Each click saves both halves of the sort: the column index, and the direction as
            // text.
            QCOMPARE(kv::GetSetting(QStringLiteral("SortAddressBookBy")), QStringLiteral("1"));
            QCOMPARE(kv::GetSetting(QStringLiteral("SortAddressBookAscendingTF")), QStringLiteral("False"));
            // The column sorted ascending by the load sorts descending at its click.
            g->horizontalHeader()->sectionClicked(g->ColumnByKey(QStringLiteral("Home Phone")));
            QCOMPARE(Column(g, "Last Name"), (QStringList{"baker", "Adams", "Cole"}));
            // Last Name is no longer the sorted column, so this click sorts it ascending again;
            // that is the order saved and seen after the restart.
            g->horizontalHeader()->sectionClicked(last);
            // Column widths stay as the window sets them.
            QCOMPARE(g->horizontalHeader()->sectionResizeMode(last), QHeaderView::Fixed);
        }
        // A restart comes up in the saved order; every reload applies it again.
        kv::ResetSharedState();
        kv::DataFilePath = env.dataFile();
        Loaded again;
        QCOMPARE(Column(again.w.grdAddressBook, "Last Name"), (QStringList{"Adams", "baker", "Cole"}));
        QCOMPARE(again.w.AddressBookSortColumn(), 1);
    }

    void deleteReselectsByPositionAfterTheSort()
    {
        TestEnv env;
        // Each contact gets a birthday so the reminder rebuild writes one row per contact, giving
        // a count to check after the delete.
        for (const char* n : {"Ames", "Bell", "Cruz", "Dunn", "Eads"})
            AddContact(QStringLiteral("F"), QString::fromLatin1(n), QVariant(), QVariant(), QStringLiteral("1990-06-01"));
        QVERIFY(kv::RebuildBDAlarms());
        // Sorted by last name, descending, so the shown positions differ from the insert order.
        kv::SaveSetting(QStringLiteral("SortAddressBookBy"), QStringLiteral("1"));
        kv::SaveSetting(QStringLiteral("SortAddressBookAscendingTF"), QStringLiteral("False"));
        Loaded m;
        Grid* g = m.w.grdAddressBook;
        QCOMPARE(Column(g, "Last Name"), (QStringList{"Eads", "Dunn", "Cruz", "Bell", "Ames"}));
        g->SelectRowAt(2);   // Cruz, third as shown

        // The first delete is declined and must change nothing; the second is confirmed.
        env.prompter.answers = {kv::MsgAnswer::No, kv::MsgAnswer::Yes};
        m.w.cmdDeleteAddress_Click();
        QCOMPARE(g->rowCount(), 5);
        QCOMPARE(env.prompter.records.last().title, QStringLiteral("Delete item?"));
        QCOMPARE(env.prompter.records.last().text, QStringLiteral("Are you sure you want to delete the selected entry?"));
        // The ID is taken before the delete so the check afterwards can show its row is gone.
        const qint64 cruz = g->selectedId();
        m.w.cmdDeleteAddress_Click();
        // The message holds the deleted row's position, counted from 1.
        QCOMPARE(kv::FormMessage, QStringLiteral("Del 3"));
        QCOMPARE(Column(g, "Last Name"), (QStringList{"Eads", "Dunn", "Bell", "Ames"}));
        QCOMPARE(SelectedLast(g), QStringLiteral("Bell"));   // the row now third
        QVERIFY(Contact(cruz).isEmpty());
        // The deleted contact's reminder row goes with it: five before, four after.
        QCOMPARE(RowCount(QStringLiteral("tblBDAlarms")), 4);

        // Deleting the last row selects the new last row.
        g->SelectRowAt(3);
        m.w.cmdDeleteAddress_Click();
        QCOMPARE(SelectedLast(g), QStringLiteral("Bell"));
        QCOMPARE(g->rowCount(), 3);

        // A last name that begins like a delete marker selects the first row.
        kv::FormMessage = QStringLiteral("Del Rio");
        m.w.LoadAddressBookFromDB();
        QCOMPARE(g->SelectedRow(), 0);
    }

    void longAddressBooksShowEveryContact()
    {
        // Far past what an 8-bit row counter reaches: every contact shows, and a
        // delete near the end reselects by position.
        TestEnv env;
        kv::WriteData(QStringLiteral("test"), [](kv::Writer& w) {
            // Zero-padded names make the text sort match the number order, so row 279 holds Name
            // 280.
            for (int i = 1; i <= 300; ++i)
                w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname) VALUES ('F', ?)"),
                       {QStringLiteral("Name %1").arg(i, 3, 10, QLatin1Char('0'))});
        });
        kv::SaveSetting(QStringLiteral("SortAddressBookBy"), QStringLiteral("1"));
        Loaded m;
        Grid* g = m.w.grdAddressBook;
        QCOMPARE(g->rowCount(), 300);
        g->SelectRowAt(279);
        env.prompter.answers = {kv::MsgAnswer::Yes};
        m.w.cmdDeleteAddress_Click();
        // Position 280 is past what 8 bits hold, so a truncated counter would show up here.
        QCOMPARE(kv::FormMessage, QStringLiteral("Del 280"));
        QCOMPARE(g->rowCount(), 299);
        // Name 281 moves into the deleted position and is selected.
        QCOMPARE(SelectedLast(g), QStringLiteral("Name 281"));
    }

    void emptyAddressBook()
    {
        TestEnv env;
        Loaded m;
        Grid* g = m.w.grdAddressBook;
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(g->SelectedRow(), -1);
        ModalScript script;
        // With no row selected, edit and delete open no dialog and ask nothing.
        m.w.EditSelectedAddress();
        m.w.cmdDeleteAddress_Click();
        QVERIFY(script.shown.isEmpty());
        QVERIFY(env.prompter.records.isEmpty());
        // The e-mail button still answers, with the no-address message.
        m.w.cmdEmailNow_Click();
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{QStringLiteral("There is no valid e-mail address specified for this contact.")});
    }

    void emailButton_data()
    {
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<QString>("opened");
        // Blanks around an address are trimmed before it becomes a mailto link.
        QTest::newRow("valid") << QVariant(QStringLiteral(" ann@example.org ")) << "mailto:ann@example.org";
        QTest::newRow("blank saved by the dialog") << QVariant(QStringLiteral(" ")) << "";
        // A text without an @ sign counts as no address.
        QTest::newRow("no at sign") << QVariant(QStringLiteral("ann.example.org")) << "";
        QTest::newRow("missing") << QVariant() << "";
    }
    void emailButton()
    {
        QFETCH(QVariant, email);
        QFETCH(QString, opened);
        TestEnv env;
        AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QVariant(), email);
        Loaded m;
        QTest::mouseClick(m.w.cmdEmailNow, Qt::LeftButton);
        // An empty expected link marks a row where nothing opens and the message appears instead.
        if (opened.isEmpty()) {
            QVERIFY(env.urls.opened.isEmpty());
            QCOMPARE(env.prompter.messageTexts(),
                     QStringList{QStringLiteral("There is no valid e-mail address specified for this contact.")});
        } else {
            QCOMPARE(env.urls.opened.size(), 1);
            QCOMPARE(env.urls.opened.first().toString(), opened);
            // Opening the link also plays the click sound.
            QVERIFY(env.sound.played.last().endsWith(QLatin1String("/click.wav")));
        }
    }

    void addAndEditThroughTheDialog()
    {
        TestEnv env;
        AddContact(QStringLiteral("Al"), QStringLiteral("Adams"));
        AddContact(QStringLiteral("Cy"), QStringLiteral("Cole"));
        kv::SaveSetting(QStringLiteral("SortAddressBookBy"), QStringLiteral("1"));
        Loaded m;
        Grid* g = m.w.grdAddressBook;

        ModalScript script;
        script.then(Fill([](frmAddressInfo2& d) {
            // The dialog's titles start with a blank.
            QCOMPARE(d.windowTitle(), QStringLiteral(" New Contact"));
            d.txtFirstName->setText(QStringLiteral("Bea"));
            // An apostrophe, an ampersand, double quotes and angle brackets must reach the table
            // and the grid unchanged.
            d.txtLastName->setText(QStringLiteral("O'Brien & \"Co\" <b>"));
        }));
        QTest::mouseClick(m.w.cmdAddAddress, Qt::LeftButton);
        QCOMPARE(script.shown, QStringList{"frmAddressInfo2"});
        QCOMPARE(g->rowCount(), 3);
        // After an add, the new contact is selected wherever the sort puts it.
        QCOMPARE(SelectedLast(g), QStringLiteral("O'Brien & \"Co\" <b>"));

        // Edit: the dialog shows the row; afterwards the same position is selected.
        g->SelectRowAt(0);
        const qint64 oldId = g->selectedId();
        QString shown;
        script.then(Fill([&](frmAddressInfo2& d) {
            shown = d.windowTitle();
            d.txtLastName->setText(QStringLiteral("Zane"));
        }));
        m.w.EditSelectedAddress();
        QCOMPARE(shown, QStringLiteral(" Adams, Al "));
        QCOMPARE(Column(g, "Last Name"), (QStringList{"Cole", "O'Brien & \"Co\" <b>", "Zane"}));
        QCOMPARE(g->SelectedRow(), 0);
        // An edit stores a new row and removes the old one, so the old ID is gone.
        QVERIFY(Contact(oldId).isEmpty());

        // Cancel: nothing written, the load's row stays selected.
        script.then([](QDialog& d) {
            // Cancel is invoked through its slot name, with nothing else done in the dialog.
            QMetaObject::invokeMethod(&d, "cmdCancel_Click");
            return d.result();
        });
        m.w.cmdAddAddress_Click();
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->SelectedRow(), 0);
        // A cancelled dialog leaves no message behind.
        QVERIFY(kv::FormMessage.isEmpty());
    }

    void phoneColumnFollowsTheFormatSetting()
    {
        TestEnv env;
        // Seven digits fit the mask without an area code; thirteen leave three over, shown as an
        // extension.
        AddContact(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("555-1234"));
        AddContact(QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("5551234567123"));
        kv::SaveSetting(QStringLiteral("SortAddressBookBy"), QStringLiteral("1"));
        Loaded m;
        QCOMPARE(Column(m.w.grdAddressBook, "Home Phone"),
                 (QStringList{"(___) 555-1234", "(555) 123-4567 x123"}));
        // With the format off, a reload shows the stored text as it is.
        kv::PhoneFormat = false;
        m.w.LoadAddressBookFromDB();
        QCOMPARE(Column(m.w.grdAddressBook, "Home Phone"), (QStringList{"555-1234", "5551234567123"}));
    }

    // --- the contact dialog ------------------------------------------------------------
    void newContactStoresBlankFieldsAsMissing()
    {
        TestEnv env;   // 2026-12-14 09:30:00
        frmAddressInfo2 d;
        // No date held; ticking the box would start from today.
        QVERIFY(!d.dtpBirthday->hasDate());
        QCOMPARE(d.dtpBirthday->editor()->date(), QDate(2026, 12, 14));
        d.txtLastName->setText(QStringLiteral("  Lee "));
        d.txtCity->setText(QStringLiteral("   "));
        d.txtStreetAddress->setPlainText(QStringLiteral("1 Main St\nApt 2"));
        d.txtNotes->setPlainText(QStringLiteral("likes tea"));
        // Digits typed through the phone mask are stored with the mask's brackets, blank and
        // hyphen.
        d.txtHomePhone->setFocus();
        QTest::keyClicks(d.txtHomePhone, QStringLiteral("5551234567"));
        // Cleared so the check after saving proves that the save set it.
        kv::DataChanged = false;
        d.cmdSave_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(kv::DataChanged);
        // The message carries the last name as typed, blanks included.
        QCOMPARE(kv::FormMessage, QStringLiteral("  Lee "));
        const QVariantMap c = Contact(LastContactId());
        QCOMPARE(c.value("lastname").toString(), QStringLiteral("  Lee "));   // as typed
        // The keystring is the clock's time of day as six digits: hours, minutes and seconds.
        QCOMPARE(c.value("keystring").toString(), QStringLiteral("093000"));
        // An empty e-mail box is stored as one blank, not as missing, while a blank-only city is
        // stored as missing.
        QCOMPARE(c.value("email").toString(), QStringLiteral(" "));
        QCOMPARE(c.value("homephone").toString(), QStringLiteral("(555) 123-4567"));
        // Line breaks in the multi-line boxes are stored as CR LF.
        QCOMPARE(c.value("streetaddress").toString(), QStringLiteral("1 Main St\r\nApt 2"));
        QCOMPARE(c.value("notes").toString(), QStringLiteral("likes tea"));
        for (const char* f : {"firstname", "middlename", "company", "city", "State", "Zip", "country", "workphone",
                              "cellphone", "pager", "birthday", "anniversary", "StreetAddress2"})
            QVERIFY2(c.value(f).isNull(), f);
    }

    // The street keeps to 50 characters as stored, where a line break is CR LF.
    void streetLimitCountsTheStoredLineBreaks()
    {
        TestEnv env;
        frmAddressInfo2 d;
        d.show();
        // Key presses need a shown window and a focused box.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.txtLastName->setFocus();
        QTest::keyClicks(d.txtLastName, QStringLiteral("Lee"));
        d.txtStreetAddress->setFocus();
        QTest::keyClicks(d.txtStreetAddress, QString(30, QLatin1Char('a')));
        QTest::keyClick(d.txtStreetAddress, Qt::Key_Return);
        QTest::keyClicks(d.txtStreetAddress, QString(30, QLatin1Char('b')));
        d.cmdSave_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Thirty letters, a stored line break worth 2, and only 18 of the 30 typed b's make
        // exactly 50.
        QCOMPARE(Contact(LastContactId()).value("streetaddress").toString(),
                 QString(30, QLatin1Char('a')) + QStringLiteral("\r\n") + QString(18, QLatin1Char('b')));
    }

    void bothNamesBlankIsRefused()
    {
        TestEnv env;
        frmAddressInfo2 d;
        d.show();
        // A first name of blanks counts as none, and a company does not make up for the missing
        // names.
        d.txtFirstName->setText(QStringLiteral("  "));
        d.txtCompany->setText(QStringLiteral("Acme"));
        d.cmdSave_Click();
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Entry must have a first or last name.")});
        // The refused dialog stays open and nothing is written.
        QVERIFY(d.isVisible());
        QCOMPARE(RowCount(QStringLiteral("tblAddressBook")), 0);
    }

    void maskedPhonesLoadAndSaveWithoutLoss_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("masked");
        // Stored values that fit the mask load with it; values that do not load into an unmasked
        // box, so they are saved back unchanged rather than cut to the mask.
        QTest::newRow("fits") << QVariant(QStringLiteral("(555) 123-4567")) << true;
        QTest::newRow("fits, extension") << QVariant(QStringLiteral("(555) 123-4567  x12")) << true;
        QTest::newRow("no area code") << QVariant(QStringLiteral("(___) 555-1234")) << true;
        QTest::newRow("typed without the mask") << QVariant(QStringLiteral("555-1234")) << false;
        QTest::newRow("letters") << QVariant(QStringLiteral("call Ann at work")) << false;
        QTest::newRow("too many digits") << QVariant(QStringLiteral("+44 20 7946 0958 1234")) << false;
        QTest::newRow("missing") << QVariant() << true;
    }
    void maskedPhonesLoadAndSaveWithoutLoss()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, masked);
        TestEnv env;
        kv::ShowBDAlarms = false;
        const qint64 id = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), stored);
        // Set before each edit dialog is made, as every edit here does; the dialog clears it once
        // it has loaded the contact.
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 d(nullptr, id);
        // The home box drops its mask only for a value that does not fit; the empty work phone
        // keeps its mask.
        QCOMPARE(d.txtHomePhone->inputMask().isEmpty(), !masked);
        QVERIFY(!d.txtWorkPhone->inputMask().isEmpty());
        d.cmdSave_Click();
        const QVariantMap c = Contact(LastContactId());
        // A missing phone stays missing after the save, and any other comes back exactly.
        QCOMPARE(c.value("homephone").isNull(), stored.isNull());
        if (!stored.isNull()) QCOMPARE(c.value("homephone").toString(), stored.toString());
        QVERIFY(c.value("workphone").isNull());
    }

    void phonesWithoutFormatting()
    {
        TestEnv env;
        kv::PhoneFormat = false;
        frmAddressInfo2 d;
        QVERIFY(d.txtHomePhone->inputMask().isEmpty());
        d.txtLastName->setText(QStringLiteral("Lee"));
        // Without formatting, any text is accepted and stored as typed, and a blank-only pager is
        // stored as missing.
        d.txtHomePhone->setText(QStringLiteral("555 CALL NOW"));
        d.txtPager->setText(QStringLiteral("  "));
        d.cmdSave_Click();
        const QVariantMap c = Contact(LastContactId());
        QCOMPARE(c.value("homephone").toString(), QStringLiteral("555 CALL NOW"));
        QVERIFY(c.value("pager").isNull());
    }

    void editLoadsEveryFieldAndGivesANewRow()
    {
        TestEnv env;
        // Every field is filled, with CR LF in the two multi-line fields.
        QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (keystring, firstname, middlename, lastname, company, "
                                   "streetaddress, StreetAddress2, city, State, Zip, country, email, birthday, "
                                   "anniversary, notes) VALUES ('010101', 'Ann', 'B', 'Lee', 'Acme, Inc', "
                                   "'1 Main\r\nSuite 2', 'Floor 3', 'Town', 'ST', '12345', 'Land', 'ann@x.org', "
                                   "'2099-01-01', '2001-07-04', 'n1\r\nn2')")));
        const qint64 id = LastContactId();
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 d(nullptr, id);
        // The title reads last name, a comma, then first and middle names.
        QCOMPARE(d.windowTitle(), QStringLiteral(" Lee, Ann B"));
        QVERIFY(kv::FormMessage.isEmpty());
        QCOMPARE(d.txtCompany->text(), QStringLiteral("Acme, Inc"));
        // A stored CR LF shows as a single line break in the box.
        QCOMPARE(d.txtStreetAddress->toPlainText(), QStringLiteral("1 Main\nSuite 2"));
        QVERIFY(!d.dtpBirthday->hasDate());   // 1 January 2099 is no date
        QCOMPARE(d.dtpAnniversary->date(), QDate(2001, 7, 4));
        d.cmdSave_Click();
        QVERIFY(Contact(id).isEmpty());
        const QVariantMap c = Contact(LastContactId());
        // Saving an unchanged edit still writes a new row under a higher ID.
        QVERIFY(c.value("ID").toLongLong() > id);
        QVERIFY(c.value("birthday").isNull());
        QCOMPARE(c.value("anniversary").toString(), QStringLiteral("2001-07-04"));
        QVERIFY(c.value("StreetAddress2").isNull());   // written only by the import
        QCOMPARE(c.value("streetaddress").toString(), QStringLiteral("1 Main\r\nSuite 2"));
        QCOMPARE(c.value("notes").toString(), QStringLiteral("n1\r\nn2"));
        QCOMPARE(c.value("email").toString(), QStringLiteral("ann@x.org"));
        // The keystring is replaced with the clock's time of the save.
        QCOMPARE(c.value("keystring").toString(), QStringLiteral("093000"));
    }

    void longStoredFieldsLoadAndSaveWhole_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("stored");
        // Each box with its column and the limit that typing keeps to.
        const struct {
            const char* field;
            const char* box;
            int limit;
        } boxes[] = {{"firstname", "txtFirstName", 50}, {"middlename", "txtMiddleName", 50},
                     {"lastname", "txtLastName", 50},   {"company", "txtCompany", 50},
                     {"streetaddress", "txtStreetAddress", 50}, {"city", "txtCity", 50},
                     {"State", "txtState", 50},         {"Zip", "txtZip", 10},
                     {"country", "txtCountry", 50},     {"email", "txtEmail", 50}};
        for (const auto& b : boxes) {
            const QString field = QString::fromLatin1(b.field);
            // The street box shows a stored line break (CR LF) as one character.
            const QString shown = (field == QLatin1String("streetaddress")
                                       ? QStringLiteral("Flat 4, 17 Long Road\nNorth Quarter, ")
                                       : field + QStringLiteral(" of some length, "))
                                      .repeated(5);
            // The limit counts the stored text, a line break as its two characters.
            auto stored = [&](int length) {
                // Breaks are replaced before the cut, so the limit counts each one as two
                // characters.
                return QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).left(length);
            };
            // Nine over the limit, which must load whole though typing could never produce it, and
            // exactly at the limit, which checks the boundary.
            QTest::addRow("%s over the limit", b.field)
                << field << QString::fromLatin1(b.box) << b.limit << stored(b.limit + 9);
            QTest::addRow("%s at the limit", b.field)
                << field << QString::fromLatin1(b.box) << b.limit << stored(b.limit);
        }
    }
    // The import copies contacts of any length: an edit shows every field whole and
    // saving without a change stores it as it was; typing keeps to the box's limit.
    void longStoredFieldsLoadAndSaveWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, box);
        QFETCH(int, limit);
        QFETCH(QString, stored);
        TestEnv env;
        kv::ShowBDAlarms = false;
        const qint64 id = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"));
        QVERIFY(Run(QStringLiteral("UPDATE tblAddressBook SET %1 = ? WHERE ID = ?").arg(field), {stored, id}));
        QString shown = stored;
        // The box shows LF where the table holds CR LF.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        {
            kv::FormMessage = QStringLiteral("EditAddress");
            frmAddressInfo2 d(nullptr, id);
            auto* b = d.findChild<QWidget*>(box);
            QVERIFY(b);
            QCOMPARE(kv::test::BoxText(b), shown);
            // Runs the typing checks; an empty result means all passed, otherwise it names the
            // failing step.
            const QString wrong = kv::test::TypingKeepsToLimit(b, limit);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 d(nullptr, id);
        QCOMPARE(kv::test::BoxText(d.findChild<QWidget*>(box)), shown);
        d.cmdSave_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const QVariantMap c = Contact(LastContactId());
        QVERIFY(c.value("ID").toLongLong() > id);
        // Saved without a change, the text comes back exactly as stored, even beyond the limit.
        QCOMPARE(c.value(field).toString(), stored);
    }

    void reminderRowsGoWithTheContact()
    {
        TestEnv env;
        env.clock.current = QDateTime(QDate(2027, 2, 20), QTime(23, 5, 9));   // a common year
        frmAddressInfo2 d;
        d.txtFirstName->setText(QStringLiteral("Ann"));
        d.txtLastName->setText(QStringLiteral("Lee"));
        // A leap-day birthday whose next date falls in a common year; the reminder row keeps the
        // stored day.
        d.dtpBirthday->setDate(QDate(2000, 2, 29));
        d.dtpAnniversary->setDate(QDate(2010, 3, 1));
        d.cmdSave_Click();
        const qint64 id = LastContactId();
        // The keystring is the clock's time of day: 23, 05 and 09.
        QCOMPARE(Contact(id).value("keystring").toString(), QStringLiteral("230509"));
        // The row's name is the first and last names joined by a blank.
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")),
                 QStringList{QStringLiteral("%1|Ann Lee|February| 29|2027-02-21 00:00:00").arg(id)});
        QCOMPARE(Reminders(QStringLiteral("tblAVAlarms")),
                 QStringList{QStringLiteral("%1|Ann Lee|March| 1|2027-02-22 00:00:00").arg(id)});

        // Another contact saved at the same time of day on another day: each row
        // belongs to its own contact.
        env.clock.current = QDateTime(QDate(2027, 2, 21), QTime(23, 5, 9));
        {
            // Saved at the same time of day as Ann, so both contacts share one keystring; the
            // scope closes this dialog before the edit below.
            frmAddressInfo2 other;
            other.txtLastName->setText(QStringLiteral("Other"));
            other.dtpBirthday->setDate(QDate(1999, 12, 1));
            other.cmdSave_Click();
        }
        const qint64 otherId = LastContactId();
        // Two birthday rows now, one per contact.
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")).size(), 2);
        QVERIFY(Reminders(QStringLiteral("tblBDAlarms")).contains(
            QStringLiteral("%1|Other|December| 1|2027-11-24 00:00:00").arg(otherId)));

        // Edited with its birthday cleared: the rows follow the new row, no birthday row.
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 e(nullptr, id);
        // Clearing the birthday removes its row, and the anniversary row moves to the new ID.
        e.dtpBirthday->clear();
        e.cmdSave_Click();
        const qint64 newId = LastContactId();
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")),
                 QStringList{QStringLiteral("%1|Other|December| 1|2027-11-24 00:00:00").arg(otherId)});
        QCOMPARE(Reminders(QStringLiteral("tblAVAlarms")),
                 QStringList{QStringLiteral("%1|Ann Lee|March| 1|2027-02-22 00:00:00").arg(newId)});

        // With reminders off no row is written.
        kv::ShowAVAlarms = false;
        // With anniversary reminders off, the save writes no anniversary row and the old one is
        // gone.
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 f(nullptr, newId);
        f.cmdSave_Click();
        QVERIFY(Reminders(QStringLiteral("tblAVAlarms")).isEmpty());
    }

    void datesOfAnyYearGoThroughAnEdit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reminder");   // the row's month, day and first alarm time
        QTest::addColumn<QString>("exported");
        // Today is 14 December 2026.
        QTest::newRow("year 100") << "0100-05-01" << "May| 1|2027-04-24 00:00:00" << "5/1/0100";
        QTest::newRow("before 1753") << "1700-12-20" << "December| 20|2026-12-13 00:00:00" << "12/20/1700";
        QTest::newRow("leap day of year 400") << "0400-02-29" << "February| 29|2027-02-21 00:00:00" << "2/29/0400";
        QTest::newRow("leap day of year 9996") << "9996-02-29" << "February| 29|2027-02-21 00:00:00" << "2/29/9996";
        QTest::newRow("year 9999") << "9999-06-01" << "June| 1|2027-05-25 00:00:00" << "6/1/9999";
        QTest::newRow("last day") << "9999-12-31" << "December| 31|2026-12-24 00:00:00" << "12/31/9999";
    }
    // A contact whose dates lie anywhere in the years a date field holds keeps them
    // through an edit; its reminder rows and the export read them as they are.
    void datesOfAnyYearGoThroughAnEdit()
    {
        QFETCH(QString, stored);
        QFETCH(QString, reminder);
        QFETCH(QString, exported);
        TestEnv env;
        const qint64 id = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QVariant(), QVariant(), stored);
        // The same date in both fields, so one value tests both reminder tables and both export
        // columns.
        QVERIFY(Run(QStringLiteral("UPDATE tblAddressBook SET anniversary = birthday")));
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 d(nullptr, id);
        d.cmdSave_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const qint64 newId = LastContactId();
        const QVariantMap c = Contact(newId);
        QCOMPARE(c.value("birthday").toString(), stored);
        QCOMPARE(c.value("anniversary").toString(), stored);
        const QStringList rows{QStringLiteral("%1|Ann Lee|").arg(newId) + reminder};
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")), rows);
        QCOMPARE(Reminders(QStringLiteral("tblAVAlarms")), rows);
        // A full rebuild must produce the same rows the save wrote.
        QVERIFY(kv::RebuildBDAlarms());
        QVERIFY(kv::RebuildAVAlarms());
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")), rows);
        QCOMPARE(Reminders(QStringLiteral("tblAVAlarms")), rows);
        // Birthday and anniversary stand next to each other in the export.
        QVERIFY(kv::AddressBookCsv(nullptr).contains((QStringLiteral(",%1,%1,").arg(exported)).toUtf8()));
    }

    void editIsOneTransaction()
    {
        TestEnv env;
        const qint64 id = AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"), QVariant(), QVariant(),
                                     QStringLiteral("1980-05-05"));
        // One reminder row exists before the edit.
        QVERIFY(kv::RebuildBDAlarms());
        // The reminder row of the new contact cannot be written: nothing of the edit stands.
        QVERIFY(Run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblBDAlarms "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        kv::FormMessage = QStringLiteral("EditAddress");
        frmAddressInfo2 d(nullptr, id);
        d.show();
        d.txtLastName->setText(QStringLiteral("Changed"));
        // The trigger makes the reminder write fail; the checks below show that the rest of the
        // save was undone as well.
        d.cmdSave_Click();
        // The error is reported and the dialog stays open for another try.
        QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("Error in SaveContact - ")));
        QVERIFY(d.isVisible());
        QCOMPARE(Contact(id).value("lastname").toString(), QStringLiteral("Lee"));
        QCOMPARE(RowCount(QStringLiteral("tblAddressBook")), 1);
        // The original contact, its name and its reminder row are all as before.
        QCOMPARE(Reminders(QStringLiteral("tblBDAlarms")).size(), 1);
    }

    void dialogEmailButton()
    {
        TestEnv env;
        frmAddressInfo2 d;
        // An empty e-mail box does nothing here, not even a message, unlike the main window's
        // button.
        d.cmdEmailNow_Click();
        QVERIFY(env.urls.opened.isEmpty());
        QVERIFY(env.prompter.records.isEmpty());
        // The dialog only trims the text; it does not require an @ sign.
        d.txtEmail->setText(QStringLiteral(" ann at home "));   // no "@" needed here
        d.cmdEmailNow_Click();
        QCOMPARE(env.urls.opened.size(), 1);
        QCOMPARE(env.urls.opened.first().scheme(), QStringLiteral("mailto"));
        QCOMPARE(env.urls.opened.first().path(), QStringLiteral("ann at home"));
    }

    // --- the export -------------------------------------------------------------------
    void exportWritesTheExactBytes()
    {
        TestEnv env;
        // One contact with a blank e-mail and one with none: the export writes the blank and
        // leaves the other field empty.
        QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, email) VALUES "
                                   "('Ann', 'Lee', ' '), ('Bo', 'Lee', NULL)")));
        // Fields with a comma, quotes, a semicolon, CR LF, a lone CR and a non-ASCII letter.
        QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, company, notes, streetaddress, "
                                   "birthday, homephone) VALUES ('Jo', 'ärger', 'Smith, Jones', 'a\r\nb\rc', "
                                   "'1 \"Main\"; St\r\nApt 2', '1980-02-29', '(555) 123-4567')")));
        QVERIFY(Run(QStringLiteral("INSERT INTO tblAddressBook (firstname) VALUES ('NoLast')")));
        const QString path = env.path(QStringLiteral("out.csv"));
        QVERIFY(kv::ExportAddressBook(path));
        QCOMPARE(env.prompter.messageTexts(), QStringList{QStringLiteral("Finished exporting address book...")});
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each data row ends with a comma the header lacks, and the rows come out in the order
        // shown, with no last name first. Inside a field, CR LF becomes {crlf} and a comma becomes
        // {COMMA}, while a lone CR, quotes and the semicolon stay as they are. Text is UTF-8 and
        // the birthday is written month/day/year.
        const QByteArray expected =
            "First Name,Middle Name,LastName,Email,Street Address,City,State,Zip/Postal Code,Country,Home Phone,"
            "Work Phone,Cell Phone,Pager,Company,Birthday,Anniversary,Notes\r\n"
            "NoLast,,,,,,,,,,,,,,,,,\r\n"
            "Ann,,Lee, ,,,,,,,,,,,,,,\r\n"
            "Bo,,Lee,,,,,,,,,,,,,,,\r\n"
            "Jo,,\xc3\xa4rger,,1 \"Main\"; St{crlf}Apt 2,,,,,(555) 123-4567,,,,Smith{COMMA} Jones,2/29/1980,,a{crlf}b\rc,\r\n";
        QCOMPARE(f.readAll(), expected);
        // The exported file is readable by its owner only.
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    void exportKeepsAnExistingFileUnlessToldOtherwise()
    {
        TestEnv env;
        const QString path = env.path(QStringLiteral("book.csv"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old contents");
        }
        auto contents = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // An empty address book: the message, and the old file stays.
        env.prompter.answers = {kv::MsgAnswer::Yes};
        QVERIFY(!kv::ExportAddressBook(path));
        QCOMPARE(env.prompter.records[0].title, QStringLiteral("Overwrite File?"));
        QCOMPARE(env.prompter.records[0].text, path + QStringLiteral(" already exists.  Overwrite?"));
        QCOMPARE(env.prompter.records[1].text, QStringLiteral("No records to export..."));
        QCOMPARE(contents(), QByteArray("old contents"));

        AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"));
        // Refusing the overwrite also leaves the old file in place.
        env.prompter.answers = {kv::MsgAnswer::No};
        QVERIFY(!kv::ExportAddressBook(path));
        QCOMPARE(contents(), QByteArray("old contents"));

        // Twice over the same file: one header and one copy of the contacts.
        env.prompter.answers = {kv::MsgAnswer::Yes};
        // A confirmed overwrite replaces the file instead of appending to it.
        QVERIFY(kv::ExportAddressBook(path));
        env.prompter.answers = {kv::MsgAnswer::Yes};
        QVERIFY(kv::ExportAddressBook(path));
        QCOMPARE(contents().count("First Name"), 1);
        QCOMPARE(contents().count("Ann,"), 1);

        // A file that cannot be written is reported; nothing says it finished.
        env.prompter.records.clear();
        // A folder that does not exist makes the write fail.
        QVERIFY(!kv::ExportAddressBook(env.path(QStringLiteral("no/such/folder/x.csv"))));
        QVERIFY(!env.prompter.messageTexts().contains(QStringLiteral("Finished exporting address book...")));
        QVERIFY(env.prompter.messageTexts().last().startsWith(QStringLiteral("The address book could not be exported")));
    }

    void exportMenuProposesTheDocumentsFolder()
    {
        TestEnv env;
        AddContact(QStringLiteral("Ann"), QStringLiteral("Lee"));
        Loaded m;
        // The prompter has no file to give, so the save dialog counts as cancelled.
        m.w.mnuExportToCSV->trigger();   // cancelled: nothing
        QCOMPARE(env.prompter.records.size(), 1);
        QCOMPARE(env.prompter.records[0].kind, QStringLiteral("save"));
        // The proposal is a full path ending in the default file name.
        QVERIFY(env.prompter.records[0].text.endsWith(QStringLiteral("/KestravaAddressBook.csv")));
        const QString target = env.path(QStringLiteral("typed"));   // no extension is added
        // The chosen path is used exactly as given.
        env.prompter.files = {target};
        m.w.mnuExportToCSV->trigger();
        QVERIFY(QFile::exists(target));
    }
};

// Creates the application object in main, after the static private home linked into every test has
// already set HOME and the XDG variables.
QTEST_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
