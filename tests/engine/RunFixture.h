#pragma once
// What the run tests share: a document and a melder that record what the run
// tells them (safe to call from the worker), and the recount of a department
// from its placements alone.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/IndeelFixture.h"
#include "engine/Indeler.h"
#include "engine/Kosten.h"
#include "engine/RunController.h"
#include "model/Afdeling.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/ManualClock.h"

class RunDocument : public CRunDocument {
  public:
    void SaveScratch(std::int32_t verbetering) override {
        std::function<void(std::int32_t)> actie;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_scratch.push_back(verbetering);
            actie = bijScratch;
        }
        if (actie) actie(verbetering);
    }
    void SetDocOK(bool ok) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_docOk.push_back(ok);
    }
    void SetLokOK(bool ok) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lokOk.push_back(ok);
    }
    void RunBeeindigd(RunSoort soort) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_beeindigd.push_back(soort);
    }
    void NaRun(RunSoort soort) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_naRun.push_back(soort);
    }

    std::vector<std::int32_t> Scratch() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_scratch;
    }
    std::vector<bool> DocOK() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_docOk;
    }
    std::vector<bool> LokOK() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_lokOk;
    }
    std::vector<RunSoort> Beeindigd() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_beeindigd;
    }
    std::vector<RunSoort> NaRunnen() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_naRun;
    }

    // Called on the worker after each scratch save; set before the run.
    std::function<void(std::int32_t)> bijScratch;

  private:
    mutable std::mutex m_lock;
    std::vector<std::int32_t> m_scratch;
    std::vector<bool> m_docOk;
    std::vector<bool> m_lokOk;
    std::vector<RunSoort> m_beeindigd;
    std::vector<RunSoort> m_naRun;
};

class RunMelder : public CRunMelder {
  public:
    void SchemaMakerKlaar(std::uint64_t runNummer) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_klaar.push_back(runNummer);
    }
    void Melding(const std::string& tekst) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_meldingen.push_back(tekst);
    }
    std::vector<std::uint64_t> Klaar() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_klaar;
    }
    std::vector<std::string> Meldingen() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_meldingen;
    }

  private:
    mutable std::mutex m_lock;
    std::vector<std::uint64_t> m_klaar;
    std::vector<std::string> m_meldingen;
};

// The department is whole: sorted afresh, its groups, unplaced students,
// widths and cost recounted from the placements alone give what the run
// left.
inline ::testing::AssertionResult AfdelingHeel(CAfdeling& afd) {
    const double kosten = afd.m_kosten;
    const int nietIngedeeld = afd.m_aantalNietIngedeeld;
    Random random(1);
    ManualClock klok;
    afd.InvalidateSort();
    CIndeler indeler(afd, CRunContext(random, klok));
    indeler.SortPakketten();
    TelGroepen(afd);
    TelNietIngedeelden(afd);
    for (int a = 1; a <= afd.m_aantalVakken; ++a) ComputeRoosterbreedte(afd, a);
    const double herberekend = BerekenKostenTermen(afd).Som();
    if (afd.m_aantalNietIngedeeld != nietIngedeeld)
        return ::testing::AssertionFailure()
               << "unplaced " << nietIngedeeld << ", counted " << afd.m_aantalNietIngedeeld;
    if (std::abs(herberekend - kosten) > 1e-6)
        return ::testing::AssertionFailure() << "cost " << kosten << ", recomputed " << herberekend;
    return ::testing::AssertionSuccess();
}

// Five subjects over four lines and ten students, one without subjects: the
// whole search is a few dozen placements, nine of them complete, seven of
// them improvements found one after another.
inline void BouwProefafdeling(IndeelBouwer& b) {
    CVak* ak = b.Vak("ak", {1}, 1);
    CVak* bi = b.Vak("bi", {1, 2}, 2);
    CVak* ch = b.Vak("ch", {1}, 3);
    CVak* du = b.Vak("du", {1, 2}, 2);
    CVak* en = b.Vak("en", {1}, 2);
    b.Leerling("A", {du, en});
    b.Leerling("B", {ak, ch, du});
    b.Leerling("C", {ak, bi, ch});
    b.Leerling("D", {ak, bi, ch, du});
    b.Leerling("E", {});
    b.Leerling("F", {ak, bi, ch, en});
    b.Leerling("G", {ak, ch, en});
    b.Leerling("H", {ak, bi, ch, du});
    b.Leerling("I", {ak, du});
    b.Leerling("J", {ch, du});
}

// Every subject's lines, by subject number.
inline std::vector<std::vector<int>> Plaatsing(const CAfdeling& afd) {
    std::vector<std::vector<int>> p(static_cast<std::size_t>(afd.m_aantalVakken) + 1);
    for (int n = 1; n <= afd.m_aantalVakken; ++n)
        if (const CVak* v = afd.VindVakNummer(n)) p[static_cast<std::size_t>(n)] = LijnenVan(v);
    return p;
}
