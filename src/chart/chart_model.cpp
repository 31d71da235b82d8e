/*
 * Turns a ChartData table into a line chart and a bar chart. StatData swaps in the table and
 * resets both shared caches; Draw takes the line chart for option kind 0 and the bar chart
 * otherwise, and each draw fills its cache from the table only while that cache is empty. The line
 * cache holds every series over the points, and the bar cache holds either counts of series 1's
 * rounded values (data kind 1) or the values per point, with NaN marking gaps. Extremes of each
 * fill go to m_valueRange for the value axis, and a value beyond 16 bits fails the fill.
 */
#include "chart/chart_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/numeric_text.h"

namespace kelton {

namespace {

// NaN marks a category where nothing is drawn; ComputeSeriesStats skips it through isnan.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

constexpr ChartRgb kRed{255, 0, 0};
constexpr ChartRgb kBlue{0, 0, 255};
constexpr ChartRgb kMarkerFill{0, 50, 200};
constexpr ChartRgb kCaptionColor{155, 0, 155};
constexpr int kTickLength = 100;
constexpr int kMarkerSize = 100;
constexpr int kStatWidth = 50;

// One blank on each side: "12" becomes " 12 ".
QString Padded(QStringView text)
{
    QString out;
    out.reserve(text.size() + 2); // one allocation per label of a long chart
    out += QLatin1Char(' ');
    out += text;
    out += QLatin1Char(' ');
    return out;
}

// The padded labels of a chart, each made once: a long chart of issue
// numbers cut to their last few digits repeats few labels, and those that
// repeat share one text.
class LabelMaker {
public:
    explicit LabelMaker(int length) : m_length(length) {}

    // Keeps the last m_length characters, so with length 3 the issue 2024105 gives "105", and
    // every later "105" returns the same stored label.
    QString Make(const QVariant& cell)
    {
        QStringView text = Text(cell);
        if (text.size() > m_length)
            text = text.right(m_length);
        auto at = m_made.find(Chars(text));
        if (at == m_made.end()) {
            // The key looks at the label's own text, between its blanks,
            // which the label keeps in place while the maker holds it.
            QString label = Padded(text);
            // The key views the stored label, not text, because text may point into m_digits or
            // m_text, which the next call overwrites.
            const std::u16string_view key = Chars(QStringView(label).sliced(1, text.size()));
            at = m_made.emplace(key, std::move(label)).first;
        }
        return at->second;
    }

private:
    static std::u16string_view Chars(QStringView text)
    {
        // A view over the UTF-16 code units, with nothing copied.
        return {text.utf16(), static_cast<size_t>(text.size())};
    }

