#pragma once
// One teacher or room of the teacher and room placement: its code and the
// subject slots it takes. Each occurrence of a subject number in the slots
// means one group of that subject; which group sits in the solver's states.

#include <array>
#include <cstdint>
#include <string>

class DocLokHouder {
  public:
    static constexpr int kMaxSlots = 50;

    std::string m_code;
    std::array<std::uint16_t, kMaxSlots> m_vakken{};
    int m_aantal = 0;

    bool IsVol() const { return m_aantal >= kMaxSlots; }
    int GetVak(int slot) const { return m_vakken[static_cast<std::size_t>(slot)]; }
    // False, changing nothing, when every slot is in use.
    bool AddVak(int vakNummer) {
        if (IsVol()) return false;
        m_vakken[static_cast<std::size_t>(m_aantal++)] = static_cast<std::uint16_t>(vakNummer);
        return true;
    }
    // The later slots move down one place.
    void RemoveSlot(int slot) {
        if (slot < 0 || slot >= m_aantal) return;
        for (int s = slot; s + 1 < m_aantal; ++s)
            m_vakken[static_cast<std::size_t>(s)] = m_vakken[static_cast<std::size_t>(s + 1)];
        m_vakken[static_cast<std::size_t>(--m_aantal)] = 0;
    }
    void Clear() {
        m_code.clear();
        m_vakken.fill(0);
        m_aantal = 0;
    }
};
