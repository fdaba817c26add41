// The document: construction, its parts, modes and home-class names. The
// menu commands are under commands/, one file per menu.

#include "document/Druv98Doc.h"

#include <algorithm>

#include "document/EigStore.h"
#include "document/StamklasTabel.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "model/VdcControle.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"
#include "platform/UserInterface.h"

namespace {

// Upper case in Windows-1252, as the old program's titles were.
char Hoofdletter(char c) {
    // Compared as unsigned, because a plain char may be signed and bytes from 0x80 up would then
    // be negative.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    // 0xE9 becomes 0xC9. 0xF7 is the division sign and has no capital; 0xDF, the sharp s, lies
    // below the range and stays as it is.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);
    // The capital of 0xFF lies outside its row, so no fixed offset reaches it.
    if (u == 0xFF) return static_cast<char>(0x9F);
    return c;
}

std::string Hoofdletters(std::string s) {
    for (char& c : s) c = Hoofdletter(c);
    return s;
}

bool IsWit(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsWit(s[b])) ++b;
    while (e > b && IsWit(s[e - 1])) --e;
    // For a string of only white space b has reached e, and the result is empty.
    return s.substr(b, e - b);
}

// Drops a half-made link of the table: a first group chosen without a second.
// The group keeps its mark only when another link still holds it.
void LaatHalveKoppelingVallen(CKoppelTabel& tabel, CClusterSchema::MerkMatrix& merk,
                              CAfdeling& afd) {
    const CKoppel eerste = tabel.m_nieuwEerste;
    if (eerste.vak == 0 || tabel.m_nieuwTweede.vak != 0) return;
    tabel.m_nieuwEerste = CKoppel{};
    // The pending choice is already cleared here; a position outside the mark matrix has no mark
    // to remove.
    if (eerste.vak < 0 || eerste.vak >= CClusterSchema::kVakSlots || eerste.lijn < 0 ||
        eerste.lijn >= CClusterSchema::kMatrixLijnen)
        return;
    // Links count from 1, and a group may be the first or the second of a link, so both sides are
    // compared.
    bool nogGekoppeld = false;
    for (int k = 1; k <= tabel.GetAantal(); ++k)
        if (tabel.GetEerste(k).Is(eerste.vak, eerste.lijn) ||
            tabel.GetTweede(k).Is(eerste.vak, eerste.lijn))
            nogGekoppeld = true;
    if (nogGekoppeld) return;
    merk[static_cast<std::size_t>(eerste.vak)][static_cast<std::size_t>(eerste.lijn)] = 0;
    afd.SyncVakLijn(eerste.vak, eerste.lijn);
}

}  // namespace

// Empty for any outcome other than the three listed.
std::string CVdcLeesUitkomst::Code() const {
    switch (fout) {
        case VdcLeesFout::VerkeerdeTag:
            return kCodeVerkeerdeTag;
        case VdcLeesFout::AfdelingControle:
            return kCodeAfdelingControle;
        case VdcLeesFout::Afsluiter:
            return kCodeAfsluiter;
        default:
            return {};
    }
}

// Members are initialised in the order the class declares them, and the seed reads m_clock, so
// m_clock must be declared before m_random.
CDruv98Doc::CDruv98Doc(const CDocumentOmgeving& omgeving)
    : m_omgeving(omgeving),
      m_rekenwerk(std::make_unique<CIndelerRekenwerk>()),
      m_clock(&SystemClock::Instance()),
      m_random(static_cast<unsigned>(m_clock->Seconds())) {
    if (m_omgeving.eigStore) m_scratchSave = m_omgeving.eigStore->GetInt("SCRATCHSAVE", 0, -1, '/');
    m_afdeling = std::make_unique<CAfdeling>(CAfdeling::kNieuwLijnen, CAfdeling::kNieuwCapaciteit,
                                             CAfdeling::kNieuwPerioden);
    m_runController.Reset(m_afdeling->m_periodeCapaciteit, &m_afdeling->m_aantalPerioden);
    // The rest-cluster solver comes first, since the teacher and room solvers are handed a pointer
    // to it.
    m_restCsop = MaakRestcluster(*m_afdeling);
    m_docenten = MaakDocLok(Cat::Docenten, *m_afdeling, *m_restCsop);
    m_lokalen = MaakDocLok(Cat::Lokalen, *m_afdeling, *m_restCsop);
    m_wachttijd = IniFile(ProgramPaths::IniPath()).GetInt("INDELER", "WACHTTIJD", 1000);
}

CDruv98Doc::~CDruv98Doc() {
    // A worker must not outlive the department it works on. The views may
    // be gone already, and nobody is left to read a message.
    m_sluiten = true;
    m_views = nullptr;
    StopRun();
    // Only after StopRun: the end of a SchemaMaker run still renumbers the scratch files, even
    // when the document is closing.
    GeefScratchStammenVrij();
}

std::unique_ptr<RestCSOP> CDruv98Doc::MaakRestcluster(CAfdeling& afd) const {
    return std::make_unique<RestCSOP>(afd);
}

