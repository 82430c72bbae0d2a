/*
 * Builds a small Jet 4 database file in memory, one page at a time, for tests that read
 * first-edition data. JetFile::build lays down a header page, a usage-map page, a catalog
 * definition page and one definition page per table. It then packs each table's rows with PackRow
 * onto data pages, with large values placed on long-value pages by the same Builder. Definition
 * pages are filled in last, once the row counts, data pages and usage-map rows are known. The KV1
 * functions return table shapes, some with rows, to put in a JetFile.
 */
#include "jetwriter.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kv::test {
namespace {

constexpr int PageSize = 4096;
constexpr int RowTableStart = 14;   // the row count sits at 12, the row offsets follow
constexpr quint8 OleType = 0x0B;
// Memo and OLE values up to this many bytes stay in the row, after their 12-byte header.
constexpr int InlineMemoMax = 512;  // bytes kept in the row itself
// The largest row a long-value page holds: 4096 - 14 - 2 = 4080 bytes, leaving room for one row
// offset.
constexpr int LongValueRowMax = PageSize - RowTableStart - 2;

// Little-endian writes at a fixed position; only the low 16 bits of v are kept.
void Put16(QByteArray& b, int at, quint32 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

void Put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xff);
}

void Append16(QByteArray& b, quint32 v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

void Append32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

void Append64(QByteArray& b, quint64 v)
{
    for (int i = 0; i < 8; ++i) b.append(char((v >> (8 * i)) & 0xff));
}

void AppendDouble(QByteArray& b, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, 8);
    Append64(b, bits);
}

// Two little-endian bytes per UTF-16 unit, with no compression and no terminator.
QByteArray Ucs2(const QString& s)
{
    QByteArray out;
    out.reserve(s.size() * 2);
    for (const QChar c : s) Append16(out, c.unicode());
    return out;
}

// The page-0 header is kept under RC4 with a fixed key; the reader undoes it.
void Rc4(QByteArray& data, int from, int len, const quint8* key, int keyLen)
{
    quint8 s[256];
    for (int i = 0; i < 256; ++i) s[i] = quint8(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLen]) & 0xff;
        std::swap(s[i], s[j]);
    }
    int x = 0;
    int y = 0;
    for (int k = 0; k < len; ++k) {
        x = (x + 1) & 0xff;
        y = (y + s[x]) & 0xff;
        std::swap(s[x], s[y]);
        data[from + k] = char(quint8(data[from + k]) ^ s[(s[x] + s[y]) & 0xff]);
    }
}

// Where a column goes: fixed types get a byte offset in the fixed area, and other types get an
// index among the variable columns.
struct Col {
    QString name;
    quint8 type;
    int length;      // bytes in the definition
    bool fixed;
    int fixedOffset = 0;
    int varIndex = 0;
};

// Bytes a fixed type takes in the row. 0x01 takes none because its value is the presence bit, and
// -1 marks a variable-length type.
int FixedSize(quint8 type)
{
    switch (type) {
    case 0x01: return 0;
    case 0x02: return 1;
    case 0x03: return 2;
    case 0x04: return 4;
    case 0x05:
    case 0x07:
    case 0x08: return 8;
    default: return -1;
    }
}

class Builder {
public:
    QList<QByteArray> pages;

    // A new page is empty, with its free space counted from the end of the row table to the page
    // end; the page's index is returned.
    int newPage(quint8 type, quint32 owner)
    {
        QByteArray p(PageSize, '\0');
        p[0] = char(type);
        p[1] = 0x01;
        Put32(p, 4, owner);
        Put16(p, 2, PageSize - RowTableStart);
        pages << p;
        return int(pages.size() - 1);
    }

    // Adds a row to a data or long-value page; -1 when it does not fit.
    int addRow(int page, const QByteArray& row)
    {
        QByteArray& p = pages[page];
        // The row count is little-endian at offset 12. Rows stack down from the page end, so the
        // last offset is the lowest.
        const int rows = int(quint8(p[12])) | (int(quint8(p[13])) << 8);
        const int lowest = rows == 0 ? PageSize
                                     : (int(quint8(p[RowTableStart + 2 * (rows - 1)])) |
                                        (int(quint8(p[RowTableStart + 2 * (rows - 1) + 1])) << 8));
        const int start = lowest - int(row.size());
        // The row is refused if it would overlap the offset table once that grows by one entry, or
        // if 255 rows are already there. Example: an empty page and a 100-byte row give start
        // 3996, an offset entry at 14 and free space 3996 - 16 = 3980.
        if (rows >= 255 || start < RowTableStart + 2 * (rows + 1)) return -1;
        std::memcpy(p.data() + start, row.constData(), size_t(row.size()));
        Put16(p, RowTableStart + 2 * rows, quint32(start));
        Put16(p, 12, quint32(rows + 1));
        Put16(p, 2, quint32(start - (RowTableStart + 2 * (rows + 1))));
        return rows;
    }

