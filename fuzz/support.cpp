/*
 * Gives the fuzz targets their shared support: failure reports that print texts in a readable form
 * and then abort, one temporary work folder for the process, and decoding of raw input into text
 * chosen by a leading selector byte, with seed builders that add that byte. It also splits one
 * input into several parts, checks that server values and group names are written and read back
 * unchanged, and builds game definitions and a small game file. Game and SmallGame build their
 * objects once, on the first call, from GameText. SmallGame's object is made with new and is not
 * deleted here, so it lives as long as the process.
 */
#include "support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QTemporaryDir>

#include "data/lotto_items.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "data/server_info.h"
#include "data/text_helpers.h"
#include "platform/gbk.h"

namespace kelton::fuzz {

// The two bytes 0xFF then 0xFE. As a C string its length ends at the implied terminator, so
// indexOf searches for exactly this pair, and SplitParts steps over 2 bytes to match.
const char kPartSeparator[] = "\xFF\xFE";

// The message goes to stderr before abort, so it comes ahead of the crash report; abort never
// returns, which matches the noreturn declaration.
void Fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

namespace {

// Control characters and non-ASCII shown as escapes.
std::string Shown(const QString& text)
{
    std::string out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A backslash is doubled so that a real backslash can't be taken for the start of an
        // escape.
        if (u == '\\') {
            out += "\\\\";
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, u < 0x100 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(u));
            out += buf;
            // After the escape for a line feed, a real line break is also added, so a text of many
            // lines still prints one line per line.
            if (u == '\n')
                out += '\n';
        }
    }
    return out;
}

} // namespace

void CheckSame(const QString& a, const QString& b, const char* what, const char* file, int line)
{
    // Equal texts return at once; only texts that differ are printed in full before the abort.
    if (a == b)
        return;
    std::fprintf(stderr, "----- first\n%s\n----- second\n%s\n-----\n", Shown(a).c_str(), Shown(b).c_str());
    Fail(what, file, line);
}

void FailWithText(const char* what, const QString& text, const char* file, int line)
{
    std::fprintf(stderr, "----- text\n%s\n-----\n", Shown(text).c_str());
    Fail(what, file, line);
}

QString WorkFolder()
{
    // This function-local static is created on the first call. An invalid temporary folder aborts
    // rather than handing back an unusable path. The QTemporaryDir is held until static
    // destruction at exit.
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto d = std::make_unique<QTemporaryDir>();
        if (!d->isValid())
            Fail("temporary folder", __FILE__, __LINE__);
        return d;
    }();
    return dir->path();
}

QByteArray Bytes(const uint8_t* data, size_t size)
{
    // The QByteArray copies the size bytes, so the result stays valid after the fuzzer reuses its
    // buffer.
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

FormatAndLines SplitFormat(const QString& text)
{
    // The text is split at the first LF only. With no LF the whole text is the format and the
    // lines are empty. For example, "%d\r\n1\r\n2" gives the format "%d" and the lines "1\r\n2".
    // Only the format loses its CR.
    const qsizetype lf = text.indexOf(QLatin1Char('\n'));
    FormatAndLines parts{lf < 0 ? text : text.left(lf), lf < 0 ? QString() : text.mid(lf + 1)};
    if (parts.Format.endsWith(QLatin1Char('\r')))
        parts.Format.chop(1);
    return parts;
}

QString Text(const uint8_t* data, size_t size)
{
    // Empty input gives a null text. Otherwise byte 0 is the selector, and the rest, from byte 1
    // on, is decoded.
    if (size == 0)
        return QString();
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    switch (data[0]) {
    case 'G':
        return FromGbk(rest);
    case 'F':
        return FromText(rest);
    case 'W': {
        // size/2 rounds down, so an odd last byte is dropped: 5 remaining bytes give 2 code units.
        // Each pair is low byte first, so 0x41 0x00 gives U+0041.
        QString text(rest.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto lo = static_cast<uint8_t>(rest[2 * i]);
            const auto hi = static_cast<uint8_t>(rest[2 * i + 1]);
            text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
        }
        return text;
    }
    default:
        // Any other selector byte, not just a missing one, means UTF-8, and that byte is still
        // skipped.
        return QString::fromUtf8(rest);
    }
}

QByteArray GbkSeed(const QString& text)
{
    return QByteArray("G") + ToGbk(text);
}

QByteArray FileSeed(const QByteArray& file)
{
    return QByteArray("F") + file;
}

QByteArray Utf16Seed(const QString& text)
{
    // Each code unit is written low byte first, then high byte, the order the 'W' branch of Text
    // reads. So Text on the result gives the same text back.
    QByteArray bytes("W");
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    return bytes;
}

QList<QByteArray> SplitParts(const QByteArray& bytes, int maxParts)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    // At most maxParts-1 pieces are cut at separators. What remains, including any later
    // separators, becomes the last part. The list is then padded with empty arrays. For example,
    // "a", separator, "b" with maxParts 3 gives {"a", "b", ""}. There is always at least one part,
    // and exactly maxParts when maxParts is 1 or more.
    while (parts.size() < maxParts - 1) {
        const qsizetype at = bytes.indexOf(kPartSeparator, from);
        if (at < 0)
            break;
        parts << bytes.mid(from, at - from);
        from = at + 2;
    }
    parts << bytes.mid(from);
    while (parts.size() < maxParts)
        parts << QByteArray();
    return parts;
}

