/*
 * Converts a game's filter setting to scheme text and back. SchemeText writes the digit grids,
 * both tolerances, the condition slots of every view the game has and the three item lists as
 * section lines, and WriteSchemeFile encodes that text and refuses to write it if it is too large.
 * ReadSchemeText starts from an empty FilterScheme sized from the game's head. It trims and cuts
 * every line, and requires at least one known section name. It then sends each line, by its
 * section, into the scheme. Nothing reaches the game until ApplySchemeToGame or
 * ApplySchemeToDocument moves the parsed scheme into its conditions.
 */
#include "filter/scheme_file.h"

#include <QStringList>

#include "data/condition_slots.h"
#include "data/game_conditions.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "engine/stat.h"
#include "otherfilter/other_sections.h"
#include "platform/gbk.h"
#include "platform/name_tables.h"
#include "platform/save_file.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Formats one slot as "S,V,E": the on flag, the value set as range text and the tolerance flag, in
// the field order ReadCondition splits on.
QString ConditionText(const CStat& stat, int16_t slot)
{
    return QString::number(stat.ShrinkSel(slot)) + u',' + RangeToStr(stat.ShrinkVal(slot)) + u',' +
           QString::number(stat.ShrinkErr(slot));
}

// The largest digit of position p: the main area's up to BcMain, the
// secondary area's above.
int16_t DigitLimit(const CLottorHead& head, int16_t p)
{
    // A negative length is clamped to 0, so every position keeps at least digit 0 and its loops
    // still run once.
    return std::max<int16_t>(p <= head.BcMain ? head.BcDataLen : head.MrDataLen, 0);
}

// The digit line: groups joined by ",", a blank before every digit that
// has anything in front of it on the line.
QString DigitLine(const CLottorData& game)
{
    const CLottorHead& head = game.HeadData;
    QString line;
    // Positions run 0..BM inclusive, giving BM+1 groups. A comma goes before every group after the
    // first, even an empty one, so group p keeps its index when ReadDigits splits on commas.
    for (int16_t p = 0; p <= head.BM; ++p) {
        if (p > 0)
            line += u',';
        // Digits run 0..DigitLimit inclusive, and only those SelectBall reports as selected are
        // written.
        for (int16_t d = 0; d <= DigitLimit(head, p); ++d) {
            if (game.SelectBall(p, d) == 0)
                continue;
            // The test looks at the whole line, so the first digit after a comma gets a blank too.
            // For example, with BcNumMaxLen 2, digit 3 in group 0 and digit 5 in group 1 give "03,
            // 05".
            if (!line.isEmpty())
                line += u' ';
            // rightJustified pads with leading zeros up to BcNumMaxLen and never shortens a longer
            // number.
            line += QString::number(d).rightJustified(head.BcNumMaxLen, u'0');
        }
    }
    return line;
}

// Key and value of a line: the exact text before the first "=" and the rest
// trimmed; a line without "=", or whose only "=" ends it, is all value.
struct KeyLine {
    QStringView Key;
    QStringView Value;
};

KeyLine SplitKeyLine(QStringView line)
{
    // The key is not trimmed, so "Val =x" yields key "Val " and matches nothing. "Val=0-3" gives
    // key "Val" and value "0-3".
    const qsizetype eq = line.indexOf(u'=');
    // "Val=" or a line without "=" returns an empty key with the whole line as value, which no
    // section handler accepts as a key.
    if (eq < 0 || eq == line.size() - 1)
        return {QStringView(), line};
    return {line.left(eq), TrimBlanksView(line.mid(eq + 1))};
}

// The sections a scheme is made of; anything else is ignored.
enum class Section : uint8_t { Other, Issue, Ball, Throw, AllErr, OtherFilter, Match, History, Gather, Stat };

Section SectionOf(const QString& name, int& view)
{
    // Exact, case-sensitive names. The [StatN] sections are matched apart because their digit also
    // selects the view.
    static const std::pair<QStringView, Section> named[] = {
        {u"Issue", Section::Issue},
        {u"Ball", Section::Ball},
        {u"Throw", Section::Throw},
        {u"AllErr", Section::AllErr},
        {u"OtherFilter", Section::OtherFilter},
        {u"FilterMatch", Section::Match},
        {u"FilterHistory", Section::History},
        {u"FilterGather", Section::Gather},
    };
    for (const auto& [text, section] : named) {
        if (name == text)
            return section;
    }
    // Only "Stat0".."Stat7" match. "Stat3" sets view to 3, and view is left untouched for any
    // other name.
    if (name.size() == 5 && name.startsWith(u"Stat") && name[4] >= u'0' && name[4] <= u'7') {
        view = name[4].unicode() - u'0';
        return Section::Stat;
    }
    return Section::Other;
}