    // The label text of a cell (ChartCellText); whole numbers are written
    // into the maker's own buffer rather than a new string.
    QStringView Text(const QVariant& cell)
    {
        if (cell.typeId() == QMetaType::Int || cell.typeId() == QMetaType::LongLong) {
            const qlonglong value = cell.typeId() == QMetaType::Int
                                        ? *static_cast<const int*>(cell.constData())
                                        : *static_cast<const qlonglong*>(cell.constData());
            // Negating value + 1 avoids overflow at the smallest qlonglong; for -5 this gives 4,
            // and the increment below makes it 5.
            auto magnitude = static_cast<unsigned long long>(value < 0 ? -(value + 1) : value);
            if (value < 0)
                ++magnitude;
            // Digits go from the buffer's end backwards; 24 places hold the 19 digits of any
            // 64-bit magnitude plus a sign, and -305 fills the last four as "-305".
            qsizetype at = static_cast<qsizetype>(m_digits.size());
            do {
                m_digits[static_cast<size_t>(--at)] = static_cast<char16_t>(u'0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0)
                m_digits[static_cast<size_t>(--at)] = u'-';
            return QStringView(m_digits.data() + at, static_cast<qsizetype>(m_digits.size()) - at);
        }
        // The returned view into m_text stays valid only until the next call.
        m_text = ChartCellText(cell);
        return m_text;
    }

    int m_length;
    // Looked up once per point: the standard hash of a few characters is a
    // fraction of what Qt's seeded string hash costs.
    std::unordered_map<std::u16string_view, QString> m_made;
    std::array<char16_t, 24> m_digits{};
    QString m_text;
};

// The extremes of rounded values, seeded by the first.
struct Extremes {
    // Both extremes start at 0 unless seeded, so an unseeded range always includes 0.
    int16_t Largest = 0;
    int16_t Smallest = 0;
    void Take(int16_t v)
    {
        Largest = std::max(Largest, v);
        Smallest = std::min(Smallest, v);
    }
};

// Copies the values of point `point` of every series into `row` (a gap
// where nothing is drawn: text that is no number, an empty cell) and takes
// them into the extremes, an empty cell as 0. False for a value beyond 16 bits.
bool TakePoint(const ChartData& data, int point, double* row, Extremes& ext)
{
    // Series column j goes to row[j - 1].
    for (int j = 1; j <= data.SeriesCount(); ++j) {
        const QVariant& cell = data.At(point, j);
        // A whole number, the usual cell, is read as it is: a fraction of
        // the cost of the general reading.
        const std::optional<double> value =
            cell.typeId() == QMetaType::Int
                ? std::optional<double>(*static_cast<const int*>(cell.constData()))
                : ChartCellNumber(cell);
        // A cell that reads as no number is left a gap and kept out of the extremes.
        if (!value)
            continue;
        const std::optional<int16_t> v = ChartInt16(*value);
        if (!v)
            return false;
        ext.Take(*v);
        // An empty cell reads as 0 for the extremes but stays a gap in the row, so it is not
        // drawn.
        if (cell.isValid())
            row[j - 1] = *value;
    }
    return true;
}

} // namespace

// Categories and series count from 1, and any index outside them reads as a gap; with Series 4,
// category 3 and series 2 read Values[2 × 4 + 1] = Values[9].
double ChartCache::Value(int category, int series) const
{
    if (category < 1 || category > Categories() || series < 1 || series > Series)
        return kGap;
    return Values[static_cast<size_t>(category - 1) * static_cast<size_t>(Series) +
                  static_cast<size_t>(series - 1)];
}

// Takes two passes over the non-gap values: the means first, then centred sums for a population
// standard deviation and a least-squares line over the category numbers. For values 2 and 4 at
// categories 2 and 3: mean x 2.5, mean 3, sxx 0.5, sxy 1, slope 2, intercept -2. A single value
// gives sxx 0 and slope 0.
SeriesStats ComputeSeriesStats(const ChartCache& cache, int series)
{
    SeriesStats out;
    double sx = 0;
    double sy = 0;
    for (int c = 1; c <= cache.Categories(); ++c) {
        const double y = cache.Value(c, series);
        if (std::isnan(y))
            continue;
        ++out.Count;
        sx += c;
        sy += y;
    }
    if (out.Count == 0)
        return out;
    const double mx = sx / out.Count;
    out.Mean = sy / out.Count;
    double sxx = 0;
    double sxy = 0;
    double syy = 0;
    for (int c = 1; c <= cache.Categories(); ++c) {
        const double y = cache.Value(c, series);
        if (std::isnan(y))
            continue;
        sxx += (c - mx) * (c - mx);
        sxy += (c - mx) * (y - out.Mean);
        syy += (y - out.Mean) * (y - out.Mean);
    }
    out.StdDev = std::sqrt(syy / out.Count);
    out.Slope = sxx > 0 ? sxy / sxx : 0;
    out.Intercept = out.Mean - out.Slope * mx;
    return out;
}

// Summarises the picture as its kind, series names, category count and value axis bounds, or as an
// empty chart when there is no kind or no data.
QString DescribeChart(const ChartPicture& picture)
{
    if (picture.Kind == ChartKind::Empty || !picture.Data)
        return QStringLiteral("空图表");
    const ChartCache& data = *picture.Data;
    QString kind = picture.Kind == ChartKind::Line ? QStringLiteral("线状图") : QStringLiteral("柱状图");
    return QStringLiteral("%1，系列：%2；%3 个类别；数值轴 %4 至 %5")
        .arg(kind, data.SeriesNames.join(QStringLiteral("、")))
        .arg(data.Categories())
        .arg(picture.Scale.Minimum)
        .arg(picture.Scale.Maximum);
}

// A table without a point row or series column is refused: the model keeps its state and the table
// goes back through replaced. An accepted table swaps in, and the previous one goes to *replaced.
ChartAccept ChartModel::StatData(ChartData sData, int16_t sDataKind, int16_t sShowKind, const QString& sMsg,
                                 int16_t sAll, int32_t sColor, int16_t sFirstDataLen, ChartData* replaced)
{
    ChartAccept out;
    out.ShowKind = sShowKind;
    const int p = sData.PointCount();
    const int s = sData.SeriesCount();
    if (p < 1 || s < 1) {
        if (replaced)
            *replaced = std::move(sData);
        return out;
    }
    out.Accepted = true;
    m_pointCount = p;
    m_seriesCount = s;
    std::swap(m_data, sData);
    if (replaced)
        *replaced = std::move(sData);
    // Fresh empty caches make the next draw of each kind fill again from the new table.
    m_trendCache = std::make_shared<ChartCache>();
    m_countCache = std::make_shared<ChartCache>();
    // Any other data kind leaves the previous one.
    if (sDataKind == 0 || sDataKind == 1)
        m_dataKind = sDataKind;
    // 1 sets All, -1 sets nothing, and any other value clears it.
    if (sAll == 1)
        out.All = true;
    else if (sAll != -1)
        out.All = false;
    // Above 3 becomes 0, below -1 becomes 0, 0 and 1 are selected, 2 and 3 become -1, and -1
    // stays: 5 selects 0, and -3 selects 0 as well.
    int16_t kind = sShowKind > 3 ? int16_t{0} : sShowKind;
    if (kind != -1) {
        kind = std::max<int16_t>(kind, 0);
        if (kind <= 1)
            out.Select = kind;
        else
            kind = -1; // no chart of that kind: the user's choice stays
    }
    out.ShowKind = kind;
    // A length below 1 falls back to kDefaultLabelLen.
    m_labelLen = sFirstDataLen >= 1 ? sFirstDataLen : kDefaultLabelLen;
    m_title = sMsg;
    m_color = sColor;
    return out;
}

ChartLayout ChartModel::Resize(const ChartGeometry& geometry, bool fit) const
{
    return ResizeLayout(geometry, fit, m_pointCount);
}

QString ChartModel::TrendTitle() const
{
    // Only data kind 1 adds the suffix, and CountTitle does the same.
    return m_dataKind == 1 ? m_title + QStringLiteral("  走势图") : m_title;
}

QString ChartModel::CountTitle() const
{
    return m_dataKind == 1 ? m_title + QStringLiteral("  每个值的出现次数") : m_title;
}

ChartDrawing ChartModel::Draw(const ChartOptions& options, const ChartGeometry& geometry)
{
    if (options.Kind == 0)
        return DrawTrend(options, geometry);
    return DrawCount(options, geometry);
}

// Keeps the last m_labelLen characters: with 2, "2024105" becomes "05".
QString ChartModel::CutLabel(const QVariant& cell) const
{
    const QString text = ChartCellText(cell);
    return text.size() > m_labelLen ? text.right(m_labelLen) : text;
}

// A failed fill still gives a drawing, with its title and a layout for 0 categories but no
// picture.
ChartDrawing ChartModel::EmptyDrawing(const ChartOptions& options, const ChartGeometry& geometry,
                                      QString title) const
{
    ChartDrawing out;
    out.Drawn = true;
    out.Title = std::move(title);
    out.Layout = DrawLayout(geometry, options.All, 0, m_dataKind);
    return out;
}

// Builds a fresh cache and installs it only on success, so a failure leaves the empty one and the
// next draw tries again. Values hold p + 2 rows: the first and last categories are blank spacers
// labelled " ", and the points sit between them. With p = 3 and s = 2 there are 10 values, and the
// first point starts at index 2.
bool ChartModel::FillTrendCache()
{
    auto cache = std::make_shared<ChartCache>();
    const int p = m_pointCount;
    const int s = m_seriesCount;
    cache->Corner = m_data.At(0, 0);
    cache->Series = s;
    for (int j = 1; j <= s; ++j)
        cache->SeriesNames << ChartCellText(m_data.At(0, j));
    cache->Labels.reserve(p + 2);
    cache->Values.assign(static_cast<size_t>(p + 2) * static_cast<size_t>(s), kGap);

    Extremes ext;
    // Seeded from cell (1, 1) when it reads as a number (an empty cell as 0); otherwise the
    // extremes start at 0.
    if (const std::optional<double> first = ChartCellNumber(m_data.At(1, 1))) {
        const std::optional<int16_t> v = ChartInt16(*first);
        if (!v)
            return false;
        ext = {*v, *v};
    }
    cache->Labels << QStringLiteral(" ");
    LabelMaker labels(m_labelLen);
    double* row = cache->Values.data() + s; // category 2, the first point
    for (int i = 1; i <= p; ++i, row += s) {
        cache->Labels << labels.Make(m_data.At(i, 0));
        if (!TakePoint(m_data, i, row, ext))
            return false;
    }
    cache->Labels << QStringLiteral(" ");
    // Slots 0 and 1 of m_valueRange hold the line chart's extremes.
    m_valueRange[0] = ext.Largest;
    m_valueRange[1] = ext.Smallest;
    m_trendCache = std::move(cache);
    ++m_trendFills;
    return true;
}

// Counts how often each rounded value of series 1 occurs, one category per value from the smallest
// to the largest. Values 3, 5, 3 give lo 3 and three categories labelled " 3 ", " 4 ", " 5 " with
// values 2, gap, 1.
bool ChartModel::FillCounts(ChartCache& cache)
{
    const int p = m_pointCount;
    // Every value is rounded once and the rounded value used throughout, so
    // that no value can fall outside the categories.
    std::vector<std::optional<int16_t>> rounded(static_cast<size_t>(p) + 1);
    Extremes ext;
    for (int i = 1; i <= p; ++i) {
        const std::optional<double> value = ChartCellNumber(m_data.At(i, 1));
        if (!value) {
            // Point 1 seeds the extremes, so it must read as a number; an empty cell passes as 0.
            if (i == 1)
                return false; // nothing to start the extremes from
            continue;
        }
        const std::optional<int16_t> v = ChartInt16(*value);
        if (!v)
            return false;
        if (i == 1)
            ext = {*v, *v};
        ext.Take(*v);
        rounded[static_cast<size_t>(i)] = v;
    }
    const int lo = ext.Smallest;
    // At most 65536 categories, for values spanning the whole 16-bit range.
    const int c = ext.Largest - lo + 1;
    std::vector<int> counts(static_cast<size_t>(c), 0);
    for (int i = 1; i <= p; ++i) {
        if (rounded[static_cast<size_t>(i)])
            ++counts[static_cast<size_t>(*rounded[static_cast<size_t>(i)] - lo)];
    }
    cache.Series = 1;
    cache.SeriesNames << ChartCellText(m_data.At(0, 1));
    cache.Labels.reserve(c);
    cache.Values.resize(static_cast<size_t>(c));
    // counts[0] is at least 1, since lo is an observed value; least becomes 0 once any value in
    // the range never occurs.
    int most = counts[0];
    int least = counts[0];
    for (int i = 0; i < c; ++i) {
        cache.Labels << Padded(QString::number(lo + i));
        const int n = counts[static_cast<size_t>(i)];
        cache.Values[static_cast<size_t>(i)] = n > 0 ? n : kGap;
        most = std::max(most, n);
        least = std::min(least, n);
    }
    // The count of the most frequent value is checked because it becomes a 16-bit axis bound.
    if (most > std::numeric_limits<int16_t>::max())
        return false;
    m_valueRange[2] = static_cast<int16_t>(most);
    m_valueRange[3] = static_cast<int16_t>(least);
    return true;
}

// Gives one category per point with no blank spacers; a label is padded only when it reads as a
// number. Unlike the line cache, cell (1, 1) must read as a number.
bool ChartModel::FillValues(ChartCache& cache)
{
    const int p = m_pointCount;
    const int s = m_seriesCount;
    const std::optional<double> first = ChartCellNumber(m_data.At(1, 1));
    if (!first)
        return false;
    const std::optional<int16_t> seed = ChartInt16(*first);
    if (!seed)
        return false;
    Extremes ext{*seed, *seed};
    cache.Series = s;
    for (int j = 1; j <= s; ++j)
        cache.SeriesNames << ChartCellText(m_data.At(0, j));
    cache.Labels.reserve(p);
    cache.Values.assign(static_cast<size_t>(p) * static_cast<size_t>(s), kGap);
    double* row = cache.Values.data();
    for (int i = 1; i <= p; ++i, row += s) {
        const QString label = CutLabel(m_data.At(i, 0));
        cache.Labels << (IsNumberText(label) ? Padded(label) : label);
        if (!TakePoint(m_data, i, row, ext))
            return false;
    }
    m_valueRange[2] = ext.Largest;
    m_valueRange[3] = ext.Smallest;
    return true;
}

bool ChartModel::FillCountCache()
{
    auto cache = std::make_shared<ChartCache>();
    cache->Corner = m_data.At(0, 0);
    // A failed fill leaves the count extremes as they were.
    const std::array<int16_t, 4> before = m_valueRange;
    if (!(m_dataKind == 1 ? FillCounts(*cache) : FillValues(*cache))) {
        m_valueRange = before;
        return false;
    }
    m_countCache = std::move(cache);
    ++m_countFills;
    return true;
}

// Builds the part both chart kinds share; the layout's label step is carried into the picture.
ChartDrawing ChartModel::StartDrawing(ChartKind kind, std::shared_ptr<const ChartCache> data, QString title,
                                      const ChartOptions& options, const ChartGeometry& geometry,
                                      int count) const
{
    ChartDrawing out;
    out.Drawn = true;
    out.Title = std::move(title);
    out.Layout = DrawLayout(geometry, options.All, count, m_dataKind);
    ChartPicture& pic = out.Picture;
    pic.Kind = kind;
    pic.Data = std::move(data);
    pic.LabelStep = out.Layout.LabelStep;
    pic.TickLength = kTickLength;
    pic.GridX = options.LineX;
    pic.GridY = options.LineY;
    pic.CaptionColor = kCaptionColor;
    return out;
}

ChartDrawing ChartModel::DrawTrend(const ChartOptions& options, const ChartGeometry& geometry)
{
    if (m_pointCount < 1)
        return {};
    // Filled only while the cache reads as empty; a failed fill keeps it so, and each later draw
    // retries.
    if (m_trendCache->Empty() && !FillTrendCache())
        return EmptyDrawing(options, geometry, TrendTitle());

    ChartDrawing out =
        StartDrawing(ChartKind::Line, m_trendCache, TrendTitle(), options, geometry, m_pointCount);
    ChartPicture& pic = out.Picture;
    for (int j = 1; j <= m_seriesCount; ++j) {
        ChartSeriesStyle style;
        // The first series is drawn red and every other series blue.
        style.Color = j == 1 ? kRed : kBlue;
        style.LineWidth = 1;
        style.Markers = true;
        style.MarkerSize = kMarkerSize;
        style.MarkerFill = kMarkerFill;
        style.MarkerOutline = 1;
        pic.Styles.push_back(style);
    }
    pic.Scale = TrendValueScale(m_valueRange[0], m_valueRange[1]);
    pic.Legend = true;
    pic.Caption = QStringLiteral(" ");
    pic.MeanLine = options.Mean;
    pic.StdDevLines = options.Dif;
    pic.RegressionLine = options.Back;
    pic.StatColor = kBlue;
    pic.StatWidth = kStatWidth;
    // Statistics are computed for series 1 only, and only when a mean, deviation or regression
    // line is asked for.
    if (pic.MeanLine || pic.StdDevLines || pic.RegressionLine)
        pic.Stats = ComputeSeriesStats(*m_trendCache, 1);
    return out;
}

ChartDrawing ChartModel::DrawCount(const ChartOptions& options, const ChartGeometry& geometry)
{
    if (m_pointCount < 1)
        return {};
    if (m_countCache->Empty() && !FillCountCache())
        return EmptyDrawing(options, geometry, CountTitle());

    ChartDrawing out = StartDrawing(ChartKind::Bar, m_countCache, CountTitle(), options, geometry,
                                    m_countCache->Categories());
    ChartPicture& pic = out.Picture;
    // Series is 1 for counts and the table's series count for values; only series 1 takes m_color,
    // and the others keep the default style.
    for (int j = 1; j <= m_countCache->Series; ++j) {
        ChartSeriesStyle style;
        if (j == 1)
            style.Color = ChartRgb::FromNumber(m_color);
        pic.Styles.push_back(style);
    }
    // Slots 2 and 3 of m_valueRange hold the bar chart's extremes.
    pic.Scale = CountValueScale(m_valueRange[2], m_valueRange[3]);
    pic.Legend = false;
    return out;
}

} // namespace kelton
