/*
 * Opens a game's data file into a LoadedLottor and words the messages the main window shows for a
 * failed open, a refused draw list, failed writes and statistics that cannot be built.
 * OpenLottorFile wraps a fresh CLottorData. The text builders combine FaultReasonText,
 * FaultFileText and WhenWritableAgain with fixed Chinese phrases.
 */
#include "shell/lottor_loader.h"

#include <QDir>

#include "data/draw_text.h"
#include "data/lottor_data.h"
#include "platform/system_error.h"

namespace kelton {

std::optional<LoadedLottor> OpenLottorFile(const QString& sFile, int16_t nViews)
{
    auto data = std::make_shared<CLottorData>();
    // A true result from OpenData is treated as failure. The failed result carries no Lottor, only
    // the failure kind, the system's words and the fault's errno.
    if (data->OpenData(nViews, sFile)) {
        LoadedLottor failed;
        failed.Failure = data->OpenFailureReason();
        failed.FailureReason = FaultReasonText(data->Fault());
        failed.FailureError = data->Fault().Error;
        return failed;
    }
    // Only the header fields the main window shows are copied. The shared CLottorData itself
    // becomes the game.
    const CLottorHead& head = data->HeadData;
    LoadedLottor loaded;
    loaded.Lottor = data;
    loaded.LottorName = head.LottorName;
    loaded.BM = head.BM;
    loaded.MrMain = head.MrMain;
    loaded.MrDataName = head.MrDataName;
    loaded.StatsRefusal = data->StatsRefusal();
    return loaded;
}

QString OpenFailureText(const QString& sName, const QString& sFile, OpenFailure why, const QString& reason,
                        int err)
{
    QString what;
    switch (why) {
    case OpenFailure::Missing:
        what = QStringLiteral("找不到彩票数据文件");
        break;
    case OpenFailure::Damaged:
        what = QStringLiteral("彩票数据文件已损坏");
        break;
    case OpenFailure::StatsNotWritten:
        what = QStringLiteral("分析数据无法写入文件");
        break;
    // None and Unreadable share the unreadable-file wording, so a caller passing None still gets a
    // complete message.
    case OpenFailure::None:
    case OpenFailure::Unreadable:
        what = QStringLiteral("彩票数据文件无法读取");
        break;
    }
    // The game name is quoted only when it is known. Otherwise the sentence names just the file.
    const QString game = sName.isEmpty() ? QString() : QStringLiteral("“") + sName + QStringLiteral("”");
    // Only statistics that could not be written get a hint about when to open the game again, and
    // only when WhenWritableAgain has one for err.
    const QString when = why == OpenFailure::StatsNotWritten ? WhenWritableAgain(err) : QString();
    return QStringLiteral("打开彩票") + game + QStringLiteral("失败，") + what + QStringLiteral("：") +
           sFile + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason) +
           (when.isEmpty() ? QString()
                           : QLatin1Char('\n') + when + QStringLiteral("再打开这种彩票即可生成分析数据。")) +
           QStringLiteral("\n彩票数据文件未作任何改动。");
}

QString WriteFailureText(const QString& failed, const FileFault& fault)
{
    QString text = failed + QStringLiteral("，无法写入文件");
    // The file is named only when the fault records one. The message ends with a full stop unless
    // a reason follows on its own line.
    if (!fault.File.isEmpty())
        text += QStringLiteral("：") + FaultFileText(fault);
    const QString reason = FaultReasonText(fault);
    return text + (reason.isEmpty() ? QStringLiteral("。") : QLatin1Char('\n') + reason);
}

QString RebuildAgainText(int err)
{
    const QString when = WhenWritableAgain(err);
    return when.isEmpty() ? QString() : when + QStringLiteral("再点击“重新生成分析数据”，分析数据即可生成。");
}

QString DefinitionKeptText(int err)
{
    const QString when = WhenWritableAgain(err);
    return QStringLiteral("更改仍在程序中：") + (when.isEmpty() ? QString() : when + QStringLiteral("，")) +
           QStringLiteral("下一次更改设置、选择其他彩票或退出程序时会再次写入。");
}

QString DrawsKeptText(int err)
{
    const QString when = WhenWritableAgain(err);
    return QStringLiteral("开奖号码未作改动。这次的修改留在开奖号码窗口中，") +
           (when.isEmpty() ? QStringLiteral("可以再点击“更新”重试。")
                           : when + QStringLiteral("再点击“更新”即可写入。"));
}

QString RefusedDrawsText(const DrawList& list, const QString& statsRefusal)
{
    if (!statsRefusal.isEmpty())
        return QStringLiteral("更新开奖号码失败，") + statsRefusal +
               QStringLiteral("，原有的开奖号码未作改动。");
    // The cases are tried in order: a statistics refusal comes first, then a list with more than
    // kMaxDraws draws. Anything else is worded as a list from which no draw could be read.
    if (list.Draws.size() > static_cast<size_t>(CLottorData::kMaxDraws))
        return QString::fromUtf16(
                   u"更新开奖号码失败，开奖号码超过了一种彩票最多可保存的%1期，原有的开奖号码未作改动。")
            .arg(CLottorData::kMaxDraws);
    return QString::fromUtf16(u"更新开奖号码失败，没有读出任何开奖号码，原有的开奖号码未作改动。");
}

QString StatsRefusedOpenText(const QString& sName, const QString& reason)
{
    return QStringLiteral("彩票“") + sName + QStringLiteral("”的分析数据无法生成，") + reason +
           QStringLiteral("。\n开奖号码未作改动，可以在“开奖号码”中修改，分析数据随之生成。");
}

QString StatsRefusedRebuildText(const QString& reason)
{
    return QStringLiteral("重新生成分析数据失败，") + reason + QStringLiteral("。");
}

} // namespace kelton
