#pragma once

// The load of a filter run as a user sets it up on a three-digit game:
// every condition of the eight views on, and the three other filters on
// with their items. Shared by the kernel benchmarks and the window's.

#include <initializer_list>

#include <QString>
#include <QStringList>

#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"

namespace kelton::bench {

inline QString TabLine(std::initializer_list<const char*> fields)
{
    QStringList out;
    for (const char* f : fields)
        out << QString::fromUtf8(f);
    return out.join(QLatin1Char('\t'));
}

// The other filters of a kernel run: two match items, six history-draw
// items over views 0, 2, 5 and 7 (300 issues and all issues), two
// generating/restraining items; every list and the three together
// tolerant enough to let every bet through.
inline void SetOtherFilters(CLottorData& g)
{
    for (const char* items : {"1 3 5\t0-2", "0 1 2,3 4 5,6 7 8\t1-3"})
        g.FilterMatch.AddPerVal(QStringLiteral("√\t%1\tХ\t√").arg(QString::fromUtf8(items)));
    for (const QString& line :
         {TabLine({"√", "0", "300", "0", "0", "Х", "√"}), TabLine({"√", "0", "300", "0-1", "1", "Х", "√"}),
          TabLine({"√", "2", "300", "0-20", "2", "Х", "√"}),
          TabLine({"√", "0", "全部", "0-9", "0", "Х", "√"}),
          TabLine({"√", "5", "全部", "0-30", "1", "Х", "√"}),
          TabLine({"√", "7", "全部", "0-50", "2", "Х", "√"})})
        g.FilterHistory.AddPerVal(line);
    g.FilterGather.AddPerVal(TabLine({"√", "0", "0", "3", "1 5", "Х", "√"}));
    g.FilterGather.AddPerVal(TabLine({"√", "4", "1", "2", "0-4", "Х", "√"}));
    auto setList = [](auto& list) {
        list.Sel = 1;
        list.ErrSel = 1;
        list.SubErrSel = 1;
        list.SubErrVal = StrToRange(u"0-50", 0, 50);
    };
    setList(g.FilterMatch);
    setList(g.FilterHistory);
    setList(g.FilterGather);
    g.ShrinkOtherErrSel = 1;
    g.ShrinkOtherErrVal = StrToRange(u"0-3", 0, 3);
    g.ShrinkOtherErrValUbound = 1;
}

// Every condition of the eight views on (slots 0..45 of a three-digit
// game) and tolerated, each view's own tolerance letting any count
// through, so that every bet meets every test of every view; then the
// other filters of SetOtherFilters, which every bet meets as well.
inline void SetEveryConditionOn(CLottorData& g)
{
    constexpr int16_t kSlots = 46; // indicators 0..42, positions 43..45
    for (int16_t v = 0; v < 8; ++v) {
        CStat* view = g.StatView(v);
        if (!view)
            continue;
        for (int16_t k = 0; k < kSlots; ++k) {
            view->SetShrinkSel(k, 1);
            view->SetShrinkErr(k, 1);
        }
        view->SetShrinkSel(kSlots, 1);
        view->SetShrinkVal(kSlots, StrToRange(u"0-46", 0, 46));
    }
    SetOtherFilters(g);
}

} // namespace kelton::bench
