// The QVK read: from the file and the planner's choices a new department,
// carrying over what fits of the old one.

#include <algorithm>
#include <cmath>

#include "engine/DocLokCSOP.h"
#include "exchange/QvkKoppeling.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "exchange/VindVak.h"

namespace {

// Replaces a department by one built from a QVK file that has been read, keeping what still fits
// of the old one. MaakQvkOud first copies the old names, lines, codes and links into plain values,
// because BouwQvkAfdeling makes a fresh CAfdeling in which a subject may have another slot and
// number; old and new are matched by subject name and student number. Subjects are added before
// students, whose fields refer to them. PlaatsQvkGroepen then opens the groups still lacking, and
// the other steps test the old state against the groups and home classes present when they are
// called.
constexpr char kTeveelUren[] =
    "Het aantal uren per vak is maximaal %%. Raadpleeg uw leverancier! \nU hebt een aangepaste "
    "versie van VORN2 nodig of u moet de factor invullen bij de \nPakvinder-koppeling waardoor "
    "elk vak het juiste aantal contacturen krijgt.";
constexpr char kTeveelLeerlingen[] =
    "Het bestand bevat meer dan %% leerlingen; de eerste %% zijn ingelezen.";
constexpr char kTeveelPerioden[] =
    "Er zijn meer kolommen gekozen dan de afdeling perioden heeft (%%); de eerste %% zijn "
    "gebruikt.";
constexpr int kMaxUren = 99;

// Counts the students who carry the subject themselves. BouwQvkAfdeling compares this with the
// whole department, and PlaatsQvkGroepen derives the number of groups from it.
int TelAfnemers(const CAfdeling& afd, const CVak* vak) {
    int n = 0;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        if (afd.GetLeerling(i)->HasVak(vak)) ++n;
    return n;
}

// Student lines may be shorter than the header, so an index past the end gives an empty string.
// That string is static because the caller gets a reference that must outlive the call.
const std::string& Veld(const std::vector<std::string>& velden, std::size_t i) {
    static const std::string leeg;
    return i < velden.size() ? velden[i] : leeg;
}

}  // namespace

// The result holds copies only, no pointers into afd or the solvers, so it stays usable after the
// old department is gone.
CQvkOud MaakQvkOud(const CAfdeling& afd, const DocLokCSOP* docenten, const DocLokCSOP* lokalen) {
    CQvkOud oud;
    oud.leerlingen = afd.GetAantalLeerlingen();
    oud.vakken = afd.GetAantalVakken();
    oud.klassenclusterLijn = afd.m_klassenclusterLijn;
    oud.stamklassen = afd.GetAantalStamklassen();
    // The holder number counts from 1. A solver that is absent, or a number outside
    // 1..GetAantalHouders, gives an empty code, which later steps read as "nobody assigned".
    const auto code = [](const DocLokCSOP* solver, int vak, int lijn) {
        if (!solver) return std::string();
        const int h = solver->GetHouderVoorGroep(vak, lijn);
        return h > 0 && h <= solver->GetAantalHouders() ? solver->GetHouder(h).m_code
                                                        : std::string();
    };
    // Slots count from 1, hence the extra element; index 0 stays empty so that 0 can mean "no old
    // subject" elsewhere.
    oud.vak.resize(static_cast<std::size_t>(oud.vakken) + 1);
    for (int s = 1; s <= oud.vakken; ++s) {
        const CVak* vak = afd.GetVakOpPositie(s);
        CQvkOud::Vak& v = oud.vak[static_cast<std::size_t>(s)];
        v.naam = vak->GetNaam();
        v.klassikaal = vak->IsKlassikaal();
        v.docent.resize(CClusterSchema::kMatrixLijnen);
        v.lokaal.resize(CClusterSchema::kMatrixLijnen);
        for (int l = 1; l < CClusterSchema::kMatrixLijnen; ++l) {
            v.docent[static_cast<std::size_t>(l)] = code(docenten, vak->GetNummer(), l);
            v.lokaal[static_cast<std::size_t>(l)] = code(lokalen, vak->GetNummer(), l);
        }
    }
    for (int i = 1; i <= oud.leerlingen; ++i) {
        const CLeerling& ll = *afd.GetLeerling(i);
        CQvkOud::Leerling l;
        l.nummer = ll.m_nummer;
        l.lijn.resize(static_cast<std::size_t>(oud.vakken) + 1);
        for (int s = 1; s <= oud.vakken; ++s) {
            const CVak* vak = afd.GetVakOpPositie(s);
            l.lijn[static_cast<std::size_t>(s)] = ll.HasVak(vak) ? ll.GetCluster(vak) : 0;
        }
        oud.leerling.push_back(std::move(l));
    }
    const CKoppelTabel& tabel = afd.m_doorsnedeKoppelingen;
    for (int k = 1; k <= tabel.GetAantal(); ++k) {
        // The link table holds subject numbers, which need not be the same in the new department,
        // so links are kept by name. A link with a subject that no longer exists is dropped.
        const CVak* a = afd.VindVakNummer(tabel.GetEerste(k).vak);
        const CVak* b = afd.VindVakNummer(tabel.GetTweede(k).vak);
        if (!a || !b) continue;
        oud.koppels.push_back(
            {a->GetNaam(), b->GetNaam(), tabel.GetEerste(k).lijn, tabel.GetTweede(k).lijn});
    }
    return oud;
}

