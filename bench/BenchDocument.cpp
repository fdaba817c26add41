#include "bench/BenchDocument.h"

void CBenchDocument::UpdateRestclusters(bool identiteit) {
    // Only the placement driver asks for an identity plan: it repeats the
    // placement on it.
    if (identiteit) ++m_herhalingen;
    CDruv98Doc::UpdateRestclusters(identiteit);
}

std::unique_ptr<CSOPState> CBenchDocument::BewaarRestclusterPlan() {
    ++m_bewaard;
    m_tijdBewaard =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start)
            .count();
    if (m_bewaard == 1) m_tijdEersteBewaard = m_tijdBewaard;
    return CDruv98Doc::BewaarRestclusterPlan();
}

void CBenchDocument::StartKlok() {
    m_start = std::chrono::steady_clock::now();
    m_herhalingen = 0;
    m_bewaard = 0;
    m_tijdBewaard = -1.0;
    m_tijdEersteBewaard = -1.0;
}
