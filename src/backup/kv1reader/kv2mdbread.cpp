// kv2mdbread FILE TABLE
//
// Reads one table of a Jet (Access) database file with libmdb and prints it in
// the framed, typed form that Kestrava 2's import parses. It runs as a process of
// its own, under resource limits, so that a damaged or hostile file can crash or
// hang only this reader. Exit code 0 means the output is complete; any other code
// names the failure and the output must be ignored.
//
// Output (bytes, no locale involved):
//   KV1R 1\n
//   C <columns>\n
//   <type> <length>:<name>\n             per column; type B I M F D S X
//   R\n                                  per row, then one field line per column:
//     N\n                                null
//     B0\n  B1\n                         yes/no
//     I<integer>\n                       byte, integer, long integer
//     M<integer>\n                       currency, in ten-thousandths
//     F<number>\n                        single, double
//     D<yyyy-mm-dd hh:mm:ss>\n           date and time, from the raw day number
//     S<length>:<UTF-8 bytes>\n          text and memo
//   E <rows>\n
// glib first: mdbtools.h includes it inside its extern "C" block.
#include <glib.h>
#include <mdbtools.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum Exit {
    ExitOk = 0,
    ExitUsage = 2,
    ExitCannotOpen = 3,
    ExitNotAFile = 4,
    ExitNotJet = 5,
    ExitNoTable = 6,
    ExitDamaged = 7,
    ExitNotRegular = 8,   // a pipe, a device, a socket: nothing to open as a file
    ExitTooLarge = 9,     // a value the import cannot take whole
};

// Memo fields are never cut short: the bind size is far above any memo the first
// edition could hold, and a value that fills it is refused instead of truncated.
constexpr size_t BindSize = 4u << 20;
constexpr rlim_t AddressSpace = rlim_t(1) << 30;
constexpr rlim_t CpuSeconds = 30;

void LimitResources()
{
    const struct rlimit as{AddressSpace, AddressSpace};
    setrlimit(RLIMIT_AS, &as);
    const struct rlimit cpu{CpuSeconds, CpuSeconds};
    setrlimit(RLIMIT_CPU, &cpu);
    const struct rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
}

char TypeLetter(int colType)
{
    switch (colType) {
    case MDB_BOOL: return 'B';
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return 'I';
    case MDB_MONEY: return 'M';
    case MDB_FLOAT:
    case MDB_DOUBLE: return 'F';
    case MDB_DATETIME: return 'D';
    case MDB_TEXT:
    case MDB_MEMO: return 'S';
    default: return 'X';
    }
}

int FixedWidth(int colType)
{
    switch (colType) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME: return 8;
    default: return 0;
    }
}

uint64_t ReadLE(const unsigned char* p, int n)
{
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian calendar).
void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = yy + (*m <= 2);
}

