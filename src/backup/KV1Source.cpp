/*
 * Reads one table of a first-edition data file by running the reader program on it and parsing the
 * text it prints. HelperSource::readTable starts the process with the file and the table as its
 * arguments, collects standard output under a time limit and a size cap, and turns a crash or a
 * nonzero exit code into a KV1Error. It then hands the bytes to ParseKV1Output, which walks them
 * with Parser and ParseField into a typed KV1Table. MakeKV1Source goes through a replaceable
 * factory, and PopKV1RS wraps it, showing a failure and returning no table. The helper path
 * override and the factory are function-local statics shared by every caller.
 */
#include "backup/KV1Source.h"

#include "core/seams.h"
#include "core/sharedstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringDecoder>
#include <cmath>
#include <cstring>

namespace kv {
namespace {

// Exit codes of the reader program.
QString HelperFailure(int code, const QString& table)
{
    // Codes 2 to 9 have their own text, and 6, 7 and 9 name the table; any other code gets the
    // generic sentence.
    switch (code) {
    case 2: return QStringLiteral("The reader of Kestrava 1 data was started the wrong way.");
    case 3: return QStringLiteral("The Kestrava 1 data file cannot be opened.");
    case 4: return QStringLiteral("The path names a folder, not a Kestrava 1 data file.");
    case 5: return QStringLiteral("The file is not a Kestrava 1 data file, or it is damaged.");
    case 6: return QStringLiteral("The Kestrava 1 data file has no table %1.").arg(table);
    case 7: return QStringLiteral("The table %1 of the Kestrava 1 data file is damaged.").arg(table);
    case 8: return QStringLiteral("The path does not name a regular file (it names a device, a pipe or the like), "
                                  "so it is not a Kestrava 1 data file.");
    case 9:
        return QStringLiteral("The table %1 of the Kestrava 1 data file holds a value too large to import (a text of "
                              "4 MiB or more).")
            .arg(table);
    default: return QStringLiteral("The reader of Kestrava 1 data failed.");
    }
}

// A cursor over the reader's output. Only literal and peek are tried as alternatives, and neither
// moves on a mismatch; any other false ends the whole parse, so where the cursor stops after it
// does not matter.
class Parser {
public:
    explicit Parser(const QByteArray& data) : p_(data.constData()), end_(data.constData() + data.size()) {}

    bool atEnd() const { return p_ == end_; }

    bool literal(const char* s)
    {
        const qsizetype n = qsizetype(std::strlen(s));
        if (end_ - p_ < n || std::memcmp(p_, s, size_t(n)) != 0) return false;
        p_ += n;
        return true;
    }

    bool byte(char c)
    {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    bool peek(char c) const { return p_ != end_ && *p_ == c; }

    // A decimal integer: optional minus, no leading zeros, no "-0".
    bool integer(qint64* out, bool allowNegative = true)
    {
        const char* start = p_;
        bool negative = false;
        if (allowNegative && p_ != end_ && *p_ == '-') {
            negative = true;
            ++p_;
        }
        const char* digits = p_;
        quint64 v = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            // At most 18 digits are taken, so v stays below 10^18 and cannot overflow qint64; a
            // nineteenth digit refuses the number.
            if (p_ - digits >= 19) return false;
            v = v * 10 + quint64(*p_ - '0');
            ++p_;
        }
        const qsizetype n = p_ - digits;
        // Refuses no digits, a leading zero such as "01", and "-0", and restores the cursor so
        // that, for example, a lone "-" is not consumed.
        if (n == 0 || (n > 1 && *digits == '0') || (negative && v == 0)) {
            p_ = start;
            return false;
        }
        *out = negative ? -qint64(v) : qint64(v);
        return true;
    }

    // Bytes up to the next line feed (not included), which is consumed.
    bool rest(QByteArray* out)
    {
        // Searches only the bytes still ahead; output with no further line feed fails.
        const char* nl = static_cast<const char*>(std::memchr(p_, '\n', size_t(end_ - p_)));
        if (!nl) return false;
        *out = QByteArray(p_, nl - p_);
        p_ = nl + 1;
        return true;
    }

