#pragma once

// The program on the real history: the windows installed as main installs
// them (no web page on a test machine), and a start whose game chooser is
// answered with the sample game "福彩3D" (8374 draws, the last issue 2025217
// drew 8 9 4).

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "core/bet_list.h"
#include "data/app_state.h"
#include "data/lottor_data.h"
#include "filter/ui/filter_form.h"
#include "filter/ui/filter_windows.h"
#include "games/ui/game_window_test.h"
#include "games/ui/game_windows.h"
#include "games/ui/lotto_logo.h"
#include "host/ui/shell_windows.h"
#include "pickers/ui/picker_dialogs.h"
#include "shell/lottor_loader.h"
#include "shell/ui/mdi_main.h"
#include "shell/ui/shell_start.h"
#include "support/open_game.h"

namespace kelton::test {

class RealHistoryTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        InstallShellWindows(Windows(), m_context.State);
        Windows().OnlineInfoAtStart = false;
        InstallPickerDialogs();
        InstallGameWindows(Windows(), m_context.State);
        InstallFilterWindows(Windows(), m_context.State);
        m_loader.emplace(&OpenLottorFile);
    }
    QAction* Entry(MainCommand command) const { return m_main->Entry(command); }
    CLottorData& Game() const { return *test::OpenGame(State()); }

    // The main window started (on the screen given, else the primary one);
    // the game chooser of the first start picks the sample game. The first
    // start of a test program seeds the program folder and builds the
    // sample's statistics; the folder as it left it is kept beside the
    // build, and every later start of the same program (each case runs in
    // a process of its own as well) begins from a copy of it, so the
    // statistics are built once per test program rather than once per case.
    MDIMain& StartWithSampleGame(QScreen* screen = nullptr)
    {
        const QString seeded = SeededFolder();
        const bool copied = QFileInfo::exists(seeded);
        if (copied)
            CopyFolder(seeded, m_dir.path());
        OnChooserRow(QStringLiteral("福彩3D"));
        MDIMain& main = Start(screen);
        if (!copied) {
            // Whole or not at all: another case may be seeding it too.
            const QString part =
                seeded + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
            CopyFolder(m_dir.path(), part);
            if (!QDir().rename(part, seeded))
                QDir(part).removeRecursively();
            RemoveOlderSeeds(seeded);
        }
        return main;
    }

    // The seeded folder of this test program as it is built now.
    static QString SeededFolder()
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        return SeededFoldersRoot() + u'/' + program.fileName() + u'-' +
               QString::number(program.lastModified().toMSecsSinceEpoch());
    }
    // The seeds of earlier builds of this test program go: each holds the
    // sample's statistics (hundreds of megabytes), and only the newest is
    // ever copied.
    static void RemoveOlderSeeds(const QString& seeded)
    {
        const QFileInfo current(seeded);
        const QString program = current.fileName().section(u'-', 0, -2);
        const QDir dir = current.dir();
        for (const QFileInfo& seed :
             dir.entryInfoList({program + QStringLiteral("-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (seed.fileName() != current.fileName() && !seed.fileName().contains(QStringLiteral(".part")))
                QDir(seed.filePath()).removeRecursively();
        }
    }
    // The files of from and its folders, copied into to (the instance lock
    // left behind).
    static void CopyFolder(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (it.fileName().endsWith(QLatin1String(".lock")))
                continue;
            const QString target = to + u'/' + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
        }
    }

    // A user's pick in a list: the item becomes current and the list
    // reports the choice.
    static void Pick(QComboBox* list, int index)
    {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }

    // All ten digits in every position grid, then the direct bets made.
    static void MakeDirectBets(fFilter& filter)
    {
        for (int g = 1; g <= 3; ++g)
            Pick(filter.Controls().CboBc[g], 1); // 全选
        filter.SelectBetType(0);
        filter.Controls().cmdSingle->click();
        Settle();
    }
};

} // namespace kelton::test
