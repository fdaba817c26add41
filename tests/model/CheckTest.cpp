/*
 * Tests CCheck, which shows a text when a condition fails and ends the program when the severity
 * is fatal. Three forms are covered: Require followed by Report, Verify with a ready text, and
 * VerifyWith, which builds its text on demand. Ordinary failures are read back from a scripted
 * interface. Fatal ones run in a child process, where ExpectingUi judges the boxes itself and
 * prints the verdict to stderr. The last tests check that the outcome of Require belongs to its
 * caller and is not shared between threads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "model/Check.h"
#include "support/ScriptedUserInterface.h"

namespace {

TEST(CheckTest, HoldingConditionShowsNothing) {
    ScopedScriptedUi scoped;
    // Fatal severity can be tried in this process because the condition holds; a wrongly reported
    // failure would end the whole test program.
    for (int16_t severity : {CCheck::kShow, int16_t{1}, CCheck::kFatal}) {
        CCheck::Require(true, severity).Report("niet tonen");
        CCheck::Verify(true, severity, "niet tonen");
        // The callback must not run when the check holds, so callers can leave costly text
        // building to it.
        CCheck::VerifyWith(true, severity, []() -> std::string {
            ADD_FAILURE() << "text built for a check that holds";
            return {};
        });
    }
    EXPECT_TRUE(scoped.ui.shown().empty());
}

TEST(CheckTest, NonFatalFailureShowsTextOnceAndGoesOn) {
    ScopedScriptedUi scoped;
    // Every severity other than 2 only shows the text.
    for (int16_t severity : {CCheck::kShow, int16_t{1}, int16_t{-1}, int16_t{3}}) {
        scoped.ui.Clear();
        CCheck::Outcome outcome = CCheck::Require(false, severity).Report("Fout A");
        EXPECT_TRUE(outcome.Failed());
        CCheck::Verify(false, severity, "Fout B");
        CCheck::VerifyWith(false, severity, [] { return std::string("Fout C"); });
        EXPECT_EQ(scoped.ui.Messages(), (std::vector<std::string>{"Fout A", "Fout B", "Fout C"}))
            << "severity " << severity;
    }
}

TEST(CheckTest, SupportAddressIsASetting) {
    // The address outlives the test, so the old one is put back at the end for the tests that
    // follow.
    const std::string before = CCheck::SupportAddress();
    EXPECT_FALSE(before.empty());
    CCheck::SetSupportAddress("helpdesk@school.example");
    EXPECT_EQ(CCheck::SupportAddress(), "helpdesk@school.example");
    CCheck::SetSupportAddress(before);
}

// Reports each fatal box on stderr as "shown <n> ok" when it is the one
// expected at that place, so the dying child's output tells the parent. A
// plain message would be queued by a worker's interface and never be seen.
class ExpectingUi : public ScriptedUserInterface {
  public:
    explicit ExpectingUi(std::vector<std::string> expected) : m_expected(std::move(expected)) {}
    void ShowFatal(const std::string& text) override {
        // The first half of the condition covers a box beyond the expected ones, which then prints
        // WRONG. The comparison uses the count from 0 and comes before the increment, so the
        // printed numbers start at 1.
        bool ok = m_count < m_expected.size() && m_expected[m_count] == text;
        std::fprintf(stderr, "shown %zu %s\n", ++m_count, ok ? "ok" : "WRONG");
    }
    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& caption) override {
        std::fprintf(stderr, "message %s\n", text.c_str());
        return ScriptedUserInterface::ShowMessage(text, buttons, icon, caption);
    }

  private:
    std::vector<std::string> m_expected;
    size_t m_count = 0;
};

// Runs in the child process. The argument is a plain function pointer, so the lambdas passed in
// cannot capture anything.
void FailFatally(void (*how)()) {
    CCheck::SetSupportAddress("helpdesk@school.example");
    // Two boxes are expected: the bare text, then the notice with the support address filled in
    // and the same text repeated at its end.
    ExpectingUi ui({"Leerling 7 staat twee keer op lijn 3",
                    "Vorn2 moet helaas worden afgesloten vanwege een onverwachte fout. \n"
                    "Wij verzoeken u dringend dit probleem (beschreven in het Engels \n"
                    "of Nederlands) te e-mailen aan helpdesk@school.example. Stuur alle "
                    "bestanden \ndie nodig zijn om het probleem te reconstrueren mee als "
                    "attachment \nen beschrijf welke handelingen verricht moeten worden voor "
                    "een \nreconstructie van dit probleem.\n\n"
                    "Leerling 7 staat twee keer op lijn 3"});
    SetUserInterface(&ui);
    // Nothing may be written back on the way out.
    std::atexit([] { std::fputs("written back\n", stderr); });
    how();
    std::fputs("returned\n", stderr);
}

TEST(CheckDeathTest, FatalFailureShowsTextAndNoticeThenExitsWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Anchored at both ends, so an extra box, an ordinary message, "written back" or "returned"
    // makes the match fail.
    const std::string twoMessagesThenNothing = "^shown 1 ok\nshown 2 ok\n$";
    EXPECT_EXIT(
        FailFatally([] {
            CCheck::Require(false, CCheck::kFatal).Report("Leerling 7 staat twee keer op lijn 3");
        }),
        ::testing::ExitedWithCode(CCheck::kFatalExitCode), twoMessagesThenNothing);
    EXPECT_EXIT(FailFatally([] {
                    CCheck::Verify(false, CCheck::kFatal, "Leerling 7 staat twee keer op lijn 3");
                }),
                ::testing::ExitedWithCode(CCheck::kFatalExitCode), twoMessagesThenNothing);
    EXPECT_NE(CCheck::kFatalExitCode, 0);
}

// One thread's Require between another's Require and Report must not change
// what that Report does, in either direction.
TEST(CheckTest, RequireOfOneThreadNeverReachesReportOfAnother) {
    ScopedScriptedUi scoped;
    for (bool firstFails : {true, false}) {
        scoped.ui.Clear();
        // The two promises force the order: Require in the first thread, then Require and Report
        // in the second, then Report in the first.
        std::promise<void> required, otherDone;
        std::thread first([&] {
            auto outcome = CCheck::Require(!firstFails, CCheck::kShow);
            required.set_value();
            otherDone.get_future().wait();
            outcome.Report("eerste");
        });
        required.get_future().wait();
        std::thread second([&] {
            // Its condition is the opposite of the first thread's, so one of the two fails in each
            // round and just that text may appear.
            CCheck::Require(firstFails, CCheck::kShow).Report("tweede");
            otherDone.set_value();
        });
        first.join();
        second.join();
        EXPECT_EQ(scoped.ui.Messages(),
                  (std::vector<std::string>{firstFails ? "eerste" : "tweede"}));
    }
}

TEST(CheckTest, ManyThreadsReportOnlyTheirOwnFailures) {
    ScopedScriptedUi scoped;
    constexpr int kThreads = 8, kChecks = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Thread t fails where k % 100 equals t, which for 2000 checks is 20 times; thread 3
            // fails at 3, 103, 203 and so on.
            for (int k = 0; k < kChecks; ++k)
                CCheck::Require(k % 100 != t, CCheck::kShow).Report("thread " + std::to_string(t));
        });
    }
    for (auto& th : threads) th.join();
    std::vector<int> perThread(kThreads);
    // The thread number starts at position 7, behind "thread ". The checked access throws if a
    // text names a thread that does not exist.
    for (const std::string& text : scoped.ui.Messages()) ++perThread.at(std::stoi(text.substr(7)));
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(perThread[t], kChecks / 100) << "thread " << t;
}

}  // namespace
