// Menu "Koppeling", the KQC commands without a menu entry: "Lees KQC",
// "Schrijf KQC" and "KQC's per tijdvak maken".

#include <cerrno>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/FileErrorText.h"
#include "model/TekstHulp.h"
#include "model/VakDialogen.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

namespace {

// Reads KQC files into the document and writes them, either by merging into a template or as one
// file per period. Reading replaces subjects and students, then hands the placements to the
// teacher and room solvers, and after that restores the clusters. It remembers the path in
// m_kqcPad, which later serves as the template for writing. Writing for each period needs no
// template, since it merges into a skeleton made from the document, but it does require short
// class and subject names, which are checked first.
constexpr char kPakketModus[] =
    "KQC bestand schrijven is niet mogelijk in pakket-wijzigings-modus.";
constexpr char kGeenKqc[] = "KQC schrijven kan alleen als er ook een KQC gelezen is.";
constexpr char kGeenKqcNaam[] = "filenaam moet eindigen op .KQC";
constexpr char kOpenenMislukt[] = "probleem met openen bestanden.";
constexpr char kNietGeschreven[] =
    "Kan bestand %% niet schrijven; het bestand %% is ongewijzigd gebleven.";
constexpr char kStamklassenTeLang[] =
    "Uw stamklassen zijn: %%. De stamklassen in een KQC bestand, \nmogen echter niet meer dan 5 "
    "tekens bevatten. U kunt dit onderdeel alleen gebruiken \nals u dat in orde maakt. Via "
    "Koppeling - Stamklasconversietabel kunt u dit regelen, \nof u slaat uw bestand op onder een "
    "kortere naam.";
constexpr char kVaknaamTeLang[] =
    "De naam van het vak %% is te lang. In een KQC bestand mag de \nvaknaam maximaal 4 tekens "
    "bevatten. Voer hieronder een nieuwe naam in voor het vak. \nZorg er wel voor dat alle "
    "vaknamen verschillend zijn!";
constexpr char kVaknaamOngeldig[] = "Voer een niet-blanco vaknaam in van 4 of minder tekens";
constexpr char kVaknaamBestaat[] = "Er is al een vak met deze naam";
constexpr char kPerioden[] =
    "U geeft straks de naam op van het KQC-bestand dat gemaakt wordt \nvoor periode 1. Er worden "
    "echter ook bestanden gemaakt voor de andere \nperioden. Deze worden alfabetisch "
    "doorgenummerd. Als uw bestand voor \nperiode 1 bijvoorbeeld H41.KQC heet, dan heten de "
    "bestanden voor de andere \nperioden H42.KQC, H43.KQC, etc.";
constexpr char kPeriodeNaam[] = "Voor periode %% kan geen bestandsnaam worden gemaakt uit %%.";

FileChoice KqcKeuze(bool opslaan, const std::string& voorstel) {
    FileChoice keuze;
    keuze.filters = {"KQC Files (*.kqc)"};
    keuze.defaultExtension = "KQC";
    keuze.proposedName = voorstel;
    keuze.save = opslaan;
    return keuze;
}

void Meld(const std::string& tekst) {
    TheUserInterface().ShowMessage(tekst, MessageButtons::Ok, MessageIcon::Error);
}

// Keeps the final slash, so a file name can be appended directly: "a/b/H4.KQC" gives "a/b/". A
// bare file name gives an empty string.
std::string Map(const std::string& pad) {
    const auto slash = pad.rfind('/');
    return slash == std::string::npos ? std::string() : pad.substr(0, slash + 1);
}

std::string Naam(const std::string& pad) {
    const auto slash = pad.rfind('/');
    return slash == std::string::npos ? pad : pad.substr(slash + 1);
}

}  // namespace

void CDruv98Doc::OnReadKqc() {
    if (m_pakketWijzigen) return;
    StopRun();
    ClearRestclusterFlags();
    EndEditModes(true);
    // Changes are saved or given up before the file is chosen, because LeesKqc removes the
    // students and nothing here puts them back.
    if (!SlaWijzigingenOp()) return;
    const auto pad = TheUserInterface().ChooseFile(KqcKeuze(false, {}));
    if (!pad) return;
    std::string inhoud;
    int fout = 0;
    if (!ReadWholeFile(*pad, inhoud, &fout)) {
        Meld(FillPlaceholders(Cat::KanBestandNietOpenen, *pad) + "\n" + FileErrorText(fout));
        return;
    }
    LeesKqc(*pad, inhoud);
}

