// Typing on a slow disk, one that takes 10 ms for every write to a file and
// every sync: 40 characters typed key by key into the formula editor, and
// five amounts of eight characters into the prize table of "中奖查询", over a
// copy of the sample game (its data file as a user's is), each key timed
// from its press until the window has taken it in and repainted; then the
// box is left (the keyboard goes to the tree, the amount's editor to
// "查询"), timed the same way. Against the same keys typed into a bare
// QPlainTextEdit or QLineEdit.
//
// Counters: key_min_ms, key_median_ms and key_max_ms over every key of the
// run, each key's own work; lag_median_ms and lag_max_ms, the lag a user
// feels: from the moment a typist at 8 keys a second pressed a key until
// the window showed it, the wait behind the keys before it included (a key
// that takes longer than the gap to the next holds that one up);
// leave_ms, the median time of leaving the box (its write included);
// saves, the data-file saves of one pass (keys and leaving), three syncs
// each; base_key_median_ms and base_lag_max_ms, the bare control's.
// Goal: no key shown later than 50 ms after its press, one save a
// finished edit.
//
// The slow disk is the program's own: this file stands in for write(),
// fsync() and fdatasync() for the whole process, and while a pass runs each
// of them on a regular file waits 10 ms before it goes to the system.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../sample_game.h"
#include "plain_baselines.h"
#include "ui_bench_app.h"

#include "data/app_state.h"
#include "data/lottor_data.h"
#include "formula/ui/way_form.h"
#include "platform/program_folder.h"
#include "platform/ui/flex_grid.h"
#include "results/ui/hit_query_form.h"

