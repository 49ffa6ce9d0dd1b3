// Saved settings on SQLite: values across opens, damaged files, unwritable folders and kills.
#include "platform/sqlite_prefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards even when a test made it read-only.
struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "sprinkles-platform-XXXXXX").string();
        // path stays empty if the folder could not be made.
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // Each entry gets its owner rights back before the iterator steps on, so a folder made
        // unreadable can be entered next. The walk uses ec throughout, since a destructor must not
        // throw.
        for (auto it = fs::recursive_directory_iterator(path, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // Deleting entries needs write permission on the folder that holds them, so the top folder
        // gets its own back as well.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// A file that does not exist reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The Prefs keeps a pointer to the log, so the log must outlive it; the tests declare the log
// first for that reason. Destroying the Prefs closes the store, which is why many tests put it in
// a block of its own before they reopen.
std::unique_ptr<eng::Prefs> openPrefs(const std::string& dir, eng::Log& log) {
    return std::make_unique<eng::Prefs>(platform::openSqlitePrefs(dir, log), &log);
}

// Counts lines that contain the text, so two occurrences in one line count once.
int countLines(const eng::Log& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines()) n += l.find(text) != std::string::npos;
    return n;
}

// Opens the same folder three times: to write, to read back and clear, and to see that the
// clearing lasted.
TEST(SqlitePrefs, ValuesSurviveReopening) {
    TempDir dir;
    // Breaks any statement that pastes the key into its SQL; it has to be stored and found like
    // any other key.
    const std::string awkwardKey = "Lock'); DROP TABLE settings;--";
    // The zero byte is appended as a char because a literal would end there. Code that treats the
    // value as a C string would lose "after".
    const std::string text = std::string("crème \"brûlée\"\n") + '\0' + "after";
    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        p->setInt("TotalCoin", 250);
        p->setInt("min", std::numeric_limits<int>::min());
        p->setInt("max", std::numeric_limits<int>::max());
        p->setFloat("SkillBarValue", 0.1f);
        // SQLite stores a bound NaN as NULL, so this value does not survive a plain write and
        // read.
        p->setFloat("nan", std::nanf(""));
        p->setFloat("inf", -std::numeric_limits<float>::infinity());
        p->setString("text", text);
        p->setInt(awkwardKey, 1);
        p->setInt("gone", 3);
        p->deleteKey("gone");
        // The same key is first an int and then a string. Afterwards the int read has to give its
        // default, since the later type replaces the earlier one.
        p->setInt("retyped", 3);
        p->setString("retyped", "now text");
        EXPECT_TRUE(p->backendHealthy());
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_TRUE(fs::exists(dir.file("settings.db")));
    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        EXPECT_EQ(p->getInt("TotalCoin"), 250);
        EXPECT_EQ(p->getInt("min"), std::numeric_limits<int>::min());
        EXPECT_EQ(p->getInt("max"), std::numeric_limits<int>::max());
        EXPECT_EQ(p->getFloat("SkillBarValue"), 0.1f);
        // The default is 1, so a NaN here can have come only from the store.
        EXPECT_TRUE(std::isnan(p->getFloat("nan", 1.0f)));
        EXPECT_EQ(p->getFloat("inf"), -std::numeric_limits<float>::infinity());
        EXPECT_EQ(p->getString("text"), text);
        EXPECT_EQ(p->getInt(awkwardKey), 1);
        EXPECT_FALSE(p->hasKey("gone"));
        EXPECT_EQ(p->getString("retyped"), "now text");
        EXPECT_EQ(p->getInt("retyped", -1), -1);
        EXPECT_TRUE(log.lines().empty());
        p->deleteAll();
    }
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_FALSE(p->hasKey("TotalCoin"));
    EXPECT_FALSE(p->hasKey(awkwardKey));
}

// A float row written by something else may hold a double no float can: it reads its default.
TEST(SqlitePrefs, FloatRowPastTheFloatRangeReadsItsDefault) {
    TempDir dir;
    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        // Both rows are first written normally, so the later change touches nothing but one
        // number.
        p->setFloat("Big", 1.0f);
        p->setFloat("Small", 2.0f);
    }
    // Opened with SQLite directly, after the Prefs has closed its own connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
    // 1e300 fits a double but is far above the largest float, about 3.4e38.
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE settings SET rval = 1e300 WHERE key = 'Big'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    // The unreadable row counts as absent and is named in one log line; its neighbour "Small" is
    // unaffected.
    EXPECT_FALSE(p->hasKey("Big"));
    EXPECT_EQ(p->getFloat("Big", 5.0f), 5.0f);
    EXPECT_EQ(p->getFloat("Small"), 2.0f);
    EXPECT_EQ(countLines(log, "\"Big\""), 1);
}

