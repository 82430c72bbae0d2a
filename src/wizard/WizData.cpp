#include "wizard/WizData.h"

#include "core/db.h"
#include "core/seams.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <optional>

namespace kv {
namespace {

DbError ErrorOf(const QSqlQuery& q)
{
    const QSqlError e = q.lastError();
    QString number = e.nativeErrorCode();
    if (number.isEmpty()) number = QString::number(static_cast<int>(e.type()));
    QString text = e.databaseText();
    if (text.isEmpty()) text = e.text();
    return DbError(number, text);
}

// One statement prepared on its first run and executed again, row after row,
// with new values.
class RowStatement {
public:
    RowStatement(Writer& w, QString sql) : w_(w), sql_(std::move(sql)) {}

    // Returns the number of rows the run changed.
    int run(const QVariantList& params)
    {
        if (!q_) {
            q_ = w_.exec(sql_, params);
        } else {
            for (int i = 0; i < params.size(); ++i) q_->bindValue(i, params.at(i));
            if (!q_->exec()) throw ErrorOf(*q_);
        }
        return q_->numRowsAffected();
    }

private:
    Writer& w_;
    QString sql_;
    std::optional<QSqlQuery> q_;
};

int ProgressStep(qint64 i, qint64 last, int base)
{
    if (last <= 0) return base + 33;
    return base + static_cast<int>(qRound64(33.0 * double(i) / double(last)));
}

} // namespace

QString GetCGName(int cg)
{
    QSqlQuery rs = PopRS(QStringLiteral("SELECT * from tblCGs"));
    if (!rs.next()) return NoCGDataText;
    return rs.value(cg == 1 ? QStringLiteral("CG1Name") : QStringLiteral("CG2Name")).toString();
}

bool WizSaveCaregivers(const QString& cg1Name, const QString& cg2Name, int cg1ColorCode, int cg2ColorCode)
{
    // A blank name is stored blank, never as NULL.
    const QString name1 = cg1Name.trimmed().isNull() ? QStringLiteral("") : cg1Name.trimmed();
    const QString name2 = cg2Name.trimmed().isNull() ? QStringLiteral("") : cg2Name.trimmed();
    return WriteData(QStringLiteral("WizSaveCaregivers"), [&](Writer& w) {
        // The table holds the one pair: the old one goes, the new one takes its place.
        w.exec(QStringLiteral("DELETE FROM tblCGs"));
        w.exec(QStringLiteral("INSERT INTO tblCGs (CG1Name, CG2Name, CG1ColorCode, CG2ColorCode) "
                              "VALUES (?, ?, ?, ?)"),
               {name1, name2, cg1ColorCode, cg2ColorCode});
    });
}

void WizEraseScheduleRows(Writer& w, const QDate& first, const QDate& last)
{
    w.exec(QStringLiteral("DELETE FROM tblCGSchedule WHERE date >= ? AND date <= ?"), {DbDate(first), DbDate(last)});
    // Switch events are the ones whose name begins with "<".
    w.exec(QStringLiteral("DELETE FROM tblEvents WHERE eventdate >= ? AND eventdate <= ? "
                          "AND substr(EventName, 1, 1) = ?"),
           {DbDate(first), DbDate(last), QStringLiteral("<")});
}

bool WizEraseSchedule(const QDate& first, const QDate& last)
{
    return WriteData(QStringLiteral("WizEraseSchedule"),
                     [&](Writer& w) { WizEraseScheduleRows(w, first, last); });
}

void WizWriteCGArrayToDate(Writer& w, const std::vector<CGDay>& days, const std::function<void(int)>& progress)
{
    if (days.empty()) return;
    WizEraseScheduleRows(w, days.front().DayDate, days.back().DayDate);
    RowStatement insert(w, QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, ?, ?)"));
    const qint64 last = static_cast<qint64>(days.size()) - 1;
    for (qint64 i = 0; i <= last; ++i) {
        if (progress) progress(ProgressStep(i, last, 33));
        const CGDay& d = days[static_cast<size_t>(i)];
        const int q = qBound(0, d.CG1Chunks, ChunksPerDay);
        const int cg = q == ChunksPerDay ? 1 : (q == 0 ? 2 : 3);
        insert.run({DbDate(d.DayDate), cg, q});
    }
}

QString SwitchEventID(const QTime& time, int random2, int i)
{
    QString seconds = QString::number(time.msecsSinceStartOfDay() / 1000.0, 'f', 3);
    while (seconds.endsWith(QLatin1Char('0'))) seconds.chop(1);
    seconds.remove(QLatin1Char('.'));
    return seconds + QString::number(random2).rightJustified(2, QLatin1Char('0')) + QString::number(i);
}

void WizWriteCGEventArrayToDate(Writer& w, const std::vector<CGSwitch>& events,
                                const std::function<void(int)>& progress)
{
    if (events.empty()) return;
    // The row goes in only when its identifier is free; a taken one gets a suffix.
    RowStatement insert(w, QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmYN, "
                                          "alarmonly, publicevent) "
                                          "SELECT ?, ?, ?, 0, 0, 1 "
                                          "WHERE NOT EXISTS (SELECT 1 FROM tblEvents WHERE EventID = ?)"));
    const qint64 n = static_cast<qint64>(events.size());
    for (qint64 i = 1; i <= n; ++i) {
        if (progress) progress(66 + static_cast<int>(qRound64(33.0 * double(i) / double(n))));
        const CGSwitch& e = events[static_cast<size_t>(i - 1)];
        QString name = e.SwitchText;
        name.replace(QLatin1String("&"), QLatin1String("&&"));
        name = name.trimmed();
        const QString base = SwitchEventID(Now().time(), QRandomGenerator::global()->bounded(100), int(i));
        QString id = base;
        for (int suffix = 2; insert.run({id, name, DbDate(e.SwitchDate), id}) == 0; ++suffix)
            id = base + QLatin1Char('-') + QString::number(suffix);
    }
}

bool WizWriteSchedule(const WizSchedule& schedule, const std::function<void(int)>& progress)
{
    return WriteData(QStringLiteral("WizWriteCGArrayToDate"), [&](Writer& w) {
        WizWriteCGArrayToDate(w, schedule.CGArray, progress);
        WizWriteCGEventArrayToDate(w, schedule.CGEventArray, progress);
    });
}

} // namespace kv