namespace kelton::bench {
namespace {

std::atomic<bool> s_slowDisk = false;
std::atomic<int> s_syncs = 0;

// Waits as the slow disk does, for a regular file while a pass runs.
void SlowDiskWait(int fd)
{
    struct stat st {};
    if (s_slowDisk.load() && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The slow disk for the life of the guard.
class SlowDisk {
public:
    SlowDisk() { s_slowDisk = true; }
    ~SlowDisk() { s_slowDisk = false; }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;
};

} // namespace
} // namespace kelton::bench

extern "C" ssize_t write(int fd, const void* buf, size_t count)
{
    kelton::bench::SlowDiskWait(fd);
    return static_cast<ssize_t>(::syscall(SYS_write, fd, buf, count));
}

extern "C" int fsync(int fd)
{
    kelton::bench::SlowDiskWait(fd);
    ++kelton::bench::s_syncs;
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    kelton::bench::SlowDiskWait(fd);
    ++kelton::bench::s_syncs;
    return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

namespace kelton {
namespace {

using bench::Clock;
using bench::MsSince;

// 40 characters of a formula, typed one by one.
const QString kFormula = QStringLiteral("Num(1,3,1)+Num(2,3,1)+Num(3,3,1)+Bal(0,9");
constexpr int kAmounts = 5;       // of eight characters each
constexpr double kKeyGapMs = 125; // 8 keys a second

// A copy of the sample game (its data file and statistics) of its own, open
// in a document, with one formula.
struct TypingGame {
    AppState State;

    static TypingGame* Get(benchmark::State& state)
    {
        static const std::unique_ptr<TypingGame> made = [&]() -> std::unique_ptr<TypingGame> {
            bench::EnsureApplication();
            auto sample = std::make_shared<CLottorData>();
            if (!bench::OpenSample(state, *sample))
                return nullptr;
            const QString from = sample->FilePath();
            sample.reset();
            const QString to = ProgramPath(QStringLiteral("Lottor/typing"));
            for (int16_t v = -1; v < CLottorData::kMaxViews; ++v) {
                const QString source = v < 0 ? from : CLottorData::StatPath(from, v);
                const QString target = v < 0 ? to : CLottorData::StatPath(to, v);
                QFile::remove(target);
                if (QFile::exists(source) && !QFile::copy(source, target))
                    return nullptr;
            }
            auto w = std::make_unique<TypingGame>();
            auto game = std::make_shared<CLottorData>();
            if (game->OpenData(8, to))
                return nullptr;
            const int16_t bm = game->HeadData.BM;
            w->State.Document.Open(std::move(game), bm);
            if (!w->State.Document.AddFormulaGroup(QStringLiteral("基准"),
                                                   {{QStringLiteral("f"), QString(), 0, QString()}}))
                return nullptr;
            return w;
        }();
        if (!made)
            state.SkipWithError("the copy of the sample game could not be had");
        return made.get();
    }
};

// A character typed into the focus widget as the keyboard sends it.
void TypeKey(QWidget* into, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(into, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(into, &release);
}

// The times of typed keys: each key's own work, and the lag the typist
// felt.
struct KeyTimes {
    std::vector<double> Work;
    std::vector<double> Lag;
};

// Types text key by key into a control that has the keyboard, timing each
// key until the window has taken it in and shown it. The typist presses a
// key every kKeyGapMs; a key pressed while the window still works on the
// one before waits for it, so its lag is its wait and its own work.
void TypeTimed(QWidget* into, const QString& text, KeyTimes& times)
{
    double pressed = 0; // when the typist pressed this key, from the first
    double shown = 0;   // when the window had shown the key before
    for (const QChar c : text) {
        const auto start = Clock::now();
        TypeKey(into, c);
        bench::Settle();
        const double took = MsSince(start);
        shown = std::max(shown, pressed) + took;
        times.Work.push_back(took);
        times.Lag.push_back(shown - pressed);
        pressed += kKeyGapMs;
    }
}

// The same keys typed into a bare control, shown and active on its own, on
// the slow disk too.
void TypeTimedInto(QWidget& plain, const QString& text, KeyTimes& times)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&plain))
        edit->clear();
    else if (auto* line = qobject_cast<QLineEdit*>(&plain))
        line->clear();
    plain.show();
    bench::SettleShown(plain);
    QApplication::setActiveWindow(&plain);
    plain.setFocus();
    bench::Settle();
    const bench::SlowDisk slow;
    TypeTimed(&plain, text, times);
    plain.hide();
}

void Report(benchmark::State& state, const KeyTimes& keys, const std::vector<double>& leave,
            const KeyTimes& base, int saves, int passes)
{
    if (keys.Work.empty() || base.Lag.empty())
        return;
    state.counters["key_min_ms"] = *std::min_element(keys.Work.begin(), keys.Work.end());
    state.counters["key_median_ms"] = bench::MedianMs(keys.Work);
    state.counters["key_max_ms"] = *std::max_element(keys.Work.begin(), keys.Work.end());
    state.counters["lag_median_ms"] = bench::MedianMs(keys.Lag);
    state.counters["lag_max_ms"] = *std::max_element(keys.Lag.begin(), keys.Lag.end());
    state.counters["leave_ms"] = bench::MedianMs(leave);
    state.counters["saves"] = passes > 0 ? double(saves) / 3 / passes : 0;
    state.counters["base_key_median_ms"] = bench::MedianMs(base.Work);
    state.counters["base_lag_max_ms"] = *std::max_element(base.Lag.begin(), base.Lag.end());
}

void BM_TypingFormulaOnASlowDisk(benchmark::State& state)
{
    TypingGame* g = TypingGame::Get(state);
    if (!g)
        return;
    FWay form(g->State.Document);
    form.resize(form.sizeHint());
    form.show();
    bench::SettleShown(form);
    QApplication::setActiveWindow(&form);
    bench::Settle();
    const WayControls& ui = form.Controls();
    QTreeWidgetItem* group = ui.TreWay->topLevelItem(ui.TreWay->topLevelItemCount() - 1);
    if (!group || group->childCount() != 1) {
        state.SkipWithError("the formula tree does not hold the formula");
        return;
    }
    ui.TreWay->setCurrentItem(group->child(0));
    bench::Settle();

    QPlainTextEdit plain;
    plain.resize(ui.txtWay->size());

    KeyTimes keys, base;
    std::vector<double> leave;
    int saves = 0;
    int passes = 0;
    for (auto _ : state) {
        // The box emptied and the keyboard in it, as the pass before left it.
        QApplication::setActiveWindow(&form);
        ui.txtWay->setFocus();
        ui.txtWay->clear();
        ui.TreWay->setFocus();
        ui.txtWay->setFocus();
        bench::Settle();
        if (!ui.txtWay->hasFocus()) {
            state.SkipWithError("the editor does not have the keyboard");
            return;
        }
        const auto start = Clock::now();
        const int syncs = bench::s_syncs.load();
        {
            const bench::SlowDisk slow;
            TypeTimed(ui.txtWay, kFormula, keys);
            const auto left = Clock::now();
            ui.TreWay->setFocus();
            bench::Settle();
            leave.push_back(MsSince(left));
        }
        saves += bench::s_syncs.load() - syncs;
        ++passes;
        state.SetIterationTime(MsSince(start) / 1000);
        if (form.Controls().txtWay->toPlainText() != kFormula) {
            state.SkipWithError("the editor did not take the keys");
            return;
        }

        TypeTimedInto(plain, kFormula, base);
    }
    Report(state, keys, leave, base, saves, passes);
}

void BM_TypingPrizesOnASlowDisk(benchmark::State& state)
{
    TypingGame* g = TypingGame::Get(state);
    if (!g)
        return;
    fHitQuery form(g->State.Document);
    form.Form_Load();
    form.show();
    bench::SettleShown(form);
    QApplication::setActiveWindow(&form);
    bench::Settle();
    CFlexGrid* prizes = form.msgHitMod();

    QLineEdit plain;

    static int amount = 0; // each amount typed differs from the one stored
    KeyTimes keys, base;
    std::vector<double> leave;
    int saves = 0;
    int passes = 0;
    for (auto _ : state) {
        double start = 0;
        int syncs = 0;
        for (int a = 0; a < kAmounts; ++a) {
            // A click on the amount: its editor shows with the text selected.
            QApplication::setActiveWindow(&form);
            prizes->SetRow(1 + a % 3);
            prizes->SetCol(1);
            form.msgHitMod_Click();
            bench::Settle();
            form.TxtMsg()->selectAll();
            if (!form.TxtMsg()->hasFocus()) {
                state.SkipWithError("the amount's editor does not have the keyboard");
                return;
            }
            const QString text = QString::number(100000 + 7 * ++amount) + QStringLiteral(".5");
            const auto begun = Clock::now();
            syncs = bench::s_syncs.load();
            {
                const bench::SlowDisk slow;
                TypeTimed(form.TxtMsg(), text, keys);
                const auto left = Clock::now();
                form.CmdQuery()->setFocus();
                bench::Settle();
                leave.push_back(MsSince(left));
            }
            saves += bench::s_syncs.load() - syncs;
            start += MsSince(begun);
            if (prizes->TextMatrix(1 + a % 3, 1) != text) {
                state.SkipWithError("the prize table did not take the amount");
                return;
            }

            TypeTimedInto(plain, text, base);
        }
        ++passes;
        state.SetIterationTime(start / 1000);
    }
    Report(state, keys, leave, base, saves, passes);
}

BENCHMARK(BM_TypingFormulaOnASlowDisk)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingPrizesOnASlowDisk)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelton
