/*
 * Fits text into a fixed-size label by drawing its lines closer together, and draws a caption word
 * by word at computed places. SetFittedText measures the plain text, rounds the height it needs to
 * a line count, and switches to escaped rich text when FittedLinePercent gives less than 100.
 * CFramingLabel keeps either markers or spread centres, and each setter repaints. paintEvent draws
 * exactly what Words returns, so Words alone decides the positions, and TextTop gives them their
 * shared top.
 */
#include "platform/ui/label_fit.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "platform/ui/screen_twips.h"

namespace kelton {

namespace {
constexpr int kClosestLines = 50; // percent of the font's line spacing
} // namespace

int FittedLinePercent(int lines, int lineSpacing, int available)
{
    // One line, or a line spacing of zero or less, needs no squeezing; returning here also keeps
    // the division below from dividing by zero.
    if (lines <= 1 || lineSpacing <= 0 || lines * lineSpacing <= available)
        return 100;
    // Example: 3 lines of 20 pixels in 50 give 100 × (50 − 20) / (2 × 20) = 75, so two lines of 15
    // and a last line of 20 fill exactly 50.
    const int percent = 100 * (available - lineSpacing) / ((lines - 1) * lineSpacing);
    return std::clamp(percent, kClosestLines, 100);
}

void SetFittedText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // A wrapping label's height depends on its width; an unwrapped one needs only its size hint.
    const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    const int available = label->height();
    if (needed <= available || available <= 0)
        return;
    const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
    // Rounded to the nearest whole line: 62 pixels at a spacing of 20 give (62 + 10) / 20 = 3.
    const int lines = lineSpacing > 0 ? std::max(1, (needed + lineSpacing / 2) / lineSpacing) : 1;
    const int percent = FittedLinePercent(lines, lineSpacing, available);
    if (percent >= 100)
        return;
    QString html = text.toHtmlEscaped();
    // The two-character line ends go first; replacing the bare newline first would leave a
    // carriage return before each break.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>").arg(percent).arg(html));
}

void CFramingLabel::FitBlanks(std::initializer_list<std::pair<QChar, int>> markers)
{
    m_markers.clear();
    for (const auto& [marker, twips] : markers)
        m_markers.emplace_back(text().lastIndexOf(marker), TwipsToScreenPixels(twips, this));
    update();
}

void CFramingLabel::SpreadWords(int firstCentre, int lastCentre)
{
    m_spread = true;
    m_firstCentre = firstCentre;
    m_lastCentre = lastCentre;
    update();
}

int CFramingLabel::TextTop() const
{
    // A label lower than the font's line (a Chinese font's wide leading, a
    // scale's short strip) centres the ink of its caption instead.
    const QFontMetrics metrics(font());
    if (metrics.height() <= height())
        return 0;
    const QRect ink = metrics.tightBoundingRect(QString(text()).remove(u' '));
    // ink.top() is negative above the baseline. With the baseline drawn at this top plus the
    // ascent, the ink has equal room above and below.
    return (height() - ink.height()) / 2 - ink.top() - metrics.ascent();
}

std::vector<CFramingLabel::Word> CFramingLabel::Words() const
{
    std::vector<Word> words;
    const QFontMetrics metrics(font());
    const QString caption = text();
    const int top = TextTop();
    if (m_spread) {
        const QStringList parts = caption.split(u' ', Qt::SkipEmptyParts);
        const auto n = parts.size();
        for (qsizetype i = 0; i < n; ++i) {
            const int centre =
                n > 1 ? m_firstCentre + static_cast<int>((m_lastCentre - m_firstCentre) * i / (n - 1))
                      : m_firstCentre;
            const int w = metrics.horizontalAdvance(parts[i]);
            // The upper bound never drops below 0, so the clamp range stays valid, and a word
            // wider than the label starts at its left edge.
            const int x = std::clamp(centre - w / 2, 0, std::max(0, width() - w));
            words.push_back({parts[i], QRect(x, top, w, metrics.height())});
        }
        return words;
    }
    int x = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A marker only pushes x to the right, never to the left. A marker whose character is
        // absent holds index -1 and never matches.
        for (const auto& [at, left] : m_markers) {
            if (at == i)
                x = std::max(x, left);
        }
        const int w = metrics.horizontalAdvance(caption[i]);
        if (caption[i] != u' ') {
            // A character that touches the previous word's right edge extends that word; a blank
            // or a marker's jump leaves a gap, which starts a new word.
            if (!words.empty() && words.back().Place.right() + 1 == x)
                words.back() = {words.back().Text + caption[i], words.back().Place.adjusted(0, 0, w, 0)};
            else
                words.push_back({QString(caption[i]), QRect(x, top, w, metrics.height())});
        }
        x += w;
    }
    return words;
}

void CFramingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int ascent = QFontMetrics(font()).ascent();
    for (const Word& word : Words())
        painter.drawText(QPoint(word.Place.left(), word.Place.top() + ascent), word.Text);
}

} // namespace kelton
