#include "platform/Random.h"

int Random::Next() {
    // Unsigned 32-bit arithmetic wraps exactly as the original did.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
}
