/*
 * Tests the new-game dialog FLottoReg and the template list FLottoTemplate it opens. The tests
 * cover the definition text rebuilt from the boxes, importing a template (GBK, or UTF-8 with or
 * without a byte-order mark, refused or absent), the checks made on OK, and the data file created
 * under the first free Lottor/lottorNNNN name. TakeTemplate answers the next template list by
 * choosing a named template and pressing OK. WriteTemplate stores a GBK template in the program's
 * template folder. Failures are read from m_boxes, and the disk test fills and then frees a small
 * filesystem so the same write first fails and then succeeds.
 */
#include "games/ui/lotto_reg.h"

#include <cerrno>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/lottor_data.h"
#include "game_window_test.h"
#include "games/ui/lotto_template.h"
#include "platform/gbk.h"
#include "platform/system_error.h"
#include "support/test_support.h"

namespace kelton::test {
namespace {

using namespace Qt::StringLiterals;

class LottoRegTest : public GameWindowTest {
protected:
    static QString Info(const FLottoReg& reg) { return reg.TxtLottorInfo()->toPlainText(); }
    // The text box shows LF line ends, while DefinitionText yields CRLF.
    static QString Shown(const QString& text) { return QString(text).replace(u"\r\n"_s, u"\n"_s); }

    // The next template list takes the template of that name with OK.
    void TakeTemplate(const QString& name)
    {
        OnModal<FLottoTemplate>([name](FLottoTemplate& list) {
            const QList<QListWidgetItem*> items = list.LstTemplate()->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            list.LstTemplate()->setCurrentItem(items.front());
            list.CmdOK()->click();
        });
    }

