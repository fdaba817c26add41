/*
 * Turns the K and S records of a KQC text into the subjects, groups and students of a department,
 * then derives settings for its lines. The subjects must be read before the students, because a
 * student's choices are looked up by subject name and skipped when the name is unknown. Both
 * readers cut the text into records with the same helper and walk them by index, since one record
 * can claim those that follow it. The search for the class line compares the placements and home
 * classes found in the department, so it needs both reads done.
 */
#include <vector>

#include "exchange/KqcBestand.h"
#include "exchange/QxdFormaat.h"
#include "exchange/TekstVelden.h"
#include "model/Afdeling.h"
#include "model/KqcRecord.h"
#include "model/TekstHulp.h"
#include "platform/UserInterface.h"

namespace {

constexpr std::size_t kRegelStuk = 249;
constexpr char kTeveelVakken[] = "Het aantal vakken is maximaal %%. Het vak ";
constexpr char kVakGenegeerd[] = " wordt genegeerd.";
constexpr char kTeveelStamklassen[] =
    "Er zijn meer stamklassen (in KQN koppeling vanaf 'A' geletterd)\ndan het aantal clusters. "
    "Leerling %% is geplaatst in klas A. \nVerhoog maximaal aantal clusters.";
// Home-class indexes run from 0 to 59; anything outside is put in class 0 with a message.
constexpr int kMaxStamklasIndex = 60;

std::vector<KqcRecord> Records(std::string_view inhoud) {
    std::vector<KqcRecord> records;
    for (std::string& stuk : LeesStukken(inhoud, kRegelStuk)) {
        while (!stuk.empty() && (stuk.back() == '\n' || stuk.back() == '\r')) stuk.pop_back();
        records.emplace_back(std::move(stuk));
    }
    return records;
}

// Places a group, unless it is there (a per-period file names the home-class
// groups again) or the line is flagged.
void Plaats(CVak* vak, int lijn) {
    if (lijn != 0 && !vak->IsPlacedAt(lijn) && !vak->IsGevlagd(lijn)) vak->Place(lijn);
}

}  // namespace

void LeesKqcVakken(std::string_view inhoud, CAfdeling& afd) {
    // The department is initialised with its own line count, capacity and number of periods, so
    // these carry over into the new read.
    afd.Initialize(afd.GetAantalClusterlijnen(), afd.m_periodeCapaciteit, afd.m_aantalPerioden);
    const int lijnen = afd.GetAantalClusterlijnen();
    const std::vector<KqcRecord> records = Records(inhoud);
    // A K2 record belongs to the subject of the last K0 record taken.
    CVak* huidig = nullptr;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const KqcRecord& r = records[i];
        if (r.HeeftTag("K0")) {
            std::string vak;
            int lijn = 0;
            const std::string groep = r.Veld(KqcRecord::kK0Groep);
            // Cleared before the tests, so that the K2 records after an unusable K0 are not
            // applied to the subject before it.
            huidig = nullptr;
            if (groep.size() <= 1 || !SplitsKqcGroep(groep, lijnen, vak, lijn)) continue;
            if (CVak* bestaand = VindVakNaam(afd, vak)) {
                // A subject seen again only adds a line. Its next K1 is not read, so the hours and
                // maximum of its first K0 stand.
                Plaats(bestaand, lijn);
                huidig = bestaand;
                continue;
            }
            if (afd.m_aantalVakken >= CAfdeling::kMaxNieuweVakken) {
                TheUserInterface().ShowMessage(
                    FillPlaceholders(kTeveelVakken, IntToString(CAfdeling::kMaxNieuweVakken)) +
                    vak + kVakGenegeerd);
                continue;
            }
            CVak* nieuw = afd.AddVakNaam(vak);
            if (!nieuw) continue;
            Plaats(nieuw, lijn);
            huidig = nieuw;
            // A K1 counts only directly after the K0 of a new subject, and is stepped over here.
            if (i + 1 < records.size() && records[i + 1].HeeftTag("K1")) {
                const KqcRecord& k1 = records[++i];
                afd.SetVakWaarde(nieuw, StringToInt(k1.Ruw(KqcRecord::kK1Uren)));
                const int maximum = StringToInt(k1.Ruw(KqcRecord::kK1Maximum));
                for (int l = 1; l <= lijnen; ++l)
                    afd.m_maxima(nieuw->m_nummer, l) = static_cast<std::uint16_t>(maximum);
                afd.InitVakNormen(nieuw);
                // A maximum of 0 counts as not given and takes the same route as a missing K1.
                if (maximum == 0) afd.InitVakMaxima(nieuw);
            } else {
                afd.InitVakMaxima(nieuw);
            }
        } else if (r.HeeftTag("K2") && huidig) {
            // The K0 has already tried to place its line by now; for a class-wide subject that
            // placement is cleared here.
            if (r.Ruw(KqcRecord::kK2Klassikaal) == "1")
                huidig->ClearPlacement();
            else
                huidig->ResetClearedFlag();
        }
    }
    afd.InvalidateSort();
}

