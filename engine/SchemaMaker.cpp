#include "engine/SchemaMaker.h"

#include <chrono>
#include <utility>

#include "engine/Kosten.h"
#include "engine/RestCSOP.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/UserInterface.h"

namespace {

constexpr char kAfwijking[] = "Fout: schemamaker vindt ander aantal niet-ingedeelden dan indeler";

}  // namespace

CSchemaMaker::CSchemaMaker(const CRunDelen& delen, const CSchemaMakerOpties& opties,
                           CSchemaMakerVolger* volger)
    : m_afd(*delen.afdeling), m_delen(delen), m_opties(opties), m_volger(volger) {}

bool CSchemaMaker::IsGestopt() const {
    return m_ctx->IsGestopt() || !m_afd.IsMakingSchema();
}

double CSchemaMaker::NuMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void CSchemaMaker::Meld(const std::string& tekst) {
    if (m_delen.melder)
        m_delen.melder->Melding(tekst);
    else
        TheUserInterface().ShowMessage(tekst);
}

void CSchemaMaker::Publiceer() {
    if (m_volger) m_volger->OnStatistiek(m_statistiek);
}

void CSchemaMaker::SetDocOK(bool ok) {
    m_docOk = ok;
    if (m_delen.document) m_delen.document->SetDocOK(ok);
}

void CSchemaMaker::ClearRestclusterFlags() {
    if (m_delen.restclusters) m_delen.restclusters->ClearRestclusterFlags();
}

void CSchemaMaker::SortPakketten() {
    const bool gesorteerd = m_afd.IsGesorteerd();
    m_indeler->SortPakketten();
    if (!gesorteerd) ClearRestclusterFlags();
}

void CSchemaMaker::UpdateRestclusters(bool identiteit) {
    RestCSOP* rest = m_delen.restclusters;
    if (!rest || rest->IsComputed()) return;
    RestHouders houders;
    houders.docenten = m_docOk ? m_delen.docenten : nullptr;
    // The room placement stopped being valid at the start of the run.
    houders.lokalen = nullptr;
    houders.rekenMetDocenten = m_opties.metDocenten;
    houders.rekenMetLokalen = m_opties.metLokalen;
    std::string melding;
    // A department the problem cannot hold says so once per run, not for
    // every placement.
    if (!rest->BuildProblem(*m_ctx, houders, melding) && !m_restMeldingGedaan) {
        m_restMeldingGedaan = true;
        Meld(melding);
    }
    rest->Setup();
    if (identiteit)
        rest->ResetState();
    else
        rest->BuildConflictMatrix();
}

const CSchemaMakerStatistiek& CSchemaMaker::Run(const CRunContext& ctx, std::stop_token afbreken) {
    CAfdeling& afd = m_afd;
    // The run's context and its assignment engine, for this call only.
    struct RunScope {
        CSchemaMaker& maker;
        RunScope(CSchemaMaker& m, const CRunContext& ctx, std::stop_token afbreken) : maker(m) {
            maker.m_ctx = &ctx;
            maker.m_afbreken = std::move(afbreken);
            maker.m_indeler.emplace(maker.m_afd, ctx);
        }
        ~RunScope() {
            maker.m_indeler.reset();
            maker.m_afbreken = {};
            maker.m_ctx = nullptr;
        }
    } scope(*this, ctx, std::move(afbreken));
    m_statistiek = CSchemaMakerStatistiek{};
    m_beginMs = NuMs();
    m_besteIndeling.Leeg();
    m_besteDocenten.reset();
    m_restMeldingGedaan = false;
    m_afwijkingGemeld = false;
    m_gestopt = false;

    // No teacher or room placement is valid for the schemes to come. The
    // edit modes were ended by the starter, before the worker existed.
    SetDocOK(false);
    if (m_delen.document) m_delen.document->SetLokOK(false);
    ClearRestclusterFlags();

    DocLokCSOP* docenten = m_delen.docenten;
    if (afd.m_aantalVakken <= 0) {
        m_statistiek.klaar = true;
        Publiceer();
        return m_statistiek;
    }

    afd.m_aangeslagen = false;
    if (m_volger) m_volger->OnAangeslagen(false);
    afd.InvalidateSort();
    ClearRestclusterFlags();
    afd.m_besteKosten = kGeenKosten;
    m_memo = false;
    Publiceer();

    // The teacher placement on the worker: no Escape, given back however the
    // run ends; the run's stop comes with the context. Its time-wish
    // database is the document's, honoured while active.
    struct DocentenOpWerker {
        DocLokCSOP* sop;
        bool escape = false;
        explicit DocentenOpWerker(DocLokCSOP* s) : sop(s) {
            if (!sop) return;
            escape = sop->GetEscapePollen();
            sop->SetEscapePollen(false);
        }
        ~DocentenOpWerker() {
            if (sop) sop->SetEscapePollen(escape);
        }
    } opWerker(docenten);

    while (Ronde()) {
    }
    Slot();
    m_statistiek.zoekenKlaar = !m_gestopt;
    m_statistiek.gestopt = m_gestopt;
    m_statistiek.besteKosten = afd.m_besteKosten;
    m_statistiek.totaal = NuMs() - m_beginMs;
    m_statistiek.klaar = true;
    Publiceer();
    return m_statistiek;
}