    // Stores a long value in long-value pages; returns the page/row pointer of its
    // first piece. chained: pieces of at most one page, each led by the next pointer.
    quint32 addLongValue(const QByteArray& data, bool chained)
    {
        if (!chained) return putLongRow(data);
        // Written back to front so that each piece knows the next one.
        QList<QByteArray> pieces;
        // Each piece keeps 4 bytes for the next pointer, so it carries 4076 data bytes; 10000
        // bytes split into 4076, 4076 and 1848.
        const int chunk = LongValueRowMax - 4;
        for (int at = 0; at < data.size(); at += chunk) pieces << data.mid(at, chunk);
        // The last piece written first points at 0, which ends the chain.
        quint32 next = 0;
        for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
            QByteArray row;
            Append32(row, next);
            row.append(*it);
            next = putLongRow(row);
        }
        return next;
    }

private:
    // The long-value page now being filled; -1 until the first long value is stored.
    int lval_ = -1;

    quint32 putLongRow(const QByteArray& row)
    {
        if (row.size() > LongValueRowMax) throw std::runtime_error("long value piece too large");
        int r = lval_ < 0 ? -1 : addRow(lval_, row);
        if (r < 0) {
            lval_ = newPage(0x01, 0x4C41564C);  // "LVAL"
            r = addRow(lval_, row);
        }
        // The page index sits above the 8-bit row index, so page 5, row 2 gives 0x502.
        return (quint32(lval_) << 8) | quint32(r);
    }
};

// Fixed offsets grow in column order by each type's size, and a 0x0A column's length is twice its
// maximum characters, so 50 characters give 100.
QList<Col> Layout(const QList<JetColumn>& columns, const QList<quint8>& types)
{
    QList<Col> cols;
    int fixedAt = 0;
    int varAt = 0;
    for (int i = 0; i < columns.size(); ++i) {
        Col c;
        c.name = columns[i].name;
        c.type = types[i];
        const int fs = FixedSize(c.type);
        c.fixed = fs >= 0;
        if (c.fixed) {
            c.fixedOffset = fixedAt;
            fixedAt += fs;
            // 0x01 takes no row bytes but its definition declares a length of 1.
            c.length = c.type == 0x01 ? 1 : fs;
        } else {
            c.varIndex = varAt++;
            c.length = c.type == 0x0A ? 2 * columns[i].maxChars : 0;
        }
        cols << c;
    }
    return cols;
}

double DateValueOf(const QVariant& v)
{
    // A date may come as a ready Jet number, as a QDate taken at midnight, or as a QDateTime.
    if (v.typeId() == QMetaType::Double) return v.toDouble();
    if (v.typeId() == QMetaType::QDate) return JetDateValue(QDateTime(v.toDate(), QTime(0, 0)));
    return JetDateValue(v.toDateTime());
}

