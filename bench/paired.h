#pragma once

// What the start and rebuild benchmarks share: the plain write a first start
// or a rebuild is set against, and the figures of runs paired with their
// own write. Each run of the program's work is followed by its own write
// under the same conditions (the file system synced before each side), and
// the figure is the spread of the runs' ratios, not one median set against
// another.

#include <fcntl.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kelton::bench {

// Processor time, user and system, in milliseconds: of the whole process
// (its ended threads included) or of the calling thread.
inline double CpuMs(int who)
{
    rusage use{};
    if (::getrusage(who, &use) != 0)
        return 0;
    const auto ms = [](const timeval& t) { return 1000.0 * double(t.tv_sec) + double(t.tv_usec) / 1000.0; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}
inline double ProcessCpuMs()
{
    return CpuMs(RUSAGE_SELF);
}
inline double ThreadCpuMs()
{
    return CpuMs(RUSAGE_THREAD);
}

// Writes out what is waiting to be written on the file system of a folder,
// so that neither side of a comparison pays for what the other left.
inline void SyncFileSystemOf(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// Counts the instructions retired, in user and kernel mode, by the calling
// thread and the processes it starts while counting (they are added once
// they end). Instructions do not move with the load of a shared machine as
// times do. A system that does not count them (a virtual machine without
// the processor's counters, a kernel that forbids it) leaves Ok() false,
// and the figures are left out.
class InstructionCount {
public:
    InstructionCount()
    {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.inherit = 1;
        m_fd = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, PERF_FLAG_FD_CLOEXEC));
        if (m_fd >= 0) {
            ::ioctl(m_fd, PERF_EVENT_IOC_RESET, 0);
            ::ioctl(m_fd, PERF_EVENT_IOC_ENABLE, 0);
        }
    }
    ~InstructionCount()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    InstructionCount(const InstructionCount&) = delete;
    InstructionCount& operator=(const InstructionCount&) = delete;

    bool Ok() const { return m_fd >= 0; }
    // The instructions so far; negative when they are not counted.
    double Read() const
    {
        uint64_t count = 0;
        if (m_fd < 0 || ::read(m_fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
            return -1;
        return static_cast<double>(count);
    }

private:
    int m_fd = -1;
};

struct PlainWrite {
    double Ms = -1;           // wall time; negative when a call failed
    double CpuMs = 0;         // the writing thread's processor time
    double Instructions = -1; // retired by it; negative when not counted
};

// Writes files of those sizes into a fresh folder in 1 MiB blocks, with
// nothing forced to disk: what the bytes of a start or a rebuild cost the
// system alone. The write is steady only into a page cache that the files
// written before it do not crowd: a caller lets those go first (see
// ReleaseFolder), or the same write costs two to ten times as much.
inline PlainWrite PlainBlockWrite(const std::vector<qint64>& sizes)
{
    QTemporaryDir dir;
    const std::vector<char> block(size_t(1) << 20, 'x');
    const InstructionCount instructions;
    const double cpuBefore = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QByteArray path = QFile::encodeName(dir.filePath(QString::number(i)));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return {};
        for (qint64 left = sizes[i]; left > 0;) {
            const auto take = static_cast<size_t>(std::min<qint64>(left, static_cast<qint64>(block.size())));
            if (::write(fd, block.data(), take) != static_cast<ssize_t>(take)) {
                ::close(fd);
                return {};
            }
            left -= static_cast<qint64>(take);
        }
        ::close(fd);
    }
    PlainWrite out;
    out.Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    out.CpuMs = ThreadCpuMs() - cpuBefore;
    out.Instructions = instructions.Read();
    return out;
}

// Removes a folder's files once they are on disk, so that the system has
// their pages back before the next write is timed.
inline void ReleaseFolder(const QString& folder)
{
    SyncFileSystemOf(folder);
    QDir(folder).removeRecursively();
}

// The ratios of paired runs: each run's figure over its own baseline.
class PairedRatios {
public:
    void Add(double figure, double baseline)
    {
        if (baseline > 0)
            m_ratios.push_back(figure / baseline);
    }
    bool Empty() const { return m_ratios.empty(); }

    // Counters name_min, name (the median) and name_max.
    void Report(benchmark::State& state, const std::string& name) const
    {
        if (m_ratios.empty())
            return;
        std::vector<double> sorted = m_ratios;
        std::sort(sorted.begin(), sorted.end());
        state.counters[name + "_min"] = sorted.front();
        state.counters[name] = sorted[sorted.size() / 2];
        state.counters[name + "_max"] = sorted.back();
    }

private:
    std::vector<double> m_ratios;
};

} // namespace kelton::bench