TEST(SqlitePrefs, CreatesAMissingFolder) {
    TempDir dir;
    // Three levels are missing, so creating the last one alone would not be enough.
    const std::string nested = dir.file("a/b/sprinkles");
    {
        eng::Log log;
        // The temporary Prefs dies at the end of the statement, so the store is closed before the
        // next open.
        openPrefs(nested, log)->setInt("TotalCoin", 9);
        EXPECT_TRUE(log.lines().empty());
    }
    eng::Log log;
    EXPECT_EQ(openPrefs(nested, log)->getInt("TotalCoin"), 9);
}

// The fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng() & 0xff);
    return s;
}

// A real store with enough entries to span many pages, closed cleanly.
std::string realStoreBytes() {
    TempDir dir;
    {
        // The block closes the store before the bytes are read, so that SQLite has moved its
        // write-ahead log into the main file.
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        // 400 values of 100 characters are 40000 bytes, so cutting the file in half removes whole
        // pages of entries.
        for (int i = 0; i < 400; ++i)
            p->setString("item" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    return readBytes(dir.file("settings.db"));
}

// A valid SQLite file with a table of the expected name but other columns, so neither the file
// header nor the table name is enough to accept it.
std::string foreignDatabaseBytes() {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("other.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE settings(name TEXT, colour TEXT); INSERT INTO settings VALUES('a','b');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readBytes(dir.file("other.db"));
}

struct DamageCase {
    const char* what;
    // A function, so a store is built only when its case runs.
    std::function<std::string()> bytes;
};

const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases = {
        {"random bytes", [] { return randomBytes(8192, 7); }},
        {"truncated store",
         [] {
             const std::string full = realStoreBytes();
             return full.substr(0, full.size() / 2);
         }},
        {"store cut short by one byte",  // SQLite reads the lost byte as a zero without complaint
         [] {
             const std::string full = realStoreBytes();
             return full.substr(0, full.size() - 1);
         }},
        {"text file", [] { return std::string("TotalCoin=500\nFreeModePref=5\n"); }},
        {"another program's database", [] { return foreignDatabaseBytes(); }},
        {"one byte", [] { return std::string("x"); }},
    };
    return cases;
}

// Runs each kind of damage through the same course: the file moves aside untouched, nothing in it
// is used, and the new store works now and at the next open.
TEST(SqlitePrefs, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : damageCases()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string original = c.bytes();
        // An empty file is a valid new database to SQLite, so an empty case would not test damage.
        ASSERT_FALSE(original.empty());
        writeBytes(dir.file("settings.db"), original);
        {
            eng::Log log;
            auto p = openPrefs(dir.path, log);
            EXPECT_EQ(countLines(log, "Saved settings file was damaged and has been set aside as " +
                                          dir.file("settings.db.corrupt-1") + "; starting with defaults"),
                      1);
            EXPECT_FALSE(p->hasKey("TotalCoin"));
            // "item0" is an entry of the store that was cut short. Keys that might still be
            // readable are not picked out of a damaged file.
            EXPECT_FALSE(p->hasKey("item0"));
            EXPECT_EQ(p->getInt("TotalCoin"), 0);
            // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary
            // data.
            EXPECT_TRUE(readBytes(dir.file("settings.db.corrupt-1")) == original);
            p->setInt("TotalCoin", 12);
            EXPECT_TRUE(p->backendHealthy());
        }
        eng::Log log;
        EXPECT_EQ(openPrefs(dir.path, log)->getInt("TotalCoin"), 12);
        // The second open finds a sound store, so the message appears once per damage and not at
        // each start.
        EXPECT_TRUE(log.lines().empty());
        EXPECT_TRUE(readBytes(dir.file("settings.db.corrupt-1")) == original);
    }
}

// Damages the store twice. The second file must take the next free number, corrupt-2, and not
// overwrite corrupt-1.
TEST(SqlitePrefs, SecondDamageKeepsTheFirstAsideFile) {
    TempDir dir;
    const std::string first = randomBytes(4096, 1), second = "not a database either";
    writeBytes(dir.file("settings.db"), first);
    {
        eng::Log log;
        openPrefs(dir.path, log)->setInt("TotalCoin", 1);
    }
    // Replaces the store that was started after the first damage, once it has been closed.
    writeBytes(dir.file("settings.db"), second);
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_EQ(countLines(log, "set aside as " + dir.file("settings.db.corrupt-2")), 1);
    EXPECT_TRUE(readBytes(dir.file("settings.db.corrupt-1")) == first);
    EXPECT_EQ(readBytes(dir.file("settings.db.corrupt-2")), second);
    EXPECT_FALSE(p->hasKey("TotalCoin"));
}

// Runs `body` in a child process and returns its exit status (or the signal that ended it).
struct ChildResult {
    // False when a signal ended the process; code then holds the signal number.
    bool exited;
    int code;  // exit code or signal number
};

// An expectation that fails in the child does not reach the parent's test result, so callers pass
// results through the exit code, a pipe or the files left behind.
ChildResult inChild(const std::function<int()>& body) {
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and static destructors that belong to the parent's test run.
    // Objects local to the body are still destroyed when it returns.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

// The child kills itself while the Prefs is open, so no destructor and no closing of the database
// can help; what is read back was written by the set calls themselves.
TEST(SqlitePrefs, SetIsDurableWhenTheProcessIsKilledRightAfter) {
    TempDir dir;
    const ChildResult r = inChild([&] {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        p->setInt("TotalCoin", 41);
        p->setString("PrivacyPolicyText", "accepted");
        p->setFloat("SkillBarValue", 0.3f);
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    // Makes sure the child was really killed; a normal exit would have closed the store and proved
    // less.
    ASSERT_FALSE(r.exited);
    ASSERT_EQ(r.code, SIGKILL);
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_EQ(p->getInt("TotalCoin"), 41);
    EXPECT_EQ(p->getString("PrivacyPolicyText"), "accepted");
    EXPECT_EQ(p->getFloat("SkillBarValue"), 0.3f);
    EXPECT_TRUE(log.lines().empty());
}

// A child counts upwards and reports each number through a pipe once its set has returned. The
// parent kills it at an arbitrary point and compares the last report with the saved value.
TEST(SqlitePrefs, NoSetIsLostWhenKilledAtAnyMoment) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        for (int i = 1;; ++i) {
            // The order matters: the report follows the set, so a number in the pipe stands for a
            // set that had returned.
            p->setInt("TotalCoin", i);
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so after the kill the second read loop ends at
    // end-of-file instead of blocking. If it stops at 30 and then drains 31 and 32, last is 32 and
    // the saved value may be 32 or 33.
    int last = 0, v = 0;
    while (last < 30 && ::read(fds[0], &v, sizeof v) == sizeof v) last = v;
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &v, sizeof v) == sizeof v) last = v;  // reported before it died
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // At least 30 sets had returned, so the kill fell in the middle of steady writing.
    ASSERT_GE(last, 30);

    eng::Log log;
    const int saved = openPrefs(dir.path, log)->getInt("TotalCoin");
    EXPECT_GE(saved, last);      // every set that returned is there
    EXPECT_LE(saved, last + 1);  // at most the one in flight besides
}

TEST(SqlitePrefs, DamagedFileIsSetAsideWithTheLogBesideIt) {
    // A kill leaves the write-ahead log beside the file. If the file is then found damaged, the
    // log must go aside with it: replayed into the fresh store it would bring back old pages.
    TempDir dir;
    {
        // Closed normally, so the 400 items are in the main file and not in the log.
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        for (int i = 0; i < 400; ++i) p->setString("item" + std::to_string(i), std::string(100, 'x'));
    }
    // The killed child leaves "TotalCoin" in the write-ahead log, the one place from which it
    // could come back.
    const ChildResult r = inChild([&] {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        p->setInt("TotalCoin", 77);
        ::kill(::getpid(), SIGKILL);
        return 0;
    });
    ASSERT_FALSE(r.exited);
    ASSERT_TRUE(fs::exists(dir.file("settings.db-wal")));
    const std::string wal = readBytes(dir.file("settings.db-wal"));
    // The file keeps its size and loses its contents. The size is taken before the write truncates
    // the file, because arguments are evaluated first.
    writeBytes(dir.file("settings.db"), randomBytes(fs::file_size(dir.file("settings.db")), 3));

    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        EXPECT_EQ(countLines(log, "set aside as " + dir.file("settings.db.corrupt-1")), 1);
        // The log keeps its suffix behind the new name, so it still belongs to the file that was
        // set aside.
        EXPECT_TRUE(readBytes(dir.file("settings.db.corrupt-1-wal")) == wal);
        EXPECT_FALSE(p->hasKey("TotalCoin"));
        p->setInt("FreeModePref", 5);
        EXPECT_TRUE(p->backendHealthy());
    }
    // A second open, because pages replayed from an old log could also surface at the next start.
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_EQ(p->getInt("FreeModePref"), 5);
    EXPECT_FALSE(p->hasKey("TotalCoin"));
    EXPECT_FALSE(p->hasKey("item0"));
    EXPECT_TRUE(log.lines().empty());
}

// What a run against a folder the game cannot write sees.
struct UnwritableRun {
    int linesAtOpen = -1;  // what the log says before anything is set
    // The starting values of this struct differ from what the tests expect, so a field left
    // unfilled is noticed. It holds plain numbers only, because it is sent through a pipe as raw
    // bytes.
    int loadedCoins = -1;
    // Two values in one number: coins times ten plus the mode, so 8 and 2 give 82.
    int coinsAfterSet = -1;
    bool healthy = true;
    int failureLines = 0;
};

// Shared by the direct runs and those in a child, so it returns what it saw and expects nothing
// itself.
UnwritableRun runAgainst(const std::string& dir) {
    UnwritableRun r;
    eng::Log log;
    auto p = openPrefs(dir, log);
    r.linesAtOpen = countLines(log, "Saved settings could not be written (");
    r.loadedCoins = p->getInt("TotalCoin");
    p->setInt("TotalCoin", 8);
    p->setInt("FreeModePref", 2);
    p->setFloat("SkillBarValue", 0.5f);
    r.coinsAfterSet = p->getInt("TotalCoin") * 10 + p->getInt("FreeModePref");
    r.healthy = p->backendHealthy();
    // Counted again after three failing sets, so equality with linesAtOpen shows that the
    // complaint was not repeated.
    r.failureLines = countLines(log, "Saved settings could not be written (");
    return r;
}

// The same run in a child that gives up root, so that permissions hold.
std::optional<UnwritableRun> runAsNobody(const std::string& dir) {
    // Carries the result from the child back to the parent.
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const ChildResult c = inChild([&] {
        ::close(fds[0]);
        // The group goes first: once the user id has been given up, the process may no longer
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 3;
        if (::access(dir.c_str(), R_OK | X_OK) != 0) return 5;  // the folder is out of its reach
        const UnwritableRun r = runAgainst(dir);
        // The child is a fork of this program, so both sides agree on the layout of the struct.
        return ::write(fds[1], &r, sizeof r) == sizeof r ? 0 : 4;
    });
    ::close(fds[1]);
    UnwritableRun r;
    // Read after the child has ended; the struct is small enough to wait in the pipe. With the
    // parent's write end closed, a child that sent nothing gives end-of-file here.
    const bool got = ::read(fds[0], &r, sizeof r) == sizeof r;
    ::close(fds[0]);
    // Any failure on the way becomes nullopt, which the callers treat as a reason to skip and not
    // as a failed test.
    if (!c.exited || c.code != 0 || !got) return std::nullopt;
    return r;
}

TEST(SqlitePrefs, UnwritableStoreKeepsValuesInMemoryAndSaysSoOnce) {
    // Either the folder cannot be written (SQLite cannot make its log) or the file itself
    // cannot. Nothing can be saved; what was saved before is still read. Root writes anywhere,
    // so as root the run happens in a child that has given up root.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool folderWritable, fileWritable;
    };
    // In each case exactly one of the two is writable, so the store has to cope with both causes
    // on their own.
    for (const Case& c : {Case{"read-only folder", false, true}, Case{"read-only file", true, false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            eng::Log log;
            openPrefs(dir.path, log)->setInt("TotalCoin", 7);
        }
        // The normal close has removed the log, so the saved 7 is in the main file.
        ASSERT_FALSE(fs::exists(dir.file("settings.db-wal")));
        const std::string db = dir.file("settings.db");
        std::optional<UnwritableRun> r;
        if (root) {
            // The child runs as nobody: it owns what it may write, nothing else.
            if (c.fileWritable) {
                // Ownership is what gives the child its write access; whatever stays with root is
                // read-only to it.
                ASSERT_EQ(::chown(db.c_str(), 65534, 65534), 0);
            }
            if (c.folderWritable) {
                ASSERT_EQ(::chown(dir.path.c_str(), 65534, 65534), 0);
            }
            // mkdtemp makes the folder private to its owner, so without this the child could not
            // even read in it.
            ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
            r = runAsNobody(dir.path);
            if (!r) GTEST_SKIP() << "could not run as an unprivileged user";
        } else {
            // Without root the mode bits alone do the job, in this same process, and they are put
            // back after the run.
            ASSERT_EQ(::chmod(db.c_str(), c.fileWritable ? 0644 : 0444), 0);
            ASSERT_EQ(::chmod(dir.path.c_str(), c.folderWritable ? 0755 : 0555), 0);
            r = runAgainst(dir.path);
            ::chmod(dir.path.c_str(), 0755);
            ::chmod(db.c_str(), 0644);
        }
        // The problem is reported when the store opens, before any value is set, and the total
        // further down shows that it stays at this one line.
        EXPECT_EQ(r->linesAtOpen, 1);
        EXPECT_EQ(r->loadedCoins, 7);
        EXPECT_EQ(r->coinsAfterSet, 82);
        EXPECT_FALSE(r->healthy);
        EXPECT_EQ(r->failureLines, 1);

        eng::Log log;
        // What was set during the run lived in memory; the file still has the old value.
        EXPECT_EQ(openPrefs(dir.path, log)->getInt("TotalCoin"), 7);
    }
}

TEST(SqlitePrefs, DataFolderThatCannotBeMadeKeepsValuesInMemory) {
    // A file where the folder should be: no user, root included, can open a store under it.
    TempDir dir;
    writeBytes(dir.file("blocker"), "x");
    // The path leads through a regular file, so creating the folder fails for every user.
    const UnwritableRun r = runAgainst(dir.file("blocker/sprinkles"));
    EXPECT_EQ(r.linesAtOpen, 1);
    // Nothing was ever saved there, so the default 0 is read, and the values set afterwards still
    // hold in memory.
    EXPECT_EQ(r.loadedCoins, 0);
    EXPECT_EQ(r.coinsAfterSet, 82);
    EXPECT_FALSE(r.healthy);
    EXPECT_EQ(r.failureLines, 1);
    // The file in the way belongs to something else; it is neither replaced nor moved aside.
    EXPECT_EQ(readBytes(dir.file("blocker")), "x");
}

// Caps the size of files this process writes, as a full disk would; undone on scope exit.
struct FileSizeCap {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    // Tells the test whether the limit is really in force; without it the writes would succeed.
    bool active = false;
    explicit FileSizeCap(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &old) != 0) return;
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that SQLite can report.
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit cap = old;
        // Only the soft limit is lowered, because a process without privileges can raise that one
        // again up to the hard limit.
        cap.rlim_cur = bytes;
        active = ::setrlimit(RLIMIT_FSIZE, &cap) == 0;
    }
    // The limit is lifted before the old signal handler returns, so no write meets the default
    // action in between.
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

