#pragma once
// Record numbers to small values (an index, a few flags) in one block of
// memory, for a read that puts tens of thousands of rows together by number
// in memory: no allocation per entry, and a quarter of the memory of a node
// per entry, which a program's first read pays for in fresh pages.
#include <cstdint>
#include <limits>
#include <vector>

namespace lists {

class NumberTable {
public:
    // Room for `expected` entries before the table grows.
    explicit NumberTable(std::size_t expected = 0) { rebuild(slotsFor(expected)); }

    // Adds `key` with `value`; a key already in keeps its value.
    void insert(int key, std::uint32_t value)
    {
        if (key == kFree) {
            if (!m_hasFreeKey) {
                m_hasFreeKey = true;
                m_freeKeyValue = value;
                ++m_size;
            }
            return;
        }
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            rebuild(m_slots.size() * 2);
        Slot& slot = m_slots[place(key)];
        if (slot.key == kFree) {
            slot = {key, value};
            ++m_used;
            ++m_size;
        }
    }
    // The value of `key`, or null when it is not in; valid until the next insert.
    const std::uint32_t* find(int key) const
    {
        if (key == kFree)
            return m_hasFreeKey ? &m_freeKeyValue : nullptr;
        const Slot& slot = m_slots[place(key)];
        return slot.key == kFree ? nullptr : &slot.value;
    }
    std::size_t size() const { return m_size; }

private:
    // The one key that marks a free slot is kept beside the slots.
    static constexpr int kFree = std::numeric_limits<int>::min();
    struct Slot {
        int key;
        std::uint32_t value;
    };

    static std::size_t slotsFor(std::size_t entries)
    {
        std::size_t room = 16;
        while (room * 3 < entries * 4)
            room *= 2;
        return room;
    }
    // The slot holding `key`, or the free one where it would go, then the
    // slots after it: eight numbers in a row share a cache line, the line
    // by the Fibonacci hash of their run, so numbers read in their order
    // (as a table's rows mostly come) go by line, not by a miss each.
    std::size_t place(int key) const
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = (std::size_t((std::uint32_t(key >> 3) * 2654435769u) >> m_shift) << 3 | std::size_t(key & 7))
                        & mask;
        while (m_slots[i].key != kFree && m_slots[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
    void rebuild(std::size_t room)
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(room, Slot{kFree, 0});
        m_shift = 32;
        for (std::size_t lines = room / 8; lines > 1; lines /= 2)
            --m_shift;
        for (const Slot& slot : old)
            if (slot.key != kFree)
                m_slots[place(slot.key)] = slot;
    }

    std::vector<Slot> m_slots;
    unsigned m_shift = 32;
    std::size_t m_used = 0;  // slots taken
    std::size_t m_size = 0;  // entries, the free key's too
    bool m_hasFreeKey = false;
    std::uint32_t m_freeKeyValue = 0;
};

}  // namespace lists
