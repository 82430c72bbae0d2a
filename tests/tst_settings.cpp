// The settings store: defaults, value forms, wrong forms and the saved mode.
#include "fakes.h"

#include "core/settings.h"
#include "core/sharedstate.h"
#include "core/startup.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace kv;
using namespace kv::test;

namespace {
// Writes a value straight into the settings file's Stuff group, bypassing the Save functions, so a
// test can plant forms those functions never write; the QSettings object writes the file when it
// goes out of scope.
void WriteRaw(const QString& key, const QString& value)
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    s.setValue(key, value);
}
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void emptyStoreGivesDefaults();
    void writtenForms();
    void bothBooleanFormsReadBack_data();
    void bothBooleanFormsReadBack();
    void wrongFormsReadAsDefaults_data();
    void wrongFormsReadAsDefaults();
    void savedMode_data();
    void savedMode();
    void columnWidthsAreDeletedAndFractionsKept();
    void preferencesReachSharedState();
    void firstEditionMode();
};

void TestSettings::emptyStoreGivesDefaults()
{
    TestEnv env;
    // The seven filters, numbered 0 to 6, each default to 1.
    for (int i = 0; i < 7; ++i) QCOMPARE(GetIntSetting(QStringLiteral("CalFilter%1").arg(i)), 1);
    QCOMPARE(GetIntSetting(QStringLiteral("ToDoFilter")), 0);
    QCOMPARE(GetIntSetting(QStringLiteral("SortToDoBy")), 3);
    QCOMPARE(GetSetting(QStringLiteral("MIvsKM")), QStringLiteral("m"));
    QCOMPARE(GetSetting(QStringLiteral("Left")), QStringLiteral("xxx"));
    QCOMPARE(GetSetting(QStringLiteral("LastTip")), QStringLiteral("Blank"));
    QCOMPARE(GetSetting(QStringLiteral("RecordDescendant")), QStringLiteral("[undefined]"));
    // A column width that was never saved reads as -99.
    QCOMPARE(GetRealSetting(QStringLiteral("ToDoC3")), -99.0);
    QVERIFY(GetBoolSetting(QStringLiteral("ShowTipOfTheDay")));
    QVERIFY(!GetBoolSetting(QStringLiteral("AutoNewEvent")));
    QVERIFY(!GetBoolSetting(QStringLiteral("StartWithWindows")));
    QCOMPARE(GetSavedMode(), 0);
    // Reading a missing key returns its default without creating the settings file.
    QVERIFY(!QFile::exists(SettingsFilePath())); // reading writes nothing
}

void TestSettings::writtenForms()
{
    TestEnv env;
    SaveBoolSetting(QStringLiteral("ShowBDAlarms"), false);
    // BoolForm::OneZero writes 1 or 0; without it a boolean is written as True or False, as the
    // next checks show.
    SaveBoolSetting(QStringLiteral("ConfirmExit"), true, BoolForm::OneZero);
    SaveIntSetting(QStringLiteral("MODE"), 4);
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    QCOMPARE(s.value(QStringLiteral("ShowBDAlarms")).toString(), QStringLiteral("False"));
    QCOMPARE(s.value(QStringLiteral("ConfirmExit")).toString(), QStringLiteral("1"));
    QCOMPARE(s.value(QStringLiteral("MODE")).toString(), QStringLiteral("4"));
    // The path must lie under the second edition's own folder, which firstEditionMode relies on to
    // find the first edition's file by swapping that folder name.
    QVERIFY(SettingsFilePath().contains(QStringLiteral("Kestrava 2")));
}

void TestSettings::bothBooleanFormsReadBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    // A stored -1 also counts as true, beside True, true and 1.
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("lower true") << "true" << true;
}

void TestSettings::bothBooleanFormsReadBack()
{
    QFETCH(QString, stored);
    QFETCH(bool, value);
    TestEnv env;
    WriteRaw(QStringLiteral("ConfirmExit"), stored);
    QCOMPARE(GetBoolSetting(QStringLiteral("ConfirmExit")), value);
}

