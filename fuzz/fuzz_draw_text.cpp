// Number formats and the draw-text reader: the first line is a number
// format, the rest draw lines, read with each test game. A line is read or
// refused; every draw read has exactly the game's positions.
#include <algorithm>
#include <vector>

#include "data/draw_text.h"
#include "data/lottor_head.h"
#include "data/number_format.h"
#include "data/text_helpers.h"
#include "support.h"

using namespace kelton;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = fuzz::Text(data, size);
    const auto [format, lines] = fuzz::SplitFormat(text);

    for (int game = 0; game < fuzz::kGameCount; ++game) {
        CLottorHead head = fuzz::Game(game);
        (void)head.FormatVail(format);

        FormatTokens tokens;
        const bool parsed = head.StrToFormat(format, tokens);
        if (parsed) {
            KELTON_FUZZ_CHECK(tokens.size() == static_cast<size_t>(format.toUpper().size()) + 1);
            const bool asciiFormat = IsAsciiFormat(tokens);
            std::vector<int16_t> num;
            std::vector<char> room(static_cast<size_t>(AsciiNumLineBound(tokens, 3)));
            for (const QString& line : SplitLines(lines)) {
                Draw draw;
                LineFault fault = LineFault::Unreadable;
                const bool read = LineToNum(head, tokens, line, draw, &fault);
                if (read) {
                    KELTON_FUZZ_CHECK(draw.Num.size() == static_cast<size_t>(head.BM) + 1);
                    KELTON_FUZZ_CHECK(draw.Num[0] == 0);
                }
                if (!asciiFormat)
                    continue;
                // An ASCII line reads the same from its bytes.
                const QByteArray bytes = line.toLatin1();
                if (std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x80; })) {
                    int32_t issue = 0;
                    LineFault byteFault = LineFault::Unreadable;
                    const bool byteRead = AsciiLineToNum(head, tokens, bytes, num, issue, &byteFault);
                    KELTON_FUZZ_CHECK(byteRead == read);
                    KELTON_FUZZ_CHECK(read ? issue == draw.Issue && num == draw.Num : byteFault == fault);
                }
                // A draw read writes as bytes the text writer's line, trimmed.
                if (read) {
                    QString text;
                    const bool written = AppendNumLine(head, tokens, draw, 3, text);
                    const char* end = WriteAsciiNumLine(head, tokens, draw.Issue, draw.Num, 3, room.data());
                    KELTON_FUZZ_CHECK((end != nullptr) == written);
                    if (end)
                        KELTON_FUZZ_CHECK(QByteArrayView(room.data(), end - room.data()) ==
                                          TrimBlanks(text).toLatin1());
                }
            }
        }

        std::vector<Draw> draws;
        const int32_t count = StrToNum(head, format, lines, draws, game == 0);
        KELTON_FUZZ_CHECK(count >= 0);
        KELTON_FUZZ_CHECK(count == 0 || (parsed && static_cast<size_t>(count) == draws.size()));
        if (count > 0) {
            // Written back with the same format: no position outside the draw.
            QString out;
            (void)NumToStr(head, format, draws, out);
        }
    }
    return 0;
}
