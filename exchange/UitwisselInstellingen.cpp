/*
 * Turns the two settings dialogs into the parameter record a writer gets, with the INI file as the
 * store between sessions. LoadSettings fills a dialog from the INI file, SaveSettings writes it
 * back and cuts the time slices, and MaakInstellingen copies the result into a
 * CUitwisselInstellingen. SaveSettings has to run before MaakInstellingen, which takes the slices
 * as it finds them. The 2007 dialog keeps its periods in the INI file; the 2006 dialog gets
 * periods, dates and highest numbers from a KQN template, parsed record by record.
 */
#include "exchange/UitwisselInstellingen.h"

#include <algorithm>
#include <cstdio>

#include "exchange/KqnBestand.h"
#include "model/Datum.h"
#include "model/TekstBestand.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"

namespace {

constexpr char kSectie[] = "INTERFACE";
constexpr char kPeriodeSectie[] = "PERIODESAVE";
constexpr std::size_t kMaxWaarde = 259;
constexpr std::size_t kMaxRegel = 2047;

// Accepts exactly eight digits that form a calendar date, so 20250229 is refused; dag is set only
// when the result is true.
bool IsDatum(const std::string& s, int& dag) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    const int jaar = StringToInt(s.substr(0, 4));
    const int maand = StringToInt(s.substr(4, 2));
    const int d = StringToInt(s.substr(6, 2));
    if (!IsValidDate(d, maand, jaar)) return false;
    dag = DateToJulianDay(d, maand, jaar);
    return true;
}

// Steps back through the day number, so month and year ends come out right: the day before
// 20250101 is 20241231.
std::string DagErvoor(int dagNummer) {
    int d = 0, m = 0, j = 0;
    JulianDayToDate(dagNummer - 1, d, m, j);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", j, m, d);
    return buf;
}

// The number in the key counts from 0 while the default names count from 1: Periode1 is kept under
// PERIODE_0000_NAME.
std::string PeriodeSleutel(int i, const char* deel) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "PERIODE_%04d_%s", i, deel);
    return buf;
}

// The three ids of a group are consecutive, and a value outside them gives the default. For the
// class group 1119 to 1121 pass, while 1125 becomes 1119.
int Radio(int waarde, int eerste, int standaard) {
    return waarde >= eerste && waarde <= eerste + 2 ? waarde : standaard;
}

// The number of an edit minus 1 when above 0, else the template's highest.
int Basis(const std::string& edit, int hoogste) {
    // WriteUitwisselPerioden raises its counter before it numbers a lesson, so the basis is one
    // below the number wanted: 41 in the edit gives 40, and the first lesson gets 41.
    const int n = StringToInt(edit);
    return std::max(0, n > 0 ? n - 1 : hoogste);
}

}  // namespace

// A date starts a slice and the day before it ends the previous one. With 20250201 between
// 20240801 and 20250731 the slices are 20240801 to 20250131 and 20250201 to 20250731. They are
// gathered in a local list, so that a bad date halfway leaves uit empty instead of half filled.
bool MaakTijdvakken(const std::string& scheiding, const std::string& eerste,
                    const std::string& laatste, std::vector<CUitwisselTijdvak>& uit) {
    uit.clear();
    const CVeldSplitser velden(scheiding, '/');
    const int n = velden.GetCount();
    std::vector<CUitwisselTijdvak> tijdvakken;
    for (int t = 0; t <= n; ++t) {
        CUitwisselTijdvak tv;
        tv.van = t == 0 ? eerste : KqnTrim(velden.GetField(t - 1));
        if (t < n) {
            const std::string veld = KqnTrim(velden.GetField(t));
            int dag = 0;
            if (!IsDatum(veld, dag)) return false;
            tv.tot = DagErvoor(dag);
        } else {
            tv.tot = laatste;
        }
        tijdvakken.push_back(std::move(tv));
    }
    uit = std::move(tijdvakken);
    return true;
}

