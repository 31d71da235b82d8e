#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/bet_list.h"
#include "data/currency.h"
#include "data/draw_text.h"
#include "data/formula_store.h"
#include "data/game_conditions.h"
#include "data/game_options.h"
#include "data/value_set.h"

namespace kelton {

class CLottorData;
struct DrawList;
class GameDocument;

// Where Q_ASSERT checks (a debug build; the sanitizer build, which defines
// QT_FORCE_ASSERTS), a handle checks at each use that its game is still
// the open one; elsewhere it is a plain pointer.
#if !defined(QT_NO_DEBUG) || defined(QT_FORCE_ASSERTS)
#define KELTON_CHECKED_GAME_HANDLES 1
#else
#define KELTON_CHECKED_GAME_HANDLES 0
#endif

// The open game to read, for the code at hand only: a handle that owns
// nothing and can be neither copied nor moved, so that nothing keeps it
// (or the game through it) past the call it was asked for in; a game change
// lets the old game go whatever handles were asked for before. Ask the
// document again (GameDocument::Game()) each time. Empty while no game is
// open. A handle used after a game change (another game opened, or the
// game closed) stops the program at that use where handles are checked
// (KELTON_CHECKED_GAME_HANDLES), naming itself and the game generations it
// was handed out at and used at.
class GameHandle {
public:
    // No game.
    GameHandle() = default;
    GameHandle(const GameHandle&) = delete;
    GameHandle& operator=(const GameHandle&) = delete;

    explicit operator bool() const { return Checked() != nullptr; }
    const CLottorData& operator*() const { return *Checked(); }
    const CLottorData* operator->() const { return Checked(); }
    const CLottorData* get() const { return Checked(); }

private:
    friend class GameDocument;
#if KELTON_CHECKED_GAME_HANDLES
    // generation: the document's count of game changes, read at each use.
    GameHandle(const CLottorData* game, const uint64_t* generation)
        : m_game(game), m_documentGeneration(generation), m_generation(*generation)
    {
    }
    const CLottorData* Checked() const
    {
        if (m_documentGeneration && *m_documentGeneration != m_generation)
            UsedAfterRelease();
        return m_game;
    }
    // Stops the program (qFatal) with what went wrong.
    [[noreturn]] void UsedAfterRelease() const;

    const CLottorData* m_game = nullptr;
    const uint64_t* m_documentGeneration = nullptr; // null: no document's (the empty handle)
    uint64_t m_generation = 0;                      // the document's when handed out
#else
    GameHandle(const CLottorData* game, const uint64_t*) : m_game(game) {}
    const CLottorData* Checked() const
    {
        return m_game;
    }

    const CLottorData* m_game = nullptr;
#endif
};

// The open game as the windows share it: the game itself (its draws, its
// statistics views with their conditions, its tolerances and its marks)
// and the filter session (the bet list, the bet type the filter window
// offers, the target issue). Whatever several windows show changes only
// through the functions here, and each kind of change is announced by a
// signal: a window subscribes to what it shows and repaints itself, and
// nobody tells another window what to repaint.
class GameDocument : public QObject {
    Q_OBJECT

public:
    explicit GameDocument(QObject* parent = nullptr);
    ~GameDocument() override;

    // ---- the game ---------------------------------------------------------
    // The open game, to read (empty when none is open). The document owns
    // the game and changes it only through the operations below: nothing
    // outside it holds the game, or a pointer to change it through.
    GameHandle Game() const { return GameHandle(m_game.get(), &m_generation); }
    // Makes game the open game (nullptr: none), letting the one before go:
    // a change of its definition not yet in its data file is written first
    // (see SaveDefinition; a failure is not announced, the game goes). The
    // filter session starts afresh: an empty bet list for positions 0..bm,
    // direct bets offered, no target issue; no unsaved draws or definition
    // are left over from the game before. Announces the bets, the bet type
    // and the target.
    void Open(std::shared_ptr<CLottorData> game, int16_t bm);
    // Lets the open game go (the end of the run), writing first what Open
    // writes of it: no game is open after, and nothing is announced.
    void Close();

    // ---- draws ------------------------------------------------------------
    // What a replacement of the draws came to.
    enum class DrawsOutcome { Replaced, Refused, WriteFailed, StatisticsFailed };
    // Replaces the open game's draws with those of a draw list as the draw
    // editor hands it back (a list without draws and without unread lines
    // empties the history), writes them, brings the statistics views up to
    // date and announces drawsReplaced. Refused, with nothing changed or
    // announced, when the list's lines read as no draw (Unread), the game
    // keeps none of its draws, the list holds more draws than a game keeps
    // or the statistics cannot take the draws (the game's StatsRefusal()
    // says why, and nothing was written), and without a game. WriteFailed
    // when the draws could not be written (the game's Fault() says which
    // file and why): the game keeps the draws its file holds, and the list
    // is kept as UnsavedDraws. StatisticsFailed when the draws were written
    // and their statistics could not be. Both are announced too.
    DrawsOutcome ReplaceDraws(const DrawList& list);
    // The draw list of the last replacement whose draws could not be
    // written: the user's edit, which the draw editor offers again so that
    // it can be written once there is room. None once a replacement is
    // written or refused, the edit is discarded, or another game opens.
    const std::optional<DrawList>& UnsavedDraws() const { return m_unsavedDraws; }
    void DiscardUnsavedDraws() { m_unsavedDraws.reset(); }

