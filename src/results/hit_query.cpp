/*
 * Implements the prize query rules: it classifies a draw for a play mode, matches the live bets
 * against it, totals the prizes exactly, reads the prize editor's text and computes the dialog's
 * twip layouts. QueryHits calls DrawQualifies first and then walks the bet list once. In the group
 * modes it sorts the draw's three digits a single time and compares each bet's sorted digits; in
 * the direct mode it calls IsHit, which compares position by position. TotalText multiplies count
 * by the raw amount in 128 bits and writes it with up to four decimals. The layout functions keep
 * no state and derive every rectangle from their arguments.
 */
#include "results/hit_query.h"

#include <algorithm>
#include <utility>

#include "core/bet_list.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// 128-bit arithmetic for totals: 2^31 hits of the largest stored amount
// pass the 64-bit range.
__extension__ typedef __int128 Int128;

// The group modes compare exactly three main digits, stored at positions 1..3 because index 0 is
// unused.
constexpr int16_t kGroupDigits = 3;

// The three main digits of a bet or draw in ascending order.
std::array<int16_t, kGroupDigits> SortedDigits(std::span<const int16_t> digits)
{
    // Three compare-exchanges: this runs once per bet.
    int16_t a = digits[1], b = digits[2], c = digits[3];
    // Reads positions 1..3, so the span needs at least four entries. Example {_,5,2,5}: the first
    // swap gives 2,5,5, and the other two compares leave {2,5,5}.
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
    return {a, b, c};
}

bool GroupMode(HitMode mode)
{
    return mode == HitMode::Group3 || mode == HitMode::Group6;
}

