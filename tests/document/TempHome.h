#pragma once
// A fresh VORN2_HOME for one test: the program's own files go into a
// temporary folder, removed with everything in it afterwards.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class TempHome {
  public:
    TempHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorn2-doc-XXXXXX").string();
        if (::mkdtemp(pattern.data())) m_path = pattern;
        if (const char* old = std::getenv("VORN2_HOME")) m_old = old;
        ::setenv("VORN2_HOME", m_path.c_str(), 1);
    }
    ~TempHome() {
        if (m_old)
            ::setenv("VORN2_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("VORN2_HOME");
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string m_path;
    std::optional<std::string> m_old;
};