void CDruv98Doc::LeesKqc(const std::string& pad, std::string_view inhoud) {
    StopRun();
    const int rij = FindStamklasTabelIndex();
    std::vector<std::string> opmerkingen;
    {
        // The collector covers everything read in this block; its remarks are copied out before it
        // goes, and shown only afterwards.
        RemarkCollector verzamelaar;
        m_afdeling->RemoveAllLeerlingen();
        // The path as the planner chose it: it is opened again later.
        WijzigUitwissel().m_kqcPad = pad;
        // Subjects are read before students, and the teacher and room data are renewed in between
        // to go with the new subjects.
        LeesKqcVakken(inhoud, *m_afdeling);
        m_afdeling->InvalidateSort();
        NieuweDocLok();
        ResetDocLokOK();
        m_afdeling->SetAantalStamklassen(1);
        // The table row is looked up once, above, and used for each class name the reader meets.
        LeesKqcLeerlingen(inhoud, *m_afdeling,
                          [&](const std::string& naam) { return GetStamklasIndex(naam, rij); });
        opmerkingen = verzamelaar.Remarks();
    }
    ShowRemarks(opmerkingen);
    UpdateAfdeling(true);

    const CRunContext ctx(m_random, *m_clock);
    for (DocLokCSOP* solver : {m_docenten.get(), m_lokalen.get()}) {
        // A solver without a current state is set up first, as the placements need one to go into.
        if (!solver->GetCurrent()) solver->Setup();
        // Messages are off only while the placements are read; they must be switched on again for
        // the solver's later work.
        solver->SetToonMeldingen(false);
        solver->LeesKqcPlaatsingen(solver == m_docenten.get(), pad, ctx);
        solver->SetToonMeldingen(true);
    }
    ReadKqcClusters(inhoud);
    ZoekKqcKlassenclusterLijn(*m_afdeling);
    // ResetDocLokOK ran earlier, so a flag that is set by now was set during this read. A kind
    // still without it gets a calculated placement, rooms before teachers.
    if (!m_lokOk) m_lokOk = PlaatsDocLok(false, true);
    if (!m_docOk) m_docOk = PlaatsDocLok(true, true);
    SluitKqcLijnen(*m_afdeling);
    SetModifiedFlag();
    UpdateAllViews();
}

// The old problem is freed and rebuilt first, since the links refer to the department just read.
// If it cannot be built, the flags simply stay cleared.
void CDruv98Doc::ReadKqcClusters(std::string_view inhoud) {
    ClearRestclusterFlags();
    m_restCsop->FreeProblem();
    if (!BouwRestclusterProbleem()) return;
    if (!LeesKqcKoppelingen(inhoud, *m_afdeling, *m_restCsop)) m_restCsop->ClearRestclusterFlags();
}

void CDruv98Doc::OnWriteKqc() {
    if (m_pakketWijzigen) {
        TheUserInterface().ShowMessage(kPakketModus);
        return;
    }
    StopRun();
    UpdateAfdeling(false);
    if (m_uitwissel.m_kqcPad.empty()) {
        TheUserInterface().ShowMessage(kGeenKqc);
        return;
    }
    const auto pad = TheUserInterface().ChooseFile(KqcKeuze(true, m_uitwissel.m_kqcPad));
    if (!pad) return;
    const CRunContext ctx(m_random, *m_clock);
    for (DocLokCSOP* solver : {m_docenten.get(), m_lokalen.get()}) {
        // Setup comes first because the current state is dereferenced a few lines down.
        if (!solver->GetCurrent()) solver->Setup();
        const bool geldig = solver == m_docenten.get() ? m_docOk.load() : m_lokOk.load();
        bool ok = false;
        // Only a kind whose placement is not valid is rebuilt; a valid one is written as it
        // stands.
        if (!geldig) solver->BouwProbleem(*solver->GetDocLokCurrent(), true, ctx, ok);
    }
    // MergeKqc may change this copy when it finds the template elsewhere. The new path is then
    // recorded even if writing the output fails.
    std::string sjabloon = m_uitwissel.m_kqcPad;
    MergeKqc(*pad, sjabloon, m_afdeling->m_huidigePeriode);
    if (sjabloon != m_uitwissel.m_kqcPad) WijzigUitwissel().m_kqcPad = sjabloon;
}

bool CDruv98Doc::MergeKqc(const std::string& uitvoer, std::string& sjabloon, int periode) {
    std::string inhoud;
    int fout = 0;
    if (!ReadWholeFile(sjabloon, inhoud, &fout)) {
        // A template moved with its output: look for it beside the output.
        const std::string naast = Map(uitvoer) + Naam(sjabloon);
        // The second attempt needs a folder in both paths. With template "/oud/H4.KQC" and output
        // "/nieuw/uit.KQC" it tries "/nieuw/H4.KQC".
        if (Map(uitvoer).empty() || Map(sjabloon).empty() || !ReadWholeFile(naast, inhoud, &fout)) {
            Meld(std::string(kOpenenMislukt) + "\n" +
                 FillPlaceholders(Cat::KanBestandNietOpenen, sjabloon) + "\n" +
                 FileErrorText(fout));
            return false;
        }
        sjabloon = naast;
    }
    if (!HeeftExtensie(uitvoer, ".KQC")) {
        TheUserInterface().ShowMessage(kGeenKqcNaam);
        return false;
    }
    const int rij = FindStamklasTabelIndex();
    // The rest clusters are brought up to date before bron is built, because the merge reads them
    // through it.
    UpdateRestclusters(true);
    const CKqcSchrijfBron bron{*m_afdeling, m_restCsop.get(), m_docenten.get(), m_lokalen.get(),
                               [this, rij](int k) { return GetStamklasNaam(rij, k); }};
    // A clash between class names stops the merge before the output file is opened.
    if (const auto botsing = KqcStamklasBotsing(bron)) {
        TheUserInterface().ShowMessage(*botsing);
        return false;
    }
    // The template stays whole until the new file has taken its place.
    const std::string tekst = ::MergeKqc(inhoud, bron, periode);
    AtomicFile bestand(uitvoer);
    // Each step runs only if the one before it worked, so a partly written file is never
    // committed.
    if (bestand.IsOpen() && SaveSink(bestand).Write(tekst.data(), tekst.size()) && bestand.Commit())
        return true;
    // The number is read before Discard. If none was recorded, EIO stands in, so the message still
    // gives a cause.
    fout = bestand.errorNumber();
    bestand.Discard();
    Meld(std::string(kOpenenMislukt) + "\n" + FillPlaceholders(kNietGeschreven, uitvoer, sjabloon) +
         "\n" + FileErrorText(fout ? fout : EIO));
    return false;
}

