/*
 * Reads and writes the item lines of the three other-filter lists. A line is a set of
 * tab-separated fields, each trimmed of blanks; the list's ParseItem turns the fields into an item
 * record, and PrintItem turns a record back into fields. FilterItemList keeps a placeholder
 * element 0 and a template item sized from the bound game definition, and refuses every line until
 * IniClass has bound one. Number fields read non-numeric text as 0 and fail only on a 16-bit
 * overflow, so a refused line leaves the list unchanged.
 */
#include "data/filter_items.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/lottor_head.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"

namespace kelton {

namespace {

// Bounds applied while parsing: the history look-back is clamped to 301 issues, and history hit
// counts and gather partners are read as ranges up to 50 and 20.
constexpr int16_t kMaxIssues = 301;
constexpr int16_t kMaxMatchCount = 50;
constexpr int16_t kMaxPartner = 20;

const QString& AllIssuesText()
{
    // Written in place of the look-back count when a history item's Issues is 0 or less.
    static const QString text = QString::fromUtf8("全部");
    return text;
}

int16_t ReadMark(const QString& field)
{
    // Any text other than exactly the yes mark, including the no mark or an empty field, reads as
    // 0.
    return field == QChar(kMarkYes) ? 1 : 0;
}

QString WriteMark(int16_t flag)
{
    return QString(QChar(flag != 0 ? kMarkYes : kMarkNo));
}

// A number field: non-numeric or empty reads as 0; false when the rounded
// value does not fit 16 bits.
bool ReadNumberField(const QString& field, int16_t& out)
{
    // Empty or non-numeric text is a valid field worth 0, so only an overflow refuses the line.
    if (!IsNumberText(field)) {
        out = 0;
        return true;
    }
    const std::optional<int16_t> value = NumberTextToInt16(field);
    if (!value)
        return false;
    out = *value;
    return true;
}

// Flags the numbers of one blank-separated group in row. Non-numeric parts
// and numbers outside the row are skipped; false on a 16-bit overflow.
bool ReadNumberGroup(QStringView group, std::vector<int16_t>& row)
{
    for (QStringView part : group.split(QLatin1Char(' '))) {
        if (!IsNumberText(part))
            continue;
        const std::optional<int16_t> value = NumberTextToInt16(part);
        if (!value)
            return false;
        // Numbers outside the row are dropped: with BcDataLen 9 the row has 10 flags, so "12" is
        // ignored.
        if (*value >= 0 && static_cast<size_t>(*value) < row.size())
            row[static_cast<size_t>(*value)] = 1;
    }
    return true;
}

QString WriteNumberRow(const std::vector<int16_t>& row)
{
    // Flags [0,1,0,1] give "1 3"; a row with no flag set gives the empty text.
    QStringList numbers;
    for (size_t v = 0; v < row.size(); ++v) {
        if (row[v] != 0)
            numbers << QString::number(v);
    }
    return numbers.join(QLatin1Char(' '));
}

} // namespace

// ---- the shared list ----

template <class Item> void FilterItemList<Item>::IniClass(const CLottorHead* head)
{
    // A null definition keeps any earlier binding and its items.
    if (head == nullptr)
        return;
    m_bound = true;
    m_bcMain = head->BcMain;
    m_bcDataLen = head->BcDataLen;
    // The template is rebuilt before the items are cleared, so every later AddPerVal copies rows
    // sized for this definition.
    m_template = IniItemTemplate();
    m_items.assign(1, Item{});
}

template <class Item> bool FilterItemList<Item>::AddPerVal(QStringView line)
{
    if (!m_bound)
        return false;
    // The count excludes the placeholder; stopping at kMaxFilterItems keeps ItemCount within 16
    // bits.
    if (m_items.size() - 1 >= static_cast<size_t>(kMaxFilterItems))
        return false;

    Item item = m_template;
    QString text = TrimBlanks(line);
    // A blank line becomes FieldCount empty fields, so it still passes the field-count check and
    // parses.
    if (text.isEmpty())
        text = QString(FieldCount() - 1, QLatin1Char('\t'));

    QStringList fields = text.split(QLatin1Char('\t'));
    // Empty fields are kept by split, so a line needs exactly FieldCount()-1 tabs.
    if (fields.size() != FieldCount())
        return false;
    for (QString& field : fields)
        field = TrimBlanks(field);

    // The item is a local copy, so a failed parse appends nothing.
    if (!ParseItem(fields, item))
        return false;
    m_items.push_back(std::move(item));
    return true;
}

template <class Item> QString FilterItemList<Item>::PerVal(int16_t i) const
{
    if (i < 1 || i > ItemCount())
        return QString();
    return PrintItem(m_items[static_cast<size_t>(i)]).join(QLatin1Char('\t'));
}

template class FilterItemList<MatchItem>;
template class FilterItemList<HistoryItem>;
template class FilterItemList<GatherItem>;

// ---- match ----

MatchItem CFilterMatch::IniItemTemplate() const
{
    MatchItem item;
    // Negative sizes clamp to 0, which still leaves one row and one flag.
    const size_t rows = static_cast<size_t>(std::max<int>(m_bcMain, 0)) + 1;
    const size_t flags = static_cast<size_t>(std::max<int>(m_bcDataLen, 0)) + 1;
    item.Numbers.assign(rows, std::vector<int16_t>(flags, 0));
    return item;
}

bool CFilterMatch::ParseItem(const QStringList& fields, MatchItem& item) const
{
    item.Active = ReadMark(fields[0]);

    const QString& numbers = fields[1];
    // Without a comma the numbers apply to any position and go to row 0.
    if (!numbers.contains(QLatin1Char(','))) {
        item.AnyPosition = 1;
        if (!ReadNumberGroup(numbers, item.Numbers[0]))
            return false;
    } else {
        item.AnyPosition = 0;
        const QStringList groups = numbers.split(QLatin1Char(','));
        // The first group is the highest position; groups past position 1 are ignored.
        for (int g = 0; g < groups.size() && g < m_bcMain; ++g) {
            // With BcMain 3, "1 2,5,7" flags 1 and 2 in row 3, 5 in row 2 and 7 in row 1.
            if (!ReadNumberGroup(groups[g], item.Numbers[static_cast<size_t>(m_bcMain - g)]))
                return false;
        }
    }

    item.Counts = StrToRange(fields[2], 0, m_bcMain);
    item.Remove = ReadMark(fields[3]);
    item.Tolerant = ReadMark(fields[4]);
    return true;
}

QStringList CFilterMatch::PrintItem(const MatchItem& item) const
{
    QString numbers;
    if (item.AnyPosition != 0) {
        numbers = WriteNumberRow(item.Numbers[0]);
    } else {
        QStringList groups;
        // Rows are printed from BcMain down to 1, the order ParseItem reads them.
        for (int p = m_bcMain; p >= 1; --p)
            groups << WriteNumberRow(item.Numbers[static_cast<size_t>(p)]);
        numbers = groups.join(QLatin1Char(','));
    }
    return {WriteMark(item.Active), numbers, RangeToStr(item.Counts), WriteMark(item.Remove),
            WriteMark(item.Tolerant)};
}

// ---- history draw ----

bool CFilterHistory::ParseItem(const QStringList& fields, HistoryItem& item) const
{
    item.Active = ReadMark(fields[0]);
    if (!ReadNumberField(fields[1], item.View))
        return false;
    if (!ReadNumberField(fields[2], item.Issues))
        return false;
    // Values above 301 clamp; values of 0 or less are kept and mean all issues.
    if (item.Issues > kMaxIssues)
        item.Issues = kMaxIssues;
    item.Counts = StrToRange(fields[3], 0, kMaxMatchCount);

    // Only a numeric kind within 0..2 is taken; anything else keeps the default.
    if (IsNumberText(fields[4])) {
        const std::optional<int16_t> kind = NumberTextToInt16(fields[4]);
        if (!kind)
            return false;
        if (*kind >= 0 && *kind <= 2)
            item.Kind = *kind;
    }

    item.Remove = ReadMark(fields[5]);
    item.Tolerant = ReadMark(fields[6]);
    return true;
}

QStringList CFilterHistory::PrintItem(const HistoryItem& item) const
{
    return {WriteMark(item.Active),
            QString::number(item.View),
            item.Issues > 0 ? QString::number(item.Issues) : AllIssuesText(),
            RangeToStr(item.Counts),
            QString::number(item.Kind),
            WriteMark(item.Remove),
            WriteMark(item.Tolerant)};
}

// ---- generating/restraining ----

bool CFilterGather::ParseItem(const QStringList& fields, GatherItem& item) const
{
    item.Active = ReadMark(fields[0]);
    // Parsing stops at the first overflowing field; AddPerVal then discards the partly filled
    // item.
    if (!ReadNumberField(fields[1], item.View) || !ReadNumberField(fields[2], item.Kind) ||
        !ReadNumberField(fields[3], item.Master))
        return false;
    item.Partners = StrToRange(fields[4], 0, kMaxPartner);
    item.Remove = ReadMark(fields[5]);
    item.Tolerant = ReadMark(fields[6]);
    return true;
}

QStringList CFilterGather::PrintItem(const GatherItem& item) const
{
    return {WriteMark(item.Active),       QString::number(item.View), QString::number(item.Kind),
            QString::number(item.Master), RangeToStr(item.Partners),  WriteMark(item.Remove),
            WriteMark(item.Tolerant)};
}

} // namespace kelton
