/*
 * Times the parse of a long value text into a set (StrToRange over 0..32767) and the writing of a
 * set back to text (RangeToStr), at 100 and 5000 items, counted as items per second.
 */
#include <benchmark/benchmark.h>

#include <QString>

#include "data/value_set.h"

namespace {

// Every third item is a single number and the others are ranges, each followed by a space; for
// example, i = 1 gives low 37 and "37-38".
QString LongValueText(int items)
{
    QString text;
    for (int i = 0; i < items; ++i) {
        const int low = (i * 37) % 30000;
        text += (i % 3 == 0) ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(low + i % 17);
        text += QLatin1Char(' ');
    }
    return text;
}

void BM_StrToRange(benchmark::State& state)
{
    const QString text = LongValueText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(kelton::StrToRange(text, 0, 32767));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StrToRange)->Arg(100)->Arg(5000);

void BM_RangeToStr(benchmark::State& state)
{
    // The set is built once, outside the loop, so only RangeToStr is timed.
    const kelton::ValueSet set =
        kelton::StrToRange(LongValueText(static_cast<int>(state.range(0))), 0, 32767);
    for (auto _ : state)
        benchmark::DoNotOptimize(kelton::RangeToStr(set));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RangeToStr)->Arg(100)->Arg(5000);

} // namespace
