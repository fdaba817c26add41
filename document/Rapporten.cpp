// "Export diverse gegevens": the packages, the intersection tables and the
// student lists per group, and the file writer all reports share. The quarp
// plan's three reports are in RapportenQuarp.cpp.

#include "document/Rapporten.h"

#include <cerrno>
#include <vector>

#include "document/Druv98Doc.h"
#include "document/RapportenDelen.h"
#include "engine/DocLokCSOP.h"
#include "engine/RestCSOP.h"
#include "engine/RunContext.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/DruvSet.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/TextFile.h"

// The order is that of RapportSoort: index 4 is the label of Leerlingenlijsten. Moving a label
// without its number would offer one report under the name of another.
const char* const CExportLeerlingDlgData::kLabels[kAantal] = {
    "Pakketten met clusternummer",    "Doorsnedediagram van alle groepen",
    "Doorsnedediagram per vak",       "Tripeldoorsneden per vak. Zie toelichting hieronder***",
    "Leerlingenlijsten per lesgroep", "Quarprooster verticaal (\"roosterplan\")",
    "Quarprooster horizontaal",       "Quarprooster individuele leerlingen",
};

namespace rapport {

// Stamklas counts from 0, so 2 gives 'C'.
char StamklasLetter(const CLeerling& ll) {
    return static_cast<char>('A' + ll.GetStamklas());
}

// FindHouder reads through the state, so a solver without one answers with the empty text first.
// Only a positive holder number is looked up; the slot it fills in is not needed here.
std::string HouderCode(const DocLokCSOP& solver, int vakNummer, int lijn) {
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    if (!state) return {};
    int slot = 0;
    const int h = solver.FindHouder(vakNummer, lijn, slot, *state);
    return h > 0 ? solver.GetHouder(h).m_code : std::string();
}

// Numbers without a subject are skipped, so a position in the result is not the subject number
// minus one; callers index by m_nummer instead.
std::vector<const CVak*> VakkenOpNummer(const CAfdeling& afd) {
    std::vector<const CVak*> vakken;
    for (int i = 1; i <= afd.GetAantalVakken(); ++i)
        if (const CVak* v = afd.VindVakNummer(i)) vakken.push_back(v);
    return vakken;
}

}  // namespace rapport

using namespace rapport;