    // Regenerates the open game's statistics from its draws and announces
    // it (also when the files could not be written: the views in memory
    // are rebuilt). True when writing failed; false without a game.
    [[nodiscard]] bool RebuildStatistics();

    // ---- marks ("下期" selections) ------------------------------------------
    // The mark of value ball at position pos (0 off, -1 on); 0 without a
    // game or out of range.
    int16_t Mark(int16_t pos, int16_t ball) const;
    // Stores flag / flips the mark between 0 and -1, and announces the
    // cell; out of range (or without a game) nothing changes and nothing
    // is announced.
    void SetMark(int16_t pos, int16_t ball, int16_t flag);
    void ToggleMark(int16_t pos, int16_t ball);

    // ---- the definition on disk ----------------------------------------------
    // Every operation below that changes the open game's definition (its
    // options, number formats, download sources, prizes and formulas)
    // writes it into the game's data file at once, but for text the user is
    // typing (DefinitionWrite::WhenFinished: a formula in the editor, an
    // amount in the prize table). A typed change goes into the game at once,
    // so that every reader sees it, and waits to be written: the window
    // writes it by SaveDefinition when the user finishes with the text (one
    // write for the text, none per key), and the document before it lets
    // the game go (Open, Close). Every write writes the whole definition,
    // the changes still waiting included.
    //
    // A write that fails leaves the change in the game, marked not saved,
    // and is announced by definitionNotSaved when the write before it had
    // not failed; the next write of the definition, by a change or by
    // SaveDefinition, writes the earlier changes too. A game without a data
    // file keeps its definition in memory only.
    enum class DefinitionWrite {
        Now,          // written as it is made
        WhenFinished, // typed: written by SaveDefinition
    };
    // The definition holds changes its data file does not: typed and not
    // yet written, or whose write failed.
    bool UnsavedDefinition() const { return m_definitionTyped || m_definitionWriteFailed; }
    // The data file the last failed write of the definition could not
    // write, why, and errno where the system said why (FileFault); empty
    // while no write has failed since the last that succeeded.
    const QString& DefinitionFaultFile() const { return m_definitionFaultFile; }
    const QString& DefinitionFaultReason() const { return m_definitionFaultReason; }
    int DefinitionFaultError() const { return m_definitionFaultError; }
    // Writes the definition when it holds changes its data file does not
    // (UnsavedDefinition); true when it cannot be written (announced as a
    // change's failure is), false when written or nothing waits.
    [[nodiscard]] bool SaveDefinition();

    // ---- display options ----------------------------------------------------
    // The open game's display options (the periods, the list direction and
    // the colours of its definition); the defaults without a game.
    GameOptions Options() const;
    // Writes options into the open game's definition and announces
    // optionsChanged when the options read back differ; nothing without a
    // game.
    void SetOptions(const GameOptions& options);
    // Puts periods outside 1..200 back to their defaults in the open game's
    // definition, announcing optionsChanged when one was.
    void RepairPeriods();

    // ---- number formats and draw sources -------------------------------------
    // Stores the open game's number formats 0..n-1 (n at most
    // CLottorHead::kFormatCount) where each fits the game (one that does not
    // keeps the one before) and announces numberFormatsChanged when any
    // changed; nothing without a game.
    void SetNumberFormats(const QStringList& formats);
    // A download source of draws: its caption, its address and the number
    // format of its page.
    struct DrawSource {
        QString Caption;
        QString Link;
        QString Format;
        bool operator==(const DrawSource&) const = default;
    };
    // The open game's download sources 0..CLottorHead::kSourceCount-1;
    // none without a game.
    std::vector<DrawSource> DrawSources() const;
    // Stores sources 0..n-1 (n at most kSourceCount) and announces
    // drawSourcesChanged when any changed; nothing without a game.
    void SetDrawSources(const std::vector<DrawSource>& sources);

    // ---- the prize table -----------------------------------------------------
    // Stores the prize of a bet that matches x main numbers and none of the
    // secondary ones (CLottorHead::SetWinMod; zero clears it) and announces
    // prizeChanged(x) when it differs; nothing for a row the game does not
    // have, a negative prize or without a game.
    void SetPrize(int16_t x, Currency value, DefinitionWrite write = DefinitionWrite::Now);

