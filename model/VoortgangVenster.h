#pragma once
// The progress window as a computation sees it: an observer that opens the
// planner's progress window when made, forwards each percentage and text
// line to it, and closes it when destroyed. Lives for one computation.
//
//     CVoortgangVenster venster(zoeker);  // registered for its lifetime
//     zoeker.Run();

#include <cstdint>
#include <string>

#include "model/VoortgangMelder.h"

class UserInterface;

class CVoortgangVenster : public CVoortgangObserver {
  public:
    // Opens the window on the program-wide user interface; the window keeps
    // talking to that one even when another is installed meanwhile.
    CVoortgangVenster();
    // Also registers with melder, and unregisters before the window closes.
    explicit CVoortgangVenster(CVoortgangMelder& melder);
    ~CVoortgangVenster() override;
    CVoortgangVenster(const CVoortgangVenster&) = delete;
    CVoortgangVenster& operator=(const CVoortgangVenster&) = delete;

    void Percentage(std::int32_t p) override;
    void TekstRegel(const std::string& tekst) override;

  private:
    UserInterface& m_ui;
    CVoortgangMelder* m_melder = nullptr;
};