namespace {

// The caption, then every subject's name (class-wide ones left out when
// asked), each after a tab.
void VakkenKop(std::string& t, const std::string& kop, const std::vector<const CVak*>& vakken,
               bool zonderKlassikaal) {
    // The caption may hold tabs of its own: Pakketten passes two column heads in one string to
    // cover its two leading columns.
    t += kop + "\t";
    for (const CVak* v : vakken)
        if (!zonderKlassikaal || !v->IsKlassikaal()) t += v->m_naam + "\t";
    t += "\n";
}

// n, or nothing for 0, then a tab.
void Cel(std::string& t, int n) {
    // The tab follows even an empty cell, which keeps later columns in place.
    if (n != 0) t += IntToString(n);
    t += "\t";
}

// Per subject number the students that take it; a class-wide subject's set
// holds every student.
std::vector<DruvSet> VakSets(const CAfdeling& afd, const std::vector<const CVak*>& vakken) {
    // Indexed by the subject number itself, so entry 0 stays unused and a number must lie below
    // kMaxVakken.
    std::vector<DruvSet> sets(static_cast<std::size_t>(CLeerlingVak::kMaxVakken));
    DruvSet alle;
    for (int j = 1; j <= afd.GetAantalLeerlingen(); ++j) {
        const CLeerling& ll = *afd.GetLeerling(j);
        alle.Add(j);
        for (const CVak* v : vakken)
            if (ll.HasVak(v)) sets[v->m_nummer].Add(j);
    }
    // This comes after the loop because it replaces whatever HasVak gave for a class-wide subject.
    // Its set then counts everyone, also students whose package does not list it.
    for (const CVak* v : vakken)
        if (v->IsKlassikaal()) sets[v->m_nummer] = alle;
    return sets;
}

// One row per student, one cell per subject. A class-wide subject missing from the package still
// shows the student's class letter; another missing subject leaves the cell empty.
std::string Pakketten(const CAfdeling& afd) {
    const auto vakken = VakkenOpNummer(afd);
    std::string t;
    VakkenKop(t, std::string(Cat::Klas) + "\t" + Cat::Naam, vakken, false);
    for (int j = 1; j <= afd.GetAantalLeerlingen(); ++j) {
        const CLeerling& ll = *afd.GetLeerling(j);
        const char klas = StamklasLetter(ll);
        t += std::string(1, klas) + "\t" + ll.FormatNaam() + "\t";
        for (const CVak* v : vakken) {
            if (!ll.HasVak(v)) {
                if (v->IsKlassikaal()) t += klas;
            } else {
                const int c = ll.GetCluster(v);
                if (afd.m_klassenclusterLijn != 0 && c == afd.m_klassenclusterLijn)
                    t += klas;
                else
                    t += IntToString(c);
            }
            t += "\t";
        }
        t += "\n";
    }
    return t;
}

// Rows and columns run over the same groups in the same order, so the table is symmetric and its
// diagonal holds the group sizes. An unsorted department gives a bare line feed.
std::string DoorsnedeGroepen(const CAfdeling& bron) {
    // The solver's build only reads a sorted department: its sort is a no-op
    // then, and the problem it makes is its own.
    if (!bron.IsGesorteerd()) return "\n";
    CAfdeling& afd = const_cast<CAfdeling&>(bron);
    RestCSOP rest(afd);
    rest.Setup();
    // Building the problem takes a run context; the fixed seed starts its random numbers the same
    // way at every export.
    Random random(1);
    CRunContext ctx(random, SystemClock::Instance());
    std::string melding;
    rest.BuildProblem(ctx, RestHouders{}, melding);
    const RestProbleem& p = rest.GetProbleem();

    // Groups are ordered by subject number, then by their number in the problem. Only groups of a
    // subject that VindVakNummer found get in, which is why the label below can use its result
    // without a null test.
    std::vector<int> volgorde;
    for (const CVak* v : VakkenOpNummer(afd))
        for (int g = 1; g <= p.GetAantalGroepen(); ++g)
            if (p.GetGroep(g).vakNummer == v->m_nummer) volgorde.push_back(g);
    auto label = [&](int g) {
        const RestGroep& groep = p.GetGroep(g);
        return afd.VindVakNummer(groep.vakNummer)->m_naam + "-" + IntToString(groep.lijn);
    };
    std::string t;
    for (int g : volgorde) t += "\t" + label(g);
    t += "\n";
    const int n = afd.GetAantalLeerlingen();
    for (int a : volgorde) {
        t += label(a) + "\t";
        for (int b : volgorde) Cel(t, (p.GetGroepLeerlingen(a) & p.GetGroepLeerlingen(b)).Count(n));
        t += "\n";
    }
    return t;
}

// The diagonal gives the number of students per subject. Unlike the other intersection tables this
// one writes zeros, as it does not go through Cel.
std::string DoorsnedeVakken(const CAfdeling& afd) {
    const auto vakken = VakkenOpNummer(afd);
    const auto sets = VakSets(afd, vakken);
    const int n = afd.GetAantalLeerlingen();
    std::string t;
    VakkenKop(t, "", vakken, false);
    for (const CVak* i : vakken) {
        t += i->m_naam + "\t";
        for (const CVak* j : vakken)
            t += IntToString((sets[i->m_nummer] & sets[j->m_nummer]).Count(n)) + "\t";
        t += "\n";
    }
    return t;
}

// One table per subject i, where row j and column k count the students that take all three. In the
// row of i itself the counts are those of the pair i and k, and the cell where all three are equal
// is the size of i.
std::string Tripeldoorsneden(const CAfdeling& afd) {
    // Class-wide subjects are dropped before the sets are made, so their sets stay empty and must
    // not be read here. Rows, columns and heading all use this shortened list.
    std::vector<const CVak*> vakken;
    for (const CVak* v : VakkenOpNummer(afd))
        if (!v->IsKlassikaal()) vakken.push_back(v);
    const auto sets = VakSets(afd, vakken);
    const int n = afd.GetAantalLeerlingen();
    std::string t;
    for (const CVak* i : vakken) {
        t +=
            std::string(" ========== ") + Cat::DoorsnedenMetVak + " " + i->m_naam + " ==========\n";
        VakkenKop(t, i->m_naam, vakken, true);
        for (const CVak* j : vakken) {
            const DruvSet ij = sets[i->m_nummer] & sets[j->m_nummer];
            t += j->m_naam + "\t";
            for (const CVak* k : vakken) Cel(t, (ij & sets[k->m_nummer]).Count(n));
            t += "\n";
        }
        t += "\n";
    }
    return t;
}

std::string Leerlingenlijsten(const CDruv98Doc& doc) {
    const CAfdeling& afd = doc.GetAfdeling();
    const DocLokCSOP& docenten = doc.GetDocenten();
    std::string t;
    // The teacher line is left out altogether when the group has no holder, so a list may start
    // with one or two lines.
    auto docentRegel = [&](int vakNummer, int groep) {
        const std::string code = HouderCode(docenten, vakNummer, groep);
        if (!code.empty()) t += std::string(Cat::Docent) + ": " + code + "\n";
    };
    for (const CVak* v : VakkenOpNummer(afd)) {
        if (!v->IsKlassikaal()) {
            // NextPlace(0) starts the walk over the subject's lines and a result of 0 ends it, so
            // a valid line is never 0.
            for (int l = v->NextPlace(0); l != 0; l = v->NextPlace(l)) {
                t += FillPlaceholders(Cat::LeerlingenlijstVak, v->m_naam, IntToString(l)) + "\n";
                docentRegel(v->m_nummer, l);
                t += "\n";
                for (int j = 1; j <= afd.GetAantalLeerlingen(); ++j) {
                    const CLeerling& ll = *afd.GetLeerling(j);
                    if (ll.HasVak(v) && ll.GetCluster(v) == l) t += ll.FormatNaam() + "\n";
                }
                // A form feed closes each list, the last one included, so that every group starts
                // on a new page when printed.
                t += "\f";
            }
        } else {
            // A class-wide subject gets one list per class, filled by stamklas alone without
            // looking at the package. A student without a class appears on none of them.
            for (int s = 0; s < afd.GetAantalStamklassen(); ++s) {
                t += std::string(Cat::LeerlingenlijstStamklas) + " " + static_cast<char>('A' + s) +
                     " " + Cat::Vak + ": " + v->m_naam + "\n";
                docentRegel(v->m_nummer, s + 1);
                t += "\n";
                for (int j = 1; j <= afd.GetAantalLeerlingen(); ++j) {
                    const CLeerling& ll = *afd.GetLeerling(j);
                    if (ll.GetStamklas() == s) t += ll.FormatNaam() + "\n";
                }
                t += "\f";
            }
        }
    }
    return t;
}

}  // namespace