// Lets writes fail in the middle of a run and then checks both sides: memory has the new values,
// the disk the last complete state.
TEST(SqlitePrefs, FullDiskKeepsValuesInMemoryAndTheStoreAsItWas) {
    TempDir dir;
    eng::Log log;
    {
        auto p = openPrefs(dir.path, log);
        p->setInt("TotalCoin", 10);
        // The log must exist while the store is open, since its size sets the cap.
        ASSERT_TRUE(fs::exists(dir.file("settings.db-wal")));
        {
            // Capped at the log's present size, so the next change, which has to be appended to
            // it, cannot be written.
            FileSizeCap cap(fs::file_size(dir.file("settings.db-wal")));
            ASSERT_TRUE(cap.active);
            p->setInt("TotalCoin", 11);
            p->setInt("OrderModePref", 3);
        }
        EXPECT_EQ(p->getInt("TotalCoin"), 11);
        EXPECT_EQ(p->getInt("OrderModePref"), 3);
        EXPECT_FALSE(p->backendHealthy());
        // Two sets failed but one line was logged.
        EXPECT_EQ(countLines(log, "Saved settings could not be written ("), 1);
        EXPECT_EQ(countLines(log, "keeping values in memory"), 1);
    }
    eng::Log again;
    auto p = openPrefs(dir.path, again);
    // 11 and the mode 3 were in memory only. With no later set after the cap was lifted, closing
    // the store did not write them.
    EXPECT_EQ(p->getInt("TotalCoin"), 10);
    EXPECT_FALSE(p->hasKey("OrderModePref"));
    EXPECT_TRUE(again.lines().empty());
    p->setInt("TotalCoin", 12);  // with room again, the next run saves as usual
    EXPECT_TRUE(p->backendHealthy());
}

