/*
 * Opens lottery games into the app's document and keeps one inference window per statistical view
 * of the open game. Load asks the LottorLoader service for the game. On failure it records why and
 * changes nothing. On success it runs the caller's hook, unloads the old windows, hands the game
 * to the document and makes new windows. Windows come from the IInferFormFactory service or,
 * failing that, the factory given at construction. m_made tracks the QObject windows made so that
 * DestroyInferForms can delete those still alive.
 */
#include "shell/game_controller.h"

#include <algorithm>
#include <utility>

#include "core/infer_form_factory.h"
#include "data/app_state.h"
#include "data/lottor_data.h"
#include "data/text_helpers.h"
#include "platform/services.h"

namespace kelton {

GameController::GameController(AppState& app, InferFormSet& forms,
                               const std::shared_ptr<IInferFormFactory>& factory)
    : m_app(app), m_forms(forms), m_factory(factory)
{
}

bool GameController::Load(const QString& sFile, int16_t nViews, const std::function<void()>& beforeChange)
{
    // The failure fields are cleared on every call, so a reason from an earlier failed load is
    // never reported for this one.
    m_loadFailure.reset();
    m_loadFailureReason.clear();
    m_loadFailureError = 0;
    const LottorLoader* loader = Service<LottorLoader>();
    // Without a loader, the load fails with no failure recorded.
    if (!loader || !*loader)
        return false;
    std::optional<LoadedLottor> game = (*loader)(sFile, nViews);
    if (!game || !game->Lottor) {
        // Unreadable stands in when the loader returned nothing or reported no failure despite
        // giving no lottery.
        m_loadFailure = game && game->Failure != OpenFailure::None ? game->Failure : OpenFailure::Unreadable;
        if (game) {
            m_loadFailureReason = game->FailureReason;
            m_loadFailureError = game->FailureError;
        }
        return false;
    }

    // The hook runs only after a successful load, so a failed load leaves the open game and its
    // windows untouched.
    if (beforeChange)
        beforeChange();
    // The previous lottery's windows go before its views do.
    ReleaseInferForms();
    // The previous lottery is released here.
    m_app.Document.Open(std::move(game->Lottor), game->BM);
    MakeInferForms();
    m_loaded = std::move(*game);
    // The load's other results are kept, and the lottery itself, already moved into the document,
    // is emptied here.
    m_loaded.Lottor.reset();
    m_lottorPath = sFile;
    return true;
}

bool GameController::HasGame() const
{
    return static_cast<bool>(m_app.Document.Game());
}

bool GameController::IsOpen(const QString& sFile) const
{
    // Games are told apart by their data files, wherever the list and the
    // loaded game name them from.
    const QString file = CLottorData::CanonicalDataPath(sFile);
    // A path with no canonical form never matches, even when no file was ever loaded.
    return HasGame() && !file.isEmpty() && file == CLottorData::CanonicalDataPath(m_lottorPath);
}

void GameController::Close()
{
    m_app.Document.Close();
}

GameDocument::DrawsOutcome GameController::CommitDraws(const DrawList& draws)
{
    if (!HasGame())
        return GameDocument::DrawsOutcome::Refused;
    const GameDocument::DrawsOutcome outcome = m_app.Document.ReplaceDraws(draws);
    // New windows are made only for empty slots, so those already open stay.
    MakeInferForms();
    return outcome;
}

void GameController::MakeInferForms()
{
    IInferFormFactory* factory = Service<IInferFormFactory>();
    if (!factory)
        factory = m_factory.get();
    // The game the document has open: the windows show its views.
    const GameHandle game = m_app.Document.Game();
    if (!factory || !game)
        return;
    // Only as many views as there are inference slots get a window.
    const int16_t views = std::min<int16_t>(game->ViewCount(), AppState::InferCount);
    for (int16_t i = 0; i < views; ++i) {
        InferFormPtr& form = m_forms[static_cast<size_t>(i)];
        if (form)
            continue;
        if (game->StatView(i)) {
            form = factory->CreateInferForm(i);
            if (auto* window = dynamic_cast<QObject*>(form.get())) {
                // Entries for deleted windows are pruned before a new one is added, so the list
                // does not keep growing across loads.
                m_made.removeIf([](const QPointer<QObject>& gone) { return gone.isNull(); });
                m_made << window;
            }
        }
    }
}

void GameController::ReleaseInferForms()
{
    // Unloaded for real: the windows go with the views they show.
    const int16_t closing = std::exchange(m_app.FormsClosing, kTrue);
    for (InferFormPtr& form : m_forms) {
        if (form && form->FormOpen())
            form->Unload();
        form = nullptr;
    }
    m_app.FormsClosing = closing;
}

// Slots whose windows were closed are emptied, so the next MakeInferForms makes new ones for them.
void GameController::ForgetUnloadedForms()
{
    for (InferFormPtr& form : m_forms) {
        if (form && !form->FormOpen())
            form = nullptr;
    }
}

void GameController::DestroyInferForms()
{
    // Windows already deleted read as null, and deleting null does nothing.
    for (const QPointer<QObject>& window : std::as_const(m_made))
        delete window.data();
    m_made.clear();
}

} // namespace kelton
