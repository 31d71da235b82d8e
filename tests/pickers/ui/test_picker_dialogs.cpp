/*
 * Drives the picker entry points ShowSelVal, PickNumberList and PickBetNumber against a small
 * game, and hands each dialog they show to a test::WorkedDialogs callback that clicks its cells
 * and buttons as a user would. The fixture installs the real picker dialogs before each test and
 * clears them afterwards, so the calls open real FSelVal, FBalls and fBall windows. Each test
 * checks what the entry point gives back once its dialog has closed. Where an input should open no
 * dialog, a test also checks the count of dialogs shown.
 */
#include "pickers/ui/picker_dialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "data/lottor_data.h"
#include "picker_test_support.h"
#include "pickers/ui/ball_dialog.h"
#include "pickers/ui/balls_dialog.h"
#include "pickers/ui/pick.h"
#include "pickers/ui/sel_val_box.h"
#include "pickers/ui/sel_val_dialog.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// The pickers as the model opens them: fresh dialogs, read after they close.
class PickerDialogsTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        test::ProgramFolderTest::SetUp();
        // Installs the dialogs as the picker service that the entry points call; TearDown clears
        // that service again.
        InstallPickerDialogs();
        // The [BCDATALEN] and [MRDATALEN] values set the grids used below: main places run 0..9
        // and the secondary place 0..12, so a 10 or a 13 in those places has no cell.
        ASSERT_FALSE(m_game.CreateData(
            u"[LOTTONAME]\r\nT\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n[MRDATALEN]\r\n12\r\n[MRMAIN]\r\n1\r\n"_s,
            Path(u"game"_s), 1000));
    }
    void TearDown() override
    {
        // The service is cleared before the base teardown, so no later test reaches these dialogs.
        InstallService<IPickerService>(nullptr);
        test::ProgramFolderTest::TearDown();
    }

    CLottorData m_game;
    test::AnsweringBoxes m_boxes;
};

TEST_F(PickerDialogsTest, ValuePickerGivesTheEditedTextAfterOk)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) {
        auto& picker = dynamic_cast<FSelVal&>(dialog);
        EXPECT_TRUE(picker.TxtMsg()->isVisible());
        CSelValBox* box = picker.PicVal();
        // Dragging from cell 6 to cell 7 adds both to the 3, 4, 5 and 9 already marked from the
        // text, so Ok hands back 3 to 7 as one run: "3-7 9".
        QTest::mousePress(box, Qt::LeftButton, {}, box->CellPixels(6).center());
        QTest::mouseMove(box, box->CellPixels(7).center());
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->CellPixels(7).center());
        picker.CmdOk()->click();
    });
    // The fifth argument is the hint that TxtMsg shows, which is why the callback checks that
    // TxtMsg is visible.
    EXPECT_EQ(ShowSelVal(u"5 3 4 9"_s, 0, 9, {}, u"上期：5"_s), u"3-7 9"_s);
    EXPECT_EQ(dialogs.Shown, 1);
}

TEST_F(PickerDialogsTest, ValuePickerGivesTheTextBackAfterCancel)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) { dynamic_cast<FSelVal&>(dialog).CmdCancel()->click(); });
    // Cancel gives back the given text unchanged, even though 250 is above the maximum of 200 and
    // "x" is not a number.
    EXPECT_EQ(ShowSelVal(u"250 x"_s, 0, 200, {}, {}), u"250 x"_s);
    // A dialog left open is closed as its close box would.
    test::WorkedDialogs leftOpen([](QDialog&) {});
    EXPECT_EQ(ShowSelVal(u"1"_s, 0, 9, {}, {}), u"1"_s);
}

TEST_F(PickerDialogsTest, DialogsArriveBuilt)
{
    test::WorkedDialogs values(
        [](QDialog& dialog) {
            auto& picker = dynamic_cast<FSelVal&>(dialog);
            // Checked before Ok: the cells must already exist when the dialog is handed over.
            ASSERT_NE(picker.Cells(), nullptr);
            picker.CmdOk()->click();
        },
        false);
    // Even with no change, Ok hands back the text sorted, with runs joined.
    EXPECT_EQ(ShowSelVal(u"5 3 4 9"_s, 0, 9, {}, {}), u"3-5 9"_s);

    test::WorkedDialogs lists(
        [](QDialog& dialog) {
            auto& picker = dynamic_cast<FBalls&>(dialog);
            EXPECT_EQ(picker.RowCount(), 4);
            picker.cmdOK()->click();
        },
        false);
    QString text = u" 3 1 3 "_s;
    // Duplicates and outer spaces are dropped although nothing was clicked: " 3 1 3 " comes back
    // as "1 3", and the call reports true.
    EXPECT_TRUE(PickNumberList(m_game.HeadData, text));
    EXPECT_EQ(text, u"1 3"_s);

    test::WorkedDialogs bets(
        [](QDialog& dialog) {
            auto& picker = dynamic_cast<fBall&>(dialog);
            EXPECT_EQ(picker.RowCount(), 4);
            picker.cmdOk()->click();
        },
        false);
    std::vector<int16_t> bet = {0, 1, 2, 3, 4};
    EXPECT_TRUE(PickBetNumber(m_game.HeadData, bet));
    EXPECT_EQ(bet, (std::vector<int16_t>{0, 1, 2, 3, 4}));
}

