#pragma once
// Every date, time and number text the program shows or writes comes from here.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include "core/db.h"

namespace kv {

// The user's short date (system locale), with a two-digit year widened to four.
QString ShortDate(const QDate& d);
QString ShortDateFormat();
// Reads a date typed or stored in the short-date form; invalid when it is none.
QDate ParseShortDate(const QString& text);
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

} // namespace kv