// LeesInhoud adds to the counts and lists that are already there, so everything but the path is
// reset first; without that a second read would double the counts.
bool CKqnTemplate::Read() {
    std::string inhoud;
    *this = CKqnTemplate(m_pad);
    if (!ReadWholeFile(m_pad, inhoud)) return false;
    LeesInhoud(inhoud);
    return true;
}

void CKqnTemplate::LeesInhoud(std::string_view inhoud) {
    m_geldig = true;
    while (!inhoud.empty()) {
        // Read in pieces as the old fixed buffer did: a longer line goes on
        // as the next one.
        std::size_t eind = inhoud.find('\n');
        std::size_t lengte = eind == std::string_view::npos ? inhoud.size() : eind + 1;
        lengte = std::min(lengte, kMaxRegel);
        const std::string regel = KqnTrim(inhoud.substr(0, lengte));
        inhoud.remove_prefix(lengte);
        if (regel.size() <= 2) continue;
        const CVeldSplitser velden(regel, ',');
        const std::string veld1 = velden.GetField(1);
        if (regel.starts_with("0F2")) {
            ++m_aantalLessen;
            if (veld1.size() >= 2 && veld1[0] == 'C')
                m_hoogsteCNummer = std::max(m_hoogsteCNummer, StringToInt(veld1.substr(1)));
        } else if (regel.starts_with("0U")) {
            ++m_aantalLessen;
            m_hoogsteLesnummer = std::max(m_hoogsteLesnummer, StringToInt(veld1));
        } else if (regel.starts_with("00T")) {
            ++m_aantalLeerlingen;
            m_hoogsteLeerlingnummer = std::max(m_hoogsteLeerlingnummer, StringToInt(veld1));
        } else if (regel.starts_with("0P")) {
            ++m_aantalPerioden;
            // A record of fewer than five fields still counts in m_aantalPerioden but adds no
            // period, so the count may exceed the size of m_perioden.
            if (velden.GetCount() > 4)
                m_perioden.push_back({veld1, velden.GetField(3), velden.GetField(4),
                                      velden.GetCount() > 5 ? velden.GetField(5) : std::string()});
        } else if (regel.size() > 4 && regel.starts_with("AA02")) {
            // The dates stand at fixed places, 5 to 12 and 14 to 21, as in AA02,20240801,20250731.
            // The length tests keep substr from throwing on a short line, which gives an empty
            // date instead.
            m_eersteDatum = regel.size() > 5 ? regel.substr(5, 8) : std::string();
            m_laatsteDatum = regel.size() > 14 ? regel.substr(14, 8) : std::string();
        }
    }
}

void CUitwisselDlgBasis::LeesBasis(const IniFile& ini) {
    underscore = ini.GetInt(kSectie, "UNDERSCORE", 0) != 0;
    bestand = ini.GetString(kSectie, "FILE", "<onbekend>", kMaxWaarde);
    tijdvakScheiding = ini.GetString(kSectie, "INFTVSEP", "", kMaxWaarde);
    klasNaamgeving =
        Radio(ini.GetInt(kSectie, "SUPMETHODE", kKlasAfdeling), kKlasAfdeling, kKlasAfdeling);
    tijdvakMethode =
        Radio(ini.GetInt(kSectie, "INFMETHODE", kTijdvakActief), kTijdvakActief, kTijdvakActief);
    mode = ini.GetInt(kSectie, "MODE", 0) != 0 ? 1 : 0;
}

bool CUitwisselDlgBasis::SchrijfBasis(IniFile& ini) const {
    bool ok = ini.WriteInt(kSectie, "UNDERSCORE", underscore ? 1 : 0);
    // The write stands before the && so that a key that failed does not keep the later ones from
    // being written.
    ok = ini.WriteString(kSectie, "FILE", bestand) && ok;
    ok = ini.WriteString(kSectie, "INFTVSEP", tijdvakScheiding) && ok;
    ok = ini.WriteInt(kSectie, "MODE", mode) && ok;
    ok = ini.WriteInt(kSectie, "SUPMETHODE", klasNaamgeving) && ok;
    ok = ini.WriteInt(kSectie, "INFMETHODE", tijdvakMethode) && ok;
    return ok;
}

