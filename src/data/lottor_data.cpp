#include "data/lottor_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/condition_slots.h"
#include "data/text_helpers.h"
#include "engine/stat.h"
#include "engine/stat_file.h"
#include "engine/stat_views.h"
#include "platform/disk_space.h"
#include "platform/gbk.h"
#include "platform/little_endian.h"
#include "platform/open_targets.h"
#include "platform/program_folder.h"
#include "platform/save_file.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

constexpr int kDrawCountAt = 25;
constexpr int kHeadPosAt = 27;
constexpr int kHeadLenAt = 31;
constexpr int kFileTagAt = 35;
constexpr int kReservedAt = 37;

// Byte length of one draw record.
int64_t RecordLen(int16_t bm)
{
    return 4 + 2 * int64_t(bm);
}

// Why a definition is not written: its GBK is longer than HeadLen counts.
QString TooLongDefinition()
{
    return QStringLiteral("彩票的设置超过了数据文件容许的%1字节").arg(DataFileHeader::kMaxHeadLen);
}

// Whether the statistics of the game can be kept: the tables of a record
// grow with the square of the values, and a large shape would not fit.
bool StatsFit(const CLottorHead& head)
{
    return StatLayout::RecordBytes(head.BcDataLen, head.BcMain, head.BM) <= StatLayout::kMaxRecordBytes;
}

// Reads the header and the definition text of an open data file into h
// and head (which must be fresh); false when they are not a game's.
bool ReadDefinition(QFile& file, DataFileHeader& h, CLottorHead& head, QString* readText = nullptr,
                    QByteArray* readBytes = nullptr)
{
    const int64_t size = file.size();
    if (size < DataFileHeader::kSize)
        return false;
    if (!DataFileHeader::FromBytes(file.read(DataFileHeader::kSize), h) || !h.MagicOk())
        return false;

    // Everything the header promises must lie inside the file before any of
    // it is read: the definition text at HeadPos, the records in front of it.
    if (h.DrawCount < 0 || h.DrawCount > CLottorData::kMaxDraws || h.HeadLen <= 0 ||
        h.HeadPos <= DataFileHeader::kSize || int64_t(h.HeadPos) - 1 + h.HeadLen > size)
        return false;
    if (!file.seek(int64_t(h.HeadPos) - 1))
        return false;
    const QByteArray text = file.read(h.HeadLen);
    if (text.size() != h.HeadLen)
        return false;
    const QString decoded = FromGbk(text);
    head.SetHeadStr(decoded);
    // Bytes that are not all GBK read as replacement characters, which
    // would be written back otherwise: such a text keeps no bytes.
    if (readText && readBytes && !decoded.contains(QChar::ReplacementCharacter)) {
        *readText = decoded;
        *readBytes = text;
    }
    return head.Enable() && StatsFit(head) && h.RecordsFit(head.BM);
}

// True when the file begins as a statistics file does.
bool IsStatFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) &&
           file.read(kStatMagicLen) == QByteArray(kStatMagic, kStatMagicLen);
}

// Calls f with the row width of a draw (its places after the unused
// first) as a constant for the common strides, so that loops over a row
// unroll, and with 0 for any other.
template <class F> void WithRowWidth(size_t stride, F&& f)
{
    switch (stride) {
    case 4:
        f(std::integral_constant<size_t, 3>());
        break;
    case 5:
        f(std::integral_constant<size_t, 4>());
        break;
    case 6:
        f(std::integral_constant<size_t, 5>());
        break;
    case 8:
        f(std::integral_constant<size_t, 7>());
        break;
    default:
        f(std::integral_constant<size_t, 0>());
        break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Faults

QString FaultFileText(const FileFault& fault)
{
    if (fault.StatFiles <= 0)
        return QDir::toNativeSeparators(fault.File);
    const QString first = QDir::toNativeSeparators(CLottorData::StatPath(fault.File, 0));
    if (fault.StatFiles == 1)
        return first;
    return first + QStringLiteral(" 至 ") +
           QFileInfo(CLottorData::StatPath(fault.File, static_cast<int16_t>(fault.StatFiles - 1))).fileName();
}

QString FaultReasonText(const FileFault& fault)
{
    if (fault.StatFiles <= 0 || fault.Needed <= 0)
        return fault.Reason;
    return fault.Reason + QStringLiteral("：分析数据需要 ") + ByteCountText(fault.Needed, true) +
           QStringLiteral("，磁盘上可用的只有 ") + ByteCountText(fault.Free, false);
}

// ---------------------------------------------------------------------------
// Header

DataFileHeader DataFileHeader::Fresh()
{
    DataFileHeader h;
    h.Magic = QByteArray(kMagic, kMagicLen);
    return h;
}

bool DataFileHeader::RecordsFit(int16_t bm) const
{
    return DrawCount >= 0 && kSize + int64_t(DrawCount) * RecordLen(bm) <= int64_t(HeadPos) - 1;
}

QByteArray DataFileHeader::ToBytes() const
{
    QByteArray out(kSize, '\0');
    char* p = out.data();
    std::memcpy(p, Magic.constData(), static_cast<size_t>(std::min<qsizetype>(Magic.size(), kMagicLen)));
    WriteLe<int16_t>(p + kDrawCountAt, DrawCount);
    WriteLe<int32_t>(p + kHeadPosAt, HeadPos);
    WriteLe<int32_t>(p + kHeadLenAt, HeadLen);
    WriteLe<int16_t>(p + kFileTagAt, FileTag);
    std::memcpy(p + kReservedAt, Reserved.data(), kReservedLen);
    return out;
}

bool DataFileHeader::FromBytes(QByteArrayView bytes, DataFileHeader& out)
{
    if (bytes.size() < kSize)
        return false;
    const char* p = bytes.data();
    out.Magic = QByteArray(p, kMagicLen);
    out.DrawCount = ReadLe<int16_t>(p + kDrawCountAt);
    out.HeadPos = ReadLe<int32_t>(p + kHeadPosAt);
    out.HeadLen = ReadLe<int32_t>(p + kHeadLenAt);
    out.FileTag = ReadLe<int16_t>(p + kFileTagAt);
    std::memcpy(out.Reserved.data(), p + kReservedAt, kReservedLen);
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

CLottorData::CLottorData() = default;

CLottorData::~CLottorData()
{
    for (auto& view : m_views) {
        if (view)
            view->StatClose();
    }
}

void CLottorData::Clear()
{
    for (auto& view : m_views) {
        if (view)
            view->StatClose();
        view.reset();
    }
    HeadData = CLottorHead();
    m_filePath.clear();
    m_header = DataFileHeader::Fresh();
    m_numName.clear();
    m_num.clear();
    m_numCount = 0;
    m_records.clear();
    m_encoded = 0;
    m_definitionText.clear();
    m_definitionBytes.clear();
    m_upFrom = 0;
    m_stored.reset();
    m_drawsRestored = false;
    m_viewCount = 0;
    m_statsRefusal.clear();
    m_selBc.clear();
    m_selMr.clear();
}

QString CLottorData::StatPath(const QString& dataFile, int16_t v)
{
    return dataFile + QLatin1Char('.') + QString::number(v);
}

QString CLottorData::FullDataPath(const QString& sFile)
{
    if (sFile.isEmpty() || !QDir::isRelativePath(sFile))
        return sFile;
    return ProgramPath(sFile);
}

QString CLottorData::CanonicalDataPath(const QString& sFile)
{
    const QFileInfo info(FullDataPath(sFile));
    return info.isFile() ? info.canonicalFilePath() : QString();
}

QString CLottorData::GameFolder()
{
    return ProgramPath(QStringLiteral("Lottor"));
}

QString CLottorData::DataFileGameName(const QString& sFile)
{
    QFile file(FullDataPath(sFile));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    DataFileHeader h;
    CLottorHead head;
    return ReadDefinition(file, h, head) ? head.LottorName : QString();
}

QString CLottorData::DeleteDataFiles(const QString& sFile, const QString& sName, bool* oRefused)
{
    const GameFiles files = FindGameFiles(sFile, sName);
    if (oRefused)
        *oRefused = !files.Refusal.isEmpty();
    if (!files.Refusal.isEmpty())
        return files.Refusal;
    QStringList all = files.Statistics;
    if (!files.Data.isEmpty())
        all << files.Data;
    return RemoveFiles(all);
}

CLottorData::GameFiles CLottorData::FindGameFiles(const QString& sFile, const QString& sName)
{
    const QString path = FullDataPath(sFile);
    const QString folder = GameFolder();
    const QString shown = QDir::toNativeSeparators(path);
    GameFiles files;
    const auto refuse = [&files](const QString& why) {
        files.Refusal = why + QStringLiteral("\n没有删除任何文件。");
        return files;
    };
    const auto there = [](const QString& file) {
        const QFileInfo info(file);
        return info.exists() || info.isSymLink();
    };
    if (!path.isEmpty() && there(path)) {
        if (!IsPathInside(path, folder))
            return refuse(shown + QStringLiteral("\n不在彩票数据文件夹 ") + QDir::toNativeSeparators(folder) +
                          QStringLiteral(" 中。"));
        const QString name = DataFileGameName(path);
        if (name.isEmpty())
            return refuse(shown + QStringLiteral("\n不是彩票数据文件。"));
        if (TrimBlanks(name) != TrimBlanks(sName))
            return refuse(shown + QStringLiteral("\n是彩票[") + name + QStringLiteral("]的数据文件。"));
        for (int16_t v = 0; v < kMaxViews; ++v) {
            if (const QString stat = StatPath(path, v); there(stat))
                files.Statistics << stat;
        }
        files.Data = path;
    } else if (!path.isEmpty()) {
        // The data file is gone: what is left of the game is its statistics.
        for (int16_t v = 0; v < kMaxViews; ++v) {
            const QString stat = StatPath(path, v);
            if (IsPathInside(stat, folder) && IsStatFile(stat))
                files.Statistics << stat;
        }
    }
    return files;
}

QString CLottorData::RemoveFiles(const QStringList& files)
{
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.exists() && !info.isSymLink())
            continue;
        QFile doomed(file);
        errno = 0;
        if (!doomed.remove())
            return QStringLiteral("无法删除文件：") + QDir::toNativeSeparators(file) + QLatin1Char('\n') +
                   FileErrorText(doomed, errno);
    }
    return QString();
}

CStat* CLottorData::StatView(int16_t v)
{
    return const_cast<CStat*>(std::as_const(*this).StatView(v));
}

const CStat* CLottorData::StatView(int16_t v) const
{
    if (v < 0 || v >= m_viewCount)
        return nullptr;
    return m_views[static_cast<size_t>(v)].get();
}

void CLottorData::SizeChooser()
{
    m_selBc.assign(static_cast<size_t>(HeadData.BcMain + 1),
                   std::vector<int16_t>(static_cast<size_t>(HeadData.BcDataLen + 1), 0));
    m_selMr.assign(static_cast<size_t>(HeadData.MrMain + 1),
                   std::vector<int16_t>(static_cast<size_t>(HeadData.MrDataLen + 1), 0));
}

void CLottorData::ResetTolerances()
{
    ShrinkAllErrVal = StrToRange(u"0", 0, kConditionValueHigh);
    ShrinkAllErrValUbound = 1;
    ShrinkOtherErrVal = StrToRange(u"0", 0, kConditionValueHigh);
    ShrinkOtherErrValUbound = 1;
}

// ---------------------------------------------------------------------------
// Creating and loading

bool CLottorData::ImportData(const QString& sStrData)
{
    Clear();
    if (!sStrData.isEmpty()) {
        HeadData.SetHeadStr(sStrData);
        if (HeadData.Enable())
            return false;
    }
    Clear();
    return true;
}

bool CLottorData::CreateData(const QString& sStrData, const QString& sFile, int16_t sFileTag,
                             const std::vector<Draw>& sDraws)
{
    Clear();
    m_fault = {};
    if (sFile.isEmpty())
        return true;
    if (ImportData(sStrData))
        return true;
    if (!StatsFit(HeadData) || (!sDraws.empty() && Add(sDraws) <= 0)) {
        Clear();
        return true;
    }
    m_filePath = FullDataPath(sFile);
    m_header = DataFileHeader::Fresh();
    m_header.FileTag = sFileTag;
    // A folder that cannot be made is why the file cannot be written.
    const QString folder = QFileInfo(m_filePath).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int err = errno;
        m_fault = {m_filePath, SystemErrorText(err), err};
        Clear();
        return true;
    }
    // The whole file, definition text included, in one write.
    if (SaveNumData()) {
        Clear();
        return true;
    }
    SizeChooser();
    return false;
}

