// The saved-schemes overview. Each scratch file is read whole and into a
// document of its own, under a remarks collector: whatever a file holds,
// nothing of it reaches the planner or ends the program, and a damaged or
// half-written file only makes its row "onleesbaar".

#include "document/SchemaOverzicht.h"

#include <utility>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"

namespace {

constexpr char kOnleesbaar[] = "onleesbaar";
constexpr char kBeschadigd[] =
    "Het bestand %% is beschadigd of onvolledig en kan niet worden geopend (byte %%).";

// Blanks in front up to the width; a longer text stays as it is.
std::string Rechts(std::string s, std::size_t breedte) {
    if (s.size() < breedte) s.insert(0, breedte - s.size(), ' ');
    return s;
}

std::string KortNaam(const std::string& naam) {
    return naam.size() > 30 ? "..." + naam.substr(naam.size() - 27) : naam;
}

std::string Bestandsnaam(const std::string& pad) {
    const std::size_t i = pad.find_last_of("/\\");
    return i == std::string::npos ? pad : pad.substr(i + 1);
}

// The file read into doc, without a word to the planner: what the reader
// and the recalculation after it would have shown is in the outcome's
// remarks. weg when the file cannot be opened at all.
bool Lees(CDruv98Doc& doc, const std::string& pad, bool& weg, CVdcLeesUitkomst& uitkomst) {
    std::string bytes;
    weg = !ReadWholeFile(pad, bytes, nullptr, CDruv98Doc::kMaxBestandGrootte);
    if (weg) return false;
    RemarkCollector stil;
    uitkomst =
        doc.LeesDocument(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), false);
    for (const std::string& r : stil.Remarks()) uitkomst.opmerkingen.push_back(r);
    return uitkomst.Gelukt();
}

}  // namespace

CSchemaSamenvatting::CSchemaSamenvatting(CDruv98Doc& d, std::string bestand, std::int32_t nummer,
                                         bool absoluteCheck)
    : m_bestand(std::move(bestand)), m_nummer(nummer) {
    const CAfdeling& afd = d.GetAfdeling();
    m_nettoBreedte = d.GetNettoRoosterbreedte();
    m_nettoKwaliteit = static_cast<float>(d.GetNettoKwaliteit());
    m_brutoBreedte = afd.m_brutoBreedte + afd.GetKlassikaleUren();
    m_brutoKwaliteit = static_cast<float>(afd.m_kosten);
    if (!absoluteCheck) return;
    // Group counts go by position, maxima by subject number.
    for (int s = 1; s <= afd.GetAantalVakken() && !m_overLimiet; ++s) {
        const CVak* v = afd.GetVakOpPositie(s);
        for (int l = v->NextPlace(0); l != 0 && l <= afd.GetAantalClusterlijnen();
             l = v->NextPlace(l))
            if (afd.m_groepAantal(s, l) > afd.m_maxima(v->m_nummer, l)) {
                m_overLimiet = true;
                break;
            }
    }
}

void CSchemaOverzicht::LoadAll(const CNaamLijst& lijst, bool absoluteCheck) {
    m_vakNamen.clear();
    m_samenvattingen.clear();
    const CAfdeling& afd = m_doc.GetAfdeling();
    for (int i = 1; i <= afd.GetAantalVakken(); ++i)
        if (const CVak* v = afd.VindVakNummer(i)) m_vakNamen.push_back(v->m_naam);

    for (int e = 0; e < lijst.GetCount(); ++e) {
        const std::string& pad = lijst[e].m_naam;
        const std::int32_t nummer = lijst[e].m_waarde + 1;
        // A document of its own, without views: nothing of the current one
        // is touched.
        CDruv98Doc tijdelijk;
        bool weg = false;
        CVdcLeesUitkomst uitkomst;
        if (!Lees(tijdelijk, pad, weg, uitkomst)) {
            if (weg) continue;
            CSchemaSamenvatting s;
            s.m_bestand = pad;
            s.m_nummer = nummer;
            s.m_leesbaar = false;
            s.m_lijnLetters.assign(m_vakNamen.size(), std::string());
            m_samenvattingen.push_back(std::move(s));
            continue;
        }
        RemarkCollector stil;
        CSchemaSamenvatting s(tijdelijk, pad, nummer, absoluteCheck);
        const CAfdeling& t = tijdelijk.GetAfdeling();
        for (const std::string& naam : m_vakNamen) {
            std::string letters;
            const CVak* v = t.FindVak(naam);
            for (int l = 1; v && l <= t.GetAantalClusterlijnen(); ++l)
                if (v->IsPlacedAt(l)) {
                    if (!letters.empty()) letters += "  ";
                    letters += DigitToChar(l);
                }
            s.m_lijnLetters.push_back(letters);
        }
        m_samenvattingen.push_back(std::move(s));
    }
    m_selectie = static_cast<int>(m_samenvattingen.size()) - 1;
}

