#include "model/BBoom.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>

#include "model/Check.h"
#include "platform/Archive.h"
#include "platform/UserInterface.h"

std::int32_t BBoom::Find(std::int32_t key) const {
    std::int32_t n = m_knopen.empty() ? -1 : 0;
    while (n >= 0) {
        const BBoomKnoop& k = m_knopen[n];
        if (key == k.key) return n;
        n = key < k.key ? k.left : k.right;
    }
    return -1;
}

bool BBoom::Insert(std::int32_t key, std::int32_t value) {
    const auto fresh = static_cast<std::int32_t>(m_knopen.size());
    if (fresh == 0) {
        m_knopen.push_back({key, value});
        return true;
    }
    std::int32_t n = 0;
    for (;;) {
        BBoomKnoop& k = m_knopen[n];
        if (key == k.key) return false;
        std::int32_t& child = key < k.key ? k.left : k.right;
        if (child < 0) {
            child = fresh;  // before push_back, which may move the table
            break;
        }
        n = child;
    }
    m_knopen.push_back({key, value});
    return true;
}

bool BBoom::Contains(std::int32_t key) const {
    return Find(key) >= 0;
}

bool BBoom::Lookup(std::int32_t key, std::int32_t& value) const {
    const std::int32_t n = Find(key);
    if (n < 0) return false;
    value = m_knopen[n].value;
    return true;
}

bool BBoom::SetValue(std::int32_t key, std::int32_t value) {
    const std::int32_t n = Find(key);
    if (n < 0) return false;
    m_knopen[n].value = value;
    return true;
}

std::int32_t BBoom::GetRootKey() const {
    return m_knopen.empty() ? -1 : m_knopen[0].key;
}

void BBoom::RemoveAll() {
    std::vector<BBoomKnoop>().swap(m_knopen);
}

void BBoom::MakeEnumeratie() {
    // The keys are distinct, so sorting them gives exactly the in-order walk.
    std::vector<std::int32_t> keys;
    keys.reserve(m_knopen.size());
    for (const BBoomKnoop& k : m_knopen) keys.push_back(k.key);
    std::sort(keys.begin(), keys.end());
    m_enumeratie.swap(keys);
}

std::int32_t BBoom::GetEnumeratieElement(std::int32_t index) const {
    // Checked against the snapshot itself: the tree may have grown since.
    if (index < 0 || static_cast<std::size_t>(index) >= m_enumeratie.size()) {
        // Ends like a failed fatal check: at once, nothing written back, and
        // with the code that tells whoever started the program it failed.
        TheUserInterface().ShowMessage("Systeemfout in opsomming elementen");
        std::fflush(nullptr);
        std::_Exit(CCheck::kFatalExitCode);
    }
    return m_enumeratie[static_cast<std::size_t>(index)];
}

void BBoom::FreeEnumeratie() {
    std::vector<std::int32_t>().swap(m_enumeratie);
}

void BBoom::Serialize(ArchiveWriter& ar, const RecordContext&) const {
    ar.WriteI32(GetCount());
    if (m_knopen.empty()) return;
    std::vector<std::int32_t> stack{0};
    while (!stack.empty()) {
        const BBoomKnoop& k = m_knopen[stack.back()];
        stack.pop_back();
        ar.WriteI32(k.key);
        ar.WriteI32(k.value);
        // Right first, so the left subtree is written first.
        if (k.right >= 0) stack.push_back(k.right);
        if (k.left >= 0) stack.push_back(k.left);
    }
}

void BBoom::Serialize(ArchiveReader& ar, const RecordContext&) {
    const std::int32_t count = ar.ReadCount(std::numeric_limits<std::int32_t>::max(), 8);
    std::vector<BBoomKnoop> knopen;
    knopen.reserve(static_cast<std::size_t>(count));
    // Each key goes where Insert would put it, but found through its in-order
    // neighbours: a stored chain then loads in n log n, not n squared. A new key
    // hangs right of its predecessor when that place is free, else left of its
    // successor, and that is where the walk from the root ends.
    std::map<std::int32_t, std::int32_t> byKey;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t key = ar.ReadI32();
        const std::int32_t value = ar.ReadI32();
        const auto fresh = static_cast<std::int32_t>(knopen.size());
        const auto [it, added] = byKey.emplace(key, fresh);
        if (!added) continue;
        if (fresh > 0) {
            bool placed = false;
            if (it != byKey.begin()) {
                BBoomKnoop& pred = knopen[std::prev(it)->second];
                if (pred.right < 0) {
                    pred.right = fresh;
                    placed = true;
                }
            }
            if (!placed) {
                const auto next = std::next(it);
                assert(next != byKey.end());
                BBoomKnoop& succ = knopen[next->second];
                assert(succ.left < 0);
                succ.left = fresh;
            }
        }
        knopen.push_back({key, value});
    }
    m_knopen.swap(knopen);
}
