// The run status panel: the figures of the running computation drawn into
// the header cells and the group cells of the scheme grid. It paints one
// copy of the snapshot, taken under the controller's lock, and reads nothing
// that the run changes.

#include <algorithm>
#include <string>

#include "engine/RunController.h"
#include "model/Catalogus.h"
#include "model/Grid.h"
#include "model/TekstHulp.h"

namespace {

constexpr unsigned kRechts = DtRight | DtVCenter | DtSingleLine;
constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;

constexpr Color kGoud = Rgb(243, 201, 71);
constexpr Color kLichtgroen = Rgb(209, 248, 219);
constexpr Color kGroen = Rgb(35, 207, 79);
constexpr Color kViolet = Rgb(200, 150, 200);
constexpr Color kRood = Rgb(240, 100, 100);
constexpr Color kLichtgeel = Rgb(255, 255, 128);
constexpr Color kBleekgeel = Rgb(255, 255, 217);
constexpr Color kPaars = Rgb(202, 115, 198);
constexpr Color kRoze = Rgb(240, 125, 232);
constexpr Color kBlauw = Rgb(100, 110, 220);

// The panel draws with the scheme's geometry on a grid of its own, so that
// painting never writes the department.
class PaneelGrid : public CGrid {
  public:
    explicit PaneelGrid(const CGrid& grid) : CGrid(grid) {}
    // Does nothing, so the panel's copy of the grid applies no selection while it draws.
    void ApplySelectie(Canvas*) override {}
};

// Mode -1 shows the number of students as it is. Any other mode shows the weight, which is kept in
// hundredths, and passes the mode on to the formatter.
std::string Waarde(int aantal, int gewicht, int modus) {
    return modus == -1 ? IntToString(aantal) : FormatHundredths(gewicht, modus);
}

// The column is the subject and the row is the line. What counts as empty follows the mode: heads
// in mode -1, weight otherwise. A group with students but weight 0 is therefore blank when weights
// are displayed.
void TekenGroep(CGrid& grid, Canvas& dc, const CRunStatus& s, int modus, int vak, int lijn) {
    const int aantal = s.aantallen(vak, lijn);
    const int gewicht = s.gewichten(vak, lijn);
    const int waarde = modus == -1 ? aantal : gewicht;
    const bool vast = s.vast[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    // An empty group still gets its cell, green when the subject is fixed there. The link and size
    // checks below are skipped for it.
    if (waarde <= 0) {
        grid.DrawCell(dc, "", vak, lijn, vast ? kGroen : kWhite, 1, kMidden);
        return;
    }
    const bool gekoppeld =
        s.gekoppeld[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    const bool klassikaal =
        s.klassikaal[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    // The maxima are compared in whole students, so the weight loses its hundredths first. With a
    // maximum of 28, a weight of 2850 becomes 28 and passes, while 2900 becomes 29 and is marked.
    const int grootte = modus == -1 ? aantal : gewicht / 100;
    const bool teGroot = s.maximaControle && grootte > s.maxima(vak, lijn);

    Color achtergrond = kWhite;
    Color tekst = teGroot ? kRood : kBlack;
    // A link changes the colour only together with the fixed mark: a group that is linked but not
    // fixed keeps the white background.
    if (vast && gekoppeld) {
        if (klassikaal) {
            achtergrond = kPaars;
        } else {
            achtergrond = kRood;
            // The mark for a group that is too large is red text, which would vanish on this red
            // background.
            if (teGroot) tekst = kRoze;
        }
    } else if (vast) {
        achtergrond = klassikaal ? kBlauw : kGroen;
    }
    grid.DrawCell(dc, Waarde(aantal, gewicht, modus), vak, lijn, achtergrond, 1, kMidden, false,
                  tekst);
}

}  // namespace

// The header rows shift up with the number of periods to leave room for them. With p = 3 they are
// -7, -6 and -5, and the periods take rows -4 to -2. The canvas gets its old font back on the last
// line, so a return added after the font change must restore it too.
void TekenRunStatus(Canvas& dc, const CRunPaneel& paneel, const CRunStatus& s, int seconden) {
    if (!paneel.grid) return;
    PaneelGrid grid(*paneel.grid);
    const Font oudeFont = dc.SetFont(paneel.font);
    const int modus = paneel.statistiekModus;
    const bool rest = s.soort == RunSoort::Restclusters;
    const int p = std::max(s.aantalPerioden, 0);
    const int r1 = -p - 4;
    const int r2 = -p - 3;
    const int r3 = -p - 2;

    grid.DrawCell(dc, IntToString(seconden), 2, r1, kWhite, 2, kRechts);
    if (rest) {
        // After the phase word come the restarts and then level/variables: 4 restarts at level 12
        // of 60 reads "4 (12/60)".
        grid.DrawCell(dc,
                      std::string(Cat::Fase) + " " + IntToString(s.herstarts) + " (" +
                          IntToString(s.niveau) + "/" + IntToString(s.variabelen) + ")",
                      11, r1, kGoud, 5, kMidden);
        grid.DrawCell(dc, IntToString(s.restStatus), 2, r2, kWhite, 2, kRechts);
    } else {
        grid.DrawCell(dc, IntToString(s.rondeTeller), 2, r2, kWhite, 2, kRechts);
        // Drawn in both states, so that the marks go away again when the flag drops.
        grid.DrawCell(dc, s.aangeslagen ? "!!!!" : "", 12, r1, s.aangeslagen ? kLichtgroen : kWhite,
                      2, kMidden);
        if (paneel.tijdwensenActief) {
            grid.DrawCell(dc, "", 18, r1, kWhite, 8, kRechts);
            grid.DrawCell(dc, "TIJDWENSEN", 18, r2, kGoud, 8, kMidden);
        }
    }

    grid.DrawCell(dc, std::string(Cat::BrutoKwaliteit) + ":", 10, r3, kGroen, 3, kRechts);
    grid.DrawCell(dc, IntToString(s.verbeteringen), 9, r1, kWhite, 2, kRechts);
    grid.DrawCell(dc, IntToString(s.verstreken), 9, r2, kWhite, 2, kRechts);
    grid.DrawCell(
        dc,
        modus == -1 ? IntToString(s.nietIngedeeld) : FormatHundredths(s.nietIngedeeldGewicht, -1),
        4, r3, kGroen, 1, kMidden);
    grid.DrawCellDouble(dc, s.kwaliteit, 13, r3, kGroen, 3, kRechts);
    if (rest) {
        grid.DrawCell(dc,
                      std::string(Cat::BrutoNettoRb) + ".: " + IntToString(s.brutoBreedte) + "/" +
                          IntToString(s.nettoBreedte),
                      -6, r1, kWhite, 4, kMidden);
    } else {
        grid.DrawCell(dc, std::string(Cat::BrutoRoosterbr) + ": " + IntToString(s.brutoBreedte), -6,
                      r1, kWhite, 4, kMidden);
    }

    // The smallest of the four counts bounds the loop, so At is not asked for a period that one of
    // the sets lacks.
    const int perioden = std::min({p, s.a.PeriodCount(), s.b.PeriodCount(), s.c.PeriodCount()});
    for (int i = 0; i < perioden; ++i) {
        const int rij = -p - 1 + i;
        grid.DrawCellInt(dc, s.a.At(i), -6, rij, kViolet, 1, kMidden);
        grid.DrawCellInt(dc, s.b.At(i), -5, rij, kRood, 1, kMidden);
        grid.DrawCellInt(dc, s.c.At(i), -4, rij, kLichtgeel, 1, kMidden);
    }

    // The count comes from the snapshot and is held to the size of the two class arrays before it
    // is used as an index.
    const int klassen = std::clamp(s.stamklasAantal, 0, CRunStatus::kMaxStamklassen);
    for (int k = 0; k < klassen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        std::string tekst = paneel.afdelingNaam + static_cast<char>('A' + k) + ": " +
                            Waarde(s.stamklasLeerlingen[i], s.stamklasGewicht[i], modus);
        grid.DrawCell(dc, tekst, -6, k + 1, kBleekgeel, 3, kMidden);
    }

    // Lines and subjects count from 1 and index the tables directly, so the highest usable number
    // is one below the table size.
    const int lijnen = std::clamp(s.aantalLijnen, 0, kMatrixLijnen - 1);
    const int vakken = std::clamp(s.aantalVakken, 0, kMatrixVakken - 1);
    for (int l = 1; l <= lijnen; ++l) {
        grid.DrawCell(dc, std::string(Cat::Cluster) + " " + IntToString(l) + ":  ", -2, l,
                      l == s.klassenclusterLijn ? kLichtgeel : kWhite, 3, kRechts);
        grid.DrawCell(dc, s.lijnSets[static_cast<std::size_t>(l)].ToString(), -3, l, kWhite, 2,
                      kRechts);
        for (int v = 1; v <= vakken; ++v) TekenGroep(grid, dc, s, modus, v, l);
    }
    dc.SetFont(oudeFont);
}

// GetStatus returns a copy, so the drawing works on one consistent set of figures. The seconds are
// worked out afresh at each paint and can run ahead of the snapshot's own elapsed time; a start
// time of 0 shows as 0 seconds.
void CRunController::PaintStatus(Canvas& dc, const CRunPaneel& paneel) const {
    const CRunStatus status = GetStatus();
    const std::int64_t start = m_startTijd.load();
    const int seconden = start > 0 ? static_cast<int>(Nu() - start) : 0;
    TekenRunStatus(dc, paneel, status, seconden);
}
