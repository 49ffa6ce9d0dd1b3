// Saved settings on SQLite.
//
// One table, settings(key, type, ival, rval, tval): `type` says which value column holds the
// value (0 int, 1 float, 2 string). The journal is a WAL with synchronous=FULL, so each write
// is one transaction whose log is synced before the write returns.
//
// Opening decides between three outcomes:
//   - usable: the values are loaded and writes go to the file;
//   - damaged (not a database, corrupt, or a database that is not ours): the file and its
//     journals are renamed aside under a name not used before, and a fresh file starts;
//   - unusable for another reason (read-only folder or file, full disk, locked): the values
//     already saved are read if possible, and every write fails with the reason.
#include "platform/sqlite_prefs.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

enum class Opened { Ok, Damaged, Failed };

constexpr int kInt = 0, kFloat = 1, kString = 2;

bool damagedCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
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
    SqlitePrefs(const std::string& dataDir, eng::Log& log) : path_(settingsPath(dataDir)), log_(log) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            failure_ = "cannot create the folder " + dataDir + ": " + ec.message();
            return;
        }
        std::string why;
        Opened o = open(false, why);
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
            o = open(false, why);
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

    bool write(const std::string& key, const eng::PrefValue& value, std::string& error) override {
        if (!upsert_) return fail(error);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 4, *f);  // NaN is stored as NULL and read back as NaN
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        return run(upsert_, error);
    }

    bool remove(const std::string& key, std::string& error) override {
        if (!remove_) return fail(error);
        sqlite3_reset(remove_);
        sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return run(remove_, error);
    }

    bool removeAll(std::string& error) override {
        if (!removeAll_) return fail(error);
        sqlite3_reset(removeAll_);
        return run(removeAll_, error);
    }

private:
    bool fail(std::string& error) const {
        error = failure_.empty() ? "the settings file is not open" : failure_;
        return false;
    }

    bool run(sqlite3_stmt* st, std::string& error) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc == SQLITE_DONE) return true;
        error = path_ + ": " + sqlite3_errstr(rc);
        return false;
    }

    Opened result(int rc, std::string& why) {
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
            switch (sqlite3_column_int(st, 1)) {
                case kInt: {
                    const sqlite3_int64 v = sqlite3_column_int64(st, 2);
                    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                        loaded_.insert_or_assign(std::move(key), static_cast<int>(v));
                    break;
                }
                case kFloat: {
                    const bool null = sqlite3_column_type(st, 3) == SQLITE_NULL;
                    const double v = null ? 0 : sqlite3_column_double(st, 3);
                    // a finite double past the float range has no float (the cast is undefined)
                    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
                        log_.write("Saved setting \"" + key + "\" holds " + std::to_string(v) +
                                   ", past the float range; it reads its default");
                        break;
                    }
                    loaded_.insert_or_assign(std::move(key), null ? std::nanf("") : static_cast<float>(v));
                    break;
                }
                case kString: {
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

    Opened open(bool readOnly, std::string& why) {
        int rc;
        if (!readOnly) {
            rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else {
            rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
            if (rc == SQLITE_OK && single("PRAGMA schema_version", nullptr) != SQLITE_OK) {
                // In a folder it cannot write, SQLite cannot make the log's index: read the file
                // as it stands, which holds everything up to the last clean close.
                closeDb();
                const std::string uri = "file:" + uriPath(path_) + "?immutable=1";
                rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            }
        }
        if (rc != SQLITE_OK) return result(rc, why);
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 250);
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
            rc = single(
                "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                " ival INTEGER, rval REAL, tval TEXT)",
                nullptr);
            if (rc != SQLITE_OK) {
                loaded_.clear();
                return result(rc, why);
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

    // A path as the file part of an SQLite URI.
    static std::string uriPath(const std::string& p) {
        std::string out;
        for (char c : p) {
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
    }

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