OpenFailure CLottorData::ReadDataFile(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int err = errno;
        m_fault = {path, FileErrorText(file, err), FileErrorNumber(file, err)};
        return OpenFailure::Unreadable;
    }
    DataFileHeader h;
    QString definition;
    QByteArray definitionBytes;
    if (!ReadDefinition(file, h, HeadData, &definition, &definitionBytes))
        return OpenFailure::Damaged;

    const int16_t bm = HeadData.BM;
    const int64_t recLen = RecordLen(bm);
    if (!file.seek(DataFileHeader::kSize))
        return OpenFailure::Damaged;
    const QByteArray records = file.read(int64_t(h.DrawCount) * recLen);
    if (records.size() != int64_t(h.DrawCount) * recLen)
        return OpenFailure::Damaged;

    const size_t stride = static_cast<size_t>(bm + 1);
    // Room for the draws of many appends: each then goes after the others
    // where they stand, none moved.
    constexpr size_t kRoom = 256;
    std::vector<int32_t> names;
    std::vector<int16_t> nums;
    names.reserve(static_cast<size_t>(h.DrawCount) + kRoom);
    nums.reserve((static_cast<size_t>(h.DrawCount) + kRoom) * stride);
    names.resize(static_cast<size_t>(h.DrawCount));
    nums.resize(static_cast<size_t>(h.DrawCount) * stride, 0);
    const char* p = records.constData();
    for (size_t d = 0; d < names.size(); ++d) {
        names[d] = ReadLe<int32_t>(p);
        p += 4;
        int16_t* row = nums.data() + d * stride;
        for (int pos = 1; pos <= bm; ++pos) {
            row[pos] = ReadLe<int16_t>(p);
            p += 2;
            const int16_t high = pos <= HeadData.BcMain ? HeadData.BcDataLen : HeadData.MrDataLen;
            if (row[pos] < 0 || row[pos] > high)
                return OpenFailure::Damaged;
        }
    }
    m_header = h;
    m_numName = std::move(names);
    m_num = std::move(nums);
    m_numCount = h.DrawCount;
    m_records = records;
    m_encoded = m_numName.size();
    m_encodedStride = stride;
    m_definitionText = definition;
    m_definitionBytes = definitionBytes;
    return OpenFailure::None;
}

bool CLottorData::OpenData(int16_t sRegCount, const QString& sFile)
{
    m_openFailure = OpenFailure::None;
    m_fault = {};
    const QString path = FullDataPath(sFile);
    if (sRegCount < 1 || sRegCount > kMaxViews || path.isEmpty() || !QFileInfo(path).isFile()) {
        Clear();
        m_openFailure = OpenFailure::Missing;
        return true;
    }
    if (HeadData.Enable())
        Clear();
    if (const OpenFailure failure = ReadDataFile(path); failure != OpenFailure::None) {
        Clear();
        m_openFailure = failure;
        return true;
    }
    m_upFrom = static_cast<int16_t>(m_numCount - 1);
    m_filePath = path;
    m_viewCount = sRegCount;

    bool rebuild = false;
    for (int16_t i = 0; i < m_viewCount && !rebuild; ++i) {
        auto& view = m_views[static_cast<size_t>(i)];
        view = std::make_unique<CStat>();
        if (view->StatOpen(HeadData, StatPath(path, i), i) != int32_t(m_numCount) + 1) {
            view->StatClose();
            rebuild = true;
        }
    }
    // Draws the statistics cannot take (a count would pass its limit) still
    // open, with views that hold no draw: the user sees why and can edit
    // them.
    if (rebuild && CreatStat()) {
        const QString reason = OverflowText(m_numName);
        if (reason.isEmpty() || !EmptyViews(reason)) {
            Clear();
            m_openFailure = OpenFailure::StatsNotWritten;
            return true;
        }
    }

    SizeChooser();
    ResetTolerances();
    FilterMatch.IniClass(&HeadData);
    FilterHistory.IniClass(&HeadData);
    FilterGather.IniClass(&HeadData);
    return false;
}

// ---------------------------------------------------------------------------
// The data file

bool CLottorData::WriteFile(std::initializer_list<QByteArrayView> pieces) const
{
    // A file the user made read-only is left alone; one that may not be
    // written here, or a file system mounted read-only, says so.
    if (const SaveOutcome refused = ReplaceableFile(m_filePath); !refused.Ok) {
        m_fault = {m_filePath, refused.Reason, refused.Error};
        return false;
    }
    // The new content reaches the disk in full before it replaces the old,
    // so neither a failed write, a full disk nor a power cut leaves a
    // half-written file.
    const SaveOutcome saved = SaveWholeFile(m_filePath, pieces);
    m_fault = saved.Ok ? FileFault() : FileFault{m_filePath, saved.Reason, saved.Error};
    return saved.Ok;
}

