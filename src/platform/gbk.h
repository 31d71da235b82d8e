#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace kelton {

// Texts Kelton writes are GBK; texts in memory are Unicode. GB18030 is a
// superset of GBK, so it reads every GBK file and writes GBK for every
// character GBK has. A text file is read through FromText below, which
// decides its encoding; FromGbk reads the texts that are GBK whatever their
// bytes look like (the definition inside a game data file, an HTTP
// response's header).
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

// GB18030's byte-order mark: U+FEFF as GB18030 writes it, a four-byte
// sequence, which a reader that knows GBK alone does not know (GBK has none).
// No GBK text starts so, and as 84 is no first byte in UTF-8 a text that
// starts with it reads as GBK. GbkFileBytes says which texts are written
// behind it.
inline constexpr QByteArrayView kGbkMark{"\x84\x31\x95\x33", 4};
// bytes without kGbkMark in front.
inline QByteArrayView WithoutGbkMark(QByteArrayView bytes)
{
    return bytes.startsWith(kGbkMark) ? bytes.sliced(kGbkMark.size()) : bytes;
}

// The text of bytes read in the encoding given; a byte-order mark of that
// encoding in front is dropped (for GBK, GB18030's). What no character can
// be read from is U+FFFD, the character of bytes an encoding has none for:
// GBK and UTF-8 sequences it does not know, in UTF-16 a surrogate without
// its other half and an odd last byte. A GBK character cut off at the end
// is left out.
QString FromText(QByteArrayView bytes, TextEncoding encoding);
// The text of a whole file: FromText(bytes, EncodingOf(bytes)).
//
// Every text file a user gives Kelton or Kelton writes is read through it:
// templates, bet and history files, schemes, panel and formula files, draw
// files and downloaded draw lists, server information, the upgrade list and
// a help page whose head names GBK. A bet file, read in pieces, is decided by
// TextEncodingCheck and its UTF-16 turned into text by Utf16Decoder, both
// as FromText does. Texts whose encoding is fixed are read in it: through
// FromGbk the definition inside a game data file (written by ToGbk, never
// behind a mark) and an HTTP response's header, the sample history shipped
// with the program as UTF-8, and a help page that does not name GBK in its
// head as a browser reads HTML (its byte-order mark, the charset it names,
// else UTF-8).
QString FromText(QByteArrayView bytes);
// FromText(bytes), when every byte of them is part of a character: nothing
// when FromText would have made some into U+FFFD or left them out.
std::optional<QString> WholeText(QByteArrayView bytes);

// UTF-16 (TextEncoding::Utf16Le or Utf16Be) turned into text piece by piece,
// as a file read in chunks: the byte-order mark of that order in front is
// dropped, a character cut between two pieces is kept for the next, and what
// no character can be read from is U+FFFD, as FromText reads it.
class Utf16Decoder {
public:
    explicit Utf16Decoder(TextEncoding order);
    // The text the piece completes.
    QString Decode(QByteArrayView piece);
    // What the last piece left incomplete, once no piece follows: U+FFFD for
    // a first half of a pair and for an odd byte.
    QString Finish();
    // True while nothing has been made U+FFFD.
    bool Whole() const { return m_whole; }

private:
    QStringDecoder m_decoder; // keeps a byte cut off for the next piece
    bool m_oddBytes = false;  // an odd count of bytes so far
    bool m_whole = true;
    char16_t m_high = 0; // a first half waiting for its second
};

// The bytes of a text file Kelton writes: the text in GBK. A GBK text whose
// bytes happen to be valid UTF-8 holding a sequence of three or four bytes
// (锘 before a character whose first byte is BF: EF BB BF, UTF-8's own
// byte-order mark) would read back as UTF-8, something else; such a text,
// and one whose GBK starts with kGbkMark, is written behind kGbkMark, so
// that FromText reads it back as it was. Any other text is written as GBK
// alone, as it always was.
QByteArray GbkFileBytes(const QString& text);

} // namespace kelton
