#include "shell/game_controller.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "core/infer_form_factory.h"
#include "data/app_state.h"
#include "data/draw_text.h"
#include "data/lottor_data.h"
#include "data/text_helpers.h"
#include "support/open_game.h"
#include "support/quiet_infer_form.h"
#include "support/small_game.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// What happened to the games and their analysis windows, in order, each
// entry with the data file's name: "make", "unload", "release" (the game
// let go), "open" (the document opened it), "draws" (its draws replaced).
// A run of the same entry (one per view) is noted once.
class EventLog {
public:
    void Note(const std::string& what, const std::shared_ptr<const CLottorData>& game)
    {
        Note(what + ':' + (game ? NameOf(*game) : std::string("-")));
    }
    void Note(const std::string& entry)
    {
        if (Entries.empty() || Entries.back() != entry)
            Entries.push_back(entry);
    }
    static std::string NameOf(const CLottorData& game)
    {
        return QFileInfo(game.FilePath()).fileName().toStdString();
    }
    std::vector<std::string> Take() { return std::exchange(Entries, {}); }

    std::vector<std::string> Entries;
};

// An analysis window that notes its unload and knows the game it was made
// for.
class NotedForm : public test::QuietInferForm {
public:
    NotedForm(EventLog& log, std::shared_ptr<CLottorData> game) : m_log(log), m_game(std::move(game)) {}
    void Unload() override
    {
        m_open = false;
        m_log.Note("unload", m_game.lock());
    }
    bool FormOpen() const override { return m_open; }

private:
    EventLog& m_log;
    std::weak_ptr<CLottorData> m_game;
    bool m_open = true;
};

// Makes NotedForms for the current lottery, checking that each is bound to
// the view of that lottery it was made for.
class NotedFactory : public IInferFormFactory {
public:
    NotedFactory(EventLog& log, const AppState& app) : m_log(log), m_app(app) {}
    IInferForm* CreateInferForm(int16_t sView) override
    {
        // A window is made for a view of the game the document has open.
        const std::shared_ptr<CLottorData> game = test::OpenGame(m_app);
        EXPECT_TRUE(game && game->StatView(sView) && m_app.Document.Game().get() == game.get()) << sView;
        m_log.Note("make", game);
        Made.push_back(std::make_unique<NotedForm>(m_log, game));
        return Made.back().get();
    }

    std::vector<std::unique_ptr<NotedForm>> Made;

private:
    EventLog& m_log;
    const AppState& m_app;
};

// The controller over a fresh state and registry, with the program's loader
// in force, whose games note their release. Games "a" and "b" are on disk.
class GameControllerTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        test::SmallGame(File("a"), {"123", "456"});
        test::SmallGame(File("b"), {"789"});
        QObject::connect(&m_app.Document, &GameDocument::betsChanged,
                         [this] { m_log.Note("open", test::OpenGame(m_app)); });
        QObject::connect(&m_app.Document, &GameDocument::drawsReplaced,
                         [this] { m_log.Note("draws", test::OpenGame(m_app)); });
    }

    QString File(const char* name) const { return Path(QString::fromLatin1(name)); }

    // The program's loader, with a game whose release is noted.
    std::optional<LoadedLottor> Open(const QString& sFile, int16_t nViews)
    {
        std::optional<LoadedLottor> loaded = OpenLottorFile(sFile, nViews);
        if (loaded && loaded->Lottor) {
            std::shared_ptr<CLottorData> game = std::move(loaded->Lottor);
            CLottorData* held = game.get();
            loaded->Lottor = std::shared_ptr<CLottorData>(held, [this, game](CLottorData*) mutable {
                m_log.Note("release:" + EventLog::NameOf(*game));
                game.reset();
            });
        }
        return loaded;
    }

    // What the main window does before a commit: every child window is
    // unloaded for real, and the registry forgets the analysis windows.
    void UnloadChildWindows()
    {
        m_app.FormsClosing = kTrue;
        for (const InferFormPtr& form : m_forms) {
            if (form)
                form->Unload();
        }
        m_games.ForgetUnloadedForms();
        m_app.FormsClosing = 0;
    }

    // The registry holds the windows of windows, view by view.
    bool Holds(const InferFormSet& windows) const
    {
        return std::equal(m_forms.begin(), m_forms.end(), windows.begin(),
                          [](const InferFormPtr& a, const InferFormPtr& b) { return a.get() == b.get(); });
    }

    int MadeWindows() const
    {
        return static_cast<int>(std::count_if(m_forms.begin(), m_forms.end(),
                                              [](const InferFormPtr& form) { return form != nullptr; }));
    }

    EventLog m_log;
    AppState m_app;
    InferFormSet m_forms;
    std::shared_ptr<IInferFormFactory> m_factory = std::make_shared<NotedFactory>(m_log, m_app);
    NotedFactory& m_made = static_cast<NotedFactory&>(*m_factory);
    ScopedService<LottorLoader> m_loader{
        [this](const QString& sFile, int16_t nViews) { return Open(sFile, nViews); }};
    GameController m_games{m_app, m_forms, m_factory};
};

