#include "platform/os/Memory.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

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

}  // namespace
