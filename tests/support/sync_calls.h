#pragma once

// Counts the calls that make a file's content reach the disk (fsync and
// fdatasync), from the program's code and from Qt's alike: a test program
// that includes this header, in one of its files only, takes these calls
// over for the whole process and passes each on to the system.
//
//   const int before = test::SyncCalls();
//   ... a save ...
//   EXPECT_EQ(test::SyncCalls() - before, 2);

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

namespace kelton::test {

inline std::atomic<int>& SyncCallCount()
{
    static std::atomic<int> count = 0;
    return count;
}

inline int SyncCalls()
{
    return SyncCallCount().load();
}

} // namespace kelton::test

extern "C" int fsync(int fd)
{
    ++kelton::test::SyncCallCount();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    ++kelton::test::SyncCallCount();
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}
