/*
 * Runs the document's KQN import without a planner. The file is read into memory, a user interface
 * that answers dialogs from the given choices is installed, and the document's own import then
 * runs against it. That interface is global, so the previous one is put back as soon as the import
 * returns, whether it succeeded or not.
 */
#include "bench/BenchKqn.h"

#include <algorithm>

#include "bench/BenchUi.h"
#include "document/Druv98Doc.h"
#include "exchange/KqnBestand.h"
#include "exchange/KqnDialogen.h"
#include "platform/AtomicFile.h"

namespace {

bool In(const std::vector<std::string>& lijst, const std::string& naam) {
    return std::find(lijst.begin(), lijst.end(), naam) != lijst.end();
}

class KqnUi : public BenchUserInterface {
  public:
    explicit KqnUi(const KqnKeuzes& keuzes) : m_keuzes(keuzes) {}

    bool RunDialog(DialogData& data) override {
        if (auto* d = dynamic_cast<CAfdelingKeuzeDlgData*>(&data)) {
            if (m_keuzes.afdeling) {
                d->m_afdelingNaam = *m_keuzes.afdeling;
                // Called by hand, as no typing triggers it. It precedes the class loop, so
                // explicitly chosen classes overrule the department's selection.
                d->OnChangeAfdelingNaam(d->m_afdelingNaam);
            }
            if (m_keuzes.klassen) {
                // Every entry is written, so a class missing from the choices is deselected.
                for (std::size_t i = 0; i < d->m_klassen.size(); ++i)
                    d->m_geselecteerd[i] = In(*m_keuzes.klassen, d->m_klassen[i]) ? 1 : 0;
            }
            return d->OnOK();
        }
        if (dynamic_cast<CKlassikaalMarkering*>(&data)) return true;
        if (auto* d = dynamic_cast<CKlassikaleVakkenDlgData*>(&data)) {
            for (std::size_t i = 0; i < d->m_vakken.size(); ++i)
                d->m_geselecteerd[i] = In(m_keuzes.klassikaal, d->m_vakken[i]) ? 1 : 0;
            return true;
        }
        // An unknown dialog counts as cancelled.
        return false;
    }
    // The report goes to stderr like the messages.
    void ShowReport(const std::string& caption, const std::string& text) override {
        ShowMessage(caption + ": " + text);
    }

  private:
    // A reference: the choices must outlive this object.
    const KqnKeuzes& m_keuzes;
};

}  // namespace

bool ImporteerKqn(CDruv98Doc& doc, const std::string& pad, const KqnKeuzes& keuzes,
                  std::string& fout) {
    std::string inhoud;
    int foutNummer = 0;
    // On a read failure the document is still untouched.
    if (!ReadWholeFile(pad, inhoud, &foutNummer)) {
        fout = pad + ": " + SystemErrorText(foutNummer);
        return false;
    }
    KqnUi ui(keuzes);
    UserInterface& vorige = TheUserInterface();
    SetUserInterface(&ui);
    const bool gelukt = doc.LeesKqn(pad, inhoud);
    SetUserInterface(&vorige);
    if (!gelukt) fout = pad + ": the import ended (no class chosen, or see the messages)";
    return gelukt;
}
