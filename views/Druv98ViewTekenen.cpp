// The scheme view's paint. Cells overpaint each other on purpose ("Leeg-"
// over the right half of "TURBO", "DEFAULT" over "cluster", the run panel
// over the line labels), so the order of the steps is part of the picture.

#include <algorithm>
#include <string>

#include "document/Druv98Doc.h"
#include "engine/DocLokCSOP.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/Palet.h"
#include "model/TekstHulp.h"
#include "model/TijdwensDatabase.h"
#include "model/Vak.h"
#include "views/DocumentBron.h"
#include "views/Druv98View.h"
#include "views/RunStatusPaneel.h"

namespace {

// Three single-line formats, vertically centred, that differ in horizontal alignment alone.
constexpr unsigned kLinks = DtLeft | DtVCenter | DtSingleLine;
constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;
constexpr unsigned kRechts = DtRight | DtVCenter | DtSingleLine;

// A whole number with its sign: a net quality below zero must read so.
std::string MetTeken(double waarde) {
    // FormatRounded is taken to leave the sign off, so it is added here. The test on the rounded
    // text keeps a value such as -0.2 from reading "-0".
    std::string tekst = CGrid::FormatRounded(waarde);
    if (waarde < 0 && tekst != "0") tekst.insert(0, "-");
    return tekst;
}

// modus -1 picks the plain head count; another value picks the weight, with modus handed on as the
// number of decimals that TekenKoppen shows in its "statistisch" cell.
std::string Telling(int aantal, int gewicht, int modus) {
    return modus == -1 ? IntToString(aantal) : FormatHundredths(gewicht, modus);
}

// The weighted idle counts of the periods in use, in hundredths, as
// CSortArray<int>::JoinHundredths writes them.
std::string HonderdstenLijst(const std::vector<int>& waarden, int perioden, int modus) {
    std::string tekst;
    // Bounded by the vector as well as by the period count: a list with fewer entries gives a
    // shorter text, not a read past its end.
    for (int t = 0; t < perioden && t < static_cast<int>(waarden.size()); ++t) {
        if (t > 0) tekst += "/";
        tekst += FormatHundredths(waarden[static_cast<std::size_t>(t)], modus);
    }
    return tekst;
}

// The line of subject vak in the table's current link; 0 when none.
int LijnInHuidigeKoppeling(const CKoppelTabel& tabel, int vak) {
    // Links count from 1, so a current link of 0, or one beyond the table, yields 0. Callers pass
    // that on as "no line to highlight".
    const int k = tabel.GetHuidig();
    if (k < 1 || k > tabel.GetAantal()) return 0;
    if (tabel.GetEerste(k).vak == vak) return tabel.GetEerste(k).lijn;
    if (tabel.GetTweede(k).vak == vak) return tabel.GetTweede(k).lijn;
    return 0;
}

}  // namespace

// Paints in layers from two sources. When idle, the scheme copy is refreshed and the live
// department may be read too. During a run the copy of the last idle paint is kept, and the steps
// that need live counts or groups are skipped or told so through loopt. A new step that reads the
// department has to follow the same split.
void CDruv98View::Teken(Canvas& dc, Size client) {
    CAfdeling& afd = m_doc.GetAfdeling();
    const RunSoort run = DocBron::ActieveRun(m_doc);
    const bool loopt = run != RunSoort::Geen;
    if (!loopt) {
        // This writes to the live department, so it belongs inside the idle branch, ahead of the
        // steps below that draw from that department.
        afd.m_columns = afd.GetAantalVakken();
        NeemSchemaKopie(m_doc, m_kopie);
    }

    // Opened before the font and pen are changed, so that the early return of the package-change
    // mode is covered as well as the normal end.
    ScopedCanvasState staat(dc);
    // The larger of window and scheme in each direction: a window of 800 x 600 with a scheme of
    // 1200 x 400 fills 1200 x 600. This leaves no unpainted strip when the scheme is scrolled or
    // smaller than the window.
    const Rect vlak{0, 0, std::max(client.cx, m_kopie.schemaGrootte.cx),
                    std::max(client.cy, m_kopie.schemaGrootte.cy)};
    if (const auto font = DocBron::DisplayFont(m_doc)) dc.SetFont(*font);
    dc.FillRect(vlak, dc.IsPrinting() ? kWhite : Palet::Achtergrond);

    // Every cell frame, the package-change mode's too.
    dc.SetPen(Pen{Palet::Rasterlijn, 1, true});
    // The package-change mode replaces the whole picture, run panel included, and for that reason
    // is handled before the headings.
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::PakketWijzigen) {
        TekenPakketWijzigen(dc);
        return;
    }
    TekenKoppen(dc);
    if (!loopt) TekenLeegloop(dc);
    // The link rows come from the copy and can therefore stay visible during a run; a Restclusters
    // run leaves them out. The flag goes false during a run, which turns off the highlight and the
    // key hints.
    if (run != RunSoort::Restclusters)
        TekenKoppelingen(dc, modus == CViewModus::Parallel && !loopt);
    if (modus == CViewModus::Parallel && !loopt) TekenParallelVragen(dc);
    if (!loopt) TekenRoosterplan(dc);
    if (modus == CViewModus::Schema) {
        TekenSchemaStatus(dc, loopt);
        if (m_kopie.gesorteerd && !m_kopie.stamklassen.empty()) TekenStamklassen(dc);
    }
    // Has to come after TekenKoppen and TekenLeegloop, because the numeric mode puts its own
    // heading over cells they have filled.
    TekenVakken(dc, loopt);
    if (loopt) TekenRunPaneel(dc);
}