    void WriteTemplate(const QString& name, const QString& text)
    {
        QFile file(ProgramPath(QLatin1String(kTemplateFolder)) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Templates are written in GBK, like the shipped ones.
        file.write(ToGbk(text));
    }
};

TEST_F(LottoRegTest, EveryBoxRewritesTheDefinitionText)
{
    FLottoReg reg;
    EXPECT_TRUE(Info(reg).isEmpty());
    reg.txtBcMain()->setText(u"3"_s);
    EXPECT_EQ(Info(reg), Shown(DefinitionText(reg.Params())));
    // Empty boxes still give their keys, each followed by a blank line.
    EXPECT_TRUE(Info(reg).startsWith(u"[LOTTONAME]\n\n[BCDATANAME]\n\n[BCDATALEN]\n\n[BCMAIN]\n3\n"_s));
    // Edits made in the text by hand go with the next change of a box.
    reg.TxtLottorInfo()->setPlainText(u"by hand"_s);
    // Any change to a box rebuilds the whole text, discarding the hand edit; the win-mode text is
    // appended after MRMAIN.
    reg.txtWinMod()->setPlainText(u"[CUSTOMSTAT]\n20"_s);
    EXPECT_TRUE(Info(reg).endsWith(u"[MRMAIN]\n\n[CUSTOMSTAT]\n20\n"_s));
}

TEST_F(LottoRegTest, TemplateFillsTheBoxesWithTheAcceptedDefinition)
{
    FLottoReg reg;
    OnModal<FLottoTemplate>([](FLottoTemplate& list) {
        // Row 0 is the 3D template (福彩3D) and row 1 is Pick 3.
        EXPECT_EQ(list.LstTemplate()->count(), 2); // the two shipped templates
        list.LstTemplate()->setCurrentRow(0);
        EXPECT_TRUE(list.TxtLottorInfo()->toPlainText().startsWith(u"[LOTTONAME]\n福彩3D\n"_s));
        list.CmdOK()->click();
    });
    reg.CmdImport()->click();
    EXPECT_EQ(reg.txtLottorName()->text(), u"福彩3D"_s);
    EXPECT_EQ(reg.txtBcDataName()->text(), u"常规"_s);
    EXPECT_EQ(reg.txtBcDataLen()->text(), u"9"_s);
    EXPECT_EQ(reg.txtBcMain()->text(), u"3"_s);
    EXPECT_EQ(reg.txtMrDataName()->text(), u"特别"_s);
    EXPECT_EQ(reg.txtMrDataLen()->text(), u"0"_s);
    EXPECT_EQ(reg.txtMrMain()->text(), u"0"_s);
    // The win-mode box receives the template's text after the seven named keys.
    EXPECT_TRUE(reg.txtWinMod()->toPlainText().contains(u"MODX=1,MODL0=0,MODL1=1040"_s));
    EXPECT_EQ(Info(reg), Shown(DefinitionText(reg.Params())));
    EXPECT_TRUE(m_boxes.Texts.isEmpty());
}

TEST_F(LottoRegTest, TemplateTextIsHandedOverOnce)
{
    FLottoTemplate list;
    list.LstTemplate()->setCurrentRow(1);
    EXPECT_TRUE(list.TxtLottorInfo()->toPlainText().startsWith(u"[LOTTONAME]\nPick 3\n"_s));
    // A template gone meanwhile leaves the preview as it was.
    ASSERT_TRUE(QFile::remove(ProgramPath(QLatin1String(kTemplateFolder)) + u"/3D.Ltr"_s));
    list.LstTemplate()->setCurrentRow(0);
    EXPECT_TRUE(list.TxtLottorInfo()->toPlainText().startsWith(u"[LOTTONAME]\nPick 3\n"_s));
    list.CmdOK()->click();
    // The first LottorInfo call returns the accepted text with CRLF, and the call after it returns
    // empty.
    EXPECT_TRUE(list.LottorInfo().startsWith(u"[LOTTONAME]\r\nPick 3\r\n"_s));
    EXPECT_TRUE(list.LottorInfo().isEmpty());
}

TEST_F(LottoRegTest, RefusedOrMissingTemplateKeepsTheBoxes)
{
    // This template's secondary count (3) exceeds its length (2), the same shape as the refused
    // 2/3 main area below.
    WriteTemplate(u"bad.Ltr"_s, u"[LOTTONAME]\r\n坏\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"
                                "[MRDATALEN]\r\n2\r\n[MRMAIN]\r\n3\r\n"_s);
    FLottoReg reg;
    reg.txtLottorName()->setText(u"mine"_s);
    TakeTemplate(u"bad.Ltr"_s);
    reg.CmdImport()->click();
    EXPECT_EQ(m_boxes.Texts, QStringList{u"导入失败！"_s});
    EXPECT_EQ(m_boxes.Titles, QStringList{u"操作提示"_s});
    EXPECT_EQ(reg.txtLottorName()->text(), u"mine"_s);

    // Closed without a template, or OK with none chosen: only the text is rebuilt.
    OnModal<FLottoTemplate>([](FLottoTemplate&) {});
    OnModal<FLottoTemplate>([](FLottoTemplate& list) { list.CmdOK()->click(); });
    reg.TxtLottorInfo()->setPlainText(u"by hand"_s);
    reg.CmdImport()->click();
    // Without a template, import only rebuilds the text from the boxes, replacing the hand edit.
    EXPECT_EQ(Info(reg), Shown(DefinitionText(reg.Params())));
    reg.CmdImport()->click();
    EXPECT_EQ(reg.txtLottorName()->text(), u"mine"_s);
    // Only the earlier failure box was shown.
    EXPECT_EQ(m_boxes.Texts.size(), 1);
}

TEST_F(LottoRegTest, OkCreatesTheGameUnderTheFirstFreeNumber)
{
    FLottoReg reg;
    TakeTemplate(u"3D.Ltr"_s);
    reg.CmdImport()->click();
    reg.txtLottorName()->setText(u"我的3D"_s);
    reg.CmdOK()->click();
    EXPECT_EQ(reg.result(), QDialog::Accepted);
    EXPECT_TRUE(reg.ClickOk());
    // The Lottor folder starts empty, so the first free number is 1000.
    EXPECT_EQ(reg.LottorPath(), u"Lottor/lottor1000"_s);
    EXPECT_EQ(reg.LottorName(), u"我的3D"_s);
    CLottorData game;
    ASSERT_FALSE(game.OpenData(1, reg.LottorPath()));
    EXPECT_EQ(game.HeadData.LottorName, u"我的3D"_s);
    // WinMod(1, 0, 1) returns the MODL1=1040 entry taken from the template.
    EXPECT_EQ(game.HeadData.WinMod(1, 0, 1).ToText(), u"1040"_s);
}

// A template saved as UTF-8, with its byte-order mark or without, gives its
// names as written; the game made from it is stored in GBK as every game is.
TEST_F(LottoRegTest, ATemplateSavedAsUtf8GivesItsNames)
{
    QFile shipped(ProgramPath(QLatin1String(kTemplateFolder)) + u"/3D.Ltr"_s);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QString text = FromGbk(shipped.readAll());
    ASSERT_TRUE(text.startsWith(u"[LOTTONAME]\r\n福彩3D\r\n"_s));
    const struct {
        const char16_t* file;
        QByteArray bytes;
    } cases[] = {{u"utf8.Ltr", text.toUtf8()}, {u"marked.Ltr", "\xEF\xBB\xBF" + text.toUtf8()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.file).toStdString());
        QFile file(ProgramPath(QLatin1String(kTemplateFolder)) + u'/' + QString::fromUtf16(c.file));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();

        FLottoReg reg;
        TakeTemplate(QString::fromUtf16(c.file));
        reg.CmdImport()->click();
        EXPECT_TRUE(m_boxes.Texts.isEmpty());
        EXPECT_EQ(reg.txtLottorName()->text(), u"福彩3D"_s);
        EXPECT_EQ(reg.txtBcDataName()->text(), u"常规"_s);
        reg.CmdOK()->click();
        ASSERT_TRUE(reg.ClickOk());
        CLottorData game;
        ASSERT_FALSE(game.OpenData(1, reg.LottorPath()));
        EXPECT_EQ(game.HeadData.LottorName, u"福彩3D"_s);
        QFile data(game.FilePath());
        ASSERT_TRUE(data.open(QIODevice::ReadOnly));
        // The stored file holds the name in GBK bytes, whatever the template's encoding was.
        EXPECT_TRUE(data.readAll().contains(ToGbk(u"[LOTTONAME]\r\n福彩3D\r\n"_s)));
    }
}

TEST_F(LottoRegTest, RefusedParametersKeepTheDialogOpen)
{
    const QString created = Path(u"Lottor/lottor1000"_s);
    struct Case {
        const char16_t* name;
        const char16_t* bcDataName;
        const char16_t* bcDataLen;
        const char16_t* bcMain;
        const char16_t* message; // a part of it
    };
    // Empty boxes, a main count of 3 above a length of 2, and names shaped like a key or starting
    // with ' are each refused with one box.
    const Case cases[] = {
        {u"", u"", u"", u"", u"无法创建新彩票玩法,请查看参数设置是否正确!"},
        {u"G", u"", u"2", u"3", u"无法创建新彩票玩法,请查看参数设置是否正确!"},
        // Names a definition text cannot hold are refused by name.
        {u"[3D]", u"", u"9", u"3", u"“彩票名称”不能写成用 [ ] 括起来的样子"},
        {u"'3D", u"", u"9", u"3", u"“彩票名称”不能以 ' 开头"},
        {u"3D", u"[常规]", u"9", u"3", u"“主区名称”不能写成用 [ ] 括起来的样子"},
    };
    for (const Case& c : cases) {
        m_boxes.Texts.clear();
        m_boxes.Titles.clear();
        FLottoReg reg;
        reg.show();
        reg.txtLottorName()->setText(QString::fromUtf16(c.name));
        reg.txtBcDataName()->setText(QString::fromUtf16(c.bcDataName));
        reg.txtBcDataLen()->setText(QString::fromUtf16(c.bcDataLen));
        reg.txtBcMain()->setText(QString::fromUtf16(c.bcMain));
        const QString before = Info(reg);
        reg.CmdOK()->click();
        ASSERT_EQ(m_boxes.Texts.size(), 1) << QString::fromUtf16(c.name).toStdString();
        EXPECT_TRUE(m_boxes.Texts.front().contains(QString::fromUtf16(c.message)))
            << m_boxes.Texts.front().toStdString();
        EXPECT_EQ(m_boxes.Titles.front(), u"操作提示！"_s);
        EXPECT_TRUE(reg.isVisible());
        EXPECT_FALSE(reg.ClickOk());
        EXPECT_EQ(Info(reg), before);
        // A refused OK must leave no file behind.
        EXPECT_FALSE(QFileInfo::exists(created));
    }
}

// A full disk is no fault of the parameters: it was told as one ("请查看参数
// 设置是否正确"). The message names the file and the system's reason, the
// dialog stays as it was, and once there is room the same OK creates the
// game.
TEST_F(LottoRegTest, AGameThatCannotBeWrittenNamesTheFileAndWhy)
{
    test::SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    SetProgramFolder(disk.Path());
    // The Lottor folder is made before the disk is filled, so the only write that fails is the
    // game's data file.
    ASSERT_TRUE(QDir().mkpath(disk.FilePath(u"Lottor"_s)));
    ASSERT_TRUE(disk.Fill());
    {
        FLottoReg reg;
        reg.show();
        reg.txtLottorName()->setText(u"三位数"_s);
        reg.txtBcDataLen()->setText(u"9"_s);
        reg.txtBcMain()->setText(u"3"_s);
        const QString before = Info(reg);
        reg.CmdOK()->click();
        ASSERT_EQ(m_boxes.Texts.size(), 1);
        // The message has the file in native separators, a newline, and the system's text for
        // ENOSPC.
        EXPECT_EQ(m_boxes.Texts[0], u"创建新彩票玩法失败，无法写入文件："_s +
                                        QDir::toNativeSeparators(disk.FilePath(u"Lottor/lottor1000"_s)) +
                                        u'\n' + SystemErrorText(ENOSPC));
        EXPECT_EQ(m_boxes.Titles[0], u"操作提示！"_s);
        EXPECT_TRUE(reg.isVisible());
        EXPECT_FALSE(reg.ClickOk());
        EXPECT_EQ(Info(reg), before);
        // The failed write leaves no partial file in the folder.
        EXPECT_EQ(test::FolderEntries(disk.FilePath(u"Lottor"_s)), QStringList());

        // Once space is freed, the same dialog and the same OK create the game, with no new box.
        disk.Free();
        reg.CmdOK()->click();
        EXPECT_EQ(m_boxes.Texts.size(), 1);
        ASSERT_TRUE(reg.ClickOk());
        EXPECT_EQ(reg.LottorPath(), u"Lottor/lottor1000"_s);
        CLottorData game;
        ASSERT_FALSE(game.OpenData(1, reg.LottorPath()));
        EXPECT_EQ(game.HeadData.LottorName, u"三位数"_s);
    }
    // The block destroys reg first; the program folder then returns to the test directory so later
    // steps do not use the disk.
    SetProgramFolder(m_dir.path());
}

TEST_F(LottoRegTest, CancelCreatesNothing)
{
    FLottoReg reg;
    reg.show();
    TakeTemplate(u"Pick3.Ltr"_s);
    reg.CmdImport()->click();
    // Importing a template and then cancelling writes nothing; even the Lottor folder is never
    // created.
    reg.cmdCancel()->click();
    EXPECT_EQ(reg.result(), QDialog::Rejected);
    EXPECT_FALSE(reg.ClickOk());
    EXPECT_TRUE(reg.LottorPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(u"Lottor"_s)));
}

} // namespace
} // namespace kelton::test
