// The quarp plan's three reports: per period the groups on each quarp, as
// rows (the "roosterplan"), as columns, and per student.

#include <string>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/RapportenDelen.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"

using namespace rapport;

namespace {

// What the three layouts share for one report. The members are filled in declaration order by the
// braces in QuarpRapport, so a reordering here must be followed there.
struct Plan {
    const CDruv98Doc& doc;
    const CAfdeling& afd;
    RestPlan plan;
    const RestProbleem& p;
    // These two flags decide whether teachers and rooms are written. Headings and cells have to
    // test the same flag, or the columns shift.
    bool docOk;
    bool lokOk;
    int q;  // the highest quarp

    std::string Label(const RestCluster& c, int g) const {
        const RestGroep& groep = p.GetGroep(g);
        const CVak* v = afd.VindVakNummer(groep.vakNummer);
        const std::string naam = v ? v->m_naam : std::string();
        if (v && v->IsKlassikaal()) return naam + static_cast<char>('A' + c.m_lijn - 1);
        return naam + IntToString(c.m_lijn);
    }
    // The question mark keeps the cell filled when a group has no holder. The lookup uses the
    // group's own line, not the cluster's.
    std::string Houder(const DocLokCSOP& solver, int g) const {
        const RestGroep& groep = p.GetGroep(g);
        const std::string code = HouderCode(solver, groep.vakNummer, groep.lijn);
        return code.empty() ? std::string("?") : code;
    }
    std::string Docent(int g) const { return Houder(doc.GetDocenten(), g); }
    std::string Lokaal(int g) const { return Houder(doc.GetLokalen(), g); }

