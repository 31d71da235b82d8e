/*
 * GameDocument holds the open game through a shared_ptr and is the path by which its definition,
 * draws, marks and conditions change. Each setter takes the game through MutableGame, reads the
 * value before, applies the change and compares again. Only a real difference writes the
 * definition and emits one signal. Open and Close first write pending typed text, then bump a
 * generation counter that checked GameHandles compare against. Condition changes go through
 * ChangeConditionIf, whose ConditionsNotice announces every mark that moved and then the
 * conditions as a whole.
 */
#include "data/game_document.h"

#include "data/draw_text.h"
#include "data/lottor_data.h"
#include "data/lottor_head.h"
#include "engine/stat.h"

namespace kelton {

GameDocument::GameDocument(QObject* parent) : QObject(parent) {}

GameDocument::~GameDocument() = default;

#if KELTON_CHECKED_GAME_HANDLES
void GameHandle::UsedAfterRelease() const
{
    // qFatal ends the program, reporting the generation the handle was given at beside the
    // document's current one.
    qFatal("GameHandle used after its game was released: handed out at game generation %llu, used at "
           "generation %llu (ask GameDocument::Game() again after a game change)",
           static_cast<unsigned long long>(m_generation),
           static_cast<unsigned long long>(*m_documentGeneration));
}
#endif

void GameDocument::Open(std::shared_ptr<CLottorData> game, int16_t bm)
{
    // The old game is written before m_game is replaced, while it is still reachable.
    WriteBeforeRelease();
    ++m_generation;
    m_game = std::move(game);
    m_unsavedDraws.reset();
    m_definitionTyped = false;
    m_definitionWriteFailed = false;
    m_definitionFaultFile.clear();
    m_definitionFaultReason.clear();
    m_definitionFaultError = 0;
    // A new game starts with an empty bet list sized by bm, direct bets and no target issue (-1).
    m_bets.Reset(bm);
    m_betType = BetType::Direct;
    m_targetIssue = -1;
    m_targetText.clear();
    Q_EMIT betsChanged();
    Q_EMIT betTypeChanged();
    Q_EMIT targetChanged();
}

void GameDocument::Close()
{
    WriteBeforeRelease();
    ++m_generation;
    m_game.reset();
    m_definitionTyped = false;
    m_definitionWriteFailed = false;
    m_definitionFaultFile.clear();
    m_definitionFaultReason.clear();
    m_definitionFaultError = 0;
}

void GameDocument::WriteBeforeRelease()
{
    // Typed text still waiting is written as the game goes. A change whose
    // write failed is tried once more: the user was asked before it is lost
    // (UnsavedDefinition), and what fits now is not lost.
    if (m_game && UnsavedDefinition() && !m_game->FilePath().isEmpty())
        static_cast<void>(m_game->SaveDefinition());
}

GameDocument::DrawsOutcome GameDocument::ReplaceDraws(const DrawList& list)
{
    // The game stays alive through the replacement, whatever happens meanwhile.
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return DrawsOutcome::Refused;
    // An empty list means either that nothing was read (Unread) or that the user cleared the
    // history. Only the second case reaches Add.
    if (list.Draws.empty()) {
        // Nothing could be read: the history stays as it was.
        if (list.Unread) {
            m_unsavedDraws.reset();
            return DrawsOutcome::Refused;
        }
        // The user removed every draw.
        game->Add(std::vector<Draw>{});
    } else if (game->Add(list.Draws) < 1) {
        // No draw fits the game, more draws than a game keeps, or draws
        // the statistics cannot take: the history stays as it was.
        m_unsavedDraws.reset();
        return DrawsOutcome::Refused;
    }
    // UpData's result is taken as "failed". Draws are already in the game's memory by now.
    const bool failed = game->UpData();
    // Draws that could not be written are not the game's: it went back to
    // those of its file, and the edit waits for another try.
    if (failed && game->DrawsRestored())
        m_unsavedDraws = list;
    else
        m_unsavedDraws.reset();
    // This is emitted after any accepted list, failed or not, because the game's draws changed in
    // memory or went back to the file's.
    Q_EMIT drawsReplaced();
    if (!failed)
        return DrawsOutcome::Replaced;
    // A write failure after which the game restored its file's draws gives WriteFailed, and the
    // list waits in m_unsavedDraws. A failure without a restore means the statistics could not be
    // built: StatisticsFailed.
    return game->DrawsRestored() ? DrawsOutcome::WriteFailed : DrawsOutcome::StatisticsFailed;
}

bool GameDocument::StoreDefinition(CLottorData& game)
{
    // A write clears the typed flag whatever its outcome. A game with no file path is never
    // written and reports no failure.
    m_definitionTyped = false;
    if (game.FilePath().isEmpty())
        return false;
    // CLottorData::SaveDefinition returns true on failure, so false here is a successful write,
    // and it clears any fault from an earlier attempt.
    if (!game.SaveDefinition()) {
        m_definitionWriteFailed = false;
        m_definitionFaultFile.clear();
        m_definitionFaultReason.clear();
        m_definitionFaultError = 0;
        return false;
    }
    // The fault is recorded on each failure, but definitionNotSaved is emitted only for the first
    // of a run of failures. StoreDefinition returns true when the write failed.
    const bool failedBefore = std::exchange(m_definitionWriteFailed, true);
    m_definitionFaultFile = game.Fault().File;
    m_definitionFaultReason = game.Fault().Reason;
    m_definitionFaultError = game.Fault().Error;
    if (!failedBefore)
        Q_EMIT definitionNotSaved();
    return true;
}

void GameDocument::DefinitionChanged(CLottorData& game, DefinitionWrite write)
{
    // Now writes at once. Otherwise the change is only flagged, and it is written later by
    // SaveDefinition or when the game is released.
    if (write == DefinitionWrite::Now)
        StoreDefinition(game);
    else if (!game.FilePath().isEmpty())
        m_definitionTyped = true;
}

bool GameDocument::SaveDefinition()
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    // Nothing is written unless something is unsaved. The result is StoreDefinition's, true
    // meaning the write failed.
    return game && UnsavedDefinition() && StoreDefinition(*game);
}