void LeesKqcLeerlingen(std::string_view inhoud, CAfdeling& afd, const KqcStamklasIndex& index) {
    afd.RemoveAllLeerlingen();
    const int lijnen = afd.GetAantalClusterlijnen();
    const int periode = afd.m_huidigePeriode;
    const std::vector<KqcRecord> records = Records(inhoud);
    bool probleem = false;
    std::size_t i = 0;
    while (i < records.size()) {
        if (!records[i].HeeftTag("S0")) {
            ++i;
            continue;
        }
        // Padding comes first, so that the sex column exists in a short record too. Anything but
        // 'M' gives 0.
        std::string r = Gepad(records[i].Tekst(), KqcRecord::kBreedte);
        const int geslacht = r[KqcRecord::kS0Geslacht.van] == 'M' ? 1 : 0;
        std::string nummer;
        int stamklas = 0;
        ++i;
        if (i < records.size() && records[i].HeeftTag("S1")) {
            r += records[i].Tekst();
            const KqcRecord s1(Gepad(records[i].Tekst(), KqcRecord::kBreedte));
            nummer = s1.Ruw(KqcRecord::kS1NummerGelezen);
            stamklas = index ? index(s1.Getrimd(KqcRecord::kS1Stamklas)) : 0;
            ++i;
        }
        // The three records are joined into one string of 90 characters. Padding to 60 keeps S2 at
        // column 60 when S1 is short or absent.
        PadRight(r, 2 * KqcRecord::kBreedte);
        if (i < records.size() && records[i].HeeftTag("S2")) r += records[i++].Tekst();
        PadRight(r, 3 * KqcRecord::kBreedte);
        // Every record closes with ';', a short one too.
        r[29] = ';';
        // The tags are written as well as the ';', because a record that was absent left only
        // blanks.
        r[30] = 'S';
        r[31] = '1';
        r[59] = ';';
        r[60] = 'S';
        r[61] = '2';
        r[89] = ';';
        // The surname starts at column 2 of S0; the first name starts at column 2 of S2, which is
        // 62 in the joined string.
        const std::string achternaam = ZonderStaart(r.substr(2, 18));
        const std::string voornaam = ZonderStaart(r.substr(62, 18));
        CLeerling* ll = afd.AddLeerling(achternaam, voornaam, geslacht, "", 100);
        // A refused student ends the reading, but placements are still reset below if a problem
        // was found earlier.
        if (!ll) break;
        if (stamklas < 0 || stamklas >= kMaxStamklasIndex) {
            TheUserInterface().ShowMessage(FillPlaceholders(kTeveelStamklassen, achternaam));
            stamklas = 0;
        }
        // Index 4 needs five home classes, so the count grows with the highest index seen.
        if (afd.GetAantalStamklassen() < stamklas + 1) afd.SetAantalStamklassen(stamklas + 1);
        ll->m_nummer = nummer;
        // SchrijfSRecords writes this string back, replacing only the home class in it.
        ll->m_kqcRecords = r;
        ll->SetStamklas(stamklas);

        for (; i < records.size() && records[i].HeeftTag("S5"); ++i) {
            const KqcRecord& s5 = records[i];
            std::string naam = s5.Veld(KqcRecord::kS51Vak);
            if (naam.empty()) continue;
            // The last character is not part of the name: "wi*" gives "wi".
            naam.pop_back();
            CVak* vak = VindVakNaam(afd, naam);
            if (!vak || vak->IsKlassikaal()) continue;
            ll->AddVak(vak);
            // After a problem the subjects are still added to the students; only the placing
            // stops.
            if (probleem) continue;
            std::string groep = s5.Veld(KqcRecord::kS51Groep);
            if (groep.empty()) {
                probleem = true;
                continue;
            }
            const int lijn = CharToDigit(groep.back());
            groep.pop_back();
            if (groep != naam) {
                probleem = true;
                continue;
            }
            // A line out of range is no problem: the student keeps the subject without a group.
            if (lijn < 1 || lijn > lijnen) continue;
            // Two subjects with hours in this period cannot share a line for one student. A
            // subject without hours may join.
            if (ll->m_lijnUren[static_cast<std::size_t>(lijn)].At(periode) != 0 &&
                vak->GetUren(periode) != 0) {
                probleem = true;
                continue;
            }
            // The mark is cleared and synced before Plaats is called, because Plaats skips a
            // flagged line.
            afd.m_vastMerk[vak->m_nummer][static_cast<std::size_t>(lijn)] = 0;
            afd.SyncVakLijn(vak->m_nummer, lijn);
            Plaats(vak, lijn);
            if (vak->IsPlacedAt(lijn)) ll->SetCluster(vak, lijn);
        }
    }
    // The first problem ends the placements of the whole read.
    if (probleem) afd.ResetIndelingen();
}

