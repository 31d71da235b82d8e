// The room on a disk, and a count of bytes as a message shows it.

#include <QFile>

#include <gtest/gtest.h>

#include "platform/disk_space.h"
#include "support/test_support.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Room that is needed is never shown as less than it is, nor room that is
// free as more: "需要 405 MB，只有 405 MB" cannot be said of a build that did
// not fit. The unit stays on the line of its number (a no-break space).
TEST(ByteCountText, RoomNeededRoundsUpRoomFreeDown)
{
    constexpr int64_t kKiB = 1024;
    constexpr int64_t kMiB = kKiB * kKiB;
    const struct {
        int64_t Bytes;
        QString Up;
        QString Down;
    } rows[] = {
        {0, u"0\u00A0字节"_s, u"0\u00A0字节"_s},
        {-5, u"0\u00A0字节"_s, u"0\u00A0字节"_s},
        {1023, u"1023\u00A0字节"_s, u"1023\u00A0字节"_s},
        {kKiB, u"1\u00A0KB"_s, u"1\u00A0KB"_s},
        {16 * kKiB, u"16\u00A0KB"_s, u"16\u00A0KB"_s},
        {3 * kMiB + kMiB / 2, u"3.5\u00A0MB"_s, u"3.5\u00A0MB"_s},
        {3 * kMiB + 1, u"3.1\u00A0MB"_s, u"3\u00A0MB"_s},
        {10 * kMiB - 1, u"10\u00A0MB"_s, u"9.9\u00A0MB"_s},
        {405 * kMiB + 300 * kKiB, u"406\u00A0MB"_s, u"405\u00A0MB"_s},
        {300 * kMiB, u"300\u00A0MB"_s, u"300\u00A0MB"_s},
        {int64_t(5) * 1024 * kMiB / 2, u"2.5\u00A0GB"_s, u"2.5\u00A0GB"_s},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ByteCountText(row.Bytes, true), row.Up) << row.Bytes;
        EXPECT_EQ(ByteCountText(row.Bytes, false), row.Down) << row.Bytes;
    }
}

// The room of the disk a file would go to, whether the file and its folders
// are there yet or not, and what a file takes of it: whole blocks.
TEST(RoomOnDisk, TheRoomOfTheDiskAPathIsOn)
{
    test::SmallDisk disk(8 << 20);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const DiskRoom empty = RoomOnDisk(disk.Path());
    EXPECT_GT(empty.Free, 7 << 20);
    EXPECT_LE(empty.Free, 8 << 20);
    EXPECT_EQ(empty.Block, 4096);
    EXPECT_EQ(RoomOnDisk(disk.FilePath(u"Lottor/not/yet/made"_s)).Free, empty.Free);
    EXPECT_EQ(empty.Taken(0), 0);
    EXPECT_EQ(empty.Taken(1), 4096);
    EXPECT_EQ(empty.Taken(4096), 4096);
    EXPECT_EQ(empty.Taken(4097), 8192);

    ASSERT_TRUE(disk.Fill(1 << 20));
    const int64_t left = RoomOnDisk(disk.FilePath(u"Lottor/lottor1000.0"_s)).Free;
    EXPECT_GE(left, 1 << 20);
    EXPECT_LT(left, (1 << 20) + (64 << 10));
    disk.Free();
    EXPECT_EQ(RoomOnDisk(disk.Path()).Free, empty.Free);
}

} // namespace
} // namespace kelton
