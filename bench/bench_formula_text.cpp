// Formula texts at the scale a game may hold them, as the formula window
// works on them, each against the plainest work on the same text in the same
// run:
// - the size of a game's definition, formulas included, counted before an
//   edit, a new formula or an import is stored: over a definition of 32 MB
//   (what one import of the largest formula file read gives), against the
//   same text made and encoded to GBK, as the data file's write does;
// - a formula of 32 MB cleaned as it is stored (CleanFormulaText), against a
//   copy of it.
// Counter: ratio, the work over its baseline.

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "data/formula_store.h"
#include "data/lottor_head.h"
#include "platform/gbk.h"

namespace kelton {
namespace {

// 800 formulas of 40 lines of 40 characters, one line of them Chinese, with
// names: 32 MB.
CLottorHead& LargeDefinition()
{
    static CLottorHead head = [] {
        CLottorHead h;
        h.SetHeadStr(QStringLiteral("[LOTTONAME]\r\n3D\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
        h.WayGroupAdd(QStringLiteral("大量公式"));
        QString formula;
        for (int line = 0; line < 40; ++line)
            formula +=
                (line == 0 ? QStringLiteral("'杀号和值跨度组选胆码，上期重号与邻号。") +
                                 QString(20, QLatin1Char('x'))
                           : QStringLiteral("a%1=Num(1,3,1)|Sor(0,6,0,2)!Fil(1,0)+Cyc(2)").arg(line % 10)) +
                QStringLiteral("\r\n");
        for (int i = 0; i < 800; ++i) {
            QString text = formula;
            text[text.size() - 3] = QChar(u'0' + i % 10); // each its own text
            h.WayAdd(0, QStringLiteral("公式%1").arg(i), text.repeated(25), 0, QString());
        }
        return h;
    }();
    return head;
}

// Times work() and then base() in each iteration; the iteration's time is
// the work's. Counters: work_ms, base_ms, their means, and ratio. Each
// returns false when its result is wrong.
template <class Work, class Base> void AgainstBase(benchmark::State& state, Work&& work, Base&& base)
{
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0;
    double baseSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool workRight = work();
        const auto worked = Clock::now();
        const bool baseRight = base();
        const auto end = Clock::now();
        if (!workRight || !baseRight)
            state.SkipWithError("a wrong result");
        workSeconds += std::chrono::duration<double>(worked - start).count();
        baseSeconds += std::chrono::duration<double>(end - worked).count();
        state.SetIterationTime(std::chrono::duration<double>(worked - start).count());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["work_ms"] = workSeconds / n * 1000.0;
    state.counters["base_ms"] = baseSeconds / n * 1000.0;
    state.counters["ratio"] = workSeconds / baseSeconds;
}

void BM_DefinitionBytes32MB(benchmark::State& state)
{
    CLottorHead& head = LargeDefinition();
    int64_t bytes = 0;
    AgainstBase(
        state, [&] { return (bytes = head.DefinitionBytes(head.Ways())) > 0; },
        [&] { return ToGbk(head.HeadStr()).size() == bytes; });
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_DefinitionBytes32MB)->UseManualTime()->Unit(benchmark::kMillisecond);

// A formula of 32 MB: lines of 40 characters ended by CR LF.
void BM_CleanFormulaText32MB(benchmark::State& state)
{
    const QString text = QStringLiteral("a1=Num(1,3,1)|Sor(0,6,0,2)!Fil(1,0)+Cyc(2)\r\n").repeated(400000);
    if (CleanFormulaText(text) != text)
        state.SkipWithError("the text changed");
    AgainstBase(
        state, [&] { return CleanFormulaText(text).size() == text.size(); },
        [&] {
            QString copy(text.size(), Qt::Uninitialized);
            std::copy(text.cbegin(), text.cend(), copy.begin());
            benchmark::DoNotOptimize(copy.constData());
            return copy.size() == text.size();
        });
}
BENCHMARK(BM_CleanFormulaText32MB)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelton
