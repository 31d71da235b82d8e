/*
 * Holds a formula value either as a list of 32-bit whole numbers or as plain text, so that the
 * list form reproduces exactly the text it came from. Assign parses a text and falls back to
 * SetText when any piece is not a plainly written number. StartList and EndList build a list, and
 * EndList works out the text length in advance. Text then writes into a buffer of exactly that
 * length, which works only because WrittenLength and Write agree digit for digit.
 */
#include "formula/way_value.h"

namespace kelton {

namespace {

// The length of a number written plainly.
int64_t WrittenLength(int32_t n)
{
    // A minus sign adds one character. Example: -305 starts at 2, and two divisions by 10 (305 to
    // 30 to 3) end at 4, the length of "-305".
    int64_t length = n < 0 ? 2 : 1;
    // Negating in unsigned arithmetic keeps INT32_MIN in range: its magnitude 2147483648 fits in
    // uint32_t but not in int32_t.
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    while (magnitude >= 10) {
        magnitude /= 10;
        ++length;
    }
    return length;
}

// Writes a number plainly at out; returns the end.
QChar* Write(int32_t n, QChar* out)
{
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    // Ten slots suffice, since the largest magnitude, 2147483648, has ten digits. Digits come out
    // lowest first and are written back in reverse.
    char16_t digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0)
        *out++ = QLatin1Char('-');
    while (count > 0)
        *out++ = QChar(digits[--count]);
    return out;
}

// A number written plainly, exactly: false for anything else.
bool ReadPlain(const QChar* p, const QChar* end, int32_t& out)
{
    const bool negative = p < end && *p == QLatin1Char('-');
    if (negative)
        ++p;
    // More than ten digits cannot fit in 32 bits, and rejecting them here also keeps the int64_t
    // accumulator well clear of overflow.
    if (p == end || end - p > 10)
        return false;
    // A leading zero is allowed only as the whole piece "0". "-0" and "05" are rejected so that
    // writing the list back gives the same text.
    if (*p == QLatin1Char('0')) {
        if (negative || end - p != 1)
            return false;
        out = 0;
        return true;
    }
    int64_t magnitude = 0;
    for (; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Ten-digit values such as 9999999999 pass the length check and are caught here, while
    // -2147483648 is accepted.
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

} // namespace

void WayValue::EndList(bool braced)
{
    m_braced = braced;
    // Text sizes its buffer from this length: two braces, one ';' between each pair of items, and
    // each number's characters. Example: {1;-20} gives 2 + 1 + 1 + 3 = 7.
    int64_t size = braced ? 2 : 0;
    if (!m_items.empty())
        size += static_cast<int64_t>(m_items.size()) - 1;
    for (int32_t n : m_items)
        size += WrittenLength(n);
    m_size = size;
}

void WayValue::SetText(QString text)
{
    m_list = false;
    m_items.clear();
    m_size = text.size();
    m_text = std::move(text);
}

void WayValue::Assign(QString text)
{
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    // Only one outer pair of braces is stripped. Any inner brace ends up in a piece that ReadPlain
    // rejects, so the value becomes text.
    const bool braced = text.size() >= 2 && begin[0] == QLatin1Char('{') && end[-1] == QLatin1Char('}');
    if (braced) {
        ++begin;
        --end;
    }
    std::vector<int32_t>& items = StartList();
    // An empty inner text, as for "" or "{}", skips the loop and gives a list with no items. A
    // middle empty piece such as in "1;;2" fails in ReadPlain.
    for (const QChar* p = begin; p < end;) {
        const QChar* q = p;
        while (q < end && *q != QLatin1Char(';'))
            ++q;
        int32_t n = 0;
        // A ";" at the very end leaves an empty last piece, which no list
        // writes.
        if (!ReadPlain(p, q, n) || (q < end && q + 1 == end)) {
            // The text is moved only here, after the last read through begin and end, which point
            // into it.
            SetText(std::move(text));
            return;
        }
        items.push_back(n);
        p = q + 1;
    }
    EndList(braced);
}

QString WayValue::Text() const
{
    if (!m_list)
        return m_text;
    // Every one of the m_size characters is overwritten below. If this length differed from what
    // Write produces, characters would be left uninitialised or the buffer overrun.
    QString text(static_cast<qsizetype>(m_size), Qt::Uninitialized);
    QChar* out = text.data();
    if (m_braced)
        *out++ = QLatin1Char('{');
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i)
            *out++ = QLatin1Char(';');
        out = Write(m_items[i], out);
    }
    if (m_braced)
        *out++ = QLatin1Char('}');
    return text;
}

void WayValue::ToText()
{
    // A value already held as text is left as it is. A list is replaced by its own text, so later
    // functions see the text form.
    if (m_list)
        SetText(Text());
}

} // namespace kelton
