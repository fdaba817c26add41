#pragma once
// The reporter for faults of the program itself (a count beyond its limit, a
// permutation that is none) and a few plain user errors. A failed check shows
// its text through TheUserInterface(); a fatal one also shows the fatal notice
// and ends the process.
//
// Checks are reported from the worker thread and the GUI thread at once, so
// nothing here keeps the outcome of a check in shared state: Verify is one
// stateless call, and Require hands its outcome to the caller, whose Report
// acts on exactly that outcome.
//
//     CCheck::Require(n <= max, CCheck::kFatal).Report(text);
//     CCheck::Verify(n <= max, CCheck::kFatal, text);

#include <cstdint>
#include <string>
#include <utility>

class CCheck {
  public:
    static constexpr int16_t kShow = 0;   // show the text, the program goes on
    static constexpr int16_t kFatal = 2;  // show the text and the notice, then end
    // A failed fatal check ends the process with this code, so whoever started
    // the program sees a failure.
    static constexpr int kFatalExitCode = 2;

    // The outcome of one Require, kept by the caller until its Report.
    class Outcome {
      public:
        Outcome(bool failed, int16_t severity) : m_failed(failed), m_severity(severity) {}
        // By value: the outcome is usually a temporary of the same expression.
        Outcome Report(const std::string& text) const;
        bool Failed() const { return m_failed; }
        int16_t Severity() const { return m_severity; }

      private:
        bool m_failed;
        int16_t m_severity;
    };

    [[nodiscard]] static Outcome Require(bool condition, int16_t severity) {
        return Outcome(!condition, severity);
    }
    // Shows text when condition does not hold; severity kFatal does not return.
    static void Verify(bool condition, int16_t severity, const std::string& text);
    // For checks in hot loops: makeText() is called only when the check fails.
    template <class MakeText>
    static void VerifyWith(bool condition, int16_t severity, MakeText&& makeText) {
        if (!condition) Fail(severity, std::forward<MakeText>(makeText)());
    }

    // The e-mail address that the fatal notice names.
    static void SetSupportAddress(std::string address);
    static std::string SupportAddress();

  private:
    static void Fail(int16_t severity, const std::string& text);
};

// The program's one reporter; CCheck holds no state of its own, so this is
// only a name for callers that like to write TheCheck().Require(...).
CCheck& TheCheck();
