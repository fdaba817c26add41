// "Kwaliteit specificatie": the stored cost terms of the department, each
// shown with the numbers and formulas behind it. The totals are the stored
// costs; the group terms are recomputed from the stored group tables.

#include <string>
#include <vector>

#include "document/Rapporten.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"

namespace {

// Shorthand for the report lines: d is the number of decimals and w the column width, in that
// order.
std::string D(double v, int d, int w) {
    return DoubleToString(v, d, w);
}

std::string Herhaal(char c, std::size_t n) {
    return std::string(n, c);
}

// One row of the group table. The rows are gathered before anything is printed, because their sums
// are needed in the summary at the top of the text. ok stays 0 for a group outside the class
// cluster's line, and the printing loop uses that to leave out its two extra columns.
struct Groep {
    std::string naam;
    int lijn = 0;
    double a = 0, opt = 0, max = 0, bo = 0, bm = 0, bk = 0;
    std::int32_t ok = 0;
};

}  // namespace

// Works in two stages: first the sums and the formula text are computed from the department, then
// the report is put together from top to bottom. nettoBreedte comes from the caller and affects
// only the net quality and the gross/net section. The department is only read.
std::string MaakKwaliteitSpecificatie(const CAfdeling& afd, int nettoBreedte) {
    const int perioden = afd.GetAantalPerioden();
    const bool kcMaken = afd.m_klassenclusterMaken;
    const int kLijn = afd.m_klassenclusterLijn;

    std::vector<Groep> groepen;
    double so = 0, sm = 0, sk = 0;
    for (int s = 1; s <= afd.GetAantalVakken(); ++s) {
        const CVak* vak = afd.GetVakOpPositie(s);
        // NextPlace walks the lines the subject is placed on. 0 both starts the walk and ends it,
        // which works because lines count from 1.
        for (int l = vak->NextPlace(0); l != 0; l = vak->NextPlace(l)) {
            Groep g;
            g.naam = vak->m_naam;
            // Pads short names so that the columns line up. A longer name is not cut and pushes
            // its row to the right.
            if (g.naam.size() < 8) g.naam.append(8 - g.naam.size(), ' ');
            g.lijn = l;
            // Single precision, as the assignment holds the expected sizes.
            g.a = VerwachteGrootte(afd.m_groepGewicht(s, l));
            // Mind the two indices: the weight is looked up by the subject's position s, the
            // optimum and maximum by its subject number.
            g.opt = afd.m_optima(vak->m_nummer, l);
            g.max = afd.m_maxima(vak->m_nummer, l);
            // Both terms are squared, but the maximum counts only when exceeded. With a = 25.5,
            // opt = 24 and max = 25, bo is 2.25 and bm is 0.25; with a = 23, bo is 1 and bm is 0.
            g.bo = (g.a - g.opt) * (g.a - g.opt);
            g.bm = g.a > g.max ? (g.a - g.max) * (g.a - g.max) : 0.0;
            if (kcMaken && kLijn != 0 && kLijn == l) {
                g.ok = afd.m_klassenclusterGewicht;
                const double d = g.a - g.ok * 0.01;
                g.bk = d * d;
            }
            so += g.bo;
            sm += g.bm;
            sk += g.bk;
            groepen.push_back(g);
        }
    }
    // sk is left out here; it counts in the class cluster cost kc below.
    const double kw = afd.m_faktorMaximum * sm + afd.m_faktorOptimum * so;

    double pn = 0, pl = 0, kc = 0;
    std::string formule;
    if (kcMaken) {
        // pn and pl exclude each other: without a cluster line only the fixed penalty counts, and
        // formule stays empty.
        if (kLijn == 0) {
            pn = afd.m_strafGeenKlassencluster;
        } else {
            std::string termen;
            // The table may have no row for this line, or fewer periods than the department. What
            // is absent counts as 0 but still gets its term, so the formula has one term per
            // period.
            const std::vector<int>* leeg =
                kLijn < static_cast<int>(afd.m_leegloopGewicht.size())
                    ? &afd.m_leegloopGewicht[static_cast<std::size_t>(kLijn)]
                    : nullptr;
            for (int p = 0; p < perioden; ++p) {
                const int w = leeg && p < static_cast<int>(leeg->size())
                                  ? (*leeg)[static_cast<std::size_t>(p)]
                                  : 0;
                // Hundredths again, rounded to single precision before the multiplication, so that
                // the cost and the printed term use the same number. With a penalty of 20 and
                // weights 150 and 50, pl becomes 20 * 1.5 + 20 * 0.5 = 40.
                const float g = static_cast<float>(w * 0.01);
                pl += afd.m_strafLeegloopKlassencluster * static_cast<double>(g);
                if (p > 0) termen += "+";
                termen += D(g, -1, 0);
            }
            if (perioden > 1) termen = "(" + termen + ")";
            formule = D(afd.m_strafLeegloopKlassencluster, -1, 0) + " * " + termen;
        }
        kc = afd.m_faktorKlassencluster * sk + pl + pn;
    }

    std::int64_t gl = 0;
    // Idle places on marked lines, each at the same penalty. The count is widened to 64 bits
    // before the multiplication, so that a large penalty cannot overflow 32 bits.
    if (afd.m_strafGemarkeerdeLeegloop > 0)
        for (int l = 1; l <= afd.GetAantalClusterlijnen(); ++l) {
            if (!afd.IsLijnGemarkeerd(l)) continue;
            const CPeriodeSet& leeg = afd.m_leegloop[static_cast<std::size_t>(l)];
            for (int p = 0; p < leeg.PeriodCount(); ++p)
                gl += std::int64_t{leeg.At(p)} * afd.m_strafGemarkeerdeLeegloop;
        }

    const double u = afd.m_gewichtNietIngedeeld * 0.01;
    const double straf = afd.m_strafNietIngedeeld;
    // The class-wide hours are added to the gross width before it is compared with the net one.
    // With 30 + 2 gross, 29 net and a factor of 10, diff is 3 and the net quality is 30 below the
    // stored cost.
    const int bruto = afd.m_brutoBreedte + afd.GetKlassikaleUren();
    const int diff = bruto - nettoBreedte;
    const double f = afd.m_faktorNettoBruto;
    // As the document's net quality has it.
    const double nq = afd.m_kosten - static_cast<double>(diff) * f;

    const std::string tabs31 = Herhaal('\t', 31) + "   ";
    std::string t;
    t += FillPlaceholders(Cat::KwaliteitSpecificatie, D(nq, -1, 0)) + "\n";
    t += std::string(Cat::NietIngedeeldeLeerlingen) + ": " + D(u * straf, 2, 10) + " (" +
         D(u, -1, 0) + "*" + D(straf, -1, 0) + ")\n" + tabs31;
    t += std::string(Cat::KwaliteitIndeling) + ": " + D(kw, 2, 10) + "\n" + tabs31;
    t += std::string(Cat::Klassenclusters) + ": " + D(kc, 2, 10) + "\n" + tabs31;
    t += std::string(Cat::Roosterbreedte) + ": " + D(afd.m_roosterbreedteKosten, 2, 10) + "\n" +
         Herhaal(' ', 6);
    t += std::string(Cat::GemarkeerdeLeegloop) + ": " + D(static_cast<double>(gl), 2, 10) + "\n" +
         Herhaal(' ', 20);
    t += std::string(Cat::Totaal) + ": " + D(afd.m_kosten, 2, 10) + "\n\n";

    // The explanation is given only for a gain. At diff 0 or below it is left out, while the
    // heading still shows nq.
    if (diff > 0) {
        const std::string tabs7 = "\n" + Herhaal('\t', 7) + " ";
        t += std::string(Cat::BrutoRoosterbreedte) + ": " + IntToString(bruto) + "\n" +
             Cat::NettoRoosterbreedte + ": " + IntToString(nettoBreedte) + tabs7;
        t += std::string(Cat::WaardoorWinstVan) + " : " + D(f * diff, 2, 10) + " (" +
             D(diff, -1, 0) + " * " + D(f, -1, 0) + ")" + tabs7;
        t += std::string(Cat::Eindtotaal) + ": " + D(nq, 2, 10) + "\n\n";
        t += std::string(Cat::NettoRoosterbreedteUitleg) + "\n\n";
    }

    t += std::string(Cat::SpecificatieKwaliteitIndeling) + "\n";
    for (const Groep& g : groepen) {
        t += g.naam + D(g.lijn, -1, 5) + D(g.a, 2, 9) + D(g.opt, 2, 9) + D(g.max, 2, 9) +
             D(g.bo, 2, 9) + D(g.bm, 2, 9);
        if (g.ok != 0) t += D(g.ok * 0.01, 2, 9) + D(g.bk, 2, 9);
        t += "\n";
    }
    t += Herhaal('-', 79) + "\n";
    // The widths follow the rows: 8 for the name, 5 for the line and 9 for each number. sk gets 18
    // to step over the weight column and end under bk.
    t += std::string(" ") + Cat::TotaalKlein + " ===>" + D(so, 2, 37) + D(sm, 2, 9) + D(sk, 2, 18) +
         "\n\n";
    t += Cat::BijdrageUitleg;
    t += std::string(Cat::KwaliteitIndelingNu) + " \n" + D(so, -1, 0) + " * " +
         D(afd.m_faktorOptimum, -1, 0) + " + " + D(sm, -1, 0) + " * " +
         D(afd.m_faktorMaximum, -1, 0) + " = " + D(kw, -1, 0) + "\n\n";

    if (kcMaken) {
        t += std::string(Cat::SpecificatieKlassenclusters) + "\n\n";
        t += std::string("  ") + Cat::KlassenclusterIndeelkwaliteit + ": " +
             D(afd.m_faktorKlassencluster * sk, 2, 10) + " (" +
             D(afd.m_faktorKlassencluster, -1, 0) + " * " + D(sk, -1, 0) + ")\n";
        t += std::string(Cat::KlassenclusterNietGevonden) + ": " + D(pn, 2, 10) + "\n";
        t += std::string(" ") + Cat::VanwegeLeegloopKlassencluster + ": " + D(pl, 2, 10) + " (" +
             formule + ")\n" + Herhaal('\t', 7) + " " + Herhaal('-', 68) + "\n";
        t += Herhaal(' ', 7) + Cat::TotaalKlassencluster + " ===> " + D(kc, 2, 10) + "\n\n";
    }

    CPeriodeSet klassikaal;
    afd.GetKlassikaalSet(klassikaal);
    // A period beyond the class-wide set counts as 0 hours.
    auto kl = [&](int p) { return p < klassikaal.PeriodCount() ? klassikaal.At(p) : 0; };
    t += std::string(Cat::SpecificatieRoosterbreedte) + ":\n\n" +
         Cat::BrutoRoosterbreedteNietKlassikaal;
    for (int p = 0; p < perioden; ++p) t += IntToString(afd.m_nettoBreedte.At(p)) + " ";
    t += std::string(".\n") + Cat::RoosterbreedteSomUitleg;
    for (int p = 0; p < perioden; ++p) t += IntToString(afd.m_nettoBreedte.At(p) + kl(p)) + " ";
    t += ".\n\n";

    // Part 1 adds factor times net width over the periods: factors 2 and 3 with widths 30 and 28
    // give 60 + 84 = 144. The sum and its formula grow in the same loop so that they stay in step.
    double w1 = 0;
    std::string termen1;
    for (int p = 0; p < perioden; ++p) {
        w1 += static_cast<double>(afd.m_faktorBreedte.At(p)) * afd.m_nettoBreedte.At(p);
        if (p > 0) termen1 += " + ";
        termen1 +=
            IntToString(afd.m_faktorBreedte.At(p)) + " * " + IntToString(afd.m_nettoBreedte.At(p));
    }
    t += "\n\t\t\t" + std::string(Cat::RoosterbreedteKwaliteitDeel1) + " : " + D(w1, 2, 10) +
         " = " + termen1;
    t += "\n" + std::string(Cat::RoosterbreedteDeel2) + ": " + D(afd.m_brutoBreedte * f, 2, 10) +
         " = " + D(f, -1, 0) + " * " + D(afd.m_brutoBreedte, -1, 0) + "\n";
    // Part 3 charges only the width above the period's maximum, class-wide hours included. With 30
    // + 2 hours, a maximum of 31 and a factor of 5 it adds 5; a period within its maximum adds 0
    // but keeps its term.
    double w3 = 0;
    std::string termen3;
    for (int p = 0; p < perioden; ++p) {
        const int totaal = afd.m_nettoBreedte.At(p) + kl(p);
        const int max = afd.m_maxBreedte.At(p);
        const int e = totaal > max ? totaal - max : 0;
        const int fo = afd.m_faktorOverschrijdingBreedte.At(p);
        w3 += static_cast<double>(fo) * e;
        if (p > 0) termen3 += " + ";
        termen3 += D(fo, -1, 0) + " * " + D(e, -1, 0);
    }
    const std::string tabs15 = Herhaal('\t', 15);
    t += "   " + std::string(Cat::RoosterbreedteDeel3) + ": " + D(w3, 2, 10) + " = " + termen3 +
         "\n" + tabs15 + Herhaal('-', 73) + "\n" + tabs15 + Cat::TotaalKlein + " ===> " +
         D(afd.m_roosterbreedteKosten, 2, 10) + "\n\n";
    return t;
}