    // "<length>:<bytes>" as UTF-8 text.
    bool text(QString* out)
    {
        qint64 n = 0;
        // The length counts bytes, not characters, so "3:abc" reads "abc". The bound check keeps
        // the decoder inside the buffer, and bytes that are not valid UTF-8 fail through hasError.
        if (!integer(&n, false) || !byte(':') || n > end_ - p_) return false;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        *out = decoder(QByteArrayView(p_, qsizetype(n)));
        if (decoder.hasError()) return false;
        p_ += n;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// Maps the letter that opens a column line to its type; any other letter fails.
bool TypeOf(char c, KV1Type* t)
{
    switch (c) {
    case 'B': *t = KV1Type::Bool; return true;
    case 'I': *t = KV1Type::Int; return true;
    case 'M': *t = KV1Type::Money; return true;
    case 'F': *t = KV1Type::Float; return true;
    case 'D': *t = KV1Type::Date; return true;
    case 'S': *t = KV1Type::Text; return true;
    case 'X': *t = KV1Type::Other; return true;
    default: return false;
    }
}

bool ParseField(Parser& in, KV1Type type, QVariant* out)
{
    // "N\n" is null for every type but Bool, so a Bool column takes only "B0\n" or "B1\n".
    if (type != KV1Type::Bool && in.literal("N\n")) {
        *out = QVariant();
        return true;
    }
    switch (type) {
    case KV1Type::Bool:
        if (in.literal("B0\n")) *out = false;
        else if (in.literal("B1\n")) *out = true;
        else return false;
        return true;
    case KV1Type::Int:
    case KV1Type::Money: {
        qint64 v = 0;
        // Int and Money share one integer grammar and differ only in the leading letter.
        if (!in.byte(type == KV1Type::Int ? 'I' : 'M') || !in.integer(&v) || !in.byte('\n')) return false;
        *out = qlonglong(v);
        return true;
    }
    case KV1Type::Float: {
        QByteArray s;
        // The filter allows 1 to 32 bytes of digits, signs, points and lower-case "e". This keeps
        // out spelled values such as "nan" or "inf", and isfinite refuses any infinite result.
        if (!in.byte('F') || !in.rest(&s) || s.isEmpty() || s.size() > 32) return false;
        for (char c : s)
            if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e')) return false;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d)) return false;
        *out = d;
        return true;
    }
    case KV1Type::Date: {
        QByteArray s;
        // Exactly 19 bytes: a yyyy-MM-dd date, a space at byte 10, then HH:mm:ss. Any other
        // length, separator or invalid day or time fails.
        if (!in.byte('D') || !in.rest(&s) || s.size() != 19) return false;
        const QDate d = QDate::fromString(QString::fromLatin1(s.left(10)), QStringLiteral("yyyy-MM-dd"));
        const QTime t = QTime::fromString(QString::fromLatin1(s.mid(11)), QStringLiteral("HH:mm:ss"));
        if (!d.isValid() || !t.isValid() || s[10] != ' ') return false;
        // Wall-clock values: held in UTC so that no time-zone rule moves them.
        *out = QDateTime(d, t, Qt::UTC);
        return true;
    }
    case KV1Type::Text: {
        QString s;
        if (!in.byte('S') || !in.text(&s) || !in.byte('\n')) return false;
        *out = s;
        return true;
    }
    // The only value an Other column takes is the null handled above.
    case KV1Type::Other: return false;  // only ever null
    }
    return false;
}

// Empty means the reader beside the program.
QString& HelperPathOverride()
{
    static QString path;
    return path;
}

// An empty function means HelperSource.
KV1SourceFactory& Factory()
{
    static KV1SourceFactory f;
    return f;
}

} // namespace

// A linear scan; with two names equal apart from case, the first one is returned.
int KV1Table::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool ParseKV1Output(const QByteArray& output, KV1Table* table, QString* reason)
{
    Parser in(output);
    auto fail = [reason](const QString& why) {
        *reason = why;
        return false;
    };
    qint64 count = 0;
    // After the header comes "C <count>\n", with 1 to 256 columns.
    if (!in.literal("KV1R 1\n")) return fail(QStringLiteral("no header"));
    if (!in.literal("C ") || !in.integer(&count, false) || !in.byte('\n') || count < 1 || count > 256)
        return fail(QStringLiteral("bad column count"));
    table->columns.clear();
    table->types.clear();
    table->rows.clear();
    for (qint64 i = 0; i < count; ++i) {
        QString name;
        KV1Type type;
        char c = 0;
        // Finds which type letter is ahead; c stays 0 when none is. Each column line reads like "I
        // 2:ID\n".
        for (const char l : {'B', 'I', 'M', 'F', 'D', 'S', 'X'})
            if (in.peek(l)) c = l;
        if (!c || !in.byte(c) || !TypeOf(c, &type) || !in.byte(' ') || !in.text(&name) || !in.byte('\n'))
            return fail(QStringLiteral("bad column %1").arg(i + 1));
        table->columns << name;
        table->types << type;
    }
    qint64 rows = 0;
    // Each row starts with "R\n" and holds one field per column, in column order.
    while (in.literal("R\n")) {
        QVariantList row;
        row.reserve(table->types.size());
        for (int i = 0; i < table->types.size(); ++i) {
            QVariant v;
            if (!ParseField(in, table->types[i], &v))
                return fail(QStringLiteral("bad value in row %1, column %2").arg(rows + 1).arg(i + 1));
            row << v;
        }
        table->rows << row;
        ++rows;
    }
    qint64 stated = -1;
    // The trailer "E <rows>\n" must match the rows read and end the output. Three rows followed by
    // "E 2\n" give "row count 2 where 3 rows came".
    if (!in.literal("E ") || !in.integer(&stated, false) || !in.byte('\n'))
        return fail(QStringLiteral("no end after row %1").arg(rows));
    if (stated != rows) return fail(QStringLiteral("row count %1 where %2 rows came").arg(stated).arg(rows));
    if (!in.atEnd()) return fail(QStringLiteral("data after the end"));
    return true;
}

HelperSource::HelperSource(QString filePath, QString helperPath, Limits limits)
    : file_(std::move(filePath)), helper_(std::move(helperPath)), limits_(limits)
{
}

HelperSource::HelperSource(QString filePath) : HelperSource(std::move(filePath), KV1HelperPath(), Limits{}) {}

KV1Table HelperSource::readTable(const QString& table)
{
    QProcess p;
    p.setProgram(helper_);
    p.setArguments({file_, table});
    // Only standard output is read: input is empty and error output is discarded.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted(10000))
        throw KV1Error{QStringLiteral("91"), QStringLiteral("The reader of Kestrava 1 data could not be started.")};

    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    // Kills the reader and waits up to 5 seconds for it before building the error to throw.
    auto stop = [&p](const char* number, const QString& text) {
        p.kill();
        p.waitForFinished(5000);
        return KV1Error{QString::fromLatin1(number), text};
    };
    while (p.state() != QProcess::NotRunning) {
        // Each pass waits at most 200 ms, so the time limit and the cap are checked often. With
        // the default 60000 ms and 59900 elapsed, left is 100 and the wait is 100 ms.
        const qint64 left = limits_.timeoutMs - clock.elapsed();
        if (left <= 0)
            throw stop("92", QStringLiteral("Reading the Kestrava 1 data file took too long; the file may be damaged."));
        p.waitForReadyRead(int(std::min<qint64>(left, 200)));
        out += p.readAllStandardOutput();
        if (out.size() > limits_.outputCap)
            throw stop("93",
                       QStringLiteral("The Kestrava 1 data file gave far more data than expected; it may be damaged."));
    }
    // Output still buffered after the exit is collected, and the cap is checked once more.
    out += p.readAllStandardOutput();
    if (out.size() > limits_.outputCap)
        throw KV1Error{QStringLiteral("93"),
                       QStringLiteral("The Kestrava 1 data file gave far more data than expected; it may be damaged.")};
    // A crash is reported before the exit code, which means nothing after an abnormal end.
    if (p.exitStatus() != QProcess::NormalExit)
        throw KV1Error{QStringLiteral("94"),
                       QStringLiteral("The reader of Kestrava 1 data stopped unexpectedly; the file may be damaged.")};
    // The reader's exit code itself becomes the error number.
    if (p.exitCode() != 0) throw KV1Error{QString::number(p.exitCode()), HelperFailure(p.exitCode(), table)};

    KV1Table t;
    QString reason;
    if (!ParseKV1Output(out, &t, &reason))
        throw KV1Error{QStringLiteral("95"),
                       QStringLiteral("The reader of Kestrava 1 data gave output that cannot be read (%1).").arg(reason)};
    // The name comes from the argument; the output never carries it.
    t.name = table;
    return t;
}

QString KV1HelperPath()
{
    if (!HelperPathOverride().isEmpty()) return HelperPathOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kv2mdbread"));
}

void SetKV1HelperPath(const QString& path)
{
    HelperPathOverride() = path;
}

void SetKV1SourceFactory(KV1SourceFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<KV1Source> MakeKV1Source(const QString& path)
{
    // The test factory, when one is set, replaces the reader program.
    if (Factory()) return Factory()(path);
    return std::make_unique<HelperSource>(path);
}

std::optional<KV1Table> PopKV1RS(const QString& table)
{
    // ConnString is set before the read, so it holds the path even when the read fails.
    ConnString = QStringLiteral("Data Source=") + KV1DataPath + QLatin1Char(';');
    try {
        return MakeKV1Source(KV1DataPath)->readTable(table);
    } catch (const KV1Error& e) {
        // The error is shown, and the caller gets nullopt instead of an exception.
        prompter().message(QString(), QStringLiteral("Error in PopKV1RS - %1 - %2").arg(e.number, e.description),
                           MsgButtons::Ok, MsgIcon::Critical);
        return std::nullopt;
    }
}

} // namespace kv
