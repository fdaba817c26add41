#pragma once
// Paths that are not plain files, and a way to act as a user other than
// root, for the tests of what the readers and the saves refuse.

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>

inline bool MakeFifo(const std::string& path) {
    return ::mkfifo(path.c_str(), 0644) == 0;
}

// A file of size bytes that takes no room on the disk.
inline bool MakeSparseFile(const std::string& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, size) == 0;
    return ::close(fd) == 0 && ok;
}

inline bool IsFifo(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Runs action on a thread and answers whether it returned within a few
// seconds. When it hangs on a FIFO that is named, a writer opens and closes
// it, which lets a blocked open or read return; any other hang ends the test
// program, as nothing can free the thread.
inline bool ReturnsWithoutHanging(const std::function<void()>& action,
                                  const std::string& fifo = {}) {
    auto done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    if (fifo.empty()) {
        std::fprintf(stderr, "the action hangs\n");
        std::_Exit(1);
    }
    do {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
    } while (done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready);
    done.get();
    return false;
}

// The kinds of path that are no regular file, and one too large to read.
enum class NotAFile { Fifo, LinkToDevZero, Folder, Sparse513MiB };
inline constexpr NotAFile kNotAFile[] = {NotAFile::Fifo, NotAFile::LinkToDevZero, NotAFile::Folder,
                                         NotAFile::Sparse513MiB};

inline const char* NameOf(NotAFile kind) {
    switch (kind) {
        case NotAFile::Fifo:
            return "a FIFO";
        case NotAFile::LinkToDevZero:
            return "a link to /dev/zero";
        case NotAFile::Folder:
            return "a folder";
        case NotAFile::Sparse513MiB:
            return "a sparse file of 513 MiB";
    }
    return "?";
}

inline bool MakeNotAFile(NotAFile kind, const std::string& path) {
    switch (kind) {
        case NotAFile::Fifo:
            return MakeFifo(path);
        case NotAFile::LinkToDevZero:
            return ::symlink("/dev/zero", path.c_str()) == 0;
        case NotAFile::Folder:
            return ::mkdir(path.c_str(), 0755) == 0;
        case NotAFile::Sparse513MiB:
            return MakeSparseFile(path, off_t{513} << 20);
    }
    return false;
}

// The path's own entry (a link not followed): its inode, mode and size, to
// see that nothing replaced it.
inline std::string EntryOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return "missing";
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_mode) + " " +
           std::to_string(st.st_size);
}

// ReturnsWithoutHanging for an action on path, made as kind.
inline bool ReturnsWithoutHanging(NotAFile kind, const std::string& path,
                                  const std::function<void()>& action) {
    return ReturnsWithoutHanging(action, kind == NotAFile::Fifo ? path : std::string());
}

// The user nobody, whom a file of root's with mode 444 does not let write.
inline constexpr uid_t kOtherUser = 65534;

// Runs action in a child process, as kOtherUser when the tests run as root
// (root may write any file, so only another user shows a refusal), else as
// the user the tests run as. The child's answer is action's; -1 when the
// child could not become that user or did not end normally. The folders the
// action uses must be open to that user.
inline int RunAsOtherUser(const std::function<int()>& action) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 ||
                                 ::setuid(kOtherUser) != 0))
            ::_exit(255);
        ::_exit(action() & 0x7F);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code == 255 ? -1 : code;
}
