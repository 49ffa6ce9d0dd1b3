// Saved settings on SQLite.
//
// One table, settings(key, type, ival, rval, tval): `type` says which value column holds the
// value (0 int, 1 float, 2 string). The journal is a WAL with synchronous=FULL, so each write
// is one transaction whose log is synced before the write returns.
//
// Opening decides between three outcomes:
//   - usable: the values are loaded and writes go to the file;
//   - damaged (not a database, corrupt, cut short, a database that is not ours, or a folder in
//     its place):
//     the file and its journals are renamed aside under a name not used before, and a fresh
//     file starts;
//   - unusable for another reason (read-only folder or file, full disk, locked): the values
//     already saved are read if possible, the problem is reported at once, and each write
//     tries to open the file again.
//
// Several launches may share one data folder: the table is made in one transaction only if
// missing, and a write waits seconds for the other launch's write to finish.
#include "platform/sqlite_prefs.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/log.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

enum class Opened { Ok, Damaged, Failed };

constexpr int kInt = 0, kFloat = 1, kString = 2;
constexpr int kBusyTimeoutMs = 5000;

bool damagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

bool isDirectory(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What the first bytes and the length of an open store say about it.
enum class Shape { Store, Foreign, CutShort, Unreadable };

// Read through SQLite's own handle of the file, never by opening it again: the locks SQLite
// holds on the file belong to the process and go with any close of any handle of it. Without
// them another launch takes this one for gone, and its last close copies the log into the file
// and deletes it while this launch is still writing to it (a write now and then lost).
//   - Foreign: bytes that do not start as an SQLite database does (an empty file is a new
//     store). SQLite itself would take a file shorter than a page for an empty database and
//     overwrite it.
//   - CutShort: a length that is not a whole number of its pages (a copy that stopped early, a
//     disk that filled). SQLite reads the missing end of its last page as zeros without
//     complaint, and the quick check looks at the pages' structure, not at the text in them, so
//     a setting would silently lose its last characters. Pages are only ever written whole, so
//     a store that another launch is writing at this moment is never taken for a cut one.
Shape storeShape(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return Shape::Unreadable;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return Shape::Unreadable;
    if (size == 0) {
        // SQLite's own file size reads a one-byte file as empty; an empty one is a new store.
        unsigned char byte = 0;
        const int rc = file->pMethods->xRead(file, &byte, 1, 0);
        return rc == SQLITE_OK                 ? Shape::Foreign
               : rc == SQLITE_IOERR_SHORT_READ ? Shape::Store
                                               : Shape::Unreadable;
    }
    unsigned char head[18] = {};
    const int n = static_cast<int>(std::min<sqlite3_int64>(size, sizeof head));
    if (file->pMethods->xRead(file, head, n, 0) != SQLITE_OK) return Shape::Unreadable;
    if (n < 16 || std::memcmp(head, "SQLite format 3", 16) != 0) return Shape::Foreign;
    if (n < 18) return Shape::CutShort;
    const unsigned field = (unsigned{head[16]} << 8) | head[17];
    const sqlite3_int64 page = field == 1 ? 65536 : field;  // 1 stands for 65536
    return page >= 512 && size % page != 0 ? Shape::CutShort : Shape::Store;
}

std::int64_t fileSize(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

// The path as the file part of an SQLite URI: absolute, one slash between names (two leading
// slashes would name a URI authority), and the URI's own characters escaped.
std::string uriPath(const std::string& p) {
    std::error_code ec;
    fs::path abs = fs::absolute(p, ec);
    if (ec) abs = p;
    const std::string normal = abs.lexically_normal().string();
    std::string out;
    for (char c : normal) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// Renames without ever replacing an existing file. Returns 0 or the errno (EEXIST when taken).
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag.
    if (pathExists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

class SqlitePrefs final : public eng::PrefsBackend {
public:
    SqlitePrefs(const std::string& dataDir, eng::Log& log)
        : dataDir_(dataDir), path_(settingsPath(dataDir)), log_(log) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            failure_ = "cannot create the folder " + dataDir + ": " + ec.message();
            return;
        }
        std::string why;
        Opened o = Opened::Damaged;
        if (isDirectory(path_))
            why = path_ + ": a folder where the settings file should be";
        else
            o = openForWriting(why);
        if (o == Opened::Damaged) {
            closeDb();
            std::string aside;
            if (!setAside(aside, why)) {
                log_.write("Saved settings file " + path_ + " is damaged and could not be set aside (" + why +
                           "); it is left as it is");
                failure_ = "the settings file is damaged";
                return;
            }
            log_.write("Saved settings file was damaged and has been set aside as " + aside +
                       "; starting with defaults");
            o = openForWriting(why);
        }
        if (o == Opened::Ok) return;
        closeDb();
        failure_ = why;
        // Keep what was saved for this run, even though nothing new can be saved.
        loaded_.clear();
        if (open(true, why) != Opened::Ok) loaded_.clear();
        closeDb();
    }

    ~SqlitePrefs() override { closeDb(); }

    std::map<std::string, eng::PrefValue, std::less<>> loadAll() override { return std::move(loaded_); }

    std::string openProblem() const override { return failure_; }

    bool write(const std::string& key, const eng::PrefValue& value, std::string& error) override {
        if (!reopen(error)) return false;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        int rc = bindText(upsert_, 1, key);
        if (const int* i = std::get_if<int>(&value)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kFloat);
            // NaN is stored as NULL and read back as NaN
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert_, 4, *f);
        } else {
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, kString);
            if (rc == SQLITE_OK) rc = bindText(upsert_, 5, std::get<std::string>(value));
        }
        if (rc != SQLITE_OK) return bindFailed(upsert_, rc, error);
        return run(upsert_, error);
    }

    bool remove(const std::string& key, std::string& error) override {
        if (!reopen(error)) return false;
        sqlite3_reset(remove_);
        if (const int rc = bindText(remove_, 1, key); rc != SQLITE_OK) return bindFailed(remove_, rc, error);
        return run(remove_, error);
    }

    bool removeAll(std::string& error) override {
        if (!reopen(error)) return false;
        sqlite3_reset(removeAll_);
        return run(removeAll_, error);
    }

