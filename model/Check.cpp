#include "model/Check.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "model/Catalogus.h"
#include "platform/UserInterface.h"

namespace {

std::mutex& AddressMutex() {
    static std::mutex m;
    return m;
}

std::string& Address() {
    static std::string address = "support@vorn2.nl";
    return address;
}

}  // namespace

CCheck::Outcome CCheck::Outcome::Report(const std::string& text) const {
    if (m_failed) Fail(m_severity, text);
    return *this;
}

void CCheck::Verify(bool condition, int16_t severity, const std::string& text) {
    if (!condition) Fail(severity, text);
}

void CCheck::SetSupportAddress(std::string address) {
    std::lock_guard lock(AddressMutex());
    Address() = std::move(address);
}

std::string CCheck::SupportAddress() {
    std::lock_guard lock(AddressMutex());
    return Address();
}

void CCheck::Fail(int16_t severity, const std::string& text) {
    UserInterface& ui = TheUserInterface();
    if (severity != kFatal) {
        ui.ShowMessage(text, MessageButtons::Ok);
        return;
    }

    // ShowFatal returns only after the planner saw the box, also on the
    // worker thread, where a message would only be queued before the end.
    ui.ShowFatal(text);
    // Only one thread shows the notice; a second fatal check waits here until
    // the process has gone.
    static std::mutex fatalMutex;
    fatalMutex.lock();
    ui.ShowFatal(std::string(Cat::FatalNoticeBegin) + SupportAddress() + Cat::FatalNoticeEnd +
                 text);
    // End at once without running destructors or atexit handlers: nothing may
    // be written back after a fault, and another thread may still be running
    // on the objects those destructors would tear down. Output already
    // written to stdio is kept.
    std::fflush(nullptr);
    std::_Exit(kFatalExitCode);
}

CCheck& TheCheck() {
    static CCheck check;
    return check;
}