// The hours check is the one place that returns a message, and it comes before anything is written
// to uit, so a refused file leaves uit as it was. Too many periods or students only show a
// message, and the read goes on with what fits.
std::optional<std::string> BouwQvkAfdeling(const CQvkBestand& bestand,
                                           const CQvkKoppelingDlgData& keuze, const CQvkOud& oud,
                                           const CAfdeling& huidig,
                                           const std::function<int(const std::string&)>& stamklas,
                                           bool kqc, CQvkAfdeling& uit) {
    auto afd =
        std::make_unique<CAfdeling>(huidig.GetAantalLijnen(), huidig.GetPeriodeCapaciteit(), 1);
    KopieerAfdelingInstellingen(huidig, *afd);
    afd->InvalidateSort();

    // An empty, unreadable, zero or negative factor counts as 1, so it can't wipe out the hours.
    double factor = QvkGetal(keuze.m_factor);
    if (factor <= 0) factor = 1;
    const int maximum = std::clamp<int>(keuze.m_maximum, CQvkKoppelingDlgData::kMinMaximum,
                                        CQvkKoppelingDlgData::kMaxMaximum);
    const bool alleVakken = keuze.m_modus == 0;
    const std::size_t kolommen = bestand.m_kolomNamen.size();
    // A choice list shorter than the number of columns counts as not selected for the columns it
    // lacks.
    const auto gekozen = [&](const std::vector<std::uint8_t>& lijst, std::size_t k) {
        return k < lijst.size() && lijst[k] != 0;
    };

    // The hour columns, one period each, as far as the department has periods.
    std::vector<std::size_t> urenKolommen;
    for (std::size_t k = 0; k < kolommen; ++k)
        if (gekozen(keuze.m_kolom1049, k)) urenKolommen.push_back(k);
    const std::size_t capaciteit = static_cast<std::size_t>(afd->GetPeriodeCapaciteit());
    if (urenKolommen.size() > capaciteit) {
        TheUserInterface().ShowMessage(FillPlaceholders(kTeveelPerioden,
                                                        IntToString(static_cast<int>(capaciteit)),
                                                        IntToString(static_cast<int>(capaciteit))));
        urenKolommen.resize(capaciteit);
    }
    // A department keeps at least one period, also when no hour column was chosen.
    afd->SetAantalPerioden(std::max<int>(1, static_cast<int>(urenKolommen.size())));

    const std::vector<std::string>& namen = bestand.m_vakken;
    // Maps a slot in the new department to the slot of the same name in the old one; 0 means the
    // subject is new. Both the students and the codes further down rely on it.
    std::vector<int> oudVanSlot(CClusterSchema::kVakSlots, 0);
    // A name already present gives null and is left alone. A subject named twice in the header
    // therefore keeps the hours of its first column, and the second pass for mode 0 adds only what
    // the first one left out.
    const auto voegToe = [&](const std::string& naam) -> CVak* {
        if (VindVakNaam(*afd, naam)) return nullptr;
        CVak* vak = afd->AddVakNaam(naam);
        if (vak) oudVanSlot[vak->GetPositie()] = oud.VindVak(naam);
        return vak;
    };
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // Without any period line in the file there are no hours to judge by, so every subject is
        // taken. Otherwise one positive value in a selected column is enough: list 1049 in mode 0,
        // list 1048 in the other mode.
        bool genomen = kolommen == 0;
        for (std::size_t k = 0; k < kolommen && !genomen; ++k)
            if (gekozen(alleVakken ? keuze.m_kolom1049 : keuze.m_kolom1048, k) &&
                bestand.m_waarden[k][i] > 0)
                genomen = true;
        if (!genomen) continue;
        CVak* vak = voegToe(namen[i]);
        if (!vak) continue;
        // This one hour in the first period stands when there are no hour columns; otherwise the
        // loop below overwrites it.
        vak->SetUren(0, 1);
        for (std::size_t p = 0; p < urenKolommen.size(); ++p) {
            // Hours are cut off, not rounded, after the factor: 3 hours at factor 1.5 give 4.5 and
            // become 4. A result of 99.9 still passes as 99, while 100 ends the read. Negative
            // values become 0.
            const double uren = std::trunc(factor * bestand.m_waarden[urenKolommen[p]][i]);
            if (uren >= kMaxUren + 1) return FillPlaceholders(kTeveelUren, IntToString(kMaxUren));
            vak->SetUren(static_cast<int>(p), static_cast<std::uint16_t>(std::max(uren, 0.0)));
        }
    }
    // In mode 0 the subjects without hours in the chosen columns come in as well, after those that
    // have them, so that students can still take them.
    if (alleVakken)
        for (const std::string& naam : namen) voegToe(naam);

    afd->SetAantalStamklassen(1);
    afd->m_klassenclusterLijn = 0;
    const std::size_t f = static_cast<std::size_t>(bestand.m_vast);
    const int lijnen = afd->GetAantalLijnen();
    for (const std::vector<std::string>& velden : bestand.m_leerlingen) {
        if (afd->GetAantalLeerlingen() >= CAfdeling::kMaxLeerlingen) {
            const std::string max = IntToString(CAfdeling::kMaxLeerlingen);
            TheUserInterface().ShowMessage(FillPlaceholders(kTeveelLeerlingen, max, max));
            break;
        }
        // With fewer than three fixed columns there is no first name; the index velden.size() is
        // past the end on purpose and gives the empty string.
        const std::string& voornaam = f >= 3 ? Veld(velden, 2) : Veld(velden, velden.size());
        // Without a sex column every student gets 1. With one, only a field starting with M or m
        // does; an empty field gives 0.
        const bool jongen =
            f < 5 || (!Veld(velden, 4).empty() && (velden[4][0] == 'M' || velden[4][0] == 'm'));
        CLeerling* ll = afd->AddLeerling(Veld(velden, 0), voornaam, jongen ? 1 : 0, {}, 100);
        if (!ll) break;
        if (f >= 4) ll->m_nummer = Veld(velden, 3);
        const std::string klas = f >= 6 ? Veld(velden, 5) : std::string();
        if (!klas.empty()) {
            // A negative answer from stamklas falls back to home class 0. The index counts from 0,
            // so index 3 needs four classes. The count is read again after growing, and an index
            // it still doesn't cover is not set.
            const int index = std::max(stamklas(klas), 0);
            if (index + 1 > afd->GetAantalStamklassen()) afd->SetAantalStamklassen(index + 1);
            if (index < afd->GetAantalStamklassen()) ll->SetStamklas(index);
        }
        if (kqc) {
            const auto s0 = std::find_if(velden.begin(), velden.end(), [](const std::string& v) {
                return v.compare(0, 2, "S0") == 0;
            });
            if (s0 != velden.end() && s0->size() > 80)
                ll->m_kqcRecords = *s0;
            else
                uit.kqcOnvolledig = true;
        }

        int oudLl = oud.VindLeerling(ll->m_nummer);
        // Subject i of the header stands in field f + i, right after the fixed columns. A short
        // line simply ends the choices; an empty field or "0" means not taken.
        for (std::size_t i = 0; i < namen.size() && f + i < velden.size(); ++i) {
            const std::string& veld = velden[f + i];
            CVak* vak = VindVakNaam(*afd, namen[i]);
            if (veld.empty() || veld == "0" || !vak || vak == afd->m_stamVak) continue;
            ll->AddVak(vak);
            if (oudLl < 0) continue;
            const int oudVak = oudVanSlot[vak->GetPositie()];
            const std::vector<int>& oudLijnen = oud.leerling[static_cast<std::size_t>(oudLl)].lijn;
            // The old line of this student for this subject, or 0 when the subject is new or the
            // student did not take it.
            const int l = oudVak > 0 && static_cast<std::size_t>(oudVak) < oudLijnen.size()
                              ? oudLijnen[static_cast<std::size_t>(oudVak)]
                              : 0;
            if (oudVak > 0 && l >= 1 && l <= lijnen) {
                // A group is opened as soon as the first carried-over student needs it, before the
                // student is put in it. Old groups that no student brings along are not opened
                // here.
                if (!vak->IsPlacedAt(l)) vak->Place(l);
                ll->SetCluster(vak, l);
            } else if (!(oudVak > 0 && oud.vak[static_cast<std::size_t>(oudVak)].klassikaal &&
                         l == 0)) {
                ll->ClearClusters();
                oudLl = -1;
            }
        }
        if (bestand.m_vorigeKlasPos > 0)
            ll->SetVorigeKlas(Veld(velden, static_cast<std::size_t>(bestand.m_vorigeKlasPos - 1)));
        if (bestand.m_kansPos > 0) {
            const int kans =
                StringToInt(Veld(velden, static_cast<std::size_t>(bestand.m_kansPos - 1)));
            // Values outside 1..99, including an empty field, leave what AddLeerling set.
            if (kans >= 1 && kans <= 99) ll->SetKans(kans);
        }
        if (kqc)
            for (std::size_t i = f + namen.size(); i < velden.size(); ++i)
                if (velden[i].compare(0, 2, "S0") == 0) ll->m_kqcRecords = velden[i];
    }

    const int leerlingen = afd->GetAantalLeerlingen();
    // Rounds up: 61 students at a maximum of 30 give 60 / 30 + 1 = 3 home classes. The count is
    // only raised, so classes named in the file are kept.
    const int h = leerlingen > 0 ? (leerlingen - 1) / maximum + 1 : 0;
    if (h > afd->GetAantalStamklassen()) afd->SetAantalStamklassen(h);
    afd->m_standaardMaximum = maximum;
    for (int s = 1; s <= afd->GetAantalVakken(); ++s) {
        CVak* vak = afd->GetVakOpPositie(s);
        afd->InitVakMaxima(vak);
        // Without students the comparison below would be 0 against 0 and would hit every subject.
        if (vak == afd->m_stamVak || leerlingen == 0) continue;
        const int oudVak = oudVanSlot[static_cast<std::size_t>(s)];
        if (TelAfnemers(*afd, vak) != leerlingen) continue;
        // A subject that all students take is removed from their own choices and loses its groups,
        // unless the old department had it in groups; then it stays as it was read.
        if (oudVak > 0 && !oud.vak[static_cast<std::size_t>(oudVak)].klassikaal) continue;
        vak->ClearPlacement();
        for (int i = 1; i <= leerlingen; ++i) afd->GetLeerling(i)->RemoveVak(vak);
    }

    for (int s = 2; s <= afd->GetAantalVakken(); ++s) {
        const CVak* vak = afd->GetVakOpPositie(s);
        const int oudVak = oudVanSlot[static_cast<std::size_t>(s)];
        if (oudVak <= 0) continue;
        const CQvkOud::Vak& o = oud.vak[static_cast<std::size_t>(oudVak)];
        for (int l = 1; l < CClusterSchema::kMatrixLijnen; ++l) {
            if (!o.docent[static_cast<std::size_t>(l)].empty())
                uit.docenten.push_back(
                    {o.docent[static_cast<std::size_t>(l)], vak->GetNummer(), l});
            if (!o.lokaal[static_cast<std::size_t>(l)].empty())
                uit.lokalen.push_back({o.lokaal[static_cast<std::size_t>(l)], vak->GetNummer(), l});
        }
    }
    afd->InvalidateSort();
    uit.afdeling = std::move(afd);
    return std::nullopt;
}

