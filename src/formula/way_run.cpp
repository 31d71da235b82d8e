/*
 * Checks, runs and scores the two formulas of a formula run. CheckWayTexts joins each text's
 * continuation lines and parses the consult formula, then the selection formula, with the joins
 * list mapping an error position back into the text as given. EvaluateWays parses each checked
 * text again and evaluates it period by period into a WayTexts block. WayHitTable then compares
 * each period's two texts through CountWayHits. Each TestStrWay call replaces the CWay's node
 * table, so the way holds only the formula parsed last, and a formula must be parsed before
 * GetWayResult or FilterWay is used on it.
 */
#include "formula/way_run.h"

#include <algorithm>
#include <optional>

#include <QVarLengthArray>

#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "formula/way.h"
#include "formula/way_history.h"

namespace kelton {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// The pieces of a result that read as numbers, by value; a run counts the
// hits of every period, so the usual few numbers take no allocation.
using NumberList = QVarLengthArray<double, 32>;

// The pieces of a text split at ";" that read as numbers, in one pass: a
// piece of bare digits (the engine's usual output) is read as it goes, any
// other by the general reading; either gives the same value.
void NumberPieces(QStringView text, NumberList& out)
{
    // The list is cleared first, so a reused list holds only this text's numbers; an empty text
    // gives none.
    out.clear();
    if (text.isEmpty())
        return;
    // Up to 15 digits are accumulated exactly in an int64, and every such value converts exactly
    // to a double.
    constexpr qsizetype kMaxDigits = 15; // exact in a double
    const char16_t* const chars = text.utf16();
    const qsizetype size = text.size();
    qsizetype start = 0;
    int64_t value = 0;
    bool digits = true;
    // The loop runs to i == size so that the last piece, which has no ";" after it, is closed like
    // the others. For "12;007" the pieces give 12 and then 7.
    for (qsizetype i = 0;; ++i) {
        if (i == size || chars[i] == u';') {
            const qsizetype length = i - start;
            // An empty piece, as between the two ";" of ";;", fails the length test and goes to
            // the general reading instead of counting as 0.
            if (digits && length > 0 && length <= kMaxDigits) {
                out.push_back(static_cast<double>(value));
            } else if (const std::optional<double> v = NumberTextValue(text.sliced(start, length))) {
                out.push_back(*v);
            }
            if (i == size)
                return;
            start = i + 1;
            value = 0;
            digits = true;
            continue;
        }
        const char16_t c = chars[i];
        if (c < u'0' || c > u'9')
            digits = false;
        else if (i - start < kMaxDigits) // a longer piece takes the general reading
            value = value * 10 + (c - u'0');
    }
}

// The message of a parse error in the named formula, with the piece cut to
// the text; errStart and errCount are updated to the cut piece.
QString ParseErrorMessage(const QString& name, WayParseFault fault, const QString& text, int32_t& errStart,
                          int32_t& errCount)
{
    if (fault == WayParseFault::TooLong) {
        return name + QStringLiteral("长%1个字符，超过了%2个字符的长度限制！")
                          .arg(text.size())
                          .arg(CWay::kMaxTextLength);
    }
    // errStart is 1-based, so 0 or a start past the text means the parser gave no usable position.
    if (errStart < 1 || errStart > text.size())
        return name + QStringLiteral("中存在无法自动检测的错误！");
    // Cuts the piece to end at the text's last character: for a 10-character text, errStart 8 and
    // errCount 5, the count becomes 3.
    errCount = std::clamp<int32_t>(errCount, 0, static_cast<int32_t>(text.size()) - errStart + 1);
    const QString piece = text.mid(errStart - 1, errCount);
    if (fault == WayParseFault::TooDeep)
        return name + QStringLiteral("中括号和函数的嵌套超过了%1层的限制：").arg(CWay::kMaxNesting) + piece;
    return name + QStringLiteral("中存在错误：") + piece;
}

// An offset into a joined text as an offset into the text it was joined
// from: every line end taken out before it comes back. A line end taken
// out right at the offset counts when the offset starts a piece (the piece
// begins after it) and not when it ends one.
int32_t UnjoinedOffset(const std::vector<int32_t>& joins, int32_t offset, bool pieceEnd)
{
    // With joins {5} and offset 5, a piece start counts the removed line end (upper_bound) and
    // maps to 7, while a piece end does not (lower_bound) and stays 5.
    const auto before = pieceEnd ? std::lower_bound(joins.begin(), joins.end(), offset)
                                 : std::upper_bound(joins.begin(), joins.end(), offset);
    return offset + 2 * static_cast<int32_t>(before - joins.begin());
}

} // namespace

QString JoinWayLines(const QString& text)
{
    std::vector<int32_t> joins;
    return JoinWayLines(text, joins);
}

