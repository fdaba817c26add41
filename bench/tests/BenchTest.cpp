// The benchmark's own tools: the generator is deterministic and keeps its
// promises, and the checker gives the cost and the violations worked out by
// hand on a small department.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>

#include "bench/BenchDocLok.h"
#include "bench/Checker.h"
#include "bench/Dump.h"
#include "bench/Generator.h"
#include "bench/StopNa.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/Vak.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// Checks the generator by building departments and handing them to the independent checker, once
// with the planted placement set and once after it is removed. The checker itself is tested on a
// tiny department with known costs and on deliberately broken placements, where each case breaks
// one thing and looks at the counter that should notice. Departments are compared through their
// text dumps, instance and assignment together, so a difference in either shows. The stop timer
// and the layout of the dumps are tested at the end.
std::string Dump(const CAfdeling& afd) {
    std::ostringstream s;
    DumpInstantie(afd, s);
    DumpIndeling(afd, s);
    return s.str();
}

// A refused size or variant is reported with the generator's message but does not end the test:
// EXPECT lets the function go on, as it must to return a value. The caller then holds whatever the
// generator left in inst.
BenchInstantie Maak(const std::string& maat, std::vector<std::string> varianten = {},
                    unsigned seed = 1) {
    BenchInstantie inst;
    std::string fout;
    EXPECT_TRUE(Genereer({maat, std::move(varianten), seed}, inst, fout)) << fout;
    return inst;
}

TEST(Generator, SameSeedSameDepartment) {
    for (const char* maat : {"S", "R1"}) {
        const std::string a = Dump(*Maak(maat, {"links", "pins"}, 7).afdeling);
        EXPECT_EQ(a, Dump(*Maak(maat, {"links", "pins"}, 7).afdeling)) << maat;
        // The other seed shows that the seed is used at all; a generator that ignored it would
        // pass the comparison above.
        EXPECT_NE(a, Dump(*Maak(maat, {"links", "pins"}, 8).afdeling)) << maat;
    }
}

TEST(Generator, RefusesUnknownSizeAndVariant) {
    BenchInstantie inst;
    std::string fout;
    EXPECT_FALSE(Genereer({"R3", {}, 1}, inst, fout));
    // The message must contain the refused name, so that somebody with several variants on the
    // command line can see which one is wrong.
    EXPECT_NE(fout.find("R3"), std::string::npos);
    EXPECT_FALSE(Genereer({"S", {"kans5"}, 1}, inst, fout));
    EXPECT_NE(fout.find("kans5"), std::string::npos);
}

// The planted placement is feasible, covers at least 95% of the students and
// is taken away again without a trace.
TEST(Generator, PlantedPlacementFitsAndLeavesDepartmentUnassigned) {
    struct Geval {
        const char* maat;
        std::vector<std::string> varianten;
    };
    const Geval gevallen[] = {
        {"S", {}},
        {"S", {"klassencluster"}},
        {"R1", {}},
        {"R1", {"links", "pins", "kans50"}},
        {"R1", {"klassencluster", "marked"}},
        {"R2", {}},
        {"L", {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.maat) + " " + (g.varianten.empty() ? "" : g.varianten[0]));
        BenchInstantie inst = Maak(g.maat, g.varianten);
        CAfdeling& afd = *inst.afdeling;
        const int n = afd.GetAantalLeerlingen();
        // Whole-number form of 95%: the 30 students of S need 3000 x 0.95 = 2850, so 28 fitting
        // students fail and 29 pass.
        EXPECT_GE(inst.geplantPassend * 100, n * 95);
        ZetGeplant(inst, true);
        const CheckerUitkomst c = Controleer(afd);
        EXPECT_EQ(c.Overtredingen(), 0);
        // Ties the generator's own count to the checker's: the students that did not fit are
        // exactly the ones the checker finds unplaced.
        EXPECT_EQ(c.nietIngedeeld, n - inst.geplantPassend);
        // Zero means no class cluster was planted, and then nothing is claimed about a candidate.
        if (inst.geplantKlassencluster > 0) {
            EXPECT_TRUE(c.klassenclusterKandidaat);
        }
        ZetGeplant(inst, false);
        // Students and subjects both count from 1 here. ASSERT ends the test at the first
        // leftover, instead of one failure per student and subject.
        for (int i = 1; i <= n; ++i) {
            const CLeerling& ll = *afd.GetLeerling(i);
            for (int a = 1; a <= afd.m_aantalVakken; ++a) {
                const CVak* v = afd.m_vakken[static_cast<std::size_t>(a)];
                // The home class is left out of the check for 0, since removing the placement need
                // not clear it; it is tested apart, below the loop.
                if (v != afd.m_stamVak) {
                    ASSERT_EQ(ll.GetCluster(v), 0);
                }
            }
            ASSERT_GE(ll.GetStamklas(), 0);
        }
    }
}

TEST(Generator, SizesAndVariantsHaveTheirShape) {
    BenchInstantie s = Maak("S");
    EXPECT_EQ(s.afdeling->GetAantalLeerlingen(), 30);
    EXPECT_EQ(s.afdeling->m_aantalVakken, 8);  // 6 cluster, 1 class-wide, stam
    EXPECT_EQ(s.afdeling->GetAantalClusterlijnen(), 4);

    BenchInstantie links = Maak("R1", {"links"});
    // The instance's own tallies are compared with the numbers expected, and the intersection
    // tally also with the table in the department, so links that were counted but not added would
    // show.
    EXPECT_EQ(links.doorsnedeKoppelingen, 20);
    EXPECT_EQ(links.identiekKoppelingen, 10);
    EXPECT_EQ(links.afdeling->m_doorsnedeKoppelingen.GetAantal(), 20);

    BenchInstantie kc = Maak("R1", {"klassencluster"});
    // ASSERT, because without a planted class cluster the next line would say nothing about the
    // variant.
    ASSERT_GT(kc.geplantKlassencluster, 0);
    EXPECT_TRUE(kc.afdeling->m_klassenclusterMaken);

    BenchInstantie l = Maak("L");
    EXPECT_EQ(l.afdeling->m_aantalVakken, 120);
    EXPECT_EQ(l.afdeling->GetAantalClusterlijnen(), 61);
    // The student number is used as an index right after this, and 0 would mean that there is no
    // such student.
    ASSERT_GT(l.veelVakkenLeerling, 0);
    int vakken = 0;
    const CLeerling& veel = *l.afdeling->GetLeerling(l.veelVakkenLeerling);
    // The entries count from 0, unlike the students, and each taken one adds 1. The sum has to
    // exceed the 61 cluster lines, so this student takes more subjects than the scheme has lines.
    for (int n = 0; n < kMatrixVakken; ++n) vakken += veel.GetEntry(n).m_genomen;
    EXPECT_GT(vakken, 61);
}

// A department small enough to cost by hand:
//   stam on line 1 (one home class, no hours), "ne" class-wide 36 hours,
//   "a" 2 hours on lines 1 and 2 (max 1 on line 1, optimum 2),
//   "b" 3 hours on line 2 (optimum 1); line 2 marked.
//   s1: a 1, b 2; s2: a 1; s3: a and b, unplaced.
class HandAfdeling : public ::testing::Test {
  public:
    // Builds everything anew and overwrites all pointers, so a test may call it again to get back
    // to the untouched department. Pointers taken before such a call are no longer valid.
    void SetUp() override {
        afd = std::make_unique<CAfdeling>(2, 20, 1);
        stam = afd->m_stamVak;
        CVak* ne = afd->AddVakNaam("ne");
        // Without a line of its own the subject is class-wide, so its 36 hours count beside the
        // widths of the lines and not in them.
        ne->ClearPlacement();
        afd->SetVakPeriodeWaarde(ne, 36, 0);
        a = afd->AddVakNaam("a");
        a->Place(1);
        a->Place(2);
        afd->SetVakPeriodeWaarde(a, 2, 0);
        b = afd->AddVakNaam("b");
        b->Place(2);
        afd->SetVakPeriodeWaarde(b, 3, 0);
        for (CVak* v : {stam, a, b})
            for (int l = 1; l <= 2; ++l) afd->m_maxima(v->m_nummer, l) = 30;
        afd->m_maxima(a->m_nummer, 1) = 1;
        afd->m_optima(stam->m_nummer, 1) = 3;
        afd->m_optima(a->m_nummer, 1) = afd->m_optima(a->m_nummer, 2) = 2;
        afd->m_optima(b->m_nummer, 2) = 1;
        afd->m_strafGemarkeerdeLeegloop = 10;
        afd->SetLijnGemarkeerd(2, true);
        for (int i = 0; i < 3; ++i) {
            CLeerling* ll = afd->AddLeerling("L" + std::to_string(i + 1), "", i % 2, "", 100);
            ll->AddVak(a);
            // The second student skips b, so s2 is fully placed with a alone and sits in just one
            // of the two groups that the link cases use.
            if (i != 1) ll->AddVak(b);
            s[i] = ll;
        }
        // s3 gets no group at all, which makes it the one unplaced student; with only one of its
        // two subjects set it would count as partly placed, which is a violation.
        s[0]->SetCluster(a, 1);
        s[0]->SetCluster(b, 2);
        s[1]->SetCluster(a, 1);
    }

