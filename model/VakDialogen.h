#pragma once
// The two subject dialogs as data: the GUI shows and edits the fields, the
// caller validates and applies them.

#include <cstdint>
#include <string>

#include "platform/UserInterface.h"

// "Vak gegevens" (dialog 146), opened from the scheme view.
struct CVakGegevensDlgData : DialogData {
    static constexpr int kDialoog = 146;
    static constexpr const char* kUrenLabel = "Aantal lesuren:";
    static constexpr const char* kNaamLabel = "Vaknaam";
    static constexpr const char* kKlassikaalLabel = "Klassikaal vak (= geen clustervak)";
    static constexpr const char* kKlassikaalNoot =
        "(alleen vakken  die elke leerling heeft kunnen als klassikaal worden aangemerkt)";
    static constexpr const char* kNietDeelnemendKnop = "Niet deelnemende leerlingen naar nieuw vak";
    static constexpr const char* kAnnuleer = "Annuleer";
    // Hours are 16-bit in every period set: a larger number would wrap.
    static constexpr std::int64_t kMinUren = 0;
    static constexpr std::int64_t kMaxUren = 65535;

    const char* Name() const override { return "CVakGegevensDlg"; }

    // The form's spin box keeps the hours in this range.
    bool IsGeldig() const { return m_uren >= kMinUren && m_uren <= kMaxUren; }
    // Enabled states when the dialog opens.
    bool IsKlassikaalAan() const { return m_klassikaalAan; }
    bool IsUrenAan() const { return m_urenAan; }
    bool IsNietDeelnemendAan() const { return !m_klassikaal; }
    // The button records that it was pressed; the form then closes as OK.
    void OnNietDeelnemend() { m_nietDeelnemendGedrukt = true; }

    std::string m_titel;
    std::int64_t m_uren = 0;
    std::string m_vaknaam;
    bool m_klassikaal = false;
    bool m_klassikaalAan = true;
    bool m_urenAan = true;
    bool m_nietDeelnemendGedrukt = false;
};

// "Wijzig vaknaam" (dialog 168), used by the KQC writers.
struct CWijzigVaknaamDlgData : DialogData {
    static constexpr int kDialoog = 168;
    static constexpr const char* kAnnuleren = "Annuleren";

    const char* Name() const override { return "CWijzigVaknaamDlg"; }

    std::string m_uitleg;  // read-only, several lines
    std::string m_naam;
};
