// Google Benchmark cases of the scheme view's paint through the QPainter
// canvas, offscreen, on the generated department L (1000 students, 61
// lines, 120 subjects) with its planted placement: a full paint of a window,
// the whole scheme into an image, and the repaint of what one cell edit
// invalidates (its subject's column and the status rows); the student pane
// scrolled to its end, and a cell edit's round trip to the repaint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ViewWidget.h"
#include "bench/Generator.h"
#include "document/Druv98Doc.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "model/Vak.h"
#include "views/Druv98View.h"
#include "views/LeerlingView.h"
#include "views/ViewLijst.h"

namespace {

constexpr unsigned kSeed = 1;
// A large window on a desktop.
constexpr int kBreedte = 1600;
constexpr int kHoogte = 1000;

struct Opstelling {
    Opstelling() {
        BenchInstantie inst;
        std::string fout;
        if (!Genereer({"L", {}, kSeed}, inst, fout)) std::abort();
        ZetGeplant(inst, true);
        doc.VervangAfdeling(std::move(inst.afdeling));
        doc.SetTitle("l.vdc");
        doc.UpdateAfdeling(false);
        TelGroepen(doc.GetAfdeling());
        widget = std::make_unique<CViewWidget>(view);
        frame.Voeg(&view);
        doc.SetViews(&frame);
        view.OnInitialUpdate();
        widget->resize(kBreedte, kHoogte);
        widget->show();
        leerlingWidget = std::make_unique<CViewWidget>(leerlingen);
        frame.Voeg(&leerlingen);
        leerlingen.OnInitialUpdate();
        leerlingWidget->resize(kBreedte, kHoogte / 3);
        leerlingWidget->show();
        QApplication::processEvents();
    }
    ~Opstelling() { doc.SetViews(nullptr); }

    CDruv98Doc doc;
    CViewLijst frame;
    CDruv98View view{doc};
    std::unique_ptr<CViewWidget> widget;
    CLeerlingView leerlingen{doc};
    std::unique_ptr<CViewWidget> leerlingWidget;
};

// Made on first use, gone before the application.
std::unique_ptr<Opstelling> g_opstelling;

Opstelling& Haal() {
    if (!g_opstelling) g_opstelling = std::make_unique<Opstelling>();
    return *g_opstelling;
}

void SchemaVenster(benchmark::State& state) {
    Opstelling& o = Haal();
    for (auto _ : state) o.widget->viewport()->repaint();
    state.counters["width"] = o.widget->viewport()->width();
    state.counters["height"] = o.widget->viewport()->height();
}
BENCHMARK(SchemaVenster)->Unit(benchmark::kMillisecond);

void SchemaHeel(benchmark::State& state) {
    Opstelling& o = Haal();
    const Size s = o.doc.GetSchemaSize();
    for (auto _ : state) {
        QImage beeld = o.widget->Render(QRect(0, 0, s.cx, s.cy));
        benchmark::DoNotOptimize(beeld.constBits());
    }
    state.counters["width"] = s.cx;
    state.counters["height"] = s.cy;
}
BENCHMARK(SchemaHeel)->Unit(benchmark::kMillisecond);

// Numeric mode, a maximum typed into a cell: the commit's update paints
// the column and the status rows only.
void NaCelBewerking(benchmark::State& state) {
    Opstelling& o = Haal();
    CAfdeling& afd = o.doc.GetAfdeling();
    o.doc.m_schemaModus = 0;
    o.doc.UpdateAllViews();
    QApplication::processEvents();
    const CVak* vak = afd.GetVakOpPositie(10);
    for (auto _ : state) {
        o.doc.UpdateAllViewsHint(5, vak);
        QApplication::processEvents();
    }
    o.doc.m_schemaModus = 1;
    o.doc.UpdateAllViews();
    QApplication::processEvents();
}
BENCHMARK(NaCelBewerking)->Unit(benchmark::kMillisecond);

// The student pane scrolled to its last student.
void LeerlingenEinde(benchmark::State& state) {
    Opstelling& o = Haal();
    const Size s = o.doc.GetLeerlingSchemaSize();
    o.leerlingWidget->SetScrollPosition({0, s.cy});
    QApplication::processEvents();
    for (auto _ : state) o.leerlingWidget->viewport()->repaint();
    state.counters["scrollY"] = o.leerlingWidget->GetScrollPosition().y;
    o.leerlingWidget->SetScrollPosition({0, 0});
}
BENCHMARK(LeerlingenEinde)->Unit(benchmark::kMillisecond);

// A typed maximum from the editor through the view's commit and the
// document's update up to the repainted panes.
void KlikTotHerteken(benchmark::State& state) {
    Opstelling& o = Haal();
    const CVak* vak = o.doc.GetAfdeling().GetVakOpPositie(10);
    o.doc.m_schemaModus = 0;
    o.doc.UpdateAllViews();
    QApplication::processEvents();
    o.view.StartEdit(vak->m_nummer, 5);
    int n = 0;
    for (auto _ : state) {
        o.widget->SetCelEditorTekst(std::to_string(2 + n++ % 20));
        o.view.OnEditorGewijzigd();
        QApplication::processEvents();
    }
    o.view.StartEdit(0, 0);
    o.doc.m_schemaModus = 1;
    o.doc.UpdateAllViews();
    QApplication::processEvents();
}
BENCHMARK(KlikTotHerteken)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_opstelling.reset();
    return 0;
}