    std::unique_ptr<CAfdeling> afd;
    CVak* stam = nullptr;
    CVak* a = nullptr;
    CVak* b = nullptr;
    CLeerling* s[3] = {};
};

TEST_F(HandAfdeling, CostByHand) {
    const CheckerUitkomst c = Controleer(*afd);
    // a on 1: e 2 = opt, 1 above max: 100; a on 2: (0 - 2)^2 = 4; b on 2: 0.
    EXPECT_DOUBLE_EQ(c.kosten.optimum, 4.0);
    EXPECT_DOUBLE_EQ(c.kosten.maximum, 100.0);
    // One student with kans 100 is unplaced, so each hundredth costs 10.
    EXPECT_DOUBLE_EQ(c.kosten.nietIngedeeld, 1000.0);
    // Widths 2 and 3: net 5 x 50, gross 5 x 500, 5 + 36 - 40 = 1 x 5000.
    EXPECT_DOUBLE_EQ(c.kosten.breedteNetto, 250.0);
    EXPECT_DOUBLE_EQ(c.kosten.breedteBruto, 2500.0);
    EXPECT_DOUBLE_EQ(c.kosten.breedteOver, 5000.0);
    // Line 2: 3 students, 1 of them in a group with hours: 2 x 10.
    EXPECT_DOUBLE_EQ(c.kosten.gemarkeerdeLeegloop, 20.0);
    // The sum of the terms above: 4 + 100 + 1000 + 250 + 2500 + 5000 + 20.
    EXPECT_DOUBLE_EQ(c.kosten.totaal, 8874.0);
    EXPECT_EQ(c.nietIngedeeld, 1);
    EXPECT_EQ(c.gewichtNietIngedeeld, 100);
    EXPECT_EQ(c.groepenBovenMaximum, 1);
    EXPECT_EQ(c.overschrijdingGrootste, 1);
    // A group above its maximum is a matter of cost: it is counted and priced, yet it is no
    // violation.
    EXPECT_EQ(c.Overtredingen(), 0);
}

TEST_F(HandAfdeling, ClassClusterTerms) {
    afd->m_klassenclusterMaken = true;
    // A class cluster is wanted but no line is chosen for it, which costs a fixed amount; the same
    // term is 0 once a line is set below.
    EXPECT_DOUBLE_EQ(Controleer(*afd).kosten.geenKlassencluster, 100000.0);

    // Line 2 as class cluster, g = 300 / 1 home class = 3: a (0 - 3)^2, b
    // (1 - 3)^2, x 2; idle kans 300 - 100 x 20 x 0.01.
    afd->m_klassenclusterLijn = 2;
    const CheckerUitkomst c = Controleer(*afd);
    EXPECT_DOUBLE_EQ(c.kosten.klassencluster, 26.0);
    EXPECT_DOUBLE_EQ(c.kosten.leegloopKlassencluster, 40.0);
    EXPECT_DOUBLE_EQ(c.kosten.geenKlassencluster, 0.0);
    // The other terms keep their values, so the new total is the old one plus 26 and 40.
    EXPECT_DOUBLE_EQ(c.kosten.totaal, 8874.0 + 66.0);
    // Two non-stam groups on a line for one home class.
    EXPECT_FALSE(c.klassenclusterKandidaat);
}

TEST_F(HandAfdeling, KansCountsInHundredths) {
    // s3 is the unplaced student, so halving its kans halves the 1000 of the full case.
    s[2]->SetKans(50);
    const CheckerUitkomst c = Controleer(*afd);
    EXPECT_DOUBLE_EQ(c.kosten.nietIngedeeld, 500.0);
    EXPECT_EQ(c.gewichtNietIngedeeld, 50);
}

