#pragma once

// What the game window tests share: the main-window fixture (fresh program
// folder, message boxes answered), the shipped templates in the program
// folder, and the modal dialogs worked by the test through handlers picked
// by the dialog's name.

#include <cerrno>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "data/first_start.h"
#include "games/new_game.h"
#include "games/ui/lotto_logo.h"
#include "platform/program_folder.h"
#include "platform/system_error.h"
#include "platform/ui/color_dialog.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/qt_app_env.h"
#include "shell/ui/shell_test_fakes.h"

namespace kelton::test {

// Answers the colour choices in turn; nothing (cancel) once they run out.
class FakeColours : public IColorDialogs {
public:
    std::optional<QColor> Choose(QWidget*, const QString& title, const QColor& initial) override
    {
        Titles << title;
        Initial.push_back(initial);
        if (Answers.empty())
            return std::nullopt;
        const std::optional<QColor> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QColor>> Answers;
    QStringList Titles;
    std::vector<QColor> Initial;
};

// A three-digit game (digits 0..9) named name, made in the game folder of
// the program folder in force as 增加彩票 makes one.
inline std::optional<CreatedGame> MakeDigitGame(const QString& name)
{
    GameParams p;
    p.LottorName = name;
    p.BcDataLen = QStringLiteral("9");
    p.BcMain = QStringLiteral("3");
    return CreateGame(DefinitionText(p));
}

// What keeps a file of the program folder from being written, as a user
// meets it: the disk full, the file made read-only, the disk gone
// read-only; with the reason a message gives and the remedy it offers.
struct WriteBlock {
    enum class Cause { FullDisk, ReadOnlyFile, ReadOnlyDisk };
    const char* Name;
    Cause Made;
    QString Reason;
    QString When;
};

inline std::vector<WriteBlock> WriteBlocks()
{
    using Cause = WriteBlock::Cause;
    return {
        {"full disk", Cause::FullDisk, SystemErrorText(ENOSPC), QStringLiteral("有了空间后")},
        {"read-only file", Cause::ReadOnlyFile, QStringLiteral("文件是只读的"),
         QStringLiteral("有了写入权限后")},
        {"read-only disk", Cause::ReadOnlyDisk, SystemErrorText(EROFS), QStringLiteral("磁盘可以写入后")},
    };
}

// A WriteBlock brought about on a small disk: the disk filled, file made
// read-only, or folder (on the disk) turned read-only; mended when it goes.
// Made() is false when it could not be brought about (SkipReason says why
// for a disk that could not go read-only: SKIP_WITHOUT_SMALL_DISK).
class WriteBlocked {
public:
    WriteBlocked(const WriteBlock& block, SmallDisk& disk, const QString& file, const QString& folder)
        : m_disk(disk), m_file(QFile::encodeName(file))
    {
        switch (block.Made) {
        case WriteBlock::Cause::FullDisk:
            m_made = disk.Fill();
            break;
        case WriteBlock::Cause::ReadOnlyFile:
            m_made = ::chmod(m_file.constData(), 0444) == 0;
            break;
        case WriteBlock::Cause::ReadOnlyDisk:
            m_readOnly.emplace(folder);
            m_made = m_readOnly->Ready();
            m_skipReason = m_readOnly->SkipReason();
            break;
        }
    }
    ~WriteBlocked()
    {
        m_readOnly.reset();
        m_disk.Free();
        static_cast<void>(::chmod(m_file.constData(), 0644));
    }
    WriteBlocked(const WriteBlocked&) = delete;
    WriteBlocked& operator=(const WriteBlocked&) = delete;

    bool Made() const { return m_made; }
    // For SKIP_WITHOUT_SMALL_DISK: a read-only disk needs what a small one does.
    bool Ready() const { return m_readOnly ? m_readOnly->Ready() : true; }
    const QString& SkipReason() const { return m_skipReason; }

private:
    SmallDisk& m_disk;
    QByteArray m_file;
    std::optional<ReadOnlyFolder> m_readOnly;
    bool m_made = false;
    QString m_skipReason;
};

class GameWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        const QDir shipped(DefaultsFolder() + QLatin1Char('/') + QLatin1String(kTemplateFolder));
        const QString target = ProgramPath(QLatin1String(kTemplateFolder));
        ASSERT_TRUE(QDir().mkpath(target));
        for (const QString& name : shipped.entryList({QStringLiteral("*.Ltr")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), target + QLatin1Char('/') + name));
        State().SettingRecord = SettingRecordType::Defaults();
    }

    void TearDown() override
    {
        for (const auto& [name, queue] : m_handlers)
            EXPECT_TRUE(queue.empty()) << "dialog never shown: " << name.toStdString();
        MainWindowTest::TearDown();
    }

    // The next modal showing of the dialog of that class is worked by
    // handler; the dialog is cancelled unless the handler closes it.
    template <class Dialog> void OnModal(std::function<void(Dialog&)> handler)
    {
        m_handlers[QString::fromLatin1(Dialog::staticMetaObject.className())
                       .section(QStringLiteral("::"), -1)]
            .push_back([handler](QDialog& dialog) {
                auto* typed = qobject_cast<Dialog*>(&dialog);
                ASSERT_NE(typed, nullptr);
                handler(*typed);
            });
    }

    // The next game chooser: the row of the game named name selected, then
    // work done in it ("选 择" clicked when none is given).
    void OnChooserRow(const QString& name, std::function<void(FLottoLogo&)> work = {})
    {
        OnModal<FLottoLogo>([name, work](FLottoLogo& chooser) {
            for (int r = 0; r < chooser.RowCount(); ++r) {
                if (chooser.RowName(r) == name)
                    chooser.SelectRow(r);
            }
            ASSERT_GE(chooser.SelectedRow(), 0) << name.toStdString();
            if (work)
                work(chooser);
            else
                chooser.cmdSel()->click();
        });
    }

    FakeColours m_colours;
    std::map<QString, std::deque<std::function<void(QDialog&)>>> m_handlers;
    ScopedService<IColorDialogs> m_coloursInstalled{&m_colours};
    // Every modal dialog is worked by the next handler queued for its class.
    ScopedService<ModalRunner> m_runner{[this](QDialog& dialog) {
        auto& queue = m_handlers[dialog.objectName()];
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
            return int(QDialog::Rejected);
        }
        const auto handler = std::move(queue.front());
        queue.pop_front();
        handler(dialog);
        return dialog.result();
    }};
};

} // namespace kelton::test
