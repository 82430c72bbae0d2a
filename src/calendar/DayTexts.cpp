#include "calendar/DayTexts.h"

#include "calendar/CGColours.h"
#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "widgets/MonthView.h"

#include <array>

namespace kv {

namespace {

const QString Raquo = QStringLiteral("\u00BB");

// The day a yearly date falls on in a given year. 29 February counts as
// 28 February in a common year; any other impossible day places nothing.
QDate YearlyDay(int year, int month, int day)
{
    if (month == 2 && day == 29 && !QDate::isLeapYear(year)) return QDate(year, 2, 28);
    return QDate(year, month, day);
}

class Placer {
public:
    Placer(MonthView* cal, const QDate& first, const QDate& last) : cal_(cal), first_(first), last_(last) {}

    // The first free line takes the text; a day without one gets the "more" marker.
    // An invalid colour leaves the line's colour as it is.
    void place(const QDate& d, const QString& text, const QColor& colour = QColor())
    {
        if (!d.isValid() || d < first_ || d > last_) return;
        for (int line = 1; line <= 3; ++line) {
            if (!cal_->DayText(d, line).trimmed().isEmpty()) continue;
            if (colour.isValid()) cal_->SetDayTextColour(d, line, colour);
            cal_->SetDayText(d, line, PassThrough(text));
            return;
        }
        cal_->SetDayMarker(d, MonthView::More);
    }

private:
    MonthView* cal_;
    QDate first_;
    QDate last_;
};

// Birthdays or anniversaries of the shown range: the spill-over days of the month
// before, the shown month and the spill-over days of the month after, each dated
// in its own year.
void PlaceYearly(Placer& placer, const QString& view, const QString& monthPart, const QString& dayPart,
                 const QDate& first, const QDate& last, const QColor& colour)
{
    const QString select = QStringLiteral("SELECT firstname, lastname, %1, %2 FROM %3 WHERE %1 = ?")
                               .arg(monthPart, dayPart, view);
    const QString order = QStringLiteral(" ORDER BY %1, ID").arg(dayPart);

    auto run = [&](const QString& sql, const QVariantList& params, int year) {
        QSqlQuery q = PopRS(sql, params);
        while (q.next()) {
            const QString text = Raquo + q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString();
            placer.place(YearlyDay(year, q.value(2).toInt(), q.value(3).toInt()), text, colour);
        }
    };

    const QDate mid = first.addDays(15);   // always inside the shown month
    if (first.month() != mid.month())
        run(select + QStringLiteral(" AND %1 >= ?").arg(dayPart) + order, {first.month(), first.day()},
            first.year());
    run(select + order, {mid.month()}, mid.year());
    if (last.month() != mid.month())
        run(select + QStringLiteral(" AND %1 <= ?").arg(dayPart) + order, {last.month(), last.day()}, last.year());
}

void PlaceToDo(Placer& placer, const QDate& first, const QDate& last, bool completed)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT Name, duedate FROM tblToDoList "
                                       "WHERE duedate >= ? AND duedate <= ? AND %1 "
                                       "ORDER BY duedate, ID")
                            .arg(completed ? QStringLiteral("completed <> 0") : QStringLiteral("completed = 0")),
                        {DbDate(first), DbDate(last)});
    const QString prefix = Raquo + (completed ? QStringLiteral("Done: ") : QStringLiteral("ToDo: "));
    while (q.next()) placer.place(DateFromDb(q.value(1)), prefix + q.value(0).toString());
}

void PlaceEvents(Placer& placer, const QDate& first, const QDate& last, bool publicEvents)
{
    // Free alarms (alarmonly set) never show on the month.
    QSqlQuery q = PopRS(QStringLiteral("SELECT EventName, eventdate FROM tblEvents "
                                       "WHERE eventdate >= ? AND eventdate <= ? AND %1 AND alarmonly = 0 "
                                       "ORDER BY eventdate, rowid")
                            .arg(publicEvents ? QStringLiteral("publicevent <> 0")
                                              : QStringLiteral("publicevent = 0")),
                        {DbDate(first), DbDate(last)});
    while (q.next()) placer.place(DateFromDb(q.value(1)), q.value(0).toString());
}

} // namespace

QString CalFilterKey(int filter)
{
    return QStringLiteral("CalFilter") + QString::number(filter);
}

bool CalFilterOn(int filter)
{
    // A filter never saved reads as its default, "1"; any value shows its kind only
    // when it reads as the number 1, so that any other, words included, hides it.
    DecimalNumber n;
    return ReadLocaleNumber(GetSetting(CalFilterKey(filter)), QLocale::c(), &n) && !n.negative &&
           n.digits == QLatin1String("1") && n.exponent == 0;
}

QString PassThrough(const QString& value)
{
    return value;
}

void BuildMonthDayTexts()
{
    MonthView* cal = Calendar().ctCal;
    if (!cal) return;
    const QDate first = cal->FirstShownDate();
    const QDate last = cal->LastShownDate();
    if (!first.isValid() || !last.isValid()) return;

    std::array<bool, CalFilterCount> on{};
    for (int i = 0; i < CalFilterCount; ++i) on[i] = CalFilterOn(i);

    Placer placer(cal, first, last);
    if (on[BirthdaysFilter])
        PlaceYearly(placer, QStringLiteral("qryBDLookup"), QStringLiteral("BDMonthPart"), QStringLiteral("BDDayPart"),
                    first, last, BirthdayTextColour);
    if (on[AnniversariesFilter])
        PlaceYearly(placer, QStringLiteral("qryAVLookup"), QStringLiteral("AVMonthPart"), QStringLiteral("AVDayPart"),
                    first, last, AnniversaryTextColour);
    if (on[CompletedToDoFilter]) PlaceToDo(placer, first, last, true);
    if (on[IncompleteToDoFilter]) PlaceToDo(placer, first, last, false);
    if (on[PublicEventsFilter]) PlaceEvents(placer, first, last, true);
    if (on[PrivateEventsFilter]) PlaceEvents(placer, first, last, false);

    if (on[StripesFilter]) {
        PaintMonth(first, last);
    } else {
        for (QDate d = first; d <= last; d = d.addDays(1)) PaintCGStripe(d, 0);
    }

    // Journal marks, whatever the filters.
    QSqlQuery j = PopRS(QStringLiteral("SELECT DISTINCT JDate FROM tblJournal WHERE JDate >= ? AND JDate <= ?"),
                        {DbDate(first), DbDate(last)});
    while (j.next()) {
        const QDate d = DateFromDb(j.value(0));
        if (!d.isValid() || d < first || d > last) continue;
        cal->SetDayMarker(d, cal->DayMarker(d) == MonthView::More ? MonthView::JournalAndMore : MonthView::Journal);
    }

    // Days of the neighbouring months keep grey texts.
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d >= MonthStart && d <= MonthEnd) continue;
        for (int line = 1; line <= 3; ++line) cal->SetDayTextColour(d, line, SpillOverColour);
    }
}

} // namespace kv
