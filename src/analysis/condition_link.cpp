/*
 * Maps a view's caption to its condition kind and decides whether that kind's condition box is on;
 * both stop at Slot::Position(bcMain).
 */
#include "analysis/condition_link.h"

#include "data/app_tables.h"
#include "data/condition_slots.h"
#include "filter/filter_form_rules.h"

namespace kelton {

int16_t ShownConditionKind(std::span<const QString> captions, int16_t bcMain, const QString& viewName)
{
    const int last = Slot::Position(bcMain);
    // The search stops at the first match, so with duplicate captions the lowest kind wins; it
    // gives -1 when no caption up to the limit matches.
    for (int k = 0; k <= last && k < static_cast<int>(captions.size()); ++k) {
        if (captions[static_cast<size_t>(k)] == viewName)
            return static_cast<int16_t>(k);
    }
    return -1;
}

bool ConditionBoxEnabled(int16_t kind, int16_t bcMain, bool directBets)
{
    return kind >= 0 && kind <= Slot::Position(bcMain) &&
           ConditionAppliesTo(directBets, kind, kGroupIndicatorFlag);
}

} // namespace kelton
