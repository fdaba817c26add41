#include "platform/UserInterface.h"

#include <atomic>

namespace {

class SilentUserInterface : public UserInterface {
public:
    MessageAnswer ShowMessage(const std::string&, MessageButtons buttons, MessageIcon,
                              const std::string&) override {
        switch (buttons) {
            case MessageButtons::YesNo:
            case MessageButtons::YesNoCancel:
                return MessageAnswer::Yes;
            default:
                return MessageAnswer::Ok;
        }
    }
    std::optional<std::string> ChooseFile(const FileChoice&) override { return std::nullopt; }
    bool RunDialog(DialogData&) override { return false; }
    void ShowPleaseWait(const std::string&) override {}
    void HidePleaseWait() override {}
    void ShowNotice(const std::string&) override {}
    void ShowReport(const std::string&, const std::string&) override {}
    void ProgressBegin(const std::string&) override {}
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

UserInterface& TheUserInterface() { return *g_current.load(); }

void SetUserInterface(UserInterface* ui) { g_current.store(ui ? ui : &g_silent); }