void CDruv98Doc::OnMaakKqcPerTijdvak() {
    const int rij = FindStamklasTabelIndex();
    std::string namen;
    bool teLang = false;
    for (int k = 0; k < m_afdeling->GetAantalStamklassen(); ++k) {
        const std::string naam = GetStamklasNaam(rij, k);
        namen += naam + " ";
        // The limit is five bytes: "H4A12" passes and "H4A123" blocks the command. The message
        // lists all classes, not only the long ones.
        if (naam.size() > 5) teLang = true;
    }
    if (teLang) {
        TheUserInterface().ShowMessage(FillPlaceholders(kStamklassenTeLang, namen));
        return;
    }
    // The renames change the department: no run may read it meanwhile.
    StopRun();
    for (int s = 1; s <= m_afdeling->m_aantalVakken; ++s) {
        CVak* vak = m_afdeling->m_vakken[static_cast<std::size_t>(s)];
        // Names of four bytes or fewer are left alone. For "Wiskunde" the dialog proposes "Wisk".
        if (vak->m_naam.size() <= 4) continue;
        CWijzigVaknaamDlgData data;
        data.m_uitleg = LfToCrLf(FillPlaceholders(kVaknaamTeLang, vak->m_naam));
        data.m_naam = vak->m_naam.substr(0, 4);
        for (;;) {
            if (!TheUserInterface().RunDialog(data)) {
                // Cancelling keeps the renames already made for earlier subjects, so the views
                // must show them.
                UpdateAllViews();
                return;
            }
            // Trimming comes before the checks, so an entry of only blanks counts as empty. A
            // rejected entry stays in data and is offered again in the next round.
            const std::string naam = Getrimd(data.m_naam);
            if (naam.empty() || naam.size() > 4) {
                TheUserInterface().ShowMessage(kVaknaamOngeldig);
            } else if (VindVakNaam(*m_afdeling, naam)) {
                TheUserInterface().ShowMessage(kVaknaamBestaat);
            } else {
                vak->SetNaam(naam);
                // The subject order may depend on the name, so it has to be determined again.
                m_afdeling->InvalidateSort();
                SetModifiedFlag();
                break;
            }
        }
    }
    UpdateAllViews();
    if (m_afdeling->m_aantalPerioden > 1) TheUserInterface().ShowMessage(kPerioden);
    const auto pad = TheUserInterface().ChooseFile(KqcKeuze(true, m_uitwissel.m_kqcPad));
    if (!pad) return;
    WijzigUitwissel().m_kqcPad = *pad;
    // There must be something in front of the extension: ".KQC" alone is four characters and is
    // refused, while "h.kqc" passes.
    if (pad->size() <= 4 || !HeeftExtensie(*pad, ".KQC")) return;
    SchrijfKqcPerTijdvak(*pad);
}

// Returns at the first period that fails. Files already written for earlier periods stay: with
// three periods and a failure at p = 1, the first file exists and the third is not attempted.
bool CDruv98Doc::SchrijfKqcPerTijdvak(const std::string& pad) {
    StopRun();
    UpdateAfdeling(false);
    const int rij = FindStamklasTabelIndex();
    UpdateRestclusters(true);
    const CKqcSchrijfBron bron{*m_afdeling, m_restCsop.get(), m_docenten.get(), m_lokalen.get(),
                               [this, rij](int k) { return GetStamklasNaam(rij, k); }};
    for (int p = 0; p < m_afdeling->m_aantalPerioden; ++p) {
        const auto naam = KqcPeriodeNaam(pad, p);
        if (!naam) {
            // Periods count from 0 in the code but from 1 for the planner, hence p + 1.
            Meld(FillPlaceholders(kPeriodeNaam, IntToString(p + 1), pad));
            return false;
        }
        // Each period gets a fresh skeleton, so nothing merged for one period carries over into
        // the next file.
        if (!SchrijfTekstBestand(*naam, ::MergeKqc(MaakKqcSkelet(bron), bron, p))) return false;
    }
    return true;
}
