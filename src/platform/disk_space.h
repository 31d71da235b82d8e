#pragma once

// The room on a disk, and how a message shows a count of bytes.

#include <cstdint>

#include <QString>

namespace kelton {

// The room on the file system that holds a path (a file or a folder; where
// it does not exist yet, the nearest folder above it that does).
struct DiskRoom {
    // The bytes the program may still write there (the blocks kept for the
    // system administrator count for a program run by it); -1 when the
    // system does not say.
    int64_t Free = -1;
    // The bytes of a block: a file takes whole blocks.
    int64_t Block = 1;

    // The bytes a file of `size` bytes takes there.
    int64_t Taken(int64_t size) const;
};
DiskRoom RoomOnDisk(const QString& path);

// A count of bytes as a message shows it: "386 MB", "3.5 MB", "16 KB",
// "512 字节", in units of 1,024; tenths below ten units, whole units from
// ten on. A no-break space keeps the unit on the line of its number.
// Rounded up (roundUp, for room that is needed) or down (for room that is
// free), so that a message never shows room that is needed as less than it
// is, nor room that is free as more.
QString ByteCountText(int64_t bytes, bool roundUp);

} // namespace kelton
