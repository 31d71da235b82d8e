#include "data/first_start.h"

#include <algorithm>
#include <optional>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "data/app_state.h"
#include "data/lotto_items.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/text_helpers.h"
#include "engine/stat.h"
#include "platform/gbk.h"
#include "platform/open_targets.h"
#include "platform/program_folder.h"
#include "platform/services.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

constexpr char kSettingsFile[] = "Kelt.dat";
constexpr char kHistoryFile[] = "sample/fc3d-history.csv";

// Where a first start takes the sample game from and puts it, resolved on
// the windows' thread before any of it is made.
struct SamplePaths {
    QString Defaults;  // the defaults folder
    QString Templates; // the program folder's template folder
    QString Game;      // the sample game's data file
};

SamplePaths SamplePathsHere()
{
    return {DefaultsFolder(), ProgramPath(QLatin1String(kTemplateFolder)),
            ProgramPath(QLatin1String(kSampleGamePath))};
}

// Copies the "*.Ltr" files of the defaults into the program folder's
// template folder, leaving any file of the same name alone.
void CopyTemplates(const SamplePaths& paths)
{
    const QDir source(paths.Defaults + QLatin1Char('/') + QLatin1String(kTemplateFolder));
    if (!QDir().mkpath(paths.Templates))
        return;
    const QStringList names = source.entryList({QStringLiteral("*.Ltr")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString to = paths.Templates + QLatin1Char('/') + name;
        if (!QFileInfo::exists(to))
            QFile::copy(source.filePath(name), to);
    }
}

bool ReadTemplate(const SamplePaths& paths, QString& oText)
{
    QFile file(paths.Defaults + QLatin1Char('/') + QLatin1String(kTemplateFolder) + QLatin1Char('/') +
               QLatin1String(kSampleTemplate));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    oText = FromText(file.readAll());
    return !oText.isEmpty();
}

// Builds the statistics of the sample game; nothing when they are written,
// else which files could not be written and why: all of them with the room
// they need where they found too little, else the file that failed.
std::optional<UnwrittenAtStart> BuildSampleStatistics(const QString& game)
{
    CLottorData opened;
    if (!opened.OpenData(CStat::kViewCount, game) ||
        opened.OpenFailureReason() != OpenFailure::StatsNotWritten)
        return std::nullopt;
    FileFault fault = opened.Fault();
    if (fault.File.isEmpty())
        fault.File = CLottorData::FullDataPath(game);
    return UnwrittenAtStart{
        UnwrittenAtStart::Kind::Statistics,
        UnwrittenFile(QStringLiteral("示例彩票的分析数据"), FaultFileText(fault), FaultReasonText(fault)),
        fault.Error};
}

} // namespace

bool ProgramFolderHasGames(const CLottoItem& items, SettingsFileState settings)
{
    if (items.LottoCount() > 0)
        return true;
    // A fresh start the user asked for: the games of the folder are listed
    // again, and the sample game is.
    if (settings == SettingsFileState::SetAside)
        return false;
    const bool settingsFile = QFileInfo::exists(ProgramPath(QLatin1String(kSettingsFile)));
    if (settings != SettingsFileState::Loaded)
        return settingsFile; // none: a fresh list, as above
    const QDir games(ProgramPath(QStringLiteral("Lottor")));
    if (!games.exists())
        return false;
    // The sample game's data file, its statistics files and what a write
    // cut short leaves beside them.
    const QString sample = QFileInfo(QLatin1String(kSampleGamePath)).fileName();
    const QStringList names =
        games.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return std::any_of(names.begin(), names.end(), [&](const QString& name) {
        return name != sample && !name.startsWith(sample + QLatin1Char('.'));
    });
}

namespace {

// One line of the history read as text: the issue and the digits, or
// nothing for a line that is not a draw.
std::optional<Draw> DrawOfLine(const QString& line, int16_t bcMain)
{
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 3)
        return std::nullopt;
    bool ok = false;
    const int32_t issue = fields[0].trimmed().toInt(&ok);
    const QString digits = fields[2].trimmed();
    if (!ok || issue <= 0 || digits.size() != bcMain)
        return std::nullopt;
    Draw draw;
    draw.Issue = issue;
    draw.Num.assign(static_cast<size_t>(bcMain + 1), 0);
    for (int m = 0; m < bcMain && ok; ++m) {
        ok = digits[m].isDigit() && digits[m].unicode() < 128;
        draw.Num[static_cast<size_t>(m + 1)] = static_cast<int16_t>(digits[m].unicode() - u'0');
    }
    return ok ? std::optional<Draw>(std::move(draw)) : std::nullopt;
}