void CUitwisselDlg2007Data::LoadSettings(const IniFile& ini, int aantalPerioden) {
    aantalEigenPerioden = aantalPerioden;
    LeesBasis(ini);
    bdPerUur = ini.GetInt(kSectie, "BDPERUUR", 0) != 0;
    toonNaar2006 = ini.GetInt(kSectie, "NO2006", 1) == 0;
    perioden.clear();
    for (int i = 0; i < aantalPerioden; ++i) {
        CUitwisselPeriode p;
        p.naam = "Periode" + std::to_string(i + 1);
        // Without saved values the periods form a chain: Periode2 has Periode1 as its moeder and
        // the first has none. An empty saved value leaves these defaults in place.
        p.moeder = i == 0 ? std::string() : "Periode" + std::to_string(i);
        auto lees = [&](const char* deel, std::string& veld) {
            const std::string w =
                ini.GetString(kPeriodeSectie, PeriodeSleutel(i, deel), "", kMaxWaarde);
            if (!w.empty()) veld = w;
        };
        lees("NAME", p.naam);
        lees("VAN", p.van);
        lees("TOM", p.tot);
        lees("MOEDER", p.moeder);
        perioden.push_back(std::move(p));
    }
    geselecteerdeRij = perioden.empty() ? -1 : 0;
}

bool CUitwisselDlg2007Data::SaveSettings(IniFile& ini) {
    SchrijfBasis(ini);
    ini.WriteInt(kSectie, "BDPERUUR", bdPerUur ? 1 : 0);
    for (std::size_t i = 0; i < perioden.size(); ++i) {
        const int n = static_cast<int>(i);
        ini.WriteString(kPeriodeSectie, PeriodeSleutel(n, "NAME"), perioden[i].naam);
        ini.WriteString(kPeriodeSectie, PeriodeSleutel(n, "VAN"), perioden[i].van);
        ini.WriteString(kPeriodeSectie, PeriodeSleutel(n, "TOM"), perioden[i].tot);
        ini.WriteString(kPeriodeSectie, PeriodeSleutel(n, "MOEDER"), perioden[i].moeder);
    }
    // There are no outer dates here, so the first slice has an empty start and the last an empty
    // end.
    return MaakTijdvakken(tijdvakScheiding, "", "", tijdvakken);
}

CUitwisselInstellingen CUitwisselDlg2007Data::MaakInstellingen() const {
    CUitwisselInstellingen s;
    s.underscore = underscore;
    s.bdPerUur = bdPerUur;
    s.geselecteerdePeriode = alleenGeselecteerd && geselecteerdeRij >= 0 &&
                                     geselecteerdeRij < static_cast<int>(perioden.size())
                                 ? geselecteerdeRij
                                 : -1;
    s.bestand = bestand;
    s.tijdvakMethode = tijdvakMethode;
    s.lesBasis = 0;
    s.cBasis = 100;
    s.leerlingBasis = 0;
    // LoadSettings made one entry in perioden per own period, so own period i is coupled to entry
    // i.
    for (int i = 0; i < aantalEigenPerioden; ++i) s.periodeMap.push_back(i);
    s.klasNaamgeving = klasNaamgeving;
    s.geenKlasLetter = geenKlasLetter;
    s.perioden = perioden;
    s.tijdvakken = tijdvakken;
    s.tijdvakModus = mode == 1;
    return s;
}

void CUitwisselDlg2006Data::LoadSettings(const IniFile& ini, int aantalPerioden) {
    aantalEigenPerioden = aantalPerioden;
    LeesBasis(ini);
    templatePad = ini.GetString(kSectie, "TEMPLATE", "<onbekend>", kMaxWaarde);
    koppeling.clear();
    for (int i = 0; i < aantalPerioden; ++i) koppeling.push_back(i);
    LoadKqnTemplate();
}