void ZoekKqcKlassenclusterLijn(CAfdeling& afd) {
    const int stamklassen = afd.GetAantalStamklassen();
    for (int k = 1; k <= afd.GetAantalClusterlijnen(); ++k) {
        std::vector<int> rang(CClusterSchema::kVakSlots, -1);
        int gerangd = 0;
        // Counting stops at one subject too many, which is enough to fail the test below.
        for (int n = 1; n <= afd.m_aantalVakken && gerangd <= stamklassen; ++n) {
            const CVak* vak = afd.VindVakNummer(n);
            if (!vak || vak == afd.m_stamVak || !vak->IsPlacedAt(k)) continue;
            rang[static_cast<std::size_t>(n)] = gerangd++;
        }
        if (gerangd != stamklassen) continue;
        bool past = true;
        for (int i = 1; past && i <= afd.GetAantalLeerlingen(); ++i) {
            const CLeerling* ll = afd.GetLeerling(i);
            // The student's list of taken subjects, in scheme order.
            for (CVak* vak = ll->m_eersteVak; vak && vak != afd.m_vakken[0];
                 vak = ll->GetVolgendVak(vak)) {
                // Only the first subject found on this line is compared. A student with none there
                // does not rule the line out.
                if (vak == afd.m_stamVak || ll->GetCluster(vak) != k) continue;
                past = rang[vak->m_nummer % CClusterSchema::kVakSlots] == ll->GetStamklas();
                break;
            }
        }
        if (!past) continue;
        afd.m_klassenclusterLijn = k;
        afd.m_klassenclusterMaken = true;
        return;
    }
}

void SluitKqcLijnen(CAfdeling& afd) {
    for (int l = afd.m_maxVakkenPerLeerling + 1; l <= afd.GetAantalClusterlijnen(); ++l) {
        for (int s = 1; s <= afd.m_aantalVakken; ++s) {
            const CVak* vak = afd.m_vakken[static_cast<std::size_t>(s)];
            if (vak == afd.m_stamVak || l >= CClusterSchema::kMatrixLijnen) continue;
            afd.m_vastMerk[vak->m_nummer][static_cast<std::size_t>(l)] = 1;
            afd.SyncVakLijn(vak->m_nummer, l);
        }
    }
}