using Log = std::vector<std::string>;

TEST_F(GameControllerTest, AGameChangeReleasesTheOldWindowsBeforeItsViewsGo)
{
    ASSERT_TRUE(m_games.Load(File("a"), 8));
    EXPECT_EQ(m_log.Take(), (Log{"open:a", "make:a"}));
    EXPECT_EQ(MadeWindows(), 8);
    EXPECT_EQ(m_games.LottorPath(), File("a"));
    EXPECT_EQ(m_games.Loaded().LottorName, QStringLiteral("T"));
    EXPECT_EQ(m_games.Loaded().Lottor, nullptr); // the document holds the game, not the controller
    ASSERT_NE(m_app.Document.Game().get(), nullptr);
    EXPECT_EQ(m_app.Document.Game()->NumCount(), 2);
    EXPECT_TRUE(m_games.IsOpen(File("a")));

    // A bet of game a's session does not follow into game b's.
    m_app.Document.ChangeBets([](BetList& bets) { bets.AddBet(std::vector<int16_t>{0, 1, 2, 3}); });
    m_log.Take();
    // What the caller closes of the previous game goes first.
    ASSERT_TRUE(m_games.Load(File("b"), 8, [this] { m_log.Note("close", test::OpenGame(m_app)); }));
    EXPECT_EQ(m_log.Take(), (Log{"close:a", "unload:a", "release:a", "open:b", "make:b"}));
    ASSERT_NE(m_app.Document.Game().get(), nullptr);
    EXPECT_EQ(m_app.Document.Game()->NumCount(), 1);
    EXPECT_EQ(m_app.Document.Bets().BetCount(), 0);
    EXPECT_EQ(m_made.Made.size(), 16u);
    EXPECT_EQ(m_forms[0], m_made.Made[8].get());
    EXPECT_EQ(m_app.FormsClosing, 0);
    EXPECT_TRUE(m_games.IsOpen(File("b")));
    EXPECT_FALSE(m_games.IsOpen(File("a")));

    // And back: game a opens afresh, with windows of its own.
    ASSERT_TRUE(m_games.Load(File("a"), 8));
    EXPECT_EQ(m_log.Take(), (Log{"unload:b", "release:b", "open:a", "make:a"}));
    ASSERT_NE(m_app.Document.Game().get(), nullptr);
    EXPECT_EQ(m_app.Document.Game()->NumCount(), 2);
    EXPECT_EQ(m_forms[7], m_made.Made[23].get());
    EXPECT_EQ(m_games.LottorPath(), File("a"));

    // At the end of the run the game goes, and the document with it.
    m_games.Close();
    EXPECT_EQ(m_log.Take(), (Log{"release:a"}));
    EXPECT_EQ(m_app.Document.Game().get(), nullptr);
    EXPECT_FALSE(m_games.HasGame());
}

