// Menu "Bestand": opening, saving and closing a document file, and "Sorteer".

#include <cerrno>

#include "document/Druv98Doc.h"
#include "document/EigStore.h"
#include "document/RecenteBestanden.h"
#include "document/VdcBestand.h"
#include "model/Catalogus.h"
#include "model/Check.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Opens, saves and closes the document's file and handles the sort command. Opening checks the
// extension, reads the whole file into memory and parses it from there; path, title state and
// recent list are touched only once parsing has succeeded. Saving writes through an AtomicFile and
// clears the modified flag only after the commit. The handlers stop a running calculation before
// they touch the document's contents.
constexpr char kGeenVdcBestand[] = "Bestand is geen .VDC -bestand of .QDV bestand!";
constexpr char kGeenQdvOpslaan[] = "Save als QDV is niet mogelijk";
constexpr char kBeschadigd[] =
    "Het bestand %% is beschadigd of onvolledig en kan niet worden geopend (byte %%).";
constexpr char kTeGroot[] = "Het bestand %% is te groot voor een Vorn2-document.";
constexpr char kNietOpgeslagen[] =
    "Kan bestand %% niet schrijven. Het document is niet opgeslagen.";

// Folds only A to Z, so other bytes must match exactly whatever the locale.
char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void MeldBestandsfout(const std::string& tekst, int foutNummer) {
    TheUserInterface().ShowMessage(tekst + "\n" + FileErrorText(foutNummer), MessageButtons::Ok,
                                   MessageIcon::Error);
}

}  // namespace

// A suffix test that ignores ASCII case: "plan.vdc" passes for "VDC". The length check comes
// first, because substr would otherwise get a wrapped-around start position.
bool HeeftExtensie(std::string_view path, std::string_view ext) {
    if (path.size() < ext.size()) return false;
    const std::string_view staart = path.substr(path.size() - ext.size());
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (Klein(staart[i]) != Klein(ext[i])) return false;
    return true;
}

bool CDruv98Doc::OnOpenDocument(const std::string& pad) {
    const bool vdc = HeeftExtensie(pad, "VDC");
    if (!vdc && !HeeftExtensie(pad, "QDV")) {
        (void)CCheck::Require(false, CCheck::kShow).Report(kGeenVdcBestand);
        return false;
    }
    StopRun();

    std::string bytes;
    int foutNummer = 0;
    // A file over kMaxBestandGrootte is told apart by EFBIG and gets its own message; other
    // failures show the text for the error number.
    if (!ReadWholeFile(pad, bytes, &foutNummer, kMaxBestandGrootte)) {
        if (foutNummer == EFBIG)
            TheUserInterface().ShowMessage(FillPlaceholders(kTeGroot, pad), MessageButtons::Ok,
                                           MessageIcon::Error);
        else
            MeldBestandsfout(FillPlaceholders(Cat::KanBestandNietOpenen, pad), foutNummer);
        return false;
    }
    const CVdcLeesUitkomst uitkomst =
        LeesDocument(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), !vdc);
    if (!uitkomst.Gelukt()) {
        const std::string code = uitkomst.Code();
        // An outcome without a code of its own falls back to the damaged-file message, which names
        // the byte position the reader had reached.
        TheUserInterface().ShowMessage(
            !code.empty() ? code
                          : FillPlaceholders(kBeschadigd, pad,
                                             IntToString(static_cast<int>(uitkomst.positie))),
            MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    m_isVdc = vdc ? 1 : 0;
    SetPathName(pad);
    SetModifiedFlag(false);
    ShowRemarks(uitkomst.opmerkingen);
    // The recent list is optional: without a store the file still opens normally.
    if (m_omgeving.eigStore) CRecenteBestandenLijst::AddOpenedPath(*m_omgeving.eigStore, pad);
    return true;
}

bool CDruv98Doc::OnSaveDocument(const std::string& pad) {
    if (HeeftExtensie(pad, "QDV")) {
        TheUserInterface().ShowMessage(kGeenQdvOpslaan);
        return false;
    }
    StopRun();

    AtomicFile bestand(pad);
    bool geschreven = false;
    if (bestand.IsOpen()) {
        try {
            geschreven = SchrijfDocument(SaveSink(bestand), pad);
        } catch (const ArchiveError&) {
            geschreven = false;
        }
    }
    // Commit is tried only when the writing succeeded. The error number is fetched before Discard,
    // so that cleaning up cannot replace it.
    if (!geschreven || !bestand.Commit()) {
        const int foutNummer = bestand.errorNumber();
        bestand.Discard();
        MeldBestandsfout(FillPlaceholders(kNietOpgeslagen, pad), foutNummer);
        return false;
    }
    // What was written is the program's version.
    if (m_versieMajor != kVersieMajor || m_versieMinor != kVersieMinor) {
        m_versieMajor = kVersieMajor;
        m_versieMinor = kVersieMinor;
        UpdateAllViews();
    }
    SetPathName(pad);
    SetModifiedFlag(false);
    return true;
}

void CDruv98Doc::OnCloseDocument() {
    StopRun();
}

void CDruv98Doc::OnSortLeerlingen() {
    if (m_pakketWijzigen) return;
    StopRun();
    // The edit modes end before the department is updated and the views redraw.
    EndEditModes(true);
    SetModifiedFlag();
    UpdateAfdeling(true);
    UpdateAllViews();
}
