#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A saved link stays a link: the file it points to is replaced instead.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// Creates a new file next to target with a name nobody else uses. The mode
// passes through the umask, as a file newly made by open() would.
int CreateTemp(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(target);
    const auto slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned n = counter.fetch_add(1);
        temp = folder + "/." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(n);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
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
    m_target = ResolveTarget(m_path);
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

bool ReadWholeFile(const std::string& path, std::string& bytes, int* errorNumber) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errorNumber) *errorNumber = errno;
        return false;
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0) {
            if (errno == EINTR) continue;
            if (errorNumber) *errorNumber = errno;
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (r == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(r));
    }
    ::close(fd);
    return true;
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
