/*
 * Turns a StatOverflow into the message shown to the user, built from the view's name, the kind of
 * count that overflowed, the issue that took it past the limit, and the int16_t limit 32767.
 */
#include "engine/stat_overflow.h"

#include <limits>

#include "platform/name_tables.h"

namespace kelton {

QString StatOverflowText(const StatOverflow& overflow, int16_t view, int32_t issue)
{
    // A position of 0 (or below) takes the all-positions wording; a positive one is named through
    // PlaceName.
    const QString where = overflow.Position > 0 ? PlaceName(overflow.Position) + QStringLiteral("位")
                                                : QStringLiteral("各位合计");
    QString count;
    switch (overflow.What) {
    case StatOverflow::Count::Transition:
        count = where + QStringLiteral("的号码转移次数");
        break;
    case StatOverflow::Count::Occurrence:
        count = where + QStringLiteral("的历史出现次数");
        break;
    case StatOverflow::Count::TransitionSum:
        count = where + QStringLiteral("的概率数");
        break;
    case StatOverflow::Count::Indicator:
        count = QStringLiteral("指标“") + IndicatorName(overflow.Indicator) + QStringLiteral("”");
        break;
    case StatOverflow::Count::None:
        // None yields an empty string, so a caller may pass any StatOverflow.
        return QString();
    }
    return QStringLiteral("“%1”中%2计到第%3期时超过了分析数据的上限%4")
        .arg(ViewName(view), count, QString::number(issue),
             QString::number(std::numeric_limits<int16_t>::max()));
}

} // namespace kelton
