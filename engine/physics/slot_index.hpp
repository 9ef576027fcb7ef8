#pragma once
// A hash table from small keys (pointers, pairs of pointers) to slot numbers in
// a pool, stored in one flat array: inserting and erasing allocate nothing once
// the table has grown to the largest number of keys it has held. Linear probing
// with backward-shift erase, so there are no tombstones to clean up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ry {

template <class Key, class Hash>
class SlotIndex {
public:
    // The slot stored for `key`, or -1.
    int Find(const Key& key) const {
        if (entries_.empty()) return -1;
        for (size_t i = Home(key);; i = Next(i)) {
            const Entry& e = entries_[i];
            if (e.slot < 0) return -1;
            if (e.key == key) return e.slot;
        }
    }

    // Stores `slot` for a key that is not in the table yet.
    void Insert(const Key& key, int slot) {
        if ((count_ + 1) * 4 > entries_.size() * 3) Grow();
        size_t i = Home(key);
        while (entries_[i].slot >= 0) i = Next(i);
        entries_[i] = {key, slot};
        ++count_;
    }

    void Erase(const Key& key) {
        if (entries_.empty()) return;
        size_t i = Home(key);
        while (true) {
            if (entries_[i].slot < 0) return;
            if (entries_[i].key == key) break;
            i = Next(i);
        }
        // Pull later entries of the same run back over the hole, so that every
        // key stays reachable from its home position.
        size_t hole = i;
        for (size_t j = Next(i);; j = Next(j)) {
            if (entries_[j].slot < 0) break;
            const size_t home = Home(entries_[j].key);
            const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (between) continue;
            entries_[hole] = entries_[j];
            hole = j;
        }
        entries_[hole].slot = -1;
        --count_;
    }

    void Clear() {
        for (Entry& e : entries_) e.slot = -1;
        count_ = 0;
    }

    size_t size() const { return count_; }

private:
    struct Entry {
        Key key{};
        int slot = -1;  // -1: empty
    };

    size_t Home(const Key& key) const { return Hash{}(key) & (entries_.size() - 1); }
    size_t Next(size_t i) const { return (i + 1) & (entries_.size() - 1); }

    void Grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        entries_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        count_ = 0;
        for (const Entry& e : old)
            if (e.slot >= 0) Insert(e.key, e.slot);
    }

    std::vector<Entry> entries_;  // size is a power of two
    size_t count_ = 0;
};

// Spreads pointer bits over the whole word (allocations share their low bits).
inline size_t MixPointerBits(uintptr_t p) {
    uint64_t x = static_cast<uint64_t>(p);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<size_t>(x);
}

}  // namespace ry
