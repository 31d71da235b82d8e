// First calls in a fresh process (the probe program, seven runs each,
// medians, or the spread of each run's own ratio where a figure is set
// against a baseline) and the program's own first start.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "bench_support.h"
#include "paired.h"

namespace {

using namespace kelton::bench;

constexpr int kRuns = 7;

// Runs the probe in one mode over the seeded folder; the words of every
// run, or none when a run failed.
std::vector<std::map<QString, double>> ProbeRuns(const char* mode)
{
    std::vector<std::map<QString, double>> runs;
    for (int run = 0; run < kRuns; ++run) {
        auto out = RunProbe({QString::fromLatin1(mode), SampleFolder::Get().Path()});
        if (out.empty())
            return {};
        runs.push_back(std::move(out));
    }
    return runs;
}

// The medians of the probe's words in one mode, or an empty map when it
// failed.
std::map<QString, double> ProbeMedians(const char* mode)
{
    std::map<QString, std::vector<double>> runs;
    for (const auto& out : ProbeRuns(mode)) {
        for (const auto& [key, value] : out)
            runs[key].push_back(value);
    }
    std::map<QString, double> medians;
    for (auto& [key, values] : runs)
        medians[key] = Median(values);
    return medians;
}

// The medians of one probe mode into the state; false, with the benchmark
// skipped, when the probe failed.
bool Probe(benchmark::State& state, const char* mode, std::map<QString, double>& medians)
{
    medians = SampleFolder::Get().Ok() ? ProbeMedians(mode) : std::map<QString, double>{};
    if (medians.empty())
        state.SkipWithError("the probe failed");
    return !medians.empty();
}

void BM_FirstOpenFreshProcess(benchmark::State& state)
{
    std::map<QString, double> m;
    for (auto _ : state) {
        if (Probe(state, "open", m))
            state.counters["first_open_ms"] = m.at(QStringLiteral("ms"));
    }
}
BENCHMARK(BM_FirstOpenFreshProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first append of one draw after an open, against the same writes made
// plainly with system calls in the same process right after it (the data
// file replaced with its sync and the folder's, two records and the header
// in each view's file): what the disk alone takes for an append. The spread
// of the runs' own ratios; goal: within 1.2 times. Then the same writes
// with the data file saved the way the program saves every file, the floor
// of the program's own append, set against both. And the append against a
// rebuild of all views in the same process. In processor time too (every
// thread of the probe, to the nanosecond): the append's own work above the
// plain writes ("append_own_cpu_ms", goal: within 0.3 ms on tmpfs, where a
// sync costs nothing: run with TMPDIR on one), and, where the system counts
// them, the instructions retired against the plain writes'; and the sync
// calls of each.
void BM_FirstAppendFreshProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const auto runs =
            SampleFolder::Get().Ok() ? ProbeRuns("append") : std::vector<std::map<QString, double>>{};
        if (runs.empty()) {
            state.SkipWithError("the probe failed");
            continue;
        }
        std::vector<double> appends, rebuilds, plains, saveFiles, appendCpus, plainCpus, ownCpus;
        PairedRatios perPlain, perSaveFile, saveFilePerPlain, cpuPerPlain, instructionsPerPlain;
        for (const auto& m : runs) {
            appendCpus.push_back(m.at(QStringLiteral("cpu_ms")));
            plainCpus.push_back(m.at(QStringLiteral("plain_cpu_ms")));
            ownCpus.push_back(appendCpus.back() - plainCpus.back());
            cpuPerPlain.Add(appendCpus.back(), plainCpus.back());
            if (m.count(QStringLiteral("instructions")) && m.count(QStringLiteral("plain_instructions")))
                instructionsPerPlain.Add(m.at(QStringLiteral("instructions")),
                                         m.at(QStringLiteral("plain_instructions")));
            appends.push_back(m.at(QStringLiteral("ms")));
            rebuilds.push_back(m.at(QStringLiteral("rebuild_ms")));
            plains.push_back(m.at(QStringLiteral("plain_ms")));
            saveFiles.push_back(m.at(QStringLiteral("save_file_ms")));
            perPlain.Add(appends.back(), plains.back());
            perSaveFile.Add(appends.back(), saveFiles.back());
            saveFilePerPlain.Add(saveFiles.back(), plains.back());
        }
        const double append = Median(appends);
        const double rebuild = Median(rebuilds);
        state.counters["first_append_ms"] = append;
        state.counters["rebuild_ms"] = rebuild;
        state.counters["append_per_rebuild_pct"] = rebuild > 0 ? 100 * append / rebuild : 0;
        state.counters["plain_append_ms"] = Median(plains);
        state.counters["save_file_append_ms"] = Median(saveFiles);
        state.counters["first_append_cpu_ms"] = Median(appendCpus);
        state.counters["plain_append_cpu_ms"] = Median(plainCpus);
        state.counters["append_own_cpu_ms"] = Median(ownCpus);
        state.counters["append_own_cpu_ms_min"] = *std::min_element(ownCpus.begin(), ownCpus.end());
        state.counters["append_own_cpu_ms_max"] = *std::max_element(ownCpus.begin(), ownCpus.end());
        // The calls that put a file on the disk (fsync, fdatasync): the
        // append's against the plain durable write's.
        if (runs.front().count(QStringLiteral("syncs")) &&
            runs.front().count(QStringLiteral("plain_syncs"))) {
            state.counters["append_syncs"] = runs.front().at(QStringLiteral("syncs"));
            state.counters["plain_append_syncs"] = runs.front().at(QStringLiteral("plain_syncs"));
        }
        cpuPerPlain.Report(state, "append_cpu_per_plain");
        instructionsPerPlain.Report(state, "append_instructions_per_plain");
        perPlain.Report(state, "append_per_plain");
        perSaveFile.Report(state, "append_per_save_file");
        saveFilePerPlain.Report(state, "save_file_per_plain");
    }
}
BENCHMARK(BM_FirstAppendFreshProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first other-filter evaluation of the next issue right after the game
// was opened (the views' numbers come from their files).
void BM_FirstOtherFilterAfterOpen(benchmark::State& state)
{
    std::map<QString, double> m;
    for (auto _ : state) {
        if (Probe(state, "other", m))
            state.counters["first_other_ms"] = m.at(QStringLiteral("ms"));
    }
}
BENCHMARK(BM_FirstOtherFilterAfterOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef KELTON_PROGRAM
// CPU time used by a process so far, in clock ticks.
// A process's processor time so far, in clock ticks: in user space and in
// the system on its behalf; -1 each when it cannot be read.
struct CpuTicks {
    long User = -1;
    long System = -1;
};
CpuTicks CpuTicksSplitOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? CpuTicks{fields[11].toLong(), fields[12].toLong()} : CpuTicks{};
}

long CpuTicksOf(qint64 pid)
{
    const CpuTicks ticks = CpuTicksSplitOf(pid);
    return ticks.User < 0 ? -1 : ticks.User + ticks.System;
}

// The program started on an empty data folder (offscreen): it seeds the
// folder, builds the sample game's statistics and shows its windows. Once
// it has sat idle for half a second its peak memory is read and it is
// stopped. Median of three starts.
void BM_ProgramPeakMemoryFirstStart(benchmark::State& state)
{
    std::vector<double> peaks;
    for (auto _ : state) {
        for (int run = 0; run < 3; ++run) {
            QTemporaryDir data;
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            program.setProcessEnvironment(env);
            program.setStandardErrorFile(QProcess::nullDevice());
            program.start(QStringLiteral(KELTON_PROGRAM), {});
            if (!program.waitForStarted(10000)) {
                state.SkipWithError("the program did not start");
                return;
            }
            const qint64 pid = program.processId();
            long ticks = -1;
            int idle = 0;
            for (int wait = 0; wait < 600 && idle < 5; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const long now = CpuTicksOf(pid);
                idle = now == ticks && QFile::exists(data.path() + QStringLiteral("/Kelton/Kelton/Kelt.dat"))
                           ? idle + 1
                           : 0;
                ticks = now;
            }
            peaks.push_back(static_cast<double>(PeakKbOf(QStringLiteral("/proc/%1/status").arg(pid))) /
                            1024.0);
            program.kill();
            program.waitForFinished(10000);
        }
    }
    state.counters["program_peak_MiB"] = Median(peaks);
}
BENCHMARK(BM_ProgramPeakMemoryFirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// Watches a folder that does not exist yet for the closing of files written
// in it: the folders on the way are watched as they come, and each is
// looked at once watched, so that none made in between is missed.
class CloseWatch {
public:
    CloseWatch(QString root, QStringList path) : m_root(std::move(root)), m_path(std::move(path))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd, m_root.toLocal8Bit().constData(), IN_CREATE);
        Descend();
    }
    ~CloseWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool Ok() const { return m_watch >= 0; }

    // Waits up to timeoutMs for the next file closed after writing in the
    // watched folder; its name, or an empty string.
    QString NextClosed(int timeoutMs)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (m_closed.isEmpty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return QString();
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            alignas(inotify_event) char buffer[16384];
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            for (ssize_t at = 0; got > 0 && at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_CLOSE_WRITE && m_depth == m_path.size())
                    m_closed << QString::fromLocal8Bit(e->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
            Descend();
        }
        return m_closed.takeFirst();
    }

private:
    // Watches the deepest folder of the path that exists.
    void Descend()
    {
        while (m_fd >= 0 && m_depth < m_path.size()) {
            const QString next = Folder(m_depth + 1);
            if (!QFileInfo(next).isDir())
                return;
            if (m_watch >= 0)
                inotify_rm_watch(m_fd, m_watch);
            ++m_depth;
            const uint32_t mask = m_depth == m_path.size() ? IN_CLOSE_WRITE : IN_CREATE;
            m_watch = inotify_add_watch(m_fd, Folder(m_depth).toLocal8Bit().constData(), mask);
        }
    }
    QString Folder(qsizetype depth) const
    {
        QString folder = m_root;
        for (qsizetype i = 0; i < depth; ++i)
            folder += QLatin1Char('/') + m_path[i];
        return folder;
    }

    QString m_root;
    QStringList m_path;
    int m_fd = -1;
    int m_watch = -1;
    qsizetype m_depth = 0;
    QStringList m_closed;
};