TEST_F(GameControllerTest, AFailedLoadLeavesTheOpenGameAndSaysWhy)
{
    ASSERT_TRUE(m_games.Load(File("a"), 8));
    const std::shared_ptr<const CLottorData> game = test::OpenGame(m_app.Document);
    const InferFormSet windows = m_forms;
    m_log.Take();

    struct Case {
        const char* name;
        std::optional<LottorLoader> loader; // in force over the fixture's; nothing: the fixture's
        std::optional<OpenFailure> why;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"a missing file", std::nullopt, OpenFailure::Missing, QString()},
        {"a loader that cannot tell",
         LottorLoader([](const QString&, int16_t) { return std::optional<LoadedLottor>(); }),
         OpenFailure::Unreadable, QString()},
        {"a damaged file", LottorLoader([](const QString&, int16_t) {
             LoadedLottor failed;
             failed.Failure = OpenFailure::Damaged;
             failed.FailureReason = QStringLiteral("bad header");
             return std::optional<LoadedLottor>(failed);
         }),
         OpenFailure::Damaged, QStringLiteral("bad header")},
        {"no loader at all", LottorLoader(), std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedService<LottorLoader>> other;
        if (c.loader)
            other.emplace(*c.loader);
        // Nothing of the open game is closed.
        EXPECT_FALSE(m_games.Load(File("missing"), 8, [this] { m_log.Note("close"); }));
        EXPECT_EQ(m_games.LoadFailure(), c.why);
        EXPECT_EQ(m_games.LoadFailureReason(), c.reason);
        EXPECT_TRUE(m_log.Entries.empty());
        EXPECT_EQ(m_app.Document.Game().get(), game.get());
        EXPECT_TRUE(Holds(windows));
        EXPECT_EQ(m_games.LottorPath(), File("a"));
        EXPECT_TRUE(m_games.IsOpen(File("a")));
    }
    // A load that works afterwards says nothing failed.
    ASSERT_TRUE(m_games.Load(File("b"), 8));
    EXPECT_EQ(m_games.LoadFailure(), std::nullopt);
}

TEST_F(GameControllerTest, ACommitReplacesTheDrawsAndBringsTheWindowsBack)
{
    using Outcome = GameDocument::DrawsOutcome;
    ASSERT_TRUE(m_games.Load(File("a"), 8));
    const std::shared_ptr<const CLottorData> game = test::OpenGame(m_app.Document);
    m_log.Take();

    UnloadChildWindows();
    EXPECT_EQ(MadeWindows(), 0);
    const DrawList three{{{2024001, {0, 1, 2, 3}}, {2024002, {0, 4, 5, 6}}, {2024003, {0, 7, 8, 9}}}};
    EXPECT_EQ(m_games.CommitDraws(three), Outcome::Replaced);
    // The same game, its draws replaced, then its windows made anew over
    // the new views.
    EXPECT_EQ(m_log.Take(), (Log{"unload:a", "draws:a", "make:a"}));
    EXPECT_EQ(m_app.Document.Game().get(), game.get());
    EXPECT_EQ(game->NumCount(), 3);
    EXPECT_EQ(MadeWindows(), 8);

    // A refused list changes nothing, and the windows come back all the same.
    UnloadChildWindows();
    EXPECT_EQ(m_games.CommitDraws(DrawList{{}, true}), Outcome::Refused);
    EXPECT_EQ(m_log.Take(), (Log{"unload:a", "make:a"}));
    EXPECT_EQ(game->NumCount(), 3);
    EXPECT_EQ(MadeWindows(), 8);

    // Without a game there is nothing to commit.
    m_games.Close();
    m_log.Take();
    EXPECT_EQ(m_games.CommitDraws(three), Outcome::Refused);
    EXPECT_TRUE(m_log.Entries.empty());
}

} // namespace
} // namespace kelton