private:
    // A store that could not be opened for writing is tried again at each write: the reason
    // (another launch making the file, a full disk, a folder made read-only) may have passed.
    bool reopen(std::string& error) {
        if (upsert_) return true;
        closeDb();
        std::error_code ec;
        fs::create_directories(dataDir_, ec);
        std::string why;
        if (ec) {
            why = "cannot create the folder " + dataDir_ + ": " + ec.message();
        } else if (isDirectory(path_)) {
            why = path_ + ": a folder where the settings file should be";
        } else if (openForWriting(why) == Opened::Ok) {
            loaded_.clear();  // what was loaded at start-up is what the settings hold
            failure_.clear();
            return true;
        }
        closeDb();
        loaded_.clear();
        error = failure_ = why;
        return false;
    }

    static int bindText(sqlite3_stmt* st, int index, const std::string& text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
        return sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

    bool bindFailed(sqlite3_stmt* st, int rc, std::string& error) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        error = path_ + ": " + sqlite3_errstr(rc);
        return false;
    }

    // SQLite waits for another launch's write through the busy timeout, except where waiting
    // could deadlock or the other launch is resetting the log; the write is short, so those are
    // tried again for as long.
    bool run(sqlite3_stmt* st, std::string& error) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        int rc;
        while ((rc = sqlite3_step(st)) != SQLITE_DONE && (rc & 0xff) == SQLITE_BUSY &&
               std::chrono::steady_clock::now() < until) {
            sqlite3_reset(st);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) return true;
        error = path_ + ": " + sqlite3_errstr(rc);
        return false;
    }

    // While another launch writes, polls often: SQLite's own timeout sleeps longer and longer
    // and loses the file to a launch that writes again and again.
    static int waitForOtherLaunch(void* since, int count) {
        auto& start = *static_cast<std::chrono::steady_clock::time_point*>(since);
        const auto now = std::chrono::steady_clock::now();
        if (count == 0) start = now;
        if (now - start >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
        std::this_thread::sleep_for(std::chrono::microseconds(count < 100 ? 50 : 500));
        return 1;
    }

    // Some steps of opening (turning on the log, making the table) meet another launch doing the
    // same and give up at once instead of waiting: those are tried again for the busy timeout.
    Opened openForWriting(std::string& why) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
        for (;;) {
            lastRc_ = SQLITE_OK;
            const Opened o = open(false, why);
            const int primary = lastRc_ & 0xff;
            if (o != Opened::Failed || (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
                std::chrono::steady_clock::now() >= until)
                return o;
            closeDb();
            loaded_.clear();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Opened result(int rc, std::string& why) {
        lastRc_ = rc;
        why = path_ + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        return damagedCode(rc) ? Opened::Damaged : Opened::Failed;
    }

    // A database of something else under our name (its own "settings" of another shape) is set
    // aside like a damaged one; in read-only mode it just cannot be read.
    Opened schemaResult(int rc, bool readOnly, std::string& why) {
        const Opened o = result(rc, why);
        return !readOnly && (rc & 0xff) == SQLITE_ERROR ? Opened::Damaged : o;
    }

    // Runs a statement that returns at most one row of one text column.
    int single(const char* sql, std::string* text) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                if (text) {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    *text = t ? t : "";
                }
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        return rc;
    }

    // A row whose value is not of its type (edited by hand, or written by something else) is
    // skipped, so that its key reads its default.
    void skipRow(const std::string& key) {
        log_.write("Saved setting \"" + key + "\" does not hold a value of its type and is ignored");
    }

    // Reads every row of the settings table into loaded_.
    int loadRows() {
        sqlite3_stmt* st = nullptr;
        int rc =
            sqlite3_prepare_v2(db_, "SELECT key, type, ival, rval, tval FROM settings", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!k) continue;
            std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
            if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
                skipRow(key);
                continue;
            }
            switch (sqlite3_column_int64(st, 1)) {
                case kInt: {
                    const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                    if (sqlite3_column_type(st, 2) == SQLITE_INTEGER &&
                        v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                        loaded_.insert_or_assign(std::move(key), static_cast<int>(v));
                    else
                        skipRow(key);
                    break;
                }
                case kFloat: {
                    const int t = sqlite3_column_type(st, 3);
                    const double d = sqlite3_column_double(st, 3);
                    // Every float converts to a double exactly; a finite value beyond the float
                    // range was never one of ours.
                    const bool fits = std::isinf(d) || std::fabs(d) <= std::numeric_limits<float>::max();
                    if (t == SQLITE_NULL)
                        loaded_.insert_or_assign(std::move(key), std::nanf(""));
                    else if ((t == SQLITE_FLOAT || t == SQLITE_INTEGER) && fits)
                        loaded_.insert_or_assign(std::move(key), static_cast<float>(d));
                    else
                        skipRow(key);
                    break;
                }
                case kString: {
                    if (sqlite3_column_type(st, 4) != SQLITE_TEXT) {
                        skipRow(key);
                        break;
                    }
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
                    loaded_.insert_or_assign(
                        std::move(key),
                        std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 4))));
                    break;
                }
                default:
                    break;  // a row this version does not know; left in the file untouched
            }
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // A folder that cannot be written holds a log without its index: SQLite cannot read the log
    // in place, so the file and its log are read from a copy in a temporary folder.
    int openCopy() {
        std::string tmpl = (fs::temp_directory_path() / "sprinkles-settings-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return SQLITE_CANTOPEN;
        copyDir_ = tmpl;
        const std::string copy = copyDir_ + "/settings.db";
        std::error_code ec;
        fs::copy_file(path_, copy, ec);
        if (!ec) fs::copy_file(path_ + "-wal", copy + "-wal", ec);
        if (ec) return SQLITE_CANTOPEN;
        return sqlite3_open_v2(copy.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }

    Opened open(bool readOnly, std::string& why) {
        int rc;
        if (!readOnly) {
            rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else {
            rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
            if (rc == SQLITE_OK) sqlite3_busy_handler(db_, waitForOtherLaunch, &busySince_);
            if (rc == SQLITE_OK && single("PRAGMA schema_version", nullptr) != SQLITE_OK) {
                // In a folder it cannot write, SQLite cannot make the log's index. Without a
                // log the file as it stands holds everything; with one, the log holds the
                // latest values and is read from a copy.
                closeDb();
                if (fileSize(path_ + "-wal") > 0) {
                    rc = openCopy();
                } else {
                    const std::string uri = "file://" + uriPath(path_) + "?immutable=1";
                    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
                }
            }
        }
        if (rc != SQLITE_OK) return result(rc, why);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_handler(db_, waitForOtherLaunch, &busySince_);
        // Closing checkpoints the log into the file; a file that may be set aside must be left
        // exactly as found, so that waits until it is known to be ours.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
            why = path_ + ": the file cannot be written";
            return Opened::Failed;
        }

        std::string check;
        rc = single("PRAGMA quick_check(1)", &check);
        if (rc != SQLITE_OK) return result(rc, why);
        if (check != "ok") {
            why = path_ + ": " + check;
            return Opened::Damaged;
        }
        if (!readOnly) {
            // Read under SQLite's read lock, so that no other launch is writing the first page.
            rc = sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
            const Shape shape = rc == SQLITE_OK ? storeShape(db_) : Shape::Unreadable;
            const Opened failed = rc == SQLITE_OK ? Opened::Ok : result(rc, why);
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return failed;
            if (shape == Shape::Foreign) {
                why = path_ + ": not a settings file";
                return Opened::Damaged;
            }
            if (shape == Shape::CutShort) {
                why = path_ + ": the file is cut short";
                return Opened::Damaged;
            }
            if (shape == Shape::Unreadable) {
                lastRc_ = SQLITE_IOERR;
                why = path_ + ": the file cannot be read";
                return Opened::Failed;
            }
        }

        // Nothing may be written before the file is known to be ours: a file set aside must
        // keep its bytes as they were.
        bool haveTable = false, otherObjects = false;
        {
            sqlite3_stmt* st = nullptr;
            rc = sqlite3_prepare_v2(db_, "SELECT name = 'settings' AND type = 'table' FROM sqlite_master", -1,
                                    &st, nullptr);
            if (rc == SQLITE_OK)
                while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                    (sqlite3_column_int(st, 0) ? haveTable : otherObjects) = true;
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) return result(rc, why);
        }
        if (!haveTable) {
            if (otherObjects) {
                why = path_ + ": a database of something else";
                return readOnly ? Opened::Failed : Opened::Damaged;
            }
            if (readOnly) return Opened::Ok;  // an empty file: nothing saved yet
        }

        if (haveTable && (rc = loadRows()) != SQLITE_OK) {
            loaded_.clear();
            return schemaResult(rc, readOnly, why);
        }
        if (readOnly) return Opened::Ok;

        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        std::string mode;
        if ((rc = single("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return result(rc, why);
        if ((rc = single("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return result(rc, why);
        if (!haveTable) {
            // Another launch on the same folder may be making it at this moment.
            rc = sqlite3_exec(db_,
                              "BEGIN IMMEDIATE;"
                              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL,"
                              " type INTEGER NOT NULL, ival INTEGER, rval REAL, tval TEXT);"
                              "COMMIT;",
                              nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                const Opened o = result(rc, why);
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
                loaded_.clear();
                return o;
            }
        }
        rc = sqlite3_prepare_v2(
            db_, "INSERT OR REPLACE INTO settings(key, type, ival, rval, tval) VALUES(?1, ?2, ?3, ?4, ?5)",
            -1, &upsert_, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM settings", -1, &removeAll_, nullptr);
        if (rc != SQLITE_OK) {
            loaded_.clear();
            return result(rc, why);
        }
        return Opened::Ok;
    }

    // Moves the damaged file and its journals to the first free settings.db.corrupt-N.
    bool setAside(std::string& aside, std::string& why) {
        for (int n = 1; n < 10000; ++n) {
            const std::string candidate = path_ + ".corrupt-" + std::to_string(n);
            if (pathExists(candidate) || pathExists(candidate + "-wal") || pathExists(candidate + "-journal"))
                continue;
            if (const int err = renameNoReplace(path_, candidate)) {
                if (err == EEXIST) continue;  // taken in the meantime
                why = std::strerror(err);
                return false;
            }
            aside = candidate;
            // A journal left beside the damaged file belongs to it, not to the fresh store
            // (SQLite would replay it into the new file).
            for (const char* suffix : {"-wal", "-journal"}) {
                const std::string j = path_ + suffix;
                if (!pathExists(j)) continue;
                if (const int err = renameNoReplace(j, candidate + suffix)) {
                    why = "cannot move " + j + ": " + std::strerror(err);
                    return false;
                }
            }
            std::error_code ec;
            fs::remove(path_ + "-shm", ec);  // an index rebuilt from the log; holds no data
            return true;
        }
        why = "no free name for the damaged file";
        return false;
    }

    void closeDb() {
        for (sqlite3_stmt** st : {&upsert_, &remove_, &removeAll_}) {
            sqlite3_finalize(*st);
            *st = nullptr;
        }
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        if (!copyDir_.empty()) {
            std::error_code ec;
            fs::remove_all(copyDir_, ec);
            copyDir_.clear();
        }
    }

    std::string dataDir_;
    int lastRc_ = SQLITE_OK;
    std::chrono::steady_clock::time_point busySince_;  // the code behind the last failed open
    std::string copyDir_;  // a temporary copy read in place of a store that cannot be written
    std::string path_;
    eng::Log& log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string failure_;  // why writes fail, when the file is not usable
    std::map<std::string, eng::PrefValue, std::less<>> loaded_;
};

}  // namespace

std::string settingsPath(const std::string& dataDir) { return (fs::path(dataDir) / "settings.db").string(); }

std::unique_ptr<eng::PrefsBackend> openSqlitePrefs(const std::string& dataDir, eng::Log& log) {
    return std::make_unique<SqlitePrefs>(dataDir, log);
}

}  // namespace platform