TEST_F(PickerDialogsTest, NumberListPicker)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) {
        auto& picker = dynamic_cast<FBalls&>(dialog);
        // The text holds three comma-separated groups; clicking 8 on msgBc(2) adds 8 to the middle
        // group, which turns "3" into "3 8".
        test::ClickNumber(picker.msgBc(2), 8);
        picker.cmdOK()->click();
    });
    QString text = u"1 2,3,4 5"_s;
    EXPECT_TRUE(PickNumberList(m_game.HeadData, text));
    EXPECT_EQ(text, u"1 2,3 8,4 5"_s);

    test::WorkedDialogs cancelled([](QDialog& dialog) {
        auto& picker = dynamic_cast<FBalls&>(dialog);
        test::ClickNumber(picker.msgBc(2), 0);
        picker.cmdCancel()->click();
    });
    // Cancel reports false, discards the click on 0 and leaves the text as the Ok run left it.
    EXPECT_FALSE(PickNumberList(m_game.HeadData, text));
    EXPECT_EQ(text, u"1 2,3 8,4 5"_s);
}

TEST_F(PickerDialogsTest, BetNumberPicker)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) {
        auto& picker = dynamic_cast<fBall&>(dialog);
        // Grids msgBc(0) to msgBc(3) fill bet[1] to bet[4]; bet[0] keeps its given value.
        test::ClickNumber(picker.msgBc(0), 7);
        test::ClickNumber(picker.msgBc(1), 3);
        test::ClickNumber(picker.msgBc(2), 5);
        test::ClickNumber(picker.msgBc(3), 9);
        picker.cmdOk()->click();
    });
    std::vector<int16_t> bet = {0, 0, 0, 0, 0};
    EXPECT_TRUE(PickBetNumber(m_game.HeadData, bet));
    EXPECT_EQ(bet, (std::vector<int16_t>{0, 7, 3, 5, 9}));
    EXPECT_EQ(dialogs.Shown, 1);
}

TEST_F(PickerDialogsTest, BetNumberPickerCancelledOrUnableToShow)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) {
        auto& picker = dynamic_cast<fBall&>(dialog);
        test::ClickNumber(picker.msgBc(0), 7);
        picker.cmdCancel()->click();
    });
    std::vector<int16_t> bet = {0, 1, 2, 3, 4};
    EXPECT_FALSE(PickBetNumber(m_game.HeadData, bet));
    EXPECT_EQ(bet, (std::vector<int16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dialogs.Shown, 1);

    // A number outside the game has no cell: no dialog, the bet unchanged.
    for (const std::vector<int16_t>& unshown : {std::vector<int16_t>{0, 1, 2, 3, 13}, {0, 10, 2, 3, 4}}) {
        std::vector<int16_t> kept = unshown;
        EXPECT_FALSE(PickBetNumber(m_game.HeadData, kept));
        EXPECT_EQ(kept, unshown);
    }
    // The count is still one, because neither out-of-range bet opened a dialog.
    EXPECT_EQ(dialogs.Shown, 1);
}

TEST_F(PickerDialogsTest, SecondaryNumbersAboveNineAreEditedOnTheirGrid)
{
    test::WorkedDialogs dialogs([](QDialog& dialog) {
        auto& picker = dynamic_cast<fBall&>(dialog);
        // Thirteen values at ten to a row need three rows.
        ASSERT_EQ(picker.msgBc(3)->Rows(), 3); // 0..12
        // Only the current value 10 is coloured, and clicking 12 replaces it rather than adding to
        // it.
        EXPECT_EQ(test::ColouredNumbers(picker.msgBc(3)), std::vector<int>{10});
        test::ClickNumber(picker.msgBc(3), 12);
        picker.cmdOk()->click();
    });
    std::vector<int16_t> bet = {0, 1, 2, 3, 10};
    EXPECT_TRUE(PickBetNumber(m_game.HeadData, bet));
    EXPECT_EQ(bet, (std::vector<int16_t>{0, 1, 2, 3, 12}));
    EXPECT_EQ(dialogs.Shown, 1);
}

} // namespace
} // namespace kelton
