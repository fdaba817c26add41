#include "platform/UserInterface.h"

#include <atomic>
#include <cstdio>

#include "platform/Codepage.h"

namespace {

class SilentUserInterface : public UserInterface {
  public:
    MessageAnswer ShowMessage(const std::string&, MessageButtons buttons, MessageIcon,
                              const std::string&) override {
        switch (buttons) {
            case MessageButtons::YesNo:
            case MessageButtons::YesNoCancel:
                return MessageAnswer::Yes;
            case MessageButtons::RetryCancel:
                // Nothing changes in between, so a retry would only fail again.
                return MessageAnswer::Cancel;
            default:
                return MessageAnswer::Ok;
        }
    }
    std::optional<std::string> ChooseFile(const FileChoice&) override { return std::nullopt; }
    bool RunDialog(DialogData&) override { return false; }
    // Without a window the reason the program ends goes to the error stream.
    void ShowFatal(const std::string& text) override {
        std::fprintf(stderr, "%s\n", Codepage::ToUtf8(text).c_str());
        std::fflush(stderr);
    }
    void ShowPleaseWait(const std::string&, const std::string&) override {}
    void HidePleaseWait() override {}
    MessageAnswer ShowNotice(const std::string&, const std::string&) override {
        return MessageAnswer::Ok;
    }
    void ShowReport(const std::string&, const std::string&) override {}
    void ProgressBegin() override {}
    void ProgressPercentage(int) override {}
    void ProgressText(const std::string&) override {}
    void ProgressEnd() override {}
    void SetClipboardText(const std::string&) override {}
    bool IsEscapePressed() override { return false; }
    void Beep() override {}
};

SilentUserInterface g_silent;
std::atomic<UserInterface*> g_current{&g_silent};

}  // namespace

UserInterface& TheUserInterface() {
    return *g_current.load();
}

void SetUserInterface(UserInterface* ui) {
    g_current.store(ui ? ui : &g_silent);
}
