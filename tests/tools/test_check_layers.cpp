/*
 * Tests the layer-check script by running it over a temporary copy of the source tree.
 * SetUpTestSuite makes the copy once for the whole suite. Each parameterised case then writes its
 * breach files into the copy, runs the script and expects exit code 1 and a report naming the
 * breach. TearDown removes the files the case added, so the next case, and the clean-tree case,
 * check the copy again as it was made. Every case runs on that one copy, so each relies on the
 * cases before it having cleaned up.
 */
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelton {
namespace {

// The layer check run over a copy of src/ into which one breach was put: it
// fails and names the file and the breach. The clean copy passes.
struct Breach {
    // Becomes the case's test name through the name generator, so it must be a unique identifier.
    const char* Name;
    // Files added to the copy, with their text.
    std::vector<std::pair<const char*, const char*>> Files;
    // What the check's report says of it.
    const char* Reported;
};

struct CheckRun {
    int Exit = -1;
    QString Report; // what the check wrote to its error output
};

// Lets GoogleTest show a failing case by its name and not by its raw bytes.
void PrintTo(const Breach& breach, std::ostream* os)
{
    *os << breach.Name;
}

// One copy of src/ for the whole suite; each case takes its files out again.
class CheckLayersTest : public ::testing::TestWithParam<Breach> {
protected:
    static void SetUpTestSuite()
    {
        // The folder is held in a static, so the copy outlasts each case until TearDownTestSuite
        // resets it.
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        QProcess copy;
        // Src() does not exist yet, so cp -r creates it as the copy of the tree and not as a
        // folder inside it.
        copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(KELTON_SOURCE_TREE), Src()});
        // A copy that takes more than a minute, or ends with an error, stops the setup.
        ASSERT_TRUE(copy.waitForFinished(60000));
        ASSERT_EQ(copy.exitCode(), 0);
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void TearDown() override
    {
        // Only the recorded files are removed; folders that Add created for them stay in the copy.
        for (const QString& path : m_added)
            QFile::remove(path);
    }

    static QString Src() { return s_dir->filePath(QStringLiteral("src")); }

    void Add(const char* path, const char* text)
    {
        QFile file(QDir(Src()).filePath(QString::fromUtf8(path)));
        // mkpath creates the folders of deeper paths such as filter/ui/panels/, and it also
        // succeeds when they already exist.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Recorded only after the open succeeded, since a failed ASSERT returns first. The full
        // path is kept so that TearDown can remove the file.
        m_added << file.fileName();
    }

    static CheckRun Check()
    {
        QProcess check;
        // The script runs through bash with the copy's src as its only argument. The report is its
        // error output only.
        check.start(QStringLiteral("bash"), {QStringLiteral(KELTON_CHECK_LAYERS), Src()});
        check.waitForFinished(60000);
        return {check.exitCode(), QString::fromUtf8(check.readAllStandardError())};
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    QStringList m_added;
};

std::unique_ptr<QTemporaryDir> CheckLayersTest::s_dir;

// Passes only if the script finds nothing in the copy as made, with every file added by a breach
// case removed again.
TEST_F(CheckLayersTest, TheCleanTreePasses)
{
    const CheckRun run = Check();
    EXPECT_EQ(run.Exit, 0) << run.Report.toStdString();
    EXPECT_TRUE(run.Report.isEmpty()) << run.Report.toStdString();
}

TEST_P(CheckLayersTest, AnInjectedBreachFailsTheCheck)
{
    const Breach& breach = GetParam();
    for (const auto& [path, text] : breach.Files)
        Add(path, text);
    const CheckRun run = Check();
    // Exit code 1 marks a found breach. Any other code, including 0, fails the case.
    EXPECT_EQ(run.Exit, 1);
    // A breach of one file is reported by its name; a circle by the folders.
    if (breach.Files.size() == 1) {
        // The path is looked for exactly as written in the breach, relative to src.
        EXPECT_TRUE(run.Report.contains(QString::fromUtf8(breach.Files[0].first)))
            << run.Report.toStdString();
    }
    EXPECT_TRUE(run.Report.contains(QString::fromUtf8(breach.Reported))) << run.Report.toStdString();
}

// Each entry gives a name, the files written under the copied src with their text, and a phrase
// the report must contain. The entries approach the rules from different sides: quoted and
// angle-bracket includes, relative and deeper paths, circles made of two files, and a window
// member that keeps the game by smart pointer, raw pointer, reference or handle.
const Breach kBreaches[] = {
    {"ModelIncludesAWindow",
     {{"filter/injected.cpp", "#include \"filter/ui/filter_form.h\"\n"}},
     "includes the window header filter/ui/filter_form.h"},
    {"ModelIncludesNetworking",
     {{"games/injected.cpp", "#include \"shell/net/downloader.h\"\n"}},
     "includes the networking header shell/net/downloader.h"},
    {"LowerLayerIncludesAHigherOne",
     {{"core/injected.cpp", "#include \"data/lottor_data.h\"\n"}},
     "(layer 1) includes data/lottor_data.h (layer 2)"},
    {"ModelsInACircle",
     {{"games/injected.cpp", "#include \"formula/way.h\"\n"},
      {"formula/injected.cpp", "#include \"games/game_list.h\"\n"}},
     "the subsystems' models include each other in a circle"},
    {"ModelMakesAnAnalysisWindow",
     {{"data/injected.cpp", "void Make(IInferFormFactory& f) { f.CreateInferForm(0); }\n"}},
     "asks for an analysis window"},
    {"AngleBracketsHideAProjectHeader",
     {{"filter/ui/injected.cpp", "#include <filter/filter_run.h>\n"}},
     "includes the project header filter/filter_run.h with <...>"},
    {"HostIncludesAWindowAboveIt",
     {{"host/ui/injected.cpp", "#include \"filter/ui/filter_form.h\"\n"}},
     "(window layer 1) includes the window header filter/ui/filter_form.h (window layer 2)"},
    {"WindowsInACircle",
     {{"filter/ui/injected.cpp", "#include \"formula/ui/way_form.h\"\n"},
      {"formula/ui/injected.cpp", "#include \"filter/ui/filter_form.h\"\n"}},
     "the subsystems' windows include each other in a circle"},
    {"WindowMakesAnAnalysisWindow",
     {{"filter/ui/injected.cpp", "void Make(IInferFormFactory* f) { f->CreateInferForm(0); }\n"}},
     "asks for an analysis window"},
    {"WindowChangesTheConditionsItself",
     {{"filter/ui/injected.cpp",
       "void Set(GameDocument& d) { d.ChangeConditions([](GameConditions&) {}); }\n"}},
     "changes the game's conditions itself"},
    // The open game belongs to the document: a window reads it for the call
    // at hand and keeps nothing of it.
    {"WindowKeepsTheGame",
     {{"filter/ui/injected.h", "std::shared_ptr<const CLottorData> m_game;\n"}},
     "keeps the game"},
    {"WindowKeepsTheGameWeakly",
     {{"filter/ui/injected.h", "std::weak_ptr<CLottorData> m_game;\n"}},
     "keeps the game"},
    {"WindowKeepsAPointerToTheGame",
     {{"results/ui/injected.h", "const CLottorData* m_game = nullptr;\n"}},
     "keeps the game"},
    {"WindowKeepsAReferenceToTheGame",
     {{"results/ui/injected.h", "const CLottorData& m_game;\n"}},
     "keeps the game"},
    {"WindowKeepsTheDocumentsHandle",
     {{"games/ui/injected.h", "GameHandle m_game{m_doc.Game()};\n"}},
     "keeps the game"},
    {"WindowKeepsTheHandleInAnotherObject",
     {{"games/ui/injected.h", "std::unique_ptr<GameHandle> m_game;\n"}},
     "keeps the game"},
    {"WindowKeepsTheHandleByItsExpression",
     {{"games/ui/injected.h", "decltype(std::declval<GameDocument&>().Game()) m_game{m_doc.Game()};\n"}},
     "keeps the game"},
    {"WindowCastsTheGamesConstnessAway",
     {{"filter/ui/injected.cpp",
       "void Wipe(GameDocument& d) { (void)const_cast<CLottorData&>(*d.Game()).DelAll(); }\n"}},
     "casts the game's constness away"},
    {"ProgramTakesTheTestsDoorToTheGame",
     {{"shell/injected.cpp", "auto Game(GameDocument& d) { return GameDocumentTestAccess::Game(d); }\n"}},
     "reaches the open game by the tests' door"},
    {"WindowIncludesTheMainWindow",
     {{"filter/ui/injected.cpp", "#include \"shell/ui/mdi_main.h\"\n"}},
     "includes the main window's header shell/ui/mdi_main.h"},
    // Paths the compiler resolves beside the including file.
    {"WindowIncludesTheMainWindowByARelativePath",
     {{"filter/ui/injected.cpp", "#include \"../../shell/ui/mdi_main.h\"\n"}},
     "includes the main window's header shell/ui/mdi_main.h"},
    // Files in folders below a subsystem's own and its ui/.
    {"WindowTwoFoldersDeepIncludesTheMainWindow",
     {{"filter/ui/panels/injected.h", "#include \"shell/ui/mdi_main.h\"\n"}},
     "includes the main window's header shell/ui/mdi_main.h"},
    {"ModelInAFolderOfItsOwnIncludesAWindow",
     {{"data/store/injected.cpp", "#include \"../../filter/ui/filter_form.h\"\n"}},
     "includes the window header filter/ui/filter_form.h"},
    {"ModelIncludesAWindowBesideIt",
     {{"filter/injected.cpp", "#include \"ui/filter_controls.h\"\n"}},
     "includes the window header filter/ui/filter_controls.h"},
};

// Each case is named by Breach::Name, for example
// Breaches/CheckLayersTest.AnInjectedBreachFailsTheCheck/ModelIncludesAWindow. GoogleTest rejects
// names that repeat or contain characters other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Breaches, CheckLayersTest, ::testing::ValuesIn(kBreaches),
                         [](const ::testing::TestParamInfo<Breach>& info) { return info.param.Name; });

} // namespace
} // namespace kelton
