#include "views/DruvView.h"

#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Grid.h"
#include "model/TijdwensDatabase.h"
#include "views/DocumentBron.h"

namespace {

// The list needs room for the names beside the cell, and below it as a
// toolkit without popups would draw it.
constexpr int kLijstExtraBreedte = 50;
constexpr int kLijstHoogte = 100;

bool Binnen(int v, int van, int tot) {
    return v >= van && v <= tot;
}

}  // namespace

CDruvView::CDruvView(CDruv98Doc& doc) : m_doc(doc) {}

CDruvView::~CDruvView() = default;

bool CDruvView::IsCellEditable(int, int) const {
    return false;
}

void CDruvView::CommitCell(int, int) {}

std::string CDruvView::GetCellText(int, int) const {
    return {};
}

void CDruvView::OnInitialUpdate() {
    OnUpdate(nullptr);
    if (m_host) m_host->SetScrollSizes({100, 100});
}

void CDruvView::OnUpdate(const CViewHint*) {
    if (m_host) m_host->InvalidateAll();
}

void CDruvView::OnDraw(Canvas&) {}

void CDruvView::OnTimer(int) {}

void CDruvView::OnLButtonDown(Point) {}

void CDruvView::OnRButtonDown(Point) {}

void CDruvView::StartEdit(int kolom, int rij) {
    EndEdit();
    if (!IsCellEditable(kolom, rij)) return;
    m_editKolom = kolom;
    m_editRij = rij;

    CCelEditorBeeld beeld;
    beeld.lijst =
        DocBron::IsDocentInvoer(m_doc) && DocBron::TijdwensState(m_doc) != CTijdwensDatabase::kGeen;
    if (beeld.lijst) {
        FillDocentenCombo();
        beeld.items = m_editorLijst;
    }
    if (const CGrid* grid = GetGrid()) beeld.rect = grid->GetCellRect(kolom, rij);
    beeld.tekst = GetCellText(kolom, rij);
    beeld.font = DocBron::DisplayFont(m_doc);
    if (beeld.lijst) {
        beeld.rect.right += kLijstExtraBreedte;
        beeld.lijstHoogte = kLijstHoogte;
    }
    // Without a widget the view works on, without an editor.
    if (!m_host) return;
    m_editorZichtbaar = true;
    m_host->ShowCelEditor(beeld);
}

void CDruvView::EndEdit() {
    if (m_editorZichtbaar && m_host) m_host->HideCelEditor();
    m_editorZichtbaar = false;
    if (m_editKolom > 0)
        m_doc.UpdateAllViewsHint(m_editRij, m_doc.GetAfdeling().VindVakNummer(m_editKolom));
}

std::string CDruvView::GetEditTekst() const {
    return m_host ? m_host->GetCelEditorTekst() : std::string();
}

void CDruvView::FillDocentenCombo() {
    CTijdwensDatabase* db = m_doc.GetTijdwensDatabase();
    const bool gewijzigd = db && db->IsNamenGewijzigd();
    if (m_docentenGeladen && !gewijzigd) return;
    if (db && db->GetState() != CTijdwensDatabase::kGeen) {
        m_editorLijst = db->GetNamen();
        m_docentenGeladen = true;
    }
    // One flag for the application: the first view that reloads clears it.
    if (db) db->SetNamenGewijzigd(false);
}

void CDruvView::OnEditorGewijzigd() {
    if (m_editorZichtbaar) CommitCell(m_editKolom, m_editRij);
}

void CDruvView::OnEditorKeuze(int index) {
    if (!m_editorZichtbaar) return;
    if (index >= 0 && index < static_cast<int>(m_editorLijst.size()) && m_host)
        m_host->SetCelEditorTekst(m_editorLijst[static_cast<std::size_t>(index)]);
    CommitCell(m_editKolom, m_editRij);
}

bool CDruvView::ZoekVerticaal(const CCelBereik& b, bool omlaag, int& kolom, int& rij) const {
    // From outside the range the walk starts at its first (or last) cell.
    if (!Binnen(kolom, b.eersteKolom, b.laatsteKolom) || !Binnen(rij, b.eersteRij, b.laatsteRij)) {
        kolom = omlaag ? b.laatsteKolom : b.eersteKolom;
        rij = omlaag ? b.laatsteRij : b.eersteRij;
    }
    // One full cycle at most, ending on the cell it started from: the
    // commit on every keystroke can make the last editable cell stop being
    // editable, and an unbounded walk would then never end.
    const int cellen = b.Kolommen() * b.Rijen();
    for (int i = 0; i < cellen; ++i) {
        if (omlaag) {
            if (++rij > b.laatsteRij) {
                rij = b.eersteRij;
                if (++kolom > b.laatsteKolom) kolom = b.eersteKolom;
            }
        } else if (--rij < b.eersteRij) {
            rij = b.laatsteRij;
            if (--kolom < b.eersteKolom) kolom = b.laatsteKolom;
        }
        if (IsCellEditable(kolom, rij)) return true;
    }
    return false;
}

bool CDruvView::ZoekHorizontaal(const CCelBereik& b, bool rechts, int& kolom, int& rij) const {
    const int startRij = Binnen(rij, b.eersteRij, b.laatsteRij) ? rij : b.eersteRij;
    if (!Binnen(kolom, b.eersteKolom, b.laatsteKolom))
        kolom = rechts ? b.laatsteKolom : b.eersteKolom;
    // Each column once, the edit cell's own last.
    for (int k = 0; k < b.Kolommen(); ++k) {
        if (rechts) {
            if (++kolom > b.laatsteKolom) kolom = b.eersteKolom;
        } else if (--kolom < b.eersteKolom) {
            kolom = b.laatsteKolom;
        }
        // Left searches the column downward, right upward.
        int r = startRij;
        for (int j = 0; j < b.Rijen(); ++j) {
            if (IsCellEditable(kolom, r)) {
                rij = r;
                return true;
            }
            if (rechts) {
                if (--r < b.eersteRij) r = b.laatsteRij;
            } else if (++r > b.laatsteRij) {
                r = b.eersteRij;
            }
        }
    }
    return false;
}

bool CDruvView::OnKeyDown(CToets toets) {
    if (!m_editorZichtbaar) return false;
    const CCelBereik bereik = GetCellRange();
    if (bereik.IsLeeg()) return false;
    int start = 0;
    int eind = 0;
    if (m_host) m_host->GetCelEditorSelectie(start, eind);

    int kolom = m_editKolom;
    int rij = m_editRij;
    bool gevonden = false;
    switch (toets) {
        case CToets::Enter:
        case CToets::Omlaag:
            gevonden = ZoekVerticaal(bereik, true, kolom, rij);
            break;
        case CToets::Omhoog:
            gevonden = ZoekVerticaal(bereik, false, kolom, rij);
            break;
        case CToets::Links:
            // Only from the start of the text; otherwise the caret moves.
            if (start != 0 || eind != 0) return false;
            gevonden = ZoekHorizontaal(bereik, false, kolom, rij);
            break;
        case CToets::Rechts: {
            const int lengte = static_cast<int>(GetEditTekst().size());
            if (start != lengte || eind != lengte) return false;
            gevonden = ZoekHorizontaal(bereik, true, kolom, rij);
            break;
        }
        default:
            return false;
    }
    // No editable cell left in the range: the editor closes.
    if (gevonden)
        StartEdit(kolom, rij);
    else
        EndEdit();
    return true;
}
