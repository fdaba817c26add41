#pragma once
// CSortArray<T>: the growable list used throughout the model, with its own
// element order (Less) and an in-place quicksort (Sort). Capacity grows
// 0, 10, 20, 40, ... and every slot up to the capacity holds a
// default-constructed element, as stored counts and copies rely on.

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Defined in TekstHulp.cpp; needed here by JoinHundredths.
std::string FormatHundredths(std::int32_t v, std::int32_t mode);

class CStringLijst;
template <class T>
class CSortArray;

// A value in hundredths; a fresh slot holds 100 (one), not 0.
struct CHonderdsten {
    std::int32_t waarde = 100;
    constexpr CHonderdsten() = default;
    constexpr CHonderdsten(std::int32_t v) : waarde(v) {}
    constexpr operator std::int32_t() const { return waarde; }
};

namespace sortarray_detail {
template <class T>
concept IsSortArray = requires {
    typename T::value_type;
}
&&std::derived_from<T, CSortArray<typename T::value_type>>;
}  // namespace sortarray_detail

template <class T>
class CSortArray {
  public:
    using value_type = T;

    CSortArray() = default;
    CSortArray(const CSortArray& other) { CopyFrom(other); }
    CSortArray(CSortArray&& other) noexcept
        : m_slots(std::move(other.m_slots)), m_count(other.m_count) {
        other.m_slots.clear();
        other.m_count = 0;
    }
    CSortArray& operator=(const CSortArray& other) {
        if (this != &other) {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }
    CSortArray& operator=(CSortArray&& other) noexcept {
        if (this != &other) {
            m_slots = std::move(other.m_slots);
            m_count = other.m_count;
            other.m_slots.clear();
            other.m_count = 0;
        }
        return *this;
    }
    virtual ~CSortArray() = default;

    // True when a must come before b.
    virtual bool Less(const T& a, const T& b) const {
        if constexpr (std::is_same_v<T, CStringLijst>) {
            return T::IsLessByFirst(a, b);
        } else if constexpr (sortarray_detail::IsSortArray<T>) {
            return true;  // lists of lists have no order of their own
        } else if constexpr (std::is_pointer_v<T>) {
            return std::less<T>{}(a, b);
        } else if constexpr (requires { a < b; }) {
            return a < b;
        } else {
            return false;  // element types without an order override Less
        }
    }

    // Quicksort with the first slot of each range as pivot. The partition is
    // kept exactly as it always was: Less need not be a strict weak order
    // (lists of lists answer true for everything), so the resulting order is
    // part of the behaviour and std::sort would change it.
    virtual void Sort() {
        if (m_count >= 2) SortRange(0, m_count - 1);
    }

    // By value, so that a.Add(a[0]) survives the growth of the block.
    void Add(T element) {
        if (m_count == capacity()) Grow();
        m_slots[m_count] = std::move(element);
        ++m_count;
    }

    void RemoveAll() {
        std::vector<T>().swap(m_slots);
        m_count = 0;
    }

    T* ElementAt(int i) {
        assert(i >= 0 && i < m_count);
        return &m_slots[i];
    }
    const T* ElementAt(int i) const {
        assert(i >= 0 && i < m_count);
        return &m_slots[i];
    }
    T& operator[](int i) { return *ElementAt(i); }
    const T& operator[](int i) const { return *ElementAt(i); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int capacity() const { return static_cast<int>(m_slots.size()); }

    T* begin() { return m_slots.data(); }
    T* end() { return m_slots.data() + m_count; }
    const T* begin() const { return m_slots.data(); }
    const T* end() const { return m_slots.data() + m_count; }

    // String lists only: index of the first exact (case-sensitive) match, or -1.
    int Find(const std::string& s) const requires std::same_as<T, std::string> {
        for (int i = 0; i < m_count; ++i)
            if (m_slots[i] == s) return i;
        return -1;
    }

    std::string Join(const std::string& separator) const requires std::same_as<T, std::string> {
        std::string result;
        for (int i = 0; i < m_count; ++i) {
            if (i > 0) result += separator;
            result += m_slots[i];
        }
        return result;
    }

    // The order of string lists by their first string; an empty list on
    // either side answers true.
    static bool IsLessByFirst(const CSortArray& a,
                              const CSortArray& b) requires std::same_as<T, std::string> {
        if (a.m_count == 0 || b.m_count == 0) return true;
        return a.m_slots[0] < b.m_slots[0];  // char_traits<char> compares unsigned
    }

    // Byte lists only: pads with zero bytes up to index i, then stores v there.
    void SetAtGrow(int i, std::uint8_t v) requires std::same_as<T, std::uint8_t> {
        assert(i >= 0);
        while (m_count <= i) Add(0);
        m_slots[i] = v;
    }

    // The first min(count, n) values as hundredths, joined by "/".
    std::string JoinHundredths(
        int n, int mode) const requires std::same_as<T, int> || std::same_as<T, CHonderdsten> {
        std::string result;
        for (int i = 0; i < m_count && i < n; ++i) {
            if (!result.empty()) result += "/";
            result += FormatHundredths(m_slots[i], mode);
        }
        return result;
    }

  private:
    void CopyFrom(const CSortArray& other) {
        m_slots = std::vector<T>(other.m_slots.size());
        for (int i = 0; i < other.m_count; ++i) m_slots[i] = other.m_slots[i];
        m_count = other.m_count;
    }

    void Grow() {
        const int old = capacity();
        std::vector<T> block(static_cast<std::size_t>(old == 0 ? 10 : 2 * old));
        for (int i = 0; i < m_count; ++i) block[i] = std::move(m_slots[i]);
        m_slots.swap(block);
    }

    void Partition(int lo, int hi, int& pivot) {
        using std::swap;
        int j = lo + 1;
        int i = hi;
        while (j <= i) {
            if (Less(m_slots[lo], m_slots[j])) {
                swap(m_slots[j], m_slots[i]);
                --i;
            } else {
                ++j;
            }
        }
        swap(m_slots[lo], m_slots[i]);
        pivot = i;
    }

    // Recurses into the smaller side and loops on the larger, so the stack
    // stays logarithmic on sorted or equal input. The two sides are disjoint,
    // so the order of doing them does not change the result.
    void SortRange(int lo, int hi) {
        while (lo < hi) {
            int p = 0;
            Partition(lo, hi, p);
            if (p - lo < hi - p) {
                SortRange(lo, p - 1);
                lo = p + 1;
            } else {
                SortRange(p + 1, hi);
                hi = p - 1;
            }
        }
    }

    std::vector<T> m_slots;  // capacity() slots, the first m_count in use
    int m_count = 0;
};

// A list of strings whose order in a list of such lists is IsLessByFirst.
class CStringLijst : public CSortArray<std::string> {};

template <class T>
inline bool operator==(const CSortArray<T>& a, const CSortArray<T>& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (int i = 0; i < a.GetCount(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}