void CDruv98View::TekenPakketWijzigen(Canvas& dc) {
    CSchemaRaster& g = m_kopie.raster;
    g.DrawCell(dc, "Pakketwijzigingsmodus. Overige opties niet toegankelijk", -3, -1, Palet::Roze,
               15, kMidden);
    // Names and colours come from the copy, with the subject number as column, so this mode needs
    // no lookup in the department.
    for (const CSchemaKopie::Vak& vak : m_kopie.vakken)
        g.DrawCell(dc, vak.naam, vak.nummer, 0, vak.klassikaal ? Palet::Lichtgeel : kWhite, 1,
                   kMidden);
}

void CDruv98View::TekenKoppen(Canvas& dc) {
    CSchemaRaster& g = m_kopie.raster;
    const int p = m_kopie.perioden;
    const int modus = GetStatistiekModus();
    g.DrawCell(dc, "Aantal lln=>", -1, -1, kWhite, 2, kLinks);
    if (modus == -1)
        g.DrawCell(dc, "numeriek", -6, -1, Palet::Lichtgroen, 3, kLinks);
    else
        g.DrawCell(dc, FillPlaceholders("statistisch (%% dec)", IntToString(modus)), -6, -1,
                   Palet::Roze, 3, kLinks);
    if (m_kopie.turbo) g.DrawCell(dc, "TURBO", -3, -1, Palet::Roze, 2, kLinks);
    // The row layout used throughout the view: period t is on row t - p - 1. With p = 3 the
    // periods take rows -4, -3 and -2, leaving -1 for pupil counts, 0 for names and 1 upward for
    // the lines. Rows -p - 2 to -p - 4, here -5 to -7, hold the status texts.
    for (int t = 0; t < p; ++t)
        g.DrawCell(dc, "periode " + IntToString(t + 1), -1, t - p - 1,
                   t == m_kopie.huidigePeriode ? Palet::Grijs : kWhite, 2, kMidden);
    // Both flags are atomics a scheme run may write.
    g.DrawCell(dc, std::string("Doc") + (m_doc.IsDocOK() ? " OK" : " ??"), -6, -p - 4,
               Palet::DocentGrijsblauw, 2, kLinks);
    g.DrawCell(dc, std::string("Lok") + (m_doc.IsLokOK() ? " OK" : " ??"), -4, -p - 4,
               Palet::LokaalCyaan, 2, kLinks);
    // Lines count from 1 and sit on the row with their own number. A klassenclusterLijn outside
    // 1..lijnen simply marks no row. The marked one is green when it is fixed, light yellow
    // otherwise.
    for (int l = 1; l <= m_kopie.lijnen; ++l) {
        if (l == m_kopie.klassenclusterLijn)
            g.DrawCell(dc, "KLAS.CL " + IntToString(l) + ": ", -1, l,
                       m_kopie.klassenclusterLijnVast ? Palet::Groen : Palet::Lichtgeel, 2,
                       kRechts);
        else
            g.DrawCell(dc, IntToString(l) + ": ", -1, l, kWhite, 2, kRechts);
    }
}