QByteArray PackRow(Builder& b, const QList<Col>& cols, const QVariantList& values)
{
    const int n = int(cols.size());
    if (values.size() != n) throw std::runtime_error("row has the wrong number of values");
    int fixedSize = 0;
    int varCount = 0;
    for (const Col& c : cols) {
        // The fixed area ends where the furthest fixed column ends.
        if (c.fixed) fixedSize = std::max(fixedSize, c.fixedOffset + FixedSize(c.type));
        else ++varCount;
    }
    QByteArray row;
    Append16(row, quint32(n));
    QByteArray fixed(fixedSize, '\0');
    // One presence bit per column, rounded up to whole bytes, so 9 columns need 2 bytes.
    QByteArray mask((n + 7) / 8, '\0');
    QList<int> varOffsets;
    QByteArray var;
    for (int i = 0; i < n; ++i) {
        const Col& c = cols[i];
        const QVariant& v = values[i];
        // For 0x01 the bit itself is the value, so false is stored exactly like an absent value.
        const bool present = c.type == 0x01 ? v.toBool() : !v.isNull();
        if (present) mask[i / 8] = char(quint8(mask[i / 8]) | (1 << (i % 8)));
        if (c.fixed) {
            if (!present || c.type == 0x01) continue;
            QByteArray bytes;
            switch (c.type) {
            case 0x02: bytes.append(char(v.toInt() & 0xff)); break;
            case 0x03: Append16(bytes, quint32(v.toInt())); break;
            case 0x04: Append32(bytes, quint32(v.toLongLong())); break;
            case 0x05: Append64(bytes, quint64(v.toLongLong())); break;
            case 0x07: AppendDouble(bytes, v.toDouble()); break;
            case 0x08: AppendDouble(bytes, DateValueOf(v)); break;
            }
            std::memcpy(fixed.data() + c.fixedOffset, bytes.constData(), size_t(bytes.size()));
            continue;
        }
        // Offsets count from the row start, past the 2-byte column count and the fixed area. An
        // offset is recorded even for an absent value, so that column starts where the next one
        // does and has zero length.
        varOffsets << int(2 + fixedSize + var.size());
        if (!present) continue;
        if (c.type == 0x0A) {
            var.append(Ucs2(v.toString()));
        } else if (c.type == 0x0C || c.type == OleType) {
            const QByteArray data = c.type == 0x0C ? Ucs2(v.toString()) : v.toByteArray();
            QByteArray head;
            // Three forms by size: inline with 0x80000000 in the length word, one long-value row
            // with 0x40000000, or a chain with neither flag; the second word holds the long-value
            // pointer.
            if (data.size() <= InlineMemoMax) {
                Append32(head, quint32(data.size()) | 0x80000000u);
                Append32(head, 0);
                Append32(head, 0);
                head.append(data);
            } else if (data.size() <= LongValueRowMax) {
                Append32(head, quint32(data.size()) | 0x40000000u);
                Append32(head, b.addLongValue(data, false));
                Append32(head, 0);
            } else {
                Append32(head, quint32(data.size()));
                Append32(head, b.addLongValue(data, true));
                Append32(head, 0);
            }
            var.append(head);
        }
    }
    row.append(fixed);
    row.append(var);
    if (varCount > 0) {
        // The trailer is meant to be read backwards from the mask: the variable count, then the
        // offsets in column order, then this end offset.
        Append16(row, quint32(2 + fixedSize + var.size()));  // end of the variable data
        for (int i = int(varOffsets.size()) - 1; i >= 0; --i) Append16(row, quint32(varOffsets[i]));
        Append16(row, quint32(varCount));
    }
    row.append(mask);
    return row;
}

QByteArray TableDefinition(const QList<Col>& cols, int rowCount, bool system, quint32 usedMap, quint32 freeMap)
{
    QByteArray p(PageSize, '\0');
    p[0] = 0x02;
    p[1] = 0x01;
    int varCount = 0;
    for (const Col& c : cols)
        if (!c.fixed) ++varCount;
    Put32(p, 16, quint32(rowCount));
    p[40] = char(system ? 0x53 : 0x4E);
    Put16(p, 41, quint32(cols.size()));
    Put16(p, 43, quint32(varCount));
    Put16(p, 45, quint32(cols.size()));
    Put32(p, 55, usedMap);
    Put32(p, 59, freeMap);
    int at = 63;
    for (int i = 0; i < cols.size(); ++i) {
        const Col& c = cols[i];
        // Each column descriptor takes 25 bytes starting at 63; the names follow after all
        // descriptors.
        if (at + 25 > PageSize) throw std::runtime_error("table definition too large");
        p[at] = char(c.type);
        Put16(p, at + 5, quint32(i));
        Put16(p, at + 7, quint32(c.fixed ? 0 : c.varIndex));
        Put16(p, at + 9, quint32(i));
        if (c.type == 0x0A || c.type == 0x0C) Put16(p, at + 11, 0x409);
        p[at + 15] = char(c.fixed ? 0x03 : 0x02);
        Put16(p, at + 21, quint32(c.fixedOffset));
        Put16(p, at + 23, quint32(c.length));
        at += 25;
    }
    for (const Col& c : cols) {
        const QByteArray name = Ucs2(c.name);
        if (at + 2 + name.size() + 2 > PageSize) throw std::runtime_error("table definition too large");
        Put16(p, at, quint32(name.size()));
        std::memcpy(p.data() + at + 2, name.constData(), size_t(name.size()));
        at += 2 + int(name.size());
    }
    // 0xFFFF follows the last name. Offset 8 gets the definition's length counted from there, and
    // offset 2 gets the free space left.
    Put16(p, at, 0xFFFF);
    at += 2;
    Put32(p, 8, quint32(at - 8));
    Put16(p, 2, quint32(PageSize - at));
    return p;
}