void CUitwisselDlg2006Data::LoadKqnTemplate() {
    kqn = CKqnTemplate(templatePad);
    // When the read fails, kqn is left with zeros and the two number edits keep their earlier
    // text.
    if (kqn.Read()) {
        lesnummerVanaf = std::to_string(kqn.m_hoogsteLesnummer + 1);
        // Stored back in kqn so that the text below and the fallback in MaakInstellingen agree
        // with the edit: a template without C numbers gives 100, and the edit shows 101.
        if (kqn.m_hoogsteCNummer == 0) kqn.m_hoogsteCNummer = 100;
        cNummerVanaf = std::to_string(kqn.m_hoogsteCNummer + 1);
        informatie = "Gegevens betreffende " + templatePad + "\r\nHoogste lesnummer " +
                     std::to_string(kqn.m_hoogsteLesnummer) + "\r\nAantal perioden " +
                     std::to_string(kqn.m_aantalPerioden) + "\r\nAantal leerlingen " +
                     std::to_string(kqn.m_aantalLeerlingen) + "\r\nAantal lessen " +
                     std::to_string(kqn.m_aantalLessen) + "\r\nHoogste C nummer " +
                     std::to_string(kqn.m_hoogsteCNummer) + "\r\n";
        geselecteerdTemplate = 0;
    } else {
        informatie = "KQ-Zarvo bestand " + templatePad + " is niet juist";
    }
}

void CUitwisselDlg2006Data::Koppel() {
    if (geselecteerdEigen < 0 || geselecteerdEigen >= static_cast<int>(koppeling.size())) return;
    int& k = koppeling[static_cast<std::size_t>(geselecteerdEigen)];
    // Choosing a pair that is already coupled undoes it. Several own periods may point at the same
    // template period.
    k = k == geselecteerdTemplate ? -1 : geselecteerdTemplate;
}

std::string CUitwisselDlg2006Data::EigenRij(int i) const {
    std::string rij = "Vorn2 Periode " + std::to_string(i + 1);
    // LoadSettings couples own period i to template period i without looking at the template, so a
    // coupling may lie past the template's last period; such a row shows as empty.
    const int k = i >= 0 && i < static_cast<int>(koppeling.size())
                      ? koppeling[static_cast<std::size_t>(i)]
                      : -1;
    if (k >= 0 && k < static_cast<int>(kqn.m_perioden.size()))
        return rij + "\t" + kqn.m_perioden[static_cast<std::size_t>(k)].naam;
    return rij + "\t<Nog leeg>";
}

bool CUitwisselDlg2006Data::SaveSettings(IniFile& ini) {
    SchrijfBasis(ini);
    ini.WriteString(kSectie, "TEMPLATE", templatePad);
    // The slices are kept in kqn, so loading a template again drops them until the next save.
    return MaakTijdvakken(tijdvakScheiding, kqn.m_eersteDatum, kqn.m_laatsteDatum,
                          kqn.m_tijdvakken);
}

CUitwisselInstellingen CUitwisselDlg2006Data::MaakInstellingen() const {
    CUitwisselInstellingen s;
    s.underscore = underscore;
    s.bestand = bestand;
    s.tijdvakMethode = tijdvakMethode;
    s.lesBasis = Basis(lesnummerVanaf, kqn.m_hoogsteLesnummer);
    s.cBasis = Basis(cNummerVanaf, kqn.m_hoogsteCNummer);
    s.leerlingBasis = kqn.m_hoogsteLeerlingnummer;
    s.periodeMap = koppeling;
    s.klasNaamgeving = klasNaamgeving;
    s.perioden = kqn.m_perioden;
    s.tijdvakken = kqn.m_tijdvakken;
    s.tijdvakModus = mode == 1;
    return s;
}
