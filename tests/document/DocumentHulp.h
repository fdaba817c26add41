/*
 * Builds departments inside a document, writes a document to bytes in memory and compares two
 * documents part by part. Subjects are made first, then the students that point to them, then the
 * holders in the solvers, which refer to subjects by number; VulRijk walks that whole path and
 * ends by updating the document. A round trip saves with Bewaar, reads the bytes into a second
 * document and gives both to ExpectGelijk. Failed checks inside these helpers are recorded in the
 * calling test, but an ASSERT ends only the helper it stands in, so the test itself goes on.
 */
#pragma once
// Shared pieces of the document tests: a rich department in a document, a
// field-by-field comparison of two documents, a recording stand-in for the
// views, and the fixture that gives a document its clock and views.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/TempHome.h"
#include "document/VdcBestand.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "platform/Archive.h"
#include "platform/Clock.h"
#include "support/ManualClock.h"
#include "support/ScriptedUserInterface.h"

// Counts the calls a document makes to its views and draws nothing; only modus holds a last value
// instead of a count. The counters are open, so a test can set them back to zero between two steps
// and check the second step alone.
struct TViews : CDocumentViews {
    void UpdateAllViews() override { ++updates; }
    void EindigCelBewerking() override { ++celEinde; }
    void SetStatistiekModus(int m) override { modus = m; }
    void StartRunTimer() override { ++timerStarts; }
    void StopRunTimer() override { ++timerStops; }
    int updates = 0;
    int celEinde = 0;
    int modus = 0;
    int timerStarts = 0;
    int timerStops = 0;
};

// A derived fixture declares its document after these members, so that the
// document goes first.
class DocumentTest : public ::testing::Test {
  protected:
    // The document receives the addresses of fixture members, which is why it may not outlive
    // them. A second document made inside a test needs its own call.
    void Richt(CDruv98Doc& d) {
        d.SetClock(&klok);
        d.SetViews(&views);
    }

    TempHome home;
    ScopedScriptedUi ui;
    // The start time is fixed, so the time a document reads here does not depend on when the test
    // runs.
    ManualClock klok{1700000000};
    TViews views;
};

// Lines count from 1, and an empty list leaves the subject without groups. The norms are not set
// here; a test that needs them calls InitVakNormen itself, after the lines and hours are in place.
inline CVak* MaakVak(CAfdeling& afd, const std::string& naam, std::vector<int> lijnen, int basis) {
    CVak* v = afd.AddVakNaam(naam);
    for (int l : lijnen) v->Place(l);
    // Hours that differ between the periods.
    for (int t = 0; t < afd.m_aantalPerioden; ++t)
        afd.SetVakPeriodeWaarde(v, (basis + t) % 4 + 1, t);
    return v;
}

inline CLeerling* MaakLeerling(CAfdeling& afd, const std::string& achternaam,
                               const std::string& voornaam, int geslacht, int kans,
                               std::vector<std::pair<CVak*, int>> vakken, int stamklas) {
    CLeerling* ll = afd.AddLeerling(achternaam, voornaam, geslacht, "", kans);
    for (auto [v, lijn] : vakken) {
        ll->AddVak(v);
        ll->SetCluster(v, lijn);
    }
    ll->SetStamklas(stamklas);
    return ll;
}

// A teacher or room taking these (subject number, group) slots, through the
// solver's own entry.
inline void VoegHouderToe(DocLokCSOP& solver, const std::string& code,
                          std::vector<std::pair<int, int>> slots) {
    DocLokCSOPState& state = solver.ZorgStates();
    // All slots go into the same state, in the order given. Group 0 leaves the choice of group to
    // a later placement, and a subject may appear twice when the holder takes two of its groups. A
    // refused slot fails the test, but the slots after it are still tried.
    for (auto [vak, groep] : slots) EXPECT_TRUE(solver.VoegPlaatsingToe(code, vak, groep, state));
}

// The holders in order, each with its slots' subject numbers and groups.
struct THouderSlots {
    std::string code;
    std::vector<std::pair<int, int>> slots;
    // Compares member by member, so the order of the slots counts as well as their content.
    friend bool operator==(const THouderSlots&, const THouderSlots&) = default;
};

