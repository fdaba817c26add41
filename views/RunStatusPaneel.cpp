/*
 * Paints one run snapshot into the cells of a private copy of the scheme grid: run figures and
 * period rows in the negative rows, home classes in the negative columns, and each group at column
 * subject, row line. TekenRunStatus makes the whole pass and leaves each group to TekenGroep,
 * which picks its text and colours. Both format through Waarde, so classes and groups switch
 * together between counts and weights. The canvas font is changed for the pass and put back on the
 * last line, so a return added in between would leave the panel's font on the canvas.
 */
#include "views/RunStatusPaneel.h"

#include <algorithm>
#include <string>

#include "model/Catalogus.h"
#include "model/Grid.h"
#include "model/Palet.h"
#include "model/TekstHulp.h"

namespace {

constexpr unsigned kRechts = DtRight | DtVCenter | DtSingleLine;
constexpr unsigned kMidden = DtCenter | DtVCenter | DtSingleLine;

// The panel draws with the scheme's geometry on a grid of its own, so that
// painting never writes the department.
class PaneelGrid : public CGrid {
  public:
    explicit PaneelGrid(const CGrid& grid) : CGrid(grid) {}
    void ApplySelectie(Canvas*) override {}
};

// Mode -1 gives the plain count; in another mode the count is ignored and modus goes on as the
// number of decimals for the weight.
std::string Waarde(int aantal, int gewicht, int modus) {
    return modus == -1 ? IntToString(aantal) : FormatHundredths(gewicht, modus);
}

// Indexes the snapshot without a bounds test of its own, so vak and lijn must already be in range;
// TekenRunStatus sees to that by clamping its loops.
void TekenGroep(CGrid& grid, Canvas& dc, const CRunStatus& s, int modus, int vak, int lijn) {
    const int aantal = s.aantallen(vak, lijn);
    const int gewicht = s.gewichten(vak, lijn);
    const int waarde = modus == -1 ? aantal : gewicht;
    const bool vast = s.vast[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    // The test is on the figure being shown: in a weight mode a group with students but weight 0
    // is drawn empty. An empty group still gets its cell, green when fixed, so that the fixing
    // stays visible.
    if (waarde <= 0) {
        grid.DrawCell(dc, "", vak, lijn, vast ? Palet::Groen : kWhite, 1, kMidden);
        return;
    }
    const bool gekoppeld =
        s.gekoppeld[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    const bool klassikaal =
        s.klassikaal[static_cast<std::size_t>(vak)][static_cast<std::size_t>(lijn)] != 0;
    // Maxima are compared in whole units, so the weight in hundredths is cut down first: with a
    // maximum of 24, a weight of 2450 becomes 24 and passes, while 2500 becomes 25 and turns the
    // text red.
    const int grootte = modus == -1 ? aantal : gewicht / 100;
    const bool teGroot = s.maximaControle && grootte > s.maxima(vak, lijn);

    Color achtergrond = kWhite;
    Color tekst = teGroot ? Palet::Rood : kBlack;
    // Only fixed groups get a coloured background; a group that is linked but not fixed stays
    // white. On the red of a fixed, linked group the red warning text would vanish, hence the
    // other text colour there.
    if (vast && gekoppeld) {
        if (klassikaal) {
            achtergrond = Palet::Paars;
        } else {
            achtergrond = Palet::Rood;
            if (teGroot) tekst = Palet::Rozeviolet;
        }
    } else if (vast) {
        achtergrond = klassikaal ? Palet::Blauw : Palet::Groen;
    }
    grid.DrawCell(dc, Waarde(aantal, gewicht, modus), vak, lijn, achtergrond, 1, kMidden, false,
                  tekst);
}

}  // namespace

void TekenRunStatus(Canvas& dc, const CRunPaneel& paneel, const CRunStatus& s, int seconden) {
    if (!paneel.grid) return;
    PaneelGrid grid(*paneel.grid);
    const Font oudeFont = dc.SetFont(paneel.font);
    const int modus = paneel.statistiekModus;
    const bool rest = s.soort == RunSoort::Restclusters;
    // The header rows are counted upwards from the number of periods: with p = 4 the figures use
    // rows -8, -7 and -6, and the period rows below run from -5 to -2. A negative count is taken
    // as 0, which keeps the three rows above the matrix.
    const int p = std::max(s.aantalPerioden, 0);
    const int r1 = -p - 4;
    const int r2 = -p - 3;
    const int r3 = -p - 2;

    grid.DrawCell(dc, IntToString(seconden), 2, r1, kWhite, 2, kRechts);
    if (rest) {
        grid.DrawCell(dc,
                      std::string(Cat::Fase) + " " + IntToString(s.herstarts) + " (" +
                          IntToString(s.niveau) + "/" + IntToString(s.variabelen) + ")",
                      11, r1, Palet::Goud, 5, kMidden);
        grid.DrawCell(dc, IntToString(s.restStatus), 2, r2, kWhite, 2, kRechts);
    } else {
        grid.DrawCell(dc, IntToString(s.rondeTeller), 2, r2, kWhite, 2, kRechts);
        // Drawn in both states: when the flag is off, a blank white cell takes the place of the
        // marks.
        grid.DrawCell(dc, s.aangeslagen ? "!!!!" : "", 12, r1,
                      s.aangeslagen ? Palet::Lichtgroen : kWhite, 2, kMidden);
        if (paneel.tijdwensenActief) {
            grid.DrawCell(dc, "", 18, r1, kWhite, 8, kRechts);
            grid.DrawCell(dc, "TIJDWENSEN", 18, r2, Palet::Goud, 8, kMidden);
        }
    }

    grid.DrawCell(dc, std::string(Cat::BrutoKwaliteit) + ":", 10, r3, Palet::Groen, 3, kRechts);
    grid.DrawCell(dc, IntToString(s.verbeteringen), 9, r1, kWhite, 2, kRechts);
    grid.DrawCell(dc, IntToString(s.verstreken), 9, r2, kWhite, 2, kRechts);
    // The weight is formatted with a fixed -1 and not with modus, so this figure does not follow
    // the chosen number of decimals as the groups do.
    grid.DrawCell(
        dc,
        modus == -1 ? IntToString(s.nietIngedeeld) : FormatHundredths(s.nietIngedeeldGewicht, -1),
        4, r3, Palet::Groen, 1, kMidden);
    grid.DrawCellDouble(dc, s.kwaliteit, 13, r3, Palet::Groen, 3, kRechts);
    if (rest) {
        grid.DrawCell(dc,
                      std::string(Cat::BrutoNettoRb) + ".: " + IntToString(s.brutoBreedte) + "/" +
                          IntToString(s.nettoBreedte),
                      -6, r1, kWhite, 4, kMidden);
    } else {
        grid.DrawCell(dc, std::string(Cat::BrutoRoosterbr) + ": " + IntToString(s.brutoBreedte), -6,
                      r1, kWhite, 4, kMidden);
    }

    // Each of the three series has its own length, so the shortest one and p together limit the
    // loop and no At call goes past an end.
    const int perioden = std::min({p, s.a.PeriodCount(), s.b.PeriodCount(), s.c.PeriodCount()});
    for (int i = 0; i < perioden; ++i) {
        const int rij = -p - 1 + i;
        grid.DrawCellInt(dc, s.a.At(i), -6, rij, Palet::Violet, 1, kMidden);
        grid.DrawCellInt(dc, s.b.At(i), -5, rij, Palet::Rood, 1, kMidden);
        grid.DrawCellInt(dc, s.c.At(i), -4, rij, Palet::Lichtgeel, 1, kMidden);
    }

    // The clamp keeps i inside the two class arrays. Class k gets the letter 'A' + k and row k +
    // 1, so k = 2 is the department name followed by C, in row 3.
    const int klassen = std::clamp(s.stamklasAantal, 0, CRunStatus::kMaxStamklassen);
    for (int k = 0; k < klassen; ++k) {
        const auto i = static_cast<std::size_t>(k);
        std::string tekst = paneel.afdelingNaam + static_cast<char>('A' + k) + ": " +
                            Waarde(s.stamklasLeerlingen[i], s.stamklasGewicht[i], modus);
        grid.DrawCell(dc, tekst, -6, k + 1, Palet::Bleekgeel, 3, kMidden);
    }

    // Lines and subjects count from 1, so the highest usable index is one below the matrix size; a
    // larger count in the snapshot is cut off there.
    const int lijnen = std::clamp(s.aantalLijnen, 0, kMatrixLijnen - 1);
    const int vakken = std::clamp(s.aantalVakken, 0, kMatrixVakken - 1);
    for (int l = 1; l <= lijnen; ++l) {
        grid.DrawCell(dc, std::string(Cat::Cluster) + " " + IntToString(l) + ":  ", -2, l,
                      l == s.klassenclusterLijn ? Palet::Lichtgeel : kWhite, 3, kRechts);
        grid.DrawCell(dc, s.lijnSets[static_cast<std::size_t>(l)].ToString(), -3, l, kWhite, 2,
                      kRechts);
        for (int v = 1; v <= vakken; ++v) TekenGroep(grid, dc, s, modus, v, l);
    }
    dc.SetFont(oudeFont);
}
