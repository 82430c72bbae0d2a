#pragma once
// The per-user settings store: application "Kestrava 2", group "Stuff". Every key
// the program uses is listed once in settings.cpp with its default and the form
// its value takes. A stored value of the wrong form reads as the key's default.
#include <QString>

namespace kv {

enum class BoolForm { TrueFalse, OneZero };

// The store's folder can be moved (tests put it in a temporary folder).
void SetSettingsFolder(const QString& folder);
QString SettingsFilePath();

QString GetSetting(const QString& key);            // text, or the key's default
bool GetBoolSetting(const QString& key);           // "True"/"False" or a number
int GetIntSetting(const QString& key);             // whole decimal number
double GetRealSetting(const QString& key);         // decimal number ('.' point)
bool HasSetting(const QString& key);

void SaveSetting(const QString& key, const QString& value);
void SaveBoolSetting(const QString& key, bool value, BoolForm form = BoolForm::TrueFalse);
void SaveIntSetting(const QString& key, int value);
void SaveRealSetting(const QString& key, double value);
void DeleteSetting(const QString& key);

// The saved mode; anything but 0..5 reads as 0.
int GetSavedMode();

// The first edition's own "Mode" setting (application "Kestrava"), read only;
// 99 when it is missing or not a number.
int GetFirstEditionMode();
// Another of the first edition's settings, read only; empty when missing.
QString GetFirstEditionSetting(const QString& key);

} // namespace kv
