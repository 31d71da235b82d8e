#pragma once

// Counts the system calls that reach the disk or name a file, made by the
// program and by Qt alike: the test program's own fsync, fdatasync and
// linkat stand in front of the C library's, count every call and pass
// it on. Defines those functions: include it in the one file of a test
// program that counts.

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

namespace kelton::test {

struct SystemCallCounts {
    int Fsync = 0;
    int Fdatasync = 0;
    int Linkat = 0;
    int FailedLinkat = 0;

    int Syncs() const { return Fsync + Fdatasync; }
};

namespace calls {
inline std::atomic<int> fsyncs = 0;
inline std::atomic<int> fdatasyncs = 0;
inline std::atomic<int> linkats = 0;
inline std::atomic<int> failedLinkats = 0;

template <class F> F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

inline SystemCallCounts Now()
{
    return {fsyncs.load(), fdatasyncs.load(), linkats.load(), failedLinkats.load()};
}
} // namespace calls

// The calls made since the scope began.
class ScopedSystemCallCount {
public:
    ScopedSystemCallCount() : m_start(calls::Now()) {}
    ScopedSystemCallCount(const ScopedSystemCallCount&) = delete;
    ScopedSystemCallCount& operator=(const ScopedSystemCallCount&) = delete;

    SystemCallCounts Counts() const
    {
        const SystemCallCounts now = calls::Now();
        return {now.Fsync - m_start.Fsync, now.Fdatasync - m_start.Fdatasync, now.Linkat - m_start.Linkat,
                now.FailedLinkat - m_start.FailedLinkat};
    }

private:
    SystemCallCounts m_start;
};

} // namespace kelton::test

extern "C" {

int fsync(int fd)
{
    static const auto next = kelton::test::calls::Next<int (*)(int)>("fsync");
    ++kelton::test::calls::fsyncs;
    return next(fd);
}

int fdatasync(int fd)
{
    static const auto next = kelton::test::calls::Next<int (*)(int)>("fdatasync");
    ++kelton::test::calls::fdatasyncs;
    return next(fd);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept
{
    static const auto next =
        kelton::test::calls::Next<int (*)(int, const char*, int, const char*, int)>("linkat");
    ++kelton::test::calls::linkats;
    const int result = next(fromDir, from, toDir, to, flags);
    if (result != 0)
        ++kelton::test::calls::failedLinkats;
    return result;
}

} // extern "C"