bool GameDocument::RebuildStatistics()
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return false;
    // ReStat's result is returned as the failure flag. statisticsRebuilt is emitted either way,
    // since the statistics were touched.
    const bool failed = game->ReStat();
    Q_EMIT statisticsRebuilt();
    return failed;
}

int16_t GameDocument::Mark(int16_t pos, int16_t ball) const
{
    const GameHandle game = Game();
    // Without a game every cell reads 0.
    return game ? game->SelectBall(pos, ball) : int16_t(0);
}

void GameDocument::SetMark(int16_t pos, int16_t ball, int16_t flag)
{
    // A cell the game does not have reads 0 and refuses the flag.
    const std::shared_ptr<CLottorData> game = MutableGame();
    // std::as_const picks the reading overload. An equal flag stops here, and a refused one emits
    // nothing.
    if (game && std::as_const(*game).SelectBall(pos, ball) != flag && game->SelectBall(pos, ball, flag))
        Q_EMIT markChanged(pos, ball);
}

void GameDocument::ToggleMark(int16_t pos, int16_t ball)
{
    if (const std::shared_ptr<CLottorData> game = MutableGame(); game && game->AutoSelectBall(pos, ball))
        Q_EMIT markChanged(pos, ball);
}

GameOptions GameDocument::Options() const
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    // With no game, the defaults are shown.
    return game ? ReadGameOptions(game->HeadData) : DefaultGameOptions();
}

void GameDocument::SetOptions(const GameOptions& options)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    const GameOptions before = ReadGameOptions(game->HeadData);
    WriteGameOptions(game->HeadData, options);
    // WriteGameOptions may normalise what it is given. Comparing what is read back, rather than
    // the request, keeps a no-op request from writing the definition.
    if (ReadGameOptions(game->HeadData) != before) {
        StoreDefinition(*game);
        Q_EMIT optionsChanged();
    }
}

void GameDocument::RepairPeriods()
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    const GameOptions before = ReadGameOptions(game->HeadData);
    // Only a repair that actually changed some option is written and announced.
    RepairGamePeriods(game->HeadData);
    if (ReadGameOptions(game->HeadData) != before) {
        StoreDefinition(*game);
        Q_EMIT optionsChanged();
    }
}