    // ---- formulas ------------------------------------------------------------
    // The open game's formula store (CLottorHead::Ways) changes here only.
    // A group is announced by formulaGroupChanged(group), a row by
    // formulaChanged(row), once per operation that changed it and never for
    // one that changed nothing; a refused operation (the store refuses, an
    // index out of range, no game) changes and announces nothing. Whether
    // the game's data file can hold the change is the caller's question
    // (WayChangeFits) before it asks.

    // Adds a group named name holding formulas in order (an empty group
    // without them) and announces the group. False when the store refuses
    // the group; a formula the store refuses is left out. added, when
    // given, receives the rows added.
    bool AddFormulaGroup(const QString& name, const std::vector<FormulaRecord>& formulas = {},
                         std::vector<int16_t>* added = nullptr);
    // Renames group (FormulaStore::WayGroupSet: blanks trimmed, an empty
    // name refused).
    void RenameFormulaGroup(int16_t group, const QString& name);
    // Deletes group (its name emptied, its index kept). True for a group
    // in range, as the store answers, even one deleted before.
    bool DeleteFormulaGroup(int16_t group);
    // Adds a formula row to group, with the row as the store keeps it. The
    // group must be one the store has. True when it was added.
    bool AddFormula(int16_t group, const FormulaRecord& formula);
    // Stores text as field kind (FormulaStore::WaySet) of row.
    void SetFormulaField(int16_t row, int16_t kind, const QString& text,
                         DefinitionWrite write = DefinitionWrite::Now);
    // Deletes row (its fields emptied, its index kept). True for a row in
    // range, as the store answers, even one deleted before.
    bool DeleteFormula(int16_t row);

    // ---- conditions and tolerances ------------------------------------------
    // Each setter below stores one switch or value set of the open game's
    // filter conditions and announces conditionsChanged (and the marks it
    // moved) when the stored value differs; an unchanged value, a view or
    // slot the game does not have, or no game changes and announces nothing.
    // A switch is stored as given (1 on, 0 off); a value set with its range
    // count.

    // Condition slot (condition_slots.h) of statistics view view: whether
    // it takes part in a run, whether a miss is tolerated, its values. The
    // view's own tolerance is its slot Slot::Tolerance(BcMain).
    void SetConditionOn(int16_t view, int16_t slot, int16_t on);
    void SetConditionTolerated(int16_t view, int16_t slot, int16_t tolerated);
    void SetConditionValues(int16_t view, int16_t slot, const ValueSet& values);
    // The total tolerance over all views, and the other filters' tolerance.
    enum class Tolerance { Total, OtherFilters };
    void SetToleranceOn(Tolerance which, int16_t on);
    void SetToleranceValues(Tolerance which, const ValueSet& values);
    // Whether an other filter takes part in a run, and whether its failure
    // counts as one tolerated miss.
    enum class OtherFilter { Match, History, Gather };
    void SetOtherFilterOn(OtherFilter which, int16_t on);
    void SetOtherFilterTolerated(OtherFilter which, int16_t tolerated);

    // Runs change over what the open game's conditions are made of (a
    // GameConditions: the conditions of its views, its tolerances, its
    // other filters and its marks; the rest of the game to read only), then
    // announces the conditions and every mark change made meanwhile.
    // Answers what change answers. Only while a game is open.
    template <class Change> decltype(auto) ChangeConditions(Change&& change);

    // ---- the filter session -------------------------------------------------
    const BetList& Bets() const { return m_bets; }
    // Runs change over the bet list, then announces the bets. Answers what
    // change answers. The list counts as changed since it was last saved
    // when change changed its live bets (BetList::LiveRevision): a run that
    // removes nothing, a compaction or an undo with nothing to undo leaves
    // a saved list saved.
    template <class Change> decltype(auto) ChangeBets(Change&& change);
    // The list holds bets made or changed (filtered, edited, undone, ...)
    // since it was last saved to or read from a bet file: they are lost
    // when another game opens or the program ends. An empty list, a fresh
    // session's, or one just saved or read holds none.
    bool UnsavedBets() const { return m_betsChanged && m_bets.BetCount() > 0; }
    // The list as it stands has just been saved to or read from a bet file.
    void BetsSaved() { m_betsChanged = false; }

    // The bet type the filter window offers for the next bets and runs;
    // direct bets let every condition take part, the group types only the
    // group-bet indicators.
    BetType OfferedBetType() const { return m_betType; }
    bool DirectBets() const { return m_betType == BetType::Direct; }
    void SetBetType(BetType type);

    // The target issue of the filter run and the condition hints: an index
    // into the draws, or their count for "下期"; -1 (and an empty text)
    // while none is chosen.
    int32_t TargetIssue() const { return m_targetIssue; }
    // The chosen issue as the filter window lists it (an issue number or
    // "下期").
    const QString& TargetIssueText() const { return m_targetText; }
    void SetTargetIssue(int32_t index, const QString& text);

Q_SIGNALS:
    // The open game's statistics views were rebuilt from its draws.
    void statisticsRebuilt();
    // The open game's draws were replaced (and its views brought up to date
    // with them).
    void drawsReplaced();
    // The mark of value ball at position pos changed.
    void markChanged(int16_t pos, int16_t ball);
    // The open game's number formats changed.
    void numberFormatsChanged();
    // The open game's download sources changed.
    void drawSourcesChanged();
    // The prize of row x of the open game's prize table changed.
    void prizeChanged(int16_t x);
    // The open game's display options changed.
    void optionsChanged();
    // A change of the open game's definition could not be written
    // (DefinitionFaultFile and DefinitionFaultReason say where and why).
    void definitionNotSaved();
    // Group group of the open game's formulas was added (with the rows it
    // was added with), renamed or deleted.
    void formulaGroupChanged(int16_t group);
    // Row row of the open game's formulas was added, edited or deleted.
    void formulaChanged(int16_t row);
    // A condition, a tolerance or an other filter of the open game changed.
    void conditionsChanged();
    // The bet list changed (bets, steps or type).
    void betsChanged();
    // The offered bet type changed.
    void betTypeChanged();
    // The target issue changed.
    void targetChanged();

private:
    // The tests' door to the open game (tests/support/open_game.h).
    friend struct GameDocumentTestAccess;

    // The open game to change, for the operations above only; it stays
    // alive through the operation whatever happens meanwhile.
    std::shared_ptr<CLottorData> MutableGame() const { return m_game; }
    // Runs change under a ConditionsNotice when differs(game) says the
    // stored value is not the one change stores (game_document.cpp).
    template <class Differs, class Change> void ChangeConditionIf(Differs&& differs, Change&& change);
    // Writes the definition of game after a change of it; true when the
    // write failed (see UnsavedDefinition).
    bool StoreDefinition(CLottorData& game);
    // A change of game's definition made: written now, or marked typed.
    void DefinitionChanged(CLottorData& game, DefinitionWrite write);
    // Writes what the open game's definition holds that its file does not,
    // as the game goes; nothing is announced.
    void WriteBeforeRelease();

    // Notes the marks before a change and announces the conditions and the
    // marks that differ after it, on every way out.
    class ConditionsNotice {
    public:
        explicit ConditionsNotice(GameDocument& doc);
        ~ConditionsNotice();
        ConditionsNotice(const ConditionsNotice&) = delete;
        ConditionsNotice& operator=(const ConditionsNotice&) = delete;
        CLottorData& Game() const { return *m_game; }

    private:
        GameDocument& m_doc;
        std::shared_ptr<CLottorData> m_game;
        std::vector<std::vector<int16_t>> m_main;
        std::vector<std::vector<int16_t>> m_secondary;
    };
    // Announces the bets, and notes them unsaved when their live bets
    // changed, on every way out.
    class BetsNotice {
    public:
        explicit BetsNotice(GameDocument& doc) : m_doc(doc), m_before(doc.m_bets.LiveRevision()) {}
        ~BetsNotice()
        {
            if (m_doc.m_bets.LiveRevision() != m_before)
                m_doc.m_betsChanged = true;
            Q_EMIT m_doc.betsChanged();
        }
        BetsNotice(const BetsNotice&) = delete;
        BetsNotice& operator=(const BetsNotice&) = delete;

    private:
        GameDocument& m_doc;
        uint64_t m_before;
    };

    std::shared_ptr<CLottorData> m_game;
    // Counts the game changes (Open, Close): a handle handed out before the
    // last one is stale.
    uint64_t m_generation = 0;
    std::optional<DrawList> m_unsavedDraws;
    bool m_definitionTyped = false;       // typed changes not yet written
    bool m_definitionWriteFailed = false; // the last write of the definition failed
    QString m_definitionFaultFile;
    QString m_definitionFaultReason;
    int m_definitionFaultError = 0;
    BetList m_bets;
    bool m_betsChanged = false; // since the list was last saved or read
    BetType m_betType = BetType::Direct;
    int32_t m_targetIssue = -1;
    QString m_targetText;
};

template <class Change> decltype(auto) GameDocument::ChangeConditions(Change&& change)
{
    Q_ASSERT(m_game); // conditions belong to an open game; callers check
    const ConditionsNotice notice(*this);
    GameConditions conditions(notice.Game());
    return std::forward<Change>(change)(conditions);
}

template <class Change> decltype(auto) GameDocument::ChangeBets(Change&& change)
{
    const BetsNotice notice(*this);
    return std::forward<Change>(change)(m_bets);
}

} // namespace kelton