bool AsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView TrimAscii(QByteArrayView v)
{
    while (!v.isEmpty() && AsciiSpace(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && AsciiSpace(v.back()))
        v.chop(1);
    return v;
}

// The same for a line of ASCII whose issue is plain digits, as the lines
// of a history are; nullopt with `plain` false for any other line, which
// is read as text.
std::optional<Draw> DrawOfPlainLine(QByteArrayView line, int16_t bcMain, bool& plain)
{
    plain = false;
    for (const char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
    }
    const qsizetype first = line.indexOf(',');
    const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
    const QByteArrayView issueText = TrimAscii(line.first(std::max<qsizetype>(first, 0)));
    if (second < 0 || issueText.isEmpty() || issueText.size() > 9)
        return std::nullopt;
    int32_t issue = 0;
    for (const char c : issueText) {
        if (c < '0' || c > '9')
            return std::nullopt;
        issue = issue * 10 + (c - '0');
    }
    plain = true;
    const qsizetype third = line.indexOf(',', second + 1);
    const QByteArrayView digits =
        TrimAscii(line.sliced(second + 1, (third < 0 ? line.size() : third) - second - 1));
    if (issue <= 0 || digits.size() != bcMain)
        return std::nullopt;
    Draw draw;
    draw.Issue = issue;
    draw.Num.assign(static_cast<size_t>(bcMain + 1), 0);
    for (int m = 0; m < bcMain; ++m) {
        if (digits[m] < '0' || digits[m] > '9')
            return std::nullopt;
        draw.Num[static_cast<size_t>(m + 1)] = static_cast<int16_t>(digits[m] - '0');
    }
    return draw;
}

} // namespace

bool ReadSampleHistory(const QString& path, int16_t bcMain, std::vector<Draw>& oDraws)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Lines end at LF, a CR before it dropped; both are single bytes in
    // UTF-8, so the bytes split as the decoded text would.
    const QByteArray bytes = file.readAll();
    const QByteArrayView all(bytes);
    std::vector<Draw> draws;
    draws.reserve(static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        if (end < 0)
            end = all.size();
        else if (end > start && all[end - 1] == '\r')
            --end;
        const QByteArrayView line = all.sliced(start, end - start);
        start = next;
        bool plain = false;
        std::optional<Draw> draw = DrawOfPlainLine(line, bcMain, plain);
        if (!plain)
            draw = DrawOfLine(QString::fromUtf8(line), bcMain);
        if (draw)
            draws.push_back(std::move(*draw));
    }
    oDraws = std::move(draws);
    return true;
}

QString SeedFailureMessage(const SeedOutcome& outcome)
{
    const QString when = WhenWritableAgain(outcome.Error);
    return QStringLiteral("示例彩票未能安装：") + outcome.Reason + QLatin1Char('\n') +
           (when.isEmpty() ? QString() : when + QStringLiteral("，")) +
           QStringLiteral("下次启动时将再次安装。");
}

QString UnwrittenFile(const QString& what, const QString& file, const QString& reason)
{
    return what + QStringLiteral("：") + QDir::toNativeSeparators(file) +
           (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason);
}

QString UnwrittenAtStartMessage(const std::vector<UnwrittenAtStart>& unwritten)
{
    if (unwritten.empty())
        return QString();
    const auto remedy = [](UnwrittenAtStart::Kind what) {
        switch (what) {
        case UnwrittenAtStart::Kind::Statistics:
            return QStringLiteral("分析数据在打开彩票时重新生成");
        case UnwrittenAtStart::Kind::Settings:
            return QStringLiteral("设置文件在退出程序时保存");
        case UnwrittenAtStart::Kind::Help:
            break;
        }
        return QStringLiteral("帮助页面在下次启动时补齐");
    };
    QStringList entries;
    // Each condition once, in the order met, with the remedies of its files.
    std::vector<std::pair<QString, QStringList>> remedies;
    for (const UnwrittenAtStart& file : unwritten) {
        entries << file.Text;
        QString when = WhenWritableAgain(file.Error);
        if (when.isEmpty())
            when = QStringLiteral("文件可以写入后");
        auto it = std::find_if(remedies.begin(), remedies.end(),
                               [&when](const auto& condition) { return condition.first == when; });
        if (it == remedies.end())
            it = remedies.insert(it, {when, {}});
        if (!it->second.contains(remedy(file.What)))
            it->second << remedy(file.What);
    }
    QStringList said;
    for (const auto& [when, what] : remedies)
        said << when + QStringLiteral("，") + what.join(QStringLiteral("，"));
    return QStringLiteral("以下文件无法写入：\n\n") + entries.join(QStringLiteral("\n\n")) +
           QStringLiteral("\n\n") + said.join(QStringLiteral("；")) + QStringLiteral("。");
}

