// The table of record numbers the group totals put their rows together by:
// every number put in is found again with its value after the table has
// grown, whatever the numbers (runs, numbers that fall on one line, the
// smallest and largest int), and a number never put in is not found.
#include "lists/engine/NumberTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using lists::NumberTable;

TEST(NumberTable, FindsEveryNumberPutInAndNoOther)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::vector<int> absent;
    };
    auto run = [](int from, int count, int step) {
        std::vector<int> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(from + i * step);
        return keys;
    };
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Two runs a power of two apart, and numbers spaced by the table's size,
    // all fall on the same places: the slots after them take them.
    std::vector<int> twoRuns = run(1, 20000, 1);
    for (int key : run(32769, 20000, 1))
        twoRuns.push_back(key);
    const Case cases[] = {
        {"a run of numbers, the table growing from its least", run(1, 40000, 1), {0, 40001, -1}},
        {"two runs a power of two apart", twoRuns, {20001, 32768, 52769}},
        {"numbers the table's size apart", run(7, 5000, 65536), {8, 65536 + 8}},
        {"negative, zero and the ends of int", {kMin, kMin + 1, -8, -1, 0, 1, kMax}, {-2, 2, kMax - 1}},
    };
    for (const Case& c : cases) {
        for (const std::size_t expected : {std::size_t(0), c.keys.size()}) {
            NumberTable table(expected);
            std::map<int, std::uint32_t> values;
            for (std::size_t i = 0; i < c.keys.size(); ++i) {
                table.insert(c.keys[i], std::uint32_t(i * 3 + 1));
                values[c.keys[i]] = std::uint32_t(i * 3 + 1);
            }
            EXPECT_EQ(table.size(), values.size()) << c.name;
            for (const auto& [key, value] : values) {
                const std::uint32_t* found = table.find(key);
                ASSERT_NE(found, nullptr) << c.name << ": " << key;
                EXPECT_EQ(*found, value) << c.name << ": " << key;
            }
            for (int key : c.absent)
                EXPECT_EQ(table.find(key), nullptr) << c.name << ": " << key;
        }
    }
}

TEST(NumberTable, ANumberPutInAgainKeepsItsFirstValue)
{
    NumberTable table;
    for (int key : {5, std::numeric_limits<int>::min()}) {
        table.insert(key, 1);
        table.insert(key, 2);
        ASSERT_NE(table.find(key), nullptr);
        EXPECT_EQ(*table.find(key), 1u);
    }
    EXPECT_EQ(table.size(), 2u);
}
