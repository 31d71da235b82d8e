/*
 * Keeps a game's formula groups and ways, and writes them as the [WAY_GROUP] and [WAY] sections of
 * a text file. Each group takes one line, and each way takes one line of five TAB-separated
 * fields: group index, name, formula, consult index and consult text. Text fields go through
 * EncodeWayText, which swaps line ends, "=", "[", "]", "'" and TAB for single control characters
 * so a field stays on its line; ReadGroupValue and ReadWayValue undo that. BuildConsult fills the
 * default consult rows and sets the count that OwnConsultIndex depends on, so it must run before
 * ways are read or set. Deleting a way or group only blanks it; CompactWays removes the blanks and
 * renumbers the groups.
 */
#include "data/formula_store.h"

#include <optional>

#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"
#include "platform/name_tables.h"
#include "platform/string_table.h"

namespace kelton {

namespace {

constexpr int kPlaceNameBase = 50; // string ids 51..59: the digit places

struct Code {
    QLatin1StringView plain;
    char16_t code;
};

// Applied in this order: CR LF is replaced before the other codes, and EncodeWayText swaps a lone
// LF for the same code right after it, so both decode to CR LF. The codes are C0 control
// characters, which CleanFormulaText drops, so a cleaned formula or consult never holds one that
// would decode into something else.
const Code kCodes[] = {
    {QLatin1StringView("\r\n"), u'\x01'}, {QLatin1StringView("="), u'\x02'},
    {QLatin1StringView("["), u'\x03'},    {QLatin1StringView("]"), u'\x04'},
    {QLatin1StringView("'"), u'\x05'},    {QLatin1StringView("\t"), u'\x06'},
};

// Place 1 reads string id 51 and place 9 reads id 59; any other place has no name and answers an
// empty string.
QString PlaceNameOf(int place)
{
    return place >= 1 && place <= 9 ? LoadResString(kPlaceNameBase + place) : QString();
}

// The integer of a stored index field: its first five characters, rounded.
std::optional<int16_t> IndexValue(const QString& field)
{
    return NumberTextToInt16(QStringView(field).left(5));
}

} // namespace

// Keeps printable characters and TAB, keeps each CR LF pair, turns a lone CR or LF into CR LF, and
// drops every other C0 or C1 control character. For example, a, CR, b, U+0001, c gives a, CR LF,
// b, c.
QString CleanFormulaText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // Runs of characters kept as they are go over whole: only control
    // characters (C0 and C1) change.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= 0x20 && (c < 0x7F || c > 0x9F)) || c == u'\t')
            continue;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
            continue;
        }
        // Copies the kept run that comes before the changed character; the next run then starts
        // just after it.
        out.append(text.sliced(run, i - run));
        if (c == u'\r' || c == u'\n')
            out += QLatin1String("\r\n");
        run = i + 1;
    }
    out.append(text.sliced(run));
    return out;
}

QString EncodeWayText(const QString& text)
{
    QString out = text;
    for (const Code& c : kCodes) {
        out.replace(c.plain, QString(QChar(c.code)));
        // A line feed alone (as text boxes end their lines) would end the
        // row's line too and lose the row: it is written as a line end.
        if (c.code == u'\x01')
            out.replace(QLatin1Char('\n'), QChar(c.code));
    }
    return out;
}

namespace {

// Adds EncodeWayText(text) to count: every code takes the one byte of the
// character it stands for, but CR LF becomes one.
void AddEncoded(GbkByteCount& count, QStringView text, int64_t& lineEnds)
{
    count.Add(text);
    // From one CR to the next: most of a text holds none.
    for (qsizetype at = text.indexOf(u'\r'); at >= 0 && at + 1 < text.size();
         at = text.indexOf(u'\r', at + 1)) {
        if (text[at + 1] == u'\n')
            ++lineEnds;
    }
}

} // namespace