void HerstelKlassenclusterLijn(CAfdeling& afd, const CQvkOud& oud) {
    const int l = oud.klassenclusterLijn;
    // The line returns only if it exists, the number of home classes is unchanged and exactly that
    // many subjects have a group on it.
    if (l <= 0 || l > afd.GetAantalLijnen() || oud.stamklassen != afd.GetAantalStamklassen())
        return;
    int geplaatst = 0;
    for (int s = 1; s <= afd.GetAantalVakken(); ++s)
        if (afd.GetVakOpPositie(s)->IsPlacedAt(l)) ++geplaatst;
    if (geplaatst == oud.stamklassen) afd.m_klassenclusterLijn = l;
}

void PlaatsQvkGroepen(CAfdeling& afd, int maximum) {
    maximum = std::max(maximum, 1);
    for (int s = 1; s <= afd.GetAantalVakken(); ++s) {
        CVak* vak = afd.GetVakOpPositie(s);
        if (vak == afd.m_stamVak) continue;
        const int afnemers = TelAfnemers(afd, vak);
        const int nodig = afnemers > 0 ? (afnemers - 1) / maximum + 1 : 0;
        int groepen = 0;
        for (int p = vak->NextPlace(0); p != 0; p = vak->NextPlace(p)) ++groepen;
        // There are no more groups than lines.
        for (int l = 1; l <= afd.GetAantalLijnen() && groepen < nodig; ++l)
            if (!vak->IsPlacedAt(l)) {
                vak->Place(l);
                ++groepen;
            }
    }
    // The norms come last, when each subject's groups are in place.
    for (int s = 1; s <= afd.GetAantalVakken(); ++s) afd.InitVakNormen(afd.GetVakOpPositie(s));
    afd.InvalidateSort();
}

void HerstelQvkKoppelingen(CAfdeling& afd, const CQvkOud& oud) {
    for (const CQvkOud::Koppel& k : oud.koppels) {
        const CVak* a = VindVakNaam(afd, k.vakA);
        const CVak* b = VindVakNaam(afd, k.vakB);
        // Both groups must be placed at this moment, so links restored before the groups are
        // opened would be lost.
        if (!a || !b || !a->IsPlacedAt(k.lijnA) || !b->IsPlacedAt(k.lijnB)) continue;
        afd.m_doorsnedeKoppelingen.AddKoppel(a->GetNummer(), k.lijnA, b->GetNummer(), k.lijnB);
    }
}

std::vector<int> QvkVastTeLeggen(const CAfdeling& afd, const CQvkOud& oud, bool docenten) {
    std::vector<int> vakken;
    for (int s = 1; s <= afd.GetAantalVakken(); ++s) {
        const CVak* vak = afd.GetVakOpPositie(s);
        if (vak == afd.m_stamVak) continue;
        const int o = oud.VindVak(vak->GetNaam());
        if (o <= 0) continue;
        const std::vector<std::string>& codes = docenten
                                                    ? oud.vak[static_cast<std::size_t>(o)].docent
                                                    : oud.vak[static_cast<std::size_t>(o)].lokaal;
        // One code without its group rules out the subject. A class-wide subject has its codes by
        // home class, so there the index is held against the number of classes. Without any codes
        // the subject passes.
        bool alles = true;
        for (std::size_t l = 1; l < codes.size() && alles; ++l) {
            if (codes[l].empty()) continue;
            const int lijn = static_cast<int>(l);
            alles =
                vak->IsKlassikaal() ? lijn <= afd.GetAantalStamklassen() : vak->IsPlacedAt(lijn);
        }
        if (alles) vakken.push_back(vak->GetNummer());
    }
    return vakken;
}