// Reads the idle counts straight from the department, not from the copy, which is why Teken calls
// it only when no run is active.
void CDruv98View::TekenLeegloop(Canvas& dc) {
    const CAfdeling& afd = m_doc.GetAfdeling();
    CSchemaRaster& g = m_kopie.raster;
    const int modus = GetStatistiekModus();
    g.DrawCell(dc, "Leeg-", -2, -1, kWhite, 1, kRechts);
    g.DrawCell(dc, "loop", -2, 0, kWhite, 1, kRechts);
    g.DrawCell(dc, "cluster", -1, 0, kWhite, 2, kMidden);
    // Line numbers are used as array indexes without shifting, so kMatrixLijnen - 1 is the highest
    // one allowed. Lines above it keep their label from TekenKoppen but get no idle text.
    const int lijnen = std::min(m_kopie.lijnen, kMatrixLijnen - 1);
    for (int l = 1; l <= lijnen; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // The trailing space keeps the right-aligned text off the cell border. In the weighted
        // mode the periods are joined with slashes, cut to the number of periods in use.
        const std::string tekst =
            modus == -1 ? afd.m_leegloop[i].ToString() + " "
                        : HonderdstenLijst(afd.m_leegloopGewicht[i], m_kopie.perioden, modus);
        g.DrawCell(dc, tekst, -2, l, afd.IsLijnGemarkeerd(l) ? Palet::Roze : kWhite, 1, kRechts);
    }
}

// Draws two link tables side by side to the right of the subjects, each four columns wide: name,
// line, name, line. With 12 subjects and a distance of 2 the parallel table takes columns 15 to 18
// and the identical one 19 to 22.
void CDruv98View::TekenKoppelingen(Canvas& dc, bool parallel) {
    CSchemaRaster& g = m_kopie.raster;
    const int s = static_cast<int>(m_kopie.vakken.size());
    const int t = DocBron::ParallelAfstand(m_doc);
    const CAfdeling& afd = m_doc.GetAfdeling();
    // Holds references, not copies: the rows belong to m_kopie, while tabel is the live table,
    // consulted for its current link alone. Both must outlive the loop.
    struct Tabel {
        const std::vector<CSchemaKopie::Koppel>& koppelingen;
        int kolom;
        const char* kop;
        const char* toets;
        Color huidigKleur;
        const CKoppelTabel& tabel;
    };
    // m_identiekKoppelingen is dereferenced here even when the link mode is off, so it must be set
    // before any paint that reaches this step.
    for (const Tabel& tabel : {Tabel{m_kopie.parallel, s + t + 1, " Parallel: ", "Backsp <--",
                                     Palet::Roze, afd.m_doorsnedeKoppelingen},
                               Tabel{m_kopie.identiek, s + t + 5, " Identiek: ", "Delete",
                                     Palet::Lavendel, *afd.m_identiekKoppelingen}}) {
        const int c = tabel.kolom;
        g.DrawCell(dc, tabel.kop, c, 0, kWhite, 4, kMidden);
        if (parallel) g.DrawCell(dc, tabel.toets, c, -1, tabel.huidigKleur, 4, kMidden);
        // The current link is read only in the link mode, which no run shares.
        const int huidig = parallel ? tabel.tabel.GetHuidig() : 0;
        // Rows are numbered from 1 like the links themselves. A huidig of 0 therefore matches no
        // row and leaves the table white.
        int k = 1;
        for (const CSchemaKopie::Koppel& koppel : tabel.koppelingen) {
            const Color kleur = k == huidig ? tabel.huidigKleur : kWhite;
            g.DrawCell(dc, koppel.naam1, c, k, kleur, 1, kMidden);
            g.DrawCell(dc, IntToString(koppel.lijn1), c + 1, k, kleur, 1, kMidden);
            g.DrawCell(dc, koppel.naam2, c + 2, k, kleur, 1, kMidden);
            g.DrawCell(dc, IntToString(koppel.lijn2), c + 3, k, kleur, 1, kMidden);
            ++k;
        }
    }
}

