#include "platform/os/Memory.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Whether the mapping that holds `address` may be backed by huge pages, as
// /proc/self/smaps tells (-1: not found).
int hugePagesAllowedAt(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const auto at = reinterpret_cast<quintptr>(address);
    const QRegularExpression range(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) "));
    bool inside = false;
    for (const QString& line : QString::fromLatin1(smaps.readAll()).split(u'\n')) {
        if (const auto m = range.match(line); m.hasMatch()) {
            inside = m.captured(1).toULongLong(nullptr, 16) <= at && at < m.captured(2).toULongLong(nullptr, 16);
        } else if (inside && line.startsWith(QLatin1String("THPeligible:"))) {
            return line.mid(12).trimmed().toInt();
        }
    }
    return -1;
}

// A large block a list fills at its first read (rows, hash tables) lies in
// heap the system may back with huge pages, not one fault per 4 KB page.
TEST(KeepFreedMemory, LargeBlocksMayUseHugePages)
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!mode.open(QIODevice::ReadOnly) || mode.readAll().contains("[never]"))
        GTEST_SKIP() << "huge pages are off on this system";
    platform::os::keepFreedMemory();
    for (const size_t size : {size_t(4) << 20, size_t(16) << 20}) {
        void* block = std::malloc(size);
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        EXPECT_EQ(hugePagesAllowedAt(static_cast<char*>(block) + size / 2), 1) << size;
        std::free(block);
    }
    // A thread beside takes from the same heap.
    int allowed = -1;
    std::thread beside([&allowed] {
        const size_t size = size_t(4) << 20;
        if (void* block = std::malloc(size)) {
            std::memset(block, 1, size);
            allowed = hugePagesAllowedAt(static_cast<char*>(block) + size / 2);
            std::free(block);
        }
    });
    beside.join();
    EXPECT_EQ(allowed, 1);
}

// A fixture of its own, so that it runs in a process whose heap no case
// has filled before: the heap reserved at the start is backed beside, so
// that the first list read does not wait while the system clears every
// fresh page it fills.  A block taken from it and never written is backed
// within moments.
TEST(HeapBackedAhead, FreshBlocksAreBackedBeforeTheirFirstUse)
{
#if defined(MADV_POPULATE_WRITE)
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    if (void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        probe != MAP_FAILED) {
        const bool known = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
        munmap(probe, page);
        if (!known)
            GTEST_SKIP() << "the system cannot back memory ahead";
    }
    platform::os::keepFreedMemory();
    constexpr size_t size = size_t(8) << 20, huge = size_t(2) << 20;
    auto* block = static_cast<char*>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    // The middle of the block: whole huge pages away from the heap's own
    // marks at its two ends, which the allocator writes.
    const auto at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t from = (at + huge + huge - 1) & ~(huge - 1);
    const uintptr_t to = (at + size - huge) & ~(huge - 1);
    ASSERT_LT(from, to);
    std::vector<unsigned char> resident((to - from) / page);
    const auto backed = [&] {
        if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0)
            return false;
        for (const unsigned char r : resident)
            if (!(r & 1))
                return false;
        return true;
    };
    bool done = backed();
    for (int wait = 0; !done && wait < 100; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = backed();
    }
    EXPECT_TRUE(done);
    std::free(block);
#else
    GTEST_SKIP() << "the system cannot back memory ahead";
#endif
}

}  // namespace