// Builds the decimal text by repeated division, prepending each digit. It only handles
// non-negative input: for a negative value the loop never runs and the result is empty, so callers
// pass the magnitude.
QString Int128Text(Int128 value)
{
    if (value == 0)
        return u"0"_s;
    QString digits;
    while (value > 0) {
        digits.prepend(QChar(u'0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return digits;
}

} // namespace

int16_t HitModeCount(int16_t bcMain)
{
    // A game of three main numbers offers three modes (Direct, Group3, Group6); any other count
    // offers Direct alone.
    return bcMain == kGroupDigits ? 3 : 1;
}

QString HitModeName(HitMode mode)
{
    switch (mode) {
    case HitMode::Direct:
        return u"单选"_s;
    case HitMode::Group3:
        return u"组选三"_s;
    case HitMode::Group6:
        return u"组选六"_s;
    }
    // Reached only for a value outside the three enumerators; the result is an empty name.
    return QString();
}

QString HitPrizeCaption(HitMode mode)
{
    return HitModeName(mode) + u"奖金"_s;
}

int16_t HitPrizeIndex(HitMode mode)
{
    // Direct 0 gives 1, Group3 1 gives 2, Group6 2 gives 3.
    return static_cast<int16_t>(static_cast<int16_t>(mode) + 1);
}

bool DrawQualifies(HitMode mode, std::span<const int16_t> draw, int16_t bcMain)
{
    // Direct needs at least one main position and a draw span that reaches index bcMain. For
    // example, bcMain 3 needs a size of at least 4, because index 0 is unused.
    if (!GroupMode(mode))
        return bcMain >= 1 && draw.size() > static_cast<size_t>(bcMain);
    if (bcMain != kGroupDigits || draw.size() <= static_cast<size_t>(kGroupDigits))
        return false;
    const auto d = SortedDigits(draw);
    // Counts equal neighbours after sorting: {1,1,1} gives 2 (neither mode), {1,1,4} gives 1
    // (Group3) and {1,4,7} gives 0 (Group6).
    const int equalPairs = (d[0] == d[1] ? 1 : 0) + (d[1] == d[2] ? 1 : 0);
    return mode == HitMode::Group3 ? equalPairs == 1 : equalPairs == 0;
}

bool IsHit(HitMode mode, std::span<const int16_t> bet, std::span<const int16_t> draw, int16_t bcMain)
{
    // Matches the digits as a multiset, so a bet of 525 hits a draw of 255.
    if (GroupMode(mode))
        return SortedDigits(bet) == SortedDigits(draw);
    // IsHit does no bounds checks: both spans must reach index bcMain.
    for (int16_t k = 1; k <= bcMain; ++k) {
        if (bet[static_cast<size_t>(k)] != draw[static_cast<size_t>(k)])
            return false;
    }
    return true;
}

QString HitTally::TotalText() const
{
    // Raw holds ten-thousandths, which is why the code divides by 10000 below. Example: Count 3
    // and Raw 125000 give 375000, whole 37 and fraction 5000, which becomes "37.5" after trailing
    // zeros are chopped.
    const Int128 raw = static_cast<Int128>(Count) * static_cast<Int128>(Amount.Raw());
    const bool negative = raw < 0;
    const Int128 magnitude = negative ? -raw : raw;
    QString text = Int128Text(magnitude / 10000);
    const int fraction = static_cast<int>(magnitude % 10000);
    if (fraction != 0) {
        // Pads to four digits so that a fraction of 500 becomes "0500" and then "05", not "5".
        QString digits = u"%1"_s.arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

HitTally QueryHits(const BetList& bets, HitMode mode, std::span<const int16_t> draw, int16_t bcMain,
                   Currency amount)
{
    HitTally tally;
    tally.Amount = amount;
    // Returns Count 0 with Amount already set, so TotalText gives "0". A draw that fails
    // DrawQualifies, or a list whose BM() is below bcMain, examines no bet.
    if (!DrawQualifies(mode, draw, bcMain) || bets.BM() < bcMain)
        return tally;
    const int32_t count = bets.BetCount();
    if (GroupMode(mode)) {
        // The draw is sorted once outside the loop; each bet is still sorted per test.
        const auto wanted = SortedDigits(draw);
        for (int32_t i = 0; i < count; ++i) {
            if (!bets.IsLive(i) || SortedDigits(bets.Digits(i)) != wanted)
                continue;
            // Listed stops growing at kMaxListedHits, but Count keeps rising, so the total covers
            // every hit.
            if (tally.Count < kMaxListedHits)
                tally.Listed.push_back(i);
            ++tally.Count;
        }
        return tally;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!bets.IsLive(i) || !IsHit(mode, bets.Digits(i), draw, bcMain))
            continue;
        if (tally.Count < kMaxListedHits)
            tally.Listed.push_back(i);
        ++tally.Count;
    }
    return tally;
}

QString HitRowText(const BetList& bets, int32_t i, HitMode mode, int16_t bcMain, int16_t width)
{
    return QString::number(bets.Id(i)) + u'\t' + bets.BetText(i, bcMain, width) + u'\t' + HitModeName(mode);
}

std::array<QString, 2> HitSummaryRows(const HitTally& tally, HitMode mode)
{
    return {u" \t统计"_s,
            QString::number(tally.Count) + u"注\t奖金:"_s + tally.TotalText() + u'\t' + HitModeName(mode)};
}

PrizeEntry ReadPrizeText(QStringView text)
{
    PrizeEntry entry;
    // Text that IsNumberText refuses keeps the default check, NotNumber.
    if (!IsNumberText(text))
        return entry;
    const QString t = TrimBlanks(text);
    qsizetype i = 0;
    bool minus = false;
    // i skips one leading sign; a minus is remembered so that the zero case can be told apart
    // below.
    if (t[0] == u'+' || t[0] == u'-') {
        minus = t[0] == u'-';
        ++i;
    }
    const qsizetype point = t.indexOf(u'.', i);
    QStringView whole = QStringView(t).mid(i, (point < 0 ? t.size() : point) - i);
    QStringView fraction = point < 0 ? QStringView() : QStringView(t).mid(point + 1);
    // Leading whole zeros and trailing fraction zeros do not count toward the limits: "007.50"
    // leaves whole "7" and fraction "5".
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == u'0')
        fraction.chop(1);
    // A minus followed only by zeros, such as "-0.00", strips to nothing and passes on as zero.
    if (minus && (!whole.isEmpty() || !fraction.isEmpty())) {
        entry.Check = PrizeTextCheck::Negative;
        return entry;
    }
    if (whole.size() > kPrizeWholeDigits) {
        entry.Check = PrizeTextCheck::TooManyDigits;
        return entry;
    }
    if (fraction.size() > kPrizeDecimals) {
        entry.Check = PrizeTextCheck::TooManyDecimals;
        return entry;
    }
    // At most 9 + 4 digits: exact, no rounding, always in range.
    const std::optional<Currency> value = Currency::FromText(text);
    if (!value)
        return entry;
    entry.Check = PrizeTextCheck::Ok;
    entry.Value = *value < Currency() ? Currency() : *value; // "-0"
    return entry;
}

HitQueryControls HitQueryOpenLayout(int16_t bcMain, int16_t mrMain)
{
    // All values are in twips; each row of boxes steps 420 down from 1440.
    constexpr int32_t kLabelLeft = 120;
    constexpr int32_t kLabelWidth = 1080;
    constexpr int32_t kBoxLeft = 1260;
    constexpr int32_t kBoxWidth = 1200;
    constexpr int32_t kBoxHeight = 315;
    constexpr int32_t kLabelHeight = 255;
    constexpr int32_t kRow = 420;
    constexpr int32_t kFirstTop = 1440;
    constexpr int32_t kButtonHeight = 375;

    HitQueryControls c;
    c.LblType = {kLabelLeft, 180, kLabelWidth, kLabelHeight};
    c.CboType = {kBoxLeft, 120, kBoxWidth, kBoxHeight};
    c.LblName = {kLabelLeft, 660, kLabelWidth, kLabelHeight};
    c.CboName = {kBoxLeft, 600, kBoxWidth, kBoxHeight};
    // A negative count is treated as zero boxes.
    const int32_t mains = std::max<int32_t>(bcMain, 0);
    const int32_t boxes = mains + std::max<int32_t>(mrMain, 0);
    int32_t lowest = kFirstTop;
    for (int32_t b = 0; b < boxes; ++b) {
        // Box b shows position b + 1: the main places from the units upwards,
        // then the secondary numbers below the units box.
        const int32_t row = b < mains ? mains - 1 - b : b;
        // Example with bcMain 3 and mrMain 2: b 0, 1 and 2 land on rows 2, 1 and 0, and b 3 and 4
        // on rows 3 and 4. The units box therefore sits at top 1440 + 840 = 2280.
        const int32_t top = kFirstTop + row * kRow;
        c.Boxes.push_back({kBoxLeft, top, kBoxWidth, kBoxHeight});
        c.Labels.push_back({kLabelLeft, top + 60, kLabelWidth, kLabelHeight});
        // With no boxes, lowest stays 1440, so the buttons go to 1940 and 2440.
        lowest = std::max(lowest, top);
    }
    c.CmdQuery = {kBoxLeft, lowest + 500, kBoxWidth, kButtonHeight};
    c.CmdHelp = {kBoxLeft, lowest + 1000, kBoxWidth, kButtonHeight};
    // Example with no boxes: 2440 + 375 + 600 = 3415, which gives MinOuter a height of 3415 and
    // Outer a height of max(7200, 3415) = 7200.
    const int32_t bottom = c.CmdHelp.y() + c.CmdHelp.height() + 600;
    c.MinOuter = {HitQueryFrameLayout::kFrameLeft + 3000, bottom};
    c.Outer = {9900, std::max(7200, bottom)};
    return c;
}

HitQueryFrameLayout HitQueryResize(QSize outer, int32_t resultHeight, int32_t prizeHeight)
{
    using L = HitQueryFrameLayout;
    L l;
    const int32_t width = outer.width() - L::kFrameLeft - 200;
    const int32_t height = outer.height() - L::kFrameTop - 600;
    l.Frame = {L::kFrameLeft, L::kFrameTop, std::max(width, 0), std::max(height, 0)};
    l.LineWidth = l.Frame.width();
    const int32_t gridWidth = l.Frame.width() > 100 ? l.Frame.width() - 100 : 0;
    constexpr int32_t kPrizeHeight = 1140;
    // Extra prize height pushes everything below it down. Example: prizeHeight 1500 gives lower
    // 360, lines at 1740 and 1770, and the hit list starting at 1860.
    const int32_t lower = std::max(prizeHeight - kPrizeHeight, 0);
    l.PrizeGrid = {50, 120, gridWidth, kPrizeHeight + lower};
    l.Line1Top = L::kLine1Top + lower;
    l.Line2Top = L::kLine2Top + lower;
    const int32_t resultTop = L::kResultTop + lower;
    // Example: a frame height of 6000 with resultTop 1500 gives h = 6000 - 1500 - 50 = 4450.
    const int32_t h = resultTop + 50 < l.Frame.height() ? l.Frame.height() - resultTop - 50 : resultHeight;
    l.ResultGrid = {50, resultTop, gridWidth, h};
    return l;
}

} // namespace kelton
