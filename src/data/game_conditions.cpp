/*
 * Binds a GameConditions to one game. Its tolerances, filter lists and head become references into
 * the game, and marks pass straight to the game's SelectBall. Each ViewConditions forwards the
 * slot setters to the CStat it wraps, so values are normalised exactly as CStat does it.
 */
#include "data/game_conditions.h"

#include "data/lottor_data.h"
#include "engine/stat.h"

namespace kelton {

void ViewConditions::SetShrinkSel(int16_t slot, int16_t on)
{
    m_stat.SetShrinkSel(slot, on);
}

void ViewConditions::SetShrinkVal(int16_t slot, const ValueSet& values)
{
    m_stat.SetShrinkVal(slot, values);
}

void ViewConditions::SetShrinkErr(int16_t slot, int16_t tolerated)
{
    m_stat.SetShrinkErr(slot, tolerated);
}

void ViewConditions::IniShrinkData()
{
    m_stat.IniShrinkData();
}

GameConditions::GameConditions(CLottorData& game)
    : HeadData(game.HeadData), ShrinkAllErrSel(game.ShrinkAllErrSel),
      ShrinkAllErrValUbound(game.ShrinkAllErrValUbound), ShrinkAllErrVal(game.ShrinkAllErrVal),
      ShrinkOtherErrSel(game.ShrinkOtherErrSel), ShrinkOtherErrValUbound(game.ShrinkOtherErrValUbound),
      ShrinkOtherErrVal(game.ShrinkOtherErrVal), FilterMatch(game.FilterMatch),
      FilterHistory(game.FilterHistory), FilterGather(game.FilterGather), m_game(game)
{
    static_assert(kViews == CLottorData::kMaxViews);
    for (int16_t v = 0; v < kViews; ++v) {
        // A view the game does not have stays an empty optional, so StatView answers nullptr for
        // it.
        if (CStat* stat = game.StatView(v))
            m_views[static_cast<size_t>(v)].emplace(*stat);
    }
}

ViewConditions* GameConditions::StatView(int16_t v)
{
    // The range check comes before the index, so a negative or too-large v never reaches the
    // array.
    if (v < 0 || v >= kViews || !m_views[static_cast<size_t>(v)])
        return nullptr;
    return &*m_views[static_cast<size_t>(v)];
}

int16_t GameConditions::SelectBall(int16_t pos, int16_t ball) const
{
    return m_game.SelectBall(pos, ball);
}

bool GameConditions::SelectBall(int16_t pos, int16_t ball, int16_t flag)
{
    return m_game.SelectBall(pos, ball, flag);
}

} // namespace kelton
