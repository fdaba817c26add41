// What the fuzz targets that import into a whole document share: a clock
// that never lets a time limit wait, and a user interface that answers the
// dialogs as the first byte's bits say.

#pragma once

#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/UserInterface.h"

namespace fuzzhulp {

// Every reading a second later, so that no time limit waits.
class SnelleKlok : public Clock {
  public:
    std::int64_t Seconds() const override { return Milliseconds() / 1000; }
    std::int64_t Milliseconds() const override {
        m_ms += 1000;
        return m_ms;
    }

  private:
    mutable std::int64_t m_ms = 0;
};

// A question (the save question) is answered No.
class BitsUserInterface : public SilentUserInterface {
  public:
    MessageAnswer ShowMessage(const std::string&, MessageButtons buttons, MessageIcon,
                              const std::string&) override {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    unsigned m_bits = 0;
};

// The one user interface of every run, installed on the first, with its bits.
template <class Ui>
Ui& ZetBits(unsigned bits) {
    static Ui* ui = [] {
        auto* u = new Ui;
        SetUserInterface(u);
        return u;
    }();
    ui->m_bits = bits;
    return *ui;
}

}  // namespace fuzzhulp
