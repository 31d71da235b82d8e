/*
 * Checks which message RefusedDrawsText gives for a draw list that ReadDrawList refuses: one where
 * no draw is read, and one with more draws than a game may keep.
 */
#include "shell/lottor_loader.h"

#include <gtest/gtest.h>

#include "data/lottor_head.h"

namespace kelton {
namespace {

TEST(RefusedDrawsTextTest, SaysWhetherTheListWasTooLongOrUnreadable)
{
    CLottorHead head;
    // A minimal head that Enable accepts, so ReadDrawList has a game to read the draws against.
    head.SetHeadStr(QStringLiteral("[LOTTONAME]\r\n3D\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
    ASSERT_TRUE(head.Enable());
    const QString unread = QStringLiteral("更新开奖号码失败，没有读出任何开奖号码，原有的开奖号码未作改动。");

    EXPECT_EQ(RefusedDrawsText(ReadDrawList(head, QStringLiteral("no draws here\r\n"))), unread);
    QString lines;
    for (int issue = 1; issue <= CLottorData::kMaxDraws; ++issue)
        lines += QString::number(issue) + QStringLiteral(": 1 2 3\r\n");
    // Exactly as many as a game keeps is not past the limit.
    EXPECT_EQ(RefusedDrawsText(ReadDrawList(head, lines)), unread);
    // One more line, numbered 32767, takes the count past kMaxDraws, and the expected message then
    // quotes the limit 32766.
    lines += QStringLiteral("32767: 4 5 6\r\n");
    EXPECT_EQ(RefusedDrawsText(ReadDrawList(head, lines)),
              QStringLiteral(
                  "更新开奖号码失败，开奖号码超过了一种彩票最多可保存的32766期，原有的开奖号码未作改动。"));
}

} // namespace
} // namespace kelton