TEST_F(HandAfdeling, EachFaultIsCountedOnce) {
    struct Geval {
        const char* naam;
        std::function<void(HandAfdeling&)> fout;
        // Pointer to the counter that must notice the fault, so that one loop can serve all cases.
        int CheckerUitkomst::*teller;
    };
    const Geval gevallen[] = {
        {"outside the subject's groups",
         [](HandAfdeling& f) {
             f.s[0]->SetCluster(f.a, 2);
             f.s[0]->SetCluster(f.b, 1);
         },
         &CheckerUitkomst::buitenGroepen},
        {"hour clash", [](HandAfdeling& f) { f.s[0]->SetCluster(f.a, 2); },
         &CheckerUitkomst::urenBotsingen},
        {"pin", [](HandAfdeling& f) { f.s[0]->SetVastLijn(f.a, 2); }, &CheckerUitkomst::pinFouten},
        {"doorsnede",
         [](HandAfdeling& f) {
             // s1 is in both linked groups, s2 only in the first. The next case links the same two
             // groups in the other table, so the kind of link decides which student is at fault.
             f.afd->m_doorsnedeKoppelingen.AddKoppel(f.a->m_nummer, 1, f.b->m_nummer, 2);
         },
         &CheckerUitkomst::doorsnedeFouten},
        {"identiek: s2 in (a, 1) but not in (b, 2)",
         [](HandAfdeling& f) {
             f.afd->m_identiekKoppelingen->AddKoppel(f.a->m_nummer, 1, f.b->m_nummer, 2);
         },
         &CheckerUitkomst::identiekFouten},
        {"partly placed", [](HandAfdeling& f) { f.s[2]->SetCluster(f.a, 2); },
         &CheckerUitkomst::deelsIngedeeld},
        {"without home class", [](HandAfdeling& f) { f.s[1]->SetCluster(f.stam, 0); },
         &CheckerUitkomst::zonderStamklas},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The framework calls this once per test, not per case; without the call the faults of
        // earlier cases would pile up.
        SetUp();
        g.fout(*this);
        const CheckerUitkomst c = Controleer(*afd);
        EXPECT_EQ(c.*(g.teller), 1);
        // The total must be 1 as well, which catches a fault that is also booked under a second
        // counter.
        EXPECT_EQ(c.Overtredingen(), 1);
    }
}

// The planted teachers and rooms are a placement: every group once, no
// holder on two groups of a line, the fixed codes on their planted holder,
// within the solver's bounds.
TEST(Generator, HoldersArePlantedPlacementWithinBounds) {
    for (const char* maat : {"S", "R1", "R2", "L"}) {
        SCOPED_TRACE(maat);
        const BenchInstantie inst = Maak(maat);
        for (const BenchHouders* h : {&inst.docenten, &inst.lokalen}) {
            ASSERT_FALSE(h->houders.empty());
            EXPECT_LE(h->houders.size(), 200u);
            // The smallest size is exempt: it may come without fixed codes.
            if (std::string(maat) != "S") {
                EXPECT_FALSE(h->vast.empty());
            }
            for (const BenchHouder& x : h->houders) {
                EXPECT_LE(x.vakken.size(), 50u) << x.code;
                // The two lists run in parallel: slot s teaches subject vakken[s] on line
                // geplant[s].
                EXPECT_EQ(x.vakken.size(), x.geplant.size());
            }
            const DocLokControle c = ControleerDocLok(*inst.afdeling, *h, RestPlan{});
            // Guards the comparison below, which would also hold with no groups at all.
            EXPECT_GT(c.groepen, 0);
            EXPECT_EQ(c.gehouden, c.groepen);
            EXPECT_EQ(c.legeSlots, 0);
            EXPECT_EQ(c.Overtredingen(), 0);
        }
    }
    // Fixed codes on class-wide groups only with the variant.
    auto klassikaalVast = [](const BenchInstantie& inst) {
        // Counts the fixed codes whose subject is class-wide; the true or false of the test is
        // added as 1 or 0.
        int n = 0;
        for (const BenchVasteCode& v : inst.docenten.vast)
            n += inst.afdeling->VindVakNummer(v.vak)->IsKlassikaal();
        return n;
    };
    EXPECT_EQ(klassikaalVast(Maak("R2")), 0);
    EXPECT_GT(klassikaalVast(Maak("R2", {"vastklassikaal"})), 0);

    const BenchInstantie a = Maak("R1", {}, 3);
    const BenchInstantie b = Maak("R1", {}, 3);
    // ASSERT, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(a.docenten.houders.size(), b.docenten.houders.size());
    for (std::size_t i = 0; i < a.docenten.houders.size(); ++i) {
        EXPECT_EQ(a.docenten.houders[i].code, b.docenten.houders[i].code);
        EXPECT_EQ(a.docenten.houders[i].vakken, b.docenten.houders[i].vakken);
    }
}