std::unique_ptr<DocLokCSOP> CDruv98Doc::MaakDocLok(const std::string& naam, CAfdeling& afd,
                                                   RestCSOP& rest) const {
    auto solver = std::make_unique<DocLokCSOP>(afd, naam);
    solver->SetGroepen(&rest);
    return solver;
}

// Takes ownership of the new department and rebuilds what refers to the old one; null changes
// nothing. With houdDocLok the teacher and room solvers stay the same objects and are pointed at
// the new parts, otherwise they are made anew.
void CDruv98Doc::VervangAfdeling(std::unique_ptr<CAfdeling> afdeling, bool houdDocLok) {
    if (!afdeling) return;
    StopRun();
    // The old parts go while the department they were made for still lives.
    m_restCsop = MaakRestcluster(*afdeling);
    if (houdDocLok) {
        // Both pointers must be replaced: the old rest-cluster solver has just been destroyed, and
        // the old department goes below.
        for (DocLokCSOP* solver : {m_docenten.get(), m_lokalen.get()}) {
            solver->SetAfdeling(*afdeling);
            solver->SetGroepen(m_restCsop.get());
        }
    } else {
        m_docenten = MaakDocLok(Cat::Docenten, *afdeling, *m_restCsop);
        m_lokalen = MaakDocLok(Cat::Lokalen, *afdeling, *m_restCsop);
    }
    m_afdeling = std::move(afdeling);
    // The controller is given the address of the period count inside the department, so it needs
    // the new one's.
    m_runController.Reset(m_afdeling->m_periodeCapaciteit, &m_afdeling->m_aantalPerioden);
    // Cleared even when the solvers are kept. While these are false, BouwRestclusterProbleem
    // leaves teachers and rooms out of the problem.
    m_docOk = false;
    m_lokOk = false;
}

void CDruv98Doc::SetRekenwerk(std::unique_ptr<CAfdelingRekenwerk> rekenwerk) {
    if (rekenwerk) m_rekenwerk = std::move(rekenwerk);
}

void CDruv98Doc::SetRunMelder(CRunMelder* melder) {
    // A run was handed the old melder when it started, so it must end before the switch. Null
    // returns to the document's own melder, whose messages NaRun shows.
    StopRun();
    m_melder = melder ? melder : &m_eigenMelder;
}

void CDruv98Doc::SetClock(const Clock* clock) {
    // A run reads the clock until it is stopped; every later engine call is
    // handed the new one.
    StopRun();
    m_clock = clock ? clock : &SystemClock::Instance();
    // Reseeded from the new clock, so a clock with a fixed time gives a repeatable random
    // sequence.
    m_random.Seed(static_cast<unsigned>(m_clock->Seconds()));
}

void CDruv98Doc::SetPathName(const std::string& pad) {
    // The scratch files of a run are named after the path.
    StopRun();
    m_pad = pad;
    // Either separator counts, whichever comes last; a path without one is the title as a whole.
    const std::size_t slash = pad.find_last_of("/\\");
    m_titel = slash == std::string::npos ? pad : pad.substr(slash + 1);
}

void CDruv98Doc::UpdateAllViews() {
    if (m_views) m_views->UpdateAllViews();
}

void CDruv98Doc::UpdateAllViewsHint(int hintRij, const CVak* hintVak) {
    if (m_views) m_views->UpdateAllViewsHint(hintRij, hintVak);
}

Size CDruv98Doc::GetSchemaSize() const {
    const CAfdeling& afd = *m_afdeling;
    const int lijnen = afd.m_aantalLijnen;
    const int koppelingen =
        std::max(afd.m_doorsnedeKoppelingen.GetAantal(), afd.m_identiekKoppelingen->GetAantal());
    // Only links beyond the number of lines add height, and the longer of the two tables decides:
    // 14 links on 10 lines give 4 extra rows, 6 links give 0.
    const int extra = std::max(koppelingen - lijnen, 0);
    Size s;
    s.cx = (afd.m_aantalVakken + afd.m_headerColumns + m_weergave.parallelAfstand + 9) * afd.m_cellWidth +
           afd.m_leftMargin + 180;
    s.cy = afd.m_cellHeight * (afd.m_headerRows + afd.m_rows + extra + 1) + afd.m_topMargin + 30;
    return s;
}

// Not const, because asking for the size can do work: in individual mode the department is sorted
// first and a missing placement block is made. The block's first element is then the row count.
Size CDruv98Doc::GetLeerlingSchemaSize() {
    CAfdeling& afd = *m_afdeling;
    int rijen = afd.GetAantalLeerlingen();
    if (m_individueel) {
        // The sentinel is no real student, so no block is made for it and one row is enough.
        if (afd.m_huidigeLeerling == afd.GetSentinel()) {
            rijen = 1;
        } else {
            SortPakketten(false);
            if (afd.m_indeelblok.empty()) m_rekenwerk->MaakIndeelblok(afd, m_random, *m_clock);
            rijen = afd.m_indeelblok.empty() ? 0 : afd.m_indeelblok[0];
        }
    }
    Size s;
    s.cx = (afd.m_aantalVakken + afd.m_headerColumns + m_weergave.parallelAfstand + 9) * afd.m_cellWidth +
           afd.m_leftMargin + 30;
    s.cy = afd.m_cellHeight * (afd.m_headerRows + rijen + 1) + afd.m_topMargin + 30;
    return s;
}

