// The probe: one measured call in a fresh process, for what a benchmark
// loop cannot see (first use of buffers and tables, peak memory). Prints
// "key=value" words; the benchmarks run it and take medians.
//
//   kelton_probe open <seeded folder>     first open of the sample game
//   kelton_probe append <seeded folder>   first append of one draw, then the
//                                         same writes made plainly, then
//                                         again with the data file saved as
//                                         the program saves it, then a
//                                         rebuild in the same process
//   kelton_probe other <seeded folder>    first other-filter evaluation of
//                                         the next issue after an open
//   kelton_probe rebuild <draws>          rebuild of all views of a history
//                                         of that length: time, peak memory
//   kelton_probe seed <folder>            seeds a program folder, for running
//                                         the modes above by hand

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench_support.h"
#include "engine/stat.h"
#include "engine/stat_file.h"
#include "engine/stat_views.h"
#include "paired.h"
#include "platform/program_folder.h"
#include "platform/save_file.h"

using namespace kelton;
using namespace kelton::bench;

namespace {

// The calls that put a file's content on the disk, made so far by the
// program and by Qt alike (the probe takes them over, below).
int s_syncs = 0;

} // namespace

extern "C" int fsync(int fd)
{
    ++s_syncs;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    ++s_syncs;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of the whole process so far (every thread, in user
// and system mode), in milliseconds, to the nanosecond: on a loaded machine
// the wall time of a short call is mostly the wait for a core.
double ProcessCpuNowMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1000.0 * double(t.tv_sec) + double(t.tv_nsec) / 1e6;
}

// The page faults the process took so far that needed no disk.
long MinorFaults()
{
    rusage use{};
    return ::getrusage(RUSAGE_SELF, &use) == 0 ? use.ru_minflt : 0;
}

// Wall and processor time of a measured stretch; Ms is negative when a
// call in it failed.
struct Timed {
    double Ms = -1;
    double CpuMs = 0;
    double Instructions = -1; // negative when the system does not count them
    int Syncs = 0;
};

long PeakKb()
{
    return PeakKbOf(QStringLiteral("/proc/self/status"));
}

// How the data file is replaced in the writes below.
enum class DataWrite {
    Plain,   // with system calls
    SaveFile // through the program's one way of writing a user file
};

// The same writes as an append of one draw, made plainly with system calls
// and the same care: the data file's bytes into a new file, synced, renamed
// over the old one and the folder synced; then in each view's file the
// header marked, the last record read, two records written and the header
// written again. The floor that the disk sets for an append, in wall and
// processor time. With DataWrite::SaveFile the data file goes through
// CheckedSaveFile instead (its own sync, link and rename, the old file let
// go on a thread): the floor of any append that saves the way every file of
// the program is saved.
Timed PlainAppend(const QString& dataFile, int16_t views, size_t record, DataWrite how)
{
    QFile data(dataFile);
    if (!data.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = data.readAll();
    data.close();
    std::vector<int> stats;
    for (int16_t v = 0; v < views; ++v) {
        const int fd =
            ::open(QFile::encodeName(CLottorData::StatPath(dataFile, v)).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return {};
        stats.push_back(fd);
    }
    const QByteArray target = QFile::encodeName(dataFile);
    const QByteArray temp = target + ".new";
    const QByteArray folder = QFile::encodeName(QFileInfo(dataFile).absolutePath());
    const char header[kStatHeaderLen] = {};
    std::vector<char> records(2 * record, 0);
    const auto recordAt = [&](off_t end) { return end - static_cast<off_t>(record); };

    const InstructionCount instructions;
    const int syncsStart = s_syncs;
    const double cpuStart = ProcessCpuNowMs();
    const auto start = Clock::now();
    bool ok = false;
    if (how == DataWrite::SaveFile) {
        ok = SaveWholeFile(dataFile, bytes).Ok;
    } else {
        const int out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ok = out >= 0 && ::write(out, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
             ::fsync(out) == 0;
        ok = out >= 0 && ::close(out) == 0 && ok && ::rename(temp.constData(), target.constData()) == 0;
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && dir >= 0 && ::fsync(dir) == 0 && ::close(dir) == 0;
    }
    for (const int fd : stats) {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        ok = ok && end > off_t(kStatHeaderLen + record) &&
             ::pwrite(fd, header, kStatHeaderLen, 0) == kStatHeaderLen &&
             ::pread(fd, records.data(), record, recordAt(end)) == off_t(record) &&
             ::pwrite(fd, records.data(), records.size(), recordAt(end)) == off_t(records.size()) &&
             ::pwrite(fd, header, kStatHeaderLen, 0) == kStatHeaderLen;
    }
    const double ms = MsSince(start);
    const double cpuMs = ProcessCpuNowMs() - cpuStart;
    const double counted = instructions.Read();
    const int syncs = s_syncs - syncsStart;
    for (const int fd : stats)
        ::close(fd);
    return ok ? Timed{ms, cpuMs, counted, syncs} : Timed{};
}

int Open(bool append, bool other)
{
    const auto start = Clock::now();
    auto game = std::make_unique<CLottorData>();
    if (game->OpenData(8, QString::fromLatin1(kSampleGamePath)))
        return 1;
    const double openMs = MsSince(start);
    if (!append && !other) {
        std::printf("ms=%.3f draws=%d\n", openMs, game->NumCount());
        return 0;
    }
    if (other) {
        SetOtherFilters(*game);
        const std::vector<int16_t> bet = {0, 1, 2, 3};
        const auto first = Clock::now();
        const bool passed = game->FilterOther(bet, game->NumCount());
        std::printf("ms=%.3f passed=%d\n", MsSince(first), passed ? 1 : 0);
        return 0;
    }
    std::vector<Draw> longer = GameHistory(*game);
    longer.push_back(Draw{longer.back().Issue + 1, {0, 4, 5, 6}});
    const long faultsStart = MinorFaults();
    std::optional<InstructionCount> appendCount(std::in_place);
    const int appendSyncsStart = s_syncs;
    const double appendCpuStart = ProcessCpuNowMs();
    const auto appendStart = Clock::now();
    if (game->Add(longer) != static_cast<int16_t>(longer.size()) || game->UpData())
        return 1;
    const double appendMs = MsSince(appendStart);
    const double appendCpuMs = ProcessCpuNowMs() - appendCpuStart;
    const int appendSyncs = s_syncs - appendSyncsStart;
    const long appendFaults = MinorFaults() - faultsStart;
    const double appendInstructions = appendCount->Read();
    appendCount.reset();
    // The plain writes right after the append, under the same conditions:
    // they start, as the append did, on files long written.
    SyncFileSystemOf(QFileInfo(game->FilePath()).absolutePath());
    const size_t record = static_cast<size_t>(game->StatView(0)->Layout()->RecLen());
    const Timed plain = PlainAppend(game->FilePath(), game->ViewCount(), record, DataWrite::Plain);
    SyncFileSystemOf(QFileInfo(game->FilePath()).absolutePath());
    const Timed saveFile = PlainAppend(game->FilePath(), game->ViewCount(), record, DataWrite::SaveFile);
    if (plain.Ms < 0 || saveFile.Ms < 0)
        return 1;
    // The plain writes left the views' files stale; the rebuild writes them
    // all again.
    const auto rebuildStart = Clock::now();
    if (game->ReStat())
        return 1;
    const double rebuildMs = MsSince(rebuildStart);
    std::printf(
        "ms=%.3f cpu_ms=%.3f faults=%ld rebuild_ms=%.3f plain_ms=%.3f plain_cpu_ms=%.3f save_file_ms=%.3f "
        "save_file_cpu_ms=%.3f syncs=%d plain_syncs=%d\n",
        appendMs, appendCpuMs, appendFaults, rebuildMs, plain.Ms, plain.CpuMs, saveFile.Ms, saveFile.CpuMs,
        appendSyncs, plain.Syncs);
    if (appendInstructions > 0 && plain.Instructions > 0)
        std::printf("instructions=%.0f plain_instructions=%.0f\n", appendInstructions, plain.Instructions);
    return 0;
}

int Rebuild(int32_t draws)
{
    QTemporaryDir dir;
    const StatHistory h = HistoryOf(draws);
    if (static_cast<int32_t>(h.Issues.size()) != draws)
        return 1;
    std::vector<std::unique_ptr<CStat>> owned;
    std::vector<CStat*> views;
    for (int16_t v = 0; v < CStat::kViewCount; ++v) {
        owned.push_back(std::make_unique<CStat>());
        if (!owned.back()->StatCreate(ThreeDigitHead(), dir.filePath(QStringLiteral("g.%1").arg(v)), v))
            return 1;
        views.push_back(owned.back().get());
    }
    const long before = PeakKb();
    const auto start = Clock::now();
    if (BuildStatViews(views, h.Issues, h.Numbers, 0))
        return 1;
    owned.clear(); // the files are closed
    const double ms = MsSince(start);
    const long after = PeakKb();
    const int64_t fileBytes = 37 + int64_t(draws + 1) * 6040;

    // The same bytes in 1 MiB blocks into eight fresh files, for scale.
    const std::vector<char> block(size_t(1) << 20, 'x');
    const auto writeStart = Clock::now();
    for (int v = 0; v < CStat::kViewCount; ++v) {
        QFile file(dir.filePath(QStringLiteral("plain.%1").arg(v)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return 1;
        for (int64_t left = fileBytes; left > 0; left -= int64_t(block.size()))
            file.write(block.data(), std::min<int64_t>(left, int64_t(block.size())));
    }
    const double writeMs = MsSince(writeStart);
    std::printf("ms=%.3f us_per_draw=%.3f block_write_us_per_draw=%.3f file_bytes_per_draw=%.1f "
                "peak_growth_bytes_per_draw=%.1f\n",
                ms, 1000 * ms / draws, 1000 * writeMs / draws, double(CStat::kViewCount * fileBytes) / draws,
                1024.0 * double(after - before) / draws);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    if (mode == QLatin1String("rebuild"))
        return Rebuild(args[2].toInt());
    if (mode == QLatin1String("seed")) {
        SetProgramFolder(args[2]);
        CLottoItem items;
        return SeedProgramFolder(items, SettingsFileState::NotRead) ? 0 : 1;
    }
    // A copy of the seeded folder, so that every run starts from the same
    // files; the copy is made, and written out, before the clock starts: a
    // user opens files written long before, not 400 MB still on their way
    // to the disk.
    QTemporaryDir dir;
    if (!CopyTree(args[2], dir.path()))
        return 1;
    SyncFileSystemOf(dir.path());
    SetProgramFolder(dir.path());
    if (mode == QLatin1String("open"))
        return Open(false, false);
    if (mode == QLatin1String("append"))
        return Open(true, false);
    if (mode == QLatin1String("other"))
        return Open(false, true);
    return 2;
}