// The slot a condition key names: "0".."42", "Pos1".."Pos<BcMain>",
// "Err"; -1 for any other key.
int ConditionSlot(QStringView key, int bcMain)
{
    // "Err" maps to the view's own tolerance slot, whose index depends on BcMain.
    if (key == u"Err")
        return Slot::Tolerance(bcMain);
    const bool pos = key.startsWith(u"Pos");
    const QStringView digits = pos ? key.mid(3) : key;
    // One or two digits only, and a two-digit key with a leading zero such as "05" is refused.
    // This matches the QString::number spelling SchemeText writes.
    if (digits.isEmpty() || digits.size() > 2)
        return -1;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    if (digits.size() == 2 && digits[0] == u'0')
        return -1;
    const int n = digits.toInt();
    // With BcMain 5, "Pos1".."Pos5" map through Slot::Position, while "Pos0" and "Pos6" give -1.
    if (pos)
        return n >= 1 && n <= bcMain ? Slot::Position(n) : -1;
    return n < kIndicatorCount ? n : -1;
}

void ReadCondition(std::vector<SchemeSlot>& slots, const KeyLine& line, int bcMain)
{
    const int slot = ConditionSlot(line.Key, bcMain);
    if (slot < 0)
        return;
    const QList<QStringView> fields = line.Value.split(u',');
    // A line without exactly three comma-separated fields is ignored, and its slot keeps its
    // cleared default.
    if (fields.size() != 3)
        return;
    SchemeSlot& target = slots[static_cast<size_t>(slot)];
    // A flag becomes 1 only on the exact text "1", so "0" and any other text leave it off. With
    // duplicate keys, the last line's value set wins, but a flag set by an earlier line stays set.
    if (fields[0] == u"1")
        target.Sel = 1;
    target.Val = StrToRange(fields[1], 0, kSchemeValueHigh);
    if (fields[2] == u"1")
        target.Err = 1;
}

// Marks the digits of a [Ball] line; false on a number too large for 16
// bits.
bool ReadDigits(std::vector<std::vector<uint8_t>>& digits, QStringView value)
{
    const QList<QStringView> groups = value.split(u',');
    // Groups beyond BM+1 are ignored, and missing groups leave their rows cleared.
    for (qsizetype j = 0; j < groups.size() && j < static_cast<qsizetype>(digits.size()); ++j) {
        std::vector<uint8_t>& row = digits[static_cast<size_t>(j)];
        for (const QStringView token : groups[j].split(u' ', Qt::SkipEmptyParts)) {
            // Tokens that are not number text are skipped. Only a number beyond int16 fails the
            // read, and an in-range digit outside the row, negative or above the position's limit,
            // is dropped.
            if (!IsNumberText(token))
                continue;
            const std::optional<int16_t> d = NumberTextToInt16(token);
            if (!d)
                return false;
            if (*d >= 0 && static_cast<size_t>(*d) < row.size())
                row[static_cast<size_t>(*d)] = 1;
        }
    }
    return true;
}

} // namespace

// The sections come out in the order the header lists. The reader dispatches each line by its
// section name, so this order does not affect reading.
QString SchemeText(const CLottorData& game, const SchemeWindowPart& window)
{
    const CLottorHead& head = game.HeadData;
    QStringList lines;
    lines << u"[Issue]"_s << QString::number(window.IssuePosition);
    lines << u"[Ball]"_s << DigitLine(game);
    lines << u"[Throw]"_s << QString::number(window.BetType);
    lines << u"[AllErr]"_s << u"Enabled="_s + QString::number(game.ShrinkAllErrSel)
          << u"Val="_s + RangeToStr(game.ShrinkAllErrVal);
    for (int16_t v = 0; v < CLottorData::kMaxViews; ++v) {
        const CStat* stat = game.StatView(v);
        // A view the game lacks gets no [StatN] section, so reading the scheme leaves that view
        // cleared.
        if (!stat)
            continue;
        lines << u"[Stat"_s + QString::number(v) + u']';
        for (int16_t k = 0; k < kIndicatorCount; ++k)
            lines << QString::number(k) + u'=' + ConditionText(*stat, k) + u'\'' + IndicatorName(k);
        for (int16_t p = 1; p <= head.BcMain; ++p)
            lines << u"Pos"_s + QString::number(p) + u'=' + ConditionText(*stat, Slot::Position(p));
        lines << u"Err="_s + ConditionText(*stat, Slot::Tolerance(head.BcMain));
    }
    lines << u"[OtherFilter]"_s << u"Enabled="_s + QString::number(game.ShrinkOtherErrSel)
          << u"Val="_s + RangeToStr(game.ShrinkOtherErrVal);
    lines << OtherListSectionLines(OtherFilterKind::Match, game.FilterMatch);
    lines << OtherListSectionLines(OtherFilterKind::History, game.FilterHistory);
    lines << OtherListSectionLines(OtherFilterKind::Gather, game.FilterGather);
    // No line break follows the last line; SchemeFileBytes adds the final CR LF.
    return lines.join(u"\r\n"_s);
}

QByteArray SchemeFileBytes(const QString& sText)
{
    return GbkFileBytes(sText + u"\r\n"_s);
}

SaveOutcome WriteSchemeFile(const QString& path, const QString& sText)
{
    const QByteArray bytes = SchemeFileBytes(sText);
    // The limit is checked on the encoded GBK bytes, the same measure the read limit uses.
    if (bytes.size() > kMaxSchemeFileBytes)
        return SaveOutcome{false, 0, u"文件将大于 32 MB，超过了可以导入的上限"_s};
    return SaveWholeFile(path, bytes);
}

std::optional<FilterScheme> ReadSchemeText(QStringView text, const CLottorData& game, QString* oRefusal)
{
    // An empty text refuses the scheme without setting oRefusal.
    if (text.isEmpty())
        return std::nullopt;
    const CLottorHead& head = game.HeadData;
    FilterScheme scheme;
    // The default issue is the last draw, NumCount-1. With no draws this is -1, which
    // SchemeIssuePosition turns into numCount.
    scheme.Window.IssuePosition = game.NumCount() - 1;
    // One cleared row per position 0..BM, each sized DigitLimit+1, so ReadDigits can index
    // directly by digit.
    scheme.Digits.resize(static_cast<size_t>(std::max<int16_t>(head.BM, 0)) + 1);
    for (size_t p = 0; p < scheme.Digits.size(); ++p)
        scheme.Digits[p].assign(static_cast<size_t>(DigitLimit(head, static_cast<int16_t>(p))) + 1, 0);
    for (std::vector<SchemeSlot>& slots : scheme.Views)
        slots.resize(static_cast<size_t>(std::max<int16_t>(head.BcMain, 0)) + 44);
    // The item lists are bound to the game's head before FillOtherList fills any row.
    scheme.Match.IniClass(&head);
    scheme.History.IniClass(&head);
    scheme.Gather.IniClass(&head);

    // Blanks trimmed; a line opening with "'" is a comment, any other ends
    // at its first "'".
    QStringList lines = SplitLines(text);
    // A first pass trims, cuts and scans the lines. The same edited lines then go to IniReader, so
    // comment text never reaches a value.
    bool known = false;
    for (QString& line : lines) {
        line = TrimBlanks(line);
        // A value containing "'" is cut there, and a line starting with "'" becomes empty.
        const qsizetype quote = line.indexOf(u'\'');
        if (quote >= 0)
            line.truncate(quote);
        int view = 0;
        if (const QString name = GetSectionName(line);
            !name.isEmpty() && SectionOf(name, view) != Section::Other)
            known = true;
    }
    // A text with no known section is refused, so an unrelated text file changes nothing. One
    // known section among unknown ones is enough to accept the text.
    if (!known)
        return std::nullopt;

    // Rows are collected per list kind and moved into the lists only after the size check below.
    OtherSectionRead others[kOtherFilterKinds];
    IniReader reader(std::move(lines));
    while (reader.Next()) {
        int view = 0;
        const Section section = SectionOf(reader.Section(), view);
        const KeyLine line = SplitKeyLine(reader.Line());
        switch (section) {
        case Section::Issue:
            // A non-number value is ignored and the default is kept, while a number beyond int32
            // refuses the whole scheme.
            if (IsNumberText(line.Value)) {
                const std::optional<int32_t> position = NumberTextToInt32(line.Value);
                if (!position)
                    return std::nullopt;
                scheme.Window.IssuePosition = *position;
            }
            break;
        case Section::Ball:
            if (!ReadDigits(scheme.Digits, line.Value))
                return std::nullopt;
            break;
        case Section::Throw:
            if (IsNumberText(line.Value)) {
                const std::optional<int16_t> type = NumberTextToInt16(line.Value);
                if (!type)
                    return std::nullopt;
                // A bet type outside 0..4 falls back to 0 instead of refusing the scheme.
                scheme.Window.BetType = *type < 0 || *type > 4 ? int16_t(0) : *type;
            }
            break;
        case Section::AllErr:
        case Section::OtherFilter: {
            // [AllErr] and [OtherFilter] share one parser, bound by reference to their own pair of
            // fields.
            int16_t& sel = section == Section::AllErr ? scheme.AllErrSel : scheme.OtherErrSel;
            ValueSet& val = section == Section::AllErr ? scheme.AllErrVal : scheme.OtherErrVal;
            if (line.Key == u"Enabled" && line.Value == u"1")
                sel = 1;
            else if (line.Key == u"Val")
                val = StrToRange(line.Value, 0, kSchemeValueHigh);
            break;
        }
        case Section::Match:
        case Section::History:
        case Section::Gather:
            // Match, History and Gather are consecutive in Section, so they index others[] as 0, 1
            // and 2. kListNames and the FillOtherList calls below use the same order.
            ReadOtherSectionLine(others[static_cast<int>(section) - static_cast<int>(Section::Match)],
                                 line.Key, line.Value, kSchemeToleranceKey);
            break;
        case Section::Stat:
            // view comes from SectionOf, so it is in 0..7 and within Views.
            ReadCondition(scheme.Views[static_cast<size_t>(view)], line, head.BcMain);
            break;
        case Section::Other:
            break;
        }
    }
    // A list is never cut short: a section past the limit refuses the scheme.
    static const char16_t* const kListNames[kOtherFilterKinds] = {u"匹配过滤", u"历史开奖过滤",
                                                                  u"相生相克过滤"};
    for (int k = 0; k < kOtherFilterKinds; ++k) {
        // The check runs only after every line has been read, because a list's rows may come from
        // any number of lines. The refusal text names the list and its row count.
        if (others[k].Rows.size() > kMaxFilterItems) {
            if (oRefusal)
                *oRefusal = u"导入方案失败，方案中的"_s + QString::fromUtf16(kListNames[k]) +
                            u"有 %1 项，最多 32767 项！"_s.arg(others[k].Rows.size());
            return std::nullopt;
        }
    }
    FillOtherList(others[0], scheme.Match);
    FillOtherList(others[1], scheme.History);
    FillOtherList(others[2], scheme.Gather);
    return scheme;
}

