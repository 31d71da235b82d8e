#pragma once

#include <memory>

#include "data/app_state.h"
#include "data/game_document.h"

namespace kelton {

// The tests' door to the game a document holds, to set a game up and look
// into it as a test needs. The program reaches the game only through the
// document: its operations change it, Game() reads it.
struct GameDocumentTestAccess {
    static std::shared_ptr<CLottorData> Game(const GameDocument& doc) { return doc.m_game; }
};

namespace test {

// The open game of doc (of app's document); nullptr without one.
inline std::shared_ptr<CLottorData> OpenGame(const GameDocument& doc)
{
    return GameDocumentTestAccess::Game(doc);
}
inline std::shared_ptr<CLottorData> OpenGame(const AppState& app)
{
    return OpenGame(app.Document);
}

} // namespace test
} // namespace kelton