void GameDocument::SetNumberFormats(const QStringList& formats)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    CLottorHead& head = game->HeadData;
    bool changed = false;
    // Only the first min(kFormatCount, formats.size()) formats are set. Missing entries keep their
    // text, and extra ones are ignored.
    for (int16_t i = 0; i < CLottorHead::kFormatCount && i < formats.size(); ++i) {
        const QString before = head.NumFormatStr(i);
        head.SetNumFormatStr(i, formats[i]);
        // Each format is compared after the setter has stored it, so text the head changes on
        // storing is judged as stored.
        changed = changed || head.NumFormatStr(i) != before;
    }
    if (changed) {
        StoreDefinition(*game);
        Q_EMIT numberFormatsChanged();
    }
}

std::vector<GameDocument::DrawSource> GameDocument::DrawSources() const
{
    std::vector<DrawSource> sources;
    if (const GameHandle game = Game()) {
        const CLottorHead& head = game->HeadData;
        // Every source slot is listed, empty or not, so the result has kSourceCount entries
        // whenever a game is open.
        for (int16_t i = 0; i < CLottorHead::kSourceCount; ++i)
            sources.push_back({head.WwwNumCaption(i), head.WwwNumLink(i), head.WwwNumFormat(i)});
    }
    return sources;
}

void GameDocument::SetDrawSources(const std::vector<DrawSource>& sources)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    // The snapshot is taken through DrawSources before anything is set. It is compared as a whole
    // afterwards, so one signal covers every slot.
    const std::vector<DrawSource> before = DrawSources();
    CLottorHead& head = game->HeadData;
    for (int16_t i = 0; i < CLottorHead::kSourceCount && static_cast<size_t>(i) < sources.size(); ++i) {
        const DrawSource& source = sources[static_cast<size_t>(i)];
        head.SetWwwNumCaption(i, source.Caption);
        head.SetWwwNumLink(i, source.Link);
        head.SetWwwNumFormat(i, source.Format);
    }
    if (DrawSources() != before) {
        StoreDefinition(*game);
        Q_EMIT drawSourcesChanged();
    }
}

void GameDocument::SetPrize(int16_t x, Currency value, DefinitionWrite write)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    // Only the WinMod(x, 0, 1) cell is handled here. The caller's DefinitionWrite decides whether
    // it is written now or flagged as typed.
    const Currency before = game->HeadData.WinMod(x, 0, 1);
    game->HeadData.SetWinMod(x, 0, 1, value);
    if (game->HeadData.WinMod(x, 0, 1) != before) {
        DefinitionChanged(*game, write);
        Q_EMIT prizeChanged(x);
    }
}

bool GameDocument::AddFormulaGroup(const QString& name, const std::vector<FormulaRecord>& formulas,
                                   std::vector<int16_t>* added)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    // A refused group adds nothing and returns false. A formula the head refuses is left out, yet
    // the group still counts as added.
    if (!game || !AddWayGroupWith(game->HeadData, name, formulas, added))
        return false;
    StoreDefinition(*game);
    // The new group is the last one, at WayGroupCount() - 1.
    Q_EMIT formulaGroupChanged(static_cast<int16_t>(game->HeadData.WayGroupCount() - 1));
    return true;
}

void GameDocument::RenameFormulaGroup(int16_t group, const QString& name)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return;
    CLottorHead& head = game->HeadData;
    const QString before = head.WayGroupGet(group);
    head.WayGroupSet(group, name);
    if (head.WayGroupGet(group) != before) {
        StoreDefinition(*game);
        Q_EMIT formulaGroupChanged(group);
    }
}

bool GameDocument::DeleteFormulaGroup(int16_t group)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return false;
    CLottorHead& head = game->HeadData;
    // Deleting empties a group in place, so only a group that still had a name is a change. An
    // already-empty one returns WayGroupDel's result without a write or signal.
    const bool named = !head.WayGroupGet(group).isEmpty();
    if (!head.WayGroupDel(group))
        return false;
    if (named) {
        StoreDefinition(*game);
        Q_EMIT formulaGroupChanged(group);
    }
    return true;
}

bool GameDocument::AddFormula(int16_t group, const FormulaRecord& formula)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return false;
    CLottorHead& head = game->HeadData;
    // The group range is checked here before WayAdd is asked.
    if (group < 0 || group >= head.WayGroupCount() ||
        !head.WayAdd(group, formula.Name, formula.Formula, formula.ConsultIndex, formula.Consult))
        return false;
    StoreDefinition(*game);
    // An added row is always appended, so its index is WayCount() - 1.
    Q_EMIT formulaChanged(static_cast<int16_t>(head.WayCount() - 1));
    return true;
}

