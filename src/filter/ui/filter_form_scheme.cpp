// The filter window's schemes: the whole filter setting saved to a file and
// loaded from one.

#include <optional>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include "core/msg_service.h"
#include "data/app_tables.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "filter/scheme_file.h"
#include "filter/ui/filter_form.h"
#include "host/ui/shell_windows.h"
#include "host/ui/window_host.h"
#include "platform/gbk.h"
#include "platform/services.h"
#include "platform/string_table.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Returns null when there is no window host or it has no other-filters panel; the callers below
// then skip the panel.
IOtherFilterPanel* OtherPanel()
{
    const IWindowHost* host = Service<IWindowHost>();
    return host ? host->PicOtherFilter() : nullptr;
}

// The owner of the scheme's dialogs: the main window.
QWidget* Owner()
{
    IWindowHost* host = Service<IWindowHost>();
    return host ? host->HostWidget() : nullptr;
}

QString SchemeFilter()
{
    // The file dialogs' filter is the app title followed by the scheme file pattern.
    return AppTitle() + QString::fromUtf16(kSchemeFileFilter);
}

void ReportFileFault(const QString& text)
{
    MsgBox(Owner(), QMessageBox::Warning, LoadResString(Res::OperationError), text);
}

} // namespace

// The panel writes the items it shows into the other filters, so schemes and runs use what is on
// screen.
void fFilter::UpDateOtherFilter()
{
    if (IOtherFilterPanel* panel = OtherPanel())
        panel->UpDateOtherFilter();
}

void fFilter::CmdOtherFilterClose()
{
    if (IOtherFilterPanel* panel = OtherPanel())
        panel->CmdOtherFilterClose_Click();
}

// The scheme text combines the game's stored setting with the window's target issue and bet type.
QString fFilter::ChinInToSetStr() const
{
    const auto game = Game();
    if (!game)
        return QString();
    SchemeWindowPart window;
    // A window not built yet has chosen neither: no issue, the last type.
    const GameDocument& doc = m_doc;
    window.IssuePosition = m_loaded ? doc.TargetIssue() : -1;
    // kBetTypeCount - 1 is the last bet type.
    window.BetType = m_loaded ? static_cast<int16_t>(doc.OfferedBetType()) : int16_t(kBetTypeCount - 1);
    return SchemeText(*game, window);
}

bool fFilter::StrToSetChinIn(const QString& sStr, QString* oRefusal)
{
    const auto game = Game();
    if (sStr.isEmpty() || !game || !EnsureLoaded())
        return false;
    // The other-filters panel is closed before the scheme is read.
    CmdOtherFilterClose();
    std::optional<FilterScheme> scheme = ReadSchemeText(sStr, *game, oRefusal);
    if (!scheme)
        return false;
    const int32_t issue = SchemeIssuePosition(*scheme, game->NumCount());
    const int16_t betType = scheme->Window.BetType;
    // SelectTargetIssue stores the issue through cboNumName_Click. The scheme is then applied, and
    // SelectBetType stores its type through optSel_Click.
    SelectTargetIssue(issue);
    // Every window showing marks or conditions shows the new ones.
    ApplySchemeToDocument(std::move(*scheme), m_doc);
    SelectBetType(betType);
    // Each tolerance switch is ticked from the newly stored value, then its handler enables the
    // box and stores the same flag, and its Change rewrites the text.
    m_ui.ChkErr->setChecked(game->ShrinkAllErrSel != 0);
    ChkErr_Click();
    TxtErr_Change();
    m_ui.chkOtherErr->setChecked(game->ShrinkOtherErrSel != 0);
    chkOtherErr_Click();
    TxtOtherErr_Change();
    return true;
}

void fFilter::SaveChinIn()
{
    if (!Game() || !EnsureLoaded())
        return;
    UpDateOtherFilter();
    // An empty path means the dialog was cancelled.
    const QString path = GetSaveFile(Owner(), QString::fromUtf16(kSchemeSaveTitle), SchemeFilter());
    if (path.isEmpty())
        return;
    CMsg msg;
    msg.DoEvents();
    SaveOutcome written;
    {
        const MsgBusyGuard busy(msg, QString::fromUtf16(kSchemeSaveStatus));
        // The guard ends with the block, before any failure box is shown.
        written = WriteSchemeFile(path, ChinInToSetStr());
    }
    if (!written)
        ReportFileFault(u"保存方案失败，无法写入文件："_s + path + u'\n' + written.Reason);
}

void fFilter::OpenChinIn()
{
    if (!Game() || !EnsureLoaded())
        return;
    UpDateOtherFilter();
    const QString path = GetOpenFile(Owner(), QString::fromUtf16(kSchemeOpenTitle), SchemeFilter());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    CMsg msg;
    msg.DoEvents();
    // The guard is held in an optional so that each path can end it before its message box
    // appears.
    std::optional<MsgBusyGuard> busy;
    busy.emplace(msg, QString::fromUtf16(kSchemeOpenStatus));
    QFile file(path);
    // The size check comes before any read, so an oversized file is never loaded.
    if (file.size() > kMaxSchemeFileBytes) {
        busy.reset();
        ReportFileFault(QString::fromUtf16(kSchemeTooLarge) + path);
        return;
    }
    QByteArray bytes;
    // readAll runs only when open succeeds, and the read counts as done only if the file then
    // reports no error.
    const bool read =
        file.open(QIODevice::ReadOnly) && (bytes = file.readAll(), file.error() == QFileDevice::NoError);
    if (!read) {
        busy.reset();
        ReportFileFault(u"导入方案失败，无法读取文件："_s + path);
        return;
    }
    file.close();
    QString refusal;
    // FromText turns the bytes into text. When the scheme is refused, ReadSchemeText may put the
    // reason in refusal.
    const bool applied = StrToSetChinIn(FromText(bytes), &refusal);
    busy.reset();
    // Success always shows the loaded message. A refusal shows its reason, or the general refusal
    // text when no reason was given.
    if (applied)
        refusal = QString::fromUtf16(kSchemeLoaded);
    else if (refusal.isEmpty())
        refusal = QString::fromUtf16(kSchemeRefused);
    MsgBox(Owner(), QMessageBox::Information, QString::fromUtf16(kSchemeMessageTitle), refusal);
}

} // namespace kelton
