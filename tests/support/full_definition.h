#pragma once

#include <cstdint>

#include <QString>

#include "data/lottor_data.h"
#include "data/lottor_head.h"

namespace kelton::test {

// Adds a group "g" of formulas to a game's definition (without formulas of
// its own) until the text is `room` bytes short of the longest a data file
// can name, DataFileHeader::kMaxHeadLen (2 GB): rows that share one formula
// of 64 K characters, which takes little memory, then a last row "big" with
// the rest. Returns that row.
inline int16_t FillDefinition(CLottorHead& head, int64_t room)
{
    const int16_t group = head.WayGroupCount();
    head.WayGroupAdd(QStringLiteral("g"));
    const QString shared(1 << 16, QLatin1Char('1'));
    const int64_t before = head.DefinitionBytes(head.Ways());
    head.WayAdd(group, QStringLiteral("f"), shared, 0, QString());
    const int64_t row = head.DefinitionBytes(head.Ways()) - before;
    const int64_t rows = (DataFileHeader::kMaxHeadLen - room - before) / row - 1;
    for (int64_t i = 1; i < rows; ++i)
        head.WayAdd(group, QStringLiteral("f"), shared, 0, QString());
    // The last row's line holds "big" (two bytes more than "f") and the
    // characters missing.
    head.WayAdd(group, QStringLiteral("big"), QString(), 0, QString());
    const int64_t fill = DataFileHeader::kMaxHeadLen - room - (before + rows * row + row - shared.size() + 2);
    const auto big = static_cast<int16_t>(head.WayCount() - 1);
    head.WaySet(big, 2, QString(static_cast<qsizetype>(fill), QLatin1Char('1')));
    return big;
}

} // namespace kelton::test
