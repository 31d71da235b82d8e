#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "data/value_set.h"

namespace kelton {

class CFilterGather;
class CFilterHistory;
class CFilterMatch;
class CLottorData;
class CLottorHead;
class CStat;

// The conditions of one data view: its condition slots (condition_slots.h),
// set and normalised as CStat sets them, beside the view itself to read
// (its statistics, the extremes they are set to, the conditions as they
// stand). Nothing else of the view can be changed through it.
class ViewConditions {
public:
    explicit ViewConditions(CStat& stat) : m_stat(stat) {}

    const CStat& Stat() const { return m_stat; }

    void SetShrinkSel(int16_t slot, int16_t on);
    void SetShrinkVal(int16_t slot, const ValueSet& values);
    void SetShrinkErr(int16_t slot, int16_t tolerated);
    // CStat::IniShrinkData.
    void IniShrinkData();

private:
    CStat& m_stat;
};

// What the filter conditions of a game are made of, and nothing else of
// it: the conditions of its views, the tolerances of a run, the lists of
// the other filters with their switches, and the marks ("下期"). The
// document hands one to a compound change of the conditions
// (GameDocument::ChangeConditions); the game's draws, definition and
// statistics are there to read only.
class GameConditions {
public:
    explicit GameConditions(CLottorData& game);
    GameConditions(const GameConditions&) = delete;
    GameConditions& operator=(const GameConditions&) = delete;

    // The game, to read.
    const CLottorData& Game() const { return m_game; }
    const CLottorHead& HeadData;

    // The tolerances of a run: the total over the views, and the three
    // other filters together (as CLottorData holds them).
    int16_t& ShrinkAllErrSel;
    int16_t& ShrinkAllErrValUbound;
    ValueSet& ShrinkAllErrVal;
    int16_t& ShrinkOtherErrSel;
    int16_t& ShrinkOtherErrValUbound;
    ValueSet& ShrinkOtherErrVal;
    // The other filters' lists, with their switches and tolerances.
    CFilterMatch& FilterMatch;
    CFilterHistory& FilterHistory;
    CFilterGather& FilterGather;

    // The conditions of view v (0..the game's ViewCount()-1); nullptr
    // otherwise.
    ViewConditions* StatView(int16_t v);
    // The marks, as CLottorData::SelectBall reads and stores them.
    int16_t SelectBall(int16_t pos, int16_t ball) const;
    bool SelectBall(int16_t pos, int16_t ball, int16_t flag);

private:
    static constexpr int16_t kViews = 8; // CLottorData::kMaxViews
    CLottorData& m_game;
    std::array<std::optional<ViewConditions>, kViews> m_views;
};

} // namespace kelton