namespace {

// The games a start listed again, as its messages end: the first ten names,
// then " 等" when there are more.
QString RelistedNames(const QStringList& names)
{
    constexpr qsizetype kNamed = 10;
    QStringList named;
    for (const QString& name : names.first(std::min(names.size(), kNamed)))
        named << QLatin1Char('[') + name + QLatin1Char(']');
    return named.join(QStringLiteral("、")) +
           (names.size() > kNamed ? QStringLiteral(" 等。") : QStringLiteral("。"));
}

} // namespace

QString RelistedGamesMessage(const QString& settingsFile, const QStringList& names)
{
    return QStringLiteral("没有找到设置文件 ") + QDir::toNativeSeparators(settingsFile) +
           QStringLiteral("，彩票列表已重新建立：彩票数据文件夹 ") +
           QDir::toNativeSeparators(CLottorData::GameFolder()) + QStringLiteral(" 中的 ") +
           QString::number(names.size()) + QStringLiteral(" 种彩票已重新列出：") + RelistedNames(names);
}

QString UnlistedGamesMessage(const QStringList& names)
{
    return QStringLiteral("彩票数据文件夹 ") + QDir::toNativeSeparators(CLottorData::GameFolder()) +
           QStringLiteral(" 中的 ") + QString::number(names.size()) +
           QStringLiteral(" 种彩票不在彩票列表中，已重新列出：") + RelistedNames(names);
}

QString FirstStartMessage(const SeedOutcome& outcome, const QString& settingsFile, bool sayRelisted)
{
    QStringList parts;
    if (!outcome.Unlisted.isEmpty())
        parts << UnlistedGamesMessage(outcome.Unlisted);
    if (sayRelisted && !outcome.Relisted.isEmpty())
        parts << RelistedGamesMessage(settingsFile, outcome.Relisted);
    if (outcome.Code == SeedOutcome::Result::Failed)
        parts << SeedFailureMessage(outcome);
    if (!outcome.Unwritten.empty())
        parts << UnwrittenAtStartMessage(outcome.Unwritten);
    return parts.join(QStringLiteral("\n\n"));
}

namespace {

// The templates copied, the sample game's data file written from the 3D
// template and the sample history (one that is there is kept), and, when
// asked for, its statistics built.
SampleGame MakeSampleGame(const SamplePaths& paths, bool withStatistics)
{
    SampleGame made;
    CopyTemplates(paths);
    QString definition;
    CLottorHead head;
    if (ReadTemplate(paths, definition))
        head.SetHeadStr(definition);
    if (!head.Enable()) {
        made.Reason = QStringLiteral("缺少彩票模板 ") + QLatin1String(kSampleTemplate);
        return made;
    }
    if (!QFileInfo::exists(paths.Game)) {
        std::vector<Draw> draws;
        const QString history = paths.Defaults + QLatin1Char('/') + QLatin1String(kHistoryFile);
        if (!ReadSampleHistory(history, head.BcMain, draws) || draws.empty()) {
            made.Reason = QStringLiteral("缺少示例开奖数据");
            return made;
        }
        CLottorData created;
        if (created.CreateData(definition, paths.Game, kSampleFileTag, draws)) {
            const QString& reason = created.Fault().Reason;
            made.Reason = reason.isEmpty()
                              ? QStringLiteral("无法写入文件 ") + paths.Game
                              : reason + QStringLiteral("（") + paths.Game + QStringLiteral("）");
            made.Error = created.Fault().Error;
            static_cast<void>(CLottorData::DeleteDataFiles(paths.Game, head.LottorName));
            return made;
        }
        made.Created = true;
    }
    made.Made = true;
    // A file that is there may be a game made since in the sample's place.
    const QString held = CLottorData::DataFileGameName(paths.Game);
    made.Name = held.isEmpty() ? head.LottorName : held;
    // A start stopped while the statistics are built finds them unfinished
    // and has them rebuilt when the game opens. So does one whose
    // statistics could not be written, and the start says so.
    if (withStatistics)
        made.StatsUnwritten = BuildSampleStatistics(paths.Game);
    return made;
}

} // namespace

void EarlySampleGame::BeginIfFirstStart(const CLottoItem& items, SettingsFileState settings)
{
    if (Begun() || ProgramFolderHasGames(items, settings))
        return;
    m_made = std::async(std::launch::async, [paths = SamplePathsHere()] {
        const NoServicesOnThisThread quiet;
        return MakeSampleGame(paths, true);
    });
}

bool EarlySampleGame::Ready(std::chrono::milliseconds wait) const
{
    return !Begun() || m_made.wait_for(wait) == std::future_status::ready;
}

SampleGame EarlySampleGame::Take()
{
    return Begun() ? m_made.get() : SampleGame{};
}

