#pragma once
// Every student's groups of one assignment, taken aside by subject number,
// and put back later on the same subject placement. The scheme maker keeps
// the assignment of its best placement this way, and the rest-cluster run
// that of its best plan, so that a stop which cuts the final assignment short
// still leaves the best result assigned.

#include <cstdint>
#include <vector>

class CAfdeling;

class CBewaardeIndeling {
  public:
    void Bewaar(const CAfdeling& afd);
    void Leeg() {
        m_leerlingen.clear();
        m_bewaard = false;
    }
    bool IsBewaard() const { return m_bewaard; }

    // The groups come back where the subject still has a group on the line;
    // then the group tables, the idle tables, the unplaced count and the
    // cost are recounted. The department must be sorted. False, changing
    // nothing, when nothing was kept or the students are no longer the same.
    bool Herstel(CAfdeling& afd) const;

  private:
    struct Groep {
        std::uint16_t vak;
        std::uint16_t lijn;
    };
    std::vector<std::vector<Groep>> m_leerlingen;  // students 1..n at 0..n-1
    int m_klassenclusterLijn = 0;
    std::int32_t m_klassenclusterLeerlingen = 0;
    std::int32_t m_klassenclusterGewicht = 0;
    bool m_bewaard = false;
};