void TestSettings::wrongFormsReadAsDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::newRow("boolean words") << "PhoneFormat" << "maybe";
    QTest::newRow("boolean empty") << "ShowToolTips" << "";
    QTest::newRow("number words") << "ToDoFilter" << "shown";
    // A fraction is no integer, so the default 3 comes back rather than 2.
    QTest::newRow("number fraction") << "SortToDoBy" << "2.5";
    QTest::newRow("real words") << "ToDoC4" << "wide";
}

void TestSettings::wrongFormsReadAsDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    TestEnv env;
    WriteRaw(key, stored);
    // PhoneFormat and ShowToolTips both default to true, so an unreadable value must read as true.
    if (key == "PhoneFormat" || key == "ShowToolTips") QVERIFY(GetBoolSetting(key));
    if (key == "ToDoFilter") QCOMPARE(GetIntSetting(key), 0);
    if (key == "SortToDoBy") QCOMPARE(GetIntSetting(key), 3);
    if (key == "ToDoC4") QCOMPARE(GetRealSetting(key), -99.0);
}

void TestSettings::savedMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("five") << "5" << 5;
    QTest::newRow("zero") << "0" << 0;
    // Only 0 to 5 are accepted as modes: 6, negative numbers, 255 and words all read as 0.
    QTest::newRow("six") << "6" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("255") << "255" << 0;
    QTest::newRow("words") << "Journal" << 0;
}

void TestSettings::savedMode()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    TestEnv env;
    WriteRaw(QStringLiteral("MODE"), stored);
    QCOMPARE(GetSavedMode(), mode);
}

void TestSettings::columnWidthsAreDeletedAndFractionsKept()
{
    TestEnv env;
    SaveRealSetting(QStringLiteral("ToDoC3"), 0.0612345);
    // The fraction comes back exactly as saved.
    QCOMPARE(GetRealSetting(QStringLiteral("ToDoC3")), 0.0612345);
    DeleteSetting(QStringLiteral("ToDoC3"));
    QVERIFY(!HasSetting(QStringLiteral("ToDoC3")));
    // Once deleted, the key reads as its -99 default again.
    QCOMPARE(GetRealSetting(QStringLiteral("ToDoC3")), -99.0);
}

void TestSettings::preferencesReachSharedState()
{
    TestEnv env;
    SaveBoolSetting(QStringLiteral("ShowBDAlarms"), false);
    SaveBoolSetting(QStringLiteral("AutoNewEvent"), true, BoolForm::OneZero);
    SaveBoolSetting(QStringLiteral("PromptForBackup"), false, BoolForm::OneZero);
    // ReadPreferences copies the stored preferences into the shared globals; the ones never saved,
    // such as ShowAVAlarms and ConfirmExit, come out true.
    ReadPreferences();
    QVERIFY(!ShowBDAlarms);
    QVERIFY(ShowAVAlarms);
    QVERIFY(AutoNewEvent);
    QVERIFY(!PromptForBackup);
    QVERIFY(ConfirmExit);
}

void TestSettings::firstEditionMode()
{
    TestEnv env;
    // 99 comes back while no first-edition settings file exists.
    QCOMPARE(GetFirstEditionMode(), 99);
    // The first edition's file is found by swapping the folder name in the second edition's path;
    // its Stuff/Mode key is what GetFirstEditionMode reads.
    const QString other = QString(SettingsFilePath()).replace(QStringLiteral("Kestrava 2"), QStringLiteral("Kestrava"));
    QSettings s(other, QSettings::IniFormat);
    s.setValue(QStringLiteral("Stuff/Mode"), QStringLiteral("2"));
    // sync writes the file to disk before GetFirstEditionMode reads it through its own QSettings.
    s.sync();
    QCOMPARE(GetFirstEditionMode(), 2);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
