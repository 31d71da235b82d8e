#include "results/bet_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"
#include "platform/save_file.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Lines are gathered as text and written in pieces of about this many
// characters; lines written as bytes, in pieces of about this many bytes.
constexpr qsizetype kWriteChunk = 1 << 16;
constexpr qsizetype kWriteBytes = 1 << 20;
// A load reads the file in pieces of this many bytes.
constexpr qint64 kReadChunk = 1 << 20;

// The format's tokens when the game takes it: the check of every operation
// and the tokens its reader or writer then works with, so that a format the
// check passes is one the writer can write with.
std::optional<FormatTokens> FormatOf(const QString& format, const CLottorHead& head)
{
    FormatTokens tokens;
    if (!head.FormatVail(format) || !head.StrToFormat(format, tokens))
        return std::nullopt;
    return tokens;
}

// Where a file name or folder goes into a message.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Why path could not be written, in the user's words; reason and err are
// what the failed write reported (SaveOutcome). The system's reason goes
// on a line of its own after the file, as in every message of a failed
// write.
QString WriteCause(const QString& path, const QString& reason, int err)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("文件夹不存在：") + Shown(folder.filePath());
    if (info.isDir())
        return QStringLiteral("这是一个文件夹，不是文件：") + Shown(path);
    // On a read-only file system every file and folder refuses alike: the
    // file system is the cause, not the file.
    if (err != EROFS) {
        if (info.exists() && !info.isWritable())
            return QStringLiteral("文件是只读的：") + Shown(path);
        if (!folder.isWritable())
            return QStringLiteral("没有在此文件夹中写入的权限：") + Shown(folder.filePath());
    }
    if (reason.isEmpty())
        return QStringLiteral("无法写入文件（磁盘可能已满）：") + Shown(path);
    return QStringLiteral("无法写入文件：") + Shown(path) + QLatin1Char('\n') + reason;
}

// Why path could not be read; called right after the call of file that
// failed, while errno holds the system's reason.
QString ReadCause(const QString& path, const QFileDevice& file)
{
    const int err = errno;
    return QStringLiteral("无法读取文件：") + Shown(path) + QStringLiteral("（") + FileErrorText(file, err) +
           QStringLiteral("）");
}

// A save in progress: the file, written through CheckedSaveFile, the bar and
// its stop question.
class SaveRun {
public:
    SaveRun(const BetFileProgress& progress, BetFileOperation op, const QString& status, int32_t max)
        : m_progress(progress), m_op(op), m_bar(progress.Msg, status, max, 0, 0, true)
    {
        if (m_progress.OnBusy)
            m_progress.OnBusy();
    }

    bool Open(const QString& path, const QByteArray& title)
    {
        m_path = TrimBlanks(path);
        m_file.emplace(m_path);
        return m_file->Open() && m_file->Write(title);
    }

    // Why the file could not be written.
    QString Cause() const
    {
        return m_file ? WriteCause(m_path, m_file->Reason(), m_file->ErrorNumber())
                      : WriteCause(m_path, {}, 0);
    }

    // A progress step; true when the user confirmed a stop.
    bool Step(int32_t value)
    {
        m_bar.Step(value);
        return m_bar.StopRequested() && m_progress.Ask &&
               m_progress.Ask(BetFileStopQuestion(m_op), BetFileStopTitle(m_op));
    }

    void AddLine(QStringView line)
    {
        m_text += line;
        m_text += kLineEnd;
        ++m_lines;
        if (m_text.size() >= kWriteChunk)
            Flush();
    }

    // A line made as bytes: room for up to n bytes of it, then its end,
    // after which the line end is added.
    char* LineRoom(qsizetype n)
    {
        const qsizetype need = n + kLineEnd.size();
        if (m_used + need > m_bytes.size()) {
            Flush();
            if (m_bytes.size() < kWriteBytes + need)
                m_bytes.resize(kWriteBytes + need);
        }
        return m_bytes.data() + m_used;
    }
    void EndLine(char* end)
    {
        *end++ = '\r';
        *end++ = '\n';
        m_used = end - m_bytes.data();
        ++m_lines;
        if (m_used >= kWriteBytes)
            Flush();
    }

    // Writes what is left and puts the file in place; false when a write
    // failed. A file that would hold no record line is not put in place.
    bool Commit()
    {
        Flush();
        if (!m_file)
            return false;
        if (m_lines == 0) {
            m_file->Cancel();
            return false;
        }
        return m_file->Commit().Ok;
    }

private:
    // A failed write is kept for Commit.
    void Flush()
    {
        if (m_used > 0) {
            static_cast<void>(m_file->Write(QByteArrayView(m_bytes.constData(), m_used)));
            m_used = 0;
        }
        if (m_text.isEmpty())
            return;
        const QByteArray bytes = ToGbk(m_text);
        m_text.clear();
        static_cast<void>(m_file->Write(bytes));
    }

    const BetFileProgress& m_progress;
    BetFileOperation m_op;
    MsgProgressGuard m_bar;
    QString m_path;
    std::optional<CheckedSaveFile> m_file;
    QString m_text;
    QByteArray m_bytes; // lines made as bytes, m_used of them pending
    qsizetype m_used = 0;
    int32_t m_lines = 0;
};

BetFileOutcome Outcome(BetFileOperation op, BetFileOutcome::Result code, int32_t records = 0)
{
    BetFileOutcome out;
    out.Operation = op;
    out.Code = code;
    out.Records = records;
    return out;
}

BetFileOutcome Failure(BetFileOperation op, const QString& cause)
{
    BetFileOutcome out = Outcome(op, BetFileOutcome::Result::Failed);
    out.Cause = cause;
    return out;
}

// The end of a save that wrote `written` record lines.
BetFileOutcome Finish(BetFileOperation op, SaveRun& run, int32_t written)
{
    if (written == 0) {
        (void)run.Commit();
        return Outcome(op, BetFileOutcome::Result::NothingWritten);
    }
    if (!run.Commit()) {
        BetFileOutcome out = Failure(op, run.Cause());
        out.Records = written;
        return out;
    }
    return Outcome(op, BetFileOutcome::Result::Ok, written);
}

// The first maxLine + 1 bytes of a line: enough to tell that it is longer
// than maxLine.
QByteArrayView LineStart(QByteArrayView line, qsizetype maxLine)
{
    return line.first(std::min(line.size(), maxLine + 1));
}

// Calls onLine for every line of bytes, pending holding the unfinished last
// line between pieces; onLine returns false to stop. False when stopped.
// Of a line longer than maxLine bytes only its first maxLine + 1 are kept
// and handed on: the rest, up to its end, is passed over unread.
template <class OnLine>
bool ForEachLine(QByteArrayView bytes, QByteArray& pending, qsizetype maxLine, OnLine&& onLine)
{
    const auto keep = [&pending, maxLine](QByteArrayView part) {
        pending.append(LineStart(part, std::max<qsizetype>(maxLine - pending.size(), -1)));
    };
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', begin);
        if (end < 0) {
            keep(bytes.sliced(begin));
            return true;
        }
        QByteArrayView line = bytes.sliced(begin, end - begin);
        begin = end + 1;
        if (!pending.isEmpty()) {
            keep(line);
            const bool go = onLine(QByteArrayView(pending));
            pending.clear();
            if (!go)
                return false;
        } else if (!onLine(LineStart(line, maxLine))) {
            return false;
        }
    }
    return true;
}

