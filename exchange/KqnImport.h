#pragma once
// The KQN import's work on the file: the class choice, and from the chosen
// classes a new department with its subjects in the order of the file's
// subject list, their hours, the students with their packages and clusters,
// the class-wide subjects and the class cluster, and the teachers and rooms
// of the groups for the two placement solvers. The document runs the
// dialogs' order, takes the department over when it is whole and hands the
// teachers and rooms to its solvers (document/commands/Koppeling.cpp).
//
// The department the import starts from is only read: its sizes and its
// settings carry over. The model's own remarks made while the department is
// built end in the report.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/KqnBestand.h"
#include "exchange/KqnDialogen.h"

class CAfdeling;

// The home-class names the import goes by: the department name (the
// document's title in upper case without its extension) and, when the
// conversion table has a row for it, that row's home classes.
struct CKqnStamklasBron {
    std::string afdelingNaam;
    bool heeftRij = false;
    std::vector<std::string> stamklassen;

    // The first home class of the row equal to klas; -1 when none (or no row).
    int FindStamklas(const std::string& klas) const;
};

// A teacher or room code of one group: the subject's number and the group's
// cluster line (or home class + 1 for a class-wide subject).
struct CKqnPlaatsing {
    std::string code;
    int vakNummer = 0;
    int groep = 0;
};

// What the import builds.
struct CKqnAfdeling {
    std::unique_ptr<CAfdeling> afdeling;
    std::string rapport;  // CR LF line ends; may be empty
    std::vector<CKqnPlaatsing> docenten;
    std::vector<CKqnPlaatsing> lokalen;
};

// The settings of a department that an import keeps (the quality measure,
// the class-cluster and turbo options, the default maximum, the display
// flags); its subjects, students and links stay its own.
void KopieerAfdelingInstellingen(const CAfdeling& van, CAfdeling& naar);

// Fills the file's sets A and B from the choice lines of the students of the
// given classes and the lessons' subjects, then lets the planner adjust set A
// in the marking dialog (applied on OK and Cancel alike).
void DetectKlassikaleVakken(CKqnBestand& bestand, const CNaamBoom& klassen);

class CKqnImport {
  public:
    static constexpr int kMaxKlassen = CAfdelingKeuzeDlgData::kMaxKlassen;

    explicit CKqnImport(CKqnBestand& bestand);

    // The class dialog's data from the file's classes: the names trimmed,
    // the department name and the preselection of the department's classes.
    // More than 500 classes are told, reported, and the first 500 used.
    CAfdelingKeuzeDlgData MaakKlasKeuze(const CKqnStamklasBron& bron);

    // Builds the department of the chosen classes (the dialog's list order)
    // from the sizes and settings of huidig. The home classes go by bron (as
    // it is for the title the planner chose). On an end of the import the
    // message to show, with uit left incomplete.
    std::optional<std::string> Bouw(const std::vector<std::string>& gekozen, bool markeren,
                                    const CAfdeling& huidig, const CKqnStamklasBron& bron,
                                    CKqnAfdeling& uit);

  private:
    // Lesson number to class index, per subject position and cluster.
    using LesTabel = std::map<int, int>;

    void Rapport(const std::string& tekst);
    // The chosen class of a choice line, by its "Su" parent; -1 when not chosen.
    int KlasIndex(const CKqnRegel& sw) const;
    int StamklasVan(const std::string& klas, int lijnen) const;
    LesTabel& Tabel(int positie, int cluster);

    std::optional<std::string> MaakVakken(CAfdeling& afd);
    void OrdenVakken(CAfdeling& afd);
    std::optional<std::string> VulLessen(CAfdeling& afd, bool markeren);
    std::optional<std::string> Lesuren(CAfdeling& afd);
    std::optional<std::string> Leerlingen(CAfdeling& afd);
    std::optional<std::string> Klassikaal(CAfdeling& afd);
    void DocentenEnLokalen(const CAfdeling& afd, CKqnAfdeling& uit);

    CKqnBestand& m_bestand;
    const CKqnStamklasBron* m_bron = nullptr;
    std::vector<std::string> m_klassen;
    int m_aantalGekozen = 0;
    // Class name to its first index among the chosen ones.
    std::map<std::string, int> m_gekozenIndex;
    std::map<int, int> m_lesUren;
    std::vector<LesTabel> m_lesTabel;
    std::string m_rapport;
};
