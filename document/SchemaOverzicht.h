#pragma once
// "Overzicht opgeslagen schema's": the scratch files of the last run, each
// read into a document of its own (without views), one line of figures per
// file, the cluster lines of every subject in the chosen file, and the
// chosen file in place of the current document's contents or beside it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/NaamLijst.h"
#include "platform/UserInterface.h"

class CDruv98Doc;
struct CDocumentOmgeving;

// The figures of one scratch file.
struct CSchemaSamenvatting {
    std::string m_bestand;
    // The improvement number plus 1.
    std::int32_t m_nummer = 0;
    // False for a file that opened but could not be read (damaged, or half
    // written); its figures are then 0.
    bool m_leesbaar = true;
    std::int32_t m_nettoBreedte = 0;
    float m_nettoKwaliteit = 0;
    std::int32_t m_brutoBreedte = 0;
    float m_brutoKwaliteit = 0;
    // A placed group above its maximum, when the absolute check was asked.
    bool m_overLimiet = false;
    // Per subject name of the overview: the lines it stands in, "1  3  C".
    std::vector<std::string> m_lijnLetters;

    CSchemaSamenvatting() = default;
    // The figures of a loaded document.
    CSchemaSamenvatting(CDruv98Doc& d, std::string bestand, std::int32_t nummer,
                        bool absoluteCheck);
};

class CSchemaOverzicht {
  public:
    explicit CSchemaOverzicht(CDruv98Doc& doc) : m_doc(doc) {}

    // Reads every file of the list (the document's scratch list, copied
    // under its lock) into a document of its own. A file that is gone is
    // left out; one that cannot be read is listed as unreadable. The last
    // summary is selected.
    void LoadAll(const CNaamLijst& lijst, bool absoluteCheck);
    // The chosen file in place of the document's department, solvers and
    // settings; the document is modified then. False when nothing was
    // loaded (no valid choice, the file gone: silently; a damaged file
    // after its message).
    bool LoadSelected();
    // The chosen file as a new document, untitled and modified; nullptr as
    // for LoadSelected.
    std::unique_ptr<CDruv98Doc> OpenSelected(const CDocumentOmgeving& omgeving);

    const std::vector<CSchemaSamenvatting>& GetSamenvattingen() const { return m_samenvattingen; }
    const std::vector<std::string>& GetVakNamen() const { return m_vakNamen; }
    int m_selectie = -1;

    // The table's lines: the header, then one per summary.
    std::vector<std::string> TabelRegels() const;
    static std::string KopRegel();
    static std::string Regel(const CSchemaSamenvatting& s);
    // The detail lines of summary i: "name: letters"; none outside.
    std::vector<std::string> Details(int i) const;

  private:
    // The chosen summary's file read into doc; false as for LoadSelected.
    bool LeesGekozen(CDruv98Doc& doc) const;

    CDruv98Doc& m_doc;
    std::vector<CSchemaSamenvatting> m_samenvattingen;
    std::vector<std::string> m_vakNamen;
};

// The dialog "Overzicht opgeslagen bestanden met recente verbeteringen".
// Row 0 of the table is the header; choosing it chooses nothing.
struct CSchemaOverzichtDlgData : DialogData {
    static constexpr const char* kTitel =
        "Overzicht opgeslagen bestanden met recente verbeteringen";
    static constexpr const char* kVervang = "Vervang huidige door geselecteerde bestand";
    static constexpr const char* kNaast = "Open naast huidige";
    static constexpr const char* kAnnuleren = "Annuleren";
    static constexpr const char* kDetailsKop = "Details over geselecteerde clusteroplossing:";
    enum class Actie { Vervang, Naast };

    explicit CSchemaOverzichtDlgData(CSchemaOverzicht& overzicht)
        : m_overzicht(overzicht), m_regels(overzicht.TabelRegels()) {}
    const char* Name() const override { return "CSchemaOverzichtDlg"; }

    // The planner chose table row rij (0 the header).
    void OnSelChange(int rij) {
        m_overzicht.m_selectie = rij - 1;
        m_details = m_overzicht.Details(m_overzicht.m_selectie);
    }

    CSchemaOverzicht& m_overzicht;
    std::vector<std::string> m_regels;
    std::vector<std::string> m_details;
    // What OK does.
    Actie m_actie = Actie::Vervang;
};
