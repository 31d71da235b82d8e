#include "data/settings.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/app_state.h"
#include "platform/little_endian.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

// UTF-16 code units, little-endian, no byte-order mark, no terminator.
QByteArray ToUtf16Le(const QString& text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        WriteLe<uint16_t>(bytes.data() + 2 * i, text[i].unicode());
    return bytes;
}

QString FromUtf16Le(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(ReadLe<uint16_t>(bytes.data() + 2 * i));
    return text;
}

// The content of a Data stream, or false when the stream is too short for
// the record and the two lengths it announces.
bool SplitStream(const QByteArray& stream, SettingRecordType& record, QString& sysInfo, QString& gameList)
{
    if (!record.SetBytes(stream))
        return false;
    const int64_t sysLen = record.SysInfoLen();
    const int64_t gameLen = record.GameListLen();
    if (sysLen < 0 || gameLen < 0 || sysLen % 2 != 0 || gameLen % 2 != 0 ||
        SettingRecordType::kSize + sysLen + gameLen > stream.size())
        return false;
    const QByteArrayView view(stream);
    sysInfo = FromUtf16Le(view.sliced(SettingRecordType::kSize, sysLen));
    gameList = FromUtf16Le(view.sliced(SettingRecordType::kSize + sysLen, gameLen));
    return true;
}

} // namespace

void IniSystem(AppState& app)
{
    app.SetFilePath = ProgramPath(QStringLiteral("Kelt.dat"));
    OpenSetFile(app, QString::fromLatin1(kSetFileKey));
}

void OpenSetFile(AppState& app, const QString& key)
{
    CSsqFile& container = app.SetSsqFile;

    bool read = false;
    SettingRecordType record;
    QString sysInfo;
    QString gameList;
    bool first = false;
    const bool exists = QFileInfo::exists(app.SetFilePath);
    if (exists && container.SetKey(key) && container.OpenSsqFile(app.SetFilePath, first)) {
        read = SplitStream(container.GetData(), record, sysInfo, gameList);
        container.CloseSsqFile();
    }

    if (!read) {
        // Start as a fresh installation. A file that is there but could not be
        // read is kept as it is: it may still be recovered.
        app.SetFileState = exists ? SettingsFileState::Unreadable : SettingsFileState::Missing;
        app.SettingRecord = SettingRecordType::Defaults();
        app.SysInfo.FromText(QString());
        app.LottoItems = CLottoItem();
        app.GameListInFile = CLottoItem().InfoStr();
        return;
    }

    app.SetFileState = SettingsFileState::Loaded;
    app.SettingRecord = record;
    app.SysInfo.FromText(sysInfo);
    app.LottoItems = CLottoItem();
    app.LottoItems.SetInfoStr(gameList);
    CLottoItem inFile = app.LottoItems;
    app.GameListInFile = inFile.InfoStr();
}

bool SaveSetFile(AppState& app, const QString& key, QString* oFailure, int* oError)
{
    CSsqFile& container = app.SetSsqFile;
    if (oError)
        *oError = 0;
    const auto fail = [oFailure](const QString& reason) {
        if (oFailure)
            *oFailure = reason;
        return false;
    };

    if (app.SetFilePath.isEmpty())
        return false; // no settings file was read or asked for in this run
    if (!container.SetKey(key))
        return fail(QStringLiteral("程序无法使用这个设置文件。"));
    if (app.SetFileState == SettingsFileState::Unreadable)
        return fail(QStringLiteral("启动时无法读取这个文件，它保持原样。"));

    bool first = false;
    bool opened = false;
    if (QFileInfo::exists(app.SetFilePath)) {
        // Only a file read at start-up is replaced.
        if (app.SetFileState != SettingsFileState::Loaded)
            return fail(QStringLiteral("运行中出现了一个没有读取过的设置文件，它保持原样。"));
        opened = container.OpenSsqFile(app.SetFilePath, first);
        if (!opened)
            return fail(QStringLiteral("这个文件在运行中被改动，已无法读取，它保持原样。"));
    } else {
        opened = container.CreateSsqFile(app.SetFilePath);
        if (!opened)
            return fail(QStringLiteral("无法建立这个文件。"));
    }

    const QByteArray sysInfo = ToUtf16Le(app.SysInfo.ToText());
    // The file takes the list compacted; the list in memory keeps its
    // deleted games until the run ends, so that the indexes a window holds
    // while the list is written in the run still name the same games.
    CLottoItem list = app.LottoItems;
    const QString listText = list.InfoStr();
    const QByteArray gameList = ToUtf16Le(listText);
    app.SettingRecord.SetSysInfoLen(static_cast<int32_t>(sysInfo.size()));
    app.SettingRecord.SetGameListLen(static_cast<int32_t>(gameList.size()));

    const bool written =
        container.SetData(app.SettingRecord.Bytes() + sysInfo + gameList) && container.UpData(false);
    if (!written && oFailure)
        *oFailure = container.WriteFailure();
    if (!written && oError)
        *oError = container.WriteError();
    container.CloseSsqFile();
    if (written) {
        app.SetFileState = SettingsFileState::Loaded;
        app.GameListInFile = listText;
    }
    return written;
}

bool GameListUnsaved(const AppState& app)
{
    CLottoItem list = app.LottoItems;
    return list.InfoStr() != app.GameListInFile;
}

QString SetAsidePath(const QString& setFilePath)
{
    const QFileInfo info(setFilePath);
    const QDir folder = info.dir();
    const QString base = info.completeBaseName();
    QString path = folder.filePath(base + QStringLiteral(".unreadable.dat"));
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder.filePath(base + QStringLiteral(".unreadable.%1.dat").arg(n));
    return path;
}

bool SetAsideSetFile(AppState& app, const QString& to, QString* oFailure)
{
    QFile file(app.SetFilePath);
    errno = 0;
    if (app.SetFileState != SettingsFileState::Unreadable || QFileInfo::exists(to) || !file.rename(to)) {
        const int err = errno;
        if (oFailure)
            *oFailure = file.error() != QFileDevice::NoError ? FileErrorText(file, err)
                                                             : QStringLiteral("无法改名。");
        return false;
    }
    app.SetFileState = SettingsFileState::SetAside;
    return true;
}

} // namespace kelton