int64_t EncodedWayTextBytes(QStringView text)
{
    GbkByteCount count;
    int64_t lineEnds = 0;
    AddEncoded(count, text, lineEnds);
    // For example, "a", CR LF, "=" is 4 GBK bytes with one line end, so it encodes to 3 bytes: a,
    // code 1, code 2.
    return count.Bytes() - lineEnds;
}

QString DecodeWayText(const QString& text)
{
    QString out = text;
    for (const Code& c : kCodes)
        out.replace(QChar(c.code), c.plain);
    return out;
}

void FormulaStore::Clear()
{
    m_groups.clear();
    m_ways.clear();
    m_consult.clear();
    m_bm = 0;
}

// The rows are: row 0, the group selection over all bcMain places; then one row per place, highest
// first; then one per special number; then one per indicator. With bcMain 3, rows 1 to 3 are named
// for places 3, 2 and 1 and hold num(1,1,0), num(2,2,0) and num(3,3,0).
void FormulaStore::BuildConsult(int16_t bcMain, int16_t mrMain)
{
    m_bm = static_cast<int16_t>(bcMain + mrMain);
    m_consult.clear();
    m_consult.reserve(static_cast<size_t>(m_bm) + kIndicatorCount + 1);
    m_consult.push_back({QStringLiteral("组选号码"), QStringLiteral("num(1,%1,0)").arg(bcMain)});
    for (int i = 1; i <= bcMain; ++i)
        m_consult.push_back({PlaceNameOf(bcMain - i + 1), QStringLiteral("num(%1,%1,0)").arg(i)});
    for (int j = 1; j <= mrMain; ++j) {
        m_consult.push_back(
            {QStringLiteral("特别号%1").arg(j), QStringLiteral("num(%1,%1,0)").arg(bcMain + j)});
    }
    for (int k = 0; k < kIndicatorCount; ++k)
        m_consult.push_back({LoadResString(k), QStringLiteral("fil(%1,0)").arg(k)});
}

// One past the last default row, since there are 1 + m_bm + kIndicatorCount rows. A way with this
// consult index uses its own Consult text rather than a default row.
int32_t FormulaStore::OwnConsultIndex() const
{
    return m_bm + kIndicatorCount + 1;
}

QString FormulaStore::WayGet(int16_t sIndex, int16_t sKind) const
{
    if (sIndex < 0 || sIndex >= WayCount())
        return QString();
    const Way& way = m_ways[static_cast<size_t>(sIndex)];
    switch (sKind) {
    case 0:
        return way.Group;
    case 1:
        return way.Name;
    case 2:
        return way.Formula;
    case 3:
        return way.ConsultIndex;
    // A way with its own index answers its stored Consult. Any other index answers the expression
    // of that default row, which is empty past the last row or when the field holds no number.
    case 4: {
        const std::optional<int16_t> index = IndexValue(way.ConsultIndex);
        if (!index)
            return QString();
        if (*index == OwnConsultIndex())
            return way.Consult;
        return WayDefConsult(*index, 1);
    }
    default:
        return QString();
    }
}

void FormulaStore::WaySet(int16_t sIndex, int16_t sKind, const QString& sNewValue)
{
    if (sIndex < 0 || sIndex >= WayCount())
        return;
    Way& way = m_ways[static_cast<size_t>(sIndex)];
    switch (sKind) {
    case 0:
    // Both indices are stored as a plain number. A value that is not number text, is negative,
    // names no existing group, or lies above OwnConsultIndex leaves the field as it was.
    case 3: {
        if (!IsNumberText(sNewValue))
            return;
        const std::optional<int16_t> value = IndexValue(sNewValue);
        if (!value || *value < 0)
            return;
        if (sKind == 0 && *value < WayGroupCount())
            way.Group = QString::number(*value);
        else if (sKind == 3 && *value <= OwnConsultIndex())
            way.ConsultIndex = QString::number(*value);
        return;
    }
    // A name that trims to nothing is ignored, so a way always keeps a non-empty name through this
    // path.
    case 1: {
        const QString name = TrimBlanks(sNewValue);
        if (!name.isEmpty())
            way.Name = name;
        return;
    }
    // Formula and consult are cleaned, so their line ends are CR LF and no control character can
    // clash with the codes.
    case 2:
        way.Formula = TrimBlanks(CleanFormulaText(sNewValue));
        return;
    case 4:
        way.Consult = TrimBlanks(CleanFormulaText(sNewValue));
        return;
    default:
        return;
    }
}

