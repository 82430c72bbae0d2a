/*
 * Reads and writes the per-user INI store, group "Stuff", with a fresh QSettings for every call,
 * so each read sees what the file holds at that moment. Every getter goes through Raw and, when
 * the key is absent or its text does not parse in the asked form, falls back to the default listed
 * in Keys. Writers check the key against that list first, then write and sync at once.
 */
#include "core/settings.h"

#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QDir>

namespace kv {
namespace {

enum class Kind { Text, Bool, Int, Real };

struct KeyDef {
    Kind kind;
    QString def;
};

// Every key, its reader's form and its default.
const QHash<QString, KeyDef>& Keys()
{
    // Built once on first call; lookups are by exact, case-sensitive key text.
    static const QHash<QString, KeyDef> keys = {
        {"RecordDescriptor", {Kind::Text, QString()}},
        {"RecordDescendant", {Kind::Text, "[undefined]"}},
        {"ShowBDAlarms", {Kind::Bool, "True"}},
        {"ShowAVAlarms", {Kind::Bool, "True"}},
        {"PhoneFormat", {Kind::Bool, "True"}},
        {"ShowToolTips", {Kind::Bool, "True"}},
        {"StartWithWindows", {Kind::Bool, "False"}},
        {"ConfirmExit", {Kind::Bool, "True"}},
        {"AutoNewEvent", {Kind::Bool, "False"}},
        {"ShowTipOfTheDay", {Kind::Bool, "True"}},
        {"PromptForBackup", {Kind::Bool, "True"}},
        {"SmallFont", {Kind::Bool, "False"}},
        {"MODE", {Kind::Int, "0"}},
        {"Left", {Kind::Text, "xxx"}},
        {"Top", {Kind::Int, QString()}},
        {"Width", {Kind::Int, QString()}},
        {"Height", {Kind::Int, QString()}},
        {"CalFilter0", {Kind::Int, "1"}},
        {"CalFilter1", {Kind::Int, "1"}},
        {"CalFilter2", {Kind::Int, "1"}},
        {"CalFilter3", {Kind::Int, "1"}},
        {"CalFilter4", {Kind::Int, "1"}},
        {"CalFilter5", {Kind::Int, "1"}},
        {"CalFilter6", {Kind::Int, "1"}},
        {"DontShowCalPrintReminder", {Kind::Int, "0"}},
        {"DontShowJournalPrintAdvice", {Kind::Text, "False"}},
        {"ToDoFilter", {Kind::Int, "0"}},
        {"SortToDoBy", {Kind::Int, "3"}},
        {"SortToDoAscendingTF", {Kind::Bool, "True"}},
        {"SortAddressBookBy", {Kind::Int, "3"}},
        {"SortAddressBookAscendingTF", {Kind::Bool, "True"}},
        {"ToDoC3", {Kind::Real, "-99"}},
        {"ToDoC4", {Kind::Real, "-99"}},
        {"ToDoC5", {Kind::Real, "-99"}},
        {"MIvsKM", {Kind::Text, "m"}},
        {"LastTip", {Kind::Text, "Blank"}},
    };
    return keys;
}

// Empty until SetSettingsFolder is called, which makes FileFor use the standard config folder.
QString& Folder()
{
    static QString folder;
    return folder;
}

QString FileFor(const QString& application)
{
    QString base = Folder();
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The application name is both folder and file name: base "/tmp/t" with application "App"
    // gives "/tmp/t/App/App.ini".
    return QDir(base).filePath(application + QStringLiteral("/") + application + QStringLiteral(".ini"));
}

QString Raw(const QString& application, const QString& key, bool* found)
{
    QSettings s(FileFor(application), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    // An absent key gives an invalid QVariant, so found is false and the returned text is empty.
    const QVariant v = s.value(key);
    *found = v.isValid();
    return v.toString();
}

KeyDef DefOf(const QString& key)
{
    const auto it = Keys().find(key);
    // The assertion stops only debug builds; a release build treats an unknown key as text with an
    // empty default.
    Q_ASSERT_X(it != Keys().end(), "settings", "unknown settings key");
    return it == Keys().end() ? KeyDef{Kind::Text, QString()} : *it;
}

bool ParseBool(const QString& raw, bool* ok)
{
    const QString t = raw.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Any other text counts when it is a number, nonzero meaning true: "1" and "2.5" give true,
    // "0" false, while "" or "yes" set ok false and give false.
    const double d = t.toDouble(ok);
    return *ok && d != 0.0;
}

void Write(const QString& key, const QString& value)
{
    QSettings s(FileFor(QStringLiteral("Kestrava 2")), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    s.setValue(key, value);
    s.endGroup();
    // The sync puts the value on disk before returning, so the next Raw call, with its own
    // QSettings, reads it.
    s.sync();
}

} // namespace

void SetSettingsFolder(const QString& folder)
{
    Folder() = folder;
}

QString SettingsFilePath()
{
    return FileFor(QStringLiteral("Kestrava 2"));
}

QString GetSetting(const QString& key)
{
    bool found = false;
    const QString v = Raw(QStringLiteral("Kestrava 2"), key, &found);
    return found ? v : DefOf(key).def;
}

bool HasSetting(const QString& key)
{
    bool found = false;
    Raw(QStringLiteral("Kestrava 2"), key, &found);
    return found;
}

bool GetBoolSetting(const QString& key)
{
    bool ok = false;
    const bool v = ParseBool(GetSetting(key), &ok);
    // A stored value that is not a boolean falls back to the default; an empty default parses as
    // false.
    if (ok) return v;
    bool defOk = false;
    return ParseBool(DefOf(key).def, &defOk);
}

int GetIntSetting(const QString& key)
{
    bool ok = false;
    const int v = GetSetting(key).trimmed().toInt(&ok);
    // "12 " gives 12 after trimming, but "1.5" fails toInt and gives the default; an empty default
    // such as Top's gives 0.
    return ok ? v : DefOf(key).def.toInt();
}

double GetRealSetting(const QString& key)
{
    bool ok = false;
    const double v = GetSetting(key).trimmed().toDouble(&ok);
    return ok ? v : DefOf(key).def.toDouble();
}

void SaveSetting(const QString& key, const QString& value)
{
    // Called only for its unknown-key assertion; the value is written either way.
    DefOf(key);
    Write(key, value);
}

void SaveBoolSetting(const QString& key, bool value, BoolForm form)
{
    if (form == BoolForm::OneZero)
        SaveSetting(key, value ? QStringLiteral("1") : QStringLiteral("0"));
    else
        SaveSetting(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void SaveIntSetting(const QString& key, int value)
{
    SaveSetting(key, QString::number(value));
}

void SaveRealSetting(const QString& key, double value)
{
    // Twelve significant digits: 0.1 is stored as "0.1" and 1e15 as "1e+15", both of which
    // GetRealSetting reads back.
    SaveSetting(key, QString::number(value, 'g', 12));
}

void DeleteSetting(const QString& key)
{
    QSettings s(FileFor(QStringLiteral("Kestrava 2")), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Stuff"));
    // Removing an absent key changes nothing; afterwards GetSetting returns the key's default
    // again.
    s.remove(key);
    s.endGroup();
    s.sync();
}

int GetSavedMode()
{
    const int m = GetIntSetting(QStringLiteral("MODE"));
    // A stored 7 or -1 reads as 0, as does anything GetIntSetting already turned into its default
    // of 0.
    return (m >= 0 && m <= 5) ? m : 0;
}

int GetFirstEditionMode()
{
    bool found = false;
    // The first edition's store has no default table here, so a missing or non-integer value is
    // told apart only by the 99 below.
    const QString raw = Raw(QStringLiteral("Kestrava"), QStringLiteral("Mode"), &found);
    bool ok = false;
    const int v = raw.trimmed().toInt(&ok);
    return (found && ok) ? v : 99;
}

QString GetFirstEditionSetting(const QString& key)
{
    bool found = false;
    // This bypasses Keys, so any key may be asked for without an assertion.
    const QString raw = Raw(QStringLiteral("Kestrava"), key, &found);
    return found ? raw : QString();
}

} // namespace kv