// The sizes of the files under a folder.
std::vector<qint64> FileSizes(const QString& folder)
{
    std::vector<qint64> sizes;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        sizes.push_back(it.fileInfo().size());
    }
    return sizes;
}

// The program started as a user starts it, on an empty data folder
// (offscreen), timed from the start of the process until the eighth of the
// sample game's statistics files is closed, complete; each start paired with
// its own write of the seeded folder's files in 1 MiB blocks, made right
// after it once the program's files are gone (the file system synced before
// each side). The spread of the seven pairs' ratios: in wall time ("ratio",
// goal: within 1.5 times), and the processor time the program had used by
// then against the writing thread's ("cpu_ratio"). Beside it, the processor
// time of a Qt program that only shows a window and ends (about 17 to 26 ms
// here), against the same write, and the program's own processor time above
// it ("above_bare_cpu_ratio", goal: within 2.5 times). The floor of the
// whole start is that bare start, the kernel's copy of the bytes and
// producing them once: about 1.5 to 2 times the write. Where the system
// counts instructions, the program's against the write's
// ("instructions_ratio"): they do not move with the machine's load.
void BM_FirstStartWholeProcess(benchmark::State& state)
{
    std::vector<double> starts;
    std::vector<double> cpus;
    std::vector<double> userCpus;   // of cpus, in user space
    std::vector<double> systemCpus; // and in the system (the kernel's copy of the files)
    std::vector<double> writeCpus;
    std::vector<double> bareCpus;
    PairedRatios wall;
    PairedRatios cpu;
    PairedRatios bareCpu;
    PairedRatios aboveBareCpu;
    PairedRatios instructionRatio;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            QTemporaryDir data;
            CloseWatch watch(data.path(),
                             {QStringLiteral("Kelton"), QStringLiteral("Kelton"), QStringLiteral("Lottor")});
            if (!watch.Ok()) {
                state.SkipWithError("the data folder cannot be watched");
                return;
            }
            QProcess program;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            program.setProcessEnvironment(env);
            program.setStandardErrorFile(QProcess::nullDevice());
            // Both sides start with nothing waiting to be written.
            SyncFileSystemOf(data.path());
            std::optional<InstructionCount> instructions(std::in_place);
            const auto start = std::chrono::steady_clock::now();
            program.start(QStringLiteral(KELTON_PROGRAM), {});
            int complete = 0;
            for (QString name; complete < 8 && !(name = watch.NextClosed(30000)).isEmpty();)
                complete += name.startsWith(QLatin1String("lottor1000.")) ? 1 : 0;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const CpuTicks ticks = CpuTicksSplitOf(program.processId());
            const double msPerTick = 1000.0 / double(::sysconf(_SC_CLK_TCK));
            const double cpuMs = msPerTick * double(ticks.User + ticks.System);
            userCpus.push_back(msPerTick * double(ticks.User));
            systemCpus.push_back(msPerTick * double(ticks.System));
            program.kill();
            program.waitForFinished(10000);
            const double startInstructions = instructions->Read();
            instructions.reset();
            if (complete < 8) {
                state.SkipWithError("the statistics files were not completed");
                return;
            }
            const std::vector<qint64> sizes = FileSizes(data.path() + QStringLiteral("/Kelton/Kelton"));
            bytes = 0;
            for (qint64 size : sizes)
                bytes += size;
            // The program's files go, and the system has their pages back,
            // before the write is timed: right after 400 MB of its own the
            // same write took two to ten times as long.
            ReleaseFolder(data.path());
            const PlainWrite write = PlainBlockWrite(sizes);
            starts.push_back(ms);
            cpus.push_back(cpuMs);
            writeCpus.push_back(write.CpuMs);
            wall.Add(ms, write.Ms);
            cpu.Add(cpuMs, write.CpuMs);
            if (startInstructions > 0 && write.Instructions > 0)
                instructionRatio.Add(startInstructions, write.Instructions);
#ifdef KELTON_BARE_START
            // The floor: a Qt program that does nothing of its own, on the
            // same platform as the program.
            const auto bare = RunForWords(QStringLiteral(KELTON_BARE_START), {}, env);
            if (bare.count(QStringLiteral("cpu_ms"))) {
                bareCpus.push_back(bare.at(QStringLiteral("cpu_ms")));
                bareCpu.Add(bareCpus.back(), write.CpuMs);
                aboveBareCpu.Add(cpuMs - bareCpus.back(), write.CpuMs);
            }
#endif
        }
    }
    state.counters["first_start_ms"] = Median(starts);
    state.counters["first_start_cpu_ms"] = Median(cpus);
    state.counters["first_start_user_cpu_ms"] = Median(userCpus);
    state.counters["first_start_system_cpu_ms"] = Median(systemCpus);
    state.counters["block_write_cpu_ms"] = Median(writeCpus);
    if (!writeCpus.empty()) {
        state.counters["block_write_cpu_ms_min"] = *std::min_element(writeCpus.begin(), writeCpus.end());
        state.counters["block_write_cpu_ms_max"] = *std::max_element(writeCpus.begin(), writeCpus.end());
    }
    wall.Report(state, "ratio");
    cpu.Report(state, "cpu_ratio");
    if (!bareCpus.empty()) {
        state.counters["bare_qt_start_cpu_ms"] = Median(bareCpus);
        bareCpu.Report(state, "bare_qt_start_cpu_ratio");
        aboveBareCpu.Report(state, "above_bare_cpu_ratio");
    }
    // Instructions retired, where the system counts them.
    instructionRatio.Report(state, "instructions_ratio");
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FirstStartWholeProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

} // namespace