// Each fault of a placement is seen: on the planted teachers of S with the
// identity plan (every hour on a quarp of its own).
TEST(DocLokCheck, EachFaultIsCounted) {
    BenchInstantie inst = Maak("S");
    CAfdeling& afd = *inst.afdeling;
    // The placement has to be there before the rest problem is built from this department, and it
    // stays for all cases below.
    ZetGeplant(inst, true);
    Random random(1);
    RestCSOP rest(afd);
    std::string melding;
    // The steps after this need a built problem, so a failure ends the test with the builder's
    // message.
    ASSERT_TRUE(rest.BuildProblem(CRunContext(random, SystemClock::Instance()), {}, melding))
        << melding;
    rest.Setup();
    rest.ResetState();
    const RestPlan plan = rest.GetPlan();
    // Starting from zero violations, whatever a case finds later comes from its own change.
    ASSERT_EQ(ControleerDocLok(afd, inst.docenten, plan).Overtredingen(), 0);

    // A holder with two groups of cluster subjects, and its two slots.
    const auto tweeGroepen = [&](BenchHouders& h) -> BenchHouder* {
        // Class-wide subjects do not count, since they are on no line and cannot clash there. The
        // pointer refers into the list passed in, so a change through it lands in the copy of that
        // case; null means no holder qualifies.
        for (BenchHouder& x : h.houders) {
            int lijnVakken = 0;
            for (int v : x.vakken) lijnVakken += !afd.VindVakNummer(v)->IsKlassikaal();
            if (lijnVakken >= 2) return &x;
        }
        return nullptr;
    };
    struct Geval {
        const char* naam;
        std::function<void(BenchHouders&, RestPlan&)> fout;
        int DocLokControle::*teller;
    };
    const Geval gevallen[] = {
        {"a group held twice, another by none",
         [&](BenchHouders& h, RestPlan&) {
             BenchHouder& x = h.houders[0];
             // Looks for another holder of the same subject whose group is on a different line and
             // moves that slot onto the group of x. That group is then held twice and the one left
             // behind by nobody. One change is enough, hence the return.
             for (BenchHouder& y : h.houders)
                 for (std::size_t s = 0; s < y.vakken.size(); ++s)
                     if (&y != &x && y.vakken[s] == x.vakken[0] && y.geplant[s] != x.geplant[0]) {
                         y.geplant[s] = x.geplant[0];
                         return;
                     }
             // No other holder of the subject: a second slot for the group.
             x.vakken.push_back(x.vakken[0]);
             x.geplant.push_back(x.geplant[0]);
         },
         &DocLokControle::dubbel},
        {"two groups of a holder on one line",
         [&](BenchHouders& h, RestPlan&) {
             BenchHouder* x = tweeGroepen(h);
             // An ASSERT in a lambda leaves only the lambda: the failure is recorded, and the loop
             // below still checks this case and goes on to the next.
             ASSERT_NE(x, nullptr);
             // Slot numbers of the subjects on a line; tweeGroepen promises at least two, so the
             // first two can be used without a further test.
             std::vector<std::size_t> lijn;
             for (std::size_t s = 0; s < x->vakken.size(); ++s)
                 if (!afd.VindVakNummer(x->vakken[s])->IsKlassikaal()) lijn.push_back(s);
             // The second slot takes the first one's line.
             x->geplant[lijn[1]] = x->geplant[lijn[0]];
         },
         &DocLokControle::lijnBotsingen},
        {"two groups of a holder on one quarp",
         [&](BenchHouders& h, RestPlan& p) {
             BenchHouder* x = tweeGroepen(h);
             ASSERT_NE(x, nullptr);
             // Subject and line together name a group, in the same form as the pairs made from the
             // rest problem below.
             std::vector<std::pair<int, int>> groepen;
             for (std::size_t s = 0; s < x->vakken.size(); ++s)
                 if (!afd.VindVakNummer(x->vakken[s])->IsKlassikaal())
                     groepen.push_back({x->vakken[s], x->geplant[s]});
             // The first hour of the second group moves onto the quarp of the
             // first hour of the first group.
             int uurA = 0, uurB = 0;
             // Hours count from 1, so 0 can stand for not found. Running upwards and keeping the
             // first hit gives the first hour of each group.
             for (int uur = 1; uur <= p.GetAantalUren(); ++uur)
                 for (int g : p.probleem->GetUurCluster(uur)->GetGroepen(0)) {
                     const RestGroep& rg = p.probleem->GetGroep(g);
                     const std::pair<int, int> groep{rg.vakNummer, rg.lijn};
                     if (groep == groepen[0] && !uurA) uurA = uur;
                     if (groep == groepen[1] && !uurB) uurB = uur;
                 }
             ASSERT_TRUE(uurA && uurB);
             // The quarps are indexed by hour. In the identity plan, with first hours 3 and 7,
             // hour 7 now gets quarp 3 and the holder has to be in both groups at once.
             p.quarps[static_cast<std::size_t>(uurB)] = p.GetQuarp(uurA);
         },
         &DocLokControle::quarpBotsingen},
        {"a fixed code on another holder",
         [&](BenchHouders& h, RestPlan&) {
             // Pins the group that holder 0 has to the code of holder 1 and leaves the placement
             // alone, so the pin is broken by the holder that is there.
             h.vast.push_back({h.houders[0].vakken[0], h.houders[0].geplant[0], h.houders[1].code});
         },
         &DocLokControle::vasteFouten},
        {"a slot without a group", [&](BenchHouders& h, RestPlan&) { h.houders[0].geplant[0] = 0; },
         &DocLokControle::legeSlots},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Fresh copies of the holders and the plan for each case, so one fault does not carry over
        // into the next.
        BenchHouders h = inst.docenten;
        RestPlan p = plan;
        g.fout(h, p);
        // At least 1 and not exactly 1, since one change can have more than one effect on a
        // placement this tightly filled.
        EXPECT_GE(ControleerDocLok(afd, h, p).*(g.teller), 1);
    }
}