void CDruv98Doc::EndEditModes(bool endCellEdit) {
    // Leaving an edit mode closes every editor: an editor of a pane whose
    // cells stop being editable must not stay open.
    if ((endCellEdit || m_schemaModus != 1) && m_views) m_views->EindigCelBewerking();
    // Mode 1 means that no edit mode is on. Returning here keeps a repeated call from marking the
    // document modified.
    if (m_schemaModus == 1) return;
    SetModifiedFlag();
    m_schemaModus = 1;
    CAfdeling& afd = *m_afdeling;
    LaatHalveKoppelingVallen(afd.m_doorsnedeKoppelingen, afd.m_doorsnedeMerk, afd);
    m_parallelModus = 0;
    m_parallelStap1 = 0;
    // Both entry modes go off together, which is why DocLokInvoeren sets its own flag only after
    // calling this.
    m_docentInvoer = 0;
    m_lokaalInvoer = 0;
    LaatHalveKoppelingVallen(*afd.m_identiekKoppelingen, afd.m_identiekMerk, afd);
    m_parallelStap2 = 0;
}

// A count outside 1 up to the capacity is refused before anything is touched, so a running
// computation goes on.
bool CDruv98Doc::SetAantalPerioden(int p) {
    // The period sets hold the capacity, no more.
    if (p < 1 || p > m_afdeling->m_periodeCapaciteit) return false;
    StopRun();
    m_afdeling->SetAantalPerioden(p);
    // The sorted state and the rest-cluster plan are both dropped before the views redraw, so that
    // neither is shown for the old number of periods.
    m_afdeling->InvalidateSort();
    ClearRestclusterFlags();
    UpdateAllViews();
    return true;
}

// Upper case comes first, so the extension matches in any case: "havo4.vdc" gives "HAVO4". Another
// extension stays part of the name.
std::string CDruv98Doc::GetAfdelingNaam() const {
    std::string naam = Hoofdletters(m_titel);
    if (naam.size() >= 4) {
        const std::string staart = naam.substr(naam.size() - 4);
        if (staart == ".VDC" || staart == ".QDV") naam.resize(naam.size() - 4);
    }
    return naam;
}

// The result serves as rij in GetStamklasNaam and GetStamklasIndex, where -1 means that names are
// formed from the department name and a letter.
int CDruv98Doc::FindStamklasTabelIndex() const {
    if (!m_omgeving.stamklasTabel) return -1;
    return m_omgeving.stamklasTabel->FindAfdelingByPrefix(GetAfdelingNaam());
}

std::string CDruv98Doc::GetStamklasNaam(int rij, int k) const {
    // k counts from 0: for HAVO4, k = 2 gives "HAVO4C".
    if (rij == -1) return GetAfdelingNaam() + static_cast<char>('A' + k);
    if (!m_omgeving.stamklasTabel) return {};
    return m_omgeving.stamklasTabel->GetStamklas(rij, k);
}

// The reverse of GetStamklasNaam. The result 0 stands for the first class but also for a name that
// is too short or not found, so a caller cannot tell these apart.
int CDruv98Doc::GetStamklasIndex(const std::string& naam, int rij) const {
    const std::string s = Trim(naam);
    if (s.size() < 2) return 0;
    if (rij == -1) {
        // Only the last character decides, in either case: " havo4c " gives 2.
        const char c = Hoofdletter(s.back());
        return c >= 'A' && c <= 'Z' ? c - 'A' : 0;
    }
    if (!m_omgeving.stamklasTabel) return 0;
    return std::max(m_omgeving.stamklasTabel->FindStamklas(s, rij), 0);
}

bool CDruv98Doc::HeeftStamklasParallel() const {
    const CAfdeling& afd = *m_afdeling;
    const CVak* stam = afd.m_stamVak;
    if (!stam) return false;
    const int s = stam->m_nummer;
    // Lines run from 1, so the highest usable index is kMatrixLijnen - 1; the cap keeps a larger
    // number of home classes inside the matrices.
    const int klassen = std::min(afd.GetAantalStamklassen(), CClusterSchema::kMatrixLijnen - 1);
    for (int l = 1; l <= klassen; ++l)
        if (afd.m_doorsnedeMerk[s][l] || afd.m_identiekMerk[s][l]) return true;
    return false;
}

bool CDruv98Doc::IsVersionBefore(int major, int minor) const {
    // The minor number counts only when the majors are equal: 2.9 is before 3.0, but 3.10 is not
    // before 3.2.
    return m_versieMajor < major || (m_versieMajor == major && m_versieMinor < minor);
}

// The run is stopped once, at this call, so fetch the reference anew for each change instead of
// keeping it across the start of another run.
CUitwisselToestand& CDruv98Doc::WijzigUitwissel() {
    StopRun();
    return m_uitwissel;
}