std::optional<CLottorData::DataFileImage> CLottorData::DataFileBytes()
{
    if (!HeadData.Enable() || m_filePath.isEmpty())
        return std::nullopt;
    // A definition as it was read or last written keeps its bytes: it is
    // not encoded again.
    const QString definition = HeadData.HeadStr();
    if (m_definitionText.isEmpty() || definition != m_definitionText) {
        m_definitionBytes = ToGbk(definition);
        m_definitionText = definition;
    }
    const QByteArray text = m_definitionBytes;
    if (text.size() > DataFileHeader::kMaxHeadLen) {
        m_fault = {m_filePath, TooLongDefinition()};
        return std::nullopt;
    }
    const int64_t recLen = RecordLen(HeadData.BM);
    const int64_t textAt = DataFileHeader::kSize + int64_t(m_numCount) * recLen;

    DataFileImage image;
    DataFileHeader& h = image.Header;
    h = m_header;
    h.DrawCount = m_numCount;
    h.HeadPos = static_cast<int32_t>(textAt + 1);
    h.HeadLen = static_cast<int32_t>(text.size());

    // The records of the draws encoded before are kept as they were: only
    // those from the first draw that changed since are encoded again.
    const size_t stride = static_cast<size_t>(Stride());
    const size_t count = static_cast<size_t>(m_numCount);
    const size_t first = m_encodedStride == stride ? std::min(m_encoded, count) : 0;
    m_records.resize(static_cast<qsizetype>(int64_t(count) * recLen));
    char* p = m_records.data() + int64_t(first) * recLen;
    if constexpr (std::endian::native == std::endian::little) {
        // A record is the issue and the row without its unused first place,
        // as they lie in memory. The common widths are copied with sizes
        // known here, not a call per row.
        const int32_t* names = m_numName.data();
        const int16_t* rows = m_num.data();
        auto put = [&](auto width) {
            constexpr size_t kWidth = decltype(width)::value;
            const size_t w = kWidth ? kWidth + 1 : stride;
            const size_t rowBytes = 2 * (w - 1);
            for (size_t d = first; d < count; ++d) {
                std::memcpy(p, names + d, 4);
                std::memcpy(p + 4, rows + d * w + 1, kWidth ? 2 * kWidth : rowBytes);
                p += 4 + (kWidth ? 2 * kWidth : rowBytes);
            }
        };
        WithRowWidth(stride, put);
    } else {
        for (size_t d = first; d < count; ++d) {
            WriteLe<int32_t>(p, m_numName[d]);
            p += 4;
            const int16_t* row = m_num.data() + d * stride;
            for (size_t pos = 1; pos < stride; ++pos) {
                WriteLe<int16_t>(p, row[pos]);
                p += 2;
            }
        }
    }
    m_encoded = count;

    m_encodedStride = stride;

    image.Head = h.ToBytes();
    image.Text = text;
    // Draws rewritten as they stand (a rebuild of the statistics) leave the
    // file unwritten. Another count of draws than the file was last read or
    // written with (an added draw) is known to change it without reading it.
    if (h.DrawCount == m_header.DrawCount) {
        QFile file(m_filePath);
        image.Unchanged = file.open(QIODevice::ReadOnly) && file.size() == textAt + text.size() &&
                          file.read(DataFileHeader::kSize) == image.Head &&
                          file.read(textAt - DataFileHeader::kSize) == m_records && file.readAll() == text;
    }
    return image;
}

bool CLottorData::SaveNumData()
{
    const std::optional<DataFileImage> image = DataFileBytes();
    return !image || SaveNumData(*image);
}

bool CLottorData::SaveNumData(const DataFileImage& image)
{
    // The whole file is written anew and replaces the old one only when
    // complete, so a failed write leaves the stored draws as they were.
    if (!image.Unchanged && !WriteFile({image.Head, m_records, image.Text}))
        return true;
    m_header = image.Header;
    // The file holds the draws in memory: there is no other history to go
    // back to.
    m_stored.reset();
    return false;
}

bool CLottorData::SaveDefinition()
{
    m_fault = {};
    return SaveHeadStr();
}

bool CLottorData::SaveHeadStr()
{
    if (!HeadData.Enable() || m_filePath.isEmpty())
        return true;
    QFile file(m_filePath);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int err = errno;
        m_fault = {m_filePath, FileErrorText(file, err), FileErrorNumber(file, err)};
        return true;
    }
    // A file whose header disagrees with itself is not written over.
    const auto damaged = [this] {
        m_fault = {m_filePath, QStringLiteral("彩票数据文件已损坏")};
        return true;
    };
    if (file.size() < DataFileHeader::kSize)
        return damaged();
    DataFileHeader h;
    const QByteArray stored = file.read(DataFileHeader::kSize);
    if (!DataFileHeader::FromBytes(stored, h) || !h.MagicOk() || !h.RecordsFit(HeadData.BM) ||
        int64_t(h.HeadPos) - 1 > file.size())
        return damaged();
    // The records in front of the text stay as they are on disk.
    const QByteArray records = file.read(int64_t(h.HeadPos) - 1 - DataFileHeader::kSize);
    const QByteArray storedText = file.readAll();
    file.close();
    if (records.size() != int64_t(h.HeadPos) - 1 - DataFileHeader::kSize)
        return damaged();
    // Written while the windows show the formulas: their places stay.
    const QByteArray text = ToGbk(HeadData.StoredText());
    if (text.size() > DataFileHeader::kMaxHeadLen) {
        m_fault = {m_filePath, TooLongDefinition()};
        return true;
    }
    h.HeadLen = static_cast<int32_t>(text.size());
    const QByteArray head = h.ToBytes();
    // A definition that did not change leaves the file unwritten (a text
    // typed and taken back before the user was done with it).
    if (head == stored && storedText == text) {
        m_header = h;
        return false;
    }
    if (!WriteFile({head, records, text}))
        return true;
    m_header = h;
    return false;
}