TEST(StopNa, AsksForTheStopInTimeAndEndsEarlyWithoutIt) {
    std::stop_source stop;
    {
        CStopNa timer(stop, 0.02);
        // Waits in steps of 2 ms and leaves as soon as the stop is seen. The 500 steps give a slow
        // machine at least a second for a timer of 0.02 s.
        for (int i = 0; i < 500 && !stop.stop_requested(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(stop.stop_requested());
    }
    // A stop cannot be withdrawn, so the next part needs a new source. The first timer refers to
    // this same variable and has ended with its scope, so assigning to it disturbs no thread.
    stop = std::stop_source();
    const auto van = std::chrono::steady_clock::now();
    { CStopNa timer(stop, 100.0); }
    EXPECT_FALSE(stop.stop_requested());
    // The timer was set to 100 seconds, so staying under 5 shows that leaving the scope wakes the
    // thread instead of waiting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - van, std::chrono::seconds(5));
    { CStopNa geen(stop, -1.0); }
    // A negative time starts no thread, so the source that survived the previous timer is still
    // untouched.
    EXPECT_FALSE(stop.stop_requested());
}

TEST(Dump, HeaderLinesAndRows) {
    BenchInstantie inst = Maak("S");
    std::ostringstream s;
    DumpInstantie(*inst.afdeling, s);
    const std::string t = s.str();
    for (const char* kop : {"[settings]\nkey\tvalue\n", "[subjects]\nnumber\t", "[limits]\n",
                            "[students]\nnumber\t", "[pins]\n", "[links]\n", "[marked_lines]\n"})
        EXPECT_NE(t.find(kop), std::string::npos) << kop;
    std::ostringstream i;
    DumpIndeling(*inst.afdeling, i);
    // Header, one row per taken subject of each student, blank line.
    int rijen = 0;
    // Counts line ends, so the blank line at the end counts as a row too.
    for (char c : i.str()) rijen += c == '\n';
    int genomen = 0;
    for (int n = 1; n <= inst.afdeling->GetAantalLeerlingen(); ++n)
        for (int v = 0; v < kMatrixVakken; ++v)
            genomen += inst.afdeling->GetLeerling(n)->GetEntry(v).m_genomen;
    // Two header lines, the rows and the blank line: 10 taken subjects would give 13.
    EXPECT_EQ(rijen, 2 + genomen + 1);
}

}  // namespace
