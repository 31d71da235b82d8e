/*
 * Looks names up by number in the constant tables of name_tables.h, giving the empty text outside
 * a table. It also builds the legends of the pattern indicators from their class letters.
 */
#include "platform/name_tables.h"

#include <QStringList>

namespace kelton {

namespace {

template <size_t N> QString NameOf(const std::array<const char16_t*, N>& table, int i)
{
    // i is tested against 0 before the cast to size_t, so a negative number cannot wrap into a
    // huge index.
    return i >= 0 && static_cast<size_t>(i) < N ? QString::fromUtf16(table[static_cast<size_t>(i)])
                                                : QString();
}

} // namespace

QString IndicatorName(int k)
{
    return NameOf(kIndicatorNames, k);
}
QString PlaceName(int p)
{
    return NameOf(kPlaceNames, p);
}
QString RankName(int k)
{
    return NameOf(kRankNames, k);
}
QString ViewName(int v)
{
    return NameOf(kViewNames, v);
}

QString FeatureLegend(int i)
{
    if (i < 0 || static_cast<size_t>(i) >= kFeatureLetters.size())
        return {};
    const auto& letters = kFeatureLetters[static_cast<size_t>(i)];
    QStringList items;
    items.reserve(27);
    for (int k = 0; k < 27; ++k) {
        // Code k splits into its base-3 digits. For example, k = 14 gives a = 1, b = 1, c = 2, so
        // item 14 joins the entry's second, second and third letters.
        const int a = k / 9, b = (k / 3) % 3, c = k % 3;
        items << QString::number(k) + QLatin1Char('=') + QString::fromUtf16(letters[static_cast<size_t>(a)]) +
                     QString::fromUtf16(letters[static_cast<size_t>(b)]) +
                     QString::fromUtf16(letters[static_cast<size_t>(c)]);
    }
    return items.join(QLatin1Char(';'));
}

} // namespace kelton
