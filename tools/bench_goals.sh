#!/usr/bin/env bash
# Runs the benchmarks behind the performance goals in one go and prints each
# figure on a line of its own: the whole first start (each start's time and
# processor time against its own block write: min, median and max of the
# pairs' ratios; the records it builds, worked out alone on one thread), the
# first append (against its plain durable write, paired
# likewise) and other-filter evaluation, the rebuild from the menu (against
# its own block write, paired likewise), the analysis views and pages, the
# filter window and its filter run (with the sample's conditions and with
# every condition on, up to 1,000,000 bets), scrolling, the print preview
# and the formula runs (in the window, and evaluated against the reads they
# make); a figure with a goal names it. The window
# benchmarks run offscreen, then again under a real X server when xvfb-run
# is installed (with openbox as its window manager when that is), their
# lines marked "xvfb". Build in Release first (a build folder of its own),
# e.g.
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
#   tools/bench_goals.sh build-rel
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
compact() {
    # The benchmark's name and its counters.
    awk '/^BM_/ { line = $1; for (i = 2; i <= NF; ++i) if ($i ~ /=/) line = line " " $i; print line }'
}
goals() {
    # The goal of a figure that has one, after its counters.
    awk '
        /^BM_FirstStartWholeProcess/ { $0 = $0 " goal: above_bare_cpu_ratio <= 2.5, ratio <= 1.5 floor: bare Qt start + kernel copy + producing the bytes once = 1.5-2 x the write" }
        /^BM_FirstStartAgainstPlainWrite/ { $0 = $0 " goal: cpu_ratio <= 3" }
        /^BM_MenuRebuildAgainstPlainWrite/ { $0 = $0 " goal: ratio <= 1.1" }
        /^BM_FirstAppendFreshProcess/ { $0 = $0 " goal: append_own_cpu_ms <= 0.3 on tmpfs floor: plain_append_cpu_ms (syncs: the file checked, the QSaveFile commit sync, unchecked, then the folder: one more than the plain durable write)" }
        /^BM_FilterRunEveryConditionToCountLine\/100000\// { $0 = $0 " goal: ms <= 15" }
        /^BM_FilterRunEveryConditionToCountLine\/1000000\// { $0 = $0 " goal: ms <= 100" }
        /^BM_InferOpenView\/All\/0\// { $0 = $0 " goal: first_ms <= 30"; print; next }
        /^BM_InferOpenView\// { $0 = $0 " goal: first_ms <= 50" }
        /^BM_InferSwitchPage\// { $0 = $0 " goal: ms <= 50" }
        /^BM_FilterWindowOpen\// { $0 = $0 " goal: ms <= 50" }
        /^BM_FormulaOverHistory\/selection/ { $0 = $0 " goal: ratio <= 1.5 floor: reads_ms, the statistics reads replayed" }
        { print }'
}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/kelton_bench" \
    --benchmark_filter='FirstStartWholeProcess|StatRecordsWorkedOutInTurn|FirstOtherFilterAfterOpen' 2>/dev/null |
    compact | goals
# The append's own work shows where a sync costs nothing: its folders on
# tmpfs when the machine has one.
tmpfs=/dev/shm
[ -d "$tmpfs" ] && [ -w "$tmpfs" ] || tmpfs=${TMPDIR:-/tmp}
# Without the processor's counters the benchmarks leave the instructions
# out: the user-space instructions of the append, counted by callgrind, go
# beside its figure.
counted=""
if ! perf stat -x, -e instructions true 2>&1 | grep -q '^[0-9]' && command -v valgrind >/dev/null 2>&1; then
    seed=$(TMPDIR=$tmpfs mktemp -d)
    "$build/bench/kelton_probe" seed "$seed"
    TMPDIR=$tmpfs valgrind --tool=callgrind \
        '--toggle-collect=kelton::CLottorData::UpData()' '--toggle-collect=kelton::CLottorData::Add(*' \
        '--dump-before=kelton::CLottorData::ReStat()' --callgrind-out-file="$seed.cg" \
        "$build/bench/kelton_probe" append "$seed" >/dev/null 2>&1 || true
    if [ -f "$seed.cg.1" ]; then
        counted="first_append_user_instructions=$(awk '/^summary:/ { print $2 }' "$seed.cg.1") (callgrind, user space only)"
    fi
    rm -rf "$seed" "$seed".cg*
fi
TMPDIR=$tmpfs "$build/bench/kelton_bench" \
    --benchmark_filter='FirstAppendFreshProcess' 2>/dev/null | compact | goals |
    awk -v counted="$counted" '{ print $0 (counted != "" ? " " counted : "") }'
if ! perf stat -x, -e instructions true 2>&1 | grep -q '^[0-9]'; then
    if command -v valgrind >/dev/null 2>&1; then
        # The start's record building: the eight views of the sample game's
        # 8,374 draws (with the sample read, the whole probe). The block
        # write it is set against runs almost all in the kernel, which
        # callgrind does not see: no ratio of the two.
        cg=$(TMPDIR=$tmpfs mktemp)
        TMPDIR=$tmpfs valgrind --tool=callgrind --callgrind-out-file="$cg" \
            "$build/bench/kelton_probe" rebuild 8374 >/dev/null 2>&1 || true
        echo "first_start_record_building_user_instructions=$(awk '/^summary:/ { print $2 }' "$cg") (callgrind, user space only)"
        rm -f "$cg"
    fi
    echo "instructions retired: not counted on this machine (no processor counters)"
fi
# Saving and loading a file of 1,000,000 bets, each run paired with the
# plain durable write of the same bytes and a plain read and parse.
echo "bet files, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/kelton_bench" --benchmark_filter='SaveBetFileAgainstPlainWrite|LoadBetFileAgainstPlainRead' \
    2>/dev/null | compact | awk '{ print $0 " goal: ms <= 100" }'
# The formulas evaluated over the whole history, each against the replay of
# the statistics reads it makes; under callgrind, the user-space
# instructions of one pass of each (they do not move with the load).
echo "formula runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/kelton_bench" --benchmark_filter='FormulaOverHistory' 2>/dev/null | compact | goals
if command -v valgrind >/dev/null 2>&1; then
    for part in EvaluateAll Replay; do
        cg=$(TMPDIR=$tmpfs mktemp)
        TMPDIR=$tmpfs valgrind --tool=callgrind --collect-atstart=no "--toggle-collect=*::$part(*" \
            --callgrind-out-file="$cg" "$build/bench/kelton_bench" \
            --benchmark_filter='FormulaOverHistory/selection' --benchmark_min_time=0.001 >/dev/null 2>&1 || true
        echo "formula_selection_${part}_user_instructions=$(awk '/^summary:/ { print $2 }' "$cg") (callgrind, one pass)"
        rm -f "$cg"
    done
fi
"$build/bench/kelton_ui_bench" \
    --benchmark_filter='FirstStartAgainst|MenuRebuild|InferOpenView|InferSwitchPage|FilterWindowOpen|FilterRun(EveryCondition)?ToCountLine|DrawEditorPageDown|BetListPageDown|PrinterPageChange|FormulaRunInWindow' \
    2>/dev/null | compact | goals
if command -v xvfb-run >/dev/null 2>&1; then
    # The windows a user waits for, drawn on a real X server.
    QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '
        if command -v openbox >/dev/null 2>&1; then
            openbox >/dev/null 2>&1 &
            sleep 1
        fi
        exec "$@"' sh "$build/bench/kelton_ui_bench" \
        --benchmark_filter='InferOpenView|InferSwitchPage|FilterWindowOpen' 2>/dev/null |
        compact | goals | sed 's/^/xvfb /'
fi
