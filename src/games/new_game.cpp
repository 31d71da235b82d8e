/*
 * Builds the definition text of a new game from the dialog's parameters and reads parameters back
 * from an accepted text. It also checks names that would not read back from a definition, picks a
 * free game number by probing data files under the program folder, and writes a new game's data
 * file through CLottorData. The built-in templates are listed and read from the template folder.
 * CreateGame ties the steps together: the first free number gives the path, CreateData writes the
 * file, and the name is taken from the head the data accepted.
 */
#include "games/new_game.h"

#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/first_start.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Numbers below this are never handed out to new games.
constexpr int16_t kFirstGameNumber = 1000;
// Templates are definition texts of a few kilobytes; anything far larger is
// no template.
constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;

QString TemplateFolder()
{
    return ProgramPath(QLatin1String(kTemplateFolder));
}

} // namespace

QString DefinitionText(const GameParams& p)
{
    const QString end = QStringLiteral("\r\n");
    QString text;
    // Each section adds its header line and then its value line, each ending in CR LF.
    const auto section = [&](const char* header, const QString& value) {
        text += QLatin1String(header) + end + value + end;
    };
    section("[LOTTONAME]", p.LottorName);
    section("[BCDATANAME]", p.BcDataName);
    section("[BCDATALEN]", p.BcDataLen);
    section("[BCMAIN]", p.BcMain);
    section("[MRDATANAME]", p.MrDataName);
    section("[MRDATALEN]", p.MrDataLen);
    section("[MRMAIN]", p.MrMain);
    // The further sections are appended unchanged and may span several lines; only their end gets
    // a line break.
    return text + p.WinMod + end;
}

std::optional<GameParams> ParamsOfDefinition(const QString& text)
{
    CLottorHead head;
    head.SetHeadStr(text);
    // A head that is not enabled after parsing means the definition was refused.
    if (!head.Enable())
        return std::nullopt;
    GameParams p;
    p.LottorName = head.LottorName;
    p.BcDataName = head.BcDataName;
    // Numbers come from the parsed head, not from the text, so values the definition filled in or
    // normalised show up here.
    p.BcDataLen = QString::number(head.BcDataLen);
    p.BcMain = QString::number(head.BcMain);
    p.MrDataName = head.MrDataName;
    p.MrDataLen = QString::number(head.MrDataLen);
    p.MrMain = QString::number(head.MrMain);
    p.WinMod = head.InfoStr();
    return p;
}

QString NameProblem(const QString& sLabel, const QString& sName)
{
    const QString name = TrimBlanks(sName);
    // The test runs on the trimmed name, because the definition reads the line trimmed; a leading
    // "'" makes the line a comment.
    if (name.startsWith(QLatin1Char('\'')))
        return u"“"_s + sLabel + u"”不能以 ' 开头，请修改后再确定！"_s;
    // A non-empty section name means the line would read back as a section header rather than as
    // the name.
    if (!GetSectionName(name).isEmpty())
        return u"“"_s + sLabel + u"”不能写成用 [ ] 括起来的样子，请修改后再确定！"_s;
    return QString();
}

QString GameDataPath(int16_t n)
{
    return QStringLiteral("Lottor/lottor") + QString::number(n);
}

int16_t FirstFreeGameNumber(const std::function<bool(int16_t)>& taken)
{
    // The counter is 32-bit so that it can pass 32767 and end the loop; numbers 1000 through 32767
    // are tried in order.
    for (int32_t n = kFirstGameNumber; n <= std::numeric_limits<int16_t>::max(); ++n) {
        if (!taken(static_cast<int16_t>(n)))
            return static_cast<int16_t>(n);
    }
    return -1;
}

int16_t FirstFreeGameNumber()
{
    return FirstFreeGameNumber([](int16_t n) {
        const QFileInfo file(ProgramPath(GameDataPath(n)));
        // A dangling link does not exist but is still a link, so its number counts as taken and
        // the new file does not land on it.
        return file.exists() || file.isSymLink();
    });
}

std::optional<CreatedGame> CreateGame(const QString& definition, FileFault* oFault)
{
    // Cleared first, so a refused definition or a missing free number leaves the fault empty.
    if (oFault)
        *oFault = {};
    if (definition.isEmpty())
        return std::nullopt;
    const int16_t n = FirstFreeGameNumber();
    if (n < 0)
        return std::nullopt;
    const QString path = GameDataPath(n);
    CreatedGame created;
    {
        CLottorData data;
        // A true result from CreateData is handled as failure, and its fault is passed to the
        // caller.
        if (data.CreateData(definition, ProgramPath(path), n)) {
            if (oFault)
                *oFault = data.Fault();
            return std::nullopt;
        }
        // The name is copied from the head the data accepted before data is destroyed at the end
        // of this block.
        created.Name = data.HeadData.LottorName;
    }
    // The relative path, as the game list stores it, not the absolute one.
    created.Path = path;
    return created;
}

QString CreateGameFailureText(const FileFault& fault)
{
    // An empty file name means nothing could be written because the definition was refused.
    if (fault.File.isEmpty())
        return u"无法创建新彩票玩法,请查看参数设置是否正确!"_s;
    QString text = u"创建新彩票玩法失败，无法写入文件："_s + QDir::toNativeSeparators(fault.File);
    if (!fault.Reason.isEmpty())
        text += u'\n' + fault.Reason;
    return text;
}

QStringList TemplateNames()
{
    const QDir folder(TemplateFolder());
    return folder.entryList({QStringLiteral("*.Ltr")}, QDir::Files, QDir::Name);
}

std::optional<QString> ReadTemplate(const QString& sName)
{
    // A name containing '/' is refused, so only a file that sits directly in the template folder
    // is opened.
    if (sName.isEmpty() || sName.contains(QLatin1Char('/')))
        return std::nullopt;
    QFile file(TemplateFolder() + QLatin1Char('/') + sName);
    // The size is checked before reading; a file above the limit is refused outright.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTemplateBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxTemplateBytes);
    // A read error yields nothing rather than a partial text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FromText(bytes);
}

} // namespace kelton