QString JoinWayLines(const QString& text, std::vector<int32_t>& joins)
{
    joins.clear();
    const QStringList lines = text.split(kLineEnd);
    // split always gives at least one element, so front() is valid even for an empty text.
    QString result = lines.front();
    // closed is true when the next line may not continue this one: the line is empty or holds a
    // comment.
    bool closed = result.isEmpty() || result.contains(QLatin1Char('\''));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty()) {
            result += kLineEnd;
            closed = true;
            continue;
        }
        const qsizetype quote = line.indexOf(QLatin1Char('\''));
        const QStringView code = quote < 0 ? QStringView(line) : QStringView(line).left(quote);
        // Each join offset is the joined length at that moment, so the list is ascending.
        if (closed || TrimBlanksView(code).isEmpty() || code.contains(QLatin1Char('=')))
            result += kLineEnd;
        else
            joins.push_back(static_cast<int32_t>(result.size()));
        result += line;
        closed = quote >= 0;
    }
    return result;
}

QStringView StripWayBraces(QStringView result)
{
    // The two braces are stripped independently: "{1;2" gives "1;2".
    if (result.startsWith(QLatin1Char('{')))
        result = result.sliced(1);
    if (result.endsWith(QLatin1Char('}')))
        result.chop(1);
    return result;
}

void WayTexts::Put(int32_t i, QStringView text)
{
    // A period at or below the last one set, or past the end, is ignored. m_last starts at 0, so
    // period 0 can never be set.
    if (i <= m_last || i >= Count())
        return;
    // The periods passed over end where the last one set does.
    const auto before = static_cast<int32_t>(m_text.size());
    // The skipped periods get the current end as their own, so they read as empty slices: after
    // period 1, Put(4) gives periods 2 and 3 the end of period 1.
    std::fill(m_end.begin() + m_last + 1, m_end.begin() + i, before);
    m_text.append(text);
    m_end[static_cast<size_t>(i)] = static_cast<int32_t>(m_text.size());
    m_last = i;
}

QStringView WayTexts::operator[](int32_t i) const
{
    if (i < 1 || i > m_last)
        return {};
    // A period's text starts where the period before it ends.
    const int32_t begin = m_end[static_cast<size_t>(i) - 1];
    return QStringView(m_text).sliced(begin, m_end[static_cast<size_t>(i)] - begin);
}