// ---------------------------------------------------------------------------
// The draw history

int16_t CLottorData::Num(int16_t sPos, int32_t sIssue) const
{
    if (sPos < 0 || sPos > HeadData.BM || sIssue < 0 || sIssue >= m_numCount)
        return -1;
    return m_num[static_cast<size_t>(sIssue) * static_cast<size_t>(Stride()) + static_cast<size_t>(sPos)];
}

int32_t CLottorData::NumName(int32_t sIndex) const
{
    if (sIndex < 0 || sIndex >= m_numCount)
        return -1;
    return m_numName[static_cast<size_t>(sIndex)];
}

int16_t CLottorData::Add(std::span<const int32_t> sName, std::span<const std::vector<int16_t>> sNum)
{
    if (sName.size() != sNum.size())
        return 0;
    return AddRows(
        sName.size(), [&](size_t i) { return sName[i]; },
        [&](size_t i) -> const std::vector<int16_t>& { return sNum[i]; });
}

int16_t CLottorData::Add(const std::vector<Draw>& sDraws)
{
    return AddRows(
        sDraws.size(), [&](size_t i) { return sDraws[i].Issue; },
        [&](size_t i) -> const std::vector<int16_t>& { return sDraws[i].Num; });
}

template <class IssueOf, class RowOf> int16_t CLottorData::AddRows(size_t n, IssueOf issueOf, RowOf rowOf)
{
    if (!HeadData.Enable())
        return 0;
    if (n == 0) {
        // Only an explicit empty list empties the history.
        KeepStoredHistory(true);
        m_numName.clear();
        m_num.clear();
        m_numCount = 0;
        m_encoded = 0;
        m_upFrom = 0;
        return 0;
    }
    const int bcMain = HeadData.BcMain;
    const int bm = HeadData.BM;
    const size_t stride = static_cast<size_t>(bm + 1);
    // Where each stored place is read from in a row, and its largest value:
    // main numbers are read highest place first and stored units first.
    std::vector<size_t> from(stride, 0);
    std::vector<int16_t> high(stride, 0);
    for (int e = 1; e <= bm; ++e) {
        from[static_cast<size_t>(e)] = static_cast<size_t>(e <= bcMain ? bcMain - e + 1 : e);
        high[static_cast<size_t>(e)] = e <= bcMain ? HeadData.BcDataLen : HeadData.MrDataLen;
    }

    // Rows that repeat the stored history from its first draw on are known
    // good: they are compared with the stored draws where they stand, and
    // only the rows from the first that differs (an added draw or two) are
    // checked and taken. An append so reads the history once and copies
    // none of it.
    const size_t stored = static_cast<size_t>(m_numCount);
    size_t kept = 0; // the leading rows that repeat stored draws
    size_t k = 0;    // the rows taken from there on
    bool sizesFit = true;
    std::vector<int32_t> names;
    std::vector<int16_t> nums;
    // The rows of a game of `width` numbers in all (0: any width): the
    // common widths are unrolled, a loop of a few steps costing more than
    // the work in it. A game of main numbers alone (allMain) reads them in
    // the reverse of the stored order, each from a place known here.
    auto take = [&](auto width, auto allMain) {
        constexpr size_t kWidth = decltype(width)::value;
        constexpr bool kAllMain = decltype(allMain)::value && kWidth > 0;
        const size_t w = kWidth ? kWidth + 1 : stride;
        // The places and limits in locals of the loop's own: the numbers it
        // stores are of their type, and would make the compiler read them
        // again for every number.
        std::array<size_t, kWidth + 1> fixedFrom{};
        std::array<int16_t, kWidth + 1> fixedHigh{};
        if constexpr (kWidth > 0) {
            std::copy_n(from.begin(), kWidth + 1, fixedFrom.begin());
            std::copy_n(high.begin(), kWidth + 1, fixedHigh.begin());
        }
        const size_t* const fromAt = kWidth ? fixedFrom.data() : from.data();
        const int16_t* const highAt = kWidth ? fixedHigh.data() : high.data();
        const auto placeOf = [&](size_t e) { return kAllMain ? kWidth + 1 - e : fromAt[e]; };
        const size_t both = std::min(n, stored);
        const int16_t* storedRow = m_num.data();
        const int32_t* storedName = m_numName.data();
        for (; kept < both; ++kept, storedRow += w) {
            const std::vector<int16_t>& source = rowOf(kept);
            const int32_t issue = issueOf(kept);
            if (source.size() != w || issue <= 0 || issue != storedName[kept])
                break;
            const int16_t* row = source.data();
            bool equal = true;
            for (size_t e = 1; e < w; ++e)
                equal &= row[placeOf(e)] == storedRow[e];
            if (!equal)
                break;
        }
        names.resize(n - kept);
        nums.resize((n - kept) * w);
        int16_t* const numsAt = nums.data();
        int32_t* const namesAt = names.data();
        size_t taken = 0;
        for (size_t i = kept; i < n; ++i) {
            const std::vector<int16_t>& source = rowOf(i);
            if (source.size() != w) {
                sizesFit = false;
                return;
            }
            const int32_t issue = issueOf(i);
            const int16_t* row = source.data();
            // The row is stored in the next free place and taken only when
            // the issue and every number fit: one test per row, not a branch
            // per number.
            int16_t* to = numsAt + taken * w;
            bool ok = issue > 0;
            for (size_t e = 1; e < w; ++e) {
                const int16_t v = row[placeOf(e)];
                ok &= (v >= 0) & (v <= highAt[e]);
                to[e] = v;
            }
            namesAt[taken] = issue;
            taken += ok ? 1 : 0;
        }
        k = kept + taken;
    };
    WithRowWidth(stride, [&](auto width) {
        if constexpr (decltype(width)::value > 0) {
            if (bcMain == bm) {
                take(width, std::true_type());
                return;
            }
        }
        take(width, std::false_type());
    });
    if (!sizesFit)
        return 0;
    names.resize(k - kept);
    nums.resize((k - kept) * stride);
    if (k == 0 || k > static_cast<size_t>(kMaxDraws))
        return 0;

    // The first draw that differs from the stored history is where the file
    // and the views must be brought up to date from: past the rows that
    // repeat it, the rows taken may still match it (a row left out before
    // them).
    int32_t upFrom = static_cast<int32_t>(std::min<size_t>(n - 1, 32767));
    const size_t both = std::min(k, stored);
    size_t same = kept;
    while (same < both && names[same - kept] == m_numName[same] &&
           std::memcmp(&nums[(same - kept) * stride], &m_num[same * stride], stride * sizeof(int16_t)) == 0)
        ++same;
    if (same < k)
        upFrom = std::min(upFrom, static_cast<int32_t>(same));
    // The new history: the stored draws kept, then the rows taken. Where it
    // keeps them all (an append) the rows taken go after them in place, and
    // are taken off again when the history is refused.
    const bool inPlace = kept == stored;
    if (inPlace) {
        m_numName.insert(m_numName.end(), names.begin(), names.end());
        m_num.insert(m_num.end(), nums.begin(), nums.end());
    } else {
        names.insert(names.begin(), m_numName.begin(), m_numName.begin() + static_cast<ptrdiff_t>(kept));
        nums.insert(nums.begin(), m_num.begin(), m_num.begin() + static_cast<ptrdiff_t>(kept * stride));
    }
    const std::span<const int32_t> newNames = inPlace ? m_numName : names;
    const std::span<const int16_t> newNums = inPlace ? m_num : nums;
    // A history the open views cannot take is refused before anything is
    // written: its records are worked out from where they change. The
    // views keep those of an added draw or two, which UpData then writes
    // as they are.
    if (m_viewCount > 0) {
        int32_t start = std::min(upFrom, static_cast<int32_t>(k));
        for (int16_t v = 0; v < m_viewCount; ++v) {
            if (const CStat* view = m_views[static_cast<size_t>(v)].get())
                start = std::min(start, std::max(0, view->RecordCount() - 1));
        }
        if (QString refusal = CheckViews(newNames, newNums, start); !refusal.isEmpty()) {
            m_statsRefusal = std::move(refusal);
            if (inPlace) {
                m_numName.resize(stored);
                m_num.resize(stored * stride);
            }
            return 0;
        }
    }
    m_statsRefusal.clear();
    KeepStoredHistory(!inPlace);
    if (!inPlace) {
        m_numName = std::move(names);
        m_num = std::move(nums);
    }
    m_numCount = static_cast<int16_t>(k);
    m_encoded = std::min(m_encoded, same);
    m_upFrom = static_cast<int16_t>(upFrom);
    return m_numCount;
}

