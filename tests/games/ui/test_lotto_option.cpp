/*
 * Tests the game-options dialog FLottoOption as RunLottoOption runs it over the game open in a
 * GameDocument. The tests cover how it shows options read from a CLottorHead definition, repairs
 * out-of-range periods, chooses colours and restores defaults, and when it stores options and
 * emits optionsChanged. Head builds a definition text with a main area and a secondary area whose
 * main count is mrMain, plus extra keys. Open puts that definition into the shared CLottorData and
 * opens it in m_doc, and Run gives the answer to the next modal FLottoOption before running the
 * dialog. m_announced counts the optionsChanged signals.
 */
#include "games/ui/lotto_option.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "game_window_test.h"
#include "games/ui/game_windows.h"
#include "platform/string_table.h"
#include "platform/ui/colour_label.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

class LottoOptionTest : public GameWindowTest {
protected:
    static CLottorHead Head(int16_t mrMain, const QString& extra = QString())
    {
        CLottorHead head;
        // Keys and values alternate on CRLF lines. An mrMain of 0 leaves the secondary area
        // without numbers, which hides its colour choice.
        head.SetHeadStr(u"[LOTTONAME]\r\nG\r\n[BCDATANAME]\r\n红球\r\n[BCDATALEN]\r\n33\r\n[BCMAIN]\r\n6\r\n"
                        "[MRDATANAME]\r\n蓝球\r\n[MRDATALEN]\r\n16\r\n[MRMAIN]\r\n"_s +
                        QString::number(mrMain) + u"\r\n"_s + extra);
        EXPECT_TRUE(head.Enable());
        return head;
    }

    // The game open in the document, with the definition Head() makes.
    CLottorHead& Open(int16_t mrMain, const QString& extra = QString())
    {
        m_game->HeadData = Head(mrMain, extra);
        m_doc.Open(m_game, m_game->HeadData.BM);
        return m_game->HeadData;
    }

    // The dialog as the program runs it over the open game, answered by
    // answer; the options it stored, and how often they were announced.
    void Run(std::function<void(FLottoOption&)> answer)
    {
        OnModal<FLottoOption>(std::move(answer));
        RunLottoOption(m_doc, nullptr);
    }

    std::shared_ptr<CLottorData> m_game = std::make_shared<CLottorData>();
    GameDocument m_doc;
    // Members are built in declaration order, so m_doc exists before the spy connects to its
    // signal.
    QSignalSpy m_announced{&m_doc, &GameDocument::optionsChanged};
};

TEST_F(LottoOptionTest, ShowsTheOptionsOfTheDefinition)
{
    const CLottorHead& head = Open(1, u"[CUSTOMSTAT]\r\n30\r\n[INFERSHOWCOURSE]\r\n120\r\n[ListAsc]\r\n1\r\n"
                                      "[CYCLECOLOR]\r\n65280\r\n"_s);
    Run([&head](FLottoOption& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"彩票选项"_s);
        // The periods list holds 1 to 200, so item 199 reads "200" and an index is always one less
        // than its value.
        EXPECT_EQ(dlg.cboCustomStat()->count(), 200);
        EXPECT_EQ(dlg.cboCustomStat()->itemText(199), u"200"_s);
        EXPECT_EQ(dlg.cboCustomStat()->currentText(), u"30"_s);
        EXPECT_EQ(dlg.cboShowCourse()->currentText(), u"120"_s);
        EXPECT_TRUE(dlg.ChkListAsc()->isChecked());
        // 65280 is 0x00FF00, which shows as pure green.
        EXPECT_EQ(dlg.ColourLabel(kCycleColour)->Colour(), QColor(0, 255, 0));
        EXPECT_EQ(dlg.ColourLabel(kBcColour)->text(), u"红球号码颜色"_s);
        EXPECT_EQ(dlg.ColourLabel(kMrColour)->text(), u"蓝球号码颜色"_s);
        EXPECT_FALSE(dlg.ColourLabel(kMrColour)->isHidden());
        EXPECT_EQ(dlg.Label1()->text(), u"必须更新分析数据才能生效"_s);
        EXPECT_EQ(dlg.cmdDefault()->text(), u"恢复默认"_s);
        EXPECT_EQ(dlg.Shown(), ReadGameOptions(head));
        // The program is busy only while the dialog loads.
        EXPECT_FALSE(CMsg().IsBusy());
        dlg.CmdOk()->click();
    });
    // OK without a change stores nothing new.
    EXPECT_EQ(m_announced.count(), 0);
}