    // Every (hour, group) on quarp in period t, in hour order.
    template <class F>
    void OpQuarp(int quarp, int t, F f) const {
        // Hours count from 1, but t counts from 0. Several hours may share a quarp, so f can be
        // called for more than one cluster; an hour without a cluster is passed over.
        for (int k = 1; k <= plan.GetAantalUren(); ++k) {
            if (plan.GetQuarp(k) != quarp) continue;
            const RestCluster* c = p.GetUurCluster(k);
            if (!c) continue;
            for (int g : c->GetGroepen(t)) f(*c, g);
        }
    }
};

// Takes the period as shown, from 1, whereas the layouts take it from 0.
std::string PeriodeKop(int p) {
    return "\n======== " + std::string(Cat::Periode) + " " + IntToString(p) + " ========\n\n";
}

// A quarp without groups still gets its numbered row. Rows differ in length, as each group adds
// one to three cells.
void Verticaal(const Plan& pl, int t, std::string& uit) {
    for (int q = 1; q <= pl.q; ++q) {
        uit += IntToString(q) + "\t";
        pl.OpQuarp(q, t, [&](const RestCluster& c, int g) {
            uit += pl.Label(c, g) + "\t";
            if (pl.docOk) uit += pl.Docent(g) + "\t";
            if (pl.lokOk) uit += pl.Lokaal(g) + "\t";
        });
        uit += "\n";
    }
}

// Each quarp is a column, and the r-th group on it goes to row r. The three row lists grow
// together, so one index serves them all.
void Horizontaal(const Plan& pl, int t, std::string& uit) {
    for (int q = 1; q <= pl.q; ++q) uit += IntToString(q) + "\t";
    uit += "\n";
    // Starting with one row each means a period without groups still prints a line of empty cells.
    std::vector<std::string> groepen(1), docenten(1), lokalen(1);
    for (int q = 1; q <= pl.q; ++q) {
        std::size_t r = 0;
        pl.OpQuarp(q, t, [&](const RestCluster& c, int g) {
            // r rises by one per group, so it can pass the end by one row at most. If quarp 1 has
            // one group and quarp 2 has two, the second row is made at q = 2 with one tab before
            // its label.
            if (r == groepen.size()) {
                // A row that starts here is empty under the earlier quarps.
                const std::string voor(static_cast<std::size_t>(q - 1), '\t');
                for (auto* rijen : {&groepen, &docenten, &lokalen}) rijen->push_back(voor);
            }
            groepen[r] += pl.Label(c, g);
            docenten[r] += pl.Docent(g);
            lokalen[r] += pl.Lokaal(g);
            ++r;
        });
        // Every row gets its tab, also those without a group on this quarp. After quarp q each row
        // thus holds q tabs, which is what the padding of q - 1 tabs for a new row counts on.
        for (auto* rijen : {&groepen, &docenten, &lokalen})
            for (std::string& rij : *rijen) rij += "\t";
    }
    for (std::size_t i = 0; i < groepen.size(); ++i) {
        uit += groepen[i] + "\n";
        // Teachers and rooms were collected regardless; the flags only decide here whether their
        // lines are written.
        if (pl.docOk) uit += docenten[i] + "\n";
        if (pl.lokOk) uit += lokalen[i] + "\n";
    }
}

void PerLeerling(const Plan& pl, int t, std::string& uit) {
    // Five empty heads for the columns before the quarps: sex, number, surname, first name and
    // class.
    uit += "\t\t\t\t\t";
    for (int q = 1; q <= pl.q; ++q) {
        uit += IntToString(q) + " (gr)\t";
        if (pl.docOk) uit += IntToString(q) + " (dc)\t";
        if (pl.lokOk) uit += IntToString(q) + " (lk)\t";
    }
    uit += "\n";
    // An empty cell needs the tabs inside it. With teachers and rooms both shown that is two, and
    // the closing tab added on output makes the three columns of the heading.
    std::string leeg;
    if (pl.docOk) leeg += "\t";
    if (pl.lokOk) leeg += "\t";
    for (int j = 1; j <= pl.afd.GetAantalLeerlingen(); ++j) {
        const CLeerling& ll = *pl.afd.GetLeerling(j);
        // Indexed by quarp from 1, so entry 0 is unused.
        std::vector<std::string> cellen(static_cast<std::size_t>(pl.q) + 1, leeg);
        for (int k = 1; k <= pl.plan.GetAantalUren(); ++k) {
            const RestCluster* c = pl.p.GetUurCluster(k);
            const int q = pl.plan.GetQuarp(k);
            // A quarp outside 1 to pl.q has no column and would index outside cellen.
            if (!c || q < 1 || q > pl.q) continue;
            for (int g : c->GetGroepen(t)) {
                if (!pl.p.GetGroepLeerlingen(g).Contains(j)) continue;
                std::string cel = pl.Label(*c, g);
                if (pl.docOk) cel += "\t" + pl.Docent(g);
                if (pl.lokOk) cel += "\t" + pl.Lokaal(g);
                cellen[static_cast<std::size_t>(q)] = cel;
            }
        }
        uit += ll.m_geslacht ? "M\t" : "V\t";
        uit += ll.m_nummer + "\t" + ll.GetAchternaam() + "\t" + ll.GetVoornaam() + "\t";
        uit += std::string(1, StamklasLetter(ll)) + "\t";
        for (int q = 1; q <= pl.q; ++q) uit += cellen[static_cast<std::size_t>(q)] + "\t";
        uit += "\n";
    }
}

}  // namespace

std::string QuarpRapport(const CDruv98Doc& doc, RapportSoort soort) {
    RestPlan plan = doc.GetRestclusters().GetPlan();
    if (!plan.probleem) return {};
    // p is bound before the plan moves into pl, and this relies on the move leaving the problem at
    // its address. MaxQuarp is also asked first, while plan still holds its contents.
    const RestProbleem& p = *plan.probleem;
    const int q = plan.MaxQuarp();
    const Plan pl{doc, doc.GetAfdeling(), std::move(plan), p, doc.IsDocOK(), doc.IsLokOK(), q};
    std::string uit;
    for (int periode = 1; periode <= pl.afd.GetAantalPerioden(); ++periode) {
        uit += PeriodeKop(periode);
        const int t = periode - 1;
        // The last branch takes any other kind, so the caller must pass only the three quarp
        // reports, as MaakRapport does.
        if (soort == RapportSoort::QuarpVerticaal)
            Verticaal(pl, t, uit);
        else if (soort == RapportSoort::QuarpHorizontaal)
            Horizontaal(pl, t, uit);
        else
            PerLeerling(pl, t, uit);
    }
    return uit;
}
