// AtomicFile and ProgramPaths: the two classes that touch the file system.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/ProgramPaths.h"
#include "support/SpecialFiles.h"
#include "support/TempFolder.h"

namespace {

// Gives the permission bits with set-user, set-group and sticky bits, or -1, which no mode can
// equal, when the path cannot be examined. A link is followed to its target.
int ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST(AtomicFile, CommitReplacesTheFileAndKeepsItsMode) {
    TempFolder dir;
    const std::string path = dir.File("doc.vdc");
    TempFolder::Put(path, "oud");
    ::chmod(path.c_str(), 0640);

    AtomicFile file(path);
    ASSERT_TRUE(file.IsOpen());
    // AtomicFile serves as the writer's sink, so an archive goes straight into the pending file.
    ArchiveWriter w(file);
    w.WriteString("nieuw");
    w.WriteU32(7);
    EXPECT_EQ(TempFolder::Get(path), "oud");  // nothing visible before the commit
    ASSERT_TRUE(file.Commit()) << file.errorText();
    // The length is given because the text holds zeros: 1 byte of prefix, 5 letters and 4 bytes
    // for the 7 make 10.
    EXPECT_EQ(TempFolder::Get(path), std::string("\x05nieuw\x07\0\0\0", 10));
    EXPECT_EQ(ModeOf(path), 0640);
    EXPECT_EQ(dir.Count(), 1u);
    EXPECT_EQ(file.errorNumber(), 0);
}

TEST(AtomicFile, WithoutCommitTheOldFileStaysAndNoTemporaryRemains) {
    TempFolder dir;
    const std::string path = dir.File("doc.vdc");
    TempFolder::Put(path, "oud");
    {
        // The block ends without a commit, so the destructor has to drop what was written.
        AtomicFile file(path);
        EXPECT_TRUE(file.Write("half", 4));
    }
    EXPECT_EQ(TempFolder::Get(path), "oud");
    EXPECT_EQ(dir.Count(), 1u);

    AtomicFile discarded(path);
    EXPECT_TRUE(discarded.Write("x", 1));
    discarded.Discard();
    // After Discard there is nothing left to put in place, so a later Commit must report failure.
    EXPECT_FALSE(discarded.Commit());
    EXPECT_EQ(TempFolder::Get(path), "oud");
}

TEST(AtomicFile, WriteFailureLeavesTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir.File("doc.vdc");
    const std::string old(10000, 'o');
    TempFolder::Put(path, old);

    // A real failure of the file system: the file-size limit makes write() fail.
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it lets write() return with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit goes down; the hard one stays, so the old value can be put back without
    // special rights. The old file of 10000 bytes is already written by now.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Declared outside the block so that the checks can wait until the limit is lifted, as it
    // holds for all files the process writes.
    bool committed;
    int error;
    {
        AtomicFile file(path);
        const std::string big(200000, 'n');
        // The result is left unchecked on purpose of the test below: Commit itself must refuse
        // after a failed write, and must keep the error number of that write.
        file.Write(big.data(), big.size());
        committed = file.Commit();
        error = file.errorNumber();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(committed);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(TempFolder::Get(path), old);
    EXPECT_EQ(dir.Count(), 1u);
}

TEST(AtomicFile, MissingFolderFailsWithItsErrorNumber) {
    TempFolder dir;
    int error = 0;
    // A save does not create the folder it is meant for; it fails and hands over the system's
    // error.
    EXPECT_FALSE(WriteFileAtomically(dir.File("nergens/x.ini"), "abc", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(SystemErrorText(error).empty());
    AtomicFile file(dir.File("nergens/x.ini"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("a", 1));
    EXPECT_FALSE(file.Commit());
}

TEST(AtomicFile, ALinkStaysALink) {
    TempFolder dir;
    const std::string target = dir.File("echt.ini");
    const std::string link = dir.File("link.ini");
    TempFolder::Put(target, "oud");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // Renaming a new file over the link's own path would turn the link into a regular file, so the
    // save must work on the path the link leads to.
    ASSERT_TRUE(WriteFileAtomically(link, "nieuw"));
    struct stat st;
    // lstat examines the link itself, where stat would follow it.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TempFolder::Get(target), "nieuw");
}

TEST(AtomicFile, ASavedLinkStaysALinkAlsoWhenItsFileIsMissing) {
    TempFolder dir;
    ASSERT_EQ(::mkdir(dir.File("sub").c_str(), 0755), 0);
    struct Case {
        const char* link;
        const char* pointsTo;  // relative to the link's folder unless absolute
        const char* file;      // what the save writes
    };
    // Needs a name of its own, because the table keeps just a pointer to its characters.
    const std::string absolute = dir.File("absoluut.ini");
    const Case cases[] = {
        {"a.ini", "nieuw.ini", "nieuw.ini"},
        {"sub/b.ini", "../sub/c.ini", "sub/c.ini"},
        {"d.ini", absolute.c_str(), "absoluut.ini"},
        {"e.ini", "a.ini", "nieuw.ini"},  // a link to the first link
    };
    // The rows build on each other: e.ini leads through a.ini to nieuw.ini, which the first row
    // has created by then. Each save writes the name of its link as content, so a file left over
    // from an earlier row cannot pass for the new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = dir.File(c.link);
        ASSERT_EQ(::symlink(c.pointsTo, link.c_str()), 0);
        ASSERT_TRUE(WriteFileAtomically(link, c.link));
        struct stat st;
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(TempFolder::Get(dir.File(c.file)), c.link);
    }
    // A loop of links cannot be saved through.
    ASSERT_EQ(::symlink("lus2", dir.File("lus1").c_str()), 0);
    // lus1 and lus2 point at each other, so following them never reaches a file.
    ASSERT_EQ(::symlink("lus1", dir.File("lus2").c_str()), 0);
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(dir.File("lus1"), "x", &error));
    EXPECT_EQ(error, ELOOP);
}

TEST(AtomicFile, ASaveOverAFileTheUserMayNotWriteIsRefused) {
    TempFolder dir;
    // The folder lets everybody in, so only the file's own mode can refuse.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.File("doc.vdc");
    TempFolder::Put(path, "oud");
    // Replacing a file by a rename asks for rights on the folder, not on the file. The save must
    // therefore look at the file's own mode to refuse this one.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    // The answer tells the outcomes apart: 0 is a refusal with EACCES from both the function and
    // the class, 1 a save that went through, 2 a wrong error or a file that opened.
    const int answer = RunAsOtherUser([&] {
        int error = 0;
        if (WriteFileAtomically(path, "nieuw", &error)) return 1;
        AtomicFile file(path);
        return error == EACCES && !file.IsOpen() && file.errorNumber() == EACCES ? 0 : 2;
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TempFolder::Get(path), "oud");
    EXPECT_EQ(dir.Count(), 1u);

    // Root could write the file in place, so its save goes through, mode kept.
    if (::geteuid() == 0) {
        EXPECT_TRUE(WriteFileAtomically(path, "nieuw"));
        EXPECT_EQ(TempFolder::Get(path), "nieuw");
        EXPECT_EQ(ModeOf(path), 0444);
    }
}

TEST(AtomicFile, ASaveRemovesTheTemporaryFilesOfAnInterruptedSaveOfItsTarget) {
    TempFolder dir;
    const std::string path = dir.File("doc.vdc");
    // This name begins with the whole of the first one, so a clean-up for doc.vdc that merely
    // compared beginnings would also take the temporary file of doc.vdc.bak.
    const std::string other = dir.File("doc.vdc.bak");
    TempFolder::Put(path, "oud");
    TempFolder::Put(other, "ander");
    // A save of each killed half-way leaves its temporary file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The signal ends the child without running destructors, so both temporary files stay
        // behind as after a real interruption.
        AtomicFile a(path);
        AtomicFile b(other);
        a.Write("half", 4);
        b.Write("half", 4);
        ::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal and did not get as far as _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Two documents and one temporary file for each.
    ASSERT_EQ(dir.Count(), 4u);

    // A save still under way in this process is no leftover.
    AtomicFile busy(path);
    ASSERT_TRUE(busy.Write("bezig", 5));
    ASSERT_TRUE(WriteFileAtomically(path, "nieuw"));
    EXPECT_EQ(TempFolder::Get(path), "nieuw");
    EXPECT_EQ(dir.Count(), 4u);  // doc.vdc, doc.vdc.bak, the busy one, doc.vdc.bak's leftover
    // The pending file takes the place of doc.vdc, so the count drops by one, and the content is
    // that of the last commit, not of the save that started last.
    ASSERT_TRUE(busy.Commit());
    EXPECT_EQ(TempFolder::Get(path), "bezig");
    EXPECT_EQ(dir.Count(), 3u);
    ASSERT_TRUE(WriteFileAtomically(other, "nieuw"));
    EXPECT_EQ(dir.Count(), 2u);
}

TEST(ReadWholeFile, RefusesAnythingButARegularFileWithoutHanging) {
    for (const NotAFile kind : kNotAFile) {
        SCOPED_TRACE(NameOf(kind));
        TempFolder dir;
        const std::string path = dir.File("x.vdc");
        ASSERT_TRUE(MakeNotAFile(kind, path));
        // The three start values are the opposite of what is expected, so the call must really set
        // each of them.
        std::string bytes = "oud";
        int error = 0;
        bool read = true;
        ASSERT_TRUE(
            ReturnsWithoutHanging(kind, path, [&] { read = ReadWholeFile(path, bytes, &error); }));
        EXPECT_FALSE(read);
        // No limit is passed, so the sparse file must be turned away by the default one.
        const int expected = kind == NotAFile::Folder         ? EISDIR
                             : kind == NotAFile::Sparse513MiB ? EFBIG
                                                              : EBADFD;
        EXPECT_EQ(error, expected);
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(ReadWholeFile, StopsOneByteBeyondTheLimit) {
    TempFolder dir;
    const std::string path = dir.File("elf.txt");
    TempFolder::Put(path, "elf bytes!!");
    std::string bytes;
    int error = 0;
    // The text is 11 bytes long and the limit is inclusive: 11 reads it all, 10 gives EFBIG and
    // leaves the string empty, not cut off.
    EXPECT_TRUE(ReadWholeFile(path, bytes, &error, 11));
    EXPECT_EQ(bytes, "elf bytes!!");
    EXPECT_FALSE(ReadWholeFile(path, bytes, &error, 10));
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(bytes.empty());
    // A file whose size the system does not know beforehand.
    error = 0;
    // Files under /proc report size 0, so the limit has to be held against the bytes actually
    // read.
    EXPECT_FALSE(ReadWholeFile("/proc/self/status", bytes, &error, 10));
    EXPECT_EQ(error, EFBIG);
    EXPECT_TRUE(ReadWholeFile("/proc/self/status", bytes, &error));
    EXPECT_NE(bytes.find("Pid:"), std::string::npos);
    // A missing file keeps the system's error.
    EXPECT_FALSE(ReadWholeFile(dir.File("weg.txt"), bytes, &error));
    EXPECT_EQ(error, ENOENT);
}

// Sets a variable for the length of a scope, or removes it when value is null, and puts the
// earlier state back at the end. Objects for the same name must end in reverse order, as locals
// do.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name) {
        // Copied, because setenv may make the pointer from getenv invalid.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

  private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* m_name;
    // Empty means the variable did not exist, which differs from one that was set to an empty
    // text.
    std::optional<std::string> m_old;
};

TEST(ProgramPaths, ChoiceOfTheFolder) {
    struct Case {
        const char* vorn2Home;
        bool portable;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The order is VORN2_HOME, the program's own folder when portable, XDG_CONFIG_HOME, then
    // .config under HOME. A null pointer is an unset variable. The result ends in one slash,
    // whether or not the input had it.
    const Case cases[] = {
        {"/v2", true, "/xdg", "/home/p", "/v2/"},  // VORN2_HOME above everything
        {"/v2/", false, nullptr, nullptr, "/v2/"},
        {"", true, "/xdg", "/home/p", "/opt/vorn2/"},  // empty counts as unset
        {nullptr, false, "/xdg", "/home/p", "/xdg/vorn2/"},
        {nullptr, false, "/xdg/", "/home/p", "/xdg/vorn2/"},
        {nullptr, false, "relatief", "/home/p", "/home/p/.config/vorn2/"},  // must be absolute
        {nullptr, false, nullptr, "/home/p", "/home/p/.config/vorn2/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ProgramPaths::ChooseFolder(c.vorn2Home, "/opt/vorn2/", c.portable, c.xdg, c.home),
                  c.expected);
    }
}

TEST(ProgramPaths, EnvironmentNamesTheFolderAndItIsCreated) {
    TempFolder dir;
    {
        // The joined string lives just through this call, which is enough because setenv copies
        // the value.
        EnvironmentVariable home("VORN2_HOME", (dir.path() + "/a/b").c_str());
        EXPECT_EQ(ProgramPaths::IniPath(), dir.path() + "/a/b/vorn2.ini");
        EXPECT_EQ(ProgramPaths::EigPath(), dir.path() + "/a/b/vorn2.eig");
        EXPECT_EQ(ProgramPaths::VdbPath(), dir.path() + "/a/b/vorn2.vdb");
        struct stat st;
        // Neither a nor b existed, so asking for the paths must have created both levels.
        ASSERT_EQ(::stat((dir.path() + "/a/b").c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
    // The test program's folder holds no vorn2.ini, so XDG_CONFIG_HOME decides.
    ASSERT_FALSE(ProgramPaths::ExecutableFolder().empty());
    // Removed rather than left as the surrounding environment has it, since it would win over
    // XDG_CONFIG_HOME.
    EnvironmentVariable noHome("VORN2_HOME", nullptr);
    EnvironmentVariable xdg("XDG_CONFIG_HOME", (dir.path() + "/config").c_str());
    EXPECT_EQ(ProgramPaths::Folder(), dir.path() + "/config/vorn2/");
    // The new folder is open to its owner alone.
    EXPECT_EQ(ModeOf(dir.path() + "/config/vorn2"), 0700);
}

}  // namespace