bool FormulaStore::WayAdd(int16_t sWayGroupIndex, const QString& sName, const QString& sWay,
                          int16_t sConsultIndex, const QString& sConsult)
{
    if (m_ways.size() >= static_cast<size_t>(kMaxEntries))
        return false;
    // Unlike WaySet, this does not check the group and consult indices.
    m_ways.push_back(
        {QString::number(sWayGroupIndex), sName, sWay, QString::number(sConsultIndex), sConsult});
    return true;
}

bool FormulaStore::WayDel(int16_t sIndex)
{
    if (sIndex < 0 || sIndex >= WayCount())
        return false;
    // The way is blanked, not erased, so other ways keep their indices until CompactWays runs; its
    // empty Group is what makes CompactWays drop it.
    m_ways[static_cast<size_t>(sIndex)] = Way{};
    return true;
}

QString FormulaStore::WayGroupGet(int16_t sIndex) const
{
    if (sIndex < 0 || sIndex >= WayGroupCount())
        return QString();
    return m_groups[static_cast<size_t>(sIndex)];
}

void FormulaStore::WayGroupSet(int16_t sIndex, const QString& sNewValue)
{
    const QString name = TrimBlanks(sNewValue);
    if (name.isEmpty() || sIndex < 0 || sIndex >= WayGroupCount())
        return;
    m_groups[static_cast<size_t>(sIndex)] = name;
}

bool FormulaStore::WayGroupAdd(const QString& sName)
{
    if (m_groups.size() >= static_cast<size_t>(kMaxEntries))
        return false;
    m_groups.push_back(sName);
    return true;
}

bool FormulaStore::WayGroupDel(int16_t sIndex)
{
    if (sIndex < 0 || sIndex >= WayGroupCount())
        return false;
    // Blanked like a way: other groups keep their indices, SectionsText skips the empty name, and
    // CompactWays removes it.
    m_groups[static_cast<size_t>(sIndex)].clear();
    return true;
}

QString FormulaStore::WayDefConsult(int16_t sRow, int16_t sCol) const
{
    if (sRow < 0 || static_cast<size_t>(sRow) >= m_consult.size())
        return QString();
    const ConsultRow& row = m_consult[static_cast<size_t>(sRow)];
    switch (sCol) {
    case 0:
        return row.Caption;
    case 1:
        return row.Expression;
    default:
        return QString();
    }
}

// For example, with groups A, blank, C: C moves to index 1, ways of group 2 are renumbered to 1,
// and two groups remain.
void FormulaStore::CompactWays()
{
    std::erase_if(m_ways, [](const Way& way) { return way.Group.isEmpty(); });

    size_t k = 0;
    for (size_t l = 0; l < m_groups.size(); ++l) {
        if (l != k) {
            for (Way& way : m_ways) {
                const std::optional<int16_t> group = IndexValue(way.Group);
                if (group && static_cast<size_t>(*group) == l && *group >= 0)
                    way.Group = QString::number(k);
            }
            m_groups[k] = m_groups[l];
        }
        if (!m_groups[k].isEmpty())
            ++k;
    }
    m_groups.resize(k);
}

QString FormulaStore::SectionsText() const
{
    static const QString kEnd = QStringLiteral("\r\n");
    static const QChar kTab = QLatin1Char('\t');
    // Names are written through the same encoding as the formulas, so that a
    // name holding "=", "[", "'" or a TAB cannot break its line; names
    // without such characters are written as they are.
    QString out = QStringLiteral("[WAY_GROUP]") + kEnd;
    for (const QString& group : m_groups) {
        if (!group.isEmpty())
            out += EncodeWayText(group) + kEnd;
    }
    out += QStringLiteral("[WAY]") + kEnd;
    for (const Way& way : m_ways) {
        // A way whose group or consult index is not number text is left out of the file.
        if (!IsNumberText(way.Group) || !IsNumberText(way.ConsultIndex))
            continue;
        out += way.Group + kTab + EncodeWayText(way.Name) + kTab + EncodeWayText(way.Formula) + kTab +
               way.ConsultIndex + kTab + EncodeWayText(way.Consult) + kEnd;
    }
    return out;
}

int64_t FormulaStore::SectionsBytes() const
{
    // As SectionsText writes them: a TAB and a CR LF are one byte each.
    GbkByteCount count;
    int64_t lineEnds = 0;
    int64_t separators = 0;
    // The section heads are counted as written, with each CR LF as two bytes. Each group line adds
    // 2 for its CR LF, and each way line adds 4 TABs plus 2 for its CR LF. One group "A" with no
    // ways gives 20 + 1 + 2 = 23 bytes.
    count.Add(QStringLiteral("[WAY_GROUP]\r\n[WAY]\r\n"));
    for (const QString& group : m_groups) {
        if (group.isEmpty())
            continue;
        AddEncoded(count, group, lineEnds);
        separators += 2;
    }
    for (const Way& way : m_ways) {
        if (!IsNumberText(way.Group) || !IsNumberText(way.ConsultIndex))
            continue;
        count.Add(way.Group);
        AddEncoded(count, way.Name, lineEnds);
        AddEncoded(count, way.Formula, lineEnds);
        count.Add(way.ConsultIndex);
        AddEncoded(count, way.Consult, lineEnds);
        separators += 4 + 2;
    }
    return count.Bytes() - lineEnds + separators;
}

void FormulaStore::ReadGroupValue(const QString& value)
{
    // Groups past kMaxEntries are dropped. An empty value is still kept, so it holds its index
    // place.
    if (m_groups.size() < static_cast<size_t>(kMaxEntries))
        m_groups.push_back(DecodeWayText(value));
}

void FormulaStore::ReadWayValue(const QString& value)
{
    if (m_ways.size() >= static_cast<size_t>(kMaxEntries))
        return;
    // A value with other than five TAB-separated fields, or whose group or consult index is not
    // number text, adds no way.
    const QStringList fields = value.split(QLatin1Char('\t'));
    if (fields.size() != 5)
        return;
    if (!IsNumberText(fields[0]) || !IsNumberText(fields[3]))
        return;
    // Only the first five characters of each index are parsed. The group is stored as a plain
    // number, while the consult index keeps those five characters as they are.
    const QString groupText = fields[0].left(5);
    const QString consultText = fields[3].left(5);
    const std::optional<int16_t> group = NumberTextToInt16(groupText);
    const std::optional<int16_t> consult = NumberTextToInt16(consultText);
    if (!group || !consult)
        return;
    Way way;
    way.Group = QString::number(*group);
    way.Name = DecodeWayText(fields[1]);
    way.Formula = DecodeWayText(fields[2]);
    // After decoding, each "~" in the formula also becomes a line end.
    way.Formula.replace(QLatin1Char('~'), QStringLiteral("\r\n"));
    way.ConsultIndex = consultText;
    // Consult text is kept only for a way with its own index, which depends on the m_bm set by
    // BuildConsult; other ways answer the default row's expression instead.
    if (*consult == OwnConsultIndex())
        way.Consult = DecodeWayText(fields[4]);
    m_ways.push_back(way);
}

} // namespace kelton
