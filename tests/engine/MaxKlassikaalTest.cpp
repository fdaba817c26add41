/*
 * Tests the search that makes groups identical to home classes: its weights, its refusals, single
 * moves, whole runs and its three dialogs. Most tests build a small department, make an engine
 * over it and start Run with a Volger attached. Run works until it is stopped or has nothing to
 * try, so the Volger's hooks steer it from inside: they request the stop, queue an escape or
 * advance the test clock when a text or percentage arrives. Afterwards the link table, the marks,
 * the best list and the recorded texts are checked against each other. Lines and table positions
 * count from 1, home classes in a move from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/MaxKlassikaal.h"
#include "engine/MaxKlassikaalDialogen.h"
#include "engine/MaxKlassikaalFixture.h"
#include "model/Catalogus.h"
#include "model/KoppelTabel.h"
#include "model/NaamLijst.h"
#include "model/TekstHulp.h"
#include "support/ScriptedUserInterface.h"

namespace {

// Records the texts; acts on a text or a percentage when asked to.
class Volger : public CVoortgangObserver {
  public:
    // The number itself is dropped; tests use the call as a tick, for instance to let time pass on
    // the test clock during the search.
    void Percentage(std::int32_t) override {
        if (bijPercentage) bijPercentage();
    }
    void TekstRegel(const std::string& tekst) override {
        // The text is stored before the hook runs, so a hook that stops the search still leaves
        // its own trigger in the record.
        teksten.push_back(tekst);
        if (bijTekst) bijTekst(tekst);
    }
    // Counts whole-text matches only, so texts with numbers filled in must be passed fully filled
    // in.
    int Aantal(const std::string& tekst) const {
        int n = 0;
        for (const std::string& t : teksten) n += t == tekst;
        return n;
    }
    std::vector<std::string> teksten;
    // Both hooks are optional and run in the middle of the search, on the caller's stack. What
    // they capture by reference must live until the observer has been removed.
    std::function<void(const std::string&)> bijTekst;
    std::function<void()> bijPercentage;
};

bool IsVerbetering(const std::string& tekst) {
    // Searching backwards from position 0 can match at the start only, which makes this a prefix
    // test; the number that follows differs from text to text.
    return tekst.rfind("Verbetering nr. ", 0) == 0;
}

// The identiek marks say exactly which groups have a link, and every
// subject's own marks follow the matrices.
::testing::AssertionResult MerkenKloppen(const CAfdeling& afd) {
    // The expected mark is worked out afresh from the link table for each subject and line, so a
    // mark left behind by an undo shows up as well as one that was never set. A group counts as
    // linked whichever side of the link it is on.
    const CKoppelTabel& tabel = *afd.m_identiekKoppelingen;
    for (int v = 1; v <= afd.m_aantalVakken; ++v) {
        const CVak* vak = afd.VindVakNummer(v);
        for (int l = 1; l <= afd.m_aantalLijnen; ++l) {
            bool gekoppeld = false;
            for (int k = 1; k <= tabel.GetAantal(); ++k)
                gekoppeld |= tabel.GetEerste(k).Is(v, l) || tabel.GetTweede(k).Is(v, l);
            if ((afd.m_identiekMerk[v][l] != 0) != gekoppeld)
                return ::testing::AssertionFailure()
                       << "identiek mark of (" << v << ", " << l << ") is "
                       << int(afd.m_identiekMerk[v][l]) << ", linked " << gekoppeld;
            // A number for which no subject is found skips this second check; its identiek mark
            // has been compared above all the same.
            if (vak && vak->HasMark(l) != afd.HeeftMatrixMerk(v, l))
                return ::testing::AssertionFailure()
                       << "subject mark of (" << v << ", " << l << ") off its matrices";
        }
    }
    return ::testing::AssertionSuccess();
}

// Runs until the first cycle has been searched through.
void RunEenRonde(MkAfdeling& m, CMaxKlassikaal& mk, Volger& volger) {
    // This replaces a text hook the caller may have set. Without the stop the search would go on
    // with a next cycle, as long as there is anything to link.
    volger.bijTekst = [&](const std::string& t) {
        if (t == Cat::ZoekruimteDoorzocht) m.b.stop.request_stop();
    };
    mk.AddObserver(&volger);
    mk.Run(m.b.Context());
    mk.RemoveObserver(&volger);
}

}  // namespace

// The three sources are tried per group: ne3 finds 500 in the group list, ne4 is not there and
// takes 200 from ne, and en3 is in neither list and gets the default 1000.
TEST(MaxKlassikaalGewichten, TakenFromGroupListThenSubjectListThenDefaultAndWrittenBack) {
    MkAfdeling m;
    CVak* leeg = m.b.Vak("ak", {});
    CVak* klas = m.b.Vak("lo", {1});
    klas->ClearPlacement();
    m.groepen.Insert("ne3", 500);
    m.vakken.Insert("ne", 200);
    m.vakken.Insert("fa", 300);
    m.vakken.Insert("ak", 42);
    {
        // The engine lives in this inner block because the weights go back to the lists when it is
        // destroyed; the lookups below would otherwise see the old lists.
        auto mk = m.Engine(1000);
        const std::vector<CMkVak>& r = mk->GetVakken();
        // stam first, then the subjects in slot order; the class-wide one is left out.
        ASSERT_EQ(r.size(), 5u);
        EXPECT_EQ(r[0].m_vak, m.afd().m_stamVak);
        EXPECT_EQ(r[1].m_vak, m.ne);
        EXPECT_EQ(r[4].m_vak, leeg);
        EXPECT_EQ(r[1].m_groepen[0].m_gewicht, 500);  // "ne3"
        EXPECT_EQ(r[1].m_groepen[1].m_gewicht, 200);  // "ne"
        EXPECT_EQ(r[2].m_groepen[0].m_gewicht, 1000);
        EXPECT_EQ(r[3].m_groepen[0].m_gewicht, 300);
        // Changed in the engine alone, to show that the lists receive the current weights and not
        // the ones that were read.
        mk->GetVakken()[2].m_groepen[1].m_gewicht = 500;  // en4
    }
    // Every group by name and line character, every subject with the average
    // of its groups; a subject without groups keeps its weight.
    std::int32_t w = 0;
    for (auto [naam, gewicht] : std::vector<std::pair<std::string, int>>{{"ne3", 500},
                                                                         {"ne4", 200},
                                                                         {"en3", 1000},
                                                                         {"en4", 500},
                                                                         {"fa5", 300},
                                                                         {"stam1", 1000}}) {
        ASSERT_TRUE(m.groepen.Lookup(naam, w)) << naam;
        EXPECT_EQ(w, gewicht) << naam;
    }
    // The averages: ne is (500 + 200) / 2 = 350, replacing the 200 that was put in, and en is
    // (1000 + 500) / 2 = 750. Ak has no groups to average and stays at 42.
    for (auto [naam, gewicht] : std::vector<std::pair<std::string, int>>{
             {"ne", 350}, {"en", 750}, {"fa", 300}, {"ak", 42}, {"stam", 1000}}) {
        ASSERT_TRUE(m.vakken.Lookup(naam, w)) << naam;
        EXPECT_EQ(w, gewicht) << naam;
    }
    EXPECT_FALSE(m.groepen.Lookup("lo1", w));
    EXPECT_FALSE(m.vakken.Lookup("lo", w));
    // Two groups each for stam, ne and en and one for fa make 7, so the subject that was left out
    // has added nothing.
    EXPECT_EQ(m.groepen.GetCount(), 7);  // stam1 and stam2 too
}

// Every case but the last breaks one condition in a fresh department; the last shows that a
// changed subject order alone is no reason to refuse.
TEST(MaxKlassikaalCheck, RefusesWithoutStamOrWithHomeClassesOffTheirLines) {
    {
        MkAfdeling m;
        EXPECT_EQ(m.Engine()->Check(), "");
        EXPECT_EQ(MaxKlassikaalNietMogelijk(m.afd()), "");
        m.afd().m_klassenclusterMaken = true;
        EXPECT_EQ(MaxKlassikaalNietMogelijk(m.afd()), Cat::MaxKlassikaalNietMogelijk);
        // Switched back first, so that the next refusal can only come from the coupled subject.
        m.afd().m_klassenclusterMaken = false;
        m.afd().m_stamklasKoppelVak = m.ne->m_nummer;
        EXPECT_EQ(MaxKlassikaalNietMogelijk(m.afd()), Cat::MaxKlassikaalNietMogelijk);
    }
    {
        MkAfdeling m;
        m.afd().m_stamVak = nullptr;
        EXPECT_EQ(m.Engine()->Check(), Cat::VdcNietCorrect);
    }
    {
        // Home class B moved to line 3.
        MkAfdeling m;
        CAfdeling& afd = m.afd();
        CVak* stam = afd.m_stamVak;
        afd.m_vastMerk[stam->m_nummer][2] = 0;
        afd.SyncVakLijn(stam->m_nummer, 2);
        stam->Unplace(2);
        stam->Place(3);
        // There are still two home classes after the move, so the refusal below comes from where
        // they stand and not from how many there are.
        ASSERT_EQ(afd.GetAantalStamklassen(), 2);
        const std::string fout = m.Engine()->Check();
        EXPECT_NE(fout.find("stamklas B staat niet op clusterlijn 2"), std::string::npos) << fout;
    }
    {
        // A sort that put another subject before stam does not make the
        // document look like an old one.
        MkAfdeling m;
        CAfdeling& afd = m.afd();
        // A subject also stores its own slot, so swapping the two pointers means setting both
        // positions again. Stam now sits in slot 2, yet the engine must still list it first.
        std::swap(afd.m_vakken[1], afd.m_vakken[2]);
        afd.m_vakken[1]->m_positie = 1;
        afd.m_vakken[2]->m_positie = 2;
        auto mk = m.Engine();
        EXPECT_EQ(mk->GetVakken()[0].m_vak, afd.m_stamVak);
        EXPECT_EQ(mk->GetVakken()[1].m_vak, m.ne);
        EXPECT_EQ(mk->Check(), "");
    }
}

// Quality is the cost of the assignment plus the weight of each group not linked to a home class,
// so lower is better. With ne3, ne4, en3, en4 and fa5 at 1000 each it starts 5000 above the cost,
// and two links bring that down to 3000.
TEST(MaxKlassikaalZetten, LinkMarksAndQualityFollowTheMoves) {
    MkAfdeling m;
    CAfdeling& afd = m.afd();
    m.b.Vast(m.ne, 3);
    auto mk = m.Engine();
    m.b.Sorteer();
    ASSERT_TRUE(m.b.indeler().Indelen());
    // Five groups unlinked at 1000 each; stam's own groups do not count.
    EXPECT_DOUBLE_EQ(mk->Kwaliteit(), afd.m_kosten + 5000);

    const CMkZet ne3A = MkAfdeling::Zet(*mk, m.ne, 3, 0);
    const CMkZet en4A = MkAfdeling::Zet(*mk, m.en, 4, 0);
    ASSERT_TRUE(mk->ApplyZet(ne3A));
    // The move names home class 0, while the table gives the line of that class in stam, which is
    // 1.
    EXPECT_EQ(m.StamLijn(m.ne, 3), 1);
    // A new link makes the earlier sort out of date.
    EXPECT_FALSE(afd.IsGesorteerd());
    // A link that is there already changes nothing.
    EXPECT_FALSE(mk->ApplyZet(ne3A));
    EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 1);
    ASSERT_TRUE(mk->ApplyZet(en4A));
    EXPECT_TRUE(MerkenKloppen(afd));
    EXPECT_DOUBLE_EQ(mk->Kwaliteit(), afd.m_kosten + 3000);

    // Home class A keeps its mark while ne3 is still linked to it.
    ASSERT_TRUE(mk->UndoZet(en4A));
    // Undoing a link that is no longer there is refused, just as applying one twice is. The return
    // value thus tells whether the table has changed.
    EXPECT_FALSE(mk->UndoZet(en4A));
    EXPECT_EQ(afd.m_identiekMerk[afd.m_stamVak->m_nummer][1], 1);
    EXPECT_EQ(afd.m_identiekMerk[m.en->m_nummer][4], 0);
    EXPECT_TRUE(MerkenKloppen(afd));
    ASSERT_TRUE(mk->UndoZet(ne3A));
    EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 0);
    EXPECT_TRUE(MerkenKloppen(afd));
    EXPECT_TRUE(m.ne->IsVast(3));  // the planner's fixed group stays fixed
}

// Four links go in, three of them with stam and one between fa5 and en3. Only the last may
// survive, and ne3 must lose both of its classes.
TEST(MaxKlassikaalZetten, VerwijderAlleUnlinksEveryHomeClassLinkOnly) {
    MkAfdeling m;
    CAfdeling& afd = m.afd();
    auto mk = m.Engine();
    ASSERT_TRUE(mk->ApplyZet(MkAfdeling::Zet(*mk, m.ne, 3, 0)));
    ASSERT_TRUE(mk->ApplyZet(MkAfdeling::Zet(*mk, m.ne, 3, 1)));  // on two classes
    ASSERT_TRUE(mk->ApplyZet(MkAfdeling::Zet(*mk, m.en, 4, 1)));
    ASSERT_TRUE(afd.m_identiekKoppelingen->AddKoppel(m.fa->m_nummer, 5, m.en->m_nummer, 3));
    mk->VerwijderAlle();
    EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 1);
    // FindKoppel returns the position in the table. The remaining link was added fourth and is now
    // first, so the table has closed up.
    EXPECT_EQ(afd.m_identiekKoppelingen->FindKoppel(m.fa->m_nummer, 5, m.en->m_nummer, 3), 1);
    EXPECT_TRUE(MerkenKloppen(afd));
}

// Fills the table to its limit before the search starts, so that every move it tries must fail.
// The search has to get through its cycle all the same and report the full table as text to the
// observer.
TEST(MaxKlassikaalZetten, AFullLinkTableRefusesTrialsWithoutAMessageBox) {
    ScopedScriptedUi ui;
    IndeelBouwer b(20);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2);
    CVak* x = b.Vak("x", {});
    CVak* y = b.Vak("y", {});
    CVak* z = b.Vak("z", {});
    CVak* w = b.Vak("w", {3, 4});
    for (int i = 0; i < 4; ++i) b.Leerling("L" + IntToString(i), {w});
    CKoppelTabel& tabel = *afd.m_identiekKoppelingen;
    // One pair of subjects on 20 lines gives 20 x 20 = 400 different links, so two pairs are
    // needed to reach 800.
    for (CVak* ander : {y, z})
        for (int l = 1; l <= 20; ++l)
            for (int k = 1; k <= 20; ++k)
                ASSERT_TRUE(tabel.AddKoppel(x->m_nummer, l, ander->m_nummer, k));
    ASSERT_EQ(tabel.GetAantal(), CKoppelTabel::kMaxKoppelingen);

    CNaamLijst groepen, vakken;
    CMaxKlassikaal mk(afd, groepen, vakken, 1000);
    Volger volger;
    volger.bijTekst = [&](const std::string& t) {
        if (t == Cat::ZoekruimteDoorzocht) b.stop.request_stop();
    };
    mk.AddObserver(&volger);
    // The observer is attached already, so this single refused move accounts for one of the two
    // messages counted below. The run accounts for the other, however many of its moves are
    // refused.
    EXPECT_FALSE(mk.ApplyZet(MkAfdeling::Zet(mk, w, 3, 0)));
    mk.Run(b.Context());
    mk.RemoveObserver(&volger);
    EXPECT_TRUE(ui.ui.Messages().empty());
    EXPECT_EQ(volger.Aantal(FillPlaceholders(Cat::MaxKoppelingen, "800")), 2);  // once per run
    EXPECT_EQ(tabel.GetAantal(), CKoppelTabel::kMaxKoppelingen);
    EXPECT_TRUE(mk.GetBesteLijst().empty());
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
}

// The first cycle is enough to link all five groups. Which class gets fa is left open, so the rest
// is checked relative to that choice.
TEST(MaxKlassikaalRun, LinksEveryGroupThatCanBeAWholeClass) {
    MkAfdeling m;
    CAfdeling& afd = m.afd();
    auto mk = m.Engine();
    Volger volger;
    RunEenRonde(m, *mk, volger);

    ASSERT_GE(volger.teksten.size(), 3u);
    EXPECT_EQ(volger.teksten[0], Cat::MaxKlassikaalOnderzoekt);
    EXPECT_EQ(volger.teksten[1], Cat::EscOmTeOnderbreken);
    EXPECT_EQ(volger.Aantal(Cat::ZoekruimteDoorzocht), 1);

    // Every group linked; fa5, ne3 and en4 make one class, ne4 and en3 the other.
    const int a = m.StamLijn(m.fa, 5);
    ASSERT_NE(a, 0);
    const int b = 3 - a;
    EXPECT_EQ(m.StamLijn(m.ne, 3), a);
    EXPECT_EQ(m.StamLijn(m.en, 4), a);
    EXPECT_EQ(m.StamLijn(m.ne, 4), b);
    EXPECT_EQ(m.StamLijn(m.en, 3), b);
    EXPECT_EQ(mk->GetBesteLijst().size(), 5u);
    EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 5);

    // The quality reported is the department's after the final assignment,
    // which places everyone, the fa students in their own class.
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
    EXPECT_TRUE(TabellenKloppen(afd));
    EXPECT_DOUBLE_EQ(mk->GetBesteKwaliteit(), mk->Kwaliteit());
    // With every group linked no weight is left to add, so quality and cost are the same number.
    EXPECT_DOUBLE_EQ(mk->Kwaliteit(), afd.m_kosten);
    // GetStamklas counts from 0 and a is a line, hence a - 1. Students 1 to 3 are the ones with
    // fa.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(afd.GetLeerling(i)->GetStamklas(), a - 1);
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(afd.GetLeerling(i)->GetStamklas(), b - 1);
    EXPECT_TRUE(MerkenKloppen(afd));

    // The last improvement's text tells the same.
    std::string laatste;
    // An improvement text is followed by the text with its moves, so the last text need not be
    // looked at.
    for (std::size_t i = 0; i + 1 < volger.teksten.size(); ++i)
        if (IsVerbetering(volger.teksten[i])) laatste = volger.teksten[i];
    EXPECT_NE(laatste.find("Kwaliteit " + DoubleToString(mk->GetBesteKwaliteit(), -1, 0) + ","),
              std::string::npos)
        << laatste;
    EXPECT_NE(laatste.find("in ronde 1."), std::string::npos) << laatste;
}

TEST(MaxKlassikaalRun, WeightZeroGroupIsNeverLinked) {
    MkAfdeling m;
    // The weight has to be in the list before the engine is made, since the engine takes its
    // weights from there. One of five groups drops out, which leaves four moves.
    m.groepen.Insert("en3", 0);
    auto mk = m.Engine();
    Volger volger;
    RunEenRonde(m, *mk, volger);
    EXPECT_EQ(m.StamLijn(m.en, 3), 0);
    EXPECT_NE(m.StamLijn(m.ne, 3), 0);
    EXPECT_EQ(mk->GetBesteLijst().size(), 4u);
}

// Each call builds its own department, clock and random generator from the seed, so nothing
// carries over from the first run to the second.
TEST(MaxKlassikaalRun, SameSeedAndClockGiveTheSameRun) {
    auto run = [](unsigned seed) {
        MkAfdeling m(seed);
        auto mk = m.Engine();
        Volger volger;
        // Two cycles, so that the random terms play a part.
        int rondes = 0;
        volger.bijTekst = [&](const std::string& t) {
            if (t == Cat::ZoekruimteDoorzocht && ++rondes == 2) m.b.stop.request_stop();
        };
        mk->AddObserver(&volger);
        mk->Run(m.b.Context());
        mk->RemoveObserver(&volger);
        std::string links;
        const CKoppelTabel& tabel = *m.afd().m_identiekKoppelingen;
        for (int k = 1; k <= tabel.GetAantal(); ++k)
            links += IntToString(tabel.GetEerste(k).lijn) + ">" +
                     IntToString(tabel.GetTweede(k).vak) + "/" +
                     IntToString(tabel.GetTweede(k).lijn) + " ";
        // The final links are added as one more text, so that a single comparison covers both the
        // course of the run and its result.
        volger.teksten.push_back(links);
        return volger.teksten;
    };
    EXPECT_EQ(run(7), run(7));
}

// The interruption comes at the second improvement. What must remain is exactly that state: two
// moves, two links, and an assignment with the quality that was reported.
TEST(MaxKlassikaalRun, EscapeOrStopKeepsTheBestFound) {
    // Escape through the user interface and the context's stop alike; in the
    // first cycle the order goes by cost alone, so the seed plays no part.
    for (bool metEscape : {true, false}) {
        for (unsigned seed : {1u, 99u}) {
            SCOPED_TRACE(std::string(metEscape ? "escape" : "stop") + " seed " + IntToString(seed));
            ScopedScriptedUi ui;
            MkAfdeling m(seed);
            CAfdeling& afd = m.afd();
            auto mk = m.Engine();
            Volger volger;
            int verbeteringen = 0;
            volger.bijTekst = [&](const std::string& t) {
                // The counter goes up for improvement texts only, because the first condition cuts
                // the second off for other texts. A third improvement would be counted but not
                // acted on, and the check on 2 below would notice it.
                if (!IsVerbetering(t) || ++verbeteringen != 2) return;
                if (metEscape)
                    ui.ui.QueueEscape(true);
                else
                    m.b.stop.request_stop();
            };
            mk->AddObserver(&volger);
            mk->Run(m.b.Context());
            mk->RemoveObserver(&volger);

            EXPECT_EQ(verbeteringen, 2);
            EXPECT_EQ(volger.teksten.back(), Cat::EscapeOnderbroken);
            const std::vector<CMkZet>& beste = mk->GetBesteLijst();
            ASSERT_EQ(beste.size(), 2u);
            // Links tried after the second improvement must be gone again; the table holds no more
            // than the best list does.
            EXPECT_EQ(afd.m_identiekKoppelingen->GetAantal(), 2);
            for (const CMkZet& zet : beste) {
                const CMkGroep& g = mk->GetVakken()[zet.m_vak].m_groepen[zet.m_groep];
                EXPECT_EQ(m.StamLijn(g.m_vak, g.m_lijn), zet.m_stamklas + 1);
            }
            EXPECT_DOUBLE_EQ(mk->Kwaliteit(), mk->GetBesteKwaliteit());
            EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
            EXPECT_TRUE(MerkenKloppen(afd));

            // The improvement texts: number in the cycle, cycle, quality, total,
            // then the moves.
            std::vector<std::string> verb;
            // Collects the text after each improvement, which lists the moves. The bound keeps i +
            // 1 inside the vector.
            for (std::size_t i = 0; i + 1 < volger.teksten.size(); ++i)
                if (IsVerbetering(volger.teksten[i])) verb.push_back(volger.teksten[i + 1]);
            ASSERT_EQ(verb.size(), 2u);
            const CMkGroep& g0 = mk->GetVakken()[beste[0].m_vak].m_groepen[beste[0].m_groep];
            EXPECT_EQ(verb[0], g0.m_vak->GetNaam() + " " + DigitToChar(g0.m_lijn) + " (" +
                                   static_cast<char>('A' + beste[0].m_stamklas) + ") ");
            // The second list starts with the first one: an improvement adds a move to those
            // already found.
            EXPECT_EQ(verb[1].substr(0, verb[0].size()), verb[0]);
            const std::string verwacht =
                FillPlaceholders(Cat::VerbeteringInRonde, "2", "1",
                                 DoubleToString(mk->GetBesteKwaliteit(), -1, 0), "2");
            EXPECT_EQ(volger.Aantal(verwacht), 1) << verwacht;
        }
    }
}

// T is the time from the start to the first improvement, plus one second. If that improvement
// comes after 4 seconds, T is 5: a cycle that improved ends 3 x 5 + 1 = 16 seconds after its last
// improvement, and one that did not ends 5 x 5 + 1 = 26 seconds after its start. The extra second
// is there because the limit has to be passed, and the clock moves in whole seconds.
TEST(MaxKlassikaalRun, CyclesTimeOutByTheTimeToTheFirstImprovement) {
    MkAfdeling m;
    auto mk = m.Engine();
    Volger volger;
    // Every evaluation takes a second.
    volger.bijPercentage = [&] { m.b.klok.Advance(1000); };
    std::vector<std::int64_t> verbeteringen;  // seconds of each improvement
    std::vector<std::pair<std::string, std::int64_t>> einden;
    std::vector<std::size_t> verbeteringenVoorEinde;
    volger.bijTekst = [&](const std::string& t) {
        const std::int64_t nu = m.b.klok.Seconds();
        if (IsVerbetering(t)) verbeteringen.push_back(nu);
        // Both ways in which a cycle can end are recorded, so a cycle that searches everything
        // fails the check on its text and does not keep the run going.
        if (t == Cat::ZoekruimteDoorzocht || t == Cat::TimeOverNieuweRonde) {
            einden.emplace_back(t, nu);
            verbeteringenVoorEinde.push_back(verbeteringen.size());
        }
        if (einden.size() == 2) m.b.stop.request_stop();
    };
    const std::int64_t start = m.b.klok.Seconds();
    mk->AddObserver(&volger);
    mk->Run(m.b.Context());
    mk->RemoveObserver(&volger);

    ASSERT_EQ(einden.size(), 2u);
    ASSERT_FALSE(verbeteringen.empty());
    const std::int64_t t = verbeteringen.front() - start + 1;
    // The first cycle improved: it ends 3 T after its last improvement.
    EXPECT_EQ(einden[0].first, Cat::TimeOverNieuweRonde);
    EXPECT_EQ(einden[0].second, verbeteringen.back() + 3 * t + 1);
    // The second finds nothing better: it ends 5 T after its start.
    EXPECT_EQ(verbeteringenVoorEinde[1], verbeteringenVoorEinde[0]);
    EXPECT_EQ(einden[1].first, Cat::TimeOverNieuweRonde);
    EXPECT_EQ(einden[1].second, einden[0].second + 5 * t + 1);
    EXPECT_EQ(mk->GetBesteLijst().size(), 5u);
    EXPECT_EQ(m.afd().m_identiekKoppelingen->GetAantal(), 5);
}

TEST(MaxKlassikaalRun, WithoutImprovementNoTimeOutAndPlannerLinksKeepTheirMarks) {
    // Four students pinned two by two to the home classes, fa taken by one of
    // each: fa can never be a whole class. ne's groups the planner already
    // made identical to the classes.
    IndeelBouwer b(5);
    CAfdeling& afd = b.afd();
    afd.SetAantalStamklassen(2);
    CVak* ne = b.Vak("ne", {3, 4});
    CVak* fa = b.Vak("fa", {5});
    CVak* stam = afd.m_stamVak;
    for (int i = 0; i < 4; ++i) {
        CLeerling* ll = b.Leerling(
            "L" + IntToString(i), i % 2 == 0 ? std::vector<CVak*>{ne, fa} : std::vector<CVak*>{ne});
        ASSERT_TRUE(ll->SetVastLijn(stam, i < 2 ? 1 : 2));
    }
    CKoppelTabel& tabel = *afd.m_identiekKoppelingen;
    ASSERT_TRUE(tabel.AddKoppel(stam->m_nummer, 1, ne->m_nummer, 3));
    ASSERT_TRUE(tabel.AddKoppel(stam->m_nummer, 2, ne->m_nummer, 4));

    CNaamLijst groepen, vakken;
    CMaxKlassikaal mk(afd, groepen, vakken, 1000);
    ASSERT_EQ(mk.Check(), "");
    Volger volger;
    // Each evaluation takes 1000 seconds here. As the limits are multiples of the time to the
    // first improvement, there is no limit at all until one has been found, and even this much
    // time ends no cycle.
    volger.bijPercentage = [&] { b.klok.Advance(1000 * 1000); };
    int rondes = 0;
    volger.bijTekst = [&](const std::string& t) {
        if (t == Cat::ZoekruimteDoorzocht && ++rondes == 3) b.stop.request_stop();
    };
    mk.AddObserver(&volger);
    mk.Run(b.Context());
    mk.RemoveObserver(&volger);

    EXPECT_EQ(rondes, 3);
    EXPECT_EQ(volger.Aantal(Cat::TimeOverNieuweRonde), 0);
    // The planner's two links are not moves of the search: they stay in the table but do not
    // appear in the best list.
    EXPECT_TRUE(mk.GetBesteLijst().empty());
    EXPECT_EQ(tabel.GetAantal(), 2);
    EXPECT_EQ(afd.m_identiekMerk[stam->m_nummer][1], 1);
    EXPECT_EQ(afd.m_identiekMerk[stam->m_nummer][2], 1);
    EXPECT_EQ(afd.m_identiekMerk[fa->m_nummer][5], 0);
    EXPECT_TRUE(MerkenKloppen(afd));
    EXPECT_EQ(afd.m_aantalNietIngedeeld, 0);
}

// No stop is requested here, so the run has to return by itself when there is no candidate. Only
// the two opening texts appear, without the end of a cycle.
TEST(MaxKlassikaalRun, NothingToLinkEndsTheRun) {
    MkAfdeling m;
    auto mk = m.Engine(0);  // every weight 0: no candidate at all
    Volger volger;
    mk->AddObserver(&volger);
    mk->Run(m.b.Context());
    mk->RemoveObserver(&volger);
    EXPECT_EQ(volger.teksten,
              (std::vector<std::string>{Cat::MaxKlassikaalOnderzoekt, Cat::EscOmTeOnderbreken}));
    EXPECT_EQ(m.afd().m_identiekKoppelingen->GetAantal(), 0);
    EXPECT_EQ(m.afd().m_aantalNietIngedeeld, 0);
}

// The dialogs.

TEST(MaxKlassikaalDlg, RunsWithAProgressWindowListsTheLinksAndRefusesClosingMeanwhile) {
    ScopedScriptedUi ui;
    MkAfdeling m;
    auto mk = m.Engine();
    CMaxKlassikaalDlgData dlg(*mk, m.b.Context());
    dlg.OnOpen();
    EXPECT_TRUE(dlg.m_lijst.empty());
    EXPECT_TRUE(dlg.MagSluiten());

    Volger volger;
    // Starts true and drops to false as soon as one text arrives while the dialog refuses to
    // close.
    bool sluitenTijdensRun = true;
    volger.bijTekst = [&](const std::string& t) {
        sluitenTijdensRun = sluitenTijdensRun && dlg.MagSluiten();
        if (t == Cat::ZoekruimteDoorzocht) m.b.stop.request_stop();
    };
    mk->AddObserver(&volger);
    dlg.OnMaak(true);
    mk->RemoveObserver(&volger);
    EXPECT_FALSE(sluitenTijdensRun);
    EXPECT_TRUE(dlg.MagSluiten());
    EXPECT_TRUE(m.afd().m_gebruikTurbo);
    // The dialog attaches an observer of its own for the progress window; after the run that one
    // must be gone too.
    EXPECT_EQ(mk->GetObserverCount(), 0);

    const auto shown = ui.ui.shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().kind, "progress-begin");
    EXPECT_EQ(shown.back().kind, "progress-end");

    const std::string a(1, static_cast<char>('A' + m.StamLijn(m.fa, 5) - 1));
    const std::string b(1, static_cast<char>('A' + m.StamLijn(m.ne, 4) - 1));
    // The rows follow the order of subjects and groups, not the order in which the links were
    // found.
    EXPECT_EQ(dlg.m_lijst,
              (std::vector<std::string>{"stamklas " + a + " == ne3", "stamklas " + b + " == ne4",
                                        "stamklas " + b + " == en3", "stamklas " + a + " == en4",
                                        "stamklas " + a + " == fa5"}));
    dlg.OnVerwijderAlle();
    EXPECT_TRUE(dlg.m_lijst.empty());
    EXPECT_EQ(m.afd().m_identiekKoppelingen->GetAantal(), 0);
}

TEST(MaxKlassikaalGewichtDlg, ShowsTheSubjectsAndTakesTheTypedWeights) {
    MkAfdeling m;
    // Three groups, so that the typed text can hold fewer weights than there are groups, or more.
    m.b.Vak("bi", {1, 3, 5});
    m.groepen.Insert("ne4", 500);
    auto mk = m.Engine();
    CMaxKlassikaalGewichtDlgData dlg(*mk);
    dlg.OnOpen();
    EXPECT_EQ(dlg.m_vakken, (std::vector<std::string>{"stam", "ne", "en", "fa", "bi"}));
    EXPECT_EQ(dlg.m_groepen[1], "ne3 ne4 ");
    EXPECT_EQ(dlg.m_gewichten[1], "1000, 500");
    EXPECT_EQ(dlg.m_selectie, 0);
    EXPECT_EQ(dlg.m_invoer, "1000, 1000");

    dlg.OnKiesVak(4);
    EXPECT_EQ(
        dlg.m_instructie,
        "Voer voor het vak bi\nhieronder de gewichtsfactoren in voor de groepen\n bi1 bi3 bi5 "
        "\n(voer \xE9\xE9n waarde in, of meerdere gescheiden door een komma.");
    EXPECT_EQ(dlg.m_invoer, "1000, 1000, 1000");

    struct Geval {
        std::string tekst;
        std::vector<int> gewichten;
        std::string lijst;
    };
    // When too few weights are typed the last one is repeated, so "5, 7" becomes 5, 7, 7. An empty
    // text gives 1 for each group and does not keep the old values, and the fourth number of
    // "8,9,10,11" is ignored.
    for (const Geval& g : std::vector<Geval>{{"5", {5, 5, 5}, "5, 5, 5"},
                                             {"5, 7", {5, 7, 7}, "5, 7, 7"},
                                             {"", {1, 1, 1}, "1, 1, 1"},
                                             {"8,9,10,11", {8, 9, 10}, "8, 9, 10"}}) {
        dlg.OnWijzigGewichten(g.tekst);
        std::vector<int> echt;
        for (const CMkGroep& groep : mk->GetVakken()[4].m_groepen) echt.push_back(groep.m_gewicht);
        EXPECT_EQ(echt, g.gewichten) << "'" << g.tekst << "'";
        EXPECT_EQ(dlg.m_gewichten[4], g.lijst);
        // The input field keeps the text as typed, while the list shows the weights as they were
        // taken.
        EXPECT_EQ(dlg.m_invoer, g.tekst);
        EXPECT_EQ(dlg.m_selectie, 4);
    }
    dlg.OnKiesVak(9);  // no such entry
    EXPECT_EQ(dlg.m_selectie, 4);
    // Destroying the engine writes the weights back. Bi3 is the second group of bi, so it has the
    // 9 from the last case.
    mk.reset();
    std::int32_t w = 0;
    ASSERT_TRUE(m.groepen.Lookup("bi3", w));
    EXPECT_EQ(w, 9);
}

TEST(MaxKlassikaalInstellingDlg, LoadsValidatesAndApplies) {
    ScopedScriptedUi ui;
    MkAfdeling m;
    auto mk = m.Engine();
    CMaxKlassikaalInstellingDlgData d;
    d.Laad(*mk);
    EXPECT_EQ(d.m_grondigheid, 2);
    EXPECT_EQ(d.m_randomizer, 20);
    EXPECT_EQ(d.m_timeOutMetOplossing, 3);
    EXPECT_EQ(d.m_timeOutZonderOplossing, 5);
    EXPECT_EQ(d.m_turboGrondigheid, 50);
    EXPECT_TRUE(d.IsGeldig());

    // Each function spoils one field of a copy that is valid otherwise, so a refusal can be put
    // down to that field.
    for (auto zet : std::vector<std::function<void(CMaxKlassikaalInstellingDlgData&)>>{
             [](auto& x) { x.m_grondigheid = 0; }, [](auto& x) { x.m_randomizer = 0; },
             [](auto& x) { x.m_timeOutMetOplossing = -1; },
             [](auto& x) { x.m_turboGrondigheid = 101; },
             [](auto& x) { x.m_turboGrondigheid = 60000000; }}) {
        CMaxKlassikaalInstellingDlgData fout = d;
        zet(fout);
        EXPECT_FALSE(fout.IsGeldig());
        EXPECT_FALSE(fout.PasToe(*mk));
    }
    // A refused PasToe must leave the engine as it was.
    EXPECT_EQ(mk->m_grondigheid, 2);

    // Through the main dialog: the planner's values go back on OK only.
    CMaxKlassikaalDlgData dlg(*mk, m.b.Context());
    // The queued function plays the planner: it fills in the dialog and returns true for OK. The
    // cast to a reference throws if another dialog is opened instead.
    ui.ui.QueueDialog([](DialogData& data) {
        auto& x = dynamic_cast<CMaxKlassikaalInstellingDlgData&>(data);
        x.m_grondigheid = 3;
        x.m_randomizer = 10;
        x.m_timeOutMetOplossing = 4;
        x.m_timeOutZonderOplossing = 6;
        x.m_turboGrondigheid = 80;
        return true;
    });
    dlg.OnInstellingen();
    EXPECT_EQ(mk->m_grondigheid, 3);
    EXPECT_EQ(mk->m_randomizer, 10);
    EXPECT_EQ(mk->m_timeOutMetOplossing, 4);
    EXPECT_EQ(mk->m_timeOutZonderOplossing, 6);
    // The turbo percentage is kept in the department, the other four settings in the engine.
    EXPECT_EQ(m.afd().m_turboGrondigheid, 80);
    ui.ui.QueueDialog([](DialogData& data) {
        dynamic_cast<CMaxKlassikaalInstellingDlgData&>(data).m_grondigheid = 9;
        // False stands for Cancel, so the 9 typed here must not reach the engine.
        return false;
    });
    dlg.OnInstellingen();
    EXPECT_EQ(mk->m_grondigheid, 3);
}