namespace {

// Lists the games of the game folder whose data files `listed` (canonical
// paths) does not hold, as ListFolderGames describes; answers their names.
QStringList ListGamesOfFolder(CLottoItem& items, std::set<QString> listed)
{
    const QString folder = CLottorData::GameFolder();
    const QDir games(folder);
    const QString sample = QFileInfo(QLatin1String(kSampleGamePath)).fileName();
    const QString relative = QFileInfo(QLatin1String(kSampleGamePath)).path();
    // Hidden files are no games: what a save cut short leaves behind.
    const QStringList files = games.entryList(QDir::Files, QDir::Name);
    // Beside a file lie its statistics and what a save of it cut short left
    // behind: its name, a dot and more. None of them is a game of its own.
    QSet<QString> names(files.begin(), files.end());
    names.insert(sample);
    const auto besideAnother = [&names](const QString& file) {
        for (qsizetype dot = file.indexOf(QLatin1Char('.')); dot > 0;
             dot = file.indexOf(QLatin1Char('.'), dot + 1)) {
            if (names.contains(file.left(dot)))
                return true;
        }
        return false;
    };
    // Each game once, by its real file: under its own name where the folder
    // holds it so, else under the first link to it.
    std::set<QString> own;
    for (const QString& file : files) {
        const QFileInfo info(games.filePath(file));
        if (!info.isSymLink())
            own.insert(info.canonicalFilePath());
    }
    QStringList added;
    for (const QString& file : files) {
        const QFileInfo info(games.filePath(file));
        const QString real = info.canonicalFilePath();
        if (besideAnother(file) || real.isEmpty() || listed.count(real) > 0 ||
            (info.isSymLink() && own.count(real) > 0) || !IsPathInside(real, folder))
            continue;
        const QString path = relative + QLatin1Char('/') + file;
        const QString name = CLottorData::DataFileGameName(path);
        if (name.isEmpty())
            continue;
        if (items.LottoGroupCount() == 0)
            items.LottoGroupAdd(QString::fromUtf8(kAllGamesGroup));
        if (items.LottoAdd(QStringLiteral("0"), name, path)) {
            listed.insert(real);
            added << name;
        }
    }
    return added;
}

} // namespace

QStringList ListFolderGames(CLottoItem& items)
{
    // The sample game's file is the seeding's.
    return ListGamesOfFolder(items, {CLottorData::CanonicalDataPath(QLatin1String(kSampleGamePath))});
}

QStringList ListUnlistedGames(CLottoItem& items)
{
    std::set<QString> listed;
    for (int16_t i = 0; i < items.LottoCount(); ++i) {
        if (items.LottoItemGet(i, CLottoItem::kItemName).isEmpty())
            continue; // a deleted game names no file
        const QString real = CLottorData::CanonicalDataPath(items.LottoItemGet(i, CLottoItem::kItemPath));
        if (!real.isEmpty())
            listed.insert(real);
    }
    return ListGamesOfFolder(items, std::move(listed));
}

SeedOutcome SeedProgramFolder(CLottoItem& items, SettingsFileState settings,
                              const std::function<void()>& registered, EarlySampleGame* early)
{
    SeedOutcome out;
    // A game begun early was begun because the folder held no games.
    const bool begun = early && early->Begun();
    if (!begun && ProgramFolderHasGames(items, settings)) {
        // A list read from the settings file lacks the games made in a run
        // that ended before it wrote the list: they are listed again, and
        // the list recorded at once.
        if (settings == SettingsFileState::Loaded) {
            out.Unlisted = ListUnlistedGames(items);
            if (!out.Unlisted.isEmpty() && registered)
                registered();
        }
        return out;
    }
    out.Code = SeedOutcome::Result::Failed;
    const SamplePaths paths = SamplePathsHere();
    const SampleGame made = begun ? early->Take() : MakeSampleGame(paths, false);
    // A list started afresh: the folder's games are listed again, once the
    // sample game's file is made, so that it is known for the sample's.
    // (A list read empty has none there: ProgramFolderHasGames.)
    out.Relisted = ListFolderGames(items);
    if (!made.Made) {
        out.Reason = made.Reason;
        out.Error = made.Error;
        return out;
    }

    if (items.LottoGroupCount() == 0)
        items.LottoGroupAdd(QString::fromUtf8(kAllGamesGroup));
    if (!items.LottoAdd(QStringLiteral("0"), made.Name, QLatin1String(kSampleGamePath))) {
        out.Reason = QStringLiteral("无法加入彩票列表");
        // Only what this start made goes: a file that was there stays.
        if (made.Created)
            static_cast<void>(CLottorData::DeleteDataFiles(paths.Game, made.Name));
        return out;
    }
    out.Code = SeedOutcome::Result::Seeded;
    items.SetSelectItem(static_cast<int16_t>(items.LottoCount() - 1));
    if (registered)
        registered();
    const std::optional<UnwrittenAtStart> stats =
        begun ? made.StatsUnwritten : BuildSampleStatistics(paths.Game);
    if (stats)
        out.Unwritten.push_back(*stats);
    return out;
}

} // namespace kelton
