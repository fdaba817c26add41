#pragma once
// Small departments for the quality breakdown and the text reports,
// and golden files under tests/data/rapporten (VORN2_GOLDEN_BIJWERKEN=1
// writes them afresh from the program's output).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "document/DocumentHulp.h"
#include "engine/Kosten.h"
#include "model/Afdeling.h"
#include "support/TempFolder.h"

inline std::string GoldenPad(const std::string& naam) {
    return std::string(VORN2_TEST_DATA) + "/rapporten/" + naam;
}

inline ::testing::AssertionResult GelijkAanGolden(const std::string& naam,
                                                  const std::string& bytes) {
    const std::string pad = GoldenPad(naam);
    if (std::getenv("VORN2_GOLDEN_BIJWERKEN")) TempFolder::Put(pad, bytes);
    const std::string golden = TempFolder::Get(pad);
    if (golden == bytes) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < golden.size() && i < bytes.size() && golden[i] == bytes[i]) ++i;
    return ::testing::AssertionFailure()
           << naam << " differs at byte " << i << " (golden " << golden.size() << " bytes, got "
           << bytes.size() << ")\n--- got ---\n"
           << bytes;
}

// The costs as an assignment leaves them, for the placements made by hand.
inline void Herbereken(CDruv98Doc& doc) {
    doc.UpdateAfdeling(true);
    CAfdeling& afd = doc.GetAfdeling();
    TelGroepen(afd);
    TelNietIngedeelden(afd);
    ComputeKosten(afd);
}

// Three lines, one period, no class cluster: wi on lines 1 and 2, ak on 3,
// a twelve-letter subject on 1; one student unplaced, wi 2 over its maximum.
inline void VulKlein(CDruv98Doc& doc, int perioden = 1) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(3, 20, perioden));
    CAfdeling& afd = doc.GetAfdeling();
    CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
    CVak* ak = MaakVak(afd, "ak", {3}, 1);
    CVak* lang = MaakVak(afd, "maatschappij", {1}, 2);
    MaakLeerling(afd, "Aa", "An", 1, 100, {{wi, 1}, {ak, 3}}, 0);
    MaakLeerling(afd, "Bb", "Bo", 0, 50, {{wi, 2}, {lang, 1}}, 0);
    MaakLeerling(afd, "Cc", "Cor", 1, 100, {{wi, 2}, {ak, 3}}, 0);
    MaakLeerling(afd, "Dd", "Dirk", 1, 100, {{wi, 0}, {ak, 0}}, 0);
    afd.m_maxima(wi->m_nummer, 2) = 1;
    afd.m_optima(wi->m_nummer, 1) = 2;
    afd.m_optima(ak->m_nummer, 3) = 3;
    afd.SetLijnGemarkeerd(2, true);
    afd.m_strafGemarkeerdeLeegloop = 3;
    Herbereken(doc);
}

// Four lines, two periods, two stamklassen and a class-wide subject; a
// student without a stamklas; teachers and rooms placed and valid; the
// quarp plan computed around them.
inline void VulRapport(CDruv98Doc& doc) {
    doc.VervangAfdeling(std::make_unique<CAfdeling>(4, 20, 2));
    CAfdeling& afd = doc.GetAfdeling();
    afd.SetAantalStamklassen(2);
    CVak* wi = MaakVak(afd, "wi", {1, 2}, 0);
    CVak* ak = MaakVak(afd, "ak", {3}, 1);
    CVak* gs = MaakVak(afd, "gs", {}, 2);
    gs->ClearPlacement();
    CVak* du = MaakVak(afd, "du", {4}, 3);
    MaakLeerling(afd, "Aa", "An", 1, 100, {{wi, 1}, {ak, 3}, {gs, 0}}, 0);
    MaakLeerling(afd, "Bb", "Bo", 0, 100, {{wi, 2}, {du, 4}}, 1);
    MaakLeerling(afd, "Cc", "Cor", 1, 100, {{wi, 2}, {ak, 3}, {gs, 0}}, 1);
    MaakLeerling(afd, "Dd", "Dirk", 1, 100, {{wi, 0}}, -1);
    for (int i = 1; i <= afd.GetAantalLeerlingen(); ++i)
        afd.GetLeerling(i)->m_nummer = std::to_string(100 + i);
    VoegHouderToe(doc.GetDocenten(), "JAN", {{wi->m_nummer, 1}, {wi->m_nummer, 2}});
    VoegHouderToe(doc.GetDocenten(), "PIET", {{ak->m_nummer, 3}});
    VoegHouderToe(doc.GetLokalen(), "L1", {{wi->m_nummer, 1}});
    doc.SetDocOK(true);
    doc.SetLokOK(true);
    doc.ClearRestclusterFlags();
    Herbereken(doc);
    // Shown as the stamklas letter in the package report.
    afd.m_klassenclusterLijn = 3;
}