// A line without the CRs before its LF: CR LF ends a line, and so does
// CR CR LF (a file whose line ends were converted twice).
QByteArrayView WithoutCr(QByteArrayView line)
{
    while (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Line 2 of a bet or history file: the game's name and what the file holds.
bool IsKindLine(QStringView line)
{
    const QStringView trimmed = TrimBlanksView(line);
    return trimmed.endsWith(QStringLiteral(" 投注单")) || trimmed.endsWith(QStringLiteral(" 历史数据"));
}

// "3行的号码超出范围，2行无法按此格式读出": the lines a load left out, and why.
QString SkippedLines(int32_t outOfRange, int32_t unreadable)
{
    QStringList parts;
    if (outOfRange > 0)
        parts << QStringLiteral("%1行的号码超出范围").arg(outOfRange);
    if (unreadable > 0)
        parts << QStringLiteral("%1行无法按此格式读出").arg(unreadable);
    return parts.join(QStringLiteral("，"));
}

bool IsUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

} // namespace

// The kind after a blank (" 投注单", " 历史数据") is never valid UTF-8, so a
// file that starts with these lines reads back as GBK whatever its bets
// hold: it needs no mark in front (GbkFileBytes).
QByteArray BetFileTitleBytes(const QString& appTitle, const QString& lottorName, bool history)
{
    const QString kind = history ? QStringLiteral(" 历史数据") : QStringLiteral(" 投注单");
    return ToGbk(appTitle + kLineEnd + lottorName + kind + kLineEnd);
}

QString BetFileOutcome::Message() const
{
    using R = Result;
    if (Code == R::Ok)
        return QString();
    const QString prefix =
        Operation == BetFileOperation::LoadBets ? QStringLiteral("加载失败，") : QStringLiteral("保存失败，");
    switch (Code) {
    case R::BadPath:
        return prefix + QStringLiteral("文件路径错误！");
    case R::BadFormat:
        return prefix + QStringLiteral("数据的格式不准确！");
    case R::NoBets:
        return prefix + QStringLiteral("没有投注可以保存");
    case R::NoHistory:
        return prefix + QStringLiteral("没有历史开奖数据");
    case R::MissingFile:
        return prefix + QStringLiteral("加载文件不存在！");
    case R::Cancelled:
        return prefix + QStringLiteral("手动操作取消保存。");
    case R::NothingRead: {
        QString reason = QStringLiteral("文件中没有按此格式可以读出的投注，原有投注未改变！");
        if (const QString skipped = SkippedLines(OutOfRange, Unreadable); !skipped.isEmpty())
            reason += QStringLiteral("（") + skipped + QStringLiteral("）");
        return prefix + reason;
    }
    case R::NothingWritten:
        return prefix + (Operation == BetFileOperation::ExportHistory
                             ? QStringLiteral("按此格式写不出任何开奖号码，原有文件未改变！")
                             : QStringLiteral("按此格式写不出任何投注，原有文件未改变！"));
    case R::Failed:
        return prefix + Cause;
    case R::Ok:
        break;
    }
    return prefix;
}

QString BetFileOutcome::Notice() const
{
    // A save or an export that went ahead says nothing, nor does a clean
    // load: the bets in the window are its answer.
    if (Code != Result::Ok || Operation != BetFileOperation::LoadBets)
        return QString();
    const QString skipped = SkippedLines(OutOfRange, Unreadable);
    if (skipped.isEmpty())
        return QString();
    return QStringLiteral("已加载%1注投注。另有").arg(Records) + skipped + QStringLiteral("，未加载。");
}

QString BetFileStopQuestion(BetFileOperation op)
{
    return op == BetFileOperation::LoadBets ? QStringLiteral("你确定要退出正在加载的投注吗？按确定退出！")
                                            : QStringLiteral("你确定要退出保存投注吗？按确定退出！");
}

QString BetFileStopTitle(BetFileOperation op)
{
    return op == BetFileOperation::LoadBets ? QStringLiteral("加载投注") : QStringLiteral("保存投注");
}

BetFileOutcome SaveBetFile(const QString& path, const QString& format, const CLottorHead& head,
                           const QString& appTitle, const BetList& list, const BetFileProgress& progress)
{
    constexpr BetFileOperation op = BetFileOperation::SaveBets;
    if (TrimBlanksView(path).isEmpty())
        return Outcome(op, BetFileOutcome::Result::BadPath);
    const std::optional<FormatTokens> tokens = FormatOf(format, head);
    if (!tokens)
        return Outcome(op, BetFileOutcome::Result::BadFormat);
    if (list.LiveCount() < 1)
        return Outcome(op, BetFileOutcome::Result::NoBets);

    const int32_t count = list.BetCount();
    SaveRun run(progress, op, QStringLiteral("正在保存投注"), count == INT32_MAX ? count : count + 1);
    if (!run.Open(path, BetFileTitleBytes(appTitle, head.LottorName, false)))
        return Failure(op, run.Cause());

    // A format of ASCII characters writes its lines as bytes.
    const bool ascii = IsAsciiFormat(*tokens);
    const qsizetype bound = AsciiNumLineBound(*tokens, 1);
    Draw bet;
    QString line;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i % 50 == 1 && run.Step(i))
            return Outcome(op, BetFileOutcome::Result::Cancelled, written);
        if (!list.IsLive(i))
            continue;
        const std::span<const int16_t> digits = list.Digits(i);
        if (ascii) {
            char* const end = WriteAsciiNumLine(head, *tokens, list.Id(i), digits, 1, run.LineRoom(bound));
            if (!end)
                continue;
            run.EndLine(end);
            ++written;
            continue;
        }
        bet.Issue = list.Id(i);
        bet.Num.assign(digits.begin(), digits.end());
        line.clear();
        if (!AppendNumLine(head, *tokens, bet, 1, line))
            continue;
        run.AddLine(TrimBlanksView(line));
        ++written;
    }
    return Finish(op, run, written);
}