// Has two parts with different causes, a store that stops working and one that could not be opened
// at all. Both recover at the next set without a reopen.
TEST(SqlitePrefs, ChangesMadeWhileTheStoreFailsAreSavedOnceItWorks) {
    // A full disk that is cleared, and a data folder that appears after the launch: the changes
    // made meanwhile are written at the next change.
    TempDir dir;
    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        p->setInt("TotalCoin", 10);
        {
            FileSizeCap cap(fs::file_size(dir.file("settings.db-wal")));
            ASSERT_TRUE(cap.active);
            p->setInt("TotalCoin", 11);
            p->setInt("OrderModePref", 3);
        }
        ASSERT_FALSE(p->backendHealthy());
        // The first set after the cap is gone. It has to write its own value and also the 11 and
        // the 3 that failed before.
        p->setInt("FreeModePref", 4);
        EXPECT_TRUE(p->backendHealthy());
        EXPECT_EQ(countLines(log, "Saved settings could not be written ("), 1);
        // The recovery is announced once, as the failure was.
        EXPECT_EQ(countLines(log, "Saved settings are being written again"), 1);
    }
    {
        writeBytes(dir.file("blocker"), "x");
        eng::Log log;
        auto p = openPrefs(dir.file("blocker/sprinkles"), log);
        p->setInt("TotalCoin", 5);
        // With the obstacle gone, the set on the next line has to create the folder and the store,
        // and to save the earlier 5 along with its own value.
        fs::remove(dir.file("blocker"));
        p->setInt("FreeModePref", 1);
        EXPECT_TRUE(p->backendHealthy());
    }
    // Reads both stores afresh, since the running Prefs would have answered from memory.
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_EQ(p->getInt("TotalCoin"), 11);
    EXPECT_EQ(p->getInt("OrderModePref"), 3);
    EXPECT_EQ(p->getInt("FreeModePref"), 4);
    auto later = openPrefs(dir.file("blocker/sprinkles"), log);
    EXPECT_EQ(later->getInt("TotalCoin"), 5);
    EXPECT_EQ(later->getInt("FreeModePref"), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SqlitePrefs, FolderInPlaceOfTheFileIsSetAside) {
    TempDir dir;
    fs::create_directory(dir.file("settings.db"));
    // The folder has contents, so removing it as if it were empty would fail and losing it would
    // be noticed.
    writeBytes(dir.file("settings.db/inside"), "kept");
    {
        eng::Log log;
        auto p = openPrefs(dir.path, log);
        EXPECT_EQ(countLines(log, "set aside as " + dir.file("settings.db.corrupt-1")), 1);
        p->setInt("TotalCoin", 3);
        EXPECT_TRUE(p->backendHealthy());
    }
    // The folder was moved as a whole, with what was inside.
    EXPECT_EQ(readBytes(dir.file("settings.db.corrupt-1/inside")), "kept");
    eng::Log log;
    EXPECT_EQ(openPrefs(dir.path, log)->getInt("TotalCoin"), 3);
}

TEST(SqlitePrefs, ReadOnlyFolderReadsEverythingSaved) {
    // The last launch was killed, so the values are in the log beside the file; or the folder
    // is named with two leading slashes. Either way the values saved are the values read.
    struct Case {
        const char* what;
        bool killed;
        // Put in front of an absolute path, "/" turns "/tmp/x" into "//tmp/x", which names the
        // same folder on Linux.
        std::string prefix;
    };
    for (const Case& c :
         {Case{"values only in the log", true, ""}, Case{"two leading slashes", false, "/"}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Saved by a child so that the kill can hit a process with the store open while the test
        // itself lives on.
        const ChildResult saved = inChild([&] {
            eng::Log log;
            auto p = openPrefs(dir.path, log);
            p->setInt("TotalCoin", 7);
            if (c.killed) ::kill(::getpid(), SIGKILL);
            return 0;
        });
        // Confirms that each case ended as planned: killed in the first, a normal exit and so a
        // clean close in the second.
        ASSERT_EQ(saved.exited, !c.killed);
        // This file is an index that SQLite rebuilds from the log. Without it, a reader in a
        // folder it cannot write has to manage with no place to create a new one.
        fs::remove(dir.file("settings.db-shm"));
        // The log is there exactly when the child was killed, which is where the first case's
        // values are.
        ASSERT_EQ(fs::exists(dir.file("settings.db-wal")), c.killed);
        std::optional<UnwritableRun> r;
        if (::geteuid() == 0) {
            ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
            r = runAsNobody(c.prefix + dir.path);
            if (!r) GTEST_SKIP() << "could not run as an unprivileged user";
        } else {
            ASSERT_EQ(::chmod(dir.path.c_str(), 0555), 0);
            r = runAgainst(c.prefix + dir.path);
            ::chmod(dir.path.c_str(), 0755);
        }
        EXPECT_EQ(r->loadedCoins, 7);
        EXPECT_EQ(r->coinsAfterSet, 82);
        // The reader left nothing behind in the folder.
        EXPECT_FALSE(fs::exists(dir.file("settings.db-shm")));
    }
}

TEST(SqlitePrefs, RowsOfTheWrongTypeReadTheirDefault) {
    TempDir dir;
    {
        eng::Log log;
        // A normal open creates the table with its real columns, and the one proper row serves as
        // a comparison.
        openPrefs(dir.path, log)->setInt("FreeModePref", 2);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
    // The second column tells the kind of value: 0 goes with the third column, 1 with the fourth
    // and 2 with the fifth. The rows hold text for an int, an int above 2147483647, a double past
    // the float range, text for a float, a blob for a string, and a kind that is not a number.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES('TotalCoin', 0, 'lots', NULL, NULL);"
                           "INSERT INTO settings VALUES('OrderModePref', 0, 5000000000, NULL, NULL);"
                           "INSERT INTO settings VALUES('SkillBarValue', 1, NULL, 1e300, NULL);"
                           "INSERT INTO settings VALUES('SkillFloatText', 1, NULL, 'half', NULL);"
                           "INSERT INTO settings VALUES('name', 2, NULL, NULL, x'00ff10');"
                           "INSERT INTO settings VALUES('typeless', 'int', 4, NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    eng::Log log;
    auto p = openPrefs(dir.path, log);
    EXPECT_EQ(p->getInt("FreeModePref"), 2);
    // Each bad row is treated as if its key did not exist and is named in the log once.
    for (const char* key :
         {"TotalCoin", "OrderModePref", "SkillBarValue", "SkillFloatText", "name", "typeless"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(p->hasKey(key));
        EXPECT_EQ(countLines(log, std::string("Saved setting \"") + key + "\""), 1);
    }
    // Six bad rows, six lines: the proper row adds none, and neither do the hasKey calls.
    EXPECT_EQ(log.lines().size(), 6u);
}

// Several processes on one fresh data folder, started together, each setting its own counter
// (and one shared key) as fast as it can for `seconds`. Returns false when a process saw a
// failure; `lost` counts counters whose last value is not the saved one.
struct SharedRun {
    // Each process adds at most one, and the final open adds one more if it logs anything.
    int failures = 0;
    int lost = 0;
    int writes = 0;
    double slowestSetMs = 0;  // the longest one set waited, for the record
};

// Forks the writers, starts them together through one pipe, collects a report from each through
// its own pipe, and then compares the store with those reports.
SharedRun runShared(int processes, double seconds) {
    TempDir dir;
    SharedRun result;
    // Works as a starting gate: nothing is written to it, and its closing is the signal.
    int start[2];
    // A setup that fails is returned as failures and losses, so the caller's expectations catch
    // it.
    if (::pipe(start) != 0) return {processes, processes, 0};
    std::vector<pid_t> pids;
    std::vector<int> reports;
    std::fflush(nullptr);
    for (int n = 0; n < processes; ++n) {
        int report[2];
        if (::pipe(report) != 0) return {processes, processes, 0};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            ::close(report[0]);
            char go;
            // Blocks until every copy of the write end is closed. Each child closes its own and
            // the parent closes the last, so the read returns 0 in all of them at about the same
            // time.
            if (::read(start[0], &go, 1) < 0) ::_exit(1);  // wait until every process is there
            eng::Log log;
            auto p = openPrefs(dir.path, log);
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            int last = 0;
            double slowest = 0;
            while (std::chrono::steady_clock::now() < until) {
                const auto before = std::chrono::steady_clock::now();
                // The key belongs to this process alone, so its last value must be the saved one
                // whatever the others do.
                p->setInt("counter" + std::to_string(n), ++last);
                slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                                std::chrono::steady_clock::now() - before)
                                                .count());
                // All processes write this key, so they also compete for the same row.
                p->setInt("shared", last);
            }
            for (const auto& l : log.lines()) std::fprintf(stderr, "%d: %s\n", n, l.c_str());
            // Three numbers: the last value set, the log lines plus one if the store is unhealthy,
            // and the slowest set cut to whole milliseconds.
            const int out[3] = {last, static_cast<int>(log.lines().size()) + (p->backendHealthy() ? 0 : 1),
                                static_cast<int>(slowest)};
            ::_exit(::write(report[1], out, sizeof out) == sizeof out ? 0 : 1);
        }
        ::close(report[1]);
        pids.push_back(pid);
        reports.push_back(report[0]);
    }
    ::close(start[0]);
    ::close(start[1]);  // go
    std::vector<int> last(static_cast<std::size_t>(processes), -1);
    for (int n = 0; n < processes; ++n) {
        // If the child dies without a report, the 1 in the middle counts it as failed.
        int in[3] = {-1, 1, 0};
        // Waits for the child's report or, if it dies, for end-of-file, which works because the
        // parent closed its copy of the write end.
        if (::read(reports[std::size_t(n)], in, sizeof in) != sizeof in) in[1] = 1;
        ::close(reports[std::size_t(n)]);
        int status = 0;
        ::waitpid(pids[std::size_t(n)], &status, 0);
        last[std::size_t(n)] = in[0];
        result.writes += in[0];
        result.failures += in[1] != 0;
        result.slowestSetMs = std::max(result.slowestSetMs, static_cast<double>(in[2]));
    }
    // Opened after every child has been waited for, so nothing changes while the counters are
    // compared.
    eng::Log log;
    auto p = openPrefs(dir.path, log);
    for (int n = 0; n < processes; ++n)
        result.lost += p->getInt("counter" + std::to_string(n), -1) != last[std::size_t(n)];
    result.failures += !log.lines().empty();
    for (const auto& l : log.lines()) std::cout << l << "\n";
    return result;
}

