#include "engine/stat_views.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/msg_service.h"
#include "data/lottor_head.h"
#include "engine/stat.h"
#include "engine/stat_edit.h"
#include "engine/view_numbers.h"
#include "platform/huge_pages.h"

namespace kelton {

namespace {

// How often a worker tells the calling thread how far it got.
constexpr int32_t kPublishEvery = 64;
// Fewer records than this are built in turn: starting the threads would
// cost more than they save.
constexpr int32_t kRecordsWorthThreads = 256;

// The key rows of the transformed views 1..views-1, every record's, in one
// block: for a long history it comes on the kernel's large pages, a few
// page faults where rows of their own would take one for every 4 KiB.
class KeyRowsBlock {
public:
    KeyRowsBlock(size_t views, size_t rowsPerView)
        : m_perView(rowsPerView), m_rows(views > 1 ? (views - 1) * rowsPerView : 0)
    {
    }
    int16_t* Of(size_t v) { return m_rows.data() + (v - 1) * m_perView; }
    std::span<const int16_t> Rows(size_t v) const { return {m_rows.data() + (v - 1) * m_perView, m_perView}; }

private:
    size_t m_perView;
    std::vector<int16_t, HugePageAllocator<int16_t>> m_rows;
};

// The keys of the transformed views in record j of view 0: StatAll(kind, 0,
// v) less the row's smallest entry, as StatArray reads them back.
void CaptureKeys(const StatRecordView& rec, size_t views, size_t n, int32_t j, KeyRowsBlock& keys)
{
    for (size_t v = 1; v < views; ++v) {
        const int kind = ViewStatKind(static_cast<int16_t>(v));
        int16_t least = rec.StatAll(kind, 0, 0);
        for (size_t x = 1; x < n; ++x)
            least = std::min(least, rec.StatAll(kind, 0, static_cast<int>(x)));
        int16_t* row = keys.Of(v) + static_cast<size_t>(j) * n;
        for (size_t x = 0; x < n; ++x)
            row[x] = static_cast<int16_t>(rec.StatAll(kind, 0, static_cast<int>(x)) - least);
    }
}

// The draws of a build: the whole history (the keys of a view are worked
// out from every draw before a record) and where the build starts.
struct BuildHistory {
    std::span<const int16_t> Numbers; // every draw's
    size_t Stride = 0;
    int BcMain = 0;
    int32_t Start = 0;
};

// One view after the other on the calling thread, through StatEdit (or
// StatCheck). A record a view cannot take fails the build, and the views
// after it are checked (never written) up to that record, each stopping at
// an earlier one it cannot take: the first record any view cannot take is
// found, as when the views are built side by side, and every view's
// Overflow() is of this build. Any other failure stops at once.
bool BuildInTurn(std::span<CStat* const> views, std::span<const int32_t> names, std::span<const int16_t> nums,
                 int32_t count, const BuildHistory& history, size_t n, StatBuildMode mode)
{
    const int32_t sStart = history.Start;
    KeyRowsBlock keys(views.size(), static_cast<size_t>(count) * n);
    int32_t j = 0;
    auto capture = [&](const StatRecordView& rec) { CaptureKeys(rec, views.size(), n, j++, keys); };
    const bool check = mode == StatBuildMode::CheckOnly;
    auto edit = [&](CStat& view, std::span<const int16_t> rows, const CStat::RecordObserver& onRecord) {
        return check ? view.StatCheck(names, nums, rows, count, sStart, onRecord)
                     : view.StatEdit(names, nums, rows, count, sStart, onRecord);
    };
    size_t failed = 0;
    while (failed < views.size() &&
           !edit(*views[failed], failed == 0 ? std::span<const int16_t>() : keys.Rows(failed),
                 failed == 0 ? capture : CStat::RecordObserver()))
        ++failed;
    if (failed == views.size())
        return false;
    if (!views[failed]->Overflow().Any())
        return true;
    // The records of this build up to the one no view took so far, that
    // one the last, checked as the next issue's: the records before it are
    // those of the whole history, and one a view cannot take is earlier.
    int32_t upTo = views[failed]->Overflow().Record - sStart + 1;
    std::vector<int16_t> ownKeys;
    for (size_t v = failed + 1; v < views.size(); ++v) {
        std::span<const int16_t> rows = keys.Rows(v).first(static_cast<size_t>(upTo) * n);
        // View 0 stopped short of the keys: the view works them out from
        // the draws before the last record.
        if (failed == 0) {
            ownKeys.resize(static_cast<size_t>(upTo) * n);
            if (!ViewKeyRows(static_cast<int16_t>(v), history.Numbers, sStart + upTo - 1, history.Stride,
                             history.BcMain, static_cast<int>(n), sStart, ownKeys.data()))
                return true;
            rows = ownKeys;
        }
        if (views[v]->StatCheck(names.first(static_cast<size_t>(upTo)),
                                nums.first(static_cast<size_t>(upTo - 1) * history.Stride), rows, upTo,
                                sStart) &&
            views[v]->Overflow().Any())
            upTo = std::min(upTo, views[v]->Overflow().Record - sStart + 1);
    }
    return true;
}

} // namespace

bool BuildStatViews(std::span<CStat* const> views, std::span<const int32_t> issues,
                    std::span<const int16_t> numbers, int32_t sStart, StatBuildMode mode)
{
    // The core count is read from the system each time: only asked for when
    // there are records enough.
    const bool worth = static_cast<int64_t>(issues.size()) - sStart + 1 >= kRecordsWorthThreads &&
                       std::thread::hardware_concurrency() > 1;
    return BuildStatViews(views, issues, numbers, sStart, worth ? CStat::kViewCount : 1, mode);
}

bool BuildStatViews(std::span<CStat* const> views, std::span<const int32_t> issues,
                    std::span<const int16_t> numbers, int32_t sStart, int workers, StatBuildMode mode)
{
    if (views.empty() || views.size() > static_cast<size_t>(CStat::kViewCount) || !views[0] ||
        !views[0]->Layout())
        return true;
    const int32_t draws = static_cast<int32_t>(issues.size());
    if (sStart < 0 || sStart > draws)
        return true;
    const int32_t count = draws - sStart + 1;
    const auto& layout = *views[0]->Layout();
    const size_t stride = static_cast<size_t>(layout.BM() + 1);
    const size_t n = static_cast<size_t>(layout.Values());
    // Only the draws from sStart on are read: the records before them hold
    // the numbers the builder looks back at.
    if (numbers.size() < static_cast<size_t>(draws) * stride ||
        !DrawsFit(numbers.subspan(static_cast<size_t>(sStart) * stride), draws - sStart, stride,
                  layout.BcMain(), static_cast<int>(n)))
        return true;
    for (size_t v = 1; v < views.size(); ++v) {
        if (!views[v] || views[v]->DataIndex() != static_cast<int16_t>(v) || !views[v]->Layout() ||
            views[v]->Layout()->Values() != layout.Values())
            return true;
    }

    // The builder's inputs: the draws from sStart on and the next issue (0).
    std::vector<int32_t> names(issues.begin() + sStart, issues.end());
    names.push_back(0);
    const std::span<const int16_t> nums =
        numbers.subspan(static_cast<size_t>(sStart) * stride, static_cast<size_t>(draws - sStart) * stride);
    if (workers <= 1 || views.size() == 1)
        return BuildInTurn(views, names, nums, count,
                           {numbers, stride, static_cast<int>(layout.BcMain()), sStart}, n, mode);

    KeyRowsBlock keys(views.size(), static_cast<size_t>(count) * n);
    const std::span<const int16_t> none;
    for (size_t v = 0; v < views.size(); ++v) {
        const std::span<const int16_t> rows = v == 0 ? none : keys.Rows(v);
        if (!views[v]->CheckEditInput(names, nums, rows, count, sStart))
            return true;
    }

    // What the workers and the calling thread share, under one lock: how
    // far every view's records are, and whether they are done. Each
    // transformed view works out its keys from the draws itself, so no
    // view waits for another.
    struct Lane {
        CStat::EditRun Run;
        int32_t Built = 0;
        bool Finished = false;
        // Stopped short of its end by a record another view cannot take
        // (the worker's own).
        bool Stopped = false;
        bool Ok = false;
    };
    std::array<Lane, CStat::kViewCount> lanes;
    std::mutex lock;
    std::condition_variable changed;
    // The records from this one on are not built. A view that cannot take
    // a record stops the others past it only: a view that cannot take an
    // earlier one still comes to it, so that the first record any view
    // cannot take is found, whichever thread gets there first. Any other
    // failure stops every view at once.
    std::atomic<int32_t> stopAt = INT32_MAX;
    const auto stopFrom = [&stopAt](int32_t j) {
        int32_t at = stopAt.load();
        while (j < at && !stopAt.compare_exchange_weak(at, j)) {
        }
    };
    const size_t viewCount = views.size();
    // The lane the calling thread sleeps on, if any: only its news wake
    // it, so that it is not woken for every step of every view.
    constexpr size_t kNoLane = CStat::kViewCount;
    size_t waitingFor = kNoLane;

    auto publish = [&](size_t lane, auto&& update) {
        bool wake = false;
        {
            std::lock_guard guard(lock);
            update();
            wake = waitingFor == lane;
        }
        if (wake)
            changed.notify_all();
    };
    auto waitOn = [&](std::unique_lock<std::mutex>& guard, size_t lane, auto&& done) {
        waitingFor = lane;
        changed.wait(guard, done);
        waitingFor = kNoLane;
    };

    size_t begun = 0;
    bool failed = false;
    for (; begun < viewCount && !failed; ++begun) {
        Lane& lane = lanes[begun];
        CStat::EditRun& run = lane.Run;
        run.Names = names;
        run.Nums = nums;
        run.Keys = begun == 0 ? none : keys.Rows(begun);
        run.Count = count;
        run.Start = sStart;
        run.Dry = mode == StatBuildMode::CheckOnly;
        run.BeforeRecord = [&, begun](int32_t j) {
            if (j < stopAt.load(std::memory_order_relaxed))
                return true;
            lanes[begun].Stopped = true;
            return false;
        };
        run.AfterRecord = [&, begun](int32_t j, const StatRecordView&) {
            if ((j + 1) % kPublishEvery == 0 || j + 1 == count)
                publish(begun, [&] { lanes[begun].Built = j + 1; });
        };
        failed = !views[begun]->BeginEdit(run);
    }
    if (failed) {
        for (size_t v = 0; v < begun; ++v)
            views[v]->EndEdit(lanes[v].Run, false);
        return true;
    }

    std::vector<std::jthread> threads;
    threads.reserve(viewCount);
    for (size_t v = 0; v < viewCount; ++v) {
        threads.emplace_back([&, v] {
            const bool ok =
                (v == 0 || ViewKeyRows(static_cast<int16_t>(v), numbers, draws, stride, layout.BcMain(),
                                       static_cast<int>(n), sStart, keys.Of(v))) &&
                views[v]->BuildRecords(lanes[v].Run);
            // A view stopped by another's record stops nobody: each view
            // still comes to the record it was stopped at.
            if (!ok && !lanes[v].Stopped) {
                const std::optional<StatRecordBuilder>& builder = lanes[v].Run.Builder;
                const bool overflowed = builder && builder->Overflow().Any();
                stopFrom(overflowed ? builder->Overflow().Record - sStart + 1 : 0);
            }
            publish(v, [&] {
                lanes[v].Finished = true;
                lanes[v].Ok = ok;
            });
        });
    }

    // The calling thread: the progress of each view in turn, one step and
    // one pass through the event loop per record, then the view's end.
    size_t ended = 0;
    for (; ended < viewCount && !failed; ++ended) {
        CStat& view = *views[ended];
        Lane& lane = lanes[ended];
        CMsg& msg = view.m_head->msg;
        const QString step =
            mode == StatBuildMode::CheckOnly ? QStringLiteral("检查") : QStringLiteral("统计");
        MsgProgressGuard progress(msg, step + CStat::ViewName(view.DataIndex()), count, 0, 0, false);
        msg.DoEvents();
        for (int32_t j = 0; j < count;) {
            int32_t built = 0;
            bool finished = false;
            {
                std::unique_lock guard(lock);
                waitOn(guard, ended, [&] { return lane.Built > j || lane.Finished; });
                built = lane.Built;
                finished = lane.Finished;
            }
            for (; j < built; ++j) {
                msg.prgValue(j);
                msg.DoEvents();
            }
            if (finished && j >= built)
                break;
        }
        {
            std::unique_lock guard(lock);
            waitOn(guard, ended, [&] { return lane.Finished; });
            failed = !lane.Ok;
        }
        if (!view.EndEdit(lane.Run, !failed))
            failed = true;
    }
    if (failed) {
        // Views still running after a record one of them cannot take go on
        // to that record and stop there; any other failure (a view's end
        // here) stops them at once.
        if (stopAt.load() == INT32_MAX)
            stopFrom(0);
        threads.clear(); // joins
        for (size_t v = ended; v < viewCount; ++v)
            views[v]->EndEdit(lanes[v].Run, false);
    }
    return failed;
}

} // namespace kelton
