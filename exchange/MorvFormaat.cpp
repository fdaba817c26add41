/*
 * Turns a department into comma-separated records and fills one from them. Readers and writers
 * meet by field position alone, so a field moved in MaakMorvLeerlingen or MaakMorvVakken must move
 * in the matching reader too. Group names tie the two sides together: a writer puts the cluster
 * line as one character behind the subject name, and a reader takes it off again. Student records
 * refer to subjects by name, so the subjects must already be in the department when students are
 * read; LeesMorvVakken removes the students and therefore comes first.
 */
#include "exchange/MorvFormaat.h"

#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"

namespace {

constexpr std::size_t kRegelStuk = 249;

bool IsTekst(const std::vector<CCsvVeld>& velden, std::size_t k) {
    return k < velden.size() && velden[k].isTekst;
}

void DropLaatste(std::string& s) {
    if (!s.empty()) s.pop_back();
}

void Regel(std::string& uit, const CCsvRegel& regel) {
    uit += regel.Tekst();
    uit += "\r\n";
}

}  // namespace

void LeesMorvLeerlingen(std::string_view inhoud, CAfdeling& afd) {
    afd.RemoveAllLeerlingen();
    afd.InvalidateSort();
    std::string vergelijk(22, '*');
    CLeerling* ll = nullptr;
    for (const std::string& stuk : LeesStukken(inhoud, kRegelStuk)) {
        const std::vector<CCsvVeld> velden = LeesCsvVelden(stuk);
        if (!IsTekst(velden, 0)) continue;
        // Consecutive records with the same name belong to one student, so a changed name starts
        // the next one. A name that returns after another student is added anew, not merged with
        // the earlier one.
        if (!ll || velden[0].tekst != vergelijk) {
            ll = afd.AddLeerling(velden[0].tekst, "", 1, "", 100);
            if (!ll) break;
            vergelijk = velden[0].tekst;
        }
        if (IsTekst(velden, 2)) ll->m_nummer = velden[2].tekst;
        if (!IsTekst(velden, 4)) continue;
        // The subject field carries one extra character, the "*" the writer adds: "wi*" becomes
        // "wi" before the lookup.
        std::string naam = ZonderStaart(velden[4].tekst);
        DropLaatste(naam);
        CVak* vak = VindVakNaam(afd, naam);
        if (!vak) continue;
        ll->AddVak(vak);
        if (!IsTekst(velden, 7)) continue;
        std::string groep = ZonderStaart(velden[7].tekst);
        if (groep.empty()) continue;
        int lijn = CharToDigit(groep.back());
        groep.pop_back();
        if (groep != naam) lijn = 0;
        if (lijn < 1 || lijn > afd.GetAantalClusterlijnen()) continue;
        // The mark is dealt with before the placing test, because a line that is still flagged
        // gets no group. The student is put in the cluster only when the group stands there in the
        // end.
        if (vak->HasMark(lijn)) vak->ToggleFlag(lijn);
        if (!vak->IsPlacedAt(lijn) && !vak->IsGevlagd(lijn)) vak->Place(lijn);
        if (vak->IsPlacedAt(lijn)) ll->SetCluster(vak, lijn);
    }
}

std::string MaakMorvLeerlingen(const CAfdeling& afd) {
    std::string uit;
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i) {
        const CLeerling* ll = afd.GetLeerling(i);
        for (int n = 1; n <= afd.m_aantalVakken; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            // Class-wide subjects are written for every student, also when the student's own
            // package lacks them.
            if (!vak || !(ll->HasVak(vak) || vak->IsKlassikaal())) continue;
            CCsvRegel r;
            r.AppendText(ll->FormatNaam(), 18);
            // Home classes count from 0 in the model and from 1 in the file.
            r.AppendNumber(ll->GetStamklas() + 1, 2);
            r.AppendText(ll->m_nummer, 5);
            r.AppendText("", 1);
            r.AppendText(vak->m_naam + "*", 5);
            r.AppendText("", 5);
            r.AppendText("", 5);
            r.AppendText(
                vak->IsKlassikaal() ? vak->m_naam : vak->m_naam + DigitToChar(ll->GetCluster(vak)),
                5);
            r.AppendText("", 1);
            r.AppendText("", 1);
            r.AppendText("", 5);
            r.AppendText("", 5);
            r.AppendText("", 1);
            r.AppendText(ll->m_nummer, 14);
            r.AppendText("", 18);
            Regel(uit, r);
        }
    }
    uit += "\r\n";
    return uit;
}

void LeesMorvVakken(std::string_view inhoud, CAfdeling& afd) {
    afd.RemoveAllLeerlingen();
    afd.Initialize(afd.GetAantalClusterlijnen(), afd.m_periodeCapaciteit, afd.m_aantalPerioden);
    afd.SetAantalStamklassen(1);
    for (const std::string& stuk : LeesStukken(inhoud, kRegelStuk)) {
        const std::vector<CCsvVeld> velden = LeesCsvVelden(stuk);
        if (!IsTekst(velden, 0)) continue;
        std::string naam = ZonderStaart(velden[0].tekst);
        if (naam.size() <= 1) continue;
        naam.pop_back();
        // The file has a record per group, so "wi1" and "wi2" both come down to "wi". The first
        // one makes the subject and sets its value; later ones are skipped.
        if (VindVakNaam(afd, naam)) continue;
        CVak* vak = afd.AddVakNaam(naam);
        if (!vak) break;
        if (velden.size() > 2 && !velden[2].isTekst) afd.SetVakWaarde(vak, velden[2].getal);
    }
    afd.InvalidateSort();
}

std::string MaakMorvVakken(const CAfdeling& afd) {
    std::string uit;
    const int periode = afd.m_huidigePeriode;
    for (int n = 1; n <= afd.m_aantalVakken; ++n) {
        const CVak* vak = afd.VindVakNummer(n);
        if (!vak || vak->IsKlassikaal()) continue;
        // NextPlace walks the placed lines upwards from 0 and returns 0 after the last, so a
        // subject without a placed group gives no record.
        for (int l = vak->NextPlace(0); l != 0; l = vak->NextPlace(l)) {
            CCsvRegel r;
            r.AppendText(vak->m_naam + DigitToChar(l), 5);
            r.AppendText("", 18);
            r.AppendNumber(vak->GetUren(periode), 2);
            r.AppendNumber(0, 3);
            // The maxima are looked up by subject number, the group sizes below by subject
            // position; the two indexes are not interchangeable.
            r.AppendNumber(afd.m_maxima(vak->m_nummer, l), 3);
            r.AppendNumber(0, 2);
            r.AppendNumber(0, 2);
            for (int k = 7; k <= 13; ++k) r.AppendText("", 5);
            r.AppendNumber(afd.m_groepAantal(vak->m_positie, l), 3);
            r.AppendText("", 1);
            r.AppendText("0", 1);
            r.AppendText("", 4);
            Regel(uit, r);
        }
    }
    uit += "\r\n";
    return uit;
}

std::string MaakMorvKoppelingen(const CAfdeling& afd) {
    std::string uit;
    const int periode = afd.m_huidigePeriode;
    for (int l = 1; l <= afd.GetAantalClusterlijnen(); ++l) {
        for (int n = 1; n <= afd.m_aantalVakken; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            if (!vak || !vak->IsPlacedAt(l)) continue;
            CCsvRegel r;
            r.AppendNumber(l, 2);
            r.AppendNumber(vak->GetUren(periode), 2);
            r.AppendNumber(700 + l, 4);
            r.AppendText("*", 1);
            r.AppendNumber(0, 1);
            r.AppendNumber(0, 2);
            r.AppendText(vak->m_naam + DigitToChar(l), 5);
            Regel(uit, r);
        }
    }
    uit += "\r\n";
    return uit;
}
