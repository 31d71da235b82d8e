// The analysis views of view 0 over the whole sample history: what each
// view computes against the statistics reads it stands on, made straight
// on the view (the records read through CStat, nothing computed).
//
// Counters: reads_ms, the reads alone per pass, and ratio, the view's
// computation over the reads (goal: 5 or less).

#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

#include "analysis/indicator_series.h"
#include "analysis/miss_stats.h"
#include "analysis/ranking.h"
#include "analysis/relation_matrix.h"
#include "data/app_state.h"
#include "engine/stat.h"
#include "sample_game.h"

namespace kelton {
namespace {

using Clock = std::chrono::steady_clock;

// Times the view and its reads in turn, each iteration.
void Compare(benchmark::State& state, const std::function<void(const CStat&)>& view,
             const std::function<void(const CStat&)>& reads)
{
    // If the sample game cannot be opened, the benchmark ends here and no pass runs.
    CLottorData game;
    if (!bench::OpenSample(state, game))
        return;
    // Every benchmark in this file measures the first statistics view of the opened game.
    const CStat& stat = *game.StatView(0);
    double viewSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        // Only the span from t0 to t1 goes into viewSeconds, so the view's time is measured apart
        // from the reads.
        const auto t0 = Clock::now();
        view(stat);
        const auto t1 = Clock::now();
        // Pausing keeps the reads out of the time the benchmark library reports, so each
        // iteration's reported time is the view alone; the reads are clocked separately into
        // readSeconds.
        state.PauseTiming();
        const auto t2 = Clock::now();
        reads(stat);
        readSeconds += std::chrono::duration<double>(Clock::now() - t2).count();
        state.ResumeTiming();
        viewSeconds += std::chrono::duration<double>(t1 - t0).count();
    }
    // records is the number of draws in the view, which is the history every view and read walks
    // over.
    state.counters["records"] = stat.BallCount();
    // reads_ms averages the reads over the passes; for example, 0.5 s of reads over 50 passes
    // gives 10 ms.
    state.counters["reads_ms"] = readSeconds / static_cast<double>(state.iterations()) * 1e3;
    // ratio compares the summed view time with the summed read time; for example, 0.6 s of view
    // time against 0.15 s of reads gives 4, which is within the goal of 5.
    state.counters["ratio"] = viewSeconds / readSeconds;
}

// Index of the newest draw; for example, a history of 1,000 draws gives 999.
int32_t Last(const CStat& s)
{
    return s.BallCount() - 1;
}

void BM_RankingChart(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            // The chart is built for each of eight kinds, each over the rank area 0 to 9 at the
            // newest draw.
            for (int16_t kind = 0; kind < 8; ++kind)
                benchmark::DoNotOptimize(RankChart(s, SecondaryDraws(), kind, Last(s), RankArea{0, 9}, true,
                                                   QStringLiteral("号码")));
        },
        [](const CStat& s) {
            for (int16_t kind = 0; kind < 8; ++kind) {
                // For each kind and rank, the inner Stat result becomes an argument of the outer
                // Stat, so every rank costs two dependent reads.
                for (int16_t r = 0; r <= 9; ++r)
                    benchmark::DoNotOptimize(s.Stat(Last(s), 0, s.Stat(Last(s), 0, r, kind, 2), kind, 0));
            }
        });
}
BENCHMARK(BM_RankingChart)->Unit(benchmark::kMillisecond);

void BM_TrendSeries(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            ChartData data;
            // The trend view gets a one-element kind list, and its reads pair each draw's name
            // with that same kind's filter value.
            const int16_t kind[] = {1};
            benchmark::DoNotOptimize(GetFilterArray(s, SecondaryDraws(), kind, 0, Last(s), data));
        },
        [](const CStat& s) {
            for (int32_t r = 0; r <= Last(s); ++r) {
                benchmark::DoNotOptimize(s.NumName(r));
                benchmark::DoNotOptimize(s.Filter(r, 1));
            }
        });
}
BENCHMARK(BM_TrendSeries)->Unit(benchmark::kMillisecond);

