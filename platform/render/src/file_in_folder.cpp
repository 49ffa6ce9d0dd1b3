// Every step below the given folder is taken relative to an open folder (openat and friends) with
// links refused, so nothing between checking a name and using it can swap a link in above it.
#include "render/file_in_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace render {

namespace {

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // The old descriptor closes here, so a folder opened relative to it must be opened before this
    // call.
    void reset(int f) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
};

bool fail(std::string& why, const std::string& what, int err) {
    why = what + ": " + std::strerror(err);
    return false;
}

// Opens the subfolder `part` of `dir`, making it when missing; a link there is refused.
int openSubfolder(int dir, const std::string& part, std::string& why, const std::string& shown) {
    int fd = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // EEXIST means someone else made it in between; the second open then decides whether it is
        // a real folder, and still refuses a link.
        if (::mkdirat(dir, part.c_str(), 0777) != 0 && errno != EEXIST) {
            fail(why, "cannot make the folder " + shown, errno);
            return -1;
        }
        fd = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            why = shown + " is not a folder (a link or a file); nothing is written through it";
        else
            fail(why, "cannot open the folder " + shown, errno);
    }
    return fd;
}

// A write may take only part of the bytes: if 6 of 10 go, the next call starts at offset 6 with 4
// left. Zero written sets EIO so the caller has a reason to report. An empty vector succeeds and
// leaves an empty file.
bool writeAll(int fd, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileInFolder(const std::string& folder, const std::string& name,
                       const std::vector<unsigned char>& bytes, std::string& why, bool makeFolder) {
    const std::string top = folder.empty() ? "." : folder;
    Fd dir(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0 && errno == ENOENT && makeFolder) {  // the folder named is made as named
        std::error_code ec;
        // ec is not looked at: the open below tells whether the folder is there, and its errno is
        // what gets reported.
        std::filesystem::create_directories(top, ec);
        dir.reset(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    if (dir.fd < 0) return fail(why, "cannot open the folder " + top, errno);

    std::vector<std::string> parts;
    // "a//b/./c.png" gives a, b and c.png. A ".." is refused wherever it stands, even in "a/../b",
    // which would stay inside.
    for (std::size_t pos = 0; pos <= name.size();) {
        std::size_t slash = name.find('/', pos);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            why = name + " leaves the folder";
            return false;
        }
        parts.push_back(part);
    }
    // A leading slash would be lost as an empty part and "/x/y" written as x/y inside the folder,
    // so it is refused here.
    if (parts.empty() || (!name.empty() && name.front() == '/')) {
        why = "\"" + name + "\" is not a file name inside the folder";
        return false;
    }

    std::string shown = top;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        shown += "/" + parts[i];
        const int next = openSubfolder(dir.fd, parts[i], why, shown);
        if (next < 0) return false;
        dir.reset(next);
    }
    const std::string& leaf = parts.back();
    shown += "/" + leaf;

    struct stat st {};
    // A missing file fails the stat and so passes this check.
    if (::fstatat(dir.fd, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode)) {
        why = shown + " is not a regular file; it is left as it is";
        return false;
    }

    // A name of our own beside the file: made here (O_EXCL), so it is ours to delete.
    static std::atomic<unsigned> counter{0};
    // At most 200 bytes of the name are used, so the additions still fit the usual 255-byte limit;
    // the process id and the counter keep simultaneous writers apart.
    const std::string tmp = "." + leaf.substr(0, 200) + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter.fetch_add(1));
    const int fd = ::openat(dir.fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return fail(why, "cannot write in the folder of " + shown, errno);
    bool ok = writeAll(fd, bytes);
    // Saved at once, because close and unlinkat can change errno.
    int err = ok ? 0 : errno;
    // Close can report a write that failed late, so it is checked before the rename; an earlier
    // error is kept over this one.
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    // Both names are in the same open folder, so the rename is a single step: whoever opens the
    // file gets the old one or the whole new one.
    if (ok && ::renameat(dir.fd, tmp.c_str(), dir.fd, leaf.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlinkat(dir.fd, tmp.c_str(), 0);
        return fail(why, "cannot write " + shown, err);
    }
    return true;
}

}  // namespace render
