/*
 * Translates clicks, keys and updates into selections and edits of students, and paints the part
 * of the list in sight. OnUpdate sizes the department's student grid and the scroll area, Teken
 * turns the scroll position into a range of rows for TekenLeerlingScherm, and the mouse handlers
 * use the same grid to turn pixels into cells. The grid's highlighted row is the shared state:
 * clicks and keys set it through SelecteerLeerling, and the arrow keys and the scrolling start
 * from it. Paint, mouse and key handling stop early while a run is active.
 */
#include "views/LeerlingView.h"

#include <algorithm>
#include <cctype>

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Leerling.h"
#include "model/LeerlingGrid.h"
#include "model/Vak.h"
#include "platform/UserInterface.h"
#include "views/DocumentBron.h"
#include "views/LeerlingLijst.h"
#include "views/ViewLijst.h"

namespace {

constexpr Color kAchtergrond = Rgb(235, 235, 235);

constexpr const char* kStamklasVast =
    "Als u een klassencluster wilt laten maken, of de stamklassen koppelt \naan een ander vak, is "
    "het niet mogelijk de stamklassen handmatig te wijzigen.";
constexpr const char* kStamklasGemarkeerd =
    "U kunt de stamklas niet wijzigen omdat de stamklas een lege doorsneden moet \nhebben met, of "
    "identiek moet zijn aan, een andere lesgroep.";

// Either setting blocks typing a home class for the whole department. IsCellEditable uses this to
// refuse silently, OnLButtonDown to show a message.
bool KlassenVastgelegd(const CAfdeling& afd) {
    return afd.m_klassenclusterMaken || afd.m_stamklasKoppelVak != 0;
}

}  // namespace

CLeerlingView::CLeerlingView(CDruv98Doc& doc) : CDruvView(doc) {}

// The grid belongs to the department, not to this view, so its sizes and highlighted row are
// shared with whatever else uses that department's grid.
CGrid* CLeerlingView::GetGrid() const {
    return &m_doc.GetAfdeling().GetLeerlingGrid();
}

// A view without a frame falls back to 1, weights with one decimal.
int CLeerlingView::GetStatistiekModus() const {
    return m_frame ? m_frame->GetStatistiekModus() : 1;
}

bool CLeerlingView::IsRunActief() const {
    return DocBron::ActieveRun(m_doc) != RunSoort::Geen;
}

void CLeerlingView::OnInitialUpdate() {
    OnUpdate(nullptr);
}

// The hint is ignored: sizes are taken afresh on each update. During a run the old sizes stay and
// the view just asks for a repaint, which then shows the bare background.
void CLeerlingView::OnUpdate(const CViewHint*) {
    CAfdeling& afd = m_doc.GetAfdeling();
    if (!IsRunActief()) {
        CLeerlingGrid& g = afd.GetLeerlingGrid();
        g.m_columns = static_cast<std::uint16_t>(afd.m_aantalVakken);
        g.m_cellWidth = afd.m_cellWidth;
        g.m_cellHeight = afd.m_cellHeight;
        g.m_leftMargin = afd.m_leftMargin;
        // Also makes the placement block, which the paint only reads.
        const Size grootte = m_doc.GetLeerlingSchemaSize();
        // In individual mode the rows stand for options, with one row more than there are options:
        // 5 options give 6 rows.
        if (DocBron::IsIndividueel(m_doc) && afd.m_huidigeLeerling != afd.GetSentinel())
            g.SetRows(m_doc.GetAantalIndelingOpties() + 1);
        if (m_host) m_host->SetScrollSizes(grootte);
    }
    if (m_host) m_host->InvalidateAll();
}

void CLeerlingView::OnDraw(Canvas& dc) {
    Teken(dc, m_host ? m_host->GetClientSize() : Size{},
          m_host ? m_host->GetScrollPosition() : Point{});
}

void CLeerlingView::Teken(Canvas& dc, Size client, Point scroll) {
    const bool printen = dc.IsPrinting();
    dc.FillRect({scroll.x, scroll.y, scroll.x + client.cx, scroll.y + client.cy},
                printen ? kWhite : kAchtergrond);
    // The worker changes the students; nothing of them is read meanwhile.
    if (IsRunActief()) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    const CLeerlingGrid& g = afd.GetLeerlingGrid();
    int eerste = 1;
    int laatste =
        DocBron::IsIndividueel(m_doc) ? m_doc.GetAantalIndelingOpties() : afd.GetAantalLeerlingen();
    // With cells 20 high, row 1 at y 60, scroll position 200 and a client height of 300, eerste is
    // 140 / 20 + 1 = 8 and laatste is 440 / 20 + 2 = 24, one row beyond the one at the bottom
    // edge. The height test prevents a division by zero; printing keeps the full range.
    if (!printen && g.m_cellHeight > 0) {
        eerste = std::max((scroll.y - g.YOf(1)) / g.m_cellHeight + 1, 1);
        laatste = std::min((scroll.y + client.cy - g.YOf(1)) / g.m_cellHeight + 2, laatste);
    }
    TekenLeerlingScherm(dc, m_doc, GetStatistiekModus(), eerste, laatste);
}

void CLeerlingView::ScrollToLeerling() {
    if (!m_host) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    const CLeerlingGrid& g = afd.GetLeerlingGrid();
    const Point nu = m_host->GetScrollPosition();
    const Size client = m_host->GetClientSize();
    // In individual mode this row is an option number, otherwise a student number. A row at y 600
    // with cells 20 high in a client area of 400 scrolls to 600 + 10 - 200 = 410; rows near the
    // top stop at 0.
    const int rij = g.m_highlightRow;
    // The highlighted row in the middle of the client area.
    const int y = std::max(g.YOf(rij) + g.m_cellHeight / 2 - client.cy / 2, 0);
    m_host->SetScrollPosition({nu.x, y});
}

int CLeerlingView::StamKolom() const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    return afd.m_stamVak ? afd.m_stamVak->m_nummer : 0;
}

bool CLeerlingView::StamklasGemarkeerd(int leerling) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    const CLeerling* ll = afd.GetLeerling(leerling);
    const int kolom = StamKolom();
    if (!ll || kolom == 0) return false;
    const int lijn = ll->GetStamklas() + 1;
    if (lijn < 1 || lijn >= kMatrixLijnen) return false;
    return afd.m_doorsnedeMerk[kolom][lijn] || afd.m_identiekMerk[kolom][lijn];
}

CCelBereik CLeerlingView::GetCellRange() const {
    // Without a home-class column the range still names column 1, but IsCellEditable then refuses
    // its cells, so the editor finds nowhere to go. Without students the last row is 0 and the
    // range is empty.
    const int kolom = std::max(StamKolom(), 1);
    return {kolom, 1, kolom, m_doc.GetAfdeling().GetAantalLeerlingen()};
}

bool CLeerlingView::IsCellEditable(int kolom, int rij) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    // The order matters: a nonzero column proves that m_stamVak exists, and the row test comes
    // before the student is dereferenced.
    if (StamKolom() == 0 || kolom != StamKolom()) return false;
    if (rij < 1 || rij > afd.GetAantalLeerlingen() || KlassenVastgelegd(afd)) return false;
    if (afd.GetLeerling(rij)->IsVast(afd.m_stamVak)) return false;
    return !StamklasGemarkeerd(rij);
}

std::string CLeerlingView::GetCellText(int kolom, int rij) const {
    const CAfdeling& afd = m_doc.GetAfdeling();
    if (StamKolom() == 0 || kolom != StamKolom()) return {};
    const CLeerling* ll = rij >= 1 ? afd.GetLeerling(rij) : nullptr;
    if (!ll || ll->GetStamklas() < 0) return {};
    return std::string(1, static_cast<char>('A' + ll->GetStamklas()));
}

// The base calls this on every change of the text, so unfinished input is normal: an empty text,
// two characters or a letter beyond the last class leaves the student as is. A typed c becomes 2
// and is accepted when there are at least three classes. The cast keeps toupper defined for
// characters above 127.
void CLeerlingView::CommitCell(int kolom, int rij) {
    if (!IsCellEditable(kolom, rij)) return;
    const std::string tekst = GetEditTekst();
    if (tekst.size() != 1) return;
    const int k = std::toupper(static_cast<unsigned char>(tekst[0])) - 'A';
    if (k < 0 || k >= m_doc.GetAfdeling().GetAantalStamklassen()) return;
    m_doc.ZetStamklas(rij, k);
}

// The department's current student and the highlighted row are set together, because the drawing
// of individual mode reads the first and the keys start from the second.
void CLeerlingView::SelecteerLeerling(int nummer) {
    CAfdeling& afd = m_doc.GetAfdeling();
    afd.SelectLeerling(nummer);
    afd.GetLeerlingGrid().m_highlightRow = static_cast<std::uint16_t>(nummer);
}

void CLeerlingView::OnLButtonDown(Point p) {
    if (IsRunActief()) return;
    // The editor closes before the click is interpreted, so it also closes on a click that hits
    // nothing.
    StartEdit(0, 0);
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::Docenten || modus == CViewModus::Lokalen) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    const CLeerlingGrid& g = afd.GetLeerlingGrid();
    int kolom = 0;
    int rij = 0;
    // Every period column answers, beyond the KV# column.
    if (!g.HitTest(p.x, p.y, kolom, rij, afd.m_aantalPerioden + 2)) return;
    if (DocBron::IsIndividueel(m_doc)) {
        if (modus != CViewModus::PakketWijzigen && rij >= 1 &&
            rij <= m_doc.GetAantalIndelingOpties())
            ApplyIndeling(rij);
        return;
    }
    const int n = afd.GetAantalLeerlingen();
    // A click on the heading row sorts by that column. When the sort reports success, the
    // highlighted row is brought back into sight.
    if (rij == 0) {
        if (m_doc.SorteerLeerlingen(kolom)) ScrollToLeerling();
        return;
    }
    if (rij < 1 || rij > n) return;
    SelecteerLeerling(rij);
    // StamKolom gives 0 without a home class; the first test stops a click in column 0 from
    // matching that.
    if (kolom != 0 && kolom == StamKolom()) {
        if (KlassenVastgelegd(afd)) {
            TheUserInterface().ShowMessage(kStamklasVast);
            return;
        }
        // A pinned home class gets no message: StartEdit asks IsCellEditable, which refuses it,
        // and no editor opens.
        if (StamklasGemarkeerd(rij))
            TheUserInterface().ShowMessage(kStamklasGemarkeerd);
        else
            StartEdit(kolom, rij);
    } else if (modus == CViewModus::PakketWijzigen && kolom >= 1 && kolom <= afd.m_aantalVakken) {
        m_doc.WisselPakketVak(rij, kolom);
    }
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
}

void CLeerlingView::OnLButtonDblClk(Point p) {
    const CViewModus modus = DocBron::Modus(m_doc);
    if (IsRunActief() || modus == CViewModus::Docenten || modus == CViewModus::Lokalen ||
        DocBron::IsIndividueel(m_doc))
        return;
    CAfdeling& afd = m_doc.GetAfdeling();
    int kolom = 0;
    int rij = 0;
    // The result of the hit test is not used; a miss that leaves the row at 0 is caught by the
    // range test. Columns up to 0 are the name cells, and the margin to their left is excluded
    // separately.
    afd.GetLeerlingGrid().HitTest(p.x, p.y, kolom, rij);
    if (kolom > 0 || rij < 1 || rij > afd.GetAantalLeerlingen()) return;
    if (p.x < afd.GetLeerlingGrid().m_leftMargin) return;
    m_doc.OnLeerlingGegevens(rij);
}

void CLeerlingView::ApplyIndeling(int optie) {
    m_doc.PasIndelingToe(optie);
}

Point CLeerlingView::s_bewaardePositie{};

void CLeerlingView::OnIndividueelGewisseld(bool aan) {
    if (!m_host) return;
    if (aan) {
        // Saved before ScrollToLeerling, which moves the scroll position.
        s_bewaardePositie = m_host->GetScrollPosition();
        ScrollToLeerling();
    } else {
        m_host->SetScrollPosition(s_bewaardePositie);
    }
}

void CLeerlingView::OnRButtonDown(Point p) {
    const CViewModus modus = DocBron::Modus(m_doc);
    if (modus == CViewModus::PakketWijzigen || modus == CViewModus::Docenten ||
        modus == CViewModus::Lokalen || IsRunActief() || DocBron::IsIndividueel(m_doc))
        return;
    CLeerlingGrid& g = m_doc.GetAfdeling().GetLeerlingGrid();
    int kolom = 0;
    int rij = 0;
    if (!g.HitTest(p.x, p.y, kolom, rij)) return;
    g.m_keepCorner = m_shiftOfCtrl;
    // Fixes the first corner of the rectangle; OnMouseMove moves the opposite one while the right
    // button stays down.
    g.StartSelectie(nullptr, kolom, rij);
    m_doc.UpdateAllViews();
}

void CLeerlingView::OnMouseMove(Point p, bool, bool rechts) {
    if (!rechts || IsRunActief() || DocBron::Modus(m_doc) == CViewModus::PakketWijzigen) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    CLeerlingGrid& g = afd.GetLeerlingGrid();
    int kolom = 0;
    int rij = 0;
    g.HitTest(p.x, p.y, kolom, rij);
    if (rij < 0 || rij > afd.GetAantalLeerlingen() || kolom < -4 || kolom > afd.m_aantalVakken)
        return;
    // Many mouse moves stay within one cell; the flag limits the repaint and the modified mark to
    // moves that changed something.
    bool veranderd = false;
    g.ExtendSelectie(nullptr, kolom, rij, veranderd);
    if (!veranderd) return;
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
}

bool CLeerlingView::OnKeyDown(CToets toets) {
    if (IsRunActief()) return false;
    const CAfdeling& afd = m_doc.GetAfdeling();
    const int rij = afd.GetLeerlingGrid().m_highlightRow;
    bool verwerkt = false;
    // The editor moves first, then the selection. On the last row the base is not called, because
    // its walk goes round the range and could carry the editor back to the top. The return value
    // reports just the editor: moving the selection alone still gives false.
    if (toets == CToets::Enter || toets == CToets::Omlaag) {
        if (rij < afd.GetAantalLeerlingen() && IsEditorZichtbaar())
            verwerkt = CDruvView::OnKeyDown(toets);
        SelectVolgendeLeerling();
    } else if (toets == CToets::Omhoog) {
        if (rij > 1 && IsEditorZichtbaar()) verwerkt = CDruvView::OnKeyDown(toets);
        SelectVorigeLeerling();
    }
    return verwerkt;
}

void CLeerlingView::SelectVolgendeLeerling() {
    if (!DocBron::IsSchemaOfParallel(m_doc)) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    const int rij = afd.GetLeerlingGrid().m_highlightRow;
    // Here the highlighted row is the option in use, so the key applies the next option instead of
    // selecting a student. At the last option nothing happens.
    if (DocBron::IsIndividueel(m_doc)) {
        if (rij < m_doc.GetAantalIndelingOpties()) ApplyIndeling(rij + 1);
        return;
    }
    if (rij >= afd.GetAantalLeerlingen()) return;
    SelecteerLeerling(rij + 1);
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
}

void CLeerlingView::SelectVorigeLeerling() {
    if (!DocBron::IsSchemaOfParallel(m_doc)) return;
    CAfdeling& afd = m_doc.GetAfdeling();
    const int rij = afd.GetLeerlingGrid().m_highlightRow;
    if (DocBron::IsIndividueel(m_doc)) {
        // The second test covers a highlighted row beyond the number of options; nothing is
        // applied then.
        if (rij > 1 && rij - 1 <= m_doc.GetAantalIndelingOpties()) {
            ApplyIndeling(rij - 1);
            ScrollToLeerling();
        }
        return;
    }
    if (rij <= 1) return;
    SelecteerLeerling(rij - 1);
    m_doc.SetModifiedFlag();
    m_doc.UpdateAllViews();
    ScrollToLeerling();
}
