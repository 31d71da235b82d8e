// File-dialog filters as the windows write them, and the extension a save
// gives a name typed without one.

#include "platform/ui/file_dialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "platform/chinese_locale.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/qt_app_env.h"
#include "support/test_support.h"

namespace kelton {
namespace {

TEST(FileDialogsTest, FiltersAndTheirSuffixes)
{
    const struct {
        const char* filter;
        const char* qt;
        const char* suffix;
    } cases[] = {
        {"Kelton公式文件(*.way)|*.way|文本文件(*.txt)|*.txt", "Kelton公式文件(*.way);;文本文件(*.txt)",
         "way"},
        {"文本文件|*.txt;*.csv", "文本文件 (*.txt *.csv)", "txt"},
        {"所有文件(*.*)|*.*", "所有文件(*.*)", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const QString qt = QtFileFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(qt, QString::fromUtf8(c.qt)) << c.filter;
        // The suffix is taken from the converted Qt filter, so this checks both calls working one
        // after the other, as a save uses them.
        EXPECT_EQ(FilterSuffix(qt), QString::fromUtf8(c.suffix)) << c.filter;
    }
}

TEST(FileDialogsTest, TheFileListWritesSizesAndDatesTheChineseWay)
{
    // Under the C locale of the tests Qt wrote "207 bytes" and "11 Dec 2026 09:05:00",
    // and "Folder" for a folder under any locale.
    const QTemporaryDir folder;
    // A subfolder gives the list a folder row, whose kind column must read "文件夹".
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("b")));
    const QString path = folder.filePath(QStringLiteral("a.txt"));
    // The file's modification time is set to this value below, and the expected text is built from
    // it through ChineseLocale rather than written out.
    const QDateTime when(QDate(2026, 12, 11), QTime(9, 5));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(207, 'x'));
        file.close(); // the write's last flush would move the time
        // setFileTime acts on an open file, so the file is opened again, read-only, once its data
        // has been written and closed.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QStringList shown;
    // The open dialog and then the save dialog each go through the same check, and each must add
    // the same entry to shown.
    for (const bool save : {false, true}) {
        // While this runner is in place, each modal dialog is handed to the lambda. The lambda
        // reads the list's texts and returns 0 without choosing anything, so the call below comes
        // back empty.
        const ScopedService<ModalRunner> runner([&](QDialog& dialog) {
            auto* view = dialog.findChild<QTreeView*>();
            // text(entry, column) finds the row whose display text is entry among the children of
            // the view's root, then returns that row's text in the given column. While the root or
            // the row is not there yet it returns an empty string, which keeps the wait below
            // going.
            const auto text = [&](const QString& entry, int column) {
                const QModelIndex name =
                    view->model()
                        ->match(view->rootIndex().isValid() ? view->model()->index(0, 0, view->rootIndex())
                                                            : QModelIndex(),
                                Qt::DisplayRole, entry)
                        .value(0);
                return name.isValid() ? name.siblingAtColumn(column).data().toString() : QString();
            };
            const QString file = QStringLiteral("a.txt");
            const QString sub = QStringLiteral("b");
            // The list's model fills in its sizes, dates and kinds after the dialog opens, so the
            // test waits up to 5000 ms for the file's date column (3) and the folder's kind column
            // (2). If the wait runs out, nothing is added, and the final comparison fails on the
            // count.
            if (view &&
                QTest::qWaitFor([&] { return !text(file, 3).isEmpty() && !text(sub, 2).isEmpty(); }, 5000))
                shown << text(file, 1) + QLatin1Char('|') + text(file, 3) + QLatin1Char('|') + text(sub, 2);
            return 0;
        });
        const QString chosen =
            save
                ? GetSaveFile(nullptr, QStringLiteral("保存"), QStringLiteral("文本文件(*.txt)|*.txt"), path)
                : GetOpenFile(nullptr, QStringLiteral("打开"), QStringLiteral("文本文件(*.txt)|*.txt"), path);
        EXPECT_TRUE(chosen.isEmpty()); // left open: cancelled
    }
    // One entry per dialog, each made of the size column, the date column and the folder's kind
    // column, joined by '|'.
    const QString expected = QStringLiteral("207 字节|") +
                             ChineseLocale().toString(when, QLocale::ShortFormat) + QStringLiteral("|文件夹");
    EXPECT_EQ(shown, QStringList({expected, expected}));
}

} // namespace
} // namespace kelton