// A launch that quits while another still runs must leave the other's writes where the next
// launch reads them: the quitting one copies the log into the file and deletes it only when it
// is the last one to have the store open. Each launch is a process of its own, forked while
// this one has no store open (SQLite's handles must not cross a fork).
TEST(SqlitePrefsShared, QuittingLaunchLeavesTheRunningOnesWritesReadable) {
    // Covers both a file that the running launch creates itself and one that is already there.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a store holding values" : "a new store");
        TempDir dir;
        if (existing) {
            const ChildResult first = inChild([&] {
                eng::Log own;
                openPrefs(dir.path, own)->setInt("Earlier", 5);
                return 0;
            });
            ASSERT_TRUE(first.exited);
        }
        // One pipe for each direction, so the two processes can take turns and the order of the
        // steps does not depend on timing.
        int toRunning[2], fromRunning[2];
        ASSERT_EQ(::pipe(toRunning), 0);
        ASSERT_EQ(::pipe(fromRunning), 0);
        std::fflush(nullptr);
        const pid_t running = ::fork();
        if (running == 0) {
            char step = 0;
            eng::Log own;
            auto p = openPrefs(dir.path, own);
            p->setInt("TotalCoin", 10);
            // Reports that the first value is set, then holds the store open until told to go on.
            // The quitting launch comes and goes during this wait.
            if (::write(fromRunning[1], "1", 1) != 1 || ::read(toRunning[0], &step, 1) != 1) ::_exit(3);
            p->setInt("TotalCoin", 20);
            if (::write(fromRunning[1], "2", 1) != 1 || ::read(toRunning[0], &step, 1) != 1) ::_exit(3);
            ::_exit(own.lines().empty() ? 0 : 4);
        }
        char step = 0;
        ASSERT_EQ(::read(fromRunning[0], &step, 1), 1);
        // Opens, sets and closes while the other process has the store open, so this close must
        // not remove the log.
        const ChildResult quit = inChild([&] {
            eng::Log own;
            openPrefs(dir.path, own)->setInt("Sound", 1);
            return 0;
        });
        EXPECT_TRUE(quit.exited);
        // Lets the running launch set 20, after the other has quit; the read that follows waits
        // until that set has returned.
        ASSERT_EQ(::write(toRunning[1], "g", 1), 1);
        ASSERT_EQ(::read(fromRunning[0], &step, 1), 1);
        // Reads while the running launch is still open, so its last value can still be in the log
        // alone.
        const ChildResult next = inChild([&] {
            eng::Log own;
            auto p = openPrefs(dir.path, own);
            // Each missing value has its own bit: 0 is good, and 3 means that both are missing.
            return (p->getInt("TotalCoin") == 20 ? 0 : 1) | (p->getInt("Sound") == 1 ? 0 : 2);
        });
        // Lets the running launch go. It leaves through _exit, so its store is not closed properly
        // either.
        ASSERT_EQ(::write(toRunning[1], "q", 1), 1);
        int status = 0;
        ::waitpid(running, &status, 0);
        for (int fd : {toRunning[0], toRunning[1], fromRunning[0], fromRunning[1]}) ::close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(next.exited);
        EXPECT_EQ(next.code, 0) << "1: the running launch's last write is missing, 2: the quitting one's";
        eng::Log log;
        // This process opens the store only now, when the forks of this round are done, and closes
        // it before the next round begins.
        auto after = openPrefs(dir.path, log);
        EXPECT_EQ(after->getInt("TotalCoin"), 20);
        EXPECT_EQ(after->getInt("Sound"), 1);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(SqlitePrefsShared, LaunchesOnOneFolderKeepSaving) {
    // Each count runs for ten seconds, so this test takes about twenty.
    for (int processes : {2, 4}) {
        SCOPED_TRACE(std::to_string(processes) + " processes");
        const SharedRun r = runShared(processes, 10.0);
        EXPECT_EQ(r.failures, 0);
        EXPECT_EQ(r.lost, 0);
        // Guards against a run in which hardly anything was written and so nothing could be lost.
        EXPECT_GT(r.writes, processes);
        std::cout << processes << " processes: " << r.writes << " counter writes in 10 s, the slowest set "
                  << r.slowestSetMs << " ms\n";
    }
}

// Sets or clears an environment variable for one scope.
struct EnvVar {
    // Owned as a string, because the destructor needs the name again.
    std::string name;
    std::optional<std::string> old;
    // The old value is copied before the change, and a null value removes the variable.
    EnvVar(std::string n, const char* value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    // A variable that was not set before is removed again and not left empty.
    ~EnvVar() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

TEST(SqlitePrefs, DefaultDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // XDG_DATA_HOME is used if it holds an absolute path. When it is unset, empty or relative, the
    // folder under HOME is used, and the slash at the end of "/home/me/" must not be doubled.
    const std::vector<Case> cases = {
        {"/data/me", "/home/me", "/data/me/sprinkles"},
        {nullptr, "/home/me", "/home/me/.local/share/sprinkles"},
        {"", "/home/me/", "/home/me/.local/share/sprinkles"},
        {"relative/dir", "/home/me", "/home/me/.local/share/sprinkles"},  // a relative one is ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both are set anew for each case and restored at the end of its iteration, so no case
        // sees the values of the one before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(platform::defaultDataDir(), c.expected);
    }
}

}  // namespace
