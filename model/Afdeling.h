#pragma once
// One department ("afdeling"): its students, its subjects placed on the
// cluster lines of the scheme (the first base), its home classes, the
// group-size limits per subject and line, the weights and penalties of the
// quality measure, the link tables that couple groups, the working matrices of
// the assignment engine and the busy flags that the worker polls. One document
// owns exactly one department for its whole life.
//
// Invariants, kept by the operations here and by CLeerling:
// - m_vakLeerlingen and m_vakGewicht of subject v are the number and the kans
//   sum of the students that take v.
// - m_vastAantal (v, l) is the number of students pinned to line l of v, and
//   mark matrix 3 is set exactly where it is non-zero.
// - m_gesorteerd is cleared by InvalidateSort after every change to students,
//   subjects, placements, limits or settings.
// - m_groepAantal and m_groepGewicht go by subject position; m_maxima,
//   m_optima, m_vastAantal and the per-subject arrays by subject number.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "model/ClusterSchema.h"
#include "model/KoppelTabel.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/PeriodeSet.h"
#include "model/TelMatrix.h"
#include "model/VoortgangMelder.h"

class CAfdeling : public CClusterSchema, public CVoortgangMelder, public CLeerlingSelectieDoel {
  public:
    static constexpr int kMaxLeerlingen = 1000;
    static constexpr int kLeerlingSlots = kMaxLeerlingen + 2;
    // "Nieuw" subjects stop here; the home-class subject may take the last slot.
    static constexpr int kMaxNieuweVakken = 120;
    static constexpr int kStandaardMaximum = 30;
    // The document's new department.
    static constexpr int kNieuwLijnen = 20;
    static constexpr int kNieuwCapaciteit = 20;
    static constexpr int kNieuwPerioden = 1;

    CAfdeling(int lijnen = kNieuwLijnen, int periodeCapaciteit = kNieuwCapaciteit,
              int perioden = kNieuwPerioden);
    ~CAfdeling() override;

    CAfdeling(const CAfdeling&) = delete;
    CAfdeling& operator=(const CAfdeling&) = delete;

    // Students. The student's number is its slot 1..count.
    // nullptr, after telling the planner, when the department is full.
    CLeerling* AddLeerling(const std::string& achternaam, const std::string& voornaam, int geslacht,
                           const std::string& vorigeKlas, int kans);
    // The students behind it move down one slot and take it as their number.
    void RemoveLeerling(int nummer);
    void RemoveAllLeerlingen();
    // Slots i and j (1..count) exchange their students, which take the slot
    // as their number.
    void WisselLeerlingen(int i, int j);
    // Slot i becomes current; any i outside 1..count selects the sentinel.
    void SelectLeerling(int i);
    // Student i (1..count), the sentinel for 0; nullptr outside 0..count.
    CLeerling* GetLeerling(int i) const;
    CLeerling* GetSentinel() const { return m_leerlingen[0].get(); }
    int GetAantalLeerlingen() const { return m_aantalLeerlingen; }
    void ResetIndelingen();
    int GetTotaalGewicht() const;
    void BerekenVakGewichten();

    // Subjects and limits.
    // A new subject named "Nieuw" in the next slot; nullptr, after telling the
    // planner, when the department already has its maximum of subjects.
    CVak* AddVak();
    CVak* AddVakNaam(const std::string& naam);
    void InitVakMaxima(const CVak* vak);
    void InitVakNormen(const CVak* vak);
    void SetVakWaarde(CVak* vak, int waarde);
    void SetVakPeriodeWaarde(CVak* vak, int waarde, int periode);
    int GetKlassikaleUren() const;
    void GetKlassikaalSet(CPeriodeSet& uit) const;
    void GetStamklasvakSet(CPeriodeSet& uit) const;
    // 0..61 lines; lines beyond the old count are fixed for every cluster
    // subject.
    void SetAantalClusterlijnen(int n);
    void RemoveVakKoppelingen(const CVak* vak);
    // Marks every group reachable from (vak, lijn) through identiek links.
    void SluitKoppelingen(const CVak* vak, int lijn);
    void ToggleLijnSelectie();
    void SetLijnGemarkeerd(int lijn, bool waarde);
    bool IsLijnGemarkeerd(int lijn) const;

    // Home classes: home class k (0-based) is line k + 1 of the home-class
    // subject.
    int GetAantalStamklassen() const;
    int GetStamklasAantal(int k) const;
    int GetStamklasGewicht(int k) const;
    int TelStamklasGeslacht(int k, int geslacht) const;
    bool HeeftStamklasvak() const;
    void SetAantalStamklassen(int n);
    // Students per home class; 0 without home classes.
    int LeerlingenPerStamklas() const;
    // Kans per home class in hundredths; 0 without home classes.
    int GewichtPerStamklas() const;

    // Busy flags, each read or written under m_lock alone.
    bool IsMakingSchema() const;
    void SetMakingSchema(bool b);
    bool IsMakingRestclusters() const;
    void SetMakingRestclusters(bool b);

    int GetAantalClusterlijnen() const { return m_aantalLijnen; }
    int GetAantalPerioden() const { return m_aantalPerioden; }
    bool IsGesorteerd() const { return m_gesorteerd; }
    // Clears the sorted flag and frees the placement block.
    void InvalidateSort();
    void FreeIndeelblok();

    CLeerlingGrid& GetLeerlingGrid() const { return *m_leerlingGrid; }
    // The subject with this number among slots 0..count; nullptr when none.
    // Unlike GetVak it tells nobody, for callers that probe.
    CVak* VindVakNummer(int nummer) const;