void BM_CycleSeries(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            ChartData data;
            benchmark::DoNotOptimize(GetCycleArray(s, 0, Last(s), data));
        },
        [](const CStat& s) {
            for (int32_t r = 0; r <= Last(s); ++r) {
                benchmark::DoNotOptimize(s.NumName(r));
                // The cycle view stands on kind 19 and each draw's cycle count, so the reads take
                // both alongside the name.
                benchmark::DoNotOptimize(s.Filter(r, 19));
                benchmark::DoNotOptimize(s.CycleCount(r));
            }
        });
}
BENCHMARK(BM_CycleSeries)->Unit(benchmark::kMillisecond);

void BM_MissOfSums(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            // The range comes from the game's head for kind 1, and its slot counts feed all four
            // miss statistics, 0 to 3.
            const MissRange range = KindRange(*s.HeadData(), 1);
            const MissCounts c = CountMisses(KindSlots(s, 1, range, 0, Last(s)), range.Count());
            for (int k = 0; k < 4; ++k) {
                const auto stat = static_cast<MissStat>(k);
                benchmark::DoNotOptimize(
                    MissChart(MissValues(c, stat), stat, range.Low, QStringLiteral("和值")));
            }
        },
        [](const CStat& s) {
            // The reads walk from the draw before the newest back to the first, taking kind 1 at
            // each.
            for (int32_t r = Last(s) - 1; r >= 0; --r)
                benchmark::DoNotOptimize(s.Filter(r, 1));
        });
}
BENCHMARK(BM_MissOfSums)->Unit(benchmark::kMillisecond);

void BM_MissOfPairs(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            // The pair view combines the ranges of kinds 12 and 13, and the counts cover every
            // slot of the pair.
            const MissRange a = KindRange(*s.HeadData(), 12);
            const MissRange b = KindRange(*s.HeadData(), 13);
            const MissCounts c = CountMisses(PairSlots(s, 12, a, 13, b, 0, Last(s)), PairSlotCount(a, b));
            const QString name = PairSeriesName(QStringLiteral("A"), a, QStringLiteral("B"), b);
            // This view charts five miss statistics, 0 to 4, where the sums view charts four.
            for (int k = 0; k < 5; ++k) {
                const auto stat = static_cast<MissStat>(k);
                benchmark::DoNotOptimize(MissChart(MissValues(c, stat), stat, 0, name));
            }
        },
        [](const CStat& s) {
            for (int32_t r = Last(s) - 1; r >= 0; --r) {
                benchmark::DoNotOptimize(s.Filter(r, 12));
                benchmark::DoNotOptimize(s.Filter(r, 13));
            }
        });
}
BENCHMARK(BM_MissOfPairs)->Unit(benchmark::kMillisecond);

void BM_CombinedIndicatorTable(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            // Column 0 is skipped, and every other column is computed for every draw.
            const int cols = IndicatorTableCols(*s.HeadData());
            for (int32_t r = 0; r <= Last(s); ++r) {
                for (int c = 1; c < cols; ++c)
                    benchmark::DoNotOptimize(IndicatorTableValue(s, SecondaryDraws(), r, c, 1));
            }
        },
        [](const CStat& s) {
            for (int32_t r = 0; r <= Last(s); ++r) {
                // Per draw, the reads take the three position numbers and all 43 filter kinds, 0
                // to 42.
                for (int16_t p = 3; p >= 1; --p)
                    benchmark::DoNotOptimize(s.Num(r, p));
                for (int16_t k = 0; k < 43; ++k)
                    benchmark::DoNotOptimize(s.Filter(r, k));
            }
        });
}
BENCHMARK(BM_CombinedIndicatorTable)->Unit(benchmark::kMillisecond);

// The relation view counts from the view's number table; its reads are the
// numbers of every draw through Num.
void BM_RelationMatrix(benchmark::State& state)
{
    Compare(
        state,
        [](const CStat& s) {
            // One matrix is built per relation kind, each over the whole history.
            for (int16_t kind = 0; kind < kRelationKinds; ++kind)
                benchmark::DoNotOptimize(GetPairMatrix(s, 0, Last(s), kind));
        },
        [](const CStat& s) {
            // The number reads are repeated once per relation kind, so that the floor walks the
            // history as often as the view does.
            for (int16_t kind = 0; kind < kRelationKinds; ++kind) {
                for (int32_t r = 0; r < Last(s); ++r) {
                    for (int16_t p = 1; p <= 3; ++p)
                        benchmark::DoNotOptimize(s.Num(r, p));
                }
            }
        });
}
BENCHMARK(BM_RelationMatrix)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelton
