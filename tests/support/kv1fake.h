#pragma once
// An in-memory first-edition file for the import's tests: tables put in by the
// test, read through the same interface as the reader program; and a progress
// bar that records what the import shows on it.
#include "backup/ImportEngine.h"
#include "backup/KV1Source.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <memory>

namespace kv::test {

class FakeKV1File {
public:
    // Installs itself as the source of every path until it goes away.
    FakeKV1File()
    {
        SetKV1SourceFactory([this](const QString&) { return std::make_unique<Source>(this); });
    }
    ~FakeKV1File() { SetKV1SourceFactory({}); }
    FakeKV1File(const FakeKV1File&) = delete;
    FakeKV1File& operator=(const FakeKV1File&) = delete;

    // Adds (or replaces) a table: columns as (name, type), rows of values.
    KV1Table& add(const QString& name, const QList<QPair<QString, KV1Type>>& columns,
                  const QList<QVariantList>& rows = {})
    {
        KV1Table t;
        t.name = name;
        for (const auto& c : columns) {
            t.columns << c.first;
            t.types << c.second;
        }
        t.rows = rows;
        tables[name.toLower()] = t;
        return tables[name.toLower()];
    }
    KV1Table& table(const QString& name) { return tables[name.toLower()]; }

    QHash<QString, KV1Table> tables;
    QStringList reads;   // every table asked for, in order

private:
    class Source final : public KV1Source {
    public:
        explicit Source(FakeKV1File* f) : f_(f) {}
        KV1Table readTable(const QString& name) override
        {
            f_->reads << name;
            const auto it = f_->tables.constFind(name.toLower());
            if (it == f_->tables.cend())
                throw KV1Error{QStringLiteral("6"), QStringLiteral("The Kestrava 1 data file has no table %1.").arg(name)};
            return *it;
        }

    private:
        FakeKV1File* f_;
    };
};

// The first edition's tables with their usual columns.
inline QList<QPair<QString, KV1Type>> KV1NotesColumns()
{
    return {{"notes", KV1Type::Text}, {"notedate", KV1Type::Date}};
}
inline QList<QPair<QString, KV1Type>> KV1ExpenseColumns()
{
    return {{"expdescription", KV1Type::Text}, {"expamount", KV1Type::Money}, {"expdate", KV1Type::Date}};
}
inline QList<QPair<QString, KV1Type>> KV1ChildColumns()
{
    return {{"FullName", KV1Type::Text}, {"geninfo", KV1Type::Text}, {"schoolinfo", KV1Type::Text},
            {"scheduleinfo", KV1Type::Text}, {"medinfo", KV1Type::Text}};
}
inline QList<QPair<QString, KV1Type>> KV1ContactColumns()
{
    QList<QPair<QString, KV1Type>> c;
    for (const char* n : {"keystring", "firstname", "middlename", "lastname", "company", "streetaddress",
                          "StreetAddress2", "city", "State", "Zip", "country", "homephone", "workphone", "cellphone",
                          "pager", "email"})
        c << qMakePair(QString::fromLatin1(n), KV1Type::Text);
    c << qMakePair(QStringLiteral("birthday"), KV1Type::Date) << qMakePair(QStringLiteral("anniversary"), KV1Type::Date)
      << qMakePair(QStringLiteral("notes"), KV1Type::Text);
    return c;
}
inline QList<QPair<QString, KV1Type>> KV1ToDoColumns()
{
    return {{"Name", KV1Type::Text}, {"duedate", KV1Type::Date}, {"Priority", KV1Type::Text},
            {"completed", KV1Type::Bool}, {"notes", KV1Type::Text}};
}
inline QList<QPair<QString, KV1Type>> KV1EventColumns()
{
    return {{"EventID", KV1Type::Text},     {"EventName", KV1Type::Text},    {"eventdate", KV1Type::Date},
            {"AlarmYN", KV1Type::Bool},     {"publicevent", KV1Type::Bool},  {"EventNotes", KV1Type::Text},
            {"AlarmDateTime", KV1Type::Date}, {"alarmonly", KV1Type::Bool}};
}
inline QList<QPair<QString, KV1Type>> KV1CaregiverColumns()
{
    return {{"Caregiver", KV1Type::Text}, {"ColorCode", KV1Type::Int}};
}
inline QList<QPair<QString, KV1Type>> KV1ScheduleColumns()
{
    return {{"Caregiver", KV1Type::Text}, {"date", KV1Type::Date}};
}

// A date (and time) as the reader gives it.
inline QDateTime KV1Date(int y, int m, int d, QTime t = QTime(0, 0))
{
    return QDateTime(QDate(y, m, d), t, Qt::UTC);
}

class RecordingBar final : public ImportBar {
public:
    struct Step {
        QString caption;
        int value;
    };
    QList<Step> values;        // every value with the caption it was shown under
    QStringList captions;      // every caption, in order
    int yields = 0;
    bool shown = false;
    QString caption;

    void SetCaption(const QString& c) override
    {
        caption = c;
        captions << c;
    }
    void SetValue(int v) override { values << Step{caption, v}; }
    void ShowBar() override { shown = true; }
    void Yield() override { ++yields; }

    QList<int> valuesUnder(const QString& c) const
    {
        QList<int> out;
        for (const Step& s : values)
            if (s.caption == c) out << s.value;
        return out;
    }
};

} // namespace kv::test