QByteArray HeaderPage()
{
    QByteArray p(PageSize, '\0');
    p[1] = 0x01;
    // sizeof includes the terminating zero, so 16 bytes are copied.
    const char magic[] = "Standard Jet DB";
    std::memcpy(p.data() + 4, magic, sizeof magic);
    Put32(p, 0x14, 1);           // Jet 4
    Put16(p, 0x3C, 1252);        // code page
    Put32(p, 0x3E, 0);           // no encryption key
    Put16(p, 0x6E, 0x409);       // sort order
    const quint8 key[4] = {0xC7, 0xDA, 0x39, 0x6B};
    // Enciphered after the fields are set, since those at 0x3C to 0x6E lie inside the 128 bytes
    // from 0x18; the word at 0x14 stays plain.
    Rc4(p, 0x18, 128, key, 4);
    return p;
}

QList<quint8> TypesOf(const QList<JetColumn>& columns)
{
    QList<quint8> t;
    for (const JetColumn& c : columns) t << quint8(c.type);
    return t;
}

} // namespace

double JetDateValue(const QDateTime& dt)
{
    // Whole days from the base date plus the fraction of the day. Two days after the base at noon
    // give 2.5; one day before it at 06:00 gives -1 - 0.25 = -1.25, because the fraction is
    // subtracted.
    const qint64 days = QDate(1899, 12, 30).daysTo(dt.date());
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QByteArray JetFile::build() const
{
    Builder b;
    b.pages << HeaderPage();
    const int mapPage = b.newPage(0x01, 0);
    // Definition pages first: the catalog at page 2, then one per table.
    const int catalogPage = b.newPage(0x02, 0);
    QList<int> defPages;
    // Definition pages are reserved now so that data pages take later indices and the catalog rows
    // can name them; their contents are replaced at the end.
    for (int i = 0; i < tables_.size(); ++i) defPages << b.newPage(0x02, 0);

    const QList<JetColumn> catalogCols = {
        {QStringLiteral("Id"), JetType::Long},     {QStringLiteral("ParentId"), JetType::Long},
        {QStringLiteral("Name"), JetType::Text},   {QStringLiteral("Type"), JetType::Int},
        {QStringLiteral("Flags"), JetType::Long},  {QStringLiteral("LvProp"), JetType::Memo},
    };
    QList<quint8> catalogTypes = TypesOf(catalogCols);
    // LvProp is stored with the OLE type rather than as a memo.
    catalogTypes[5] = OleType;

    struct Built {
        QList<Col> cols;
        QList<int> dataPages;
        int rows = 0;
    };
    // Rows go on the current page until one does not fit, then onto a new page owned by the
    // definition page. A row too large for an empty page throws.
    auto fill = [&](int owner, const QList<Col>& cols, const QList<QVariantList>& rows) {
        Built out;
        out.cols = cols;
        out.rows = int(rows.size());
        int page = -1;
        for (const QVariantList& values : rows) {
            const QByteArray row = PackRow(b, cols, values);
            int r = page < 0 ? -1 : b.addRow(page, row);
            if (r < 0) {
                page = b.newPage(0x01, quint32(owner));
                out.dataPages << page;
                r = b.addRow(page, row);
                if (r < 0) throw std::runtime_error("row does not fit on a page");
            }
        }
        return out;
    };

    QList<QVariantList> catalogRows;
    for (int i = 0; i < tables_.size(); ++i)
        catalogRows << QVariantList{defPages[i], 0x0F000001, tables_[i].name, 1, 0, QVariant()};
    QList<Built> built;
    built << fill(catalogPage, Layout(catalogCols, catalogTypes), catalogRows);
    for (int i = 0; i < tables_.size(); ++i)
        built << fill(defPages[i], Layout(tables_[i].columns, TypesOf(tables_[i].columns)), tables_[i].rows);

    // Usage maps: one row per table naming its data pages, and an empty free-space map.
    for (int t = 0; t < built.size(); ++t) {
        const Built& bt = built[t];
        QByteArray used;
        used.append('\0');
        const int first = bt.dataPages.isEmpty() ? 0 : bt.dataPages.first();
        Append32(used, quint32(first));
        // A used map is a 0 byte, the first data page, then one bit per page from there: pages 6
        // and 9 give first 6, span 4 and the byte 0b1001. A table without data pages gets first 0
        // and one zero byte.
        const int span = bt.dataPages.isEmpty() ? 1 : bt.dataPages.last() - first + 1;
        QByteArray bits((span + 7) / 8, '\0');
        for (int p : bt.dataPages) bits[(p - first) / 8] = char(quint8(bits[(p - first) / 8]) | (1 << ((p - first) % 8)));
        used.append(bits);
        QByteArray freeMap(6, '\0');
        // All maps share page 1, two rows per table with the catalog first; the build throws once
        // that page is full.
        const int usedRow = b.addRow(mapPage, used);
        const int freeRow = b.addRow(mapPage, freeMap);
        if (usedRow < 0 || freeRow < 0) throw std::runtime_error("usage maps do not fit");
        // built[0] is the catalog; built[t] belongs to tables_[t-1].
        const int def = t == 0 ? catalogPage : defPages[t - 1];
        b.pages[def] = TableDefinition(bt.cols, bt.rows, t == 0, (quint32(mapPage) << 8) | quint32(usedRow),
                                       (quint32(mapPage) << 8) | quint32(freeRow));
    }
    QByteArray out;
    out.reserve(b.pages.size() * PageSize);
    for (const QByteArray& p : b.pages) out.append(p);
    return out;
}

bool JetFile::write(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray data = build();
    // The file is opened before building, so an unwritable path fails without building; a short
    // write or failed flush gives false.
    return f.write(data) == data.size() && f.flush();
}

// --- the first edition's tables -------------------------------------------------------

JetTable KV1Caregivers(const QList<QPair<QString, int>>& nameAndColour)
{
    // The third field of a column is its maximum number of characters, which only text columns
    // set.
    JetTable t{QStringLiteral("tblCaregivers"),
               {{QStringLiteral("Caregiver"), JetType::Text, 50}, {QStringLiteral("ColorCode"), JetType::Byte}},
               {}};
    for (const auto& p : nameAndColour) t.rows << QVariantList{p.first, p.second};
    return t;
}

JetTable KV1Schedule(const QList<QPair<QString, QDate>>& caregiverAndDate)
{
    JetTable t{QStringLiteral("tblCaregiverSchedule"),
               {{QStringLiteral("Caregiver"), JetType::Text, 50}, {QStringLiteral("date"), JetType::DateTime}},
               {}};
    for (const auto& p : caregiverAndDate) t.rows << QVariantList{p.first, p.second};
    return t;
}

JetTable KV1EventsTable()
{
    return {QStringLiteral("tblEvents"),
            {{QStringLiteral("EventID"), JetType::Text, 50},
             {QStringLiteral("EventName"), JetType::Text, 255},
             {QStringLiteral("eventdate"), JetType::DateTime},
             {QStringLiteral("AlarmYN"), JetType::Bool},
             {QStringLiteral("publicevent"), JetType::Bool},
             {QStringLiteral("EventNotes"), JetType::Memo},
             {QStringLiteral("AlarmDateTime"), JetType::DateTime},
             {QStringLiteral("alarmonly"), JetType::Bool}},
            {}};
}

JetTable KV1NotesTable()
{
    return {QStringLiteral("tblNotes"),
            {{QStringLiteral("notes"), JetType::Memo}, {QStringLiteral("notedate"), JetType::DateTime}},
            {}};
}

JetTable KV1ExpensesTable()
{
    return {QStringLiteral("tblExpenses"),
            {{QStringLiteral("expdescription"), JetType::Text, 50},
             {QStringLiteral("expamount"), JetType::Money},
             {QStringLiteral("expdate"), JetType::DateTime}},
            {}};
}

JetTable KV1ChildInfoTable()
{
    return {QStringLiteral("tblChildInfo"),
            {{QStringLiteral("FullName"), JetType::Text, 50},
             {QStringLiteral("geninfo"), JetType::Memo},
             {QStringLiteral("schoolinfo"), JetType::Memo},
             {QStringLiteral("scheduleinfo"), JetType::Memo},
             {QStringLiteral("medinfo"), JetType::Memo}},
            {}};
}

JetTable KV1AddressBookTable()
{
    JetTable t{QStringLiteral("tblAddressBook"), {}, {}};
    // Sixteen text columns of 50 characters, followed by two dates and a memo.
    for (const char* n : {"keystring", "firstname", "middlename", "lastname", "company", "streetaddress",
                          "StreetAddress2", "city", "State", "Zip", "country", "homephone", "workphone",
                          "cellphone", "pager", "email"})
        t.columns << JetColumn{QString::fromLatin1(n), JetType::Text, 50};
    t.columns << JetColumn{QStringLiteral("birthday"), JetType::DateTime}
              << JetColumn{QStringLiteral("anniversary"), JetType::DateTime}
              << JetColumn{QStringLiteral("notes"), JetType::Memo};
    return t;
}

JetTable KV1ToDoTable()
{
    return {QStringLiteral("tblToDoList"),
            {{QStringLiteral("Name"), JetType::Text, 255},
             {QStringLiteral("duedate"), JetType::DateTime},
             {QStringLiteral("Priority"), JetType::Text, 20},
             {QStringLiteral("completed"), JetType::Bool},
             {QStringLiteral("notes"), JetType::Memo}},
            {}};
}

} // namespace kv::test
