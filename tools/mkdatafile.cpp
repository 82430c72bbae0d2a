// Build-time tool: runs the schema file against a new SQLite file.
#include <sqlite3.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCHEMA.sql OUTPUT\n", argv[0]);
        // Status 2 means a usage error; 1 means reading, creating or applying the schema failed.
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Deletes earlier output so the schema runs against an empty database; a missing file is
    // ignored.
    std::remove(argv[2]);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    char* err = nullptr;
    // One transaction around the script means a failing statement commits nothing.
    const std::string sql = "BEGIN;\n" + ss.str() + "\nCOMMIT;";
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "schema failed: %s\n", err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        // Leaves no half-built database behind.
        std::remove(argv[2]);
        return 1;
    }
    sqlite3_close(db);
    // Limits the finished file to owner read and write.
    chmod(argv[2], 0600);
    return 0;
}