    // What the student grid's selection acts on.
    int SelectieAantalLeerlingen() const override { return m_aantalLeerlingen; }
    int SelectieAantalVakken() const override { return m_aantalVakken; }
    void SelectieZetVak(int leerling, int vak, bool vast) override;
    void SelectieZetLeerling(int leerling, bool vast) override;

    // Options of the class cluster and the turbo assignment.
    bool m_maakBezig = false;  // only under m_lock
    bool m_klassenclusterMaken = false;
    bool m_gebruikTurbo = false;
    std::int32_t m_turboWachttijd = 0;
    std::int32_t m_turboGrondigheid = 50;
    std::int32_t m_strafLeegloopKlassencluster = 20;
    std::int32_t m_strafGeenKlassencluster = 100000;
    // Number of the subject whose groups define the home classes; 0 = none.
    int m_stamklasKoppelVak = 0;
    std::int32_t m_faktorKlassencluster = 2;
    std::int32_t m_klassenclusterLeerlingen = 0;
    std::int32_t m_klassenclusterGewicht = 100;
    bool m_restclusterBezig = false;  // only under m_lock
    int m_klassenclusterLijn = 0;
    CKoppelTabel m_doorsnedeKoppelingen;
    std::unique_ptr<CKoppelTabel> m_identiekKoppelingen;
    bool m_klassenclusterLijnVast = false;
    CTelMatrix m_vastAantal;
    bool m_gesorteerd = false;
    double m_kosten = 0.0;
    double m_roosterbreedteKosten = 0.0;
    int m_aantalNietIngedeeld = 0;
    std::int32_t m_gewichtNietIngedeeld = 100;
    CPeriodeSet m_nettoBreedte;
    bool m_turboBezig = false;
    bool m_absoluutMaximum = false;
    int m_brutoBreedte = 0;

    // The quality measure ("Schema - Opties").
    std::int32_t m_faktorMaximum = 100;
    int m_maxNietIndeelbaar = 0;
    CPeriodeSet m_maxBreedte;                   // 40 in every period
    CPeriodeSet m_faktorBreedte;                // 50 in every period
    CPeriodeSet m_faktorOverschrijdingBreedte;  // 5000 in every period
    std::int32_t m_faktorNettoBruto = 500;
    std::int32_t m_faktorOptimum = 1;
    std::int32_t m_strafNietIngedeeld = 1000;
    std::int32_t m_zoektijd = 5;
    std::int32_t m_zoektijdAangeslagen = 5;
    bool m_nietIndeelbaarAanpassen = true;

    CLeerling* m_huidigeLeerling = nullptr;
    std::unique_ptr<CLeerlingGrid> m_leerlingGrid;
    // Slot 0 holds the sentinel (number 0), slots 1..count the students, and
    // the last slot stays empty.
    std::array<std::unique_ptr<CLeerling>, kLeerlingSlots> m_leerlingen;
    int m_aantalLeerlingen = 0;
    std::array<int, kMatrixVakken> m_vakLeerlingen{};
    std::array<std::int32_t, kMatrixVakken> m_vakGewicht{};

    // Lists and tables of the package analysis and the assignment; the
    // sentinel ends every list.
    CLeerling* m_pakketKop = nullptr;
    std::array<CLeerling*, kMatrixVakken> m_vakLijstKop{};
    CLeerling* m_indeelVolgorde = nullptr;
    CGewichtMatrix m_groepGewicht;  // by position
    CTelMatrix m_groepAantal;       // by position
    std::array<CPeriodeSet, kMatrixLijnen> m_leegloop;
    // Per line, one weighted idle count per period of the capacity.
    std::vector<std::vector<int>> m_leegloopGewicht;
    CTelMatrix m_maxima;  // every cell m_standaardMaximum when made
    CTelMatrix m_optima;
    std::array<int, kMatrixVakken> m_nietIngedeeldPerVak{};
    std::unique_ptr<CPeriodeSetMatrix> m_lijnBreedte;  // by position
    double m_besteKosten = 0.0;
    double m_vakKosten = 0.0;
    double m_grensKosten = 0.0;
    std::int32_t m_startTijd = 0;
    bool m_aangeslagen = false;

    // The placement block of the current student: (k + 1) x (c + 1) clusters
    // with entry 0 holding c, and the home class of each row.
    std::vector<std::uint16_t> m_indeelblok;
    std::vector<std::int16_t> m_indeelblokStamklas;

    int m_standaardMaximum = kStandaardMaximum;
    CPeriodeSet m_maxLeerlingUren;
    std::int32_t m_maxVakkenPerLeerling = 0;
    // Which parts of a student's name are shown.
    std::int32_t m_toonGeslacht = 1;
    std::int32_t m_toonNummer = 1;
    std::int32_t m_toonAchternaam = 1;
    std::int32_t m_toonVoornaam = 1;
    std::int32_t m_toonVorigeKlas = 0;
    std::int32_t m_toonKans = 0;
    std::int32_t m_strafGemarkeerdeLeegloop = 0;
    // Per line: 1 when the planner marked it for the idle-period penalty.
    std::vector<std::uint8_t> m_gemarkeerdeLijnen;

  private:
    // Students in the home classes n+1..old go to home class 0.
    void VerplaatsUitStamklassen(int n, int oud);
    // Empties the lines eerste..count: their links, groups, marks, home
    // classes, clusters and pins.
    void VerwijderLijnenVanaf(int eerste);

    // Guards m_maakBezig and m_restclusterBezig only.
    mutable std::mutex m_lock;
};