bool CSchemaOverzicht::LeesGekozen(CDruv98Doc& doc) const {
    if (m_selectie < 0 || m_selectie >= static_cast<int>(m_samenvattingen.size())) return false;
    const std::string& pad = m_samenvattingen[static_cast<std::size_t>(m_selectie)].m_bestand;
    bool weg = false;
    CVdcLeesUitkomst uitkomst;
    if (Lees(doc, pad, weg, uitkomst)) {
        ShowRemarks(uitkomst.opmerkingen);
        return true;
    }
    if (!weg)
        TheUserInterface().ShowMessage(
            FillPlaceholders(kBeschadigd, pad, IntToString(static_cast<int>(uitkomst.positie))),
            MessageButtons::Ok, MessageIcon::Error);
    return false;
}

bool CSchemaOverzicht::LoadSelected() {
    // The reader puts a fresh department in place of the whole old one, so
    // no link or pin of the current department survives.
    if (!LeesGekozen(m_doc)) return false;
    m_doc.SetModifiedFlag();
    return true;
}

std::unique_ptr<CDruv98Doc> CSchemaOverzicht::OpenSelected(const CDocumentOmgeving& omgeving) {
    auto doc = std::make_unique<CDruv98Doc>(omgeving);
    if (!LeesGekozen(*doc)) return nullptr;
    // Untitled: a save asks for a name instead of writing over the scratch
    // file, which the next run rewrites.
    doc->SetTitle(Bestandsnaam(m_samenvattingen[static_cast<std::size_t>(m_selectie)].m_bestand));
    doc->SetModifiedFlag();
    return doc;
}

std::string CSchemaOverzicht::KopRegel() {
    return Rechts("nr.", 6) + Rechts("Naam bestand           ", 30) + Rechts("netto r.b.", 13) +
           Rechts("netto kw.", 13) + Rechts("bruto r.b.", 13) + Rechts("bruto kw.", 13);
}

std::string CSchemaOverzicht::Regel(const CSchemaSamenvatting& s) {
    const std::string drie = "   ";
    std::string r = Rechts((s.m_overLimiet ? "*" : "") + IntToString(s.m_nummer) + drie, 6) +
                    Rechts(KortNaam(s.m_bestand), 30);
    if (!s.m_leesbaar) return r + Rechts(kOnleesbaar + drie, 13);
    return r + Rechts(IntToString(s.m_nettoBreedte) + drie, 13) +
           Rechts(FloatToString(s.m_nettoKwaliteit, -1, -1) + drie, 13) +
           Rechts(IntToString(s.m_brutoBreedte) + drie, 13) +
           Rechts(FloatToString(s.m_brutoKwaliteit, -1, -1) + drie, 13);
}

std::vector<std::string> CSchemaOverzicht::TabelRegels() const {
    std::vector<std::string> regels{KopRegel()};
    for (const CSchemaSamenvatting& s : m_samenvattingen) regels.push_back(Regel(s));
    return regels;
}

std::vector<std::string> CSchemaOverzicht::Details(int i) const {
    std::vector<std::string> uit;
    if (i < 0 || i >= static_cast<int>(m_samenvattingen.size())) return uit;
    const CSchemaSamenvatting& s = m_samenvattingen[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < m_vakNamen.size(); ++k)
        uit.push_back(m_vakNamen[k] + ": " +
                      (k < s.m_lijnLetters.size() ? s.m_lijnLetters[k] : ""));
    return uit;
}
