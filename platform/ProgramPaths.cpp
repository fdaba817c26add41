/*
 * Works out the one folder that holds the program's own files and tries to create it. Folder()
 * gathers the environment, the home folder and the executable's place, lets ChooseFolder pick by a
 * fixed precedence, then creates what is missing. Nothing is cached, so each call looks again.
 */
#include "platform/ProgramPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsSet(const char* s) {
    return s && *s;
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Like mkdir -p. A folder we create holds settings only the planner needs.
void MakeFolders(const std::string& folder) {
    // Parents come first: "/a/b/" gives mkdir of "/a", "/a/b" and "/a/b/", the last of which finds
    // the folder there. Starting at 1 skips the root slash. An error other than EEXIST stops
    // quietly, and Folder() still returns the path.
    for (std::size_t pos = 1; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == '/') {
            const std::string part = folder.substr(0, pos);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
        }
    }
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ProgramPaths::ChooseFolder(const char* vorn2Home, const std::string& exeFolder,
                                       bool portable, const char* xdgConfigHome, const char* home) {
    if (IsSet(vorn2Home)) return WithSlash(vorn2Home);
    if (portable && !exeFolder.empty()) return WithSlash(exeFolder);
    // XDG says a relative XDG_CONFIG_HOME is to be ignored.
    if (IsSet(xdgConfigHome) && xdgConfigHome[0] == '/') return WithSlash(xdgConfigHome) + "vorn2/";
    if (IsSet(home)) return WithSlash(home) + ".config/vorn2/";
    return "./";
}

std::string ProgramPaths::ExecutableFolder() {
    std::string buffer(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path without an error and adds no terminator, so a completely filled
    // buffer counts as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    buffer.resize(static_cast<std::size_t>(n));
    const auto slash = buffer.rfind('/');
    if (slash == std::string::npos) return {};
    return buffer.substr(0, slash + 1);
}

std::string ProgramPaths::Folder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as missing too; the user database then supplies the home folder.
    if (!IsSet(home)) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    const std::string exe = ExecutableFolder();
    const bool portable = !exe.empty() && FileExists(exe + "vorn2.ini");
    const std::string folder = ChooseFolder(std::getenv("VORN2_HOME"), exe, portable,
                                            std::getenv("XDG_CONFIG_HOME"), home);
    MakeFolders(folder);
    return folder;
}
