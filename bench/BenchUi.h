#pragma once
// The runner's user interface: silent like the default one, but every
// message and notice goes to stderr as one UTF-8 line, and they are counted.

#include <iostream>
#include <string>

#include "platform/Codepage.h"
#include "platform/UserInterface.h"

class BenchUserInterface : public SilentUserInterface {
  public:
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                              MessageIcon icon = MessageIcon::None,
                              const std::string& caption = {}) override {
        ++m_meldingen;
        std::cerr << "vorn2-bench: message: " << EenRegel(text) << '\n';
        return SilentUserInterface::ShowMessage(text, buttons, icon, caption);
    }
    MessageAnswer ShowNotice(const std::string& text, const std::string& caption = {}) override {
        return ShowMessage(text, MessageButtons::Ok, MessageIcon::None, caption);
    }
    void ShowFatal(const std::string& text) override {
        std::cerr << "vorn2-bench: fatal: " << EenRegel(text) << '\n';
    }

    int Meldingen() const { return m_meldingen; }

  private:
    static std::string EenRegel(const std::string& text) {
        std::string regel = Codepage::ToUtf8(text);
        for (char& c : regel)
            if (c == '\n' || c == '\r') c = ' ';
        return regel;
    }

    int m_meldingen = 0;
};