void GameDocument::SetFormulaField(int16_t row, int16_t kind, const QString& text, DefinitionWrite write)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    // The row is range-checked before Ways() is indexed.
    if (!game || row < 0 || row >= game->HeadData.WayCount())
        return;
    CLottorHead& head = game->HeadData;
    const Way before = head.Ways().Ways()[static_cast<size_t>(row)];
    head.WaySet(row, kind, text);
    // The whole row is compared because WaySet cleans and trims kinds 2 and 4. Text that cleans to
    // the stored value therefore changes nothing and emits nothing.
    if (head.Ways().Ways()[static_cast<size_t>(row)] != before) {
        DefinitionChanged(*game, write);
        Q_EMIT formulaChanged(row);
    }
}

bool GameDocument::DeleteFormula(int16_t row)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    if (!game)
        return false;
    CLottorHead& head = game->HeadData;
    // A row equal to Way{} (all five fields empty) is already deleted. Deleting it again returns
    // WayDel's result but writes nothing.
    const bool live =
        row >= 0 && row < head.WayCount() && head.Ways().Ways()[static_cast<size_t>(row)] != Way{};
    if (!head.WayDel(row))
        return false;
    if (live) {
        StoreDefinition(*game);
        Q_EMIT formulaChanged(row);
    }
    return true;
}

void GameDocument::SetBetType(BetType type)
{
    if (type == m_betType)
        return;
    m_betType = type;
    Q_EMIT betTypeChanged();
}

void GameDocument::SetTargetIssue(int32_t index, const QString& text)
{
    // -1, as set by Open, is the lowest value allowed.
    Q_ASSERT(index >= -1);
    if (index == m_targetIssue && text == m_targetText)
        return;
    m_targetIssue = index;
    m_targetText = text;
    Q_EMIT targetChanged();
}

template <class Differs, class Change>
void GameDocument::ChangeConditionIf(Differs&& differs, Change&& change)
{
    const std::shared_ptr<CLottorData> game = MutableGame();
    // The test runs on the const game. Only when it reports a difference is a ConditionsNotice
    // built.
    if (!game || !std::forward<Differs>(differs)(std::as_const(*game)))
        return;
    // The notice must exist before the change so that it keeps the marks as they were. Its
    // destructor, at the end of this scope, announces what moved.
    const ConditionsNotice notice(*this);
    std::forward<Change>(change)(notice.Game());
}

namespace {

// The stored condition slot of a view, or nullptr when the game has no such
// view or slot.
const CStat* ConditionView(const CLottorData& game, int16_t view, int16_t slot)
{
    const CStat* stat = game.StatView(view);
    // Because the test returns false for any view or slot out of range, the change lambdas can
    // dereference StatView(view) without checking.
    return stat && slot >= 0 && slot < stat->ConditionCount() ? stat : nullptr;
}

// The switch of a tolerance, as the game (const or not) holds it.
template <class Game> auto& ToleranceSwitch(Game& game, GameDocument::Tolerance which)
{
    // As a template taking the game const or not, one function gives a readable switch to the
    // tests and a writable one to the changes.
    return which == GameDocument::Tolerance::Total ? game.ShrinkAllErrSel : game.ShrinkOtherErrSel;
}

// The switch of an other filter: whether it takes part, or whether its
// failure is tolerated.
template <class Game> auto& OtherFilterSwitch(Game& game, GameDocument::OtherFilter which, bool tolerated)
{
    switch (which) {
    case GameDocument::OtherFilter::Match:
        return tolerated ? game.FilterMatch.ErrSel : game.FilterMatch.Sel;
    case GameDocument::OtherFilter::History:
        return tolerated ? game.FilterHistory.ErrSel : game.FilterHistory.Sel;
    case GameDocument::OtherFilter::Gather:
        // Gather breaks out to the final return, so every enumerator, and any other value, yields
        // a switch.
        break;
    }
    return tolerated ? game.FilterGather.ErrSel : game.FilterGather.Sel;
}

} // namespace

void GameDocument::SetConditionOn(int16_t view, int16_t slot, int16_t on)
{
    ChangeConditionIf(
        [&](const CLottorData& game) {
            const CStat* stat = ConditionView(game, view, slot);
            return stat && stat->ShrinkSel(slot) != on;
        },
        [&](CLottorData& game) { game.StatView(view)->SetShrinkSel(slot, on); });
}