inline std::vector<THouderSlots> Houders(const DocLokCSOP& solver) {
    std::vector<THouderSlots> uit;
    // The groups are kept in the solver's current state and not in the holder, which knows only
    // its subjects. Without a state every slot gets group 0, so a solver that has placed nothing
    // can still be listed and compared.
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    // Holders are numbered from 1, their slots from 0.
    for (int h = 1; h <= solver.GetAantalHouders(); ++h) {
        const DocLokHouder& houder = solver.GetHouder(h);
        THouderSlots t{houder.m_code, {}};
        for (int s = 0; s < houder.m_aantal; ++s)
            t.slots.push_back({houder.GetVak(s), state ? state->GetGroep(h, s) : 0});
        uit.push_back(t);
    }
    return uit;
}

// Students with pins and kans, subjects on many lines, both kinds of links,
// three home classes, more than 20 periods by default, and every document
// item set away from its default.
inline void VulRijk(CDruv98Doc& doc, int capaciteit = 25, int perioden = 22) {
    // The replacement comes first: a reference or subject pointer taken from the previous
    // department would not belong to the new one.
    doc.VervangAfdeling(std::make_unique<CAfdeling>(8, capaciteit, perioden));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(3);
    CVak* wi = MaakVak(afd, "wi", {1, 2, 3}, 0);
    CVak* ak = MaakVak(afd, "ak", {2, 4}, 1);
    CVak* du = MaakVak(afd, "du", {5}, 2);
    CVak* ec = MaakVak(afd, "ec", {1, 6, 7}, 3);
    CVak* gs = MaakVak(afd, "gs", {}, 1);
    gs->ClearPlacement();
    gs->m_klasIndex = 2;
    CVak* na = MaakVak(afd, "na", {3, 8}, 2);
    // A fixed group and a blocked line, held by the fixed matrix.
    afd.m_vastMerk[ak->m_nummer][4] = 1;
    afd.SyncVakLijn(ak->m_nummer, 4);
    afd.m_vastMerk[du->m_nummer][6] = 1;
    afd.SyncVakLijn(du->m_nummer, 6);

    CLeerling* a =
        MaakLeerling(afd, "Jansen", "Ren\xE9\x65", 0, 50, {{wi, 1}, {ak, 2}, {ec, 6}, {gs, 0}}, 0);
    a->SetVorigeKlas("3a");
    a->m_kqcRecords = "K3 0101 Jansen                ";
    // This call toggles, so a second one for the same subject would take the pin away again.
    a->ToggleVast(wi);
    CLeerling* b = MaakLeerling(afd, "M\xFCller", "Bo", 1, 100, {{wi, 3}, {du, 5}, {na, 8}}, 1);
    b->ToggleVast(na);
    CLeerling* c = MaakLeerling(afd, "de Vries", "Cas", 1, 75, {{ak, 4}, {ec, 7}, {na, 3}}, 2);
    c->ToggleVast(afd.m_stamVak);
    c->SetVorigeKlas("3c");
    MaakLeerling(afd, "Bakker", "Dee", 0, 100, {{wi, 2}, {du, 5}, {ec, 1}}, 0);
    // The edge case of a student with no subjects and no home class.
    MaakLeerling(afd, "Smit", "Eef", 0, 100, {}, -1);
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        // The first student gets number 1001 and database number 501. The two series differ, so a
        // mix-up shows, and 501 is also the key put into the student records further down.
        afd.GetLeerling(i)->m_nummer = std::to_string(1000 + i);
        afd.GetLeerling(i)->m_dbNummer = 500 + i;
    }

    // Two links from one group, so that their order shows.
    afd.m_doorsnedeKoppelingen.AddKoppel(wi->m_nummer, 1, ak->m_nummer, 4);
    afd.m_doorsnedeKoppelingen.AddKoppel(wi->m_nummer, 1, na->m_nummer, 8);
    afd.m_identiekKoppelingen->AddKoppel(ec->m_nummer, 7, na->m_nummer, 3);

    afd.m_maxima(wi->m_nummer, 2) = 18;
    afd.m_optima(ec->m_nummer, 7) = 11;
    afd.m_standaardMaximum = 32;
    afd.m_strafLeegloopKlassencluster = 7;
    afd.m_strafGeenKlassencluster = 9999;
    afd.m_klassenclusterLijn = 5;
    afd.m_cellWidth = 40;
    afd.m_cellHeight = 21;

    CUitwisselToestand& uitwissel = doc.WijzigUitwissel();
    uitwissel.m_kqcPad = "/data/les.kqc";
    EXPECT_TRUE(uitwissel.SetDsn("ZarvoTest"));
    uitwissel.m_uitDatabase = 1;
    // The keys go in out of order, so the comparison does not lean on sorted insertion. Lesson 7
    // leads to 70, which is in turn the key in the lesson records.
    uitwissel.m_dbIdMap.m_lesnummers.Insert(7, 70);
    uitwissel.m_dbIdMap.m_lesnummers.Insert(3, 30);
    uitwissel.m_dbIdMap.m_lesnummers.Insert(9, 90);
    uitwissel.m_dbIdMap.m_lesRecords.Insert(70, 0);
    uitwissel.m_dbIdMap.m_leerlingRecords.Insert(501, 1);
    uitwissel.m_dbIdMap.m_nieuweStijl = 1;
    doc.m_docOk = 1;
    doc.m_reserveTekst = "YY";
    CLettertype font;
    font.m_naam = "Tahoma";
    font.m_hoogte = -13;
    font.m_gewicht = 700;
    font.m_cursief = 1;
    doc.m_font = font;

    DocLokCSOP& docenten = doc.GetDocenten();
    VoegHouderToe(docenten, "JAN", {{wi->m_nummer, 1}, {wi->m_nummer, 2}});
    VoegHouderToe(docenten, "PIET", {{ak->m_nummer, 4}});
    // SetGroepNaam wants the position of a group within its subject and not its line, hence the
    // conversion. This teacher also holds a slot on the same group, whereas L2 below is only a
    // fixed name without a holder, so both cases pass through the file.
    docenten.SetGroepNaam(wi->m_nummer, docenten.PositieInVak(wi->m_nummer, 2), "JAN");
    DocLokCSOP& lokalen = doc.GetLokalen();
    VoegHouderToe(lokalen, "L1", {{ec->m_nummer, 6}});
    lokalen.SetGroepNaam(ec->m_nummer, lokalen.PositieInVak(ec->m_nummer, 7), "L2");

    doc.UpdateAfdeling(false);
}

