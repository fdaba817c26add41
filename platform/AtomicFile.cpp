#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// A temporary file is named ".<target's name>.vorn2-save-<pid>-<n>"; only a
// name of exactly that shape is taken for a leftover of the target.
constexpr std::string_view kTempMark = ".vorn2-save-";
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save replaces: links followed one at a time, so that a link to
// a file that does not exist yet still names the file to make.
bool ResolveTarget(const std::string& path, std::string& target, int& error) {
    target = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        // The size of a link is that of its text, but some file systems say 0.
        std::string text(static_cast<std::size_t>(std::max<off_t>(st.st_size, 255)) + 1, '\0');
        for (;;) {
            const ssize_t n = ::readlink(target.c_str(), text.data(), text.size());
            if (n < 0) {
                error = errno;
                return false;
            }
            if (static_cast<std::size_t>(n) < text.size()) {
                text.resize(static_cast<std::size_t>(n));
                break;
            }
            text.resize(text.size() * 2);
        }
        if (text.empty()) {
            error = ENOENT;
            return false;
        }
        target = text.front() == '/' ? text : FolderOf(target) + "/" + text;
    }
    error = ELOOP;
    return false;
}

// An existing target must be writable by the user, as an in-place write
// needs; the effective ids decide, so root may replace a read-only file.
bool MayReplace(const std::string& target, int& error) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT)
        return true;
    error = errno;
    return false;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsTempOf(std::string_view entry, std::string_view prefix) {
    if (entry.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) &&
           AllDigits(rest.substr(dash + 1));
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save holds a lock on its temporary file until the rename; a temporary
// file whose lock can be taken was left by a save that was killed.
void RemoveLeftovers(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string prefix = "." + NameOf(target) + std::string(kTempMark);
    std::vector<std::string> candidates;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (IsTempOf(entry->d_name, prefix)) candidates.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
    }
    for (const std::string& temp : candidates) {
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
            SameFile(opened, named))
            ::unlink(temp.c_str());
        ::close(fd);
    }
}

// Creates a new file next to target with a name nobody else uses, locked for
// as long as the save runs. The mode passes through the umask, as a file newly
// made by open() would.
int CreateTemp(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::string start = FolderOf(target) + "/." + NameOf(target) + std::string(kTempMark) +
                              std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = start + std::to_string(counter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Another save may have taken the new file for a leftover before the
        // lock was in place; the name must still be this file's.
        struct stat opened, named;
        if (::flock(fd, LOCK_EX) != 0 ||
            (::fstat(fd, &opened) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
             SameFile(opened, named)))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

AtomicFile::AtomicFile(std::string path) : m_path(std::move(path)) {
    int error = 0;
    if (!ResolveTarget(m_path, m_target, error) || !MayReplace(m_target, error)) {
        m_errno = error;
        return;
    }
    RemoveLeftovers(m_target);
    m_fd = CreateTemp(m_target, m_temp);
    if (m_fd < 0) {
        m_errno = errno;
        m_temp.clear();
    } else {
        m_buffer.reserve(kBufferSize);
    }
}

AtomicFile::~AtomicFile() {
    if (!m_committed) Discard();
}

void AtomicFile::Fail(int error) {
    if (m_errno == 0) m_errno = error ? error : EIO;
}

bool AtomicFile::Flush() {
    if (m_buffer.empty()) return true;
    const bool ok = WriteAll(m_fd, m_buffer.data(), m_buffer.size());
    if (!ok) Fail(errno);
    m_buffer.clear();
    return ok;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (m_committed) return false;
    if (m_fd < 0 || m_errno != 0) {
        if (m_errno == 0) Fail(EBADF);
        return false;
    }
    const auto* p = static_cast<const char*>(data);
    if (m_buffer.size() + size > kBufferSize) {
        if (!Flush()) return false;
        if (size >= kBufferSize) {
            if (!WriteAll(m_fd, p, size)) {
                Fail(errno);
                return false;
            }
            return true;
        }
    }
    m_buffer.insert(m_buffer.end(), p, p + size);
    return true;
}

bool AtomicFile::Commit() {
    if (m_committed) return true;
    if (m_fd < 0 || m_errno != 0) {
        if (m_errno == 0) Fail(EBADF);
        Discard();
        return false;
    }
    bool ok = Flush();
    if (ok && ::fsync(m_fd) != 0) {
        Fail(errno);
        ok = false;
    }
    struct stat old;
    if (ok && ::stat(m_target.c_str(), &old) == 0 && ::fchmod(m_fd, old.st_mode & 07777) != 0) {
        Fail(errno);
        ok = false;
    }
    // The lock stays on a second descriptor until the rename is done, so
    // that no other save takes the file for a leftover in between; closing
    // the first one still reports a late write error.
    const int lock = ok ? ::dup(m_fd) : -1;
    if (ok) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0) {
            Fail(errno);
            ok = false;
        }
    }
    if (ok && ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        ok = false;
    }
    if (lock >= 0) ::close(lock);
    if (!ok) {
        Discard();
        return false;
    }
    m_committed = true;
    m_temp.clear();
    // The rename itself must survive a crash. Some file systems cannot sync a
    // folder; the new file is in place all the same, so that is no failure.
    const int dir = ::open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void AtomicFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_buffer.clear();
}

std::string AtomicFile::errorText() const {
    return m_errno ? SystemErrorText(m_errno) : std::string();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, int* errorNumber) {
    AtomicFile file(path);
    const bool ok = file.Write(bytes.data(), bytes.size()) && file.Commit();
    if (!ok && errorNumber) *errorNumber = file.errorNumber();
    return ok;
}

namespace {

// The bytes of an open file that must be a regular one, at most maxBytes;
// the system's error number, or 0.
int ReadRegularFile(int fd, std::string& bytes, std::size_t maxBytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EBADFD;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) return EFBIG;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
    // The size is a first guess only: a file may grow, and some (in /proc)
    // say 0. One byte beyond the limit tells that there is too much.
    const std::size_t limit = maxBytes == SIZE_MAX ? maxBytes : maxBytes + 1;
    std::size_t have = 0;
    bytes.resize(std::min<std::size_t>(limit, std::max<std::uint64_t>(size + 1, 4096)));
    for (;;) {
        if (have == bytes.size()) {
            if (have >= limit) break;
            bytes.resize(std::min(limit, have > limit / 2 ? limit : have * 2));
        }
        const ssize_t r = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (r < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (r == 0) break;
        have += static_cast<std::size_t>(r);
    }
    bytes.resize(have);
    return have > maxBytes ? EFBIG : 0;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, int* errorNumber,
                   std::size_t maxBytes) {
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int error = fd < 0 ? errno : ReadRegularFile(fd, bytes, maxBytes);
    if (fd >= 0) ::close(fd);
    if (error == 0) return true;
    if (errorNumber) *errorNumber = error;
    bytes.clear();
    bytes.shrink_to_fit();
    return false;
}

std::string SystemErrorText(int errorNumber) {
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling buffer.
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
#else
    if (::strerror_r(errorNumber, buffer, sizeof buffer) != 0)
        return "error " + std::to_string(errorNumber);
    return buffer;
#endif
}
