/*
 * Holds the widget-free rules of the filter window: whether a game fits it, the preset list texts
 * and which values each preset marks, condition row names and which rows can be switched for the
 * bet type, the target-issue list with its drawn-number text, and the mapping from tab position to
 * data view.
 */
#include "filter/filter_form_rules.h"

#include "data/condition_slots.h"
#include "data/lottor_data.h"
#include "platform/name_tables.h"
#include "platform/string_table.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {
// Preset k's text is string-table entry 101 + k.
constexpr int kPresetFirstId = 101;
} // namespace

bool FilterWindowFits(int16_t bcMain)
{
    return bcMain <= kFilterMaxPositions;
}

QString FilterWindowRefusal(int16_t bcMain)
{
    return u"缩水过滤只能用于不超过三个号码位置的彩票，当前彩票有"_s + QString::number(bcMain) +
           u"个号码位置。"_s;
}

QStringList PresetItems()
{
    QStringList items;
    for (int k = 0; k < kPresetCount; ++k)
        items << LoadResString(kPresetFirstId + k);
    return items;
}

bool PresetMarks(int preset, int16_t v, const std::array<int16_t, 201>& primeFlag)
{
    // Values outside the prime table count as not prime, so 合数 marks them.
    const bool prime =
        v >= 0 && static_cast<size_t>(v) < primeFlag.size() && primeFlag[static_cast<size_t>(v)] != 0;
    switch (preset) {
    case 0:
        return false; // 重选
    case 1:
        return true; // 全选
    case 2:
        return v <= 2; // 小数
    case 3:
        return v >= 3 && v <= 6; // 中数
    case 4:
        return v >= 7 && v <= 9; // 大数
    case 5:
        return v % 2 == 1; // 奇数
    case 6:
        return v % 2 == 0; // 偶数
    case 7:
        return v % 3 == 0; // ０路
    case 8:
        return v % 3 == 1; // １路
    case 9:
        return v % 3 == 2; // ２路
    case 10:
        return prime; // 质数
    case 11:
        return !prime; // 合数
    default:
        return false;
    }
}

QString ConditionName(int16_t k)
{
    if (!Slot::IsIndicator(k))
        return PlaceName(Slot::PositionOf(k)) + u"位号码"_s;
    return IndicatorName(k);
}

bool ConditionAppliesTo(bool directBets, int16_t k,
                        const std::array<int16_t, kIndicatorCount>& groupIndicatorFlag)
{
    if (directBets)
        return true;
    // Group bets never enable position rows, and enable an indicator only when its flag is exactly
    // 1.
    return Slot::IsIndicator(k) && groupIndicatorFlag[static_cast<size_t>(k)] == 1;
}

QStringList TargetIssueItems(const CLottorData& game)
{
    QStringList items;
    const int16_t count = game.NumCount();
    // One more than the issues, for the trailing "下期" item.
    items.reserve(count + 1);
    for (int32_t i = 0; i < count; ++i)
        items << QString::number(game.NumName(i));
    items << u"下期"_s;
    return items;
}

QString DrawnNumberText(const CLottorData& game, int index, int count)
{
    // The last item (count - 1) is "下期", which has no draw: with count 51, indexes 0..49 give
    // numbers and 50 gives empty text.
    if (index < 0 || index >= count - 1)
        return QString();
    QString text;
    // Highest position first: positions 3, 2, 1 drawn as 5, 0, 7 give "507".
    for (int16_t p = game.HeadData.BcMain; p >= 1; --p)
        text += QString::number(game.Num(p, index));
    return text;
}

int16_t TabView(int tabPosition)
{
    // Tab 2 maps to view 0, tab 3 to view 1; tab 1 gives -1.
    return tabPosition >= 2 ? static_cast<int16_t>(tabPosition - 2) : int16_t(-1);
}

} // namespace kelton