// Nothing reaches the disk; the target is only a name handed to the writer. If writing fails the
// test fails, yet the bytes collected so far are still returned.
inline std::vector<std::uint8_t> Bewaar(CDruv98Doc& doc, const std::string& doel = "x.vdc") {
    MemorySink sink;
    EXPECT_TRUE(doc.SchrijfDocument(sink, doel));
    return sink.bytes();
}

// Where the settings block after the trailer begins: its tag, with a length
// that reaches the end of the file; the file's size when there is none.
inline std::size_t InstellingenBlok(const std::vector<std::uint8_t>& b) {
    // Reads four bytes with the lowest first: 01 02 00 00 gives 513. The top byte is made unsigned
    // before its shift, because a value of 128 or more would otherwise run into the sign bit of an
    // int.
    auto i32 = [&b](std::size_t p) {
        return static_cast<std::uint32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16) |
               static_cast<std::uint32_t>(b[p + 3]) << 24;
    };
    // The head of the block takes 12 bytes, with the tag at 0 and the length at 8, so the search
    // starts 12 bytes before the end and moves backwards. Fewer than 12 bytes cannot hold a head,
    // and the loop is then skipped.
    for (std::size_t p = b.size() >= 12 ? b.size() - 12 : 0; b.size() >= 12; --p) {
        // The tag alone could turn up by chance in other data, so the length must also fit
        // exactly: in a file of 100 bytes a block at 60 needs length 28.
        if (i32(p) == static_cast<std::uint32_t>(kInstellingenTag) &&
            p + 12 + i32(p + 8) == b.size())
            return p;
        // The position is unsigned; stepping below zero would wrap to a huge index.
        if (p == 0) break;
    }
    return b.size();
}

// The tree is taken by value, so the enumeration is built in a copy and the trees of a const
// document can be passed.
inline std::vector<std::pair<std::int32_t, std::int32_t>> Inhoud(BBoom boom) {
    std::vector<std::pair<std::int32_t, std::int32_t>> uit;
    boom.MakeEnumeratie();
    for (int i = 0; i < boom.GetEnumeratieCount(); ++i) {
        std::int32_t w = 0;
        const std::int32_t k = boom.GetEnumeratieElement(i);
        boom.Lookup(k, w);
        uit.push_back({k, w});
    }
    return uit;
}