bool RapportNeemtPlan(RapportSoort soort) {
    return soort == RapportSoort::QuarpVerticaal || soort == RapportSoort::QuarpHorizontaal ||
           soort == RapportSoort::QuarpLeerlingen;
}

bool HeeftRoosterplan(const CDruv98Doc& doc) {
    return doc.GetRestclusters().IsComputed();
}

std::string MaakRapport(const CDruv98Doc& doc, RapportSoort soort) {
    const CAfdeling& afd = doc.GetAfdeling();
    switch (soort) {
        case RapportSoort::Pakketten:
            return Pakketten(afd);
        case RapportSoort::DoorsnedeGroepen:
            return DoorsnedeGroepen(afd);
        case RapportSoort::DoorsnedeVakken:
            return DoorsnedeVakken(afd);
        case RapportSoort::Tripeldoorsneden:
            return Tripeldoorsneden(afd);
        case RapportSoort::Leerlingenlijsten:
            return Leerlingenlijsten(doc);
        case RapportSoort::QuarpVerticaal:
        case RapportSoort::QuarpHorizontaal:
        case RapportSoort::QuarpLeerlingen:
            return HeeftRoosterplan(doc) ? QuarpRapport(doc, soort) : std::string();
        // Geen ends here, and so does a number outside the enumerators, which the enum's fixed
        // underlying type can hold.
        default:
            return {};
    }
}

bool SchrijfRapportBestand(const std::string& path, const std::string& text, int* errorNumber,
                           RapportSinkHook* hook) {
    AtomicFile bestand(path);
    bool ok = false;
    if (bestand.IsOpen()) {
        // The hook's sink sits between the text writer and the file. Commit and Discard still go
        // to the file itself, so a wrapped sink cannot skip them.
        ByteSink& sink = hook ? hook->Wrap(bestand) : bestand;
        TextFile tekst(sink);
        try {
            // The text must be written and closed before Commit puts the file in place. Each step
            // runs only if the one before succeeded, and an ArchiveError counts as a failed step.
            ok = tekst.Write(text) && tekst.Close();
        } catch (const ArchiveError&) {
            ok = false;
        }
        ok = ok && bestand.Commit();
    }
    if (!ok) {
        // The number is taken before Discard, so it belongs to the failure and not to the cleaning
        // up. EIO stands in when the file recorded no error, as when only the wrapped sink failed.
        // On success *errorNumber is left untouched.
        if (errorNumber) *errorNumber = bestand.errorNumber() != 0 ? bestand.errorNumber() : EIO;
        bestand.Discard();
    }
    return ok;
}
