#pragma once
// A fresh VORN2_HOME for one test: the program's own files go into a
// temporary folder, removed with everything in it afterwards.

#include <stdlib.h>

#include <optional>
#include <string>

#include "support/TempFolder.h"

class TempHome : public TempFolder {
  public:
    TempHome() {
        if (const char* old = std::getenv("VORN2_HOME")) m_old = old;
        ::setenv("VORN2_HOME", path().c_str(), 1);
    }
    ~TempHome() {
        if (m_old)
            ::setenv("VORN2_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("VORN2_HOME");
    }

  private:
    std::optional<std::string> m_old;
};
