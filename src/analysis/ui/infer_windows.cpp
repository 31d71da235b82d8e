/*
 * Supplies the program's window registry with a factory that makes an FInfer over the app's game
 * document for a given data view number.
 */
#include "analysis/ui/infer_windows.h"

#include <memory>

#include "analysis/ui/infer_form.h"
#include "core/infer_form_factory.h"
#include "data/app_state.h"
#include "host/ui/shell_windows.h"

namespace kelton {

namespace {

class CInferFormFactory : public IInferFormFactory {
public:
    explicit CInferFormFactory(GameDocument& doc) : m_doc(doc) {}
    IInferForm* CreateInferForm(int16_t sView) override { return new FInfer(m_doc, sView); }

private:
    // Held by reference, so the game document must outlive the factory and every form it makes.
    GameDocument& m_doc;
};

} // namespace

void InstallAnalysisWindows(ShellWindows& windows, AppState& app)
{
    windows.InferFormFactory = std::make_shared<CInferFormFactory>(app.Document);
}

} // namespace kelton
