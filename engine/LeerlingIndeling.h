#pragma once
// One student's placement search: which lines a subject of the student may
// take, the backtracking enumeration of all the student's placements, their
// count within a deadline, a cheap placement from preferred lines, and the
// placement block of the individual-student view.
//
// The enumeration is lexicographic over the student's taken subjects in scheme
// order, each subject's lines ascending; the first placement is the one the
// count keeps in the snapshot, and the tie rules of the assignment depend on
// that order. A subject's lines come only from its own placement list. The
// snapshot of a full placement lives in the entry of the scheme's last subject.

#include <cstdint>
#include <functional>

class CAfdeling;
class CLeerling;
class CVak;
class CRunContext;
class CIndelingRekenaar;

// Tests of an allowed line l of subject s for the student. l = 0 (the end of
// the lines) passes every test. Test 5 (IdentiekToegestaan) and the subject
// that keeps the full placement (VolledigeIndelingVak) are in IndeelHulp.h,
// which the placement walker shares.
// Test 1: the student has nothing on line l in the periods of s.
bool LijnVrij(const CLeerling& ll, const CVak* s, int l);
// Tests 2 and 3: no empty-intersection or identical-group link with a group
// of an earlier subject of the student forbids (s, l).
bool HeeftConflict(const CLeerling& ll, const CVak* s, int l);
// All five tests.
bool IsToegestaan(const CLeerling& ll, const CVak* s, int l);

// Moves s to its next allowed line, backtracking into the earlier subjects
// when none is left. False when the enumeration is exhausted; every subject
// up to s then has cluster 0.
bool Volgende(CLeerling& ll, CVak* s);
// The same, asking gestopt now and then (some thousands of steps apart) while
// it backtracks; true from it ends the walk as if nothing were left, the
// clusters up to s then half stepped.
bool Volgende(CLeerling& ll, CVak* s, const std::function<bool()>& gestopt);
// The same over the lines of s taken cyclically from its preferred line.
bool VolgendeVoorkeur(CLeerling& ll, CVak* s);
// The student's first placement from no clusters: Volgende of each subject in
// list order. False, with no clusters, when there is none.
bool EersteIndeling(CLeerling& ll);

// Counts the student's placements into m_aantalIndelingen (in turbo mode only
// whether its preferred search finds one). keep: the present placement is
// kept; otherwise the student ends without clusters and the first placement
// is in the snapshot. The clock is read every 100 placements; at or past
// deadline (seconds), or when the context is stopped, the count ends with
// timedOut (or the context's stop) set.
void Indeel(CLeerling& ll, bool keep, std::int64_t deadline, const CRunContext& ctx,
            bool& timedOut);
// The same with the reckoner's package memo (its figures per package kept
// from student to student); without one, every placement is walked.
void Indeel(CLeerling& ll, bool keep, std::int64_t deadline, const CRunContext& ctx, bool& timedOut,
            CIndelingRekenaar* rekenaar);

// Prefers per subject the line whose group the student costs the department
// least to join (on equal cost the first placed line) and searches a placement from those lines;
// the placement found (or none) is the snapshot. Returns whether one was found.
bool IndeelOptimaal(CLeerling& ll);
// Its first step: the preferred lines alone.
void KiesVoorkeuren(CLeerling& ll);

// The placement block of the current student in m_indeelblok and
// m_indeelblokStamklas; returns the row of the student's present placement (0
// when it is not among the enumerated ones, also for the sentinel). The class
// index of a row is counted in subject-number order and never stored in the
// subjects.
int MaakIndeelblok(CAfdeling& afd, const CRunContext& ctx);
// Most rows the block keeps.
inline constexpr int kMaxIndeelblokRijen = 1000;
