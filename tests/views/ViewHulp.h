#pragma once
// What the view tests share: a widget stand-in that records what the view
// asks of it, a small department in a document with its scheme view, and
// the reading of one cell back from a recording canvas.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentHulp.h"
#include "document/Druv98Doc.h"
#include "model/Afdeling.h"
#include "model/Grid.h"
#include "model/TijdwensDatabase.h"
#include "platform/Random.h"
#include "support/RecordingCanvas.h"
#include "support/ScriptedUserInterface.h"
#include "views/Druv98View.h"
#include "views/ViewHost.h"
#include "views/ViewLijst.h"

class TestHost : public CViewHost {
  public:
    void Invalidate(const Rect& r) override { invalidaties.push_back(r); }
    void InvalidateAll() override { ++alles; }
    void SetScrollSizes(Size s) override {
        scroll = s;
        ++scrollZetten;
    }
    Point GetScrollPosition() const override { return {}; }
    void SetScrollPosition(Point) override {}
    Size GetClientSize() const override { return client; }
    void ShowCelEditor(const CCelEditorBeeld& b) override {
        zichtbaar = true;
        beeld = b;
        tekst = b.tekst;
        selStart = 0;
        selEind = static_cast<int>(tekst.size());
        ++getoond;
    }
    void HideCelEditor() override { zichtbaar = false; }
    std::string GetCelEditorTekst() const override { return tekst; }
    void SetCelEditorTekst(const std::string& t) override { tekst = t; }
    void GetCelEditorSelectie(int& s, int& e) const override {
        s = selStart;
        e = selEind;
    }
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }

    // The planner types s over the selection; the view commits.
    void Typ(CDruvView& view, const std::string& s) {
        tekst = tekst.substr(0, static_cast<std::size_t>(selStart)) + s +
                tekst.substr(static_cast<std::size_t>(selEind));
        selStart = selEind = selStart + static_cast<int>(s.size());
        view.OnEditorGewijzigd();
    }
    void Caret(int pos) { selStart = selEind = pos; }

    std::vector<Rect> invalidaties;
    int alles = 0;
    Size scroll;
    int scrollZetten = 0;
    Size client{200, 100};
    bool zichtbaar = false;
    CCelEditorBeeld beeld;
    std::string tekst;
    int selStart = 0;
    int selEind = 0;
    int getoond = 0;
    std::map<int, int> timers;
};

// A host that scrolls.
class ScrollHost : public TestHost {
  public:
    Point GetScrollPosition() const override { return pos; }
    void SetScrollPosition(Point p) override { pos = p; }
    Point pos;
};

// Where a click lands on the cell.
inline Point MiddenVan(const CGrid& g, int kolom, int rij) {
    const Rect r = g.GetCellRect(kolom, rij);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The cell as it was drawn last: the text, its colour and the background.
struct Cel {
    std::string tekst;
    Color achtergrond;
    Color letter;
    bool getekend = false;
    int breedte = 0;  // of the last fill: the cell's span
};

inline Cel CelOp(const RecordingCanvas& dc, const CGrid& grid, int kolom, int rij) {
    const Rect r = grid.GetCellRect(kolom, rij);
    Cel cel;
    for (const RecordingCanvas::Op& op : dc.Ops()) {
        if (op.rect.left != r.left || op.rect.top != r.top) continue;
        if (op.kind == RecordingCanvas::OpKind::Fill) {
            cel.achtergrond = op.color;
            cel.breedte = op.rect.Width();
        }
        if (op.kind == RecordingCanvas::OpKind::Text) {
            cel.tekst = op.text;
            cel.letter = op.color;
            cel.getekend = true;
        }
    }
    return cel;
}

// Index of the last text op with this text, -1 when none.
inline int TekstIndex(const RecordingCanvas& dc, const std::string& tekst) {
    int index = -1;
    for (std::size_t i = 0; i < dc.Ops().size(); ++i)
        if (dc.Ops()[i].kind == RecordingCanvas::OpKind::Text && dc.Ops()[i].text == tekst)
            index = static_cast<int>(i);
    return index;
}

// A department of four lines and two periods in a document titled havo4:
// three cluster subjects and a class-wide one, two home classes, five
// students, a parallel and an identical link; sorted. The scheme view is
// the window's only view.
class SchemaDoc {
  public:
    SchemaDoc() : doc(Omgeving()) {
        doc.SetTitle("havo4.vdc");
        doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 2));
        CAfdeling& a = afd();
        a.SetAantalStamklassen(2);
        wi = MaakVak(a, "wi", {1, 2}, 0);
        ak = MaakVak(a, "ak", {2, 3}, 1);
        du = MaakVak(a, "du", {4}, 2);
        gs = MaakVak(a, "gs", {}, 1);
        gs->ClearPlacement();
        // A fixed group on wi line 2.
        a.m_vastMerk[wi->m_nummer][2] = 1;
        a.SyncVakLijn(wi->m_nummer, 2);
        MaakLeerling(a, "Jansen", "An", 0, 100, {{wi, 1}, {ak, 2}}, 0);
        MaakLeerling(a, "Bakker", "Bo", 1, 50, {{wi, 1}, {du, 4}}, 0);
        MaakLeerling(a, "Smit", "Cas", 1, 100, {{wi, 2}, {ak, 3}}, 1);
        MaakLeerling(a, "Visser", "Dee", 0, 100, {{ak, 3}, {du, 4}}, 1);
        MaakLeerling(a, "de Boer", "Eef", 1, 100, {{wi, 2}}, 1);
        a.m_doorsnedeKoppelingen.AddKoppel(wi->m_nummer, 1, ak->m_nummer, 3);
        a.m_identiekKoppelingen->AddKoppel(ak->m_nummer, 2, du->m_nummer, 4);
        doc.UpdateAfdeling(false);
        frame.Voeg(&view);
        view.SetHost(&host);
        doc.SetViews(&frame);
        view.OnInitialUpdate();
    }
    ~SchemaDoc() { doc.SetViews(nullptr); }
    SchemaDoc(const SchemaDoc&) = delete;
    SchemaDoc& operator=(const SchemaDoc&) = delete;

    CAfdeling& afd() { return doc.GetAfdeling(); }
    const CGrid& grid() { return view.GetKopie().raster; }
    RecordingCanvas Teken() {
        RecordingCanvas dc;
        view.Teken(dc, {});
        return dc;
    }
    Cel Op(const RecordingCanvas& dc, int kolom, int rij) { return CelOp(dc, grid(), kolom, rij); }

    ScopedScriptedUi ui;
    CTijdwensDatabase tijdwensen;
    CDruv98Doc doc;
    CViewLijst frame;
    CDruv98View view{doc};
    TestHost host;
    CVak* wi = nullptr;
    CVak* ak = nullptr;
    CVak* du = nullptr;
    CVak* gs = nullptr;

  private:
    CDocumentOmgeving Omgeving() {
        CDocumentOmgeving o;
        o.tijdwensDatabase = &tijdwensen;
        return o;
    }
};

// Twelve subjects of three groups each on eight lines, 240 students:
// a department whose scheme search takes a while. Answers the subjects.
inline std::vector<CVak*> MaakGroteAfdeling(SchemaDoc& s) {
    s.doc.VervangAfdeling(std::make_unique<CAfdeling>(8, 20, 2));
    CAfdeling& afd = s.afd();
    afd.SetAantalStamklassen(4);
    std::vector<CVak*> vakken;
    for (int v = 0; v < 12; ++v)
        vakken.push_back(MaakVak(afd, "v" + std::to_string(v),
                                 {1 + v % 8, 1 + (v + 3) % 8, 1 + (v + 5) % 8}, v));
    Random random(7);
    for (int i = 0; i < 240; ++i) {
        std::vector<std::pair<CVak*, int>> pakket;
        for (int k = 0; k < 5; ++k) {
            CVak* v = vakken[static_cast<std::size_t>((i + k * (1 + random.Next() % 3)) % 12)];
            bool dubbel = false;
            for (const auto& [w, l] : pakket) dubbel = dubbel || w == v;
            if (!dubbel) pakket.push_back({v, 0});
        }
        MaakLeerling(afd, "L" + std::to_string(i), "", i % 2, 100, pakket, i % 4);
    }
    s.doc.UpdateAfdeling(false);
    s.doc.UpdateAllViews();
    return vakken;
}