BetFileOutcome ExportHistoryFile(const QString& path, const QString& format, const CLottorData& game,
                                 const QString& appTitle, const BetFileProgress& progress)
{
    constexpr BetFileOperation op = BetFileOperation::ExportHistory;
    const CLottorHead& head = game.HeadData;
    if (TrimBlanksView(path).isEmpty())
        return Outcome(op, BetFileOutcome::Result::BadPath);
    const std::optional<FormatTokens> tokens = FormatOf(format, head);
    if (!tokens)
        return Outcome(op, BetFileOutcome::Result::BadFormat);
    const int32_t count = game.NumCount();
    if (count < 1)
        return Outcome(op, BetFileOutcome::Result::NoHistory);

    SaveRun run(progress, op, QStringLiteral("正在保存历史数据"), count);
    if (!run.Open(path, BetFileTitleBytes(appTitle, head.LottorName, true)))
        return Failure(op, run.Cause());

    const bool ascii = IsAsciiFormat(*tokens);
    const qsizetype bound = AsciiNumLineBound(*tokens, 1);
    Draw draw;
    draw.Num.assign(static_cast<size_t>(head.BM) + 1, 0);
    QString line;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i % 10 == 1 && run.Step(i))
            return Outcome(op, BetFileOutcome::Result::Cancelled, written);
        draw.Issue = game.NumName(i);
        // Every stored position, the secondary numbers included.
        for (int16_t p = 1; p <= head.BM; ++p)
            draw.Num[static_cast<size_t>(p)] = game.Num(p, i);
        if (ascii) {
            char* const end = WriteAsciiNumLine(head, *tokens, draw.Issue, draw.Num, 1, run.LineRoom(bound));
            if (!end)
                continue;
            run.EndLine(end);
            ++written;
            continue;
        }
        line.clear();
        if (!AppendNumLine(head, *tokens, draw, 1, line))
            continue;
        run.AddLine(TrimBlanksView(line));
        ++written;
    }
    return Finish(op, run, written);
}

BetLineReader::BetLineReader(const CLottorHead& head, FormatTokens tokens)
    : m_head(head), m_tokens(std::move(tokens)), m_asciiFormat(IsAsciiFormat(m_tokens)),
      m_maxLine(AsciiNumLineBound(m_tokens, 1) + 4096)
{
}