void CLottorData::KeepStoredHistory(bool replacing)
{
    if (!m_stored)
        m_stored = StoredHistory{m_numCount, m_upFrom, false, {}, {}};
    if (!replacing || m_stored->Own)
        return;
    // Draws only added so far: the stored ones are still the first of the
    // vectors in use, which the change is about to replace.
    const size_t count = static_cast<size_t>(m_stored->Count);
    const size_t stride = static_cast<size_t>(Stride());
    m_stored->Names.assign(m_numName.begin(), m_numName.begin() + static_cast<ptrdiff_t>(count));
    m_stored->Nums.assign(m_num.begin(), m_num.begin() + static_cast<ptrdiff_t>(count * stride));
    m_stored->Own = true;
}

void CLottorData::RestoreStoredHistory()
{
    if (!m_stored)
        return;
    StoredHistory stored = std::move(*m_stored);
    m_stored.reset();
    const size_t count = static_cast<size_t>(stored.Count);
    if (stored.Own) {
        m_numName = std::move(stored.Names);
        m_num = std::move(stored.Nums);
        // Records encoded since may stand for other draws anywhere.
        m_encoded = 0;
    } else {
        // Only draws after the stored ones were added: their records stay.
        m_numName.resize(count);
        m_num.resize(count * static_cast<size_t>(Stride()));
        m_encoded = std::min(m_encoded, count);
    }
    m_numCount = stored.Count;
    m_upFrom = stored.UpFrom;
    m_drawsRestored = true;
}

int16_t CLottorData::AddStrNum(const QString& sFormat, const QString& sStr)
{
    std::vector<Draw> draws;
    if (!HeadData.Enable() || StrToNum(HeadData, sFormat, sStr, draws, false) <= 0)
        return 0;
    return Add(draws);
}

bool CLottorData::DelAll()
{
    KeepStoredHistory(true);
    m_numName.clear();
    m_num.clear();
    m_numCount = 0;
    m_encoded = 0;
    m_upFrom = 0;
    return UpData();
}

// ---------------------------------------------------------------------------
// The statistics views

bool CLottorData::BuildViews(int32_t sStart)
{
    std::array<CStat*, kMaxViews> views{};
    for (int16_t v = 0; v < m_viewCount; ++v) {
        views[static_cast<size_t>(v)] = m_views[static_cast<size_t>(v)].get();
        if (!views[static_cast<size_t>(v)])
            return true;
    }
    // A worker thread that cannot be started fails the build.
    try {
        const bool failed = BuildStatViews(
            std::span<CStat* const>(views.data(), static_cast<size_t>(m_viewCount)),
            std::span<const int32_t>(m_numName.data(), static_cast<size_t>(m_numCount)), m_num, sStart);
        if (failed)
            NoteViewFault();
        return failed;
    } catch (const std::system_error& error) {
        const int err = error.code().category() == std::generic_category() ||
                                error.code().category() == std::system_category()
                            ? error.code().value()
                            : 0;
        m_fault = {QString(), err != 0 ? SystemErrorText(err) : QString::fromLocal8Bit(error.what()), err};
        return true;
    }
}