// Two prompts above the periods, one for each mouse button. Each changes its text and colour once
// a first group has been chosen, and then names that group.
void CDruv98View::TekenParallelVragen(Canvas& dc) {
    CSchemaRaster& g = m_kopie.raster;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const int p = m_kopie.perioden;
    // The prompts run from the leftmost header column to the last subject. With 7 header columns
    // and 10 subjects they start at column -6 and are 17 wide, ending at column 10.
    const int span = g.m_headerColumns + static_cast<int>(m_kopie.vakken.size());
    const int links = 1 - g.m_headerColumns;
    // A number without a subject gives an empty name, so the prompt is still drawn when the chosen
    // subject can't be found.
    auto naam = [&](int nummer) {
        const CVak* v = afd.VindVakNummer(nummer);
        return v ? v->m_naam : std::string();
    };
    // The second argument selects the kind of link: false for parallel, true for identical. A vak
    // of 0 means that no first group is chosen yet.
    const DocBron::CGekozenGroep par = DocBron::GekozenEerste(m_doc, false);
    if (par.vak != 0)
        g.DrawCell(dc,
                   FillPlaceholders("Klik (LINKER-knop) een groep aan waarmee %% cluster %% "
                                    "parallel geroosterd moet worden.",
                                    naam(par.vak), IntToString(par.lijn)),
                   links, -p - 2, Palet::Roze, span, kLinks);
    else
        g.DrawCell(dc, "Klik (LINKER-knop) een groep aan die parallel geroosterd moet worden.",
                   links, -p - 2, kWhite, span, kLinks);
    const DocBron::CGekozenGroep id = DocBron::GekozenEerste(m_doc, true);
    if (id.vak != 0)
        g.DrawCell(dc,
                   FillPlaceholders("Klik (RECHTER-knop) een groep aan waarmee %% cluster %% "
                                    "identiek moet worden.",
                                    naam(id.vak), IntToString(id.lijn)),
                   links, -p - 3, Palet::Lavendel, span, kLinks);
    else
        g.DrawCell(dc, "Klik (RECHTER-knop) een groep aan die identiek moet worden.", links, -p - 3,
                   kWhite, span, kLinks);
}

// Takes columns 0 to 4 of the top row. The run labels "Rekentijd:" and "Verbetering nr:" use some
// of the same cells, so this is drawn when idle and those during a run.
void CDruv98View::TekenRoosterplan(Canvas& dc) {
    const int p = m_kopie.perioden;
    if (m_kopie.planBerekend)
        m_kopie.raster.DrawCell(dc, "roosterplan geldig", 0, -p - 4, Palet::Goud, 5, kMidden);
    else
        m_kopie.raster.DrawCell(dc, "roosterplan niet geldig", 0, -p - 4, Palet::Lichtgrijs, 5,
                                kMidden);
}