// The raw value counts days from 30 December 1899; the fraction is the time of
// day, counted forward even before that day (-1.25 is 29 December 1899, 06:00).
bool FormatDate(double v, char* out, size_t outSize)
{
    if (!std::isfinite(v) || v < -700000.0 || v > 3000000.0) return false;
    const double whole = std::trunc(v);
    int64_t seconds = std::llround(std::fabs(v - whole) * 86400.0);
    int64_t day = int64_t(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += 1;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(day - 25569, &y, &m, &d);  // 25569: days from 1899-12-30 to 1970-01-01
    if (y < 1 || y > 9999) return false;
    std::snprintf(out, outSize, "%04" PRId64 "-%02u-%02u %02d:%02d:%02d", y, m, d, int(seconds / 3600),
                  int((seconds / 60) % 60), int(seconds % 60));
    return true;
}

class Output {
public:
    Output() { buf_.reserve(1 << 20); }
    void put(const char* s, size_t n)
    {
        buf_.append(s, n);
        if (buf_.size() >= (1u << 20)) flush();
    }
    void put(const std::string& s) { put(s.data(), s.size()); }
    void line(const std::string& s)
    {
        put(s);
        put("\n", 1);
    }
    bool flush()
    {
        if (!buf_.empty() && std::fwrite(buf_.data(), 1, buf_.size(), stdout) != buf_.size()) return false;
        buf_.clear();
        return std::fflush(stdout) == 0;
    }

private:
    std::string buf_;
};

int Fail(int code, const char* what)
{
    std::fprintf(stderr, "kv2mdbread: %s\n", what);
    return code;
}

// A memo whose header says it holds text must not come back empty: libmdb gives
// the empty text when it cannot follow the value's pages.
bool MemoLost(const unsigned char* page, int start, int size, const char* text)
{
    if (size < MDB_MEMO_OVERHEAD) return false;
    const uint32_t head = uint32_t(ReadLE(page + start, 4));
    return (head & 0x00ffffffu) != 0 && text[0] == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    LimitResources();
    if (argc != 3) return Fail(ExitUsage, "usage: kv2mdbread FILE TABLE");
    const char* path = argv[1];
    std::string tableName = argv[2];

    struct stat st;
    if (stat(path, &st) != 0) return Fail(ExitCannotOpen, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Fail(ExitNotAFile, "a folder");
    if (!S_ISREG(st.st_mode)) return Fail(ExitNotRegular, "not a regular file");
    if (st.st_size < 2048) return Fail(ExitNotJet, "too short for a Jet file");

    MdbHandle* mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb) return Fail(ExitNotJet, "not a Jet file");
    // Jet 3 text is in the code page the file names; Jet 4 text is Unicode.
    if (mdb->f->jet_version == MDB_VER_JET3 && mdb->f->code_page != 0 && mdb->f->code_page != 1252) {
        const std::string cp = "CP" + std::to_string(mdb->f->code_page);
        mdb_close(mdb);
        setenv("MDB_JET3_CHARSET", cp.c_str(), 1);
        mdb = mdb_open(path, MDB_NOFLAGS);
        if (!mdb) return Fail(ExitNotJet, "not a Jet file");
    }
    mdb_set_bind_size(mdb, BindSize);
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return Fail(ExitNotJet, "no catalog");

    MdbTableDef* table = mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE);
    if (!table) return Fail(ExitNoTable, "no such table");
    if (!mdb_read_columns(table) || table->num_cols == 0 || table->num_cols > MDB_MAX_COLS)
        return Fail(ExitDamaged, "bad table definition");

    Output out;
    out.line("KV1R 1");
    out.line("C " + std::to_string(table->num_cols));
    std::vector<MdbColumn*> cols;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        MdbColumn* c = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        cols.push_back(c);
        const std::string name = c->name;
        out.line(std::string(1, TypeLetter(c->col_type)) + " " + std::to_string(name.size()) + ":" + name);
    }

    std::vector<MdbField> fields(MDB_MAX_COLS);
    unsigned long rows = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        // The row just read is the one before the cursor, on the page in pg_buf;
        // cracking it again gives each field's null flag, which the bound text lacks.
        int start = 0;
        size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            return Fail(ExitDamaged, "row not found");
        start &= 0x1fff;
        if (size == 0 || start + size > size_t(mdb->fmt->pg_size)) return Fail(ExitDamaged, "row outside its page");
        if (mdb_crack_row(table, start, size, fields.data()) <= 0) return Fail(ExitDamaged, "row cannot be read");
        ++rows;
        out.line("R");
        const unsigned char* page = mdb->pg_buf;
        for (unsigned i = 0; i < table->num_cols; ++i) {
            const MdbColumn* c = cols[i];
            const MdbField& f = fields[i];
            if (c->col_type == MDB_BOOL) {
                out.line(f.is_null ? "B0" : "B1");
                continue;
            }
            if (f.is_null) {
                out.line("N");
                continue;
            }
            const int width = FixedWidth(c->col_type);
            if (width > 0 && (f.siz < width || f.start < 0 || f.start + width > mdb->fmt->pg_size))
                return Fail(ExitDamaged, "short fixed value");
            const unsigned char* p = page + f.start;
            char num[64];
            switch (c->col_type) {
            case MDB_BYTE: out.line("I" + std::to_string(unsigned(p[0]))); break;
            case MDB_INT: out.line("I" + std::to_string(int16_t(ReadLE(p, 2)))); break;
            case MDB_LONGINT: out.line("I" + std::to_string(int32_t(ReadLE(p, 4)))); break;
            case MDB_MONEY: out.line("M" + std::to_string(int64_t(ReadLE(p, 8)))); break;
            case MDB_FLOAT:
            case MDB_DOUBLE: {
                double d;
                if (c->col_type == MDB_FLOAT) {
                    const uint32_t bits = uint32_t(ReadLE(p, 4));
                    float fl;
                    std::memcpy(&fl, &bits, 4);
                    d = fl;
                } else {
                    const uint64_t bits = ReadLE(p, 8);
                    std::memcpy(&d, &bits, 8);
                }
                if (!std::isfinite(d)) return Fail(ExitDamaged, "number out of range");
                std::snprintf(num, sizeof num, "F%.17g", d);
                out.line(num);
                break;
            }
            case MDB_DATETIME: {
                const uint64_t bits = ReadLE(p, 8);
                double d;
                std::memcpy(&d, &bits, 8);
                char text[40];
                if (!FormatDate(d, text, sizeof text)) return Fail(ExitDamaged, "date out of range");
                out.line(std::string("D") + text);
                break;
            }
            case MDB_TEXT:
            case MDB_MEMO: {
                char* s = mdb_col_to_string(mdb, mdb->pg_buf, f.start, c->col_type, f.siz);
                if (!s) return Fail(ExitDamaged, "text cannot be read");
                const size_t n = std::strlen(s);
                const bool lost = c->col_type == MDB_MEMO && MemoLost(mdb->pg_buf, f.start, f.siz, s);
                if (lost) {
                    g_free(s);
                    return Fail(ExitDamaged, "memo lost");
                }
                if (n + 8 >= BindSize) {
                    g_free(s);
                    return Fail(ExitTooLarge, "text too long");
                }
                out.put("S" + std::to_string(n) + ":");
                out.put(s, n);
                out.put("\n", 1);
                g_free(s);
                break;
            }
            default: out.line("N"); break;
            }
        }
    }
    // A truncated file ends the page walk early: fewer rows than the table holds.
    if (rows != table->num_rows) return Fail(ExitDamaged, "rows missing");
    out.line("E " + std::to_string(rows));
    if (!out.flush()) return Fail(ExitDamaged, "output failed");
    mdb_free_tabledef(table);
    mdb_close(mdb);
    return ExitOk;
}