namespace {

bool PlainValue(const QString& value)
{
    // A value fails when it starts with a quote, when GetSectionName finds a section in it, or
    // when the text before its first '=' is exactly "Data". So "Data=x" fails and "MyData=x"
    // passes.
    const qsizetype eq = value.indexOf(QLatin1Char('='));
    return !value.startsWith(QLatin1Char('\'')) && GetSectionName(value).isEmpty() &&
           !(eq >= 0 && QStringView(value).left(eq) == QLatin1String("Data"));
}

} // namespace

bool ServerInfoPlain(const ServerInfo& info)
{
    // Each notice is checked as one value made of its text and link joined by a tab. The order of
    // values doesn't matter, because any failing value returns false.
    QStringList values = info.SysNews + info.SysAddress + info.SysField + info.SysEmail + info.SysQQ +
                         info.SysTel + info.SysShowPage;
    for (const SysNotice& notice : info.SysNotify)
        values << notice.NotifyText + QLatin1Char('\t') + notice.NotifyLink;
    values << info.SysSendInfo << info.SysLottoDataWebPath << info.SysMenuSever << info.SysMenuNew;
    for (const QString& value : values) {
        if (!PlainValue(value))
            return false;
    }
    return true;
}

bool GroupNamesPlain(const CLottoItem& items)
{
    // A name also fails when TrimBlanks would change it, that is, when it has leading or trailing
    // blanks. An empty group list gives true.
    for (int16_t i = 0; i < items.LottoGroupCount(); ++i) {
        const QString name = items.LottoGroupGet(i);
        if (name.contains(QLatin1Char('=')) || name.contains(QLatin1Char('\n')) ||
            name.contains(QLatin1Char('\r')) || name.startsWith(QLatin1Char('\'')) ||
            !GetSectionName(name).isEmpty() || TrimBlanks(name) != name)
            return false;
    }
    return true;
}

QString GameText(int game)
{
    // Any number other than 1 or 2, out-of-range ones included, gives game 0's text. All texts use
    // CR LF line ends.
    switch (game) {
    case 1:
        return QStringLiteral("[LOTTONAME]\r\n大乐透\r\n[BCDATALEN]\r\n35\r\n[BCMAIN]\r\n5\r\n"
                              "[MRDATALEN]\r\n12\r\n[MRMAIN]\r\n2\r\n");
    case 2:
        return QStringLiteral("[LOTTONAME]\r\nBig\r\n[BCDATALEN]\r\n999\r\n[BCMAIN]\r\n1\r\n");
    default:
        return QStringLiteral("[LOTTONAME]\r\n福彩3D\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n");
    }
}

void DefineGame(CLottorHead& head, int game)
{
    // A refused definition aborts, so no target runs on a head that was not accepted.
    head.SetHeadStr(GameText(game));
    if (!head.Enable())
        Fail("game definition refused", __FILE__, __LINE__);
}

const CLottorHead& Game(int game)
{
    // One definition is built for each game on the first call. game must lie in [0, kGameCount)
    // for the index to be valid.
    static const std::array<std::unique_ptr<CLottorHead>, kGameCount> games = [] {
        std::array<std::unique_ptr<CLottorHead>, kGameCount> built;
        for (int g = 0; g < kGameCount; ++g) {
            built[static_cast<size_t>(g)] = std::make_unique<CLottorHead>();
            DefineGame(*built[static_cast<size_t>(g)], g);
        }
        return built;
    }();
    return *games[static_cast<size_t>(game)];
}

CLottorData& SmallGame()
{
    static CLottorData* game = [] {
        const QString path = WorkFolder() + QStringLiteral("/small.dat");
        {
            // The object that creates the file is destroyed at the end of this block, before the
            // file is opened again through the object kept below. A nonzero return from CreateData
            // or OpenData is taken as failure.
            CLottorData created;
            if (created.CreateData(GameText(0), path, 1000))
                Fail("create the game", __FILE__, __LINE__);
        }
        auto* g = new CLottorData;
        if (g->OpenData(8, path))
            Fail("open the game", __FILE__, __LINE__);
        std::vector<Draw> draws;
        const char* const rows[] = {"384", "159", "203", "786", "421", "123", "990", "505"};
        for (int d = 0; d < 8; ++d) {
            // Num starts from the {0} initializer, and each character of the row appends one
            // digit, so "384" appends 3, 8 and 4. Issue numbers run on by one from the first.
            Draw draw{2024001 + d, {0}};
            for (const char* c = rows[d]; *c; ++c)
                draw.Num.push_back(static_cast<int16_t>(*c - '0'));
            draws.push_back(draw);
        }
        // Add must report all eight draws taken and UpData must return zero; otherwise the process
        // aborts.
        if (g->Add(draws) != 8 || g->UpData())
            Fail("add the draws", __FILE__, __LINE__);
        return g;
    }();
    return *game;
}

} // namespace kelton::fuzz
