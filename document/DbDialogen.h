#pragma once
// The dialogs of the database commands as data: the GUI shows and edits the
// fields, the command reads them back.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/UserInterface.h"

// The department name and the classes of the database read.
struct CDbKlasKeuzeDlgData : DialogData {
    static constexpr std::size_t kMaxNaam = 15;
    static constexpr const char* kTitel = "Afdeling en klassen";
    static constexpr const char* kNaamLabel = "Afdeling:";
    static constexpr const char* kKlassenLabel = "Klassen:";

    const char* Name() const override { return "CDbKlasKeuzeDlg"; }

    std::string m_afdelingNaam;
    std::vector<std::string> m_klassen;
    // Preselected on entry, selected after OK; as long as m_klassen.
    std::vector<bool> m_gekozen;
};

// "Lesnummering" (dialog 147): 0 old style, 1 new style.
struct CLesnummeringDlgData : DialogData {
    static constexpr int kDialoog = 147;
    static constexpr const char* kTitel = "Lesnummering";
    static constexpr const char* kOudeStijl = "Oude stijl lesnummering";
    static constexpr const char* kNieuweStijl = "Nieuwe stijl lesnummering";

    const char* Name() const override { return "CLesnummeringDlg"; }

    int m_keuze = 0;
};