QString CLottorData::CheckViews(std::span<const int32_t> names, std::span<const int16_t> nums, int32_t sStart)
{
    std::array<CStat*, kMaxViews> views{};
    for (int16_t v = 0; v < m_viewCount; ++v) {
        views[static_cast<size_t>(v)] = m_views[static_cast<size_t>(v)].get();
        if (!views[static_cast<size_t>(v)])
            return QString();
    }
    try {
        if (!BuildStatViews(std::span<CStat* const>(views.data(), static_cast<size_t>(m_viewCount)), names,
                            nums, sStart, StatBuildMode::CheckOnly))
            return QString();
    } catch (const std::system_error&) {
        return QString(); // the build itself says why
    }
    return OverflowText(names);
}

QString CLottorData::OverflowText(std::span<const int32_t> names) const
{
    // The first record a view cannot take, of the first such view: views
    // checked side by side may each have come to a record of their own.
    int16_t first = -1;
    for (int16_t v = 0; v < m_viewCount; ++v) {
        const CStat* view = m_views[static_cast<size_t>(v)].get();
        if (view && view->Overflow().Any() &&
            (first < 0 || view->Overflow().Record < m_views[static_cast<size_t>(first)]->Overflow().Record))
            first = v;
    }
    if (first < 0)
        return QString();
    const StatOverflow& overflow = m_views[static_cast<size_t>(first)]->Overflow();
    // Record i counts the draws before it: draw i - 1 took the count past
    // its limit.
    const int32_t draw = overflow.Record - 1;
    const int32_t issue =
        draw >= 0 && static_cast<size_t>(draw) < names.size() ? names[static_cast<size_t>(draw)] : 0;
    return StatOverflowText(overflow, first, issue);
}

bool CLottorData::EmptyViews(QString reason)
{
    m_statsRefusal = std::move(reason);
    for (int16_t v = 0; v < m_viewCount; ++v) {
        auto& view = m_views[static_cast<size_t>(v)];
        if (!view)
            view = std::make_unique<CStat>();
        if (!view->StatCreate(HeadData, StatPath(m_filePath, v), v)) {
            m_fault = {StatPath(m_filePath, v), view->FileError(), view->FileErrorNumber()};
            return false;
        }
    }
    return true;
}

void CLottorData::NoteViewFault()
{
    for (int16_t v = 0; v < m_viewCount; ++v) {
        const CStat* view = m_views[static_cast<size_t>(v)].get();
        if (!view)
            continue;
        if (QString reason = view->FileError(); !reason.isEmpty()) {
            m_fault = {view->Path(), std::move(reason), view->FileErrorNumber()};
            return;
        }
    }
}

bool CLottorData::UpData()
{
    m_fault = {};
    m_statsRefusal.clear();
    m_drawsRestored = false;
    if (!HeadData.Enable() || m_viewCount < 1) {
        RestoreStoredHistory();
        return true;
    }
    if (m_upFrom > m_numCount || m_upFrom < 0)
        m_upFrom = 0;
    // The views are marked stale, on the disk itself, before the draws
    // change there, so that neither a stop nor a power cut between the two
    // writes leaves views that pass for the new draws. A view whose record
    // count no longer fits the draws (an append, a deletion) is refused by
    // the next open as it stands, and needs no mark; nor do views of draws
    // that stay as they are on disk (a rebuild of the statistics), which
    // the build writes again byte for byte. Draws that cannot be written,
    // or views that cannot be marked, leave file and views as they were,
    // and the history in memory goes back to the stored one: nothing shows
    // a draw the file does not hold, and no later write stores one unasked.
    const std::optional<DataFileImage> image = DataFileBytes();
    const bool drawsChange = image && !image->Unchanged;
    auto needsMark = [&](const CStat* view) {
        return drawsChange && view && view->RecordCount() > 0 &&
               view->RecordCount() == int32_t(m_numCount) + 1;
    };
    bool marked = true;
    for (int16_t v = 0; v < m_viewCount; ++v) {
        if (CStat* view = m_views[static_cast<size_t>(v)].get(); needsMark(view))
            marked = view->MarkStale() && marked;
    }
    if (!marked)
        NoteViewFault();
    if (!marked || !image || SaveNumData(*image)) {
        for (int16_t v = 0; v < m_viewCount; ++v) {
            if (CStat* view = m_views[static_cast<size_t>(v)].get(); needsMark(view))
                view->RestoreValid();
        }
        RestoreStoredHistory();
        return true;
    }
    // A view left short by an earlier failure is rebuilt from where its
    // records are still good; one whose file such a failure took back is
    // made anew, and all are built from the first record.
    int32_t start = m_upFrom;
    std::array<int32_t, kMaxViews> counts{};
    for (int16_t v = 0; v < m_viewCount; ++v) {
        const CStat* view = m_views[static_cast<size_t>(v)].get();
        if (!view)
            return true;
        counts[static_cast<size_t>(v)] = view->RecordCount();
        start = view->FileOpen() ? std::min(start, std::max(0, view->RecordCount() - 1)) : 0;
    }
    // The lengths of the files before the build: an append knows them from
    // the records the views hold; a build from the first record asks.
    std::array<int64_t, kMaxViews> before{};
    if (start == 0) {
        // Every file is written from its first record: none is begun unless
        // all fit. A file grows in place, and shrinks only once it is
        // complete.
        before = StatFileSizes();
        if (!RoomForViews(before, false)) {
            // Views whose records are not those of the draws are not shown;
            // their files stay as they are, refused by a later open.
            for (int16_t v = 0; v < m_viewCount; ++v) {
                CStat& view = *m_views[static_cast<size_t>(v)];
                if (drawsChange || view.RecordCount() != int32_t(m_numCount) + 1)
                    view.StatClose();
            }
            return true;
        }
        for (int16_t v = 0; v < m_viewCount; ++v) {
            CStat& view = *m_views[static_cast<size_t>(v)];
            if (!view.FileOpen() && !view.StatCreate(HeadData, StatPath(m_filePath, v), v)) {
                m_fault = {StatPath(m_filePath, v), view.FileError(), view.FileErrorNumber()};
                TakeBackViews(0, counts);
                NoteRoomFault(before, false);
                return true;
            }
        }
    } else {
        for (int16_t v = 0; v < m_viewCount; ++v)
            before[static_cast<size_t>(v)] = StatFileBytes(counts[static_cast<size_t>(v)]);
    }
    if (!BuildViews(start))
        return false;
    TakeBackViews(start, counts);
    NoteRoomFault(before, false);
    // Draws the statistics cannot take (a rebuild of a game opened with
    // them) leave views without a draw, and the reason.
    if (const QString reason = OverflowText(m_numName); !reason.isEmpty())
        EmptyViews(reason);
    return true;
}

