#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/child_forms.h"
#include "data/game_document.h"
#include "shell/lottor_loader.h"

namespace kelton {

struct AppState;
class IInferFormFactory;

// The open game's life: loading a game as the current lottery, committing
// edited draws, and the analysis windows that go with the game's views. The
// main window owns one and words the outcomes as messages; it never sets
// the game itself. A game loads through the LottorLoader service and
// becomes the document's game (AppState::Document); the analysis
// windows are made through the factory in force (the IInferFormFactory
// service, else the registry's) into the window registry's InferForms, and
// released, unloaded for real, before the views they show go.
class GameController {
public:
    // app: the run's state (its game, its document, FormsClosing); forms:
    // the registry's analysis windows; factory: the registry's factory,
    // read at every use (it is installed after the main window is made).
    GameController(AppState& app, InferFormSet& forms, const std::shared_ptr<IInferFormFactory>& factory);
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Opens the game of the data file sFile with nViews data views through
    // the loader in force. On success, in this order: beforeChange runs (the
    // caller closes what belongs to the previous game: the new one is found
    // good before anything of the old one goes), the previous game's
    // analysis windows are released, the new game becomes the current one
    // (the document writes a typed change of the previous one's definition
    // still waiting, then lets it go), its analysis windows are made and the
    // document opens it with a fresh filter session. False when it cannot be
    // opened: beforeChange has not run, nothing has changed, and LoadFailure
    // says why.
    bool Load(const QString& sFile, int16_t nViews, const std::function<void()>& beforeChange = {});
    // What the main window shows of the game loaded last (its Lottor empty).
    const LoadedLottor& Loaded() const { return m_loaded; }
    // The data file of the game loaded last ("" before the first).
    const QString& LottorPath() const { return m_lottorPath; }
    // Why the last Load failed; nothing after a success, or when no loader
    // was in force to try.
    std::optional<OpenFailure> LoadFailure() const { return m_loadFailure; }
    const QString& LoadFailureReason() const { return m_loadFailureReason; }
    int LoadFailureError() const { return m_loadFailureError; }
    // A game is open.
    bool HasGame() const;
    // The data file sFile is the open game's (the game is open, and both
    // name the same existing file).
    bool IsOpen(const QString& sFile) const;
    // Lets the open game go (at the end of the run); the document's game
    // goes with it.
    void Close();

    // Has the document replace the open game's draws with the edited draws
    // (see GameDocument::ReplaceDraws), then makes the analysis windows
    // the unload before the commit took away. The caller unloads the child
    // windows first, so that none shows the views being replaced. Refused
    // without a game.
    GameDocument::DrawsOutcome CommitDraws(const DrawList& draws);

    // Makes the analysis windows of the open game that are missing, one per
    // view, not shown.
    void MakeInferForms();
    // Unloads the analysis windows for real and forgets them.
    void ReleaseInferForms();
    // Forgets the analysis windows an unload has taken away (they go when
    // the event loop next runs).
    void ForgetUnloadedForms();
    // Destroys the analysis windows made here that still exist (the main
    // window going).
    void DestroyInferForms();

private:
    AppState& m_app;
    InferFormSet& m_forms;
    const std::shared_ptr<IInferFormFactory>& m_factory;
    LoadedLottor m_loaded;
    QString m_lottorPath;
    std::optional<OpenFailure> m_loadFailure;
    QString m_loadFailureReason;
    int m_loadFailureError = 0;
    QList<QPointer<QObject>> m_made; // the analysis windows made here
};

} // namespace kelton
