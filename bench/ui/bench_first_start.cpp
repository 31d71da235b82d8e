// The program's first start in an empty program folder, with the main
// window on screen (offscreen): the sample game seeded, its statistics built
// under the progress bar, then opened. Each start is paired with its own
// plain write of the same bytes in as many files, made right after it, the
// file system synced before each side; the figures are the spread
// (min/median/max) of the five pairs' ratios, in wall time and in processor
// time (the whole process's, worker threads included, against the writing
// thread's). Goals: processor time within 3 times the write's.
//
// And "重新生成分析数据" chosen from the menu of the started window, from
// the choice until the command is done (the statistics files complete, the
// windows refreshed); each rebuild paired in the same way with a write of
// the eight statistics files' bytes in 1 MiB blocks. Goal: within 1.1 times.

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "../paired.h"
#include "ui_bench_app.h"

#include "data/app_state.h"
#include "host/ui/app_context.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/ui/message_box.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_start.h"

namespace kelton {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// No message is expected; one that comes is answered at once.
class QuietBoxes : public IMessageBoxes {
public:
    QMessageBox::StandardButton Show(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                     QMessageBox::StandardButtons) override
    {
        ++Shown;
        return QMessageBox::Ok;
    }
    int Shown = 0;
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

void BM_FirstStartAgainstPlainWrite(benchmark::State& state)
{
    bench::EnsureApplication();
    const QString folderBefore = ProgramFolder();
    QuietBoxes boxes;
    const ScopedService<IMessageBoxes> answered(&boxes);
    const ScopedService<LottorLoader> loader(&OpenLottorFile);
    std::vector<double> starts;
    bench::PairedRatios wall;
    bench::PairedRatios cpu;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int run = 0; run < 5; ++run) {
            QTemporaryDir dir;
            SetProgramFolder(dir.path());
            double ms = 0;
            double cpuMs = 0;
            {
                AppContext context;
                InstallShellWindows(context.Windows, context.State);
                bench::SyncFileSystemOf(dir.path());
                const double cpuBefore = bench::ProcessCpuMs();
                const Clock::time_point start = Clock::now();
                // As main starts: the sample game is made while the main
                // window is built.
                BeginFirstStart(context.Windows);
                auto window = std::make_unique<MDIMain>(context);
                window->MDIForm_Load();
                ms = MsSince(start);
                cpuMs = bench::ProcessCpuMs() - cpuBefore;
                if (!context.State.Document.Game()) {
                    state.SkipWithError("the sample game did not open");
                    break;
                }
                context.State.Document.Close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const std::vector<qint64> sizes = FileSizes(dir.path());
            bytes = 0;
            for (qint64 size : sizes)
                bytes += size;
            bench::SyncFileSystemOf(dir.path());
            const bench::PlainWrite write = bench::PlainBlockWrite(sizes);
            starts.push_back(ms);
            wall.Add(ms, write.Ms);
            cpu.Add(cpuMs, write.CpuMs);
        }
    }
    SetProgramFolder(folderBefore);
    state.counters["first_start_ms"] = MedianOf(starts);
    wall.Report(state, "ratio");
    cpu.Report(state, "cpu_ratio");
    state.counters["MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["boxes"] = boxes.Shown;
}
BENCHMARK(BM_FirstStartAgainstPlainWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MenuRebuildAgainstPlainWrite(benchmark::State& state)
{
    bench::EnsureApplication();
    const QString folderBefore = ProgramFolder();
    QuietBoxes boxes;
    const ScopedService<IMessageBoxes> answered(&boxes);
    const ScopedService<LottorLoader> loader(&OpenLottorFile);
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    std::vector<double> rebuilds;
    bench::PairedRatios wall;
    {
        AppContext context;
        InstallShellWindows(context.Windows, context.State);
        BeginFirstStart(context.Windows);
        auto window = std::make_unique<MDIMain>(context);
        window->MDIForm_Load();
        QCoreApplication::processEvents();
        QAction* command = window->Entry(MainCommand::DataRefresh);
        if (!context.State.Document.Game() || !command || !command->isEnabled()) {
            state.SkipWithError("the sample game did not open");
        } else {
            std::vector<qint64> sizes;
            for (const qint64 size : FileSizes(dir.path() + QStringLiteral("/Lottor"))) {
                if (size > 1024 * 1024)
                    sizes.push_back(size); // the statistics files
            }
            for (auto _ : state) {
                for (int run = 0; run < 5; ++run) {
                    bench::SyncFileSystemOf(dir.path());
                    const Clock::time_point start = Clock::now();
                    command->trigger();
                    const double ms = MsSince(start);
                    QCoreApplication::processEvents();
                    bench::SyncFileSystemOf(dir.path());
                    rebuilds.push_back(ms);
                    wall.Add(ms, bench::PlainBlockWrite(sizes).Ms);
                }
            }
        }
        context.State.Document.Close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetProgramFolder(folderBefore);
    state.counters["rebuild_ms"] = MedianOf(rebuilds);
    wall.Report(state, "ratio");
    state.counters["boxes"] = boxes.Shown;
}
BENCHMARK(BM_MenuRebuildAgainstPlainWrite)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelton
