// The options text of a game definition: download sources, number formats,
// prize table, display options and the formula sections.
#include <optional>

#include "data/lottor_head.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"

namespace kelton {

namespace {

// Every line the options text writes ends in CR LF, section headers included.
const QString kEnd = QStringLiteral("\r\n");

// Builds a section header line, e.g. Section("FORMAT") gives "[FORMAT]" followed by CR LF.
QString Section(const char* name)
{
    return QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']') + kEnd;
}

} // namespace

// The store is compacted before writing, so deleted formulas and groups drop out of the text; this
// changes the store, which is why InfoStr is not const while OptionsText is.
QString CLottorHead::InfoStr()
{
    m_ways.CompactWays();
    return OptionsText() + m_ways.SectionsText();
}

QString CLottorHead::OptionsText() const
{

    QString out = Section("WWWNUM");
    for (const Source& source : m_sources) {
        // A source with a caption alone is kept too, so that what was stored
        // reads back as it was.
        if (source.Link.isEmpty() && source.Format.isEmpty() && source.Caption.isEmpty())
            continue;
        out += QStringLiteral("URL=") + source.Link + kEnd;
        out += QStringLiteral("FORMAT=") + source.Format + kEnd;
        out += QStringLiteral("CAPTION=") + source.Caption + kEnd;
    }

    out += Section("FORMAT");
    // Format 0 is the default and is not written, and empty formats are skipped; reading back
    // packs them from 1 in order, so formats kept at 2 and 5 return as 1 and 2.
    for (int i = 1; i < kFormatCount; ++i) {
        if (!m_numFormat[static_cast<size_t>(i)].isEmpty())
            out += m_numFormat[static_cast<size_t>(i)] + kEnd;
    }

    out += Section("WINMOD");
    // The entries set, from the highest x and Z down: the slots in reverse.
    for (auto it = m_winMod.rbegin(); it != m_winMod.rend(); ++it) {
        // Only odd slots (l = 1, the amount) with a positive amount are written; the l = 0 value
        // of the same x and Z is read through WinMod and written on the same line.
        if (it->first % 2 != 1 || it->second <= Currency())
            continue;
        // The slot is decoded as (x * (MrMain + 1) + z) * 2 + l; with MrMain 1, slot 7 gives 7 / 2
        // = 3, so x = 3 / 2 = 1 and z = 3 % 2 = 1.
        const size_t zs = static_cast<size_t>(MrMain) + 1;
        const auto x = static_cast<int16_t>(it->first / 2 / zs);
        const auto z = static_cast<int16_t>(it->first / 2 % zs);
        out += QStringLiteral("MODX=") + QString::number(x);
        // With no secondary area Z is left out, and reading takes a missing MODZ as 0.
        if (MrMain > 0)
            out += QStringLiteral(",MODZ=") + QString::number(z);
        out += QStringLiteral(",MODL0=") + WinMod(x, z, 0).ToText();
        out += QStringLiteral(",MODL1=") + it->second.ToText() + kEnd;
    }

    // Colours are written as their stored values, so black goes out as kStoredBlack rather than 0.
    out += Section("CUSTOMSTAT") + QString::number(CustomStat) + kEnd;
    out += Section("ROWCOLOR1") + QString::number(m_rowColor[0]) + kEnd;
    out += Section("ROWCOLOR2") + QString::number(m_rowColor[1]) + kEnd;
    out += Section("RANKCOLOR1") + QString::number(m_rankColor[0]) + kEnd;
    out += Section("RANKCOLOR2") + QString::number(m_rankColor[1]) + kEnd;
    out += Section("CYCLECOLOR") + QString::number(CycleColor) + kEnd;
    out += Section("INFERSHOWCOURSE") + QString::number(InferShowCourse) + kEnd;
    out += Section("BCMAINCOLOR") + QString::number(BcMainColor) + kEnd;
    out += Section("MRMAINCOLOR") + QString::number(MrMainColor) + kEnd;
    out += Section("ListAsc") + QString::number(ListAsc) + kEnd;
    return out;
}

void CLottorHead::SetInfoStr(const QString& sInfo)
{
    // An empty text changes nothing; otherwise only the lines present overwrite fields, and every
    // other field keeps its value.
    if (sInfo.isEmpty())
        return;

    int nextSource = 0; // sources are numbered in the order of their URL lines
    int source = -1;    // the source opened by the most recent URL line
    int nextFormat = 1;
    QStringList winModLines;

    IniReader reader(SplitLines(sInfo));
    while (reader.Next()) {
        const QString& section = reader.Section();
        const QString& line = reader.Line();
        QString key;
        QString value;
        // The line is split at its first "="; key and value are both trimmed, and a line without
        // "=" is all value with an empty key.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            key = TrimBlanks(QStringView(line).left(eq));
            value = TrimBlanks(QStringView(line).mid(eq + 1));
        } else {
            value = TrimBlanks(line);
        }

        // Sources are handled before the empty-value check below, so a URL line with no address
        // still opens its source.
        if (section == QLatin1String("WWWNUM")) {
            if (key == QLatin1String("URL")) {
                // An empty address still opens its source, so that the format
                // and caption after it cannot land on the source before.
                if (nextSource < kSourceCount) {
                    // Ten URL lines fill sources 0..9; an eleventh sets source to -1, so the
                    // FORMAT and CAPTION lines after it are dropped instead of landing on source
                    // 9.
                    source = nextSource++;
                    m_sources[static_cast<size_t>(source)].Link = value;
                } else {
                    source = -1;
                }
            } else if (!value.isEmpty() && source >= 0) {
                if (key == QLatin1String("FORMAT"))
                    m_sources[static_cast<size_t>(source)].Format = value;
                else if (key == QLatin1String("CAPTION"))
                    m_sources[static_cast<size_t>(source)].Caption = value;
            }
            continue;
        }
        // In every other section an empty value is skipped, leaving the field as it was.
        if (value.isEmpty())
            continue;

        if (section == QLatin1String("FORMAT")) {
            // The whole line: formats are written without a key, and one may
            // hold "=" itself.
            m_numFormat[static_cast<size_t>(nextFormat)] = TrimBlanks(line);
            // From the ninth format line on, each further line overwrites format 9, so the last
            // one stays. The text is stored without a FormatVail check.
            if (nextFormat < kFormatCount - 1)
                ++nextFormat;
        } else if (section == QLatin1String("CUSTOMSTAT") || section == QLatin1String("INFERSHOWCOURSE")) {
            const std::optional<int16_t> n = NumberTextToInt16(value);
            // The same 1..499 range as kMinCustomStat..kMaxCustomStat; text out of range or not a
            // number leaves the old value. "12.6" rounds to 13.
            if (n && *n >= 1 && *n <= 499)
                (section == QLatin1String("CUSTOMSTAT") ? CustomStat : InferShowCourse) = *n;
        } else if (section == QLatin1String("ListAsc")) {
            if (const std::optional<int16_t> n = NumberTextToInt16(value))
                ListAsc = *n;
        } else if (section == QLatin1String("WINMOD")) {
            // Prize lines are collected and parsed once at the end, so the table is replaced only
            // when the section holds lines.
            winModLines << line;
        } else if (section == QLatin1String("WAY_GROUP")) {
            m_ways.ReadGroupValue(value);
        } else if (section == QLatin1String("WAY")) {
            m_ways.ReadWayValue(value);
        } else {
            int32_t* colour = nullptr;
            if (section == QLatin1String("ROWCOLOR1"))
                colour = &m_rowColor[0];
            else if (section == QLatin1String("ROWCOLOR2"))
                colour = &m_rowColor[1];
            else if (section == QLatin1String("RANKCOLOR1"))
                colour = &m_rankColor[0];
            else if (section == QLatin1String("RANKCOLOR2"))
                colour = &m_rankColor[1];
            else if (section == QLatin1String("CYCLECOLOR"))
                colour = &CycleColor;
            else if (section == QLatin1String("BCMAINCOLOR"))
                colour = &BcMainColor;
            else if (section == QLatin1String("MRMAINCOLOR"))
                colour = &MrMainColor;
            if (colour) {
                const std::optional<int32_t> n = NumberTextToInt32(value);
                // Only positive colours are taken: 0 means "not set" and negative values are
                // ignored.
                if (n && *n > 0)
                    *colour = *n;
            }
        }
    }

    if (!winModLines.isEmpty())
        ParseWinModLines(winModLines);
}

void CLottorHead::ParseWinModLines(const QStringList& lines)
{
    // A fresh table is built and then moved over the old one whole, so prizes not named in these
    // lines are gone afterwards.
    std::map<size_t, Currency> table;
    for (const QString& line : lines) {
        int16_t x = 0;
        int16_t z = 0;
        int16_t c = 0;
        Currency v;
        // Pieces split on "," and then "="; pieces without "=" and unknown keys are skipped, and a
        // repeated key takes its last value.
        for (const QString& piece : line.split(QLatin1Char(','))) {
            const QStringList parts = piece.split(QLatin1Char('='));
            if (parts.size() < 2)
                continue;
            const QString& key = parts[0];
            const QString& value = parts[1];
            if (key == QLatin1String("MODL1")) {
                // An unreadable amount leaves v at 0, which drops the whole line at the check
                // below.
                if (const std::optional<Currency> amount = Currency::FromText(value))
                    v = *amount;
                continue;
            }
            int16_t* target = nullptr;
            if (key == QLatin1String("MODX"))
                target = &x;
            else if (key == QLatin1String("MODZ"))
                target = &z;
            else if (key == QLatin1String("MODL0"))
                target = &c;
            if (!target)
                continue;
            if (const std::optional<int16_t> n = NumberTextToInt16(value))
                *target = *n;
        }
        // A line counts only with a positive amount and x, Z and the kept integer in range; with
        // MrMain 0, "MODX=5,MODL0=3,MODL1=100" sets both slots of x 5, Z 0.
        if (v > Currency() && x >= 0 && x <= BcMain && z >= 0 && z <= MrMain && c >= 0 && c <= 100) {
            // A kept integer of 0 erases its slot instead of storing 0, which keeps the table
            // sparse; WinMod reads a missing slot as 0.
            if (c != 0)
                table[WinModSlot(x, z, 0)] = Currency::FromUnits(c);
            else
                table.erase(WinModSlot(x, z, 0));
            table[WinModSlot(x, z, 1)] = v;
        }
    }
    m_winMod = std::move(table);
}

} // namespace kelton
