#pragma once
// The document as the runner uses it: it opens and saves the VDC (and QDV)
// files and wires the teacher and room placement to the rest-cluster plan.
// The runner watches the placement driver through two of the document's
// steps: each fresh plan it repeats the placement on, and each better
// attempt it keeps.

#include <chrono>
#include <memory>
#include <string>

#include "document/Druv98Doc.h"
#include "engine/SOP.h"

class CBenchDocument : public CDruv98Doc {
  public:
    void UpdateRestclusters(bool identiteit) override;
    std::unique_ptr<CSOPState> BewaarRestclusterPlan() override;

    // The counts and the time below start here.
    void StartKlok();
    int GetHerhalingen() const { return m_herhalingen; }
    int GetBewaard() const { return m_bewaard; }
    // Milliseconds from StartKlok to the last attempt kept; negative when
    // none was.
    double GetTijdBewaard() const { return m_tijdBewaard; }
    // The same to the first attempt kept.
    double GetTijdEersteBewaard() const { return m_tijdEersteBewaard; }

  private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    int m_herhalingen = 0;
    int m_bewaard = 0;
    double m_tijdBewaard = -1.0;
    double m_tijdEersteBewaard = -1.0;
};
