#pragma once
// The first edition's data file as the import reads it: one whole table at a
// time, each value typed. The real source runs the reader program kv2mdbread
// beside the program (a damaged file can only end that process); tests give the
// engine an in-memory source through the same interface.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

enum class KV1Type { Bool, Int, Money, Float, Date, Text, Other };

// One table: its columns and its rows in the order the file gives them. A value
// is a null QVariant (database null), bool, qlonglong (Int; Money in
// ten-thousandths), double, QDateTime (Date) or QString (Text).
struct KV1Table {
    QString name;
    QStringList columns;
    QList<KV1Type> types;
    QList<QVariantList> rows;

    // Index of a column, found without regard to case as Jet does; -1 when missing.
    int column(const QString& name) const;
};

struct KV1Error {
    QString number;
    QString description;
};

class KV1Source {
public:
    virtual ~KV1Source() = default;
    // The whole table; throws KV1Error when it cannot be read.
    virtual KV1Table readTable(const QString& table) = 0;
};

// Runs the reader program with the file and the table as its arguments, kills it
// after the timeout or when its output passes the cap, and parses its output.
class HelperSource final : public KV1Source {
public:
    struct Limits {
        int timeoutMs = 60000;
        qint64 outputCap = qint64(512) << 20;
    };
    HelperSource(QString filePath, QString helperPath, Limits limits);
    explicit HelperSource(QString filePath);
    KV1Table readTable(const QString& table) override;

private:
    QString file_;
    QString helper_;
    Limits limits_;
};

// Parses the reader's output strictly: false with a reason for anything but one
// complete, well-formed table.
bool ParseKV1Output(const QByteArray& output, KV1Table* table, QString* reason);

// The reader program: beside the program unless set (tests set it).
QString KV1HelperPath();
void SetKV1HelperPath(const QString& path);

// Makes the source for a path; tests replace it with an in-memory one. An empty
// factory restores the reader program.
using KV1SourceFactory = std::function<std::unique_ptr<KV1Source>(const QString& path)>;
void SetKV1SourceFactory(KV1SourceFactory factory);
std::unique_ptr<KV1Source> MakeKV1Source(const QString& path);

// Reads a whole table of the file at KV1DataPath and leaves the path in ConnString.
// A failure shows "Error in PopKV1RS - <number> - <description>" and gives no table;
// the program goes on.
std::optional<KV1Table> PopKV1RS(const QString& table);

} // namespace kv
