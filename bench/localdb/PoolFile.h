#pragma once
// A generated talent pool for the local-store benchmark, and a direct SQLite
// connection to it for the hand-written reference statements.

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Owner of the generated catalogues and entries, and their count.
extern const char kOwner[];
constexpr int kCatalogs = 200;

// The pool file of `resumes` resumes in `dir` (a copy of the shipped
// database filled through its own triggers), generated when missing or made
// by an older generator.
std::string poolFile(const std::string& dir, int resumes);
// A fresh copy of a pool file (with its log) beside it, for a run that
// changes rows: the generated file keeps its rows for the next run.
std::string workingCopy(const std::string& path);

// A direct connection with prepared statements kept by their text.
class RawDb
{
public:
    using Row = std::vector<std::string>;

    explicit RawDb(const std::string& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of a statement, every column as text (NULL as "").
    std::vector<Row> rows(const std::string& sql, const std::vector<std::string>& values = {});
    // The first column of the first row as a number (0 when none).
    long long number(const std::string& sql, const std::vector<std::string>& values = {});
    // "?,?,..." for n values.
    static std::string marks(size_t n);

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

} // namespace bench
