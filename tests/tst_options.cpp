// The options dialog, its saved preferences and their effects, and the log-in
// autostart entry.
#include "fakes.h"
#include "requires.h"

#include "calendar/Calendar.h"
#include "core/autostart.h"
#include "core/db.h"
#include "core/frmOptions.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"
#include <algorithm>

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

using namespace kv;
using kv::test::TestEnv;

namespace {

// Every settings key the options dialog can write; StoredKeys checks only these.
const QStringList AllKeys = {"ShowBDAlarms",     "ShowAVAlarms", "AutoNewEvent",    "PhoneFormat",
                             "ConfirmExit",      "ShowToolTips", "ShowTipOfTheDay", "StartWithWindows",
                             "PromptForBackup",  "SmallFont"};

// Keys from AllKeys that exist in the store, in AllKeys order; an empty result shows the dialog
// wrote nothing.
QStringList StoredKeys()
{
    QStringList out;
    for (const QString& k : AllKeys)
        if (HasSetting(k)) out << k;
    return out;
}

QString Raw(const QString& key)
{
    return HasSetting(key) ? GetSetting(key) : QStringLiteral("<none>");
}

// Only tblBDAlarms is matched by name; any other table name counts tblAVAlarms. Returns -1 if the
// query yields no row.
int CountRows(const QString& table)
{
    QSqlQuery q = PopRS(table == QLatin1String("tblBDAlarms") ? QStringLiteral("SELECT COUNT(*) FROM tblBDAlarms")
                                                             : QStringLiteral("SELECT COUNT(*) FROM tblAVAlarms"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Adds one address-book row with first name 'A' through WriteData; an empty birthday or
// anniversary string is stored as given.
void AddContact(const QString& last, const QString& birthday, const QString& anniversary)
{
    WriteData(QStringLiteral("test"), [&](Writer& w) {
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, birthday, anniversary) "
                              "VALUES ('A', ?, ?, ?)"),
               {last, birthday, anniversary});
    });
}

// Reads an Exec value back by the Desktop Entry rules: the string escapes first,
// then the quoting; field codes are "%%" only.
QStringList ParseExec(const QString& value)
{
    // First pass, the string escapes: \n, \t, \r and \s become newline, tab, CR and space, any
    // other escaped character stands for itself, and a final lone backslash is kept.
    QString s;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value[++i];
            s += n == QLatin1Char('n') ? QChar('\n') : n == QLatin1Char('t') ? QChar('\t')
                 : n == QLatin1Char('r') ? QChar('\r') : n == QLatin1Char('s') ? QChar(' ') : n;
        } else {
            s += value[i];
        }
    }
    // Second pass splits on spaces and removes the quoting.
    QStringList args;
    QString cur;
    // any records that an argument has begun, so "" yields an empty argument while runs of spaces
    // yield none.
    bool inQuotes = false, any = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (inQuotes) {
            // Inside quotes a backslash keeps the next character: the written
            // "\/x/\\\\$HOME\\\\\"q/k\" becomes /x/\$HOME\"q/k in the first pass and /x/$HOME"q/k
            // here.
            if (c == QLatin1Char('\\') && i + 1 < s.size()) {
                cur += s[++i];
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('%') && i + 1 < s.size() && s[i + 1] == QLatin1Char('%')) {
                cur += c;
                ++i;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            // Setting any here makes an empty quoted pair still count as an argument.
            inQuotes = any = true;
        } else if (c == QLatin1Char(' ')) {
            if (any) args << cur;
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    // The argument still open when the string ends.
    if (any) args << cur;
    return args;
}

// Text after "Exec=" on the first line that starts with it, or an empty string when no line does.
QString ExecValue(const QString& entryText)
{
    for (const QString& line : entryText.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Exec="))) return line.mid(5);
    return QString();
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // What the checks below lean on, named by package when it is missing.
    void initTestCase()
    {
        // desktop-file-validate is run by entryPassesDesktopFileValidate; the Tahoma file is for
        // the small-font check, which expects that family.
        KV_REQUIRE_TOOL("desktop-file-validate", "desktop-file-utils");
        KV_REQUIRE_FILE("/usr/share/wine/fonts/tahoma.ttf", "fonts-wine");
    }
    void init() {}
    // Puts the shared hooks back (autostart folder, modal runner and registered calendar) so no
    // test sees another's wiring.
    void cleanup()
    {
        SetAutostartFolder(QString());
        SetModalRunner({});
        RegisterCalendar(CalendarControls{});
    }

    void boxesShowStoredSettings()
    {
        // In a fresh store the boxes show the defaults: all ticked but AutoNewEvent,
        // StartWithWindows and SmallFont.
        TestEnv env;
        {
            frmOptions d;
            QVERIFY(d.ckShowBDAlarms->isChecked());
            QVERIFY(d.ckShowAVAlarms->isChecked());
            QVERIFY(!d.ckAutoNewEvent->isChecked());
            QVERIFY(d.ckPhoneFormat->isChecked());
            QVERIFY(d.ckConfirmExit->isChecked());
            QVERIFY(d.ckShowToolTips->isChecked());
            QVERIFY(d.chkLoadTipsAtStartup->isChecked());
            QVERIFY(!d.ckStartWithWindows->isChecked());
            QVERIFY(d.ckPromptForBackup->isChecked());
            QVERIFY(!d.ckSmallFont->isChecked());
            QCOMPARE(d.windowTitle(), QStringLiteral("Kestrava 2 - Options"));
            QCOMPARE(d.cmdSave->toolTip(), QStringLiteral("Save and exit"));
            QCOMPARE(d.cmdCancel->toolTip(), QStringLiteral("Exit without saving"));
        }
        // Values stored as "0", "1", "False" and "True" all read as the matching box state.
        SaveSetting(QStringLiteral("ConfirmExit"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("AutoNewEvent"), QStringLiteral("1"));
        SaveSetting(QStringLiteral("ShowTipOfTheDay"), QStringLiteral("False"));
        SaveSetting(QStringLiteral("SmallFont"), QStringLiteral("True"));
        // The boxes show the store, not the shared flags.
        ConfirmExit = true;
        frmOptions d;
        QVERIFY(!d.ckConfirmExit->isChecked());
        QVERIFY(d.ckAutoNewEvent->isChecked());
        QVERIFY(!d.chkLoadTipsAtStartup->isChecked());
        QVERIFY(d.ckSmallFont->isChecked());
    }

    void boxCaptionsTopToBottom()
    {
        TestEnv env;
        frmOptions d;
        // Shown so the layout gives the boxes their real positions before sorting by y.
        d.show();
        QList<QCheckBox*> boxes = d.MyFrame1->findChildren<QCheckBox*>();
        std::sort(boxes.begin(), boxes.end(), [](QCheckBox* a, QCheckBox* b) { return a->y() < b->y(); });
        QStringList captions;
        for (QCheckBox* b : boxes) captions << b->text();
        const QStringList expected = {
            QStringLiteral("Remind me of birthdays 7 days in advance"),
            QStringLiteral("Remind me of anniversaries 7 days in advance"),
            QStringLiteral("Add new event when empty date is edited in calendar"),
            QStringLiteral("Format phone numbers (U.S. Style)"),
            QStringLiteral("Confirm exit"),
            QStringLiteral("Show tool tips"),
            QStringLiteral("Show Tip of the Day at Startup"),
            QStringLiteral("Automatically start Kestrava when I log in"),
            QStringLiteral("Prompt for backup on exit if data has changed"),
            QStringLiteral("Use small font for calendar events"),
        };
        QCOMPARE(captions, expected);
        QCOMPARE(d.MyFrame1->Caption(), QStringLiteral("Kestrava Options"));
    }

    void saveWithoutChangesWritesNothing()
    {
        TestEnv env;
        // The entry file would land in the test's own folder, so its absence below is a real
        // check.
        SetAutostartFolder(env.path(QStringLiteral("autostart")));
        // A contact with both dates would produce alarm rows if saving rebuilt the alarm tables.
        AddContact(QStringLiteral("Lee"), QStringLiteral("1980-05-05"), QStringLiteral("2001-01-01"));
        int hookCalls = 0;
        OptionsHooks hooks;
        hooks.blankMainToolTips = [&] { ++hookCalls; };
        frmOptions d(nullptr, hooks);
        // Changed and changed back counts as unchanged.
        d.ckShowBDAlarms->setChecked(false);
        d.ckShowBDAlarms->setChecked(true);
        d.ckSmallFont->setChecked(true);
        d.ckSmallFont->setChecked(false);
        // Cleared so a save that sets it would be caught.
        DataChanged = false;
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Saving with nothing changed stores no key, calls no hook, builds no alarm rows, writes
        // no autostart entry and shows no message.
        QVERIFY(StoredKeys().isEmpty());
        QCOMPARE(hookCalls, 0);
        QVERIFY(!DataChanged);
        QCOMPARE(CountRows(QStringLiteral("tblBDAlarms")), 0);
        QVERIFY(!QFile::exists(AutostartEntryPath()));
        QVERIFY(env.prompter.records.isEmpty());
    }

    void eachBoxWritesItsForm_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("written");
        QTest::newRow("birthdays") << "ckShowBDAlarms" << "ShowBDAlarms" << "False";
        QTest::newRow("anniversaries") << "ckShowAVAlarms" << "ShowAVAlarms" << "False";
        QTest::newRow("auto new event") << "ckAutoNewEvent" << "AutoNewEvent" << "1";
        QTest::newRow("phone format") << "ckPhoneFormat" << "PhoneFormat" << "False";
        QTest::newRow("confirm exit") << "ckConfirmExit" << "ConfirmExit" << "0";
        QTest::newRow("tool tips") << "ckShowToolTips" << "ShowToolTips" << "False";
        QTest::newRow("tip of the day") << "chkLoadTipsAtStartup" << "ShowTipOfTheDay" << "False";
        QTest::newRow("start at log-in") << "ckStartWithWindows" << "StartWithWindows" << "True";
        QTest::newRow("backup prompt") << "ckPromptForBackup" << "PromptForBackup" << "0";
        QTest::newRow("small font") << "ckSmallFont" << "SmallFont" << "True";
    }
    void eachBoxWritesItsForm()
    {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(QString, written);
        TestEnv env;
        SetAutostartFolder(env.path(QStringLiteral("autostart")));
        frmOptions d;
        auto* b = d.findChild<QCheckBox*>(box);
        QVERIFY(b);
        b->toggle();
        // Called directly rather than clicked, so the dialog need not be shown.
        d.cmdSave_Click();
        // Only the flipped box's key is stored; unchanged boxes write nothing.
        QCOMPARE(StoredKeys(), QStringList{key});
        QCOMPARE(Raw(key), written);
        // The shared flag follows, except for the tip of the day, which counts from the next start.
        const bool on = GetBoolSetting(key);
        // ShowTipOfTheDay keeps its default of true although "False" was stored.
        if (key == QLatin1String("ShowTipOfTheDay")) QCOMPARE(ShowTipOfTheDay, true);
        if (key == QLatin1String("ShowBDAlarms")) QCOMPARE(ShowBDAlarms, on);
        if (key == QLatin1String("ShowAVAlarms")) QCOMPARE(ShowAVAlarms, on);
        if (key == QLatin1String("AutoNewEvent")) QCOMPARE(AutoNewEvent, on);
        if (key == QLatin1String("PhoneFormat")) QCOMPARE(PhoneFormat, on);
        if (key == QLatin1String("ConfirmExit")) QCOMPARE(ConfirmExit, on);
        if (key == QLatin1String("ShowToolTips")) QCOMPARE(ShowToolTips, on);
        if (key == QLatin1String("PromptForBackup")) QCOMPARE(PromptForBackup, on);
    }

    void cancelAndCloseBoxWriteNothing()
    {
        TestEnv env;
        {
            frmOptions d;
            d.ckConfirmExit->toggle();
            d.ckShowBDAlarms->toggle();
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            QCOMPARE(d.result(), int(QDialog::Rejected));
        }
        {
            frmOptions d;
            d.ckPromptForBackup->toggle();
            d.show();
            // Closing the window, like Cancel, drops the toggled box.
            d.close();
            QVERIFY(!d.isVisible());
        }
        QVERIFY(StoredKeys().isEmpty());
        // The shared flags keep their default of true.
        QVERIFY(ConfirmExit && PromptForBackup && ShowBDAlarms);
    }

    void reminderRowsFollowTheBoxes()
    {
        TestEnv env;
        // Lee has both dates and Ray only a birthday, so birthdays give two rows and anniversaries
        // one.
        AddContact(QStringLiteral("Lee"), QStringLiteral("1980-05-05"), QStringLiteral("2001-01-01"));
        AddContact(QStringLiteral("Ray"), QStringLiteral("1982-07-07"), QString());
        {
            frmOptions d;
            d.ckShowBDAlarms->setChecked(false);
            d.ckShowAVAlarms->setChecked(false);
            d.cmdSave_Click();
        }
        // Turning both reminders off empties both tables.
        QCOMPARE(CountRows(QStringLiteral("tblBDAlarms")), 0);
        QCOMPARE(CountRows(QStringLiteral("tblAVAlarms")), 0);
        {
            frmOptions d;
            d.ckShowBDAlarms->setChecked(true);
            d.cmdSave_Click();
        }
        // Turning birthdays back on builds one row per contact with a birthday; anniversaries stay
        // empty.
        QCOMPARE(CountRows(QStringLiteral("tblBDAlarms")), 2);
        QCOMPARE(CountRows(QStringLiteral("tblAVAlarms")), 0);
        {
            frmOptions d;
            d.ckShowAVAlarms->setChecked(true);
            d.cmdSave_Click();
        }
        QCOMPARE(CountRows(QStringLiteral("tblAVAlarms")), 1);
        QVERIFY(ShowBDAlarms && ShowAVAlarms);
        // Switching birthdays off empties only the birthday rows.
        frmOptions d;
        d.ckShowBDAlarms->setChecked(false);
        d.cmdSave_Click();
        QCOMPARE(CountRows(QStringLiteral("tblBDAlarms")), 0);
        QCOMPARE(CountRows(QStringLiteral("tblAVAlarms")), 1);
    }

    void phoneFormatReloadsAddressesOnlyInAddressBook()
    {
        TestEnv env;
        int reloads = 0;
        OptionsHooks hooks;
        hooks.reloadAddresses = [&] { ++reloads; };
        // Used as the modal runner: flips the phone box, saves and returns the dialog's result as
        // exec would.
        auto untickPhone = [](QDialog& d) {
            auto& o = static_cast<frmOptions&>(d);
            o.ckPhoneFormat->toggle();
            o.cmdSave_Click();
            return o.result();
        };
        SetModalRunner(untickPhone);
        // Outside mode 3 a phone-format change neither reloads nor touches FormMessage.
        CurrentMode = 0;
        FormMessage = QStringLiteral("kept");
        RunOptionsDialog(nullptr, hooks);
        QCOMPARE(reloads, 0);
        QCOMPARE(FormMessage, QStringLiteral("kept"));

        // In mode 3 saving a phone-format change sets FormMessage to "ReloadAddresses".
        CurrentMode = 3;
        {
            frmOptions d;
            d.ckPhoneFormat->toggle();
            d.cmdSave_Click();
            QCOMPARE(FormMessage, QStringLiteral("ReloadAddresses"));
        }
        FormMessage.clear();
        // The runner flips the box again, so this run is a change; RunOptionsDialog calls
        // reloadAddresses once and leaves FormMessage empty.
        RunOptionsDialog(nullptr, hooks);
        QCOMPARE(reloads, 1);
        QVERIFY(FormMessage.isEmpty());
        // Nothing changed: no reload.
        SetModalRunner([](QDialog& d) {
            static_cast<frmOptions&>(d).cmdSave_Click();
            return d.result();
        });
        // This runner only saves, so nothing changed and the count stays at 1.
        RunOptionsDialog(nullptr, hooks);
        QCOMPARE(reloads, 1);
    }

    void toolTips()
    {
        TestEnv env;
        QWidget main;
        // A button under the dialog's parent shows the blanking reaches the parent's widgets.
        auto* b = new QPushButton(&main);
        b->setToolTip(QStringLiteral("Go to the Calendar"));
        {
            frmOptions d(&main);
            d.ckShowToolTips->setChecked(false);
            d.cmdSave_Click();
        }
        // Turning tool tips off clears the shared flag and the parent's button tip, with no
        // message.
        QVERIFY(!ShowToolTips);
        QVERIFY(b->toolTip().isEmpty());
        QVERIFY(env.prompter.records.isEmpty());
        {
            // With tool tips off, the dialog's own buttons have none.
            frmOptions d(&main);
            QVERIFY(d.cmdSave->toolTip().isEmpty());
            QVERIFY(d.cmdCancel->toolTip().isEmpty());
            d.ckShowToolTips->setChecked(true);
            d.cmdSave_Click();
        }
        QVERIFY(ShowToolTips);
        // Turning them back on shows exactly this one message.
        QCOMPARE(env.prompter.messageTexts(),
                 QStringList{QStringLiteral("You've turned tool tips back on.  To see the changes, restart Kestrava.")});
        // The main window may wire its own blanking.
        int calls = 0;
        OptionsHooks hooks;
        hooks.blankMainToolTips = [&] { ++calls; };
        // With blankMainToolTips set, turning tips off calls that hook once.
        frmOptions d(&main, hooks);
        d.ckShowToolTips->setChecked(false);
        d.cmdSave_Click();
        QCOMPARE(calls, 1);
    }

    void smallFontSetsTheMonthFont()
    {
        TestEnv env;
        // The shown month and year give the calendar something to lay out when the font changes.
        ShownMonth = 3;
        ShownYear = 2026;
        MonthView view;
        CalendarControls c;
        c.ctCal = &view;
        // Registering makes view the calendar control whose day font the dialog sets.
        RegisterCalendar(c);
        {
            frmOptions d;
            d.ckSmallFont->setChecked(true);
            d.cmdSave_Click();
        }
        // Small font on gives Tahoma at 7 points; off gives 8.25 points and stores "False".
        QCOMPARE(view.DayFont().family(), QStringLiteral("Tahoma"));
        QCOMPARE(view.DayFont().pointSizeF(), 7.0);
        frmOptions d;
        d.ckSmallFont->setChecked(false);
        d.cmdSave_Click();
        QCOMPARE(view.DayFont().pointSizeF(), 8.25);
        QCOMPARE(Raw(QStringLiteral("SmallFont")), QStringLiteral("False"));
    }

    void caregiverSetupKeepsDialogOpen()
    {
        TestEnv env;
        QWidget* parentSeen = nullptr;
        bool wasCaregiverSetup = false;
        SetModalRunner([&](QDialog& dlg) {
            wasCaregiverSetup = qobject_cast<frmCaregiverSetup2*>(&dlg) != nullptr;
            parentSeen = dlg.parentWidget();
            // The runner only notes the dialog it was given and rejects it without running it.
            return int(QDialog::Rejected);
        });
        frmOptions d;
        d.show();
        d.ckConfirmExit->setChecked(false);
        // The button opens frmCaregiverSetup2 through the modal runner, parented to the options
        // dialog.
        QTest::mouseClick(d.cmdCaregiverSetup, Qt::LeftButton);
        QVERIFY(wasCaregiverSetup);
        QCOMPARE(parentSeen, &d);
        // The options dialog stays open with the unsaved untick kept, and nothing is stored.
        QVERIFY(d.isVisible());
        QVERIFY(!d.ckConfirmExit->isChecked());
        QVERIFY(StoredKeys().isEmpty());
    }

    void startAtLogInWritesAndRemovesEntry()
    {
        TestEnv env;
        // A nested folder that does not exist yet; saving with the box ticked creates the entry
        // file inside it.
        SetAutostartFolder(env.path(QStringLiteral("config/autostart")));
        {
            frmOptions d;
            d.ckStartWithWindows->setChecked(true);
            d.cmdSave_Click();
        }
        QVERIFY(QFile::exists(AutostartEntryPath()));
        QFile f(AutostartEntryPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // The Exec value parses back to exactly one argument, the running program's path.
        QCOMPARE(ParseExec(ExecValue(text)), QStringList{QCoreApplication::applicationFilePath()});
        {
            frmOptions d;
            // A new dialog shows the box ticked after the entry was written.
            QVERIFY(d.ckStartWithWindows->isChecked());
            d.ckStartWithWindows->setChecked(false);
            d.cmdSave_Click();
        }
        // Unticking removes the entry file and stores "False".
        QVERIFY(!QFile::exists(AutostartEntryPath()));
        QCOMPARE(Raw(QStringLiteral("StartWithWindows")), QStringLiteral("False"));
    }

    void unwritableAutostartStillSavesSetting()
    {
        TestEnv env;
        // A plain file where the folder should be: the entry cannot be written.
        QFile blocker(env.path(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder would sit under a plain file, so it cannot be created.
        SetAutostartFolder(env.path(QStringLiteral("blocked/autostart")));
        frmOptions d;
        d.ckStartWithWindows->setChecked(true);
        d.cmdSave_Click();
        // The setting is still stored as "True", and no message is shown.
        QCOMPARE(Raw(QStringLiteral("StartWithWindows")), QStringLiteral("True"));
        QVERIFY(env.prompter.records.isEmpty());
        frmOptions again;
        // A new dialog shows the box ticked from the stored setting though no entry exists.
        QVERIFY(again.ckStartWithWindows->isChecked());
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/opt/kv2/kestrava2" << "\"/opt/kv2/kestrava2\"";
        QTest::newRow("blank") << "/home/a b/kestrava2" << "\"/home/a b/kestrava2\"";
        QTest::newRow("dollar and quote") << "/x/$HOME\"q/k" << "\"/x/\\\\$HOME\\\\\"q/k\"";
        // a\b is written as a\\\\b: quoting escapes the backslash to \\, and string escaping
        // doubles each of those.
        QTest::newRow("backslash") << "/x/a\\b/k" << "\"/x/a\\\\\\\\b/k\"";
        QTest::newRow("backquote") << "/x/`id`/k" << "\"/x/\\\\`id\\\\`/k\"";
        QTest::newRow("percent") << "/x/100%u/k" << "\"/x/100%%u/k\"";
        QTest::newRow("semicolon and ampersand") << "/x/a;b&c/k" << "\"/x/a;b&c/k\"";
    }
    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, written);
        QCOMPARE(DesktopExecArgument(path), written);
        // The full entry's Exec value must also parse back to exactly the original path.
        QCOMPARE(ParseExec(ExecValue(AutostartEntryText(path))), QStringList{path});
    }

    void entryPassesDesktopFileValidate_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/usr/lib/kestrava2/kestrava2";
        // One path holding a blank, $, quotes, backquotes, % and a backslash together.
        QTest::newRow("awkward") << "/home/a b/$x \"y\" `z` 50%/a\\b/kestrava2";
    }
    void entryPassesDesktopFileValidate()
    {
        QFETCH(QString, path);
        // Found on PATH; initTestCase has already checked it is installed.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        TestEnv env;
        SetAutostartFolder(env.path(QStringLiteral("autostart")));
        QVERIFY(AddStartupEntry(path));
        QProcess p;
        p.start(tool, {AutostartEntryPath()});
        // Waits up to 30 seconds for the validator to finish.
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0, qPrintable(out));
        // Exit code 0 is not enough: any output mentioning an error or a warning, in any case,
        // fails the check.
        QVERIFY2(!out.contains(QLatin1String("error"), Qt::CaseInsensitive), qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("warning"), Qt::CaseInsensitive), qPrintable(out));
        // Removing succeeds and deletes the file; removing again when no file exists still returns
        // true.
        QVERIFY(RemoveStartupEntry());
        QVERIFY(!QFile::exists(AutostartEntryPath()));
        QVERIFY(RemoveStartupEntry());
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
