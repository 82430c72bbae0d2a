#pragma once
// Every date, time and number text the program shows or writes comes from here.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include "core/db.h"

namespace kv {

// The user's short date (system locale), with a two-digit year widened to four.
QString ShortDate(const QDate& d);
QString ShortDateFormat();
// Reads a date typed or stored in the short-date form; invalid when it is none.
QDate ParseShortDate(const QString& text);
// A date format taken apart: its runs of d, M and y ("d", "MMM", "yyyy") in
// order, and the literal text around them (quotes taken out): literals[i]
// stands before sections[i], and one more literal ends the format.
struct DateFormatPieces {
    QStringList sections;
    QStringList literals;
};
DateFormatPieces SplitDateFormat(const QString& format);
// The names a month (1 to 12) goes by in a locale: long and short, in a date
// and standing alone.
QStringList MonthNames(const QLocale& locale, int month);
// Reads a date typed whole into a field shown in a date format: day, month and
// year in the format's order, with any separators between them; the month as a
// number or as one of the locale's month names (or the first three or more
// letters of only one of them); the year in four digits. Invalid when the text
// reads as no date so.
QDate ReadTypedDate(const QString& text, const QString& format, const QLocale& locale);
QString LongDate(const QDate& d);
QString MediumDate(const QDate& d);      // English "dd-MMM-yy", e.g. "05-Jan-07"
QString MediumTime(const QTime& t);      // "hh:mm AM", e.g. "09:05 PM"
QString LongTime(const QTime& t);        // the locale's long time without zone, e.g. "9:05:00 PM"
QString Currency(Money m);               // the locale's currency text, two decimals
QString MonthName(int month);            // English "January" .. "December"
QString MonthAbbrev(int month);          // English "Jan" .. "Dec"
QString YearItem(int year);              // a year picker's item: " 2026" (a blank for the sign)
QString WeekdayName(int weekday);        // English "Sunday" .. "Saturday", Sunday = 1
QString WeekdayAbbrev(int weekday);      // English "Sun" .. "Sat", Sunday = 1
int WeekdayNumber(const QDate& d);       // Sunday = 1 .. Saturday = 7

// A number read exactly: its value is (negative ? -1 : 1) x digits x 10^exponent.
struct DecimalNumber {
    bool negative = false;
    QString digits;        // ASCII digits, no leading or trailing zeros; empty for zero
    qint64 exponent = 0;
};
// A number as the locale reads it: digits with its sign, group separators,
// decimal separator and an exponent ("-1,234.5", "1e3"). "nan" and "inf" are
// no numbers; an exponent or a digit run of any size is, and is kept exactly.
bool ReadLocaleNumber(const QString& text, const QLocale& locale, DecimalNumber* out = nullptr);
// True when a text reads as a number in the user's locale or in the C locale.
bool ReadsAsNumber(const QString& text);
// The number in ten-thousandths, rounded half to even. False when it does not
// fit; *out is then the nearest end of the range.
bool DecimalToMoney(const DecimalNumber& n, Money* out);
// A distance as plain number text: the user's decimal separator, no group
// separators, no exponent, and the fewest digits that read back as the same value.
QString DistanceText(double distance);

} // namespace kv