inline void ExpectKoppelingenGelijk(const CKoppelTabel& a, const CKoppelTabel& b) {
    // Unequal counts end the comparison here, before a link is asked for that one table lacks.
    // Links are compared by number, so their order matters too.
    ASSERT_EQ(a.GetAantal(), b.GetAantal());
    for (int k = 1; k <= a.GetAantal(); ++k) {
        EXPECT_TRUE(a.GetEerste(k).Is(b.GetEerste(k).vak, b.GetEerste(k).lijn)) << "link " << k;
        EXPECT_TRUE(a.GetTweede(k).Is(b.GetTweede(k).vak, b.GetTweede(k).lijn)) << "link " << k;
    }
}

// The bounds come from the first matrix, so the second must be at least as large. Only the first
// difference is reported.
inline ::testing::AssertionResult MatrixGelijk(const CClusterSchema::MerkMatrix& a,
                                               const CClusterSchema::MerkMatrix& b) {
    for (std::size_t v = 0; v < a.size(); ++v)
        for (std::size_t l = 0; l < a[v].size(); ++l)
            if (a[v][l] != b[v][l])
                return ::testing::AssertionFailure() << "differs at (" << v << ", " << l << ")";
    return ::testing::AssertionSuccess();
}

// Every stored field of two documents, by subject number and student number.
inline void ExpectGelijk(const CDruv98Doc& x, const CDruv98Doc& y) {
    const CAfdeling& a = x.GetAfdeling();
    const CAfdeling& b = y.GetAfdeling();
    EXPECT_EQ(x.m_versieMajor, y.m_versieMajor);
    EXPECT_EQ(x.m_versieMinor, y.m_versieMinor);
    EXPECT_EQ(a.m_periodeCapaciteit, b.m_periodeCapaciteit);
    // The sizes are asserted because the loops below use those of the first document to index
    // both.
    ASSERT_EQ(a.m_aantalPerioden, b.m_aantalPerioden);
    ASSERT_EQ(a.m_aantalVakken, b.m_aantalVakken);
    ASSERT_EQ(a.m_aantalLijnen, b.m_aantalLijnen);
    const int lijnen = a.m_aantalLijnen;
    for (int n = 1; n <= a.m_aantalVakken; ++n) {
        SCOPED_TRACE("subject " + std::to_string(n));
        const CVak* va = a.VindVakNummer(n);
        const CVak* vb = b.VindVakNummer(n);
        ASSERT_TRUE(va && vb);
        EXPECT_EQ(va->m_naam, vb->m_naam);
        EXPECT_EQ(va->m_positie, vb->m_positie);
        EXPECT_EQ(va->IsKlassikaal(), vb->IsKlassikaal());
        EXPECT_EQ(va->m_klasIndex, vb->m_klasIndex);
        for (int t = 0; t < a.m_aantalPerioden; ++t) EXPECT_EQ(va->GetUren(t), vb->GetUren(t));
        for (int l = 1; l <= lijnen; ++l) {
            EXPECT_EQ(va->IsPlacedAt(l), vb->IsPlacedAt(l)) << "line " << l;
            EXPECT_EQ(va->IsVast(l), vb->IsVast(l)) << "line " << l;
            EXPECT_EQ(va->IsGevlagd(l), vb->IsGevlagd(l)) << "line " << l;
            EXPECT_EQ(a.m_maxima(n, l), b.m_maxima(n, l));
            EXPECT_EQ(a.m_optima(n, l), b.m_optima(n, l));
            EXPECT_EQ(x.GetDocenten().GetVasteCode(n, l), y.GetDocenten().GetVasteCode(n, l));
            EXPECT_EQ(x.GetLokalen().GetVasteCode(n, l), y.GetLokalen().GetVasteCode(n, l));
        }
    }
    // Zero stands for no home-class subject: two documents without one are equal, and one with
    // against one without differs.
    EXPECT_EQ(a.m_stamVak ? a.m_stamVak->m_nummer : 0, b.m_stamVak ? b.m_stamVak->m_nummer : 0);
    EXPECT_EQ(a.m_standaardMaximum, b.m_standaardMaximum);
    ASSERT_EQ(a.GetAantalLeerlingen(), b.GetAantalLeerlingen());
    for (int i = 1; i <= a.GetAantalLeerlingen(); ++i) {
        SCOPED_TRACE("student " + std::to_string(i));
        const CLeerling& la = *a.GetLeerling(i);
        const CLeerling& lb = *b.GetLeerling(i);
        EXPECT_EQ(la.GetAchternaam(), lb.GetAchternaam());
        EXPECT_EQ(la.GetVoornaam(), lb.GetVoornaam());
        EXPECT_EQ(la.GetVorigeKlas(), lb.GetVorigeKlas());
        EXPECT_EQ(la.m_geslacht, lb.m_geslacht);
        EXPECT_EQ(la.GetKans(), lb.GetKans());
        EXPECT_EQ(la.m_nummer, lb.m_nummer);
        EXPECT_EQ(la.m_dbNummer, lb.m_dbNummer);
        EXPECT_EQ(la.m_kqcRecords, lb.m_kqcRecords);
        EXPECT_EQ(la.GetStamklas(), lb.GetStamklas());
        for (int n = 1; n <= a.m_aantalVakken; ++n) {
            // A student must be asked with the subject pointer of its own department, so the same
            // number is looked up in both.
            const CVak* va = a.VindVakNummer(n);
            const CVak* vb = b.VindVakNummer(n);
            EXPECT_EQ(la.HasVak(va), lb.HasVak(vb)) << "subject " << n;
            EXPECT_EQ(la.GetCluster(va), lb.GetCluster(vb)) << "subject " << n;
            EXPECT_EQ(la.GetVastLijn(va), lb.GetVastLijn(vb)) << "subject " << n;
        }
    }
    ExpectKoppelingenGelijk(a.m_doorsnedeKoppelingen, b.m_doorsnedeKoppelingen);
    ExpectKoppelingenGelijk(*a.m_identiekKoppelingen, *b.m_identiekKoppelingen);
    // The fixed matrix is not compared: the file keeps one mark per group,
    // so a fixed mark under a link mark comes back as the link's alone.
    EXPECT_TRUE(MatrixGelijk(a.m_leerlingVastMerk, b.m_leerlingVastMerk));
    EXPECT_TRUE(MatrixGelijk(a.m_doorsnedeMerk, b.m_doorsnedeMerk));
    EXPECT_TRUE(MatrixGelijk(a.m_identiekMerk, b.m_identiekMerk));
    EXPECT_EQ(a.GetAantalStamklassen(), b.GetAantalStamklassen());
    EXPECT_EQ(a.m_klassenclusterMaken, b.m_klassenclusterMaken);
    EXPECT_EQ(a.m_strafLeegloopKlassencluster, b.m_strafLeegloopKlassencluster);
    EXPECT_EQ(a.m_strafGeenKlassencluster, b.m_strafGeenKlassencluster);
    EXPECT_EQ(a.m_klassenclusterLijn, b.m_klassenclusterLijn);
    EXPECT_EQ(a.m_cellWidth, b.m_cellWidth);
    EXPECT_EQ(a.m_cellHeight, b.m_cellHeight);
    // Looks at the second document alone: its student grid must have taken over the cell width of
    // its department. The document that was read back therefore belongs in second place.
    EXPECT_EQ(b.GetLeerlingGrid().m_cellWidth, b.m_cellWidth);

    EXPECT_EQ(x.m_font, y.m_font);
    const CUitwisselToestand& ux = x.GetUitwissel();
    const CUitwisselToestand& uy = y.GetUitwissel();
    EXPECT_EQ(ux.m_kqcPad, uy.m_kqcPad);
    EXPECT_EQ(ux.GetDsn(), uy.GetDsn());
    EXPECT_EQ(ux.m_uitDatabase, uy.m_uitDatabase);
    EXPECT_EQ(Inhoud(ux.m_dbIdMap.m_lesnummers), Inhoud(uy.m_dbIdMap.m_lesnummers));
    EXPECT_EQ(Inhoud(ux.m_dbIdMap.m_lesRecords), Inhoud(uy.m_dbIdMap.m_lesRecords));
    EXPECT_EQ(Inhoud(ux.m_dbIdMap.m_leerlingRecords), Inhoud(uy.m_dbIdMap.m_leerlingRecords));
    EXPECT_EQ(ux.m_dbIdMap.m_nieuweStijl, uy.m_dbIdMap.m_nieuweStijl);
    EXPECT_EQ(x.IsDocOK(), y.IsDocOK());
    EXPECT_EQ(x.IsLokOK(), y.IsLokOK());
    EXPECT_EQ(x.m_reserveTekst, y.m_reserveTekst);
    EXPECT_EQ(Houders(x.GetDocenten()), Houders(y.GetDocenten()));
    EXPECT_EQ(Houders(x.GetLokalen()), Houders(y.GetLokalen()));
}
