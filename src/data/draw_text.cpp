#include "data/draw_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "core/msg_service.h"
#include "data/lottor_head.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"

namespace kelton {

namespace {

bool IsNumberToken(QChar c)
{
    return c == QLatin1Char('N') || c == QLatin1Char('X') || c == QLatin1Char('Y');
}

} // namespace

QString Padded(int64_t value, int width)
{
    QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {

// The characters of a line as the reading below sees them: a text, or a
// line of ASCII bytes read with a format of ASCII characters, where the
// same steps give the same answers without widening the bytes.
class TextLine {
public:
    explicit TextLine(QStringView text) : m_text(text) {}
    qsizetype size() const { return m_text.size(); }
    char16_t at(qsizetype i) const { return m_text[i].unicode(); }
    qsizetype IndexOf(QChar c, qsizetype from) const { return m_text.indexOf(c, from, Qt::CaseInsensitive); }
    QStringView Mid(qsizetype from) const { return m_text.mid(from); }
    QStringView Mid(qsizetype from, qsizetype n) const { return m_text.mid(from, n); }
    static QStringView Text(QStringView field) { return field; }
    // The field's value in out; false when it is no number or does not fit.
    template <typename T> static bool Integer(QStringView field, T& out)
    {
        std::optional<T> value;
        if constexpr (sizeof(T) == 2)
            value = NumberTextToInt16(field);
        else
            value = NumberTextToInt32(field);
        if (value)
            out = *value;
        return value.has_value();
    }

private:
    QStringView m_text;
};

class AsciiLine {
public:
    explicit AsciiLine(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype size() const { return m_bytes.size(); }
    char16_t at(qsizetype i) const { return static_cast<unsigned char>(m_bytes[i]); }
    // Qt's case-insensitive search folds case; on ASCII that is the
    // letters' lower case.
    qsizetype IndexOf(QChar c, qsizetype from) const
    {
        const char wanted = Lower(static_cast<char>(c.unicode()));
        for (qsizetype i = std::max<qsizetype>(from, 0); i < m_bytes.size(); ++i)
            if (Lower(m_bytes[i]) == wanted)
                return i;
        return -1;
    }
    // As QStringView::mid: a start past the end gives nothing, a length
    // past the end is cut.
    QByteArrayView Mid(qsizetype from) const
    {
        return from >= m_bytes.size() ? QByteArrayView() : m_bytes.sliced(from);
    }
    QByteArrayView Mid(qsizetype from, qsizetype n) const
    {
        if (from >= m_bytes.size())
            return QByteArrayView();
        return m_bytes.sliced(from, std::min(n, m_bytes.size() - from));
    }
    static QString Text(QByteArrayView field) { return QString::fromLatin1(field); }
    // A plain whole number (blanks around it, an optional sign, digits) is
    // read here; any other field as the text reader reads it.
    template <typename T> static bool Integer(QByteArrayView field, T& out)
    {
        qsizetype b = 0;
        qsizetype e = field.size();
        while (b < e && field[b] == ' ')
            ++b;
        while (e > b && field[e - 1] == ' ')
            --e;
        const bool negative = b < e && field[b] == '-';
        const qsizetype first = b < e && (field[b] == '-' || field[b] == '+') ? b + 1 : b;
        if (e - first >= 1 && e - first <= 9) {
            int64_t value = 0;
            qsizetype i = first;
            for (; i < e && field[i] >= '0' && field[i] <= '9'; ++i)
                value = value * 10 + (field[i] - '0');
            if (i == e) {
                value = negative ? -value : value;
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                    return false;
                out = static_cast<T>(value);
                return true;
            }
        }
        return TextLine::Integer<T>(Text(field), out);
    }

private:
    static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    QByteArrayView m_bytes;
};

// Reads one line into num (positions 0..BM, zero on entry) and issue; see
// LineToNum. On a refusal num and issue may hold part of the line.
template <class Line>
bool ReadNumLine(const CLottorHead& head, const FormatTokens& sFormat, const Line& line, int16_t* num,
                 int32_t& issue, LineFault* oFault)
{
    if (oFault)
        *oFault = LineFault::Unreadable;
    const int bcMain = head.BcMain;
    const int bm = head.BM;
    if (bm < 0 || sFormat.empty())
        return false;
    // A field that is a number, only too large for its place.
    const auto tooLarge = [oFault](const auto& field) {
        if (oFault && IsNumberText(Line::Text(field)))
            *oFault = LineFault::TooLarge;
        return false;
    };

    qsizetype j = 0; // cursor into the line
    int k = 1;       // next main entry
    int s = 1;       // next secondary entry
    const size_t last = sFormat.size() - 1;

    for (size_t t = 1; t <= last; ++t) {
        const QChar c = sFormat[t];
        if (IsNumberToken(c)) {
            decltype(line.Mid(0)) field;
            if (t == last) {
                field = line.Mid(j);
            } else if (IsNumberToken(sFormat[t + 1])) {
                // Two number tokens side by side: a fixed width at the cursor.
                const qsizetype width = c == QLatin1Char('N')   ? 1
                                        : c == QLatin1Char('X') ? head.BcNumMaxLen
                                                                : head.MrNumMaxLen;
                field = line.Mid(j, width);
                j += width;
            } else {
                // Up to the next token's character, searched past the cursor.
                const qsizetype at = line.IndexOf(sFormat[t + 1], j + 1);
                if (at < 0)
                    return false;
                field = line.Mid(j, at - j);
                j = at;
            }

            if (c == QLatin1Char('N')) {
                if (!Line::template Integer<int32_t>(field, issue))
                    return tooLarge(field);
                continue;
            }
            int16_t value = 0;
            if (!Line::template Integer<int16_t>(field, value))
                return tooLarge(field);
            // A format with more numbers than the draw has positions cannot
            // be read: refuse rather than run past the draw.
            const int entry = c == QLatin1Char('X') ? k++ : bcMain + s++;
            if (entry < 1 || entry > bm)
                return false;
            num[entry] = value;
        } else if (c == QLatin1Char('T')) {
            if (t != last && sFormat[t + 1] != QLatin1Char('T')) {
                const qsizetype at = line.IndexOf(sFormat[t + 1], j);
                if (at < 0)
                    return false;
                j = at;
            }
        } else if (c == QLatin1Char(' ')) {
            while (t < last && sFormat[t + 1] == QLatin1Char(' '))
                ++t;
            while (j < line.size() && line.at(j) == u' ')
                ++j;
        } else {
            ++j;
        }
    }
    return true;
}

} // namespace

bool LineToNum(const CLottorHead& head, const FormatTokens& sFormat, QStringView sStr, Draw& oDraw,
               LineFault* oFault)
{
    std::vector<int16_t> num(static_cast<size_t>(std::max<int>(head.BM, 0)) + 1, 0);
    int32_t issue = 0;
    if (!ReadNumLine(head, sFormat, TextLine(sStr), num.data(), issue, oFault))
        return false;
    oDraw.Issue = issue;
    oDraw.Num = std::move(num);
    return true;
}

bool IsAsciiFormat(const FormatTokens& tokens)
{
    return std::all_of(tokens.begin(), tokens.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool AsciiLineToNum(const CLottorHead& head, const FormatTokens& tokens, QByteArrayView line,
                    std::vector<int16_t>& num, int32_t& issue, LineFault* oFault)
{
    num.assign(static_cast<size_t>(std::max<int>(head.BM, 0)) + 1, 0);
    issue = 0;
    return ReadNumLine(head, tokens, AsciiLine(line), num.data(), issue, oFault);
}

bool IsEmptyDrawList(QStringView text)
{
    const QStringList lines = SplitLines(text);
    for (const QString& line : lines) {
        if (!TrimBlanks(line).isEmpty())
            return false;
    }
    return true;
}

int32_t StrToNum(const CLottorHead& head, const QString& sFormat, QStringView sStrNum,
                 std::vector<Draw>& oDraws, bool sShowPrg)
{
    FormatTokens tokens;
    if (!head.StrToFormat(sFormat, tokens))
        return 0;

    const QStringList lines = SplitLines(sStrNum);
    std::optional<MsgProgressGuard> progress;
    if (sShowPrg && !lines.isEmpty())
        progress.emplace(head.msg, QString(), static_cast<int32_t>(lines.size() - 1), 0, 0, false);

    std::vector<Draw> read;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress)
            progress->Step(static_cast<int32_t>(i));
        Draw draw;
        if (LineToNum(head, tokens, lines[i], draw))
            read.push_back(std::move(draw));
    }
    if (read.empty())
        return 0;
    oDraws = std::move(read);
    return static_cast<int32_t>(oDraws.size());
}

DrawList ReadDrawList(const CLottorHead& head, QStringView text)
{
    DrawList list;
    if (StrToNum(head, head.GetDefFormat(), text, list.Draws, false) <= 0)
        list.Unread = !IsEmptyDrawList(text);
    return list;
}

namespace {

// The position and the padded width of the next number a format writes:
// its X letters the main numbers from the highest position down, then any
// further ones; its Y letters the secondary numbers. x and y count the
// letters written so far.
struct NumberField {
    int Position = 0;
    int Width = 0;
};

NumberField NextNumberField(const CLottorHead& head, bool main, int& x, int& y)
{
    const int bcMain = head.BcMain;
    if (main) {
        ++x;
        return {x <= bcMain ? bcMain - x + 1 : x, x <= bcMain ? head.BcNumMaxLen : head.MrNumMaxLen};
    }
    ++y;
    return {bcMain + y, head.MrNumMaxLen};
}

} // namespace

bool AppendNumLine(const CLottorHead& head, const FormatTokens& tokens, const Draw& draw, int issueWidth,
                   QString& oLine)
{
    const int bm = head.BM;
    int x = 0;
    int y = 0;
    for (size_t t = 1; t < tokens.size(); ++t) {
        const QChar c = tokens[t];
        if (c == QLatin1Char('X') || c == QLatin1Char('Y')) {
            const NumberField field = NextNumberField(head, c == QLatin1Char('X'), x, y);
            if (field.Position < 1 || field.Position > bm ||
                field.Position >= static_cast<int>(draw.Num.size()))
                return false;
            oLine += Padded(draw.Num[static_cast<size_t>(field.Position)], field.Width);
        } else if (c == QLatin1Char('N')) {
            oLine += Padded(draw.Issue, issueWidth);
        } else if (c != QLatin1Char('T')) {
            oLine += c;
        }
    }
    return true;
}

namespace {

// Padded, written as bytes at out; returns the end.
char* WritePadded(int64_t value, int width, char* out)
{
    char digits[20];
    int n = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *out++ = '-';
    for (int z = n; z < width; ++z)
        *out++ = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

} // namespace

qsizetype AsciiNumLineBound(const FormatTokens& tokens, int issueWidth)
{
    // A number: its sign and up to 19 digits, or zeros up to its width.
    const qsizetype number = std::max(issueWidth, 20) + 1;
    return static_cast<qsizetype>(tokens.size()) * number;
}

char* WriteAsciiNumLine(const CLottorHead& head, const FormatTokens& tokens, int32_t issue,
                        std::span<const int16_t> num, int issueWidth, char* out)
{
    const int bm = head.BM;
    char* const begin = out;
    int x = 0;
    int y = 0;
    for (size_t t = 1; t < tokens.size(); ++t) {
        const char16_t c = tokens[t].unicode();
        if (c == u'X' || c == u'Y') {
            const NumberField field = NextNumberField(head, c == u'X', x, y);
            if (field.Position < 1 || field.Position > bm || field.Position >= static_cast<int>(num.size()))
                return nullptr;
            out = WritePadded(num[static_cast<size_t>(field.Position)], field.Width, out);
        } else if (c == u'N') {
            out = WritePadded(issue, issueWidth, out);
        } else if (c != u'T') {
            *out++ = static_cast<char>(c);
        }
    }
    // The blanks at both ends go.
    char* from = begin;
    while (from < out && *from == ' ')
        ++from;
    while (out > from && out[-1] == ' ')
        --out;
    if (from == begin)
        return out;
    std::memmove(begin, from, static_cast<size_t>(out - from));
    return begin + (out - from);
}

bool NumToStr(const CLottorHead& head, const QString& sFormat, const std::vector<Draw>& sDraws,
              QString& oStrNum)
{
    if (sFormat.isEmpty())
        return true;
    FormatTokens tokens;
    if (!head.StrToFormat(sFormat, tokens))
        return true;
    if (sDraws.empty())
        return true;

    const int issueWidth = static_cast<int>(QString::number(sDraws.size() - 1).size());

    QStringList lines;
    lines.reserve(static_cast<qsizetype>(sDraws.size()));
    for (const Draw& draw : sDraws) {
        // Token 0 is the empty element and writes the leading blank.
        QString line(QLatin1Char(' '));
        if (!AppendNumLine(head, tokens, draw, issueWidth, line))
            return true;
        lines << line;
    }
    oStrNum = lines.join(QStringLiteral("\r\n"));
    return false;
}

} // namespace kelton
