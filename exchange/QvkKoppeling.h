#pragma once
// The QVK link file of the subject-choice program: tab-separated lines with a
// header of column names, one line per student, and period lines ("***")
// with the contact hours per subject. The file is read once into a
// CQvkBestand; the planner's choices (CQvkKoppelingDlgData) then make a new
// department from it, carrying over from the old one what still fits by
// subject name and student number (CQvkOud). The document runs the dialog,
// the solvers and the recalculations in between
// (document/commands/KoppelingQvk.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/KqnImport.h"
#include "platform/UserInterface.h"

class ByteSink;
class CAfdeling;
class DocLokCSOP;

// The QVK file's own field and number readers (the file's text fields and
// decimal commas). One field of a line from pos: up to the next tab, trimmed, then one
// leading and one trailing quote removed. pos moves past the tab, or to
// npos after the last field.
std::string QvkVeld(std::string_view regel, std::size_t& pos);
// Every field of a line.
std::vector<std::string> QvkVelden(std::string_view regel);
// Commas become points; then the leading number, 0 when there is none.
double QvkGetal(std::string_view tekst);

class CQvkBestand {
  public:
    static constexpr int kMaxVakken = 120;
    static constexpr int kMaxKolommen = 100;
    static constexpr int kVasteKolommen = 6;

    // False, with the message to show, when the header names too many
    // subjects.
    std::optional<std::string> Lees(std::string_view inhoud);

    bool m_leeg = true;
    // F: the position of the last fixed column that carried its own name.
    int m_vast = 0;
    std::vector<std::string> m_vakken;
    // Positions (from 1) of the previous class and kans fields; 0 when absent.
    int m_vorigeKlasPos = 0;
    int m_kansPos = 0;
    bool m_heeftKqcPad = false;
    std::string m_kqcPad;
    // Per column (period line) its name and one value per header subject.
    std::vector<std::string> m_kolomNamen;
    std::vector<std::vector<float>> m_waarden;
    // The fields of every student line, in file order.
    std::vector<std::vector<std::string>> m_leerlingen;
};

// What the planner chooses before the file is read into the department.
struct CQvkKoppelingDlgData : DialogData {
    static constexpr int kMinMaximum = 1;
    static constexpr int kMaxMaximum = 10000;
    const char* Name() const override { return "CQvkKoppelingDlg"; }

    std::string m_factor = "1";
    std::int32_t m_maximum = 30;
    // 0 every subject, 1 only subjects with hours in the columns of list 1048.
    std::int32_t m_modus = 0;
    std::string m_afdelingNaam;
    std::vector<std::string> m_kolommen;
    std::vector<std::uint8_t> m_kolom1048;  // nothing selected at first
    std::vector<std::uint8_t> m_kolom1049;  // everything selected at first

    void Vul(const CQvkBestand& bestand, std::string afdelingNaam);
};

// What the read keeps of the department it replaces.
struct CQvkOud {
    struct Vak {
        std::string naam;
        bool klassikaal = false;
        std::vector<std::string> docent;  // by line (or home class) 0..61
        std::vector<std::string> lokaal;
    };
    struct Leerling {
        std::string nummer;
        std::vector<int> lijn;  // by old subject slot; 0 when not taken
    };
    struct Koppel {
        std::string vakA, vakB;
        int lijnA = 0, lijnB = 0;
    };
    int leerlingen = 0;
    int vakken = 0;
    int klassenclusterLijn = 0;
    int stamklassen = 0;
    std::vector<Vak> vak;  // by old slot, slot 0 unused
    std::vector<Leerling> leerling;
    std::vector<Koppel> koppels;

    // The first old slot of that name; 0 when none.
    int VindVak(const std::string& naam) const;
    // The first old student whose number reads as the same integer; -1 when none.
    int VindLeerling(const std::string& nummer) const;
};

// The old state, the codes as the solvers last wrote their results (either
// may be absent).
CQvkOud MaakQvkOud(const CAfdeling& afd, const DocLokCSOP* docenten, const DocLokCSOP* lokalen);

struct CQvkAfdeling {
    std::unique_ptr<CAfdeling> afdeling;
    // The old codes of the groups that still exist, for the new solvers.
    std::vector<CKqnPlaatsing> docenten;
    std::vector<CKqnPlaatsing> lokalen;
    bool kqcOnvolledig = false;
};

// Builds the subjects and students of the file into a new department with
// the sizes and settings of huidig. stamklas gives the home-class index of
// a class name; kqc tells whether the document knows a KQC path. On an end
// of the read the message to show.
std::optional<std::string> BouwQvkAfdeling(const CQvkBestand& bestand,
                                           const CQvkKoppelingDlgData& keuze, const CQvkOud& oud,
                                           const CAfdeling& huidig,
                                           const std::function<int(const std::string&)>& stamklas,
                                           bool kqc, CQvkAfdeling& uit);
// The old class-cluster line, when it still fits.
void HerstelKlassenclusterLijn(CAfdeling& afd, const CQvkOud& oud);
// Enough groups per subject for its takers at the given maximum, then the
// norms.
void PlaatsQvkGroepen(CAfdeling& afd, int maximum);
// The old empty-intersection links whose groups still exist.
void HerstelQvkKoppelingen(CAfdeling& afd, const CQvkOud& oud);
// The subjects whose every old teacher (or room) still has its group.
std::vector<int> QvkVastTeLeggen(const CAfdeling& afd, const CQvkOud& oud, bool docenten);

// The department as a QVK file; stamklasNaam names home class k.
bool SchrijfQvk(const CAfdeling& afd, const std::function<std::string(int)>& stamklasNaam,
                ByteSink& sink);
