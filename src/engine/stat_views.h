#pragma once

#include <cstdint>
#include <span>

namespace kelton {

class CStat;

// Whether a build writes the views' records or only works them out, to
// learn whether the views can take the history (CStat::StatCheck).
enum class StatBuildMode : uint8_t { Write, CheckOnly };

// Brings the statistics views of a draw history up to date from draw sStart
// on: view 0, and each transformed view 1.. keyed by view 0's all-position
// statistic of its kind (ViewStatKind) in the records just built. views[v]
// must be the open view v; there may be fewer than eight. The history is
// given whole: issues[d] and numbers[d * (BM + 1) + p] for draws
// d = 0..issues.size()-1, positions 0..BM (position 1 = units). Every view
// gets records sStart..draws (the last one the next issue).
//
// With more than one worker every view is built on a thread of its own,
// each transformed view working out its keys from the draws (ViewKeyRows)
// rather than waiting for view 0's records; the default
// takes one per view when the machine has more than one core and there are
// a few hundred records or more to build. One worker
// builds the views in turn on the calling thread; after a view that cannot
// take a record, the views after it are checked up to that record (never
// written), so that the first record any view cannot take is found there
// too. Either way the files are
// the same byte for byte, and the calling thread alone drives the progress
// service, one view after the other as StatEdit does, and alone touches the
// views but for their files.
//
// Returns the error flag: false on success, true when a view failed or the
// input does not fit the views (then no view is touched). A failure stops
// every view not yet complete (a record a view cannot take stops the
// others past that record only, so that each view that cannot take it, or
// one before it, comes to it); each is left empty and its file refused by
// a later open, as a failed StatEdit leaves it.
//
// CheckOnly works every record out as the build would and writes nothing:
// neither the files nor the views change. It fails when a view cannot take
// the history (that view's Overflow() says which count does not fit) or
// its records before sStart cannot be read. Built in turn, each view keeps
// the records of a short run for the build of the same history that
// follows (CStat::StatCheck), which then writes them without working them
// out again.
[[nodiscard]] bool BuildStatViews(std::span<CStat* const> views, std::span<const int32_t> issues,
                                  std::span<const int16_t> numbers, int32_t sStart, int workers,
                                  StatBuildMode mode = StatBuildMode::Write);
[[nodiscard]] bool BuildStatViews(std::span<CStat* const> views, std::span<const int32_t> issues,
                                  std::span<const int16_t> numbers, int32_t sStart,
                                  StatBuildMode mode = StatBuildMode::Write);

} // namespace kelton