bool CSchemaMaker::Ronde() {
    CAfdeling& afd = m_afd;
    ++m_statistiek.rondes;
    for (int a = 1; a <= afd.m_aantalVakken; ++a) {
        CVak* v = afd.GetVakOpPositie(a);
        if (m_opties.randomStart && m_statistiek.bruikbaar == 0)
            v->RandomCombination(m_ctx->GetRandom());
        v->SavePlacement();
        // The first step of the enumeration then gives the saved placement.
        v->m_combinatieActief = 0;
    }
    afd.ResetIndelingen();
    SortPakketten();
    ComputeVakKosten(afd);
    m_indeler->BewaarVakken();
    afd.m_startTijd = static_cast<std::int32_t>(m_ctx->GetClock().Seconds());
    Publiceer();

    const int n = afd.m_aantalVakken;
    bool found = false;
    bool stopped = false;
    bool timedOut = false;
    for (int a = 1; a <= n; ++a) {
        m_indeler->ZoekOptimum(a, found, stopped, timedOut);
        if (!found || stopped || timedOut) break;
    }
    while (found && !stopped && !timedOut) {
        if (!Verwerk()) {
            stopped = true;
            break;
        }
        m_indeler->ZoekOptimum(n, found, stopped, timedOut);
    }

    m_indeler->HerstelVakken();
    if (stopped || IsGestopt()) {
        m_gestopt = true;
        return false;
    }
    if (!timedOut) return false;

    // After a time-out the search changes its mode: into the aangeslagen
    // mode, and back out of it once an improvement was found there.
    if (!afd.m_aangeslagen) {
        afd.m_aangeslagen = true;
    } else if (m_memo) {
        afd.m_aangeslagen = false;
        m_memo = false;
    }
    if (m_volger) m_volger->OnAangeslagen(afd.m_aangeslagen);
    afd.InvalidateSort();
    return true;
}

bool CSchemaMaker::Verwerk() {
    CAfdeling& afd = m_afd;
    ++m_statistiek.volledig;
    SortPakketten();
    if (!m_indeler->Indelen()) return false;

    bool bruikbaar = true;
    DocLokCSOP* docenten = m_delen.docenten;
    if (m_opties.metDocenten && docenten) {
        // The teachers are judged against this placement's own groups, every
        // hour on a quarp of its own.
        ClearRestclusterFlags();
        UpdateRestclusters(true);
        docenten->SetSnelLimiet(kSnelLimietZoeken);
        std::string melding;
        bruikbaar = docenten->Plaats(*m_ctx, false, melding);
        if (IsGestopt()) return false;
    }

    if (bruikbaar) {
        SetDocOK(true);
        ClearRestclusterFlags();
        UpdateRestclusters(false);
        ++m_statistiek.bruikbaar;
        if (afd.m_aantalNietIngedeeld !=
            afd.m_nietIngedeeldPerVak[static_cast<std::size_t>(afd.m_aantalVakken)]) {
            ++m_statistiek.afwijkingen;
            // Once per run: the worker must not queue a message per placement.
            if (!m_afwijkingGemeld) {
                m_afwijkingGemeld = true;
                Meld(kAfwijking);
            }
        }
        if (afd.m_kosten < afd.m_besteKosten) Verbetering();
    }
    SetDocOK(false);
    Publiceer();
    return true;
}

void CSchemaMaker::Verbetering() {
    CAfdeling& afd = m_afd;
    if (afd.m_nietIndeelbaarAanpassen && afd.m_aantalNietIngedeeld < afd.m_maxNietIndeelbaar)
        afd.m_maxNietIndeelbaar = afd.m_aantalNietIngedeeld;
    m_indeler->BewaarVakken();
    afd.m_startTijd = static_cast<std::int32_t>(m_ctx->GetClock().Seconds());
    m_memo = afd.m_aangeslagen;
    afd.m_besteKosten = afd.m_kosten;
    m_besteIndeling.Bewaar(afd);
    if (m_opties.metDocenten && m_delen.docenten)
        m_besteDocenten = m_delen.docenten->BewaarPlaatsing();
    if (m_opties.scratchSave > 0 && m_delen.document)
        m_delen.document->SaveScratch(m_statistiek.verbeteringen);
    ++m_statistiek.verbeteringen;
    m_statistiek.besteKosten = afd.m_besteKosten;
    m_statistiek.tijdBeste = NuMs() - m_beginMs;
    if (m_statistiek.verbeteringen == 1) m_statistiek.tijdEerste = m_statistiek.tijdBeste;
    Publiceer();
    if (m_volger) m_volger->OnVerbetering(afd);
}

void CSchemaMaker::Slot() {
    CAfdeling& afd = m_afd;
    afd.m_aangeslagen = false;
    if (m_volger) m_volger->OnAangeslagen(false);
    afd.InvalidateSort();
    // The groups of the last placement tried are not those of the best one.
    afd.ResetIndelingen();
    SortPakketten();

    // After a stop the assignment kept with the best placement comes back at
    // once; otherwise the final assignment runs. A stop meanwhile cuts it
    // short where the kept one can stand in, else only the second stop does.
    bool ingedeeld = IsGestopt() && m_besteIndeling.Herstel(afd);
    if (!ingedeeld) {
        CIndeler slot(afd, m_besteIndeling.IsBewaard() ? *m_ctx : m_ctx->MetStop(m_afbreken));
        ingedeeld = slot.Indelen();
        if (!ingedeeld) m_besteIndeling.Herstel(afd);
    }
    m_indeler->VerdeelStamklassen();
    SortPakketten();
    for (int a = 1; a <= afd.m_aantalVakken; ++a) ComputeRoosterbreedte(afd, a);
    ComputeKosten(afd);

    PlaatsDocentenSlot();
    ClearRestclusterFlags();
    UpdateRestclusters(false);
}

void CSchemaMaker::PlaatsDocentenSlot() {
    DocLokCSOP* docenten = m_delen.docenten;
    if (!m_opties.metDocenten || !docenten) return;
    auto herstel = [&] {
        if (!m_besteDocenten) return false;
        docenten->HerstelPlaatsing(*m_besteDocenten);
        docenten->SchrijfResultaat();
        return true;
    };
    // After a stop the teacher placement of the best scheme comes back; a
    // new one is not begun, since its search has no bound but the stop.
    if (IsGestopt()) {
        SetDocOK(herstel());
        return;
    }
    // The placement counts only once it has succeeded (with time wishes as
    // without); its groups are those of the final placement, every hour on a
    // quarp of its own. A stop meanwhile ends it (the placement has the
    // run's context) and the kept one comes back.
    SetDocOK(false);
    ClearRestclusterFlags();
    UpdateRestclusters(true);
    docenten->SetSnelLimiet(m_opties.wachttijd);
    std::string melding;
    bool ok = docenten->Plaats(*m_ctx, false, melding);
    if (!ok && IsGestopt()) ok = herstel();
    SetDocOK(ok);
}