bool operator==(const WayTexts& a, const WayTexts& b)
{
    if (a.Count() != b.Count())
        return false;
    // The comparison goes through operator[], so only the period texts count, period 0 (always
    // empty) included.
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

WayHits CountWayHits(QStringView consult, QStringView selection)
{
    WayHits out;
    NumberList selected;
    NumberPieces(selection, selected);
    out.Size = static_cast<int32_t>(selected.size());
    // With no selected numbers, the consult text is not read, and Hits stays 0.
    if (selected.empty())
        return out;
    NumberList drawn;
    NumberPieces(consult, drawn);
    // Each match removes one selected copy by moving the last element into its place, so
    // duplicates are hit at most as often as they are selected; the order of selected is not kept.
    for (const double a : drawn) {
        const auto hit = std::find(selected.begin(), selected.end(), a);
        if (hit == selected.end())
            continue;
        *hit = selected.back();
        selected.pop_back();
        ++out.Hits;
    }
    return out;
}

WayCheck CheckWayTexts(CWay& way, const QString& selection, const QString& consult)
{
    WayCheck out;
    std::vector<int32_t> consultJoins;
    std::vector<int32_t> selectionJoins;
    // Both joined texts are kept in the result even when one fails, for the editor to show.
    out.Selection = JoinWayLines(selection, selectionJoins);
    out.Consult = JoinWayLines(consult, consultJoins);

    const struct {
        const QString& text;
        const std::vector<int32_t>& joins;
        WayCheck::Fault fault;
        QString name;
    } formulas[] = {
        {out.Consult, consultJoins, WayCheck::Fault::Consult, QStringLiteral("参照公式")},
        {out.Selection, selectionJoins, WayCheck::Fault::Selection, QStringLiteral("选值公式")},
    };
    // After each successful parse, FilterWay checks the literals of the formula that was just
    // parsed.
    for (const auto& f : formulas) {
        int32_t start = 0;
        int32_t count = 0;
        if (way.TestStrWay(f.text, start, count)) {
            out.Failure = f.fault;
            out.Message = ParseErrorMessage(f.name, way.ParseFault(), f.text, start, count);
            // Positions are set only when the start lies inside the joined text.
            if (start >= 1 && start <= f.text.size()) {
                out.ErrStart = start;
                out.ErrCount = count;
                const int32_t from = UnjoinedOffset(f.joins, start - 1, false);
                // The end is mapped as a piece end, so a line end removed right after the piece is
                // left out of it; a count of 0 gives a zero-length piece.
                const int32_t to = count > 0 ? UnjoinedOffset(f.joins, start - 1 + count, true) : from;
                out.TextErrStart = from + 1;
                out.TextErrCount = to - from;
            }
            return out;
        }
        out.Message = way.FilterWay();
        if (!out.Message.isEmpty()) {
            out.Failure = WayCheck::Fault::Literal;
            return out;
        }
    }
    return out;
}

qint64 WayRunClock::Elapsed(int32_t done)
{
    // Before m_next, the clock is not called at all.
    if (done < m_next)
        return -1;
    const qint64 now = m_now();
    // Finding the same millisecond doubles the stride (1, 2, 4 … 32); a new value resets it to 1.
    m_stride = now == m_last ? std::min(2 * m_stride, kMaxStride) : 1;
    m_last = now;
    m_next = done + m_stride;
    return now;
}

WayRun EvaluateWays(CWay& way, IWayHistory& history, const WayCheck& checked, const QString& periodText,
                    const QString& formerMessage, const WayRunStep& step)
{
    WayRun out;
    const int32_t count = history.NumCount();
    // A period text that is not a number becomes 0 and fails the range check.
    const int32_t n = NumberTextToInt32(periodText).value_or(0);
    if (n < 1 || n > count) {
        out.Message =
            formerMessage + kLineEnd + QStringLiteral("统计期数的选择错误或者没有历史数据，都无法运算公式！");
        return out;
    }

    WayResults results;
    results.N = n;
    results.Consult = WayTexts(n);
    results.Selection = WayTexts(n);
    // Period i is draw first + i, so period n is draw count, the undrawn next issue.
    const int32_t first = count - n;
    // n - 1 consult evaluations plus n selection evaluations.
    const int32_t total = 2 * n - 1;
    int32_t done = 0;

    const struct {
        const QString& text;
        WayTexts& into;
        int32_t last;
        QString name;
    } passes[] = {
        {checked.Consult, results.Consult, n - 1, QStringLiteral("参照公式")},
        {checked.Selection, results.Selection, n, QStringLiteral("选值公式")},
    };
    // Each pass parses its own text again because the way holds only one formula. The consult pass
    // stops at n - 1, since the next issue has no outcome.
    for (const auto& pass : passes) {
        int32_t start = 0;
        int32_t length = 0;
        if (way.TestStrWay(pass.text, start, length)) {
            out.Message = QStringLiteral("公式运算出错：") + pass.name + QStringLiteral("无法解析");
            return out;
        }
        // done keeps counting across both passes, so the step sees the progress of the whole run.
        for (int32_t i = 1; i <= pass.last; ++i, ++done) {
            if (step && !step(done, total)) {
                out.Cancelled = true;
                return out;
            }
            const int32_t draw = first + i;
            WayResult r = way.GetWayResult(draw, &history);
            if (!r.Ok()) {
                // Only the selection pass reaches draw == count, the next issue.
                const QString issue = draw >= count
                                          ? QStringLiteral("下期")
                                          : QString::number(history.NumName(draw)) + QStringLiteral("期");
                out.Message = QStringLiteral("公式运算出错：%1，%2，%3").arg(pass.name, issue, r.Cause);
                return out;
            }
            pass.into.Put(i, StripWayBraces(r.Value));
        }
    }
    out.Ok = true;
    // results stays local until both passes finish, so a failed or cancelled run returns no
    // results.
    out.Results = std::move(results);
    return out;
}

ChartData WayHitTable(const WayResults& results, const IWayHistory& history, ChartData table)
{
    const int32_t n = results.N;
    // The given table is reused only when it already has n points and 2 series; otherwise a new
    // one replaces it.
    if (table.PointCount() != n || table.SeriesCount() != 2)
        table = ChartData(n, 2);
    table.Set(0, 0, QStringLiteral(" "));
    table.Set(0, 1, QStringLiteral("中出号码"));
    table.Set(0, 2, QStringLiteral("选出号码"));
    table.Set(n, 0, QStringLiteral("下期"));
    const int32_t first = history.NumCount() - n;
    // Rows 1..n-1 get issue numbers; row n keeps its "下期" label.
    for (int32_t i = 1; i < n; ++i)
        table.SetInt(i, 0, history.NumName(first + i));
    for (int32_t i = 1; i <= n; ++i) {
        const WayHits hits = CountWayHits(results.Consult[i], results.Selection[i]);
        if (hits.Size == 0) {
            table.SetInt(i, 1, 0);
            table.SetInt(i, 2, 0);
            continue;
        }
        table.SetInt(i, 2, hits.Size);
        // Consult[n] is never set by EvaluateWays, so the last row's hits are 0 and are shown as
        // the empty text.
        if (i == n && hits.Hits == 0)
            table.Set(i, 1, QString());
        else
            table.SetInt(i, 1, hits.Hits);
    }
    return table;
}

QString NextIssueSelection(const WayResults& results)
{
    if (results.Empty())
        return QString();
    // Period N's selection is the next issue's.
    return results.Selection[results.N].toString().replace(QLatin1Char(';'), QLatin1Char(' '));
}

} // namespace kelton