bool CLottorData::CreatStat()
{
    m_fault = {};
    m_statsRefusal.clear();
    if (!HeadData.Enable() || m_viewCount < 1)
        return true;
    // Each file is made anew in place of the one there, whose room it
    // takes: none is touched unless all fit.
    const std::array<int64_t, kMaxViews> before = StatFileSizes();
    if (!RoomForViews(before, true))
        return true;
    int16_t made = 0;
    for (; made < m_viewCount; ++made) {
        auto& view = m_views[static_cast<size_t>(made)];
        if (!view)
            view = std::make_unique<CStat>();
        const bool created = view->StatCreate(HeadData, StatPath(m_filePath, made), made);
        // A view that cannot be created fails the build below; view 0 fails
        // at once.
        if (made == 0 && !created) {
            m_fault = {StatPath(m_filePath, made), view->FileError(), view->FileErrorNumber()};
            break;
        }
    }
    if (made == m_viewCount && !BuildViews(0))
        return false;
    // The files of a build that failed are of no use: none it made stays.
    RemoveViewFiles(std::min<int16_t>(made + 1, m_viewCount));
    NoteRoomFault(before, true);
    return true;
}

int64_t CLottorData::StatFileBytes(int32_t records) const
{
    return kStatHeaderLen + int64_t(std::max(records, 0)) *
                                StatLayout::RecordBytes(HeadData.BcDataLen, HeadData.BcMain, HeadData.BM);
}

std::array<int64_t, CLottorData::kMaxViews> CLottorData::StatFileSizes() const
{
    std::array<int64_t, kMaxViews> sizes{};
    for (int16_t v = 0; v < m_viewCount; ++v)
        sizes[static_cast<size_t>(v)] = QFileInfo(StatPath(m_filePath, v)).size();
    return sizes;
}

int64_t CLottorData::RoomNeeded(const std::array<int64_t, kMaxViews>& before, bool replaced,
                                int64_t block) const
{
    const DiskRoom disk{0, block};
    const int64_t taken = disk.Taken(StatFileBytes(int32_t(m_numCount) + 1));
    int64_t needed = 0;
    for (int16_t v = 0; v < m_viewCount; ++v) {
        const int64_t had = disk.Taken(before[static_cast<size_t>(v)]);
        needed += replaced ? taken - had : std::max<int64_t>(0, taken - had);
    }
    return std::max<int64_t>(needed, 0);
}

bool CLottorData::RoomForViews(const std::array<int64_t, kMaxViews>& before, bool replaced)
{
    const DiskRoom disk = RoomOnDisk(StatPath(m_filePath, 0));
    const int64_t needed = RoomNeeded(before, replaced, disk.Block);
    if (disk.Free < 0 || needed <= disk.Free)
        return true;
    m_fault = {m_filePath, SystemErrorText(ENOSPC), ENOSPC, m_viewCount, needed, disk.Free};
    return false;
}

namespace {

// Removes a statistics file the program wrote: a plain file, never a
// folder or a link someone put in its place.
void RemoveStatFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(path);
}

} // namespace

void CLottorData::TakeBackViews(int32_t sStart, const std::array<int32_t, kMaxViews>& counts)
{
    // The views are built as one: a view complete on its own is rebuilt
    // with the others all the same, and is of no use until then.
    if (sStart == 0) {
        RemoveViewFiles(m_viewCount);
        return;
    }
    for (int16_t v = 0; v < m_viewCount; ++v) {
        if (CStat* view = m_views[static_cast<size_t>(v)].get())
            static_cast<void>(view->TakeBack(StatFileBytes(counts[static_cast<size_t>(v)])));
    }
}

void CLottorData::RemoveViewFiles(int16_t count)
{
    for (int16_t v = 0; v < count; ++v) {
        if (CStat* view = m_views[static_cast<size_t>(v)].get())
            view->StatClose();
        RemoveStatFile(StatPath(m_filePath, v));
    }
}

void CLottorData::NoteRoomFault(const std::array<int64_t, kMaxViews>& before, bool replaced)
{
    if (m_fault.Error != ENOSPC && m_fault.Error != EDQUOT)
        return;
    const DiskRoom disk = RoomOnDisk(StatPath(m_filePath, 0));
    const int64_t needed = RoomNeeded(before, replaced, disk.Block);
    // A disk that says it has the room (a quota it does not count, another
    // program's file gone meanwhile) is left to the system's reason alone.
    if (disk.Free < 0 || needed <= disk.Free)
        return;
    m_fault = {m_filePath, SystemErrorText(m_fault.Error), m_fault.Error, m_viewCount, needed, disk.Free};
}

bool CLottorData::ReStat()
{
    m_upFrom = 0;
    return UpData();
}

} // namespace kelton
