#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include <QIcon>
#include <QString>

#include "formula/way.h"
#include "formula/way_run.h"
#include "host/ui/child_form.h"

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelton {

struct AppState;
class GameDocument;
class GameHandle;

class CLottorData;
class CMsg;
class IWayHistory;
class QvxChart;
struct WayHelp;
struct WayLayout;

// The controls of the formula window, each named as its object: the hit
// chart, the formula tree with its buttons, the two tabs with the consult
// list, the editor, the period list with the run button, and the message
// box of help and results. The window builds and owns them; tests drive
// them from here.
struct WayControls {
    QvxChart* chMain = nullptr;
    QWidget* PicReSize = nullptr;
    QTreeWidget* TreWay = nullptr;
    QPushButton* CmdWayAdd = nullptr;
    QPushButton* cmdGroupAdd = nullptr;
    QPushButton* cmdChangName = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdSave = nullptr;
    QTabBar* TabWay = nullptr;
    QLabel* picWayMsg = nullptr;
    QComboBox* cboConsult = nullptr;
    QPlainTextEdit* txtWay = nullptr;
    QComboBox* cboCount = nullptr;
    QPushButton* cmdView = nullptr;
    QPlainTextEdit* TxtMsg = nullptr;
};

// The formula window "选号杀号公式工具": the current game's formulas as a tree
// of groups and formulas, an editor of the selected formula's selection
// formula (tab "选值") and consult formula (tab "参照", with the consult
// list), live help on what the caret stands in, the run of a formula over
// the last periods with its hit chart, and the import and export of one
// group as a formula file.
//
// Everything typed goes into the game definition at once, and is written to
// the game's data file when the user finishes with it: the editor left,
// another formula, group or tab chosen, a run, the window closed. One
// instance serves the game; closing it only hides it, and it is unloaded
// with the other child windows (game change, exit), after which the next
// ShowForm makes it anew over the then current game.
class FWay : public CChildForm {
    Q_OBJECT

public:
    // The formulas of doc's open game; doc outlives the window.
    explicit FWay(GameDocument& doc, QWidget* parent = nullptr);
    ~FWay() override;

    // Refills the period list from the draw count: the entry chosen before
    // stays chosen while it exists, otherwise the last one is chosen.
    void RefreshForm();

    // The window's controls, each named as its object.
    const WayControls& Controls() const { return m_ui; }

    bool IsBusy() const { return m_isBusy; }
    // The texts of the last run; empty after a run that showed no results.
    const WayResults& mWayResult() const { return m_wayResult; }
    // The tab shown, 1 or 2.
    int CurrentTab() const;

    // How long a run goes before it shows the progress bar.
    static constexpr int kProgressDelayMs = 250;
    // Another delay, for tests (0: every run shows the bar).
    void SetProgressDelay(int ms) { m_progressDelayMs = ms; }

    QSize sizeHint() const override;
    // The window opens with the keyboard in its tree of formulas.
    QWidget* FirstControl() const override;
    // The narrowest the window lays its panel out, in twips.
    static constexpr int kMinWidth = 9000;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Writes what was typed, then closes (hides or unloads) the window.
    void closeEvent(QCloseEvent* event) override;

private:
    // The user's commands, as the buttons, the tree and the lists run them.
    void CmdWayAdd_Click();
    void cmdGroupAdd_Click();
    // Starts editing the selected node's name in the tree.
    void cmdChangName_Click();
    void cmdDel_Click();
    void cmdOpen_Click();
    void cmdSave_Click();
    void cmdView_Click() { RunWay(); }
    // A click on a node: a group opens or closes; then the editor is filled
    // and the formula run.
    void TreWay_NodeClick(QTreeWidgetItem* node);
    // The end of a name edit with a new text; false cancels it (the node
    // keeps its name).
    bool TreWay_AfterLabelEdit(QTreeWidgetItem* node, const QString& newText);
    // A page of the editor opened (a click on its tab or the page keys).
    void TabWay_Click();
    // A choice in the consult list by the user.
    void cboConsult_Click(int index);
    // A change of the editor's text: stored, then the help follows the caret.
    void txtWay_Change();
    // The user has finished with what he typed: it is written to the game's
    // data file (a failure is told by the main window, once).
    void FinishTyping();
    // Fills the editor for the selected node and tab.
    void RefreshWayEditor();
    // Runs the selected formula over the chosen number of periods. A run
    // that lasts longer than a moment shows the progress bar, whose click
    // cancels it and leaves the results of the run before; meanwhile the
    // window stays usable but for the commands that change the tree, and a
    // further run (a node clicked or reached by the arrow keys, the run
    // button) cancels it and takes its place.
    void RunWay();

    GameDocument& m_doc;
    enum class Icon { Closed, Opened, File };

    // IsBusy for the life of the guard; the value before comes back after.
    class BusyGuard {
    public:
        explicit BusyGuard(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
        ~BusyGuard() { m_flag = m_before; }
        BusyGuard(const BusyGuard&) = delete;
        BusyGuard& operator=(const BusyGuard&) = delete;

    private:
        bool& m_flag;
        bool m_before;
    };

    void BuildControls();
    void Form_Load();
    void LoadWayTree();
    void ApplyLayout();
    void SelectionMoved(QTreeWidgetItem* node);
    // The tree's node of a group / of a formula row; nullptr when it shows
    // none.
    QTreeWidgetItem* GroupNode(int16_t group) const;
    QTreeWidgetItem* FormulaNode(int16_t row) const;
    // Repaints the node of a group / a row the document announced: added
    // (a group with its formulas), renamed, or deleted.
    void FormulaGroupChanged(int16_t group);
    void FormulaChanged(int16_t row);
    // Takes a deleted node from the tree; the selection moves to the node
    // before it (or after, or its group) first.
    void RemoveNode(QTreeWidgetItem* node);
    // The node of a group or formula brought to what the document holds:
    // renamed to name, or taken away when the document holds it no more
    // (gone). False when there is no node and the entry is to be added.
    bool FollowNode(QTreeWidgetItem* node, const QString& name, bool gone);
    QTreeWidgetItem* AddGroupNode(const QString& name, int16_t tag);
    QTreeWidgetItem* AddFormulaNode(QTreeWidgetItem* group, const QString& name, int16_t tag);
    void SetIcon(QTreeWidgetItem* node, Icon icon);
    // The selected formula node's row; -1 for a group node or none.
    int16_t SelectedFormula() const;
    static bool IsGroupNode(const QTreeWidgetItem* node);
    static int16_t Tag(const QTreeWidgetItem* node);
    // RunWay; with keepTreeFocus the tree keeps the focus afterwards, else
    // the editor takes it.
    void RequestRun(bool keepTreeFocus);
    void RunOnce();
    // The run's evaluations, showing the bar once they last longer than
    // the progress delay.
    WayRun Evaluate(CMsg& msg, IWayHistory& history, const WayCheck& check);
    // While a run shows its bar: the window usable (the busy state disabled
    // it), the commands that change the tree and the period list not.
    void SetRunControls(bool running);
    void FocusAfterRun();
    void ShowWayHit(int16_t formula);
    void ClearChart();
    void ShowHelp(const WayHelp& help);
    void SetEditorText(const QString& text);
    void SelectInEditor(const QString& text, int32_t start, int32_t count);
    void FocusEditor();
    void Message(const QString& text, const QString& title = QString());
    GameHandle Game() const;
    QString FileFilter() const;

    bool m_isBusy = false;
    bool m_inLabelEdit = false;
    bool m_running = false;       // a run is on; a further request only asks for another
    bool m_runAgain = false;      // a run was asked for while one was on
    bool m_keepTreeFocus = false; // the run asked for last leaves the focus in the tree
    int m_progressDelayMs = kProgressDelayMs;
    CWay m_way;
    WayResults m_wayResult;
    // The hit table the chart showed before the one it shows, filled again
    // by the next run.
    ChartData m_hitTable;
    std::map<Icon, QIcon> m_images;
    WayControls m_ui;

    QLabel* m_lblWayName = nullptr;
    QFrame* m_tabFrame = nullptr;
    QLabel* m_lblWayView = nullptr;
    QLabel* m_lblStat = nullptr;
};

struct ShellWindows;

// Installs the formula window in the main window's set: the window of the
// current game, made on the first call and made anew once it has been
// unloaded.
void InstallFormulaWindows(ShellWindows& windows, AppState& app);

} // namespace kelton
