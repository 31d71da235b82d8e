#include "platform/gbk.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <QStringEncoder>

namespace kelton {

namespace {
constexpr const char* kCodec = "GB18030";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr int kUtf8BomLen = 3;
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";
constexpr int kUtf16BomLen = 2;

// The UTF-16 encoding whose byte-order mark the bytes start with.
std::optional<TextEncoding> Utf16Marked(QByteArrayView bytes)
{
    if (bytes.startsWith(QByteArrayView(kUtf16LeBom, kUtf16BomLen)))
        return TextEncoding::Utf16Le;
    if (bytes.startsWith(QByteArrayView(kUtf16BeBom, kUtf16BomLen)))
        return TextEncoding::Utf16Be;
    return std::nullopt;
}

// Whether the text holds a surrogate (D800..DFFF), four code units at a
// time: most texts hold none at all.
bool HasSurrogate(const QString& text)
{
    const QChar* c = text.constData();
    const QChar* const end = c + text.size();
    constexpr uint64_t kLanes = 0x0001000100010001ull;
    for (uint64_t word = 0; end - c >= 4; c += 4) {
        std::memcpy(&word, c, sizeof word);
        // Zero in the lanes that hold a surrogate.
        const uint64_t x = (word & (0xF800 * kLanes)) ^ (0xD800 * kLanes);
        if (((x - kLanes) & ~x & (0x8000 * kLanes)) != 0)
            return true;
    }
    return std::any_of(c, end, [](QChar u) { return u.isSurrogate(); });
}

} // namespace

QString FromGbk(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray ToGbk(const QString& text)
{
    QStringEncoder encoder(kCodec, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

void GbkByteCount::Add(QStringView text)
{
    const QChar* c = text.data();
    const QChar* const end = c + text.size();
    const auto one = [this](QChar u) {
        if (u.unicode() < 0x80)
            ++m_ascii;
        else
            m_other += u;
    };
    // Blocks of a fixed size, which the compiler turns into vector
    // instructions: most are ASCII alone, the bulk of most texts.
    constexpr qsizetype kBlock = 32;
    for (; end - c >= kBlock; c += kBlock) {
        char16_t any = 0;
        for (qsizetype i = 0; i < kBlock; ++i)
            any |= c[i].unicode();
        if (any < 0x80) {
            m_ascii += kBlock;
            continue;
        }
        for (qsizetype i = 0; i < kBlock; ++i)
            one(c[i]);
    }
    for (; c != end; ++c)
        one(*c);
}

int64_t GbkByteCount::Bytes() const
{
    return m_ascii + (m_other.isEmpty() ? 0 : ToGbk(m_other).size());
}

void TextEncodingCheck::Add(QByteArrayView bytes)
{
    // The first three bytes are held until they tell whether the text
    // starts with the byte-order mark.
    if (m_prefixLen < kUtf8BomLen) {
        const qsizetype take = std::min<qsizetype>(kUtf8BomLen - m_prefixLen, bytes.size());
        if (take > 0) // an empty view may have no data at all
            std::memcpy(m_prefix + m_prefixLen, bytes.data(), static_cast<size_t>(take));
        m_prefixLen += static_cast<int>(take);
        bytes = bytes.sliced(take);
        if (const std::optional<TextEncoding> utf16 = Utf16Marked(QByteArrayView(m_prefix, m_prefixLen))) {
            m_bom = true;
            m_marked = *utf16;
            return;
        }
        if (m_prefixLen < kUtf8BomLen)
            return;
        m_bom = QByteArrayView(m_prefix, kUtf8BomLen) == QByteArrayView(kUtf8Bom, kUtf8BomLen);
        Scan(QByteArrayView(m_prefix, kUtf8BomLen));
    }
    Scan(bytes);
}

void TextEncodingCheck::Scan(QByteArrayView bytes)
{
    if (m_invalid || m_bom)
        return;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* const end = p + bytes.size();
    while (p != end) {
        const uint8_t b = *p++;
        if (m_pending > 0) {
            if (b < m_low || b > m_high) {
                m_invalid = true;
                return;
            }
            m_low = 0x80;
            m_high = 0xBF;
            --m_pending;
            continue;
        }
        if (b < 0x80) {
            // Runs of ASCII, the bulk of most texts, eight bytes at a time.
            uint64_t word = 0;
            while (end - p >= 8 && (std::memcpy(&word, p, sizeof word), (word & 0x8080808080808080ull) == 0))
                p += 8;
            continue;
        }
        // A lead byte: how many continuation bytes follow, and the range of
        // the first, which rules out overlong forms, surrogates and values
        // past U+10FFFF.
        // Only a sequence of three or four bytes counts for UTF-8: every
        // Chinese character is one, while many a GBK character is a valid
        // two-byte sequence on its own.
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_multiByte = true;
            m_pending = 2;
            if (b == 0xE0)
                m_low = 0xA0;
            else if (b == 0xED)
                m_high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_multiByte = true;
            m_pending = 3;
            if (b == 0xF0)
                m_low = 0x90;
            else if (b == 0xF4)
                m_high = 0x8F;
        } else {
            m_invalid = true;
            return;
        }
    }
}

TextEncoding TextEncodingCheck::Encoding() const
{
    if (m_prefixLen < kUtf8BomLen) {
        // A text shorter than the mark: its bytes are still held.
        TextEncodingCheck whole = *this;
        whole.Scan(QByteArrayView(m_prefix, m_prefixLen));
        return whole.Verdict();
    }
    return Verdict();
}

TextEncoding TextEncodingCheck::Verdict() const
{
    if (m_bom)
        return m_marked;
    return !m_invalid && m_pending == 0 && m_multiByte ? TextEncoding::Utf8 : TextEncoding::Gbk;
}

TextEncoding EncodingOf(QByteArrayView bytes)
{
    TextEncodingCheck check;
    check.Add(bytes);
    return check.Encoding();
}

namespace {

// FromText(bytes, encoding); whole says whether every byte was part of a
// character.
QString Decode(QByteArrayView bytes, TextEncoding encoding, bool& whole)
{
    if (encoding == TextEncoding::Gbk) {
        QStringDecoder decoder(kCodec, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(WithoutGbkMark(bytes));
        whole = !decoder.hasError();
        return text;
    }
    // Behind a byte-order mark the decoders drop one more, as they always did.
    if (encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be) {
        if (Utf16Marked(bytes) == encoding)
            bytes = bytes.sliced(kUtf16BomLen);
        Utf16Decoder decoder(encoding);
        QString text = decoder.Decode(bytes);
        text += decoder.Finish();
        whole = decoder.Whole();
        return text;
    }
    if (bytes.startsWith(QByteArrayView(kUtf8Bom, kUtf8BomLen)))
        bytes = bytes.sliced(kUtf8BomLen);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    whole = !decoder.hasError();
    return text;
}

} // namespace

QString FromText(QByteArrayView bytes, TextEncoding encoding)
{
    bool whole = true;
    return Decode(bytes, encoding, whole);
}

QString FromText(QByteArrayView bytes)
{
    return FromText(bytes, EncodingOf(bytes));
}

std::optional<QString> WholeText(QByteArrayView bytes)
{
    bool whole = true;
    QString text = Decode(bytes, EncodingOf(bytes), whole);
    if (!whole)
        return std::nullopt;
    return text;
}

Utf16Decoder::Utf16Decoder(TextEncoding order)
    : m_decoder(order == TextEncoding::Utf16Be ? QStringConverter::Utf16BE : QStringConverter::Utf16LE)
{
}

QString Utf16Decoder::Decode(QByteArrayView piece)
{
    m_oddBytes = m_oddBytes != (piece.size() % 2 != 0);
    // Qt's decoder keeps an odd byte for the next piece and drops the mark
    // in front, but lets halves of characters through.
    QString text = m_decoder.decode(piece);
    if (m_high != 0) {
        text.prepend(QChar(m_high));
        m_high = 0;
    }
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        m_high = text.back().unicode();
        text.chop(1);
    }
    if (!HasSurrogate(text))
        return text;
    QChar* c = text.data();
    QChar* const end = c + text.size();
    for (; c != end; ++c) {
        if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            ++c;
        } else if (c->isSurrogate()) {
            *c = QChar::ReplacementCharacter;
            m_whole = false;
        }
    }
    return text;
}

QString Utf16Decoder::Finish()
{
    QString out;
    if (m_high != 0)
        out += QChar::ReplacementCharacter;
    if (m_oddBytes)
        out += QChar::ReplacementCharacter;
    if (!out.isEmpty())
        m_whole = false;
    m_high = 0;
    m_oddBytes = false;
    return out;
}

QByteArray GbkFileBytes(const QString& text)
{
    QByteArray bytes = ToGbk(text);
    if (EncodingOf(bytes) != TextEncoding::Gbk || bytes.startsWith(kGbkMark))
        bytes.prepend(kGbkMark);
    return bytes;
}

bool GbkAvailable()
{
    QStringEncoder encoder(kCodec);
    if (!encoder.isValid())
        return false;
    const QByteArray bytes = ToGbk(QStringLiteral("统计"));
    return bytes == QByteArrayLiteral("\xCD\xB3\xBC\xC6") && FromGbk(bytes) == QStringLiteral("统计");
}

} // namespace kelton
