/*
 * Builds the rows of the side panel for two checks and holds the panel's geometry rules.
 * VerifyScheme checks a drawn issue against each view's switched-on conditions and then against
 * the three other filters, counting errors per section. SettingsCheckPanel turns settings findings
 * into sections. Item rows carry tags as "v|name" or a filter word, and ParseRowTag turns a tag
 * back into a link. The remaining functions compute scroll, splitter and width values in twips.
 */
#include "filter/scheme_check.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "data/app_state.h"
#include "data/condition_slots.h"
#include "data/lottor_data.h"
#include "data/value_set.h"
#include "engine/stat.h"
#include "filter/filter_layout.h"
#include "filter/filter_run.h"
#include "otherfilter/other_filter_page.h"
#include "platform/name_tables.h"

namespace kelton {

using namespace Qt::StringLiterals;

QString ConditionTip()
{
    return u"点击查看具体走势"_s;
}

QString OtherFilterTip()
{
    return u"点击查看具体情况"_s;
}

namespace {

PanelRow Header(int16_t index, const QString& text, RowAdvance advance = RowAdvance::TextHeight)
{
    return {true, index, text, QString(), QString(), advance};
}

PanelRow Item(int16_t index, const QString& text, const QString& tag, const QString& tip)
{
    return {false, index, text, tag, tip, RowAdvance::TextHeight};
}

// Builds the "v|name" form that ParseRowTag reads back.
QString ViewTag(int16_t v, const QString& name)
{
    return QString::number(v) + u'|' + name;
}

} // namespace

PanelContent VerifyScheme(const CLottorData& game, int32_t issue, int32_t itemCount, const QString& issueText)
{
    PanelContent out;
    // The last list item is the next issue, which has no draw yet. An issue at or past it, or past
    // the game's draws, cannot be checked.
    if (issue < 0 || issue >= itemCount - 1 || issue >= game.NumCount()) {
        // Refused: the first section row alone, where every check puts it.
        out.Rows.push_back(Header(
            0, u"还没有<"_s + issueText + u">的开奖号码,您必须先输入开奖数据才能验证!"_s, RowAdvance::None));
        out.Title = u"过滤方案验证(不包含容错)结果："_s;
        out.HeadersUsed = 1;
        return out;
    }
    const int16_t bcMain = game.HeadData.BcMain;
    int16_t e = 0;
    for (int16_t v = 0; v < AppState::InferCount; ++v) {
        const size_t header = out.Rows.size();
        // Placed first with empty text so that its items follow it. The text is filled in once the
        // count n is known.
        out.Rows.push_back(Header(v, QString(), RowAdvance::Placed));
        int32_t n = 0;
        if (const CStat* stat = game.StatView(v)) {
            for (int16_t k = 0; k <= Slot::Position(bcMain); ++k) {
                // Only a switch of exactly 1 is checked here.
                if (stat->ShrinkSel(k) != 1)
                    continue;
                // An indicator is checked against its value at the issue, and a position against
                // the drawn number at that position.
                const int16_t value = Slot::IsIndicator(k)
                                          ? stat->Filter(issue, k)
                                          : stat->Num(issue, static_cast<int16_t>(Slot::PositionOf(k)), 0);
                if (stat->ShrinkVal(k).Contains(value))
                    continue;
                const QString name =
                    Slot::IsIndicator(k) ? IndicatorName(k) : PlaceName(Slot::PositionOf(k)) + u"位号码"_s;
                // The item index e runs across all sections, so each item row gets its own label
                // element.
                out.Rows.push_back(Item(e++, name, ViewTag(v, name), ConditionTip()));
                ++n;
            }
        }
        out.Rows[header].Text = ViewName(v) + u"：有"_s + QString::number(n) + u"项错误"_s;
        out.Total += n;
    }

    // The other filters get the raw numbers of the draw.
    std::vector<int16_t> numbers(static_cast<size_t>(bcMain) + 1, 0);
    for (int16_t p = 1; p <= bcMain; ++p)
        numbers[static_cast<size_t>(p)] = game.Num(p, issue);
    struct Other {
        const char16_t* Caption;
        const char16_t* Tag;
    };
    const Other others[3] = {
        {u"匹配过滤：有", u"Match"}, {u"历史开奖过滤：有", u"History"}, {u"相生相克过滤：有", u"Gather"}};
    for (int16_t f = 0; f < 3; ++f) {
        QString failed;
        const int16_t m = f == 0   ? game.VailOtherMatch(numbers, failed)
                          : f == 1 ? game.VailOtherHistory(numbers, issue, failed)
                                   : game.VailOtherGather(numbers, issue, failed);
        // The header indices of the other filters follow the view sections, from InferCount to
        // InferCount+2.
        out.Rows.push_back(Header(static_cast<int16_t>(AppState::InferCount + f),
                                  QString::fromUtf16(others[f].Caption) + QString::number(m) + u"项错误"_s));
        if (m > 0) {
            out.Rows.push_back(Item(e++, failed, QString::fromUtf16(others[f].Tag), OtherFilterTip()));
            out.Total += m;
        }
    }
    out.Title = u"验证结果：有"_s + QString::number(out.Total) + u"项错误"_s;
    out.HeadersUsed = AppState::InferCount + 3;
    out.ItemsUsed = e;
    return out;
}

PanelContent SettingsCheckPanel(const SettingsFindings& findings)
{
    PanelContent out;
    int16_t e = 0;
    for (int16_t v = 0; v < AppState::InferCount; ++v) {
        static const std::vector<SettingsFinding> kNone;
        // A missing entry in the findings reads as a view with no errors.
        const std::vector<SettingsFinding>& names = static_cast<size_t>(v) < findings.PerView.size()
                                                        ? findings.PerView[static_cast<size_t>(v)]
                                                        : kNone;
        const QString view = ViewName(v);
        out.Rows.push_back(Header(v, names.empty() ? view + u"过滤设置：\r\n全部正确"_s
                                                   : view + u"过滤设置：有"_s +
                                                         QString::number(names.size()) + u"项错误"_s));
        // A position's row names it by the game's area, its link by the
        // analysis view of that position.
        for (const SettingsFinding& name : names)
            out.Rows.push_back(Item(e++, name.Text, name.View.isEmpty() ? QString() : ViewTag(v, name.View),
                                    ConditionTip()));
    }
    out.HeadersUsed = AppState::InferCount;
    // The tolerances over all views and of the other filters are no
    // condition of a view: a section of their own each, without a link.
    const auto tolerance = [&](bool empty, const QString& name) {
        if (!empty)
            return;
        // Each tolerance section takes the next header index, so the other filters' section sits
        // at InferCount when the total tolerance has no finding.
        out.Rows.push_back(Header(out.HeadersUsed++, name + u"设置：有1项错误"_s));
        out.Rows.push_back(Item(e++, name, QString(), QString()));
    };
    tolerance(findings.TotalToleranceEmpty, u"总容错"_s);
    tolerance(findings.OtherToleranceEmpty, u"其它过滤容错"_s);
    out.Total = e;
    out.Title = u"过滤检查结果：有"_s + QString::number(e) + u"项错误"_s;
    out.ItemsUsed = e;
    // The panel is shown only when there is at least one finding.
    out.Show = e > 0;
    return out;
}

SidePanelLayout LayOutSidePanel(int32_t width, int32_t height, int32_t headerHeight, int32_t contentHeight,
                                int32_t scrollWidth, int32_t splitterWidth)
{
    SidePanelLayout out;
    out.ScrollLeft = width - scrollWidth - 40;
    out.ScrollHeight = std::max(height - headerHeight, 0);
    out.ContentTop = headerHeight;
    // The bar appears only when the rows are taller than the space under the header.
    if (height - headerHeight < contentHeight) {
        const int32_t over = contentHeight - (height - headerHeight);
        // Large overflows scroll in steps of 100 twips. For example, an overflow of 25000 gives a
        // maximum of 250 steps and a large change of 25.
        if (over > 10000) {
            out.ScrollMax = over / 100;
            out.ScrollUnit = 100;
        } else {
            out.ScrollMax = over;
            out.ScrollUnit = 1;
        }
        out.LargeChange = out.ScrollMax / 10;
        out.ScrollVisible = true;
    }
    out.ContentWidth = std::max(width - scrollWidth, 0);
    out.SplitterLeft = width > splitterWidth ? width - splitterWidth : 0;
    return out;
}

int32_t ScrollValueShowing(int32_t top, int32_t bottom, int32_t height, int32_t value, int32_t unit,
                           int32_t max)
{
    unit = std::max(unit, 1);
    int32_t shown = value;
    // For example, with unit 1, height 100 and value 0, a row from 150 to 200 gives 100. With unit
    // 100, it gives (200-100+99)/100 = 1.
    if (bottom > shown * unit + height)
        shown = (bottom - height + unit - 1) / unit; // the bottom in view
    // This runs after the bottom check, so a row taller than the view shows its top.
    if (top < shown * unit)
        shown = top / unit; // the top in view, before the bottom
    return std::clamp(shown, 0, std::max(max, 0));
}

int32_t DraggedPanelWidth(int32_t width, int32_t x, int32_t mainWidth, bool leftButtonOnly)
{
    if (!leftButtonOnly)
        return width;
    const int32_t wanted = width + x;
    // x is the drag's offset added to the current width.
    return wanted > 300 && wanted < mainWidth - 300 ? wanted : width;
}

int32_t MostPanelWidth(int32_t mainWidth, int32_t chrome)
{
    const int32_t room = mainWidth - FilterDesign::kMinShownWidth - kPanelInitialWidth - chrome;
    // Never goes below kLeastPanelWidth, even when the main window leaves less room.
    return std::max(room, kLeastPanelWidth);
}

int32_t ShownPanelWidth(int32_t userWidth, int32_t needed, int32_t most)
{
    // The limit wins over both the user's width and the width the texts need.
    return std::min(std::max(userWidth, needed), most);
}

RowLink ParseRowTag(const QString& tag, int16_t viewCount)
{
    RowLink out;
    const QStringList parts = tag.split(u'|');
    // A two-part tag is a view link only when its index is numeric and within 0..viewCount-1.
    // Otherwise it leads nowhere and is never matched as a filter word.
    if (parts.size() == 2) {
        bool numeric = false;
        const int v = parts[0].toInt(&numeric);
        if (numeric && v >= 0 && v < viewCount) {
            out.Target = RowLink::View;
            out.ViewIndex = static_cast<int16_t>(v);
            out.ViewName = parts[1];
        }
        return out;
    }
    if (tag == u"Match"_s)
        out.Target = RowLink::Match;
    else if (tag == u"History"_s)
        out.Target = RowLink::History;
    else if (tag == u"Gather"_s)
        out.Target = RowLink::Gather;
    return out;
}

} // namespace kelton