bool BetLineReader::Line(QByteArrayView bytes)
{
    const bool tooLong = bytes.size() > m_maxLine;
    bytes = WithoutCr(bytes);
    if (bytes.isEmpty())
        return false;
    if (m_nonEmpty < INT32_MAX)
        ++m_nonEmpty;

    // Bet lines are plain ASCII as a rule: with a format of ASCII characters
    // those are read from the bytes as they are.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    LineFault fault = LineFault::Unreadable;
    bool read = false;
    if (m_bets == INT32_MAX || tooLong) {
        m_text.clear();
    } else if (ascii && m_asciiFormat) {
        int32_t issue = 0;
        read = AsciiLineToNum(m_head, m_tokens, bytes, m_num, issue, &fault);
        if (!read && m_nonEmpty == 2)
            m_text = QString::fromLatin1(bytes);
    } else {
        m_text = ascii ? QString::fromLatin1(bytes) : FromText(bytes, m_encoding);
        read = LineToNum(m_head, m_tokens, m_text, m_draw, &fault);
        if (read)
            m_num.swap(m_draw.Num);
    }
    if (!read) {
        if (fault == LineFault::TooLarge) {
            ++m_outOfRange;
            return true;
        }
        ++m_unreadable;
        if (m_nonEmpty <= 2)
            ++m_titleUnreadable;
        if (m_nonEmpty == 2)
            m_titled = IsKindLine(m_text);
        return true;
    }
    const int bcMain = m_head.BcMain;
    const int bm = m_head.BM;
    const int16_t* num = m_num.data();
    for (int e = 1; e <= bm; ++e) {
        const int16_t high = e <= bcMain ? m_head.BcDataLen : m_head.MrDataLen;
        const int16_t value = num[e];
        if (value < 0 || value > high) {
            ++m_outOfRange;
            return true;
        }
    }
    // Main numbers are read highest place first and kept units first; the
    // secondary numbers keep their order.
    m_digits.push_back(0);
    for (int p = 1; p <= bcMain; ++p)
        m_digits.push_back(num[bcMain - p + 1]);
    for (int p = bcMain + 1; p <= bm; ++p)
        m_digits.push_back(num[p]);
    ++m_bets;
    return true;
}

void BetLineReader::Reserve(int64_t bets)
{
    const int64_t stride = std::max<int64_t>(m_head.BM, 0) + 1;
    const int64_t most = std::min<int64_t>(INT32_MAX, static_cast<int64_t>(m_digits.max_size()) / stride);
    m_digits.reserve(static_cast<size_t>(std::clamp<int64_t>(bets, 0, most) * stride));
}

int32_t BetLineReader::Unreadable() const
{
    return m_unreadable - TitleLines();
}

void ReadBetLines(QByteArrayView bytes, BetLineReader& reader)
{
    const TextEncoding encoding = EncodingOf(bytes);
    QByteArray converted;
    if (IsUtf16(encoding)) {
        converted = FromText(bytes, encoding).toUtf8();
        bytes = converted;
        reader.SetEncoding(TextEncoding::Utf8);
    } else {
        reader.SetEncoding(encoding);
    }
    QByteArray pending;
    ForEachLine(bytes, pending, reader.MaxLineBytes(), [&reader](QByteArrayView line) {
        reader.Line(line);
        return true;
    });
    if (!pending.isEmpty())
        reader.Line(pending);
}

