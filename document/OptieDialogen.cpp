/*
 * Holds the number fields of two option dialogs as tables and checks the dialogs against them.
 * Each row ties a control number to its label, its limits and the member that holds the value, so
 * a new field needs a row and no checking code of its own. IsGeldig holds when EersteFout finds no
 * row at fault. The scheme options share one constant table, while each settings dialog works on
 * its own copy, whose upper limits LaatToe can raise.
 */
#include "document/OptieDialogen.h"

#include <algorithm>
#include <array>

#include "document/Druv98Doc.h"
#include "model/Catalogus.h"
#include "model/TekstHulp.h"

namespace {

using S = CSchemaOptiesDlgData;
using I = CInstellingenDlgData;

constexpr std::int64_t kMaxI32 = 2147483647;
// What a 16-bit field of the document file keeps.
constexpr std::int64_t kMaxU16 = 65535;

// The length is written out: an extra row does not compile without raising it, but a row too few
// leaves an empty one at the end. Control numbers have meaning only within their own dialog: 1024
// is the number of home classes here and the number of clusters in the other table.
constexpr std::array<CGetalVeld<S>, 17> kSchemaVelden{{
    {1006, "Faktor overschrijding maximale grootte", 0, kMaxI32, &S::m_faktorMaximum},
    {1009, "Max aantal niet indeelbare leerlingen (numeriek!)", 0, kMaxU16,
     &S::m_maxNietIndeelbaar},
    {1012, "Faktor (netto/bruto) r.b. over de perioden", 0, kMaxI32, &S::m_faktorNettoBruto},
    {1013, "Faktor afwijking optimale grootte", 0, kMaxI32, &S::m_faktorOptimum},
    {1015, "Strafpnt per niet ingedeelde leerling (statistisch!)", 0, kMaxI32,
     &S::m_strafNietIngedeeld},
    {1023, "Zoektijd in seconden (\"aangeslagen toestand\")", 2, 100000000,
     &S::m_zoektijdAangeslagen},
    {1022, "Zoektijd in seconden (gewoon; voor restclusters (x5))", 2, 100000000, &S::m_zoektijd},
    {1024, "Aantal Stamklassen", 1, 10000, &S::m_aantalStamklassen},
    {1026, "Strafpunten leegloop klassen-cluster", 0, 100000000, &S::m_strafLeegloopKlassencluster},
    {1025, "Strafpunten bij niet gevonden klassen-cluster", 0, 1000000000,
     &S::m_strafGeenKlassencluster},
    {1028, "Faktor afwijking optimale grootte", 0, 100000000, &S::m_faktorKlassencluster},
    {1029, "Grondigheid restkoppelingen (%)", 0, 100, &S::m_grondigheidRest},
    {1076, S::kTurboIndeler, S::kTurboMin, S::kTurboMax, &S::m_turboGrondigheid},
    {1077, "Wachttijd voor overschakeling naar \"turbo\"", 0, 100000, &S::m_turboWachttijd},
    {1091, "Strafpunten leerlingen in gemarkeerde leegloop", 0, 100000,
     &S::m_strafGemarkeerdeLeegloop},
    {1092, "Standaardgewicht per stamklas-identieke clustergroep", 1, 100000000,
     &S::m_standaardGewicht},
    {1093, "Sla de beste oplossingen op in klad-bestanden, maximaal:", 0, 500, &S::m_scratchSave},
}};

// The starting limits; a dialog's own copy may allow more.
constexpr std::array<CGetalVeld<I>, I::kVelden> kInstellingVelden{{
    {1024, "(maximaal) aantal clusters", 1, 60, &I::m_aantalClusters},
    {1025, "Default maximale groepsgrootte", 1, kMaxU16, &I::m_standaardMaximum},
    {1026, "Celbreedte in pixels", 1, 1000, &I::m_celBreedte},
    {1027, "Celhoogte in pixels", 1, 1000, &I::m_celHoogte},
    {1033, "Bovenmarge in pixels", 20, 300, &I::m_bovenmarge},
    {1032, "Linkermarge in pixels", 10, 250, &I::m_linkermarge},
    {1034, "Print pagina ondermarge in pixels", 20, 300, &I::m_ondermarge},
    {1035, "Afstand \"Parallel\" tot schema", 0, 5, &I::m_parallelAfstand},
    {1036, "Maximaal aantal perioden **)", 1, 1000, &I::m_maxPerioden},
    {1028, "Aantal perioden", 1, 1000, &I::m_aantalPerioden},
    {1037, "Aantal groepen per blok in plan", 0, 20, &I::m_groepenPerBlok},
    {1075, "Maximaal aantal afdelingen in stamklasconversietabel", 15, 150, &I::m_maxAfdelingen},
}};

}  // namespace

// For limits 1 and 60 this reads "Geef een geheel getal tussen 1 en 60."
std::string RangeMelding(std::int64_t min, std::int64_t max) {
    return "Geef een geheel getal tussen " + std::to_string(min) + " en " + std::to_string(max) +
           ".";
}

std::span<const CGetalVeld<S>> CSchemaOptiesDlgData::Velden() {
    return kSchemaVelden;
}

const CGetalVeld<S>* CSchemaOptiesDlgData::EersteFout() const {
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return ::EersteFout(*this, Velden());
}

bool CSchemaOptiesDlgData::IsGeldig() const {
    return !EersteFout();
}

std::vector<std::string> CSchemaOptiesDlgData::KeuzeLijst() const {
    // kGeen takes entry 0, so subject name i stands at entry i + 1. Names beyond kMaxVakNamen are
    // left out.
    std::vector<std::string> lijst{kGeen};
    const std::size_t n = std::min(m_vakNamen.size(), kMaxVakNamen);
    lijst.insert(lijst.end(), m_vakNamen.begin(), m_vakNamen.begin() + static_cast<long>(n));
    return lijst;
}

void CSchemaOptiesDlgData::OnUitlegTurbo() {
    const std::string tekst =
        std::string(Cat::TurboIndelerUitleg1) + "\n\n" + Cat::TurboIndelerUitleg2 + "\n";
    // Line ends are converted once, over the whole joined text.
    TheUserInterface().ShowReport(Cat::UitlegTurboIndeler, LfToCrLf(tekst));
}

CInstellingenDlgData::CInstellingenDlgData() : m_velden(kInstellingVelden) {}

// Only ever widens a range. For a field with maximum 60, a value of 75 makes it 75 and a value of
// 40 changes nothing. The minimum stays, and an unknown control number has no effect.
void CInstellingenDlgData::LaatToe(int control, std::int64_t waarde) {
    for (CGetalVeld<I>& v : m_velden)
        if (v.control == control) v.max = std::max(v.max, waarde);
}

const CGetalVeld<I>* CInstellingenDlgData::EersteFout() const {
    return ::EersteFout(*this, Velden());
}

bool CInstellingenDlgData::IsGeldig() const {
    return !EersteFout();
}

void CInstellingenDlgData::OnLettertype() {
    if (!m_doc) return;
    // The shown name follows the document's font only after KiesLettertype has answered true;
    // otherwise it stays as it was.
    if (m_doc->KiesLettertype() && m_doc->m_font) m_fontNaam = m_doc->m_font->m_naam;
}