// Labels and copied values are drawn during a run too; figures taken from the department wait
// until it is idle. An unsorted scheme gets neither the totals nor the width rows, just the status
// or the run labels.
void CDruv98View::TekenSchemaStatus(Canvas& dc, bool loopt) {
    CSchemaRaster& g = m_kopie.raster;
    const int p = m_kopie.perioden;
    const int kop = -p - 2;
    const int modus = GetStatistiekModus();
    std::string status = "(niet geordend)";
    if (m_kopie.gesorteerd) {
        // Read only while no run changes it.
        CAfdeling& afd = m_doc.GetAfdeling();
        g.DrawCell(dc, "Niet ingedeeld:", 1, kop, Palet::Groen, 3, kRechts);
        if (!loopt)
            g.DrawCell(dc, Telling(afd.m_aantalNietIngedeeld, afd.m_gewichtNietIngedeeld, modus), 4,
                       kop, Palet::Groen, 1, kMidden);
        // The value needs a computed plan as well as an idle document; without one the label
        // stands alone.
        g.DrawCell(dc, "netto kwaliteit:", 10, kop, Palet::Groen, 3, kRechts);
        if (!loopt && m_kopie.planBerekend)
            g.DrawCell(dc, MetTeken(m_doc.GetNettoKwaliteit()), 13, kop, Palet::Groen, 3, kRechts);
        g.DrawCell(dc,
                   m_kopie.planBerekend ? FillPlaceholders("netto roosterbr: %%",
                                                           IntToString(m_kopie.nettoRoosterbreedte))
                                        : std::string("Roosterbreedte"),
                   -6, -p - 3, kWhite, 4, kLinks);
        g.DrawCell(dc, "tot", -6, kop, kWhite, 1, kMidden);
        g.DrawCell(dc, std::string("cluster").substr(0, 3), -5, kop, kWhite, 1, kMidden);
        g.DrawCell(dc, "kla", -4, kop, kWhite, 1, kMidden);
        g.DrawCell(dc, "min", -3, kop, kWhite, 1, kMidden);
        // The minimum widths come from the copy and so stay visible during a run. minimumBreedte
        // is indexed without a check and must hold at least p entries.
        for (int t = 0; t < p; ++t)
            g.DrawCellInt(dc, m_kopie.minimumBreedte[static_cast<std::size_t>(t)], -3, t - p - 1,
                          Palet::Lichtgroen, 1, kMidden);
        if (!loopt) {
            CPeriodeSet klassikaal(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
            CPeriodeSet stamvak(afd.m_periodeCapaciteit, &afd.m_aantalPerioden);
            afd.GetKlassikaalSet(klassikaal);
            afd.GetStamklasvakSet(stamvak);
            // The net width w leaves out the whole-class subjects and includes the home-class
            // ones. With w = 10, klassikaal 3 and stamvak 2, "tot" is 13, "clu" is 8 and "kla" is
            // 13 - 8 = 5, the sum of the two sets.
            for (int t = 0; t < p; ++t) {
                const int rij = t - p - 1;
                const int w = afd.m_nettoBreedte.At(t);
                const int tot = w + klassikaal.At(t);
                const int cluster = w - stamvak.At(t);
                g.DrawCellInt(dc, tot, -6, rij, Palet::Violet, 1, kMidden);
                g.DrawCellInt(dc, cluster, -5, rij, Palet::Rood, 1, kMidden);
                g.DrawCellInt(dc, tot - cluster, -4, rij, Palet::Lichtgeel, 1, kMidden);
            }
        }
        const int s = static_cast<int>(m_kopie.vakken.size());
        // The texts on this row end at column 15. With 20 subjects, one blank cell of width 5
        // closes columns 16 to 20.
        if (s > 15) g.DrawCell(dc, "", 16, kop, kWhite, s - 15, kMidden);
        status = "(geordend)";
    }
    // The return matters: the sort status and the KQC path below would land on cells that these
    // run labels occupy.
    if (loopt) {
        // The run panel writes the values beside these.
        g.DrawCell(dc, "Rekentijd:", -2, -p - 4, kWhite, 4, kRechts);
        g.DrawCell(dc, "Aantal indelingen:", -3, -p - 3, kWhite, 5, kRechts);
        g.DrawCell(dc, "Verbetering nr:", 4, -p - 4, kWhite, 5, kRechts);
        g.DrawCell(dc, "Gevonden op tijd:", 4, -p - 3, kWhite, 5, kRechts);
        return;
    }
    g.DrawCell(dc, status, 8, -p - 4, kWhite, 5, kMidden);
    const std::string& kqc = DocBron::KqcPad(m_doc);
    if (!kqc.empty()) g.DrawCell(dc, "KQC: " + kqc, 5, -p - 3, kWhite, 11, kLinks);
}

// Lists the home classes in the header columns left of the line labels. Teken calls it for a
// sorted scheme with at least one class, so there is no empty heading.
void CDruv98View::TekenStamklassen(Canvas& dc) {
    CSchemaRaster& g = m_kopie.raster;
    const int modus = GetStatistiekModus();
    const Color geel = Palet::Bleekgeel;
    g.DrawCell(dc, "Stamklassen", -7, 0, geel, 3, kMidden);
    g.DrawCell(dc, "ll", -4, 0, geel, 1, kMidden);
    g.DrawCell(dc, "j/m", -3, 0, geel, 1, kMidden);
    // Home class i on row i + 1, below its header.
    int rij = 1;
    for (const CSchemaKopie::Stamklas& klas : m_kopie.stamklassen) {
        std::string letter = "[*]";
        // Replaces the asterisk by the class letter: row 1 gives "[A]", row 3 gives "[C]".
        letter[1] = static_cast<char>('A' + rij - 1);
        g.DrawCell(dc, letter, -7, rij, geel, 1, kLinks);
        g.DrawCell(dc, klas.naam, -6, rij, geel, 2, kLinks);
        if (modus == -1) {
            g.DrawCell(dc, IntToString(klas.aantal), -4, rij, geel, 1, kLinks);
            g.DrawCell(dc, IntToString(klas.jongens) + "/" + IntToString(klas.meisjes), -3, rij,
                       geel, 1, kLinks);
        } else {
            g.DrawCell(dc, FormatHundredths(klas.gewicht, modus), -4, rij, geel, 1, kLinks);
            // The weighted mode has a single weight per class and no split into j/m. The empty
            // cell is still drawn, to give the column its background.
            g.DrawCell(dc, "", -3, rij, geel, 1, kLinks);
        }
        ++rij;
    }
}

// Draws the mode's headings first and then one column per copied subject. Period hours and pupil
// counts come from the copy in both states; below them, a run gets just the name, while an idle
// document gets the groups in the form the mode asks for.
void CDruv98View::TekenVakken(Canvas& dc, bool loopt) {
    CSchemaRaster& g = m_kopie.raster;
    CAfdeling& afd = m_doc.GetAfdeling();
    const int p = m_kopie.perioden;
    const int modus = GetStatistiekModus();
    const CViewModus viewModus = DocBron::Modus(m_doc);

    // The mode's own texts; the subject columns never reach their cells.
    if (!loopt) {
        if (viewModus == CViewModus::Docenten || viewModus == CViewModus::Lokalen) {
            const bool docenten = viewModus == CViewModus::Docenten;
            const char* naam = docenten ? "DOCENTEN" : "LOKALEN";
            g.DrawCell(dc, naam, 1, -p - 3, docenten ? Palet::DocentGrijsblauw : Palet::LokaalCyaan,
                       3, kMidden);
            g.DrawCell(dc,
                       docenten ? " Klik links = voer docent in" : " Klik links = voer lokaal in",
                       5, -p - 4, kWhite, 18, kLinks);
            g.DrawCell(dc,
                       " " + FillPlaceholders("Klik rechts op groep, vak of '%%' om "
                                              "plaatsingsvolgorde per vak vast te leggen.",
                                              naam),
                       5, -p - 3, kWhite, 18, kLinks);
        } else if (viewModus == CViewModus::Numeriek) {
            if (DocBron::MaximaGetoond(m_doc))
                g.DrawCell(dc, "MAXIMA", 1, -p - 3, Palet::Oranje, 3, kMidden);
            else
                g.DrawCell(dc, "OPTIMA", 1, -p - 3, Palet::Groen, 3, kMidden);
            // Covers columns -2 to 0, and with them both "loop" and "cluster" on row 0. In this
            // mode that row holds the average TekenNumeriek writes for each subject.
            g.DrawCell(dc, "DEFAULT", -2, 0, Palet::Groen, 3, kMidden);
        }
    }

    for (const CSchemaKopie::Vak& kopie : m_kopie.vakken) {
        const int c = kopie.nummer;
        for (int t = 0; t < p && t < static_cast<int>(kopie.uren.size()); ++t)
            g.DrawCell(dc, IntToString(kopie.uren[static_cast<std::size_t>(t)]), c, t - p - 1,
                       kWhite, 1, kMidden);
        g.DrawCell(dc, Telling(kopie.leerlingen, kopie.gewicht, modus), c, -1, kWhite, 1, kMidden);
        if (loopt) {
            // The name from the copy; the groups are the run panel's.
            Color kleur = kopie.klassikaal ? Palet::Lichtgeel : kWhite;
            // Comes after the whole-class colour on purpose: in an unsorted scheme, a subject
            // without an active combination turns violet even when it is whole-class.
            if (!m_kopie.gesorteerd && !kopie.combinatieActief) kleur = Palet::Violet;
            g.DrawCell(dc, kopie.naam, c, 0, kleur, 1, kMidden);
            continue;
        }
        // A subject that is in the copy but not found in the department keeps its hours and count
        // and gets no name or groups.
        CVak* vak = afd.VindVakNummer(c);
        if (!vak) continue;
        switch (viewModus) {
            case CViewModus::Schema:
                // A sorted scheme shows its group sizes. Before sorting, DrawVakRow draws the
                // column, with 0, 0 for no chosen line of either kind.
                if (m_kopie.gesorteerd)
                    TekenGroepen(dc, *vak);
                else
                    afd.DrawVakRow(dc, vak, 0, 0);
                break;
            case CViewModus::Parallel: {
                const DocBron::CGekozenGroep par = DocBron::GekozenEerste(m_doc, false);
                const DocBron::CGekozenGroep id = DocBron::GekozenEerste(m_doc, true);
                const int a =
                    par.vak == c ? par.lijn : LijnInHuidigeKoppeling(afd.m_doorsnedeKoppelingen, c);
                const int b =
                    id.vak == c ? id.lijn : LijnInHuidigeKoppeling(*afd.m_identiekKoppelingen, c);
                afd.DrawVakRow(dc, vak, a, b);
                break;
            }
            case CViewModus::Docenten:
            case CViewModus::Lokalen:
                TekenDocLok(dc, *vak, viewModus == CViewModus::Docenten);
                break;
            case CViewModus::Numeriek:
                TekenNumeriek(dc, *vak);
                break;
            // Teken returns before this mode gets here; the case keeps the switch complete.
            case CViewModus::PakketWijzigen:
                break;
        }
    }
}

// Works in two passes: first an empty cell on each line, then the placed groups over them. Lines
// without a group thus keep the background of the first pass.
void CDruv98View::TekenGroepen(Canvas& dc, const CVak& vak) {
    CSchemaRaster& g = m_kopie.raster;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const int modus = GetStatistiekModus();
    const int c = vak.m_nummer;
    const int lijnen = std::min(m_kopie.lijnen, kMatrixLijnen - 1);
    const bool klassikaal = vak.IsKlassikaal();
    g.DrawCell(dc, vak.m_naam, c, 0, klassikaal ? Palet::Lichtgeel : kWhite, 1, kMidden);
    for (int l = 1; l <= lijnen; ++l) {
        if (klassikaal)
            g.DrawCell(dc, "", c, l, Palet::Bleekgeel, 1, kMidden);
        else
            g.DrawCellMarked(dc, "", c, l, vak.HasMark(l));
    }

    // The pupil whose groups are shown dark. It stays null outside the individual mode and when
    // the list stands on its sentinel, which is no real pupil.
    const CLeerling* huidig =
        DocBron::IsIndividueel(m_doc) && afd.m_huidigeLeerling != afd.GetSentinel()
            ? afd.m_huidigeLeerling
            : nullptr;
    // Two indexes are in use and must not be swapped: the group counts and weights go by the
    // subject's position, the marks and maxima by its number c.
    const int positie = vak.m_positie;
    // NextPlace returns 0 after the last placed line. Stopping at the first line above lijnen
    // relies on it returning them in rising order.
    for (int l = vak.NextPlace(0); l != 0 && l <= lijnen; l = vak.NextPlace(l)) {
        const int aantal = afd.m_groepAantal(positie, l);
        const int gewicht = afd.m_groepGewicht(positie, l);
        Color achtergrond = kWhite;
        // A mark outranks the class-cluster line. Its colour tells its origin: purple for both
        // kinds of link, red for the intersection, blue for the identical one, green for a mark
        // with neither.
        if (vak.HasMark(l)) {
            const bool doorsnede = afd.m_doorsnedeMerk[c][l] != 0;
            const bool identiek = afd.m_identiekMerk[c][l] != 0;
            achtergrond = doorsnede && identiek ? Palet::Paars
                          : doorsnede           ? Palet::Rood
                          : identiek            ? Palet::Blauw
                                                : Palet::Groen;
        } else if (l == afd.m_klassenclusterLijn) {
            achtergrond = Palet::Bleekgeel;
        }
        Color letter = kBlack;
        // Weights are in hundredths and the division drops the fraction: 2975 counts as 29 and
        // does not exceed a maximum of 29, while 3000 does.
        const int grootte = modus == -1 ? aantal : gewicht / 100;
        // Red letters signal a group over its maximum; on a red background they would vanish,
        // hence the other colour there.
        if (afd.m_absoluutMaximum && grootte > afd.m_maxima(c, l))
            letter = achtergrond == Palet::Rood ? Palet::Rozeviolet : Palet::Rood;
        const bool donker = huidig && huidig->GetCluster(&vak) == l;
        g.DrawCell(dc, Telling(aantal, gewicht, modus), c, l, achtergrond, 1, kMidden, donker,
                   letter);
    }
}

// One routine for teachers and rooms: docenten picks the solver and the colours. Without a current
// solver state the cells are still drawn, with empty codes and no check on the name.
void CDruv98View::TekenDocLok(Canvas& dc, const CVak& vak, bool docenten) {
    CSchemaRaster& g = m_kopie.raster;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const DocLokCSOP& solver = docenten ? m_doc.GetDocenten() : m_doc.GetLokalen();
    const DocLokCSOPState* state = solver.GetDocLokCurrent();
    const int c = vak.m_nummer;
    const bool klassikaal = vak.IsKlassikaal();
    const int klassen = afd.GetAantalStamklassen();
    // Stays null for rooms and for a database that isn't active, which turns off the check on
    // unknown teachers below.
    const CTijdwensDatabase* tijdwensen =
        docenten && DocBron::TijdwensState(m_doc) == CTijdwensDatabase::kActief
            ? m_doc.GetTijdwensDatabase()
            : nullptr;

    Color naamKleur = klassikaal ? Palet::Lichtgeel : kWhite;
    // A failed check on the fixed entries overrides the whole-class colour of the name.
    if (state && !solver.CheckVast(c, *state, false)) naamKleur = Palet::Rood;
    g.DrawCell(dc, vak.m_naam, c, 0, naamKleur, 1, kMidden);

    const int lijnen = std::min(m_kopie.lijnen, kMatrixLijnen - 1);
    for (int l = 1; l <= lijnen; ++l) {
        if (klassikaal ? l > klassen : !vak.IsPlacedAt(l)) {
            g.DrawCell(dc, "", c, l, docenten ? Palet::Olijf : Palet::Zeegroen, 1, kLinks);
            continue;
        }
        std::string code;
        if (state) {
            // FindHouder needs slot as an argument, but the result isn't used here. A holder
            // number of 0 means that nobody is assigned.
            int slot = 0;
            const int h = solver.FindHouder(c, l, slot, *state);
            if (h != 0) code = solver.GetHouder(h).m_code;
        }
        // The test for an empty code comes first, since an unassigned group would otherwise match
        // an equally empty fixed code and be coloured as fixed.
        const bool vast = !code.empty() && code == solver.GetVasteCode(c, l);
        Color achtergrond;
        if (klassikaal)
            achtergrond = vast ? Palet::Limoen : Palet::Lichtgeel;
        else if (code.empty())
            achtergrond = docenten ? Palet::DocentGrijsblauw : Palet::LokaalCyaan;
        else
            achtergrond = vast ? Palet::Groen : kWhite;
        // A teacher the time-wish database does not know.
        const Color letter =
            tijdwensen && !code.empty() && !tijdwensen->FindDocent(code) ? Palet::Rood : kBlack;
        g.DrawCell(dc, code, c, l, achtergrond, 1, kLinks, false, letter);
    }
}

// Shows the chosen limits for each line, whether or not a group is placed there; the grey
// background tells the placed ones apart.
void CDruv98View::TekenNumeriek(Canvas& dc, const CVak& vak) {
    CSchemaRaster& g = m_kopie.raster;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const CTelMatrix& waarden = DocBron::MaximaGetoond(m_doc) ? afd.m_maxima : afd.m_optima;
    const int c = vak.m_nummer;
    g.DrawCellInt(dc, Gemiddelde(vak), c, 0, Palet::Rood, 1, kMidden);
    // Row 0 is taken by the average, so the name moves to the row just above the periods.
    g.DrawCell(dc, vak.m_naam, c, -m_kopie.perioden - 2, kWhite, 1, kMidden);
    const int lijnen = std::min(m_kopie.lijnen, kMatrixLijnen - 1);
    for (int l = 1; l <= lijnen; ++l)
        g.DrawCellInt(dc, waarden(c, l), c, l, vak.IsPlacedAt(l) ? Palet::Lichtgrijs : kWhite, 1,
                      kMidden);
}

// Called last, with the font already set on the canvas, so the panel matches the rest of the
// picture. The department name comes from the copy, because the department itself is in use by the
// run; status and seconds are asked from the run controller at each paint.
void CDruv98View::TekenRunPaneel(Canvas& dc) {
    CRunPaneel paneel;
    paneel.grid = &m_kopie.raster;
    paneel.font = dc.GetFont();
    paneel.statistiekModus = GetStatistiekModus();
    paneel.afdelingNaam = m_kopie.afdelingNaam;
    paneel.tijdwensenActief = DocBron::TijdwensState(m_doc) == CTijdwensDatabase::kActief;
    const CRunController& run = m_doc.GetRunController();
    TekenRunStatus(dc, paneel, run.GetStatus(), run.GetSeconden());
}
