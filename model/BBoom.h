#pragma once
// Integer keys to integer values in a plain, unbalanced search tree, with a
// snapshot of the keys in ascending order for enumeration.
//
// The shape is visible: the record stores the nodes in pre-order, so a reload
// rebuilds the same tree, and GetRootKey answers the first key inserted. Keys
// inserted in order make a chain as long as the tree, so nothing here recurses:
// the nodes live in one table (children are indices into it) and every walk
// keeps its own stack.

#include <cstdint>
#include <memory>
#include <vector>

class ArchiveReader;
class ArchiveWriter;
struct RecordContext;

struct BBoomKnoop {
    std::int32_t key = 0;
    std::int32_t value = 0;
    // Indices into the tree's node table; -1 for no child.
    std::int32_t left = -1;
    std::int32_t right = -1;
};

class BBoom {
  public:
    BBoom() = default;

    // False, and the old value kept, when the key is present.
    bool Insert(std::int32_t key, std::int32_t value);
    bool Contains(std::int32_t key) const;
    // Writes the value only when the key is present.
    bool Lookup(std::int32_t key, std::int32_t& value) const;
    // False, and nothing added, when the key is absent.
    bool SetValue(std::int32_t key, std::int32_t value);
    // -1 when the tree is empty.
    std::int32_t GetRootKey() const;
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_knopen.size()); }
    bool IsEmpty() const { return m_knopen.empty(); }
    void RemoveAll();

    // Takes a snapshot of the keys in ascending order; an empty tree leaves
    // none. A second call replaces the snapshot; later inserts do not change it.
    void MakeEnumeratie();
    // The index-th key of the snapshot. An index outside the snapshot (also
    // every index when there is none) is a fault of the program: it shows
    // "Systeemfout in opsomming elementen" and ends the program at once, with
    // the exit code of a failed fatal check.
    std::int32_t GetEnumeratieElement(std::int32_t index) const;
    void FreeEnumeratie();
    // Number of keys in the snapshot; 0 when there is none.
    std::int32_t GetEnumeratieCount() const {
        return static_cast<std::int32_t>(m_enumeratie.size());
    }

    // Record: int32 count, then key and value (int32 each) per node in pre-order.
    void Serialize(ArchiveWriter& ar, const RecordContext& ctx) const;
    // Replaces the content; a repeated key is skipped. Throws ArchiveError on a
    // damaged record and leaves the tree as it was.
    void Serialize(ArchiveReader& ar, const RecordContext& ctx);

    static std::unique_ptr<BBoom> CreateObject() { return std::make_unique<BBoom>(); }

  private:
    // Index of the node holding key, or -1.
    std::int32_t Find(std::int32_t key) const;

    // Node 0 is the root: without removal of single keys the first node
    // inserted stays the root.
    std::vector<BBoomKnoop> m_knopen;
    std::vector<std::int32_t> m_enumeratie;
};

// A number with two trees, as the database write keeps them per lesson.
struct CBoomPaar {
    std::int32_t nummer = 0;
    BBoom eerste;
    BBoom tweede;
};