BetFileOutcome LoadBetFile(const QString& path, const QString& format, const CLottorHead& head, BetType type,
                           BetList& list, const BetFileProgress& progress)
{
    constexpr BetFileOperation op = BetFileOperation::LoadBets;
    const QString file = TrimBlanks(path);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return Outcome(op, BetFileOutcome::Result::MissingFile);
    std::optional<FormatTokens> tokens = FormatOf(format, head);
    if (!tokens)
        return Outcome(op, BetFileOutcome::Result::BadFormat);

    QFile in(file);
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return Failure(op, ReadCause(file, in));
    // The bar's length: about the number of lines the file can hold. It
    // only sizes the bar; the list grows as bets are read.
    const qint64 perLine = std::max<qint64>(1, static_cast<qint64>(head.BcNumMaxLen) * head.BM);
    const int32_t capacity = static_cast<int32_t>(std::min<qint64>(in.size() / perLine, INT32_MAX));

    MsgProgressGuard bar(progress.Msg, QStringLiteral("正在加载"), capacity, 0, 0, true);
    if (progress.OnBusy)
        progress.OnBusy();

    // The whole file decides its encoding before its first line is read.
    // The first piece also tells about how many lines the file holds.
    TextEncodingCheck encoding;
    QByteArray chunk;
    int64_t lines = 0;
    for (bool first = true; !encoding.Settled() && !in.atEnd(); first = false) {
        chunk.resize(kReadChunk);
        const qint64 got = in.read(chunk.data(), kReadChunk);
        if (got < 0)
            return Failure(op, ReadCause(file, in));
        if (got == 0)
            break;
        encoding.Add(QByteArrayView(chunk.constData(), got));
        if (first) {
            const int64_t seen = std::count(chunk.constData(), chunk.constData() + got, '\n');
            lines = std::min<int64_t>(seen * in.size() / got + seen / 32 + 1, int64_t(capacity) + 1);
        }
    }
    if (!in.seek(0))
        return Failure(op, ReadCause(file, in));

    BetLineReader reader(head, std::move(*tokens));
    reader.Reserve(lines);
    // Lines are split at their bytes: a UTF-16 file is turned into UTF-8
    // piece by piece (a character cut between two pieces is kept for the
    // next) before it is split.
    std::optional<Utf16Decoder> utf16;
    if (IsUtf16(encoding.Encoding())) {
        utf16.emplace(encoding.Encoding());
        reader.SetEncoding(TextEncoding::Utf8);
    } else {
        reader.SetEncoding(encoding.Encoding());
    }
    bool cancelled = false;
    const auto onLine = [&](QByteArrayView line) {
        if (WithoutCr(line).isEmpty())
            return true;
        const int32_t n = reader.NonEmptyLines();
        if (n % 10 == 1 && n < capacity) {
            bar.Step(n);
            if (bar.StopRequested() && progress.Ask &&
                progress.Ask(BetFileStopQuestion(op), BetFileStopTitle(op))) {
                cancelled = true;
                return false;
            }
        }
        reader.Line(line);
        return true;
    };

    QByteArray pending;
    while (!in.atEnd()) {
        chunk.resize(kReadChunk);
        const qint64 got = in.read(chunk.data(), kReadChunk);
        if (got < 0)
            return Failure(op, ReadCause(file, in));
        if (got == 0)
            break;
        QByteArrayView piece(chunk.constData(), got);
        QByteArray converted;
        if (utf16) {
            converted = utf16->Decode(piece).toUtf8();
            piece = converted;
        }
        if (!ForEachLine(piece, pending, reader.MaxLineBytes(), onLine))
            break;
    }
    // The end of a UTF-16 file may leave half a character.
    if (!cancelled && utf16)
        ForEachLine(utf16->Finish().toUtf8(), pending, reader.MaxLineBytes(), onLine);
    if (!cancelled && !pending.isEmpty())
        onLine(pending);

    BetFileOutcome out = Outcome(op, BetFileOutcome::Result::Ok, reader.Bets());
    out.OutOfRange = reader.OutOfRange();
    out.Unreadable = reader.Unreadable();
    if (cancelled) {
        out.Code = BetFileOutcome::Result::Cancelled;
        return out;
    }
    if (reader.Bets() == 0) {
        out.Code = BetFileOutcome::Result::NothingRead;
        return out;
    }
    BetList loaded(head.BM);
    if (!loaded.AssignBets(reader.TakeDigits(), type)) {
        out.Code = BetFileOutcome::Result::Failed;
        out.Cause = QStringLiteral("读出的投注无法装入投注列表。");
        return out;
    }
    list = std::move(loaded);
    return out;
}

} // namespace kelton
