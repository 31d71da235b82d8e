#pragma once

// The sample game as the tests of a game on disk start from it: its
// definition and the first draws of its history.

#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "data/draw_text.h"
#include "data/first_start.h"
#include "platform/gbk.h"
#include "platform/program_folder.h"
#include "support/test_support.h"

namespace kelton::test {

inline QString SampleDefinitionText()
{
    const QByteArray text = FileBytes(DefaultsFolder() + QStringLiteral("/LottorTemplate/3D.Ltr"));
    EXPECT_FALSE(text.isEmpty());
    return FromGbk(text);
}

inline std::vector<Draw> SampleDraws(int count)
{
    std::vector<Draw> draws;
    EXPECT_TRUE(ReadSampleHistory(SampleHistoryPath(), 3, draws));
    draws.resize(static_cast<size_t>(count));
    return draws;
}

} // namespace kelton::test
