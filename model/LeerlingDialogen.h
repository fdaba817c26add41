#pragma once
// The student dialog as data: the GUI shows and edits the fields, the caller
// copies them to and from the student.

#include <cstdint>
#include <string>

#include "model/Leerling.h"
#include "platform/UserInterface.h"

// "Leerling-gegevens" (dialog 169).
struct CLeerlingGegevensDlgData : DialogData {
    static constexpr int kDialoog = 169;
    static constexpr const char* kTitel = "Leerling-gegevens";
    static constexpr const char* kVoornaamLabel = "Voornaam";
    static constexpr const char* kAchternaamLabel = "Achternaam";
    static constexpr const char* kNummerLabel = "Leerling-nummer";
    static constexpr const char* kVorigeKlasLabel = "Vorige stamklas";
    static constexpr const char* kKansLabel = "Kanspercentage (%)";
    static constexpr const char* kVrouw = "vrouw";
    static constexpr const char* kMan = "man";
    static constexpr const char* kNota =
        "Nota bene: pas op dat elke leerling in uw school een uniek leerling-nummer heeft in "
        "verband met de koppeling met kq-Zarvo!!";
    static constexpr const char* kAnnuleer = "Annuleer gewijzigde naam/nummer/geslacht informatie";
    static constexpr int kGeenGeslacht = -1;
    // Whatever a stored student may carry, so that OK keeps an unchanged kans.
    static constexpr std::int64_t kMinKans = 0;
    static constexpr std::int64_t kMaxKans = CLeerling::kMaxKans;

    const char* Name() const override { return "CLeerlingGegevensDlg"; }

    // The form's spin box keeps the kans in this range.
    bool IsGeldig() const { return m_kans >= kMinKans && m_kans <= kMaxKans; }

    void Vul(const CLeerling& ll) {
        m_achternaam = ll.GetAchternaam();
        m_nummer = ll.m_nummer;
        m_voornaam = ll.GetVoornaam();
        m_vorigeKlas = ll.GetVorigeKlas();
        m_geslacht = ll.m_geslacht != 0 ? 1 : 0;
        m_kans = ll.GetKans();
    }
    // A sex the form did not choose leaves the student's as it was.
    void Bewaar(CLeerling& ll) const {
        ll.SetVoornaam(m_voornaam);
        ll.SetAchternaam(m_achternaam);
        ll.m_nummer = m_nummer;
        if (m_geslacht == 0 || m_geslacht == 1)
            ll.m_geslacht = static_cast<std::uint8_t>(m_geslacht);
        ll.SetKans(static_cast<int>(m_kans));
    }

    std::string m_voornaam;
    std::string m_achternaam;
    std::string m_nummer;
    std::string m_vorigeKlas;  // shown, not stored back
    std::int64_t m_kans = 100;
    int m_geslacht = kGeenGeslacht;  // 0 vrouw, 1 man
};