TEST_F(LottoOptionTest, PeriodsOutOfRangeAreRepairedEvenWhenCancelled)
{
    CLottorHead& head = Open(0, u"[CUSTOMSTAT]\r\n250\r\n"_s);
    head.InferShowCourse = 0;
    Run([](FLottoOption& dlg) {
        // 250 exceeds the list's 200 entries, so it is shown as 10 (index 9); the show-course
        // value of 0 becomes 40 (index 39).
        EXPECT_EQ(dlg.cboCustomStat()->currentIndex(), 9);
        EXPECT_EQ(dlg.cboShowCourse()->currentIndex(), 39);
        // This change is lost by the cancel, but the repair itself is stored and announced once.
        dlg.cboCustomStat()->setCurrentIndex(99);
        dlg.cmdCancel()->click();
    });
    EXPECT_EQ(head.CustomStat, 10);
    EXPECT_EQ(head.InferShowCourse, 40);
    EXPECT_EQ(m_announced.count(), 1);
}

TEST_F(LottoOptionTest, ColourChoiceStartsFromTheShownColourAndKeepsBlack)
{
    CLottorHead& head = Open(1);
    Run([this](FLottoOption& dlg) {
        // Answers are consumed in order: black for the cycle colour, a cancelled choice for row
        // colour 1, then (10, 20, 30) for the secondary colour.
        m_colours.Answers = {QColor(Qt::black), std::nullopt, QColor(10, 20, 30)};
        dlg.ColourLabel_Click(kCycleColour);
        dlg.ColourLabel_Click(kRowColour1); // cancelled
        dlg.ColourLabel_Click(kMrColour);
        EXPECT_EQ(m_colours.Titles, (QStringList{u"循环号码颜色"_s, u"行交替的颜色一"_s, u"蓝球号码颜色"_s}));
        // Each colour dialog starts from the colour the label currently shows.
        EXPECT_EQ(m_colours.Initial,
                  (std::vector<QColor>{QColor(200, 255, 200), QColor(255, 255, 255), QColor(0, 150, 255)}));
        EXPECT_EQ(dlg.ColourLabel(kRowColour1)->Colour(), QColor(255, 255, 255));
        // Black was taken as a real colour, not as unset, so the next choice starts from it.
        dlg.ColourLabel_Click(kCycleColour); // starts from black now
        EXPECT_EQ(m_colours.Initial.back(), QColor(Qt::black));
        dlg.CmdOk()->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    EXPECT_EQ(m_announced.count(), 1);
    EXPECT_EQ(ColorRgb(head.CycleColor), 0);
    EXPECT_EQ(head.MrMainColor, Rgb(10, 20, 30));
    // Black stays black in the stored definition too.
    CLottorHead stored;
    // Round-tripping through the definition text keeps the cycle colour at 0.
    stored.SetHeadStr(head.HeadStr());
    EXPECT_EQ(ColorRgb(stored.CycleColor), 0);
}

TEST_F(LottoOptionTest, TitlesOfTheColourChoices)
{
    const CLottorHead head = Head(1);
    FLottoOption dlg(ReadGameOptions(head), head);
    // The titles are listed in GameColour order, so index c matches the colour with value c.
    const QString titles[kGameColourCount] = {u"行交替的颜色一"_s, u"行交替的颜色二"_s, u"前十位的颜色"_s,
                                              u"后十位的颜色"_s,   u"循环号码颜色"_s,   u"红球号码颜色"_s,
                                              u"蓝球号码颜色"_s};
    for (int c = 0; c < kGameColourCount; ++c)
        EXPECT_EQ(dlg.ColourTitle(static_cast<GameColour>(c)), titles[c]);
}

TEST_F(LottoOptionTest, NoSecondaryAreaHidesAndKeepsItsColour)
{
    const CLottorHead& head = Open(0, u"[MRMAINCOLOR]\r\n255\r\n"_s);
    Run([](FLottoOption& dlg) {
        // mrMain is 0, so the secondary colour is hidden, and restoring defaults leaves its stored
        // 255 unchanged.
        EXPECT_TRUE(dlg.ColourLabel(kMrColour)->isHidden());
        dlg.cmdDefault()->click();
        dlg.CmdOk()->click();
    });
    EXPECT_EQ(head.MrMainColor, 255);
}

TEST_F(LottoOptionTest, RestoreDefaultsSetsTheControlsOnly)
{
    const CLottorHead& head = Open(1, u"[CUSTOMSTAT]\r\n30\r\n[ListAsc]\r\n1\r\n[ROWCOLOR1]\r\n255\r\n"_s);
    const GameOptions before = ReadGameOptions(head);
    Run([](FLottoOption& dlg) {
        dlg.cmdDefault()->click();
        // Defaults change only the controls; after Cancel the definition is as before and no
        // signal is sent.
        EXPECT_EQ(dlg.Shown(), DefaultGameOptions());
        dlg.cmdCancel()->click();
    });
    EXPECT_EQ(ReadGameOptions(head), before);
    EXPECT_EQ(m_announced.count(), 0);
    Run([](FLottoOption& dlg) {
        dlg.cmdDefault()->click();
        dlg.CmdOk()->click();
    });
    EXPECT_EQ(ReadGameOptions(head), DefaultGameOptions());
    EXPECT_EQ(head.ListAsc, 0);
    EXPECT_EQ(m_announced.count(), 1);
}

} // namespace
} // namespace kelton::test
