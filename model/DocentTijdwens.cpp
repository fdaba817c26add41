/*
 * Turns a week of day texts and day frames into counts of free half-days, days and hours, and
 * folds names for comparison without case. The constructor marks the hours after each frame's end
 * with 'X', which keeps them out of the later counts. CountHalfDays reads the frames again, while
 * CountDays and CountHours look at the texts alone. ComputeCounts stores a snapshot, so it has to
 * run again after Merge or a change to a day.
 */
#include "model/DocentTijdwens.h"

#include <algorithm>
#include <climits>

namespace {

// Frames from a KQN file reach us unchecked, so the hour arithmetic must not
// overflow whatever the values are.
int Clamp(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Whether the part of length len from hour first (index first - 1) holds a
// '0'. Only the hours that exist are looked at; an empty part holds none.
bool PartHasFree(const std::string& wensen, int first, int len) {
    // A frame whose last hour lies before its first gives a negative length, which counts as empty
    // too.
    if (len <= 0) return false;
    // A first hour of 0 would start at index -1. With first 0 and len 4 the loop reads indices
    // 0..2, because the end is still reckoned from the unclamped start.
    const long long begin = std::max<long long>(static_cast<long long>(first) - 1, 0);
    const long long end = std::min<long long>(static_cast<long long>(first) - 1 + len,
                                              static_cast<long long>(wensen.size()));
    for (long long i = begin; i < end; ++i)
        if (wensen[static_cast<std::size_t>(i)] == '0') return true;
    return false;
}

unsigned char Fold(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    // In Windows-1252 the capitals 0xC0..0xDE lie 0x20 below their small letters; 0xD7 is the
    // multiplication sign and has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A:
        case 0x8C:
        case 0x8E:
            return static_cast<unsigned char>(c + 0x10);
        // The small form of this letter lies outside the 0x80..0x9F block, so no fixed offset
        // fits.
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

}  // namespace

void CDagIndeling::Set(int so, int eo, int sm, int em) {
    m_so = so;
    m_eo = eo;
    m_sm = sm;
    m_em = em;
}

int CDagIndeling::GetOchtendUren() const {
    if (m_so == 0 && m_eo == 0) return 0;
    return Clamp(static_cast<long long>(m_eo) - m_so + 1);
}

int CDagIndeling::GetMiddagUren() const {
    if (m_sm == 0 && m_em == 0) return 0;
    return Clamp(static_cast<long long>(m_em) - m_sm + 1);
}

// Differs from the sum of the two parts when just one end is set: SO 0 and EO 4 give 4 here, but 5
// in GetOchtendUren.
int CDagIndeling::GetUren() const {
    long long uren = static_cast<long long>(m_eo) - m_so;
    if (m_so != 0 && m_eo != 0) ++uren;
    uren += static_cast<long long>(m_em) - m_sm;
    if (m_sm != 0 && m_em != 0) ++uren;
    return Clamp(uren);
}

std::string CDagWensen::Normalize(std::string_view wensen) {
    std::string s(wensen.substr(0, kUren));
    // Replacing comes before padding, so "10a" becomes "100" followed by 22 times 'X'.
    for (char& c : s)
        if (c != '0' && c != '1' && c != 'X') c = '0';
    s.resize(kUren, 'X');
    return s;
}

void CDagWensen::Set(std::string_view wensen) {
    m_wensen = Normalize(wensen);
}

char CDagWensen::GetUur(int index) const {
    if (index < 0 || index >= kUren) return 'X';
    return m_wensen[static_cast<std::size_t>(index)];
}

void CDagWensen::SetUur(int index, char c) {
    if (index < 0 || index >= kUren) return;
    m_wensen[static_cast<std::size_t>(index)] = (c == '1' || c == 'X') ? c : '0';
}

std::string CleanDocentNaam(std::string_view naam) {
    std::string s(naam);
    for (char& c : s) {
        // The cast below matters where char is signed: accented letters would be negative there,
        // pass the < 0x20 test and turn into blanks.
        if (c == ',')
            c = ';';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return s;
}

bool DocentNaamGelijk(std::string_view a, std::string_view b) {
    // Fold maps one byte to one byte, so names of different length can't be equal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string DocentNaamSleutel(std::string_view naam) {
    std::string sleutel(naam);
    for (char& c : sleutel) c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    return sleutel;
}

CDocentTijdwens::CDocentTijdwens(const CDagIndelingen* dagIndelingen, std::string_view naam)
    : m_naam(CleanDocentNaam(naam)), m_dagIndelingen(dagIndelingen) {
    // Without frames all hours stay '0', and the count methods test for null themselves.
    if (!m_dagIndelingen) return;
    for (int d = 0; d < kTijdwensDagen; ++d) {
        const CDagIndeling& frame = (*m_dagIndelingen)[static_cast<std::size_t>(d)];
        // A day without an afternoon ends with its morning. Frame 1..4 and 6..9 gives 9, so
        // indices 9..24 become 'X'; a frame of zeros blanks the whole day. Hour 5 between the
        // parts stays '0': CountHours includes it, CountHalfDays doesn't.
        const int laatste = frame.GetEM() != 0 ? frame.GetEM() : frame.GetEO();
        for (int i = std::max(laatste, 0); i < CDagWensen::kUren; ++i) m_dagen[d].SetUur(i, 'X');
    }
}

int CDocentTijdwens::CountHalfDays() const {
    if (!m_dagIndelingen) return -1;
    int n = 0;
    for (int d = 0; d < kTijdwensDagen; ++d) {
        const CDagIndeling& frame = (*m_dagIndelingen)[static_cast<std::size_t>(d)];
        const std::string& wensen = m_dagen[d].Get();
        if (PartHasFree(wensen, frame.GetSO(), frame.GetOchtendUren())) ++n;
        if (PartHasFree(wensen, frame.GetSM(), frame.GetMiddagUren())) ++n;
    }
    return n;
}

int CDocentTijdwens::CountDays() const {
    if (!m_dagIndelingen) return -1;
    int n = 0;
    for (const CDagWensen& dag : m_dagen)
        if (dag.Get().find('0') != std::string::npos) ++n;
    return n;
}

int CDocentTijdwens::CountHours() const {
    if (!m_dagIndelingen) return -1;
    int n = 0;
    for (const CDagWensen& dag : m_dagen)
        n += static_cast<int>(std::count(dag.Get().begin(), dag.Get().end(), '0'));
    return n;
}

void CDocentTijdwens::ComputeCounts() {
    m_halveDagen = CountHalfDays();
    m_vrijeDagen = CountDays();
    m_vrijeUren = CountHours();
}

void CDocentTijdwens::Merge(const CDocentTijdwens& other) {
    for (int d = 0; d < kTijdwensDagen; ++d) {
        for (int i = 0; i < CDagWensen::kUren; ++i) {
            // Only wishes travel: a '0' or 'X' in other changes nothing, but a '1' also replaces
            // an 'X' here. The conflict flag is set and never cleared.
            if (other.m_dagen[d].GetUur(i) != '1') continue;
            if (m_dagen[d].GetUur(i) == '1') m_conflict = 1;
            m_dagen[d].SetUur(i, '1');
        }
    }
}
