// Menu "Koppeling": the exchange file for the timetable product.

#include <algorithm>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "exchange/UitwisselBestand.h"
#include "model/Afdeling.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "platform/UserInterface.h"

namespace {

// Asks how the exchange file must be made and then writes it. The command alternates between two
// settings dialogs, the 2007 and the 2006 method, until one is confirmed, and passes the resulting
// settings to SchrijfUitwisselbestand. That method brings the department and solvers up to date,
// gathers them into one source structure, and lets either the time-slot or the period writer make
// the text. The ini file carries the chosen method and the dialog settings from one use to the
// next.
constexpr char kIetsNietGoed[] = "Iets is niet goed";

// Runs the dialog until its settings save; false on Cancel.
template <class Data>
bool VraagInstellingen(Data& data, IniFile& ini) {
    UserInterface& ui = TheUserInterface();
    for (;;) {
        // Cleared on each round, so that a switch is seen only if it was asked for in this showing
        // of the dialog.
        data.wissel = false;
        if (!ui.RunDialog(data)) {
            // Cancel also saves the settings, but here a failed save is ignored and the dialog
            // isn't shown again.
            data.SaveSettings(ini);
            return false;
        }
        // True therefore has two meanings, and the caller must test wissel before it uses the
        // settings. A switch skips the save, leaving that choice to the caller.
        if (data.wissel) return true;
        if (data.SaveSettings(ini)) return true;
        ui.ShowMessage(kIetsNietGoed, MessageButtons::Ok, MessageIcon::Warning);
    }
}

}  // namespace

void CDruv98Doc::OnUitwisselbestand() {
    // The writers read the department and the solvers.
    StopRun();
    UserInterface& ui = TheUserInterface();
    if (!m_docOk || !m_lokOk) {
        if (ui.ShowMessage("Niet DocOK en/of niet LokOK. Doorgaan?", MessageButtons::YesNo,
                           MessageIcon::Question) != MessageAnswer::Yes)
            return;
    }
    IniFile ini(ProgramPaths::IniPath());
    const int perioden = m_afdeling->GetAantalPerioden();
    // Without a stored value the 2007 method is used.
    bool methode2007 = ini.GetInt("INTERFACE", "METHODE2007", 1) != 0;
    for (;;) {
        CUitwisselInstellingen instellingen;
        if (methode2007) {
            CUitwisselDlg2007Data data;
            data.LoadSettings(ini, perioden);
            if (!VraagInstellingen(data, ini)) return;
            if (data.wissel) {
                // This button saves nothing of the dialog itself.
                ini.WriteInt("INTERFACE", "METHODE2007", 0);
                methode2007 = false;
                continue;
            }
            instellingen = data.MaakInstellingen();
        } else {
            CUitwisselDlg2006Data data;
            data.LoadSettings(ini, perioden);
            if (!VraagInstellingen(data, ini)) return;
            if (data.wissel) {
                data.SaveSettings(ini);
                ini.WriteInt("INTERFACE", "METHODE2007", 1);
                methode2007 = true;
                continue;
            }
            instellingen = data.MaakInstellingen();
        }
        // Outside time-slot mode each period needs its counterpart: with 4 periods in the
        // department and 3 selected, the command stops here and writes nothing. In time-slot mode
        // the counts aren't compared.
        if (!instellingen.tijdvakModus &&
            static_cast<int>(instellingen.perioden.size()) != perioden) {
            ui.ShowMessage("Aantal Vorn perioden(" + std::to_string(perioden) +
                               ") komt niet overeen met aantal geselecteerde Zarvo perioden(" +
                               std::to_string(instellingen.perioden.size()) + ")",
                           MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
        SchrijfUitwisselbestand(instellingen);
        return;
    }
}

bool CDruv98Doc::SchrijfUitwisselbestand(const CUitwisselInstellingen& instellingen) {
    StopRun();
    UserInterface& ui = TheUserInterface();
    UpdateAfdeling(false);
    if (!m_docenten->IsSetUp()) m_docenten->Setup();
    if (!m_lokalen->IsSetUp()) m_lokalen->Setup();
    UpdateAfdeling(false);
    m_restCsop->CollectGroupStudents();

    CUitwisselDocument bron{*m_afdeling, *m_restCsop, *m_docenten,       *m_lokalen,
                            m_docOk,     m_lokOk,     GetAfdelingNaam(), {}};
    const int rij = FindStamklasTabelIndex();
    // At least one name is added: 0 home classes still give the name for index 0, and 3 give those
    // for 0, 1 and 2.
    for (int k = 0; k < std::max(m_afdeling->GetAantalStamklassen(), 1); ++k)
        bron.stamklasNamen.push_back(GetStamklasNaam(rij, k));

    const CUitwisselSleutels sleutels =
        CUitwisselSleutels::LeesIni(IniFile(ProgramPaths::IniPath()));
    const std::string datumTijd = UitwisselDatumTijd(m_clock ? *m_clock : SystemClock::Instance());
    // The numbers are copied before the writer runs, so that the loop after it can tell whether
    // any changed. Students count from 1 and the vector from 0: student 1 is at nummers[0].
    const std::vector<std::string> nummers = [&] {
        std::vector<std::string> v;
        for (int l = 1; l <= m_afdeling->GetAantalLeerlingen(); ++l)
            v.push_back(m_afdeling->GetLeerling(l)->m_nummer);
        return v;
    }();
    const CUitwisselUitkomst uit =
        instellingen.tijdvakModus
            ? WriteUitwisselTijdvakken(bron, instellingen, sleutels, datumTijd)
            : WriteUitwisselPerioden(bron, instellingen, sleutels, datumTijd);
    // New student numbers are a change of the department.
    for (int l = 1; l <= m_afdeling->GetAantalLeerlingen(); ++l)
        if (m_afdeling->GetLeerling(l)->m_nummer != nummers[static_cast<std::size_t>(l - 1)]) {
            // One difference is enough. This happens before the outcome is tested, so changed
            // numbers mark the document as modified even when the export fails.
            SetModifiedFlag();
            UpdateAllViews();
            break;
        }
    if (!uit.gelukt) {
        // A writer that fails without a text ends the export silently; the caller learns of it
        // only from the false result.
        if (!uit.melding.empty())
            ui.ShowMessage(uit.melding, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    int fout = 0;
    if (!WriteFileAtomically(instellingen.bestand, uit.tekst, &fout)) {
        ui.ShowMessage("Het bestand " + instellingen.bestand +
                           " kan niet worden geschreven: " + SystemErrorText(fout),
                       MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    ui.ShowMessage(kUitwisselAangemaakt, MessageButtons::Ok, MessageIcon::Information);
    return true;
}
