/*
 * Moves exchange data between files and a document, choosing the reader by extension, and for .txt
 * also by the first line, and the writer by keyword. Both directions report failure as false with
 * a reason in fout, which success leaves untouched. Callers should ask IsUitwisselBestand first,
 * because OpenUitwisselBestand treats an extension it does not know as .txt. Reading a QVK file
 * may raise a dialog, so it runs under a temporary user interface that answers it.
 */
#include "bench/BenchUitwissel.h"

#include "bench/BenchUi.h"
#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "exchange/MorvFormaat.h"
#include "exchange/QvkKoppeling.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "platform/AtomicFile.h"

namespace {

constexpr std::size_t kMorvVakVelden = 18;

// The QVK dialog answered with its defaults: every column gives hours.
class QvkUi : public BenchUserInterface {
  public:
    // Accepts the QVK dialog without touching its data, so the values it was opened with stand.
    // Any other dialog type makes the cast null and is answered with false.
    bool RunDialog(DialogData& data) override {
        return dynamic_cast<CQvkKoppelingDlgData*>(&data) != nullptr;
    }
};

bool LeesQvkMetStandaard(CDruv98Doc& doc, std::string_view inhoud) {
    QvkUi ui;
    UserInterface& vorige = TheUserInterface();
    SetUserInterface(&ui);
    const bool ok = doc.LeesQvk(inhoud);
    // The previous interface must be back in place before ui goes out of scope, which is why the
    // result waits in ok.
    SetUserInterface(&vorige);
    return ok;
}

}  // namespace

bool IsUitwisselBestand(const std::string& pad) {
    return HeeftExtensie(pad, ".qxd") || HeeftExtensie(pad, ".txt") || HeeftExtensie(pad, ".kqc") ||
           HeeftExtensie(pad, ".qvk");
}

bool OpenUitwisselBestand(CDruv98Doc& doc, const std::string& pad, std::string& fout) {
    std::string inhoud;
    int nummer = 0;
    if (!ReadWholeFile(pad, inhoud, &nummer)) {
        fout = pad + ": " + SystemErrorText(nummer);
        return false;
    }
    if (HeeftExtensie(pad, ".qvk")) {
        if (!LeesQvkMetStandaard(doc, inhoud)) {
            fout = pad + ": the QVK file was refused";
            return false;
        }
    } else if (HeeftExtensie(pad, ".kqc")) {
        doc.LeesKqc(pad, inhoud);
    } else if (HeeftExtensie(pad, ".qxd")) {
        doc.LeesTekstLeerlingen(inhoud, false);
    } else {
        const std::vector<std::string> regels = LeesStukken(inhoud, 249);
        const std::string eerste = regels.empty() ? std::string() : regels.front();
        // An opening quote marks a comma-separated file. An empty file gives an empty first line
        // and so takes the unquoted branch.
        if (eerste.rfind('"', 0) == 0) {
            // The number of fields separates the two quoted kinds: 18 or more means subjects, 17
            // or fewer means students.
            const bool vakken = LeesCsvVelden(eerste).size() >= kMorvVakVelden;
            if (vakken)
                doc.LeesTekstVakken(inhoud, true);
            else
                doc.LeesTekstLeerlingen(inhoud, true);
        } else {
            doc.LeesTekstVakken(inhoud, false);
        }
    }
    return true;
}

bool IsExportSoort(const std::string& soort) {
    for (const char* s :
         {"qxd", "morv", "morv-vakken", "morv-koppelingen", "kqc", "kqc-perioden", "qvk", "wpx"})
        if (soort == s) return true;
    return false;
}

bool Exporteer(CDruv98Doc& doc, const std::string& soort, const std::string& pad,
               std::string& fout) {
    doc.UpdateAfdeling(false);
    const CAfdeling& afd = doc.GetAfdeling();
    bool gelukt = false;
    if (soort == "qxd") {
        gelukt = CDruv98Doc::SchrijfTekstBestand(pad, MaakQxd(afd));
    } else if (soort == "morv") {
        gelukt = CDruv98Doc::SchrijfTekstBestand(pad, MaakMorvLeerlingen(afd));
    } else if (soort == "morv-vakken") {
        gelukt = CDruv98Doc::SchrijfTekstBestand(pad, MaakMorvVakken(afd));
    } else if (soort == "morv-koppelingen") {
        gelukt = CDruv98Doc::SchrijfTekstBestand(pad, MaakMorvKoppelingen(afd));
    } else if (soort == "kqc") {
        std::string sjabloon = doc.GetUitwissel().m_kqcPad;
        // Returns at once, so the general message at the end does not replace this more specific
        // one.
        if (sjabloon.empty()) {
            fout = "--export kqc needs a KQC file read first (--file ... .kqc)";
            return false;
        }
        gelukt = doc.MergeKqc(pad, sjabloon, afd.m_huidigePeriode);
    } else if (soort == "qvk") {
        gelukt = doc.SchrijfQvkBestand(pad);
    } else if (soort == "wpx") {
        gelukt = doc.SchrijfWpxBestand(pad);
    } else if (soort == "kqc-perioden") {
        // The extension is tested first, so with another one nothing is written and the general
        // failure message follows. An unknown soort ends the same way, since gelukt is still
        // false.
        gelukt = HeeftExtensie(pad, ".kqc") && doc.SchrijfKqcPerTijdvak(pad);
    }
    if (!gelukt) fout = "--export " + soort + " " + pad + ": not written";
    return gelukt;
}