void GameDocument::SetConditionTolerated(int16_t view, int16_t slot, int16_t tolerated)
{
    ChangeConditionIf(
        [&](const CLottorData& game) {
            const CStat* stat = ConditionView(game, view, slot);
            return stat && stat->ShrinkErr(slot) != tolerated;
        },
        [&](CLottorData& game) { game.StatView(view)->SetShrinkErr(slot, tolerated); });
}

void GameDocument::SetConditionValues(int16_t view, int16_t slot, const ValueSet& values)
{
    ChangeConditionIf(
        [&](const CLottorData& game) {
            const CStat* stat = ConditionView(game, view, slot);
            // A stored count that no longer matches the values also counts as a difference, so the
            // change runs and sets both.
            return stat && (stat->ShrinkVal(slot) != values || stat->ShrinkValUbound(slot) != values.Count());
        },
        [&](CLottorData& game) { game.StatView(view)->SetShrinkVal(slot, values); });
}

void GameDocument::SetToleranceOn(Tolerance which, int16_t on)
{
    ChangeConditionIf([&](const CLottorData& game) { return ToleranceSwitch(game, which) != on; },
                      [&](CLottorData& game) { ToleranceSwitch(game, which) = on; });
}

void GameDocument::SetToleranceValues(Tolerance which, const ValueSet& values)
{
    // Both selectors are generic over the game's constness, returning const references in the test
    // and writable ones in the change.
    const auto set = [which](auto& game) -> auto&
    {
        return which == Tolerance::Total ? game.ShrinkAllErrVal : game.ShrinkOtherErrVal;
    };
    const auto count = [which](auto& game) -> auto&
    {
        return which == Tolerance::Total ? game.ShrinkAllErrValUbound : game.ShrinkOtherErrValUbound;
    };
    ChangeConditionIf(
        [&](const CLottorData& game) { return set(game) != values || count(game) != values.Count(); },
        [&](CLottorData& game) {
            set(game) = values;
            // The count is narrowed to int16_t when stored.
            count(game) = static_cast<int16_t>(values.Count());
        });
}

void GameDocument::SetOtherFilterOn(OtherFilter which, int16_t on)
{
    ChangeConditionIf([&](const CLottorData& game) { return OtherFilterSwitch(game, which, false) != on; },
                      [&](CLottorData& game) { OtherFilterSwitch(game, which, false) = on; });
}

void GameDocument::SetOtherFilterTolerated(OtherFilter which, int16_t tolerated)
{
    ChangeConditionIf(
        [&](const CLottorData& game) { return OtherFilterSwitch(game, which, true) != tolerated; },
        [&](CLottorData& game) { OtherFilterSwitch(game, which, true) = tolerated; });
}

// The marks are kept as they stand before the change, for the destructor to compare. The
// constructor dereferences m_game, so a game must be open, which ChangeConditionIf has checked.
GameDocument::ConditionsNotice::ConditionsNotice(GameDocument& doc)
    : m_doc(doc), m_game(doc.MutableGame()), m_main(m_game->SelBc()), m_secondary(m_game->SelMr())
{
}

GameDocument::ConditionsNotice::~ConditionsNotice()
{
    CLottorData& game = *m_game;
    const int16_t bcMain = game.HeadData.BcMain;
    // Main rows are positions 0..BcMain; secondary row r is position
    // BcMain + r (its row 0 is never addressed).
    const auto announce = [this](const std::vector<std::vector<int16_t>>& before,
                                 const std::vector<std::vector<int16_t>>& after, size_t firstRow,
                                 int16_t offset) {
        // Only rows and columns present both before and after are compared. A row or column that
        // appeared or vanished is not announced.
        for (size_t r = firstRow; r < before.size() && r < after.size(); ++r) {
            for (size_t v = 0; v < before[r].size() && v < after[r].size(); ++v) {
                if (before[r][v] != after[r][v])
                    Q_EMIT m_doc.markChanged(static_cast<int16_t>(r + static_cast<size_t>(offset)),
                                             static_cast<int16_t>(v));
            }
        }
    };
    announce(m_main, game.SelBc(), 0, 0);
    // With BcMain 5, secondary row 2 is announced as position 7.
    announce(m_secondary, game.SelMr(), 1, bcMain);
    // The overall signal comes last, after every markChanged.
    Q_EMIT m_doc.conditionsChanged();
}

} // namespace kelton
