/*
 * Implements the incremental response reader. Feed collects bytes in m_head until the blank line
 * that ends the header. ParseHeader then checks the status and picks the body framing from
 * Content-Length and Transfer-Encoding, and later pieces go through FeedBody to until-close,
 * length-limited or chunked decoding. Every body byte passes through AddBody, which enforces the
 * body bound and fills the buffer that TakeBody drains. Close settles a response still in Header
 * or Body as Complete or Truncated.
 */
#include "shell/http_response_parser.h"

#include <algorithm>
#include <utility>

#include <QList>

#include "platform/gbk.h"

namespace kelton {

namespace {

// Checked before each hex digit in ChunkLine, so the accumulated size stays just above 2^60 and
// cannot overflow int64_t.
constexpr int64_t kMaxChunkSize = int64_t{1} << 60;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The status of a status line "HTTP/1.x nnn reason" (the reason may be
// missing); empty for any other first line.
QByteArray StatusOf(QByteArrayView header)
{
    const qsizetype nl = header.indexOf('\n');
    QByteArrayView line = nl < 0 ? header : header.first(nl);
    if (line.endsWith('\r'))
        line.chop(1);
    // The line needs at least twelve characters, "HTTP/1.x nnn": one minor-version digit at index
    // 7, a space at 8, three digits at 9 to 11, and then nothing or a space.
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !IsDigit(line[7]) || line[8] != ' ')
        return {};
    const QByteArrayView status = line.sliced(9, 3);
    if (!std::all_of(status.begin(), status.end(), IsDigit) || (line.size() > 12 && line[12] != ' '))
        return {};
    return status.toByteArray();
}

// A Content-Length value: decimal digits only, at most 18 of them.
int64_t ParseLength(QByteArrayView value)
{
    // Eighteen decimal digits stay below 10^18, inside int64_t, so the loop cannot overflow. -1
    // marks a value that is empty, too long or not all digits.
    if (value.isEmpty() || value.size() > 18)
        return -1;
    int64_t n = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

void HttpResponseParser::Reset()
{
    // Assigning a default-constructed parser clears every field, so the bound is saved first and
    // then put back.
    const int64_t maxBodyBytes = m_maxBodyBytes;
    *this = HttpResponseParser();
    m_maxBodyBytes = maxBodyBytes;
}

HttpResponseParser::State HttpResponseParser::Feed(QByteArrayView bytes)
{
    if (IsFinal() || bytes.isEmpty())
        return m_state;
    if (m_state == State::Body) {
        FeedBody(bytes);
        return m_state;
    }

    // The end of the header may straddle two pieces: search again from the
    // last three bytes already held.
    const qsizetype from = std::max<qsizetype>(0, m_head.size() - 3);
    m_head.append(bytes.data(), bytes.size());
    const qsizetype end = m_head.indexOf("\r\n\r\n", from);
    // A terminator past kMaxHeaderBytes counts as not found. Malformed is declared only beyond
    // kMaxHeaderBytes + 3 held bytes, so a terminator that starts within the limit can still
    // complete.
    if (end < 0 || end > kMaxHeaderBytes) {
        if (m_head.size() > kMaxHeaderBytes + 3)
            m_state = State::Malformed;
        return m_state;
    }
    ParseHeader(end);
    // Bytes after the blank line already belong to the body and must be decoded now, because no
    // later Feed delivers them again.
    const QByteArray rest = m_head.mid(end + 4);
    m_head.clear();
    if (m_state == State::Body)
        FeedBody(rest);
    return m_state;
}

HttpResponseParser::State HttpResponseParser::Close()
{
    switch (m_state) {
    case State::Header:
        m_state = State::Truncated;
        break;
    case State::Body:
        // With no length and no chunking, the end of the connection is the end of the body, but an
        // empty body counts as cut short.
        if (m_framing == Framing::UntilClose)
            m_state = m_bodyBytes > 0 ? State::Complete : State::Truncated;
        else if (m_framing == Framing::Chunked && m_chunkStep == ChunkStep::Trailer)
            m_state = State::Complete; // the last chunk arrived; only the closing line is missing
        else
            m_state = State::Truncated;
        break;
    default:
        break;
    }
    return m_state;
}

QByteArray HttpResponseParser::TakeBody()
{
    return std::exchange(m_body, QByteArray());
}

void HttpResponseParser::ParseHeader(qsizetype headerEnd)
{
    const QByteArrayView header(m_head.constData(), headerEnd);
    m_headerText = FromGbk(header);
    m_status = StatusOf(header);
    if (m_status != "200") {
        m_state = State::Refused;
        return;
    }
    if (!ReadHeaderFields(header)) {
        m_state = State::Malformed;
        return;
    }
    if (m_framing == Framing::Length && m_contentLength > m_maxBodyBytes) {
        m_state = State::TooLarge;
        return;
    }
    m_state = (m_framing == Framing::Length && m_contentLength == 0) ? State::Complete : State::Body;
}

bool HttpResponseParser::ReadHeaderFields(QByteArrayView header)
{
    bool hasCoding = false;
    QByteArray lastCoding;
    const QList<QByteArray> lines = header.toByteArray().split('\n');
    // Index 0 is the status line and is skipped. Lines without a colon are ignored, and field
    // names are compared in lower case.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            const int64_t n = ParseLength(value);
            // Repeated Content-Length lines are accepted only when they agree. One that differs or
            // does not parse makes the header Malformed.
            if (n < 0 || (m_contentLength >= 0 && n != m_contentLength))
                return false;
            m_contentLength = n;
        } else if (name == "transfer-encoding") {
            hasCoding = true;
            // Only the last non-empty coding across all Transfer-Encoding lines decides the
            // framing. For example, "gzip, chunked" is chunked, while "chunked, gzip" runs until
            // close.
            for (const QByteArray& coding : value.split(',')) {
                const QByteArray c = coding.trimmed().toLower();
                if (!c.isEmpty())
                    lastCoding = c;
            }
        }
    }
    if (hasCoding) {
        // A coding other than chunked last leaves the end to the connection.
        m_framing = lastCoding == "chunked" ? Framing::Chunked : Framing::UntilClose;
        if (m_framing == Framing::Chunked)
            m_contentLength = -1;
    } else if (m_contentLength >= 0) {
        m_framing = Framing::Length;
    }
    return true;
}

void HttpResponseParser::FeedBody(QByteArrayView bytes)
{
    switch (m_framing) {
    case Framing::UntilClose:
        AddBody(bytes);
        break;
    case Framing::Length: {
        // Bytes beyond the declared length are dropped. Completion is set only if AddBody has not
        // already switched the state to TooLarge.
        const int64_t left = m_contentLength - m_bodyBytes;
        AddBody(bytes.first(static_cast<qsizetype>(std::min<int64_t>(left, bytes.size()))));
        if (m_state == State::Body && m_bodyBytes == m_contentLength)
            m_state = State::Complete;
        break;
    }
    case Framing::Chunked:
        FeedChunked(bytes);
        break;
    }
}

void HttpResponseParser::FeedChunked(QByteArrayView bytes)
{
    qsizetype pos = 0;
    while (pos < bytes.size() && m_state == State::Body) {
        if (m_chunkStep == ChunkStep::Data) {
            // As much of the current chunk as this piece holds goes straight to the body. The line
            // end after the chunk is then awaited in DataEnd.
            const qsizetype take = static_cast<qsizetype>(std::min<int64_t>(m_chunkLeft, bytes.size() - pos));
            AddBody(bytes.sliced(pos, take));
            m_chunkLeft -= take;
            pos += take;
            if (m_chunkLeft == 0)
                m_chunkStep = ChunkStep::DataEnd;
            continue;
        }
        // Size lines, the line end after each chunk and the trailer are lines.
        const qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype stop = nl < 0 ? bytes.size() : nl;
        // A line may be split across pieces, so its parts collect in m_line until the newline
        // arrives. The length limit is checked on partial lines too.
        m_line.append(bytes.data() + pos, stop - pos);
        if (m_line.size() > kMaxChunkLineBytes) {
            m_state = State::Malformed;
            return;
        }
        if (nl < 0)
            return;
        pos = nl + 1;
        if (m_line.endsWith('\r'))
            m_line.chop(1);
        ChunkLine(m_line);
        m_line.clear();
    }
}

void HttpResponseParser::ChunkLine(QByteArrayView line)
{
    switch (m_chunkStep) {
    case ChunkStep::Size: {
        int64_t size = 0;
        qsizetype i = 0;
        for (; i < line.size(); ++i) {
            const int v = HexValue(line[i]);
            if (v < 0)
                break;
            if (size > kMaxChunkSize / 16) {
                m_state = State::Malformed;
                return;
            }
            size = size * 16 + v;
        }
        if (i == 0) {
            m_state = State::Malformed;
            return;
        }
        while (i < line.size() && IsBlankOrTab(line[i]))
            ++i;
        // Blanks followed by ';' start chunk extensions, which are skipped unread. Anything else
        // after the hex digits is Malformed.
        if (i < line.size() && line[i] != ';') { // only extensions may follow the size
            m_state = State::Malformed;
            return;
        }
        // Comparing against the room left, instead of adding, cannot overflow and refuses an
        // oversized chunk before its data arrives.
        if (size > m_maxBodyBytes - m_bodyBytes) {
            m_state = State::TooLarge;
        } else if (size == 0) {
            m_chunkStep = ChunkStep::Trailer;
        } else {
            m_chunkLeft = size;
            m_chunkStep = ChunkStep::Data;
        }
        break;
    }
    case ChunkStep::DataEnd:
        if (!line.isEmpty()) {
            m_state = State::Malformed;
            return;
        }
        m_chunkStep = ChunkStep::Size;
        break;
    case ChunkStep::Trailer:
        // Each trailer line counts its bytes plus its newline toward kMaxTrailerBytes. The empty
        // line ends the response.
        m_trailerBytes += line.size() + 1;
        if (line.isEmpty())
            m_state = State::Complete;
        else if (m_trailerBytes > kMaxTrailerBytes)
            m_state = State::Malformed;
        break;
    case ChunkStep::Data:
        break;
    }
}

void HttpResponseParser::AddBody(QByteArrayView bytes)
{
    // Written as a subtraction, so a bound as large as the int64_t maximum cannot overflow.
    if (bytes.size() > m_maxBodyBytes - m_bodyBytes) {
        m_state = State::TooLarge;
        return;
    }
    m_body.append(bytes.data(), bytes.size());
    m_bodyBytes += bytes.size();
}

} // namespace kelton
