// The division of the students over the home classes: by the groups of the
// class cluster (one group per home class), or by the groups of the subject
// the home classes are linked to.

#include <algorithm>
#include <vector>

#include "engine/IndeelHulp.h"
#include "engine/Indeler.h"
#include "model/Afdeling.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

// The class cluster can stop holding one group per home class after the
// assignment (a fixed class-cluster line, groups moved by hand); the students
// then keep their home classes.
constexpr char kKlassenclusterTeltNiet[] =
    "Het klassencluster (clusterlijn %%) heeft %% groepen, maar er zijn %% stamklassen. De "
    "leerlingen worden daarom niet over de stamklassen verdeeld.";

}  // namespace

// Chooses between two sources: a valid class-cluster line goes first, and the linked subject is
// consulted only without one; with neither, home classes stay as they are. Both read the clusters
// the students hold now, so the assignment must be in place before the call, as CSchemaMaker::Slot
// arranges.
void CIndeler::VerdeelStamklassen() {
    CAfdeling& afd = m_afd;
    const double begin = NuMs();
    CVak* stam = afd.m_stamVak;
    const int klassen = afd.GetAantalStamklassen();
    const int kLijn = afd.m_klassenclusterLijn;
    const int n = afd.GetAantalLeerlingen();

    if (kLijn > 0 && kLijn <= afd.m_aantalLijnen) {
        std::vector<CVak*> groepen;
        for (int a = 1; a <= afd.m_aantalVakken; ++a) {
            CVak* v = afd.GetVakOpPositie(a);
            if (v != stam && v->IsPlacedAt(kLijn)) groepen.push_back(v);
        }
        // The test for zero classes is needed besides the comparison: an empty line with no home
        // classes would match as 0 == 0, and the fallback below would then index empty vectors.
        if (static_cast<int>(groepen.size()) != klassen || klassen == 0) {
            TheUserInterface().ShowMessage(FillPlaceholders(
                kKlassenclusterTeltNiet, IntToString(kLijn),
                IntToString(static_cast<int>(groepen.size())), IntToString(klassen)));
            m_statistiek.tijden.stamklassen = NuMs() - begin;
            return;
        }
        // Ordering by subject number makes the class index independent of slot positions: groups
        // numbered 12, 5 and 9 get indexes 2, 0 and 1.
        std::sort(groepen.begin(), groepen.end(),
                  [](const CVak* a, const CVak* b) { return a->m_nummer < b->m_nummer; });
        std::vector<std::int64_t> gewicht(groepen.size());
        std::vector<int> aantal(groepen.size());
        for (std::size_t b = 0; b < groepen.size(); ++b) {
            groepen[b]->m_klasIndex = static_cast<std::int32_t>(b);
            // These are working copies, raised below as students are added, so the department's
            // own tables stay unchanged.
            gewicht[b] = afd.m_groepGewicht(groepen[b]->m_positie, kLijn);
            aantal[b] = afd.m_groepAantal(groepen[b]->m_positie, kLijn);
        }
        for (int i = 1; i <= n; ++i) {
            CLeerling& ll = *afd.GetLeerling(i);
            const CVak* opK = nullptr;
            for (CVak* v = ll.m_eersteVak; !IsLegeVak(v) && !opK; v = ll.GetVolgendVak(v))
                if (v != stam && ll.GetCluster(v) == kLijn) opK = v;
            if (opK) {
                ll.SetStamklas(opK->m_klasIndex);
                continue;
            }
            // A student without subjects, or whose first subject has no cluster, counts as
            // unassigned and keeps the present home class.
            if (IsLegeVak(ll.m_eersteVak) || ll.GetCluster(ll.m_eersteVak) == 0) continue;
            // A student with no group on the line goes to the lightest class, the first one on a
            // tie. With weights 20, 18, 18 that is index 1; a student weighing 1 makes it 19, so
            // the next goes to index 2.
            std::size_t b = 0;
            if (groepen.size() >= 2)
                b = static_cast<std::size_t>(std::min_element(gewicht.begin(), gewicht.end()) -
                                             gewicht.begin());
            ll.SetStamklas(static_cast<int>(b));
            gewicht[b] += ll.GetKans();
            aantal[b] += 1;
        }
    } else if (afd.m_stamklasKoppelVak != 0) {
        const CVak* koppel = afd.VindVakNummer(afd.m_stamklasKoppelVak);
        bool goed = koppel && !IsLegeVak(koppel) && koppel->m_aantalGroepen == klassen;
        // One student without the linked subject rejects the whole link, so nobody is moved on a
        // partial basis.
        for (int i = 1; i <= n && goed; ++i) goed = afd.GetLeerling(i)->HasVak(koppel);
        if (!goed) {
            const std::string naam =
                koppel ? koppel->GetNaam() : IntToString(afd.m_stamklasKoppelVak);
            TheUserInterface().ShowMessage(
                FillPlaceholders(Cat::StamklasKoppelingNietInOrde, naam));
            // Dropping the link keeps a later call from entering this branch and repeating the
            // message.
            afd.m_stamklasKoppelVak = 0;
        } else {
            std::vector<int> klasVanLijn(kMatrixLijnen, -1);
            int k = 0;
            for (int l = koppel->NextPlace(0); l != 0; l = koppel->NextPlace(l))
                if (l < kMatrixLijnen) klasVanLijn[static_cast<std::size_t>(l)] = k++;
            for (int i = 1; i <= n; ++i) {
                CLeerling& ll = *afd.GetLeerling(i);
                const int c = ll.GetCluster(koppel);
                if (c > 0 && c < kMatrixLijnen && klasVanLijn[static_cast<std::size_t>(c)] >= 0)
                    ll.SetStamklas(klasVanLijn[static_cast<std::size_t>(c)]);
            }
        }
    }
    m_statistiek.tijden.stamklassen = NuMs() - begin;
}
