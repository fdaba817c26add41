/*
 * Relays progress reports to the user interface picked up at construction, between one
 * ProgressBegin and one ProgressEnd.
 */
#include "model/VoortgangVenster.h"

#include "platform/UserInterface.h"

CVoortgangVenster::CVoortgangVenster() : m_ui(TheUserInterface()) {
    m_ui.ProgressBegin();
}

CVoortgangVenster::CVoortgangVenster(CVoortgangMelder& melder) : CVoortgangVenster() {
    // The delegated constructor has finished here, so if AddObserver throws, the destructor still
    // closes the window.
    m_melder = &melder;
    m_melder->AddObserver(this);
}

CVoortgangVenster::~CVoortgangVenster() {
    if (m_melder) m_melder->RemoveObserver(this);
    m_ui.ProgressEnd();
}

void CVoortgangVenster::Percentage(std::int32_t p) {
    m_ui.ProgressPercentage(p);
}

void CVoortgangVenster::TekstRegel(const std::string& tekst) {
    m_ui.ProgressText(tekst);
}
