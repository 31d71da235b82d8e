#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

namespace kelton {

// Texts Kelton writes are GBK; texts in memory are Unicode. GB18030 is a
// superset of GBK, so it reads every GBK file and writes GBK for every
// character GBK has. Files are read through FromText below.
QString FromGbk(QByteArrayView bytes);
QByteArray ToGbk(const QString& text);

// The length ToGbk gives the texts added, together, without making their
// bytes: plain ASCII is counted as it is added, the other characters are
// gathered and encoded once.
class GbkByteCount {
public:
    void Add(QStringView text);
    int64_t Bytes() const;

private:
    int64_t m_ascii = 0;
    QString m_other;
};

// True when the platform's codec knows GB18030; checked once at start-up.
bool GbkAvailable();

// The encoding a text file is read in. Kelton writes GBK; a text saved
// elsewhere (a template or a bet list edited in another program) may be
// UTF-8. A file is UTF-8 when it starts with UTF-8's byte-order mark, or
// when the whole of it is valid UTF-8 and holds at least one sequence of
// three or four bytes (every Chinese character is one); otherwise it is GBK.
// Many a GBK character is a valid two-byte sequence on its own (杀, 统, 一),
// so two-byte sequences alone do not count, and a real GBK text is valid
// UTF-8 only when every one of its characters is, so the whole text
// decides, never its first part. A file that starts with UTF-16's
// byte-order mark (FF FE little-endian, FE FF big-endian; what Windows
// Notepad saves as "Unicode") is UTF-16: no GBK text starts so, as FF is no
// GBK byte and FF no second byte.
enum class TextEncoding : uint8_t { Gbk, Utf8, Utf16Le, Utf16Be };
TextEncoding EncodingOf(QByteArrayView bytes);

// The same decision over a text met piece by piece (a file read in chunks):
// every piece in order, then Encoding().
class TextEncodingCheck {
public:
    void Add(QByteArrayView bytes);
    TextEncoding Encoding() const;
    // True once the pieces to come cannot change the answer (the mark was
    // seen, or the text cannot be UTF-8).
    bool Settled() const { return m_bom || m_invalid; }

private:
    void Scan(QByteArrayView bytes);
    TextEncoding Verdict() const;

    char m_prefix[3] = {}; // the first bytes, for the byte-order mark
    int m_prefixLen = 0;
    bool m_bom = false;                         // UTF-8's or UTF-16's
    TextEncoding m_marked = TextEncoding::Utf8; // the encoding the mark names
    bool m_invalid = false;
    bool m_multiByte = false;
    int m_pending = 0;    // continuation bytes the sequence still needs
    uint8_t m_low = 0x80; // the range the next continuation byte must lie in
    uint8_t m_high = 0xBF;
};

// GB18030's byte-order mark: U+FEFF as GB18030 writes it. No GBK text
// starts so (GBK has no 4-byte sequences), and as 84 is no first byte in
// UTF-8 a text that starts with it reads as GBK.
inline constexpr QByteArrayView kGbkMark{"\x84\x31\x95\x33", 4};
// bytes without kGbkMark in front.
inline QByteArrayView WithoutGbkMark(QByteArrayView bytes)
{
    return bytes.startsWith(kGbkMark) ? bytes.sliced(kGbkMark.size()) : bytes;
}

// The text of bytes read in the encoding given; a byte-order mark of that
// encoding in front is dropped (for GBK, GB18030's).
QString FromText(QByteArrayView bytes, TextEncoding encoding);
// The text of a whole file: FromText(bytes, EncodingOf(bytes)). Every
// reader of a text file decodes through these two.
QString FromText(QByteArrayView bytes);

// The bytes of a text file Kelton writes: the text in GBK. A GBK text whose
// bytes happen to be valid UTF-8 holding a sequence of three or four bytes
// (锘 before a character whose first byte is BF: EF BB BF, UTF-8's own
// byte-order mark) would read back as UTF-8, something else; such a text,
// and one whose GBK starts with kGbkMark, is written behind kGbkMark, so
// that FromText reads it back as it was. Any other text is written as GBK
// alone, as it always was.
QByteArray GbkFileBytes(const QString& text);

} // namespace kelton