// With numCount 10, positions 3 and 10 are kept, and -1 or 11 become 10.
int32_t SchemeIssuePosition(const FilterScheme& scheme, int32_t numCount)
{
    const int32_t position = scheme.Window.IssuePosition;
    return position < 0 || position > numCount ? numCount : position;
}

// The scheme is taken by value so its three item lists can be moved into the game.
void ApplySchemeToGame(FilterScheme scheme, GameConditions& game)
{
    for (size_t p = 0; p < scheme.Digits.size(); ++p) {
        const std::vector<uint8_t>& row = scheme.Digits[p];
        for (size_t d = 0; d < row.size(); ++d)
            game.SelectBall(static_cast<int16_t>(p), static_cast<int16_t>(d), row[d] != 0 ? kTrue : kFalse);
    }
    game.ShrinkOtherErrVal = scheme.OtherErrVal;
    // Each value set's Ubound field is set to its Count as the set is assigned.
    game.ShrinkOtherErrValUbound = static_cast<int16_t>(scheme.OtherErrVal.Count());
    game.FilterMatch = std::move(scheme.Match);
    game.FilterHistory = std::move(scheme.History);
    game.FilterGather = std::move(scheme.Gather);
    game.ShrinkOtherErrSel = scheme.OtherErrSel;
    game.ShrinkAllErrSel = scheme.AllErrSel;
    game.ShrinkAllErrVal = scheme.AllErrVal;
    game.ShrinkAllErrValUbound = static_cast<int16_t>(scheme.AllErrVal.Count());
    // Views the game lacks are skipped. Every slot of a present view is written before
    // IniShrinkData runs for that view.
    for (int16_t v = 0; v < CLottorData::kMaxViews; ++v) {
        ViewConditions* stat = game.StatView(v);
        if (!stat)
            continue;
        const std::vector<SchemeSlot>& slots = scheme.Views[static_cast<size_t>(v)];
        for (size_t k = 0; k < slots.size(); ++k) {
            const auto slot = static_cast<int16_t>(k);
            stat->SetShrinkSel(slot, slots[k].Sel);
            stat->SetShrinkErr(slot, slots[k].Err);
            stat->SetShrinkVal(slot, slots[k].Val);
        }
        stat->IniShrinkData();
    }
}

void ApplySchemeToDocument(FilterScheme scheme, GameDocument& doc)
{
    // Without an open game the scheme is dropped. Otherwise it is applied inside ChangeConditions,
    // which receives it as one change.
    if (doc.Game())
        doc.ChangeConditions([&scheme](GameConditions& game) { ApplySchemeToGame(std::move(scheme), game); });
}

} // namespace kelton
