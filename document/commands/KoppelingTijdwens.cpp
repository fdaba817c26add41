// Menu "Koppeling": "Inlezen tijdwensen", the teachers' time wishes from a
// KQN file or the element export into the program's time-wish database.

#include "document/Druv98Doc.h"
#include "exchange/TijdwensImport.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kKqnNietGeopend[] = "Probleem openen bestand %%\nOS foutmelding %%\n";
constexpr char kNietIngelezen[] = "\nDe tijdwensen zijn niet ingelezen.";

// The start button's test of the file is made again by the read itself.
bool Leesbaar(const std::string&) {
    return true;
}

}  // namespace

void CDruv98Doc::OnInlezenTijdwensen() {
    CTijdwensDatabase* db = m_omgeving.tijdwensDatabase;
    if (!db) return;
    UserInterface& ui = TheUserInterface();
    CTijdwensImportDlgData keuze;
    keuze.Vul(*db);
    if (!ui.RunDialog(keuze) || !keuze.IsImportPossible(&Leesbaar)) return;

    const bool kqn = keuze.m_bron == 1;
    const std::string& pad = kqn ? keuze.m_kqnPad : keuze.m_kquPad;
    std::string inhoud;
    int fout = 0;
    if (!ReadWholeFile(pad, inhoud, &fout, kMaxBestandGrootte)) {
        // The database stays as it was.
        ui.ShowMessage(FillPlaceholders(kKqnNietGeopend, pad, IntToString(fout)) +
                           FileErrorText(fout) + kNietIngelezen,
                       MessageButtons::Ok, MessageIcon::Error);
        UpdateAllViews();
        return;
    }
    db->SetLaatsteKqn(keuze.m_kqnPad);
    db->SetLaatsteKqu(keuze.m_kquPad);
    db->SetNiveau(keuze.m_niveau);
    if (kqn) {
        if (const std::optional<std::string> weigering = ReadKqnTijdwensen(*db, inhoud))
            ui.ShowMessage(*weigering, MessageButtons::Ok, MessageIcon::Error);
    } else {
        keuze.ReadDagInstellingen(*db);
        ReadTijdwensElementen(*db, inhoud);
    }
    UpdateAllViews();
}
