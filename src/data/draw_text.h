#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "data/number_format.h"

namespace kelton {

class CLottorHead;

// One draw: its issue number and its numbers by position 0..BM (position 0
// always 0). Read from text, positions 1..BcMain hold the main numbers in
// the order written (highest place first) and BcMain+1..BM the secondary
// numbers; stored in the history, positions 1..BcMain run from the lowest
// place up (position 1 = units).
struct Draw {
    int32_t Issue = 0;
    std::vector<int16_t> Num;

    friend bool operator==(const Draw&, const Draw&) = default;
};

// A number written with zeros on the left up to width digits (7 in two
// digits is "07"); a minus sign goes before the zeros.
QString Padded(int64_t value, int width);

// Why LineToNum refused a line.
enum class LineFault : uint8_t {
    Unreadable, // the line does not follow the format
    TooLarge,   // it does, but a number of it does not fit its field
                // (an issue 32 bits, a drawn number 16 bits)
};

// Reads one line with a tokenized format (CLottorHead::StrToFormat). True
// when the line was read; on a refusal oDraw is untouched and *oFault (when
// given) says why. A line the format would take past the draw's BM
// positions is refused.
bool LineToNum(const CLottorHead& head, const FormatTokens& sFormat, QStringView sStr, Draw& oDraw,
               LineFault* oFault = nullptr);

// Whether every character of a format is ASCII: such a format reads ASCII
// lines with AsciiLineToNum.
bool IsAsciiFormat(const FormatTokens& tokens);

// LineToNum for a line of ASCII bytes and a format for which IsAsciiFormat
// holds (the caller checks both): the same answers, read from the bytes as
// they are, into num (resized to positions 0..BM; no allocation once it has
// the room) and issue. On a refusal num and issue hold nothing of use.
bool AsciiLineToNum(const CLottorHead& head, const FormatTokens& tokens, QByteArrayView line,
                    std::vector<int16_t>& num, int32_t& issue, LineFault* oFault = nullptr);

// A draw list without a single draw line: nothing, or lines of blanks only
// (an edited list from which the user removed every draw).
bool IsEmptyDrawList(QStringView text);

// Reads every line of a text (CR LF or LF line ends) with a format and
// returns the count of lines read; oDraws then holds exactly those draws in
// text order. With no line read (or a refused format) the result is 0 and
// oDraws is untouched. sShowPrg shows the progress of head.msg, one step per
// line, without a stop.
int32_t StrToNum(const CLottorHead& head, const QString& sFormat, QStringView sStrNum,
                 std::vector<Draw>& oDraws, bool sShowPrg);

// A draw list as the draw editor confirms it, read once: the draws of its
// lines in text order, and whether it held lines none of which read as a
// draw. A list without draws and without such lines is one from which the
// user removed every draw.
struct DrawList {
    std::vector<Draw> Draws;
    bool Unread = false;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// Reads a draw list in the game's default number format (StrToNum, no
// progress): Unread when it holds a line that is not blank and no line
// reads as a draw.
DrawList ReadDrawList(const CLottorHead& head, QStringView text);

// Appends one draw in stored form to oLine as NumToStr writes its line,
// without the leading blank, the "N" field padded with zeros to issueWidth
// digits. False when the format reaches past the draw's positions; oLine
// then holds part of the line.
bool AppendNumLine(const CLottorHead& head, const FormatTokens& tokens, const Draw& draw, int issueWidth,
                   QString& oLine);

// AppendNumLine for a format for which IsAsciiFormat holds, as bytes (ASCII
// is its own GBK), the draw's numbers given in stored form (positions
// 0..BM) and the blanks at both ends of the line trimmed: the line goes to
// out, which has room for AsciiNumLineBound bytes. Returns the end of the
// line, or nullptr when the format reaches past the draw's positions.
qsizetype AsciiNumLineBound(const FormatTokens& tokens, int issueWidth);
char* WriteAsciiNumLine(const CLottorHead& head, const FormatTokens& tokens, int32_t issue,
                        std::span<const int16_t> num, int issueWidth, char* out);

// Writes draws in stored form as one line each, joined by CR LF. Every line
// begins with a blank; issues are padded with zeros to the digits of the
// highest draw index. Returns the error flag: true when the format is empty
// or refused, when there is no draw, or when the format reaches past a
// draw's positions; oStrNum is then untouched.
[[nodiscard]] bool NumToStr(const CLottorHead& head, const QString& sFormat, const std::vector<Draw>& sDraws,
                            QString& oStrNum);

} // namespace kelton
