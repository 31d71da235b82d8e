/*
 * Stores the chart control's table as a flat row-major vector of QVariants, with bounds checks
 * that turn stray reads into empty cells and drop stray writes. It also reads cells as numbers or
 * label texts, and rounds numbers to 16 bits for the chart's axes.
 */
#include "chart/chart_data.h"

#include <cmath>
#include <limits>

#include "data/numeric_text.h"
#include "data/text_helpers.h"

namespace kelton {

// A negative count gives 0 rows or columns, so PointCount or SeriesCount reads -1; ChartData(3, 2)
// holds 4 × 3 = 12 cells.
ChartData::ChartData(int points, int series)
    : m_rows(points >= 0 ? points + 1 : 0), m_cols(series >= 0 ? series + 1 : 0),
      m_cells(static_cast<size_t>(m_rows) * static_cast<size_t>(m_cols))
{
}

const QVariant& ChartData::At(int row, int col) const
{
    // Static, so the reference returned for an out-of-range cell stays valid after the call.
    static const QVariant empty;
    return Inside(row, col) ? m_cells[Index(row, col)] : empty;
}

void ChartData::Set(int row, int col, QVariant value)
{
    if (Inside(row, col))
        m_cells[Index(row, col)] = std::move(value);
}

void ChartData::SetInt(int row, int col, int value)
{
    if (Inside(row, col))
        m_cells[Index(row, col)].setValue(value);
}

namespace {

// The value of a cell known to hold a T.
template <typename T> double CellAsDouble(const QVariant& cell)
{
    return static_cast<double>(*static_cast<const T*>(cell.constData()));
}

} // namespace

std::optional<double> ChartCellNumber(const QVariant& cell)
{
    // An empty cell counts as 0, so a missing value still takes part where a number is needed.
    if (!cell.isValid() || cell.isNull())
        return 0.0;
    // Each type read as itself: a long chart reads every cell.
    switch (cell.typeId()) {
    // Text is read by NumberTextValue, which may give nullopt for text that is no number.
    case QMetaType::QString:
        return NumberTextValue(*static_cast<const QString*>(cell.constData()));
    case QMetaType::Int:
        return CellAsDouble<int>(cell);
    case QMetaType::UInt:
        return CellAsDouble<unsigned int>(cell);
    case QMetaType::LongLong:
        return CellAsDouble<qlonglong>(cell);
    case QMetaType::ULongLong:
        return CellAsDouble<qulonglong>(cell);
    case QMetaType::Short:
        return CellAsDouble<short>(cell);
    case QMetaType::UShort:
        return CellAsDouble<unsigned short>(cell);
    case QMetaType::Long:
        return CellAsDouble<long>(cell);
    case QMetaType::ULong:
        return CellAsDouble<unsigned long>(cell);
    case QMetaType::Float:
    case QMetaType::Double: {
        const double value =
            cell.typeId() == QMetaType::Float ? CellAsDouble<float>(cell) : CellAsDouble<double>(cell);
        // NaN and infinities read as no number rather than as a value.
        if (!std::isfinite(value))
            return std::nullopt;
        return value;
    }
    // Any other type, such as a bool or a date, reads as no number.
    default:
        return std::nullopt;
    }
}

QString ChartCellText(const QVariant& cell)
{
    // Fifteen significant digits in 'g' form, so 0.1 shows as "0.1" rather than its longest binary
    // expansion.
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Float)
        return QString::number(cell.toDouble(), 'g', 15);
    return cell.toString();
}

std::optional<int16_t> ChartInt16(double value)
{
    // The 1e9 bound keeps the value inside int64 before RoundHalfEven; a value of 32767.5 rounds
    // to 32768 and is then refused by the range check below.
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return std::nullopt;
    const int64_t rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

} // namespace kelton
