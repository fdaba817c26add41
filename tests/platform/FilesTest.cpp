// AtomicFile and ProgramPaths: the two classes that touch the file system.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/ProgramPaths.h"
#include "support/TempFolder.h"

namespace {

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
    ArchiveWriter w(file);
    w.WriteString("nieuw");
    w.WriteU32(7);
    EXPECT_EQ(TempFolder::Get(path), "oud");  // nothing visible before the commit
    ASSERT_TRUE(file.Commit()) << file.errorText();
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
        AtomicFile file(path);
        EXPECT_TRUE(file.Write("half", 4));
    }
    EXPECT_EQ(TempFolder::Get(path), "oud");
    EXPECT_EQ(dir.Count(), 1u);

    AtomicFile discarded(path);
    EXPECT_TRUE(discarded.Write("x", 1));
    discarded.Discard();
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
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool committed;
    int error;
    {
        AtomicFile file(path);
        const std::string big(200000, 'n');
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
    ASSERT_TRUE(WriteFileAtomically(link, "nieuw"));
    struct stat st;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(TempFolder::Get(target), "nieuw");
}

class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name) {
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
    const char* m_name;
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
        EnvironmentVariable home("VORN2_HOME", (dir.path() + "/a/b").c_str());
        EXPECT_EQ(ProgramPaths::IniPath(), dir.path() + "/a/b/vorn2.ini");
        EXPECT_EQ(ProgramPaths::EigPath(), dir.path() + "/a/b/vorn2.eig");
        EXPECT_EQ(ProgramPaths::VdbPath(), dir.path() + "/a/b/vorn2.vdb");
        struct stat st;
        ASSERT_EQ(::stat((dir.path() + "/a/b").c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
    // The test program's folder holds no vorn2.ini, so XDG_CONFIG_HOME decides.
    ASSERT_FALSE(ProgramPaths::ExecutableFolder().empty());
    EnvironmentVariable noHome("VORN2_HOME", nullptr);
    EnvironmentVariable xdg("XDG_CONFIG_HOME", (dir.path() + "/config").c_str());
    EXPECT_EQ(ProgramPaths::Folder(), dir.path() + "/config/vorn2/");
    EXPECT_EQ(ModeOf(dir.path() + "/config/vorn2"), 0700);
}

}  // namespace
