// Scratch saves: every better scheme of a run written to a complete VDC file,
// in rotation during the run and renamed after it by improvement number.
//
// Two documents of one program never write the same scratch files: each
// claims the stem its path gives, and a document whose stem would give the
// names of another's files writes under the stem with "_k_" added.

#include <algorithm>
#include <cstdio>
#include <map>

#include "document/Druv98Doc.h"
#include "document/VdcBestand.h"
#include "model/TekstHulp.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramPaths.h"

namespace {

constexpr std::size_t kMapLengte = 259;

std::mutex& ClaimLock() {
    static std::mutex lock;
    return lock;
}

// Stem -> the document that writes under it; only under ClaimLock.
std::map<std::string, const CDruv98Doc*>& Claims() {
    static std::map<std::string, const CDruv98Doc*> claims;
    return claims;
}

bool AlleenCijfers(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Stem + number + ".VDC" of one stem can equal that of the other exactly when
// the stems are equal or one is the other followed by digits.
bool Botst(const std::string& a, const std::string& b) {
    const std::string& kort = a.size() <= b.size() ? a : b;
    const std::string& lang = a.size() <= b.size() ? b : a;
    return lang.compare(0, kort.size(), kort) == 0 &&
           AlleenCijfers(std::string_view(lang).substr(kort.size()));
}

}  // namespace

std::string CDruv98Doc::ScratchMap() {
    return IniFile(ProgramPaths::IniPath()).GetString("SCRATCH", "FOLDER", "", kMapLengte);
}

void CDruv98Doc::ScratchNaamDelen(std::string& stam, std::string& staart, bool& opgevuld) const {
    staart = ".VDC";
    if (m_pad.size() > 4 && HeeftExtensie(m_pad, ".VDC")) {
        stam = m_pad.substr(0, m_pad.size() - 4);
        opgevuld = true;
        // The folder setting goes straight in front of the file name, without
        // a separator of its own.
        const std::string map = ScratchMap();
        const std::size_t scheiding = stam.find_last_of("/\\");
        if (!map.empty() && scheiding != std::string::npos) stam = map + stam.substr(scheiding + 1);
    } else {
        stam = "scratch";
        opgevuld = false;
    }
}

std::string CDruv98Doc::ScratchStam(const std::string& basis) const {
    std::lock_guard<std::mutex> lock(ClaimLock());
    const auto eigen = m_scratchStammen.find(basis);
    if (eigen != m_scratchStammen.end()) return eigen->second;
    for (int k = 1;; ++k) {
        const std::string kandidaat = k == 1 ? basis : basis + "_" + IntToString(k) + "_";
        bool vrij = true;
        for (const auto& [stam, eigenaar] : Claims())
            if (eigenaar != this && Botst(stam, kandidaat)) {
                vrij = false;
                break;
            }
        if (vrij) {
            Claims()[kandidaat] = this;
            m_scratchStammen[basis] = kandidaat;
            return kandidaat;
        }
    }
}

void CDruv98Doc::GeefScratchStammenVrij() {
    std::lock_guard<std::mutex> lock(ClaimLock());
    for (auto it = Claims().begin(); it != Claims().end();)
        it = it->second == this ? Claims().erase(it) : std::next(it);
    m_scratchStammen.clear();
}

std::string CDruv98Doc::GetScratchFileName(int n) const {
    std::string stam;
    std::string staart;
    bool opgevuld = false;
    ScratchNaamDelen(stam, staart, opgevuld);
    std::string cijfers = IntToString(n);
    if (opgevuld && cijfers.size() < 3) cijfers.insert(0, 3 - cijfers.size(), '0');
    return ScratchStam(stam) + cijfers + staart;
}

void CDruv98Doc::SaveScratch() {
    SchrijfScratch(m_aantalVerbeteringen, m_scratchSave);
}

void CDruv98Doc::SaveScratch(std::int32_t verbetering) {
    // On the worker, which reads the count its run started with and never
    // the planner's setting.
    m_aantalVerbeteringen = verbetering;
    SchrijfScratch(verbetering, m_runScratchSave);
}

void CDruv98Doc::SchrijfScratch(std::int32_t verbeteringen, std::int32_t aantal) {
    if (aantal <= 0) return;
    // The save comes from the worker itself: it must not stop the run.
    m_geenScratch = false;
    verbeteringen = std::max<std::int32_t>(verbeteringen, 0);
    const std::string naam = GetScratchFileName(verbeteringen % aantal + 1);
    {
        std::lock_guard<std::mutex> lock(m_scratchLock);
        std::int32_t oud = 0;
        if (m_scratchLijst.Lookup(naam, oud))
            m_scratchLijst[m_scratchLijst.GetCurrent()].m_waarde = verbeteringen;
        else
            m_scratchLijst.Insert(naam, verbeteringen);
    }
    // A file that cannot be written is skipped without a word.
    int fout = 0;
    SchrijfDocumentAtomair(naam, fout);
    m_geenScratch = true;
}

bool CDruv98Doc::SchrijfDocumentAtomair(const std::string& pad, int& fout) {
    AtomicFile bestand(pad);
    bool gelukt = false;
    try {
        gelukt = bestand.IsOpen() && SchrijfDocument(bestand, pad) && bestand.Commit();
    } catch (const ArchiveError&) {
        gelukt = false;
    }
    if (gelukt) return true;
    bestand.Discard();
    fout = bestand.errorNumber();
    return false;
}

void CDruv98Doc::RenumberScratchFiles() {
    std::lock_guard<std::mutex> lock(m_scratchLock);
    CNaamLijst nieuw;
    for (int i = 0; i < m_scratchLijst.GetCount(); ++i) {
        const std::string a = m_scratchLijst[i].m_naam;
        const std::int32_t v = m_scratchLijst[i].m_waarde;
        const std::string b = GetScratchFileName(v + 1);
        if (b != a) {
            // Failures (a missing file, one in use) are left as they are.
            std::remove(b.c_str());
            std::rename(a.c_str(), b.c_str());
        }
        nieuw.Insert(b, v);
    }
    m_scratchLijst = std::move(nieuw);
}

void CDruv98Doc::LeegScratchLijst() {
    std::lock_guard<std::mutex> lock(m_scratchLock);
    m_scratchLijst.RemoveAll();
}

CNaamLijst CDruv98Doc::GetScratchLijst() const {
    std::lock_guard<std::mutex> lock(m_scratchLock);
    return m_scratchLijst;
}
