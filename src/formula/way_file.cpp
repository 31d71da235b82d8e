/*
 * Writes one formula group as tab-separated text and reads such files back, then imports the
 * records read as a new group of a game's formulas. WayFileBytes builds the text and WriteWayFile
 * saves it; ReadWayFile reads at most kMaxWayFileBytes and hands the bytes to ReadWayFileBytes,
 * which picks a layout from the first line that is not blank. Both imports go through ImportWith,
 * which adds the group to a copy of the store and checks the definition limit before the real add
 * runs. WayImportMessage turns the read and import results into the text shown to the user.
 */
#include "formula/way_file.h"

#include <optional>

#include <QFile>
#include <QFileInfo>

#include "data/formula_store.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"
#include "platform/save_file.h"

namespace kelton {

namespace {

// Each record is preceded by a line end, so a written file opens with an empty line and the reader
// must skip blank lines before deciding the layout.
const QString kLineEnd = QStringLiteral("\r\n");
constexpr QChar kTab = QLatin1Char('\t');

// A name fit for its field of the line.
QString LineSafeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    // TAB, CR and LF become blanks so the line keeps its field count; other control characters are
    // dropped, e.g. "a", TAB, "b", U+0001 gives "a b".
    for (const QChar c : name) {
        if (c == kTab || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            out += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

// Writing cleans the formula and then escapes it with CodeIniStr (false); ReadFormula undoes the
// escape (true) and then cleans, so a formula read back matches what the store keeps.
QString WrittenFormula(const QString& text)
{
    return CodeIniStr(CleanFormulaText(text), false);
}

QString ReadFormula(const QString& field)
{
    return CleanFormulaText(CodeIniStr(field, true));
}

// The text of a formula file; nothing when the bytes are no text: a NUL
// character (in UTF-16 its NUL bytes are halves of characters), bytes its
// encoding has no character for, or U+FFFD, which stands for such bytes.
std::optional<QString> FormulaFileText(QByteArrayView bytes)
{
    // A NUL or U+FFFD anywhere rejects the whole file, which the reader then reports as layout
    // None with no records.
    std::optional<QString> text = WholeText(bytes);
    if (!text || text->contains(QChar::Null) || text->contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

int16_t ConsultIndexOf(QStringView field, int32_t maxConsult)
{
    // Anything that is not number text, or a number outside 0..maxConsult, gives index 0, e.g.
    // with maxConsult 5, "3" gives 3 while "7" and "x" both give 0.
    if (!IsNumberText(field))
        return 0;
    const std::optional<int16_t> index = NumberTextToInt16(field);
    return index && *index >= 0 && *index <= maxConsult ? *index : int16_t(0);
}

} // namespace

QByteArray WayFileBytes(const FormulaStore& store, int16_t sGroup)
{
    QString text;
    // Rows are visited in store order; a row whose Group text is empty or does not read as sGroup
    // is left out.
    for (int16_t i = 0; i < store.WayCount(); ++i) {
        const Way& way = store.Ways()[static_cast<size_t>(i)];
        if (way.Group.isEmpty() || NumberTextToInt16(way.Group) != sGroup)
            continue;
        // Piece by piece: a formula may be megabytes long.
        for (const QString& piece :
             {kLineEnd, LineSafeName(way.Name), QString(kTab), WrittenFormula(way.Formula), QString(kTab),
              way.ConsultIndex, QString(kTab), WrittenFormula(store.WayGet(i, 4))})
            text += piece;
    }
    // The closing line end makes a group without formulas a lone CR LF, which the reader takes as
    // layout Empty.
    text += kLineEnd;
    return GbkFileBytes(text);
}

SaveOutcome WriteWayFile(const QString& sPath, const FormulaStore& store, int16_t sGroup)
{
    const QByteArray bytes = WayFileBytes(store, sGroup);
    // The limit is tested on the encoded bytes, the same measure ReadWayFile applies.
    if (bytes.size() > kMaxWayFileBytes)
        return SaveOutcome{false, 0, QStringLiteral("文件将大于 32 MB，超过了可以导入的上限")};
    return SaveWholeFile(sPath, bytes);
}

WayFileRead ReadWayFileBytes(QByteArrayView bytes, int32_t sMaxConsult)
{
    WayFileRead read;
    const std::optional<QString> text = FormulaFileText(bytes);
    if (!text)
        return read;
    const QStringList lines = SplitLines(*text);
    qsizetype first = 0;
    while (first < lines.size() && TrimBlanksView(lines[first]).isEmpty())
        ++first;
    // After only blank lines, a non-empty byte array counts as an exported empty group, while zero
    // bytes leave the layout None.
    if (first == lines.size()) {
        // Kelton writes a group without formulas as one line end.
        if (!bytes.isEmpty())
            read.Layout = WayFileLayout::Empty;
        return read;
    }

    // The field count is the TAB count plus one: "n", TAB, "f", TAB, "0", TAB, "c" has 3 TABs and
    // so 4 fields.
    const qsizetype fields = lines[first].count(kTab) + 1;
    if (fields == 1) {
        read.Layout = WayFileLayout::OldList;
        for (qsizetype i = first + 1; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // Only lines starting with "Val=" in any letter case count; other lines are passed
            // over without being counted as skipped.
            if (!line.startsWith(QLatin1String("Val="), Qt::CaseInsensitive))
                continue;
            // The text after "Val=" is split at commas and its second piece is the formula, e.g.
            // "Val=x,ab,c" gives "ab".
            const QStringList pieces = line.mid(4).split(QLatin1Char(','));
            if (pieces.size() < 2) {
                ++read.Skipped;
                continue;
            }
            WayFileRecord record;
            // Names are numbered from 1 in the order records are kept, so a skipped line uses up
            // no number.
            record.Name = QStringLiteral("末命名%1").arg(read.Records.size() + 1);
            record.Formula = ReadFormula(pieces[1]);
            read.Records.push_back(std::move(record));
        }
        return read;
    }
    // A first line of 3 or of more than 4 fields is no formula file: the layout stays None and no
    // record is returned.
    if (fields != 2 && fields != 4)
        return read;

    read.Layout = WayFileLayout::Current;
    // Every line from the first on that holds a TAB becomes a record, so parts[1] exists; only a
    // line of exactly 4 fields supplies a consult index and consult formula.
    for (qsizetype i = first; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!line.contains(kTab)) {
            if (!TrimBlanksView(line).isEmpty())
                ++read.Skipped;
            continue;
        }
        const QStringList parts = line.split(kTab);
        WayFileRecord record;
        record.Name = LineSafeName(parts[0]);
        record.Formula = ReadFormula(parts[1]);
        if (parts.size() == 4) {
            record.ConsultIndex = ConsultIndexOf(parts[2], sMaxConsult);
            record.Consult = ReadFormula(parts[3]);
        }
        read.Records.push_back(std::move(record));
    }
    return read;
}

WayFileRead ReadWayFile(const QString& sPath, int32_t sMaxConsult)
{
    WayFileRead read;
    QFile file(sPath);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Trouble = WayFileRead::Problem::CannotRead;
        return read;
    }
    if (file.size() > kMaxWayFileBytes) {
        read.Trouble = WayFileRead::Problem::TooLarge;
        return read;
    }
    // Reading one byte past the limit catches a file that grew after the size test above, which
    // the second test then refuses.
    const QByteArray bytes = file.read(kMaxWayFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        read.Trouble = WayFileRead::Problem::CannotRead;
        return read;
    }
    if (bytes.size() > kMaxWayFileBytes) {
        read.Trouble = WayFileRead::Problem::TooLarge;
        return read;
    }
    return ReadWayFileBytes(bytes, sMaxConsult);
}

bool WaysFitDefinition(const CLottorHead& head, const FormulaStore& ways)
{
    return head.DefinitionBytes(ways) <= DataFileHeader::kMaxHeadLen;
}

bool WayEditFits(const CLottorHead& head, int16_t sIndex, int16_t sKind, const QString& sText)
{
    if (sIndex < 0 || sIndex >= head.WayCount())
        return true;
    // The field as the store keeps it (kind 4 the row's own consult
    // formula, whichever is in force).
    const auto field = [sIndex, sKind](const FormulaStore& ways) -> const QString& {
        const Way& way = ways.Ways()[static_cast<size_t>(sIndex)];
        return sKind == 1 ? way.Name : sKind == 2 ? way.Formula : way.Consult;
    };
    // The edit is made on a copy, so the head is unchanged whatever the answer.
    FormulaStore ways = head.Ways();
    ways.WaySet(sIndex, sKind, sText);
    // A field that grows no longer cannot take the text past the limit.
    if (EncodedWayTextBytes(field(ways)) <= EncodedWayTextBytes(field(head.Ways())))
        return true;
    return WaysFitDefinition(head, ways);
}

bool WayChangeFits(const CLottorHead& head, const std::function<void(FormulaStore&)>& change)
{
    FormulaStore ways = head.Ways();
    change(ways);
    return WaysFitDefinition(head, ways);
}

QString WayDefinitionFullText()
{
    return QStringLiteral("彩票的设置将超过数据文件容许的%1字节，无法保存！")
        .arg(DataFileHeader::kMaxHeadLen);
}

QString WayGroupNameOfFile(const QString& sPath)
{
    const QString name = QFileInfo(sPath).fileName();
    // section keeps the text before the first dot: "a.b.way" gives "a", while ".way" gives an
    // empty cut and so the whole name.
    const QString cut = name.section(QLatin1Char('.'), 0, 0);
    return TrimBlanksView(cut).isEmpty() ? name : cut;
}

namespace {

// The import's rules around `add`, which puts the group named sGroupName
// with the records read into the game whose definition head is, filling the
// rows it added.
template <class Add>
WayImport ImportWith(const CLottorHead& head, const QString& sGroupName, const WayFileRead& read, Add&& add)
{
    WayImport import;
    import.Skipped = read.Skipped;
    // With no records and a layout other than Empty there is nothing to add, and Group stays -1.
    if (read.Records.empty() && read.Layout != WayFileLayout::Empty)
        return import;
    // Tried on a copy of the store first: what the data file cannot hold is
    // never added.
    FormulaStore tried = head.Ways();
    // When AddWayGroupWith refuses the group on the copy, the size test is skipped and the real
    // add below decides.
    if (AddWayGroupWith(tried, sGroupName, read.Records, nullptr) && !WaysFitDefinition(head, tried)) {
        import.TooLarge = true;
        return import;
    }
    // On a failed add Group stays -1 and Skipped keeps only the reader's count; on success the new
    // group is taken as the head's last group, and rows the store did not add are counted as
    // skipped.
    if (!add(import.Formulas))
        return import;
    import.Group = static_cast<int16_t>(head.WayGroupCount() - 1);
    import.Skipped += static_cast<int32_t>(read.Records.size() - import.Formulas.size());
    return import;
}

} // namespace

WayImport ImportWayRecords(CLottorHead& head, const QString& sGroupName, const WayFileRead& read)
{
    return ImportWith(head, sGroupName, read, [&](std::vector<int16_t>& added) {
        return AddWayGroupWith(head, sGroupName, read.Records, &added);
    });
}

WayImport ImportWayRecords(GameDocument& doc, const QString& sGroupName, const WayFileRead& read)
{
    const auto game = doc.Game();
    // Without an open game nothing is imported; only the reader's skipped count is passed on.
    if (!game) {
        WayImport none;
        none.Skipped = read.Skipped;
        return none;
    }
    WayImport import = ImportWith(game->HeadData, sGroupName, read, [&](std::vector<int16_t>& added) {
        return doc.AddFormulaGroup(sGroupName, read.Records, &added);
    });
    import.Unwritten = import.Group >= 0 && doc.UnsavedDefinition();
    return import;
}

QString WayImportMessage(const WayFileRead& read, const WayImport& import)
{
    // skipped ends the message for a file without formulas, while leftOut is appended as a
    // sentence to the messages for an added group.
    const QString skipped = import.Skipped > 0 ? QStringLiteral("，跳过%1行").arg(import.Skipped) : QString();
    // A partial import is no full success: the lines left out are counted.
    const QString leftOut =
        import.Skipped > 0 ? QStringLiteral("文件中有%1行没有导入。").arg(import.Skipped) : QString();
    // Read problems are reported first, then a refused size, then an added group; only then does
    // the layout tell why nothing was added.
    switch (read.Trouble) {
    case WayFileRead::Problem::CannotRead:
        return QStringLiteral("导入失败，无法读取文件！");
    case WayFileRead::Problem::TooLarge:
        return QStringLiteral("导入失败，文件超过%1MB，不是公式文件！").arg(kMaxWayFileBytes >> 20);
    case WayFileRead::Problem::None:
        break;
    }
    if (import.TooLarge)
        return QStringLiteral("导入失败，公式太多或太长：导入后") + WayDefinitionFullText();
    if (import.Group >= 0 && import.Unwritten)
        return QStringLiteral("公式已导入，但未能写入彩票数据文件，尚未保存。") + leftOut;
    if (import.Group >= 0)
        return QStringLiteral("恭喜，成功导入公式！") + leftOut;
    if (read.Layout == WayFileLayout::None)
        return QStringLiteral("导入失败，这不是公式文件！");
    // Records read, or an empty-group file, with no group added means the store refused the new
    // group.
    if (!read.Records.empty() || read.Layout == WayFileLayout::Empty)
        return QStringLiteral("导入失败，无法增加新类别！");
    return QStringLiteral("导入失败，文件中没有公式") + skipped + QStringLiteral("。");
}

} // namespace kelton
