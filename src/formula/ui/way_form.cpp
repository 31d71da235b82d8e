/*
 * Implements the formula tool window: a tree of formula groups and formulas mirrored from the
 * game's formula definitions, and an editor with a selection page (field 2) and a consult page
 * (the consult choice in field 3, its text in field 4). It also runs the selected formula,
 * checking and evaluating it and charting its hits, and imports and exports formula files. The
 * tree is built once by LoadWayTree and afterwards follows only the document's formulaGroupChanged
 * and formulaChanged signals, so commands change the document and never the tree directly.
 * m_isBusy marks programmatic fills, during which the selection, editor and consult handlers do
 * nothing. Typed text is stored as a deferred write, which FinishTyping completes before selection
 * moves, page turns, runs and closing.
 */
#include "formula/ui/way_form.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextCursor>
#include <QTreeWidget>

#include "chart/ui/qvx_chart.h"
#include "core/msg_service.h"
#include "data/app_state.h"
#include "data/game_document.h"
#include "data/lottor_data.h"
#include "data/numeric_text.h"
#include "data/text_helpers.h"
#include "formula/game_way_history.h"
#include "formula/way_file.h"
#include "formula/way_help.h"
#include "formula/way_layout.h"
#include "host/ui/shell_windows.h"
#include "platform/name_tables.h"
#include "platform/string_table.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/page_keys.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;

namespace {

// Resource number of the general help that TxtMsg shows on load and whenever the help at the caret
// is General.
constexpr int kGeneralHelp = 1000;
// Item data role holding a node's tag: the group index on a group node, the formula row on a
// formula node.
constexpr int kTagRole = Qt::UserRole;
const QString kOperationPrompt = u"操作提示"_s;

// The names a tree node gets edited in: the end of an edit with a new text
// asks the window, which may cancel it.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    using AfterEdit = std::function<bool(const QModelIndex&, const QString&)>;
    LabelEditDelegate(AfterEdit afterEdit, QObject* parent)
        : QStyledItemDelegate(parent), m_afterEdit(std::move(afterEdit))
    {
    }

    // The callback is asked only about a changed text, and the model takes the text only when the
    // callback agrees, so a refused name leaves the old one in the tree.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return;
        const QString text = line->text();
        if (text == index.data(Qt::EditRole).toString())
            return;
        if (m_afterEdit(index, text))
            model->setData(index, text, Qt::EditRole);
    }

private:
    AfterEdit m_afterEdit;
};

// Texts of the model in the editors, whose lines end in a bare LF.
QString EditorText(const QString& text)
{
    // CR LF is replaced before lone CR, so "a\r\nb\rc" becomes "a\nb\nc" rather than getting a
    // doubled line end.
    return QString(text).replace(u"\r\n"_s, u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// An offset into a text with CR LF line ends as an offset into its editor
// form.
int32_t EditorOffset(const QString& text, int32_t offset)
{
    // Offsets beyond the text are clamped first. For "ab\r\ncd", offset 5 (the "d") has one CR LF
    // before it and becomes 4, its place in "ab\ncd".
    offset = std::clamp<int32_t>(offset, 0, static_cast<int32_t>(text.size()));
    return offset - static_cast<int32_t>(QStringView(text).left(offset).count(u"\r\n"_s));
}

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* MakeLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

FWay::FWay(GameDocument& doc, QWidget* parent)
    : CChildForm(u"fWay"_s, u"选号杀号公式工具"_s, parent), m_doc(doc)
{
    // Form_Load fills the controls, so they must exist before it runs.
    BuildControls();
    // The chart gives up height and the editor width down to this size, so
    // the window fits a small screen's work area; smaller, it scrolls.
    setMinimumSize(TwipsToScreenPixels(kMinWidth, this),
                   TwipsToScreenPixels(WayLayout::kPanelHeight + 1500, this));
    Form_Load();
}

FWay::~FWay() = default;

void FWay::BuildControls()
{
    m_images[Icon::Closed] = style()->standardIcon(QStyle::SP_DirClosedIcon);
    m_images[Icon::Opened] = style()->standardIcon(QStyle::SP_DirOpenIcon);
    m_images[Icon::File] = style()->standardIcon(QStyle::SP_FileIcon);

    m_ui.chMain = new QvxChart(this);
    m_ui.chMain->setObjectName(u"chMain"_s);
    // The panel holds every control but the chart; ApplyLayout places the panel and the controls
    // inside it.
    m_ui.PicReSize = new QWidget(this);
    m_ui.PicReSize->setObjectName(u"PicReSize"_s);
    QWidget* panel = m_ui.PicReSize;

    m_lblWayName = MakeLabel(u"选择公式"_s, "LblWayName", panel);
    m_ui.TreWay = new QTreeWidget(panel);
    m_ui.TreWay->setObjectName(u"TreWay"_s);
    m_ui.TreWay->setAccessibleName(u"选择公式"_s);
    m_ui.TreWay->setHeaderHidden(true);
    m_ui.TreWay->setColumnCount(1);
    // Groups open and close on a single click in TreWay_NodeClick, so the tree's own double-click
    // expansion is off; names are edited only through the edit key or the rename command.
    m_ui.TreWay->setExpandsOnDoubleClick(false);
    m_ui.TreWay->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_ui.TreWay->setItemDelegate(new LabelEditDelegate(
        [this](const QModelIndex& index, const QString& text) {
            // A message box takes the focus from the name's editor, which
            // would end the edit a second time.
            if (m_inLabelEdit)
                return false;
            // The flag stays set for the whole check of this edit, so the second end of the same
            // edit, raised while a message box shows, is refused.
            const BusyGuard editing(m_inLabelEdit);
            QTreeWidgetItem* node = m_ui.TreWay->itemFromIndex(index);
            return node && TreWay_AfterLabelEdit(node, text);
        },
        m_ui.TreWay));
    connect(m_ui.TreWay, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TreWay_NodeClick(node); });
    // Selection moves made by keys or commands arrive here; mouse clicks are also handled through
    // itemClicked.
    connect(m_ui.TreWay, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { SelectionMoved(node); });
    connect(m_ui.TreWay, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (IsGroupNode(node))
            SetIcon(node, Icon::Opened);
    });
    connect(m_ui.TreWay, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (IsGroupNode(node))
            SetIcon(node, Icon::Closed);
    });

    m_lblWayView = MakeLabel(u"公式编辑："_s, "LblWayView", panel);
    m_tabFrame = new QFrame(panel);
    m_tabFrame->setFrameShape(QFrame::StyledPanel);
    m_ui.TabWay = new QTabBar(panel);
    m_ui.TabWay->setObjectName(u"TabWay"_s);
    InstallPageKeys(*m_ui.TabWay, *this);
    m_ui.TabWay->addTab(u"选值"_s);
    m_ui.TabWay->addTab(u"参照"_s);
    m_ui.TabWay->setDrawBase(false);
    connect(m_ui.TabWay, &QTabBar::currentChanged, this, [this] { TabWay_Click(); });

    // Shows a function signature with its current argument in bold; it stays hidden until ShowHelp
    // is given a signature.
    m_ui.picWayMsg = MakeLabel(QString(), "picWayMsg", panel);
    m_ui.picWayMsg->setTextFormat(Qt::RichText);
    QFont signatureFont = m_ui.picWayMsg->font();
    signatureFont.setFamilies({u"新宋体"_s, u"NSimSun"_s, u"SimSun"_s});
    m_ui.picWayMsg->setFont(signatureFont);
    m_ui.picWayMsg->hide();

    m_ui.cboConsult = new QComboBox(panel);
    m_ui.cboConsult->setObjectName(u"cboConsult"_s);
    m_ui.cboConsult->setAccessibleName(u"参照"_s);
    // activated fires only for the user's choice, so RefreshWayEditor's setCurrentIndex does not
    // write the consult field back.
    connect(m_ui.cboConsult, &QComboBox::activated, this, [this](int index) { cboConsult_Click(index); });

    m_ui.txtWay = new QPlainTextEdit(panel);
    m_ui.txtWay->setObjectName(u"txtWay"_s);
    m_ui.txtWay->setAccessibleName(u"公式编辑"_s);
    // Tab goes on to the next control, as out of any box; Ctrl+Tab turns
    // the page.
    m_ui.txtWay->setTabChangesFocus(true);
    // The filter watches the editor's focus loss and caret key releases (see eventFilter).
    m_ui.txtWay->installEventFilter(this);
    // textChanged also fires on setPlainText, which is why the editor is always refilled under
    // m_isBusy.
    connect(m_ui.txtWay, &QPlainTextEdit::textChanged, this, [this] { txtWay_Change(); });

    m_ui.CmdWayAdd = MakeButton(u"新增公式"_s, "CmdWayAdd", panel);
    m_ui.cmdGroupAdd = MakeButton(u"新增类别"_s, "cmdGroupAdd", panel);
    m_ui.cmdChangName = MakeButton(u"改名"_s, "cmdChangName", panel);
    m_ui.cmdDel = MakeButton(u"删除"_s, "cmdDel", panel);
    m_ui.cmdOpen = MakeButton(u"导入"_s, "cmdOpen", panel);
    m_ui.cmdSave = MakeButton(u"导出"_s, "cmdSave", panel);
    // The caption wraps in the narrow button.
    m_ui.cmdView = MakeButton(u"运行\n公式(&R)"_s, "cmdView", panel);
    m_ui.cmdView->setAccessibleName(u"运行公式"_s);
    connect(m_ui.CmdWayAdd, &QPushButton::clicked, this, [this] { CmdWayAdd_Click(); });
    connect(m_ui.cmdGroupAdd, &QPushButton::clicked, this, [this] { cmdGroupAdd_Click(); });
    connect(m_ui.cmdChangName, &QPushButton::clicked, this, [this] { cmdChangName_Click(); });
    connect(m_ui.cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(m_ui.cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(m_ui.cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(m_ui.cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    // The tree shows the formulas as the document announces their changes,
    // whoever made them.
    connect(&m_doc, &GameDocument::formulaGroupChanged, this,
            [this](int16_t group) { FormulaGroupChanged(group); });
    connect(&m_doc, &GameDocument::formulaChanged, this, [this](int16_t row) { FormulaChanged(row); });

    m_lblStat = MakeLabel(u"统计期数："_s, "LblStat", panel);
    m_ui.cboCount = new QComboBox(panel);
    m_ui.cboCount->setObjectName(u"cboCount"_s);
    m_ui.cboCount->setAccessibleName(u"统计期数"_s);
    // Read-only; it shows help, messages and the next issue's selection, and a run also passes its
    // current text to EvaluateWays.
    m_ui.TxtMsg = new QPlainTextEdit(panel);
    m_ui.TxtMsg->setObjectName(u"TxtMsg"_s);
    m_ui.TxtMsg->setAccessibleName(u"公式说明"_s);
    m_ui.TxtMsg->setReadOnly(true);

    // Tab order: tree, editor, run, period count, the tree's commands.
    SetTabChain({m_ui.TreWay, m_ui.TabWay, m_ui.cboConsult, m_ui.txtWay, m_ui.cmdView, m_ui.cboCount,
                 m_ui.TxtMsg, m_ui.CmdWayAdd, m_ui.cmdGroupAdd, m_ui.cmdChangName, m_ui.cmdDel, m_ui.cmdOpen,
                 m_ui.cmdSave});
}

QWidget* FWay::FirstControl() const
{
    return m_ui.TreWay;
}

QSize FWay::sizeHint() const
{
    return {TwipsToScreenPixels(11800, this), TwipsToScreenPixels(8400, this)};
}

GameHandle FWay::Game() const
{
    return m_doc.Game();
}

void FWay::Form_Load()
{
    const auto game = Game();
    CMsg msg;
    const MsgBusyGuard busy(msg);
    {
        const BusyGuard filling(m_isBusy);
        const int count = game ? game->NumCount() : 0;
        QStringList periods;
        periods.reserve(count);
        for (int i = 1; i <= count; ++i)
            periods << QString::number(i);
        m_ui.cboCount->addItems(periods);
        // Offers period counts 1 to NumCount and preselects 100, or all of them when there are
        // fewer: 30 draws select "30", 500 select "100". With no draws the index is -1 and nothing
        // is selected.
        m_ui.cboCount->setCurrentIndex(count <= 100 ? count - 1 : 99);
    }
    // The tree must be built before RefreshWayEditor, which reads the selected node.
    LoadWayTree();
    m_ui.TxtMsg->setPlainText(EditorText(LoadResString(kGeneralHelp)));
    RefreshWayEditor();
}

void FWay::RefreshForm()
{
    const auto game = Game();
    const int count = game ? game->NumCount() : 0;
    const int chosen = m_ui.cboCount->currentIndex();
    const BusyGuard filling(m_isBusy);
    m_ui.cboCount->clear();
    QStringList periods;
    for (int i = 1; i <= count; ++i)
        periods << QString::number(i);
    m_ui.cboCount->addItems(periods);
    // The chosen count is kept while it still exists; otherwise the largest one is chosen. For
    // example, index 99 with 50 draws becomes index 49, and no draws give -1.
    m_ui.cboCount->setCurrentIndex(chosen >= 0 && chosen < count ? chosen : count - 1);
}

void FWay::LoadWayTree()
{
    const BusyGuard filling(m_isBusy);
    const auto game = Game();
    m_ui.cboConsult->clear();
    m_ui.TreWay->clear();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;
    QStringList captions;
    // One consult caption for each row from 0 to BM + kIndicatorCount, then "自定义" last;
    // RefreshWayEditor enables the consult editor only for that last entry.
    for (int16_t row = 0; row <= head.BM + kIndicatorCount; ++row)
        captions << head.WayDefConsult(row, 0);
    captions << u"自定义"_s;
    m_ui.cboConsult->addItems(captions);
    m_ui.cboConsult->setCurrentIndex(0);

    for (int16_t g = 0; g < head.WayGroupCount(); ++g) {
        const QString name = head.WayGroupGet(g);
        // A group with an empty name gets no node, so the tags of group nodes can skip numbers.
        if (!name.isEmpty())
            AddGroupNode(name, g);
    }
    const int groups = m_ui.TreWay->topLevelItemCount();
    // Without any group node, no formula is shown.
    if (groups == 0)
        return;
    for (int16_t i = 0; i < head.WayCount(); ++i) {
        const QString group = head.WayGet(i, 0);
        // Rows with an empty group field get no node, as FormulaChanged treats such rows as gone.
        if (group.isEmpty())
            continue;
        const std::optional<int16_t> index = NumberTextToInt16(group);
        // A group field that is not a number, or names no node, puts the formula under the last
        // group.
        QTreeWidgetItem* under = m_ui.TreWay->topLevelItem(groups - 1);
        for (int k = 0; k < groups; ++k) {
            if (index && Tag(m_ui.TreWay->topLevelItem(k)) == *index) {
                under = m_ui.TreWay->topLevelItem(k);
                break;
            }
        }
        AddFormulaNode(under, head.WayGet(i, 1), i);
    }
}

QTreeWidgetItem* FWay::GroupNode(int16_t group) const
{
    for (int k = 0; k < m_ui.TreWay->topLevelItemCount(); ++k) {
        if (Tag(m_ui.TreWay->topLevelItem(k)) == group)
            return m_ui.TreWay->topLevelItem(k);
    }
    return nullptr;
}

// Linear search of the formula nodes under every group; nullptr when no node carries the row.
QTreeWidgetItem* FWay::FormulaNode(int16_t row) const
{
    for (int k = 0; k < m_ui.TreWay->topLevelItemCount(); ++k) {
        QTreeWidgetItem* group = m_ui.TreWay->topLevelItem(k);
        for (int i = 0; i < group->childCount(); ++i) {
            if (Tag(group->child(i)) == row)
                return group->child(i);
        }
    }
    return nullptr;
}

void FWay::FormulaGroupChanged(int16_t group)
{
    const auto game = Game();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;
    const QString name = head.WayGroupGet(group);
    // An empty name means the group is gone. Otherwise an existing node is renamed, and only a
    // group without a node goes on to be added.
    if (FollowNode(GroupNode(group), name, name.isEmpty()))
        return;
    // A new group, with the formulas it was added with.
    QTreeWidgetItem* node = AddGroupNode(name, group);
    // Formulas already in the group join its new node, matched by the number in their group field;
    // an unparsable field matches no group.
    for (int16_t i = 0; i < head.WayCount(); ++i) {
        if (NumberTextToInt16(head.WayGet(i, 0)) == group)
            AddFormulaNode(node, head.WayGet(i, 1), i);
    }
}

void FWay::FormulaChanged(int16_t row)
{
    const auto game = Game();
    if (!game)
        return;
    const CLottorHead& head = game->HeadData;
    const QString name = head.WayGet(row, 1);
    // An empty group field means the row is gone.
    if (FollowNode(FormulaNode(row), name, head.WayGet(row, 0).isEmpty()))
        return;
    // As the tree is loaded: a row whose group has no node goes under the
    // last group.
    const std::optional<int16_t> group = NumberTextToInt16(head.WayGet(row, 0));
    QTreeWidgetItem* under = group ? GroupNode(*group) : nullptr;
    if (!under && m_ui.TreWay->topLevelItemCount() > 0)
        under = m_ui.TreWay->topLevelItem(m_ui.TreWay->topLevelItemCount() - 1);
    if (under)
        AddFormulaNode(under, name, row);
}

// Returns true when the node is settled: removed, or never present, for a gone item, or renamed if
// its name changed. False means the item exists but has no node, and the caller must add one.
bool FWay::FollowNode(QTreeWidgetItem* node, const QString& name, bool gone)
{
    if (gone) {
        if (node)
            RemoveNode(node);
        return true;
    }
    if (!node)
        return false;
    if (node->text(0) != name)
        node->setText(0, name);
    return true;
}

QTreeWidgetItem* FWay::AddGroupNode(const QString& name, int16_t tag)
{
    auto* node = new QTreeWidgetItem(m_ui.TreWay, {name});
    node->setData(0, kTagRole, tag);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    SetIcon(node, Icon::Closed);
    return node;
}

QTreeWidgetItem* FWay::AddFormulaNode(QTreeWidgetItem* group, const QString& name, int16_t tag)
{
    auto* node = new QTreeWidgetItem(group, {name});
    node->setData(0, kTagRole, tag);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    SetIcon(node, Icon::File);
    return node;
}

void FWay::SetIcon(QTreeWidgetItem* node, Icon icon)
{
    node->setIcon(0, m_images[icon]);
}

bool FWay::IsGroupNode(const QTreeWidgetItem* node)
{
    return node && !node->parent();
}

// Gives -1 for a null node, for data that is not an integer and for a value outside int16_t.
int16_t FWay::Tag(const QTreeWidgetItem* node)
{
    bool ok = false;
    const int tag = node ? node->data(0, kTagRole).toInt(&ok) : -1;
    return ok && tag >= INT16_MIN && tag <= INT16_MAX ? static_cast<int16_t>(tag) : int16_t(-1);
}

// Gives -1 both for no selection and for a group node, so callers treat both as no formula.
int16_t FWay::SelectedFormula() const
{
    const QTreeWidgetItem* node = m_ui.TreWay->currentItem();
    if (!node || IsGroupNode(node))
        return -1;
    return Tag(node);
}

// Page 0 is tab 1, the selection text (field 2); page 1 is tab 2, the consult text (field 4).
int FWay::CurrentTab() const
{
    return m_ui.TabWay->currentIndex() == 1 ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Layout

void FWay::resizeEvent(QResizeEvent* event)
{
    CChildForm::resizeEvent(event);
    ApplyLayout();
}

void FWay::closeEvent(QCloseEvent* event)
{
    // Text still being typed is written before the window closes.
    FinishTyping();
    CChildForm::closeEvent(event);
}

void FWay::ApplyLayout()
{
    // The layout is computed in twips from the window's pixel size and placed back through
    // SetTwipsGeometry.
    const WayLayout l = ComputeWayLayout(static_cast<int32_t>(ScreenPixelsToTwips(width(), this)),
                                         static_cast<int32_t>(ScreenPixelsToTwips(height(), this)));
    SetTwipsGeometry(m_ui.chMain, l.Chart);
    // A layout that leaves the chart no height hides it.
    m_ui.chMain->setVisible(l.Chart.height() > 0);
    SetTwipsGeometry(m_ui.PicReSize, l.Panel);

    SetTwipsGeometry(m_lblWayName, {0, 0, 3135, 240});
    SetTwipsGeometry(m_ui.TreWay, l.Tree);
    SetTwipsGeometry(m_lblWayView, {3300, 0, 3000, 240});
    SetTwipsGeometry(m_tabFrame, l.TabStrip);
    m_ui.TabWay->move(TwipsToScreenPixels(l.TabStrip.x() + 30, this),
                      TwipsToScreenPixels(l.TabStrip.y(), this));
    m_ui.TabWay->resize(m_ui.TabWay->sizeHint());
    SetTwipsGeometry(m_ui.picWayMsg, l.Signature);
    // The list and the editor start below the tabs, however high the tabs
    // are drawn.
    const int tabsBottom =
        static_cast<int>(std::ceil(ScreenPixelsToTwips(m_ui.TabWay->geometry().bottom() + 1, this)));
    // For example, with the consult list at 600 twips and the tabs ending at 660, both the list
    // and the editor's top move down 60; tabs ending higher move nothing.
    const int below = std::max(0, tabsBottom - l.Consult.top());
    SetTwipsGeometry(m_ui.cboConsult, l.Consult.translated(0, below));
    // The editor's rectangle depends on the page, as only the consult page shows the list above
    // it.
    SetTwipsGeometry(m_ui.txtWay, EditorOnTab(l, CurrentTab()).adjusted(0, below, 0, 0));
    SetTwipsGeometry(m_ui.CmdWayAdd, {240, 2880, 1215, 375});
    SetTwipsGeometry(m_ui.cmdGroupAdd, {1680, 2880, 1215, 375});
    SetTwipsGeometry(m_ui.cmdChangName, {120, 3360, 675, 375});
    SetTwipsGeometry(m_ui.cmdDel, {840, 3360, 675, 375});
    SetTwipsGeometry(m_ui.cmdOpen, {1560, 3360, 675, 375});
    SetTwipsGeometry(m_ui.cmdSave, {2280, 3360, 675, 375});
    SetTwipsGeometry(m_ui.cmdView, {3240, 3000, 780, 735}); // the two-line caption needs the width
    SetTwipsGeometry(m_lblStat, {4080, 3000, 900, 255});
    SetTwipsGeometry(m_ui.cboCount, {4080, 3360, 855, 315});
    SetTwipsGeometry(m_ui.TxtMsg, l.Message);
    // The tabs and the signature are raised over the frame and the editor they overlap.
    m_ui.TabWay->raise();
    m_ui.picWayMsg->raise();
}

// ---------------------------------------------------------------------------
// Tree

void FWay::SelectionMoved(QTreeWidgetItem* node)
{
    // Selection changes made while the tree or the editor is being filled are ignored.
    if (m_isBusy)
        return;
    // Pending text is written while the editor still belongs to the formula it was typed for.
    FinishTyping();
    // The editor always shows the selected formula, so that what is typed
    // is stored into the formula the editor shows.
    RefreshWayEditor();
    // A mouse click runs the formula when the button comes up; a selection
    // moved by the keys or by a command runs it now.
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    // The tree keeps the focus after the run only when it had the focus and a node is selected;
    // otherwise the editor takes it.
    RequestRun(m_ui.TreWay->hasFocus() && node);
}

void FWay::TreWay_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // A click on a group toggles it, since the double-click expansion is off.
    if (IsGroupNode(node))
        node->setExpanded(!node->isExpanded());
    RefreshWayEditor();
    RunWay();
}

void FWay::cmdGroupAdd_Click()
{
    const auto game = Game();
    const QString name = u"新类别"_s;
    // The definition is tried with the new group by WayChangeFits before the document changes; the
    // node then appears through formulaGroupChanged.
    if (game && !WayChangeFits(game->HeadData, [&](FormulaStore& ways) { ways.WayGroupAdd(name); })) {
        Message(u"无法增加新类别："_s + WayDefinitionFullText());
        return;
    }
    if (!m_doc.AddFormulaGroup(name))
        Message(u"无法增加新类别!"_s);
}

void FWay::CmdWayAdd_Click()
{
    if (m_ui.TreWay->topLevelItemCount() == 0) {
        Message(u"必须至少有一个类别,请先增加类别"_s);
        return;
    }
    // With nothing selected, the first group is selected, which moves the editor and may start a
    // run as any selection change does.
    if (!m_ui.TreWay->currentItem())
        m_ui.TreWay->setCurrentItem(m_ui.TreWay->topLevelItem(0));
    QTreeWidgetItem* node = m_ui.TreWay->currentItem();
    // The new formula goes into the selected group, or into the group of the selected formula.
    QTreeWidgetItem* target = IsGroupNode(node) ? node : node ? node->parent() : nullptr;
    const int16_t group = Tag(target);
    const auto game = Game();
    const QString name = u"无标题公式"_s;
    if (game && !WayChangeFits(game->HeadData, [&](FormulaStore& ways) {
            ways.WayAdd(group, name, QString(), 0, QString());
        })) {
        Message(u"无法增加新公式："_s + WayDefinitionFullText());
        return;
    }
    // The new formula's node joins the tree (FormulaChanged); the selection
    // and the editor stay with the formula selected before.
    if (!target || !m_doc.AddFormula(group, {name, QString(), 0, QString()}))
        Message(u"无法增加新公式!"_s);
}

void FWay::cmdChangName_Click()
{
    if (QTreeWidgetItem* node = m_ui.TreWay->currentItem())
        m_ui.TreWay->editItem(node);
}

bool FWay::TreWay_AfterLabelEdit(QTreeWidgetItem* node, const QString& newText)
{
    // A name made only of blanks is refused before anything is tried.
    if (TrimBlanks(newText).isEmpty()) {
        Message(u"不能为空!"_s);
        return false;
    }
    const auto game = Game();
    const int16_t tag = Tag(node);
    if (game && tag >= 0) {
        const CLottorHead& head = game->HeadData;
        // A group name is tried through WayGroupSet and a formula name as field 1 through
        // WayEditFits, both before the document changes.
        const bool fits =
            IsGroupNode(node)
                ? WayChangeFits(head, [&](FormulaStore& ways) { ways.WayGroupSet(tag, newText); })
                : WayEditFits(head, tag, 1, newText);
        if (!fits) {
            Message(u"无法修改名称："_s + WayDefinitionFullText());
            return false;
        }
        // Tags past the end of the document's groups or rows fall through to the general failure
        // message.
        if (IsGroupNode(node) && tag < head.WayGroupCount()) {
            m_doc.RenameFormulaGroup(tag, newText);
            // Returning true lets the delegate put the text into the model; the document's signal
            // also renames the node, and FollowNode skips that when the text is already there.
            return true;
        }
        if (!IsGroupNode(node) && tag < head.WayCount()) {
            m_doc.SetFormulaField(tag, 1, newText);
            return true;
        }
    }
    Message(u"无法修改名称!"_s);
    return false;
}

void FWay::cmdDel_Click()
{
    QTreeWidgetItem* node = m_ui.TreWay->currentItem();
    if (!node) {
        Message(u"没有选择要删除的任何公式和类别"_s);
        return;
    }
    // Only an empty group or a formula can be deleted; its node disappears when the document
    // signals the deletion.
    if (node->childCount() > 0) {
        Message(u"该类别下还有公式,不能删除该项!"_s);
        return;
    }
    const int16_t tag = Tag(node);
    const bool deleted = IsGroupNode(node) ? m_doc.DeleteFormulaGroup(tag) : m_doc.DeleteFormula(tag);
    if (!deleted)
        Message(u"无法删除!"_s);
}

void FWay::RemoveNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    const int at = parent ? parent->indexOfChild(node) : m_ui.TreWay->indexOfTopLevelItem(node);
    const auto sibling = [&](int i) -> QTreeWidgetItem* {
        return parent ? parent->child(i) : m_ui.TreWay->topLevelItem(i);
    };
    // The previous sibling gets the selection, else the next one, else the parent. Deleting the
    // first of three formulas selects the second, and deleting the only group leaves nothing
    // selected.
    QTreeWidgetItem* next = at > 0 ? sibling(at - 1) : sibling(at + 1);
    if (!next)
        next = parent;
    // The selection moves first, refreshing the editor and running the
    // formula it lands on; then the node goes.
    m_ui.TreWay->setCurrentItem(next);
    delete node;
}

// ---------------------------------------------------------------------------
// Editor and help

void FWay::RefreshWayEditor()
{
    // The whole refresh runs under m_isBusy, so the change signals of the editor and the list
    // write nothing back.
    const BusyGuard filling(m_isBusy);
    const int tab = CurrentTab();
    m_ui.cboConsult->setVisible(tab == 2);
    // The layout is reapplied because the editor's rectangle depends on the page.
    ApplyLayout();
    const auto game = Game();
    const int16_t formula = SelectedFormula();
    if (!game || formula < 0) {
        m_ui.txtWay->clear();
        m_ui.txtWay->setEnabled(false);
        m_ui.cboConsult->setEnabled(false);
        m_ui.cmdView->setEnabled(false);
        return;
    }
    const CLottorHead& head = game->HeadData;
    if (tab == 1) {
        SetEditorText(head.WayGet(formula, 2));
        m_ui.txtWay->setEnabled(true);
        m_ui.cmdView->setEnabled(true);
        return;
    }
    // Field 3 holds the consult entry's index as text; text that is not a number, or an index past
    // the list, selects no entry.
    const std::optional<int16_t> consult = NumberTextToInt16(head.WayGet(formula, 3));
    m_ui.cboConsult->setCurrentIndex(consult && *consult < m_ui.cboConsult->count() ? *consult : -1);
    SetEditorText(head.WayGet(formula, 4));
    m_ui.cboConsult->setEnabled(true);
    m_ui.cmdView->setEnabled(true);
    const int entries = m_ui.cboConsult->count();
    // On the consult page the editor takes text only while the last entry, "自定义", is chosen.
    m_ui.txtWay->setEnabled(entries > 0 && m_ui.cboConsult->currentIndex() == entries - 1);
}

void FWay::TabWay_Click()
{
    // The keyboard in the page stays on the page turned to: in its control
    // where the page keeps it usable, else on the page's first (Ctrl+Tab in
    // the box, which the consult page disables, left it on a control
    // outside). Elsewhere it stays where it is.
    QWidget* const page[] = {m_ui.cboConsult, m_ui.txtWay};
    // The focus is read before the refresh, which may hide or disable the focused control.
    const QWidget* focus = QApplication::focusWidget();
    QWidget* const* held = std::find_if(std::begin(page), std::end(page), [focus](const QWidget* control) {
        return focus && (focus == control || control->isAncestorOf(focus));
    });
    FinishTyping();
    RefreshWayEditor();
    if (held == std::end(page))
        return;
    const auto usable = [this](const QWidget* control) {
        return control->isVisibleTo(this) && control->isEnabled();
    };
    // A control that is still visible and enabled keeps the focus; otherwise the first usable
    // control of the page takes it, and if none is usable the focus stays where it is.
    if (usable(*held))
        return;
    if (QWidget* const* first = std::find_if(std::begin(page), std::end(page), usable);
        first != std::end(page))
        (*first)->setFocus(Qt::TabFocusReason);
}

void FWay::cboConsult_Click(int index)
{
    if (m_isBusy)
        return;
    // The document's change and the refresh may reselect the list; m_isBusy keeps that from coming
    // back here.
    const BusyGuard choosing(m_isBusy);
    const int16_t formula = SelectedFormula();
    // The index is stored as decimal text in field 3.
    if (formula >= 0)
        m_doc.SetFormulaField(formula, 3, QString::number(index));
    RefreshWayEditor();
}

void FWay::txtWay_Change()
{
    if (m_isBusy)
        return;
    const QString text = m_ui.txtWay->toPlainText();
    const auto game = Game();
    const int16_t formula = SelectedFormula();
    if (game && formula >= 0) {
        const CLottorHead& head = game->HeadData;
        // Page 1 edits field 2, page 2 edits field 4.
        const int16_t kind = CurrentTab() == 1 ? 2 : 4;
        if (!WayEditFits(head, formula, kind, text)) {
            // Refused: the editor goes back to what is stored, and says why.
            const int caret = m_ui.txtWay->textCursor().position();
            {
                const BusyGuard restoring(m_isBusy);
                SetEditorText(head.WayGet(formula, kind));
            }
            QTextCursor cursor = m_ui.txtWay->textCursor();
            cursor.setPosition(std::clamp(caret, 0, m_ui.txtWay->document()->characterCount() - 1));
            m_ui.txtWay->setTextCursor(cursor);
            m_ui.picWayMsg->hide();
            m_ui.TxtMsg->setPlainText(u"公式太长，这次修改没有保存：修改后"_s + WayDefinitionFullText());
            return;
        }
        // Stored as a write WhenFinished; FinishTyping completes it when the focus leaves, the
        // selection or page changes, a run starts or the window closes.
        m_doc.SetFormulaField(formula, kind, text, GameDocument::DefinitionWrite::WhenFinished);
    }
    // The help follows the text before the caret or the selection's start, whether or not a
    // formula is selected.
    ShowHelp(WayHelpAt(m_way, QStringView(text).left(m_ui.txtWay->textCursor().selectionStart())));
}

void FWay::FinishTyping()
{
    // SaveDefinition's result is not used here, and callers go on whatever it returns.
    static_cast<void>(m_doc.SaveDefinition());
}

bool FWay::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the editor finishes what was typed; a popup (the editor's
    // menu) gives the keyboard back to it. The write waits until the focus
    // has moved: the message of a failure, shown inside the focus change,
    // would leave the focus half moved and take the keys typed next.
    if (watched == m_ui.txtWay && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        QMetaObject::invokeMethod(this, &FWay::FinishTyping, Qt::QueuedConnection);
    // Caret keys, Space and Return call txtWay_Change again, so the help follows the caret even
    // when the text has not changed.
    if (watched == m_ui.txtWay && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            txtWay_Change();
            break;
        default:
            break;
        }
    }
    // Events are never consumed here.
    return CChildForm::eventFilter(watched, event);
}

void FWay::ShowHelp(const WayHelp& help)
{
    switch (help.What) {
    case WayHelp::Kind::General:
        m_ui.TxtMsg->setPlainText(EditorText(LoadResString(kGeneralHelp)));
        m_ui.picWayMsg->hide();
        return;
    case WayHelp::Kind::Text:
        m_ui.TxtMsg->setPlainText(EditorText(help.Text));
        // Text help replaces TxtMsg but leaves the signature as it is.
        return;
    case WayHelp::Kind::Signature: {
        const QString& s = help.Signature;
        // The three pieces are escaped separately, so only the tags are markup: "F(a, b)" with
        // BoldStart 2 and BoldLength 1 shows as "F(<b>a</b>, b)".
        m_ui.picWayMsg->setText(s.left(help.BoldStart).toHtmlEscaped() + u"<b>"_s +
                                s.mid(help.BoldStart, help.BoldLength).toHtmlEscaped() + u"</b>"_s +
                                s.mid(help.BoldStart + help.BoldLength).toHtmlEscaped());
        // The accessible name carries the plain signature, without tags.
        m_ui.picWayMsg->setAccessibleName(s);
        m_ui.picWayMsg->show();
        m_ui.TxtMsg->setPlainText(EditorText(help.Text));
        return;
    }
    case WayHelp::Kind::Keep:
        return;
    }
}

void FWay::SetEditorText(const QString& text)
{
    m_ui.txtWay->setPlainText(EditorText(text));
}

void FWay::SelectInEditor(const QString& text, int32_t start, int32_t count)
{
    // start is one-based in the stored text with CR LF line ends; both ends are moved into the
    // editor's LF form and clamped to its text. An empty text with start 0 puts the caret at the
    // beginning with nothing selected.
    const int32_t from = EditorOffset(text, start - 1);
    const int32_t to = EditorOffset(text, start - 1 + count);
    QTextCursor cursor = m_ui.txtWay->textCursor();
    const int end = m_ui.txtWay->document()->characterCount() - 1;
    cursor.setPosition(std::clamp(from, 0, end));
    cursor.setPosition(std::clamp(to, 0, end), QTextCursor::KeepAnchor);
    m_ui.txtWay->setTextCursor(cursor);
}

void FWay::FocusEditor()
{
    // Only a usable editor takes the focus.
    if (m_ui.txtWay->isEnabled() && m_ui.txtWay->isVisible())
        m_ui.txtWay->setFocus();
}

// ---------------------------------------------------------------------------
// Run

void FWay::RunWay()
{
    RequestRun(false);
}

void FWay::RequestRun(bool keepTreeFocus)
{
    // A run reads the stored texts, so pending typing is written first.
    FinishTyping();
    // The latest request decides where the focus goes after the run.
    m_keepTreeFocus = keepTreeFocus;
    if (m_running) {
        // Asked from the event loop of a run that shows its bar: that run
        // stops at its next step and this one follows.
        m_runAgain = true;
        return;
    }
    // A request made during a run stops that run, and this loop then runs once more, so runs never
    // nest.
    const BusyGuard running(m_running);
    do {
        m_runAgain = false;
        RunOnce();
    } while (m_runAgain);
}

void FWay::RunOnce()
{
    const auto game = Game();
    CMsg msg;
    std::optional<MsgBusyGuard> busy;
    // Held in an optional so the busy message can end before the results or messages show.
    busy.emplace(msg, u"检查公式..."_s);

    QString message;
    QString shown; // the failing formula's text, after a parse error
    int32_t errStart = 0;
    int32_t errCount = 0;
    const int16_t formula = SelectedFormula();
    if (game && formula >= 0) {
        const CLottorHead& head = game->HeadData;
        // The stored texts are run, not the editor's; RequestRun has already written pending
        // typing.
        const QString selection = head.WayGet(formula, 2);
        const QString consult = head.WayGet(formula, 4);
        const WayCheck check = CheckWayTexts(m_way, selection, consult);
        if (check.Failure == WayCheck::Fault::Consult || check.Failure == WayCheck::Fault::Selection) {
            // The editor shows the formula as the user wrote it, its lines
            // kept, with the piece the parser stopped at marked.
            const bool isConsult = check.Failure == WayCheck::Fault::Consult;
            // Switching pages refreshes the editor through TabWay_Click, so the text is set again
            // below only if it still differs.
            m_ui.TabWay->setCurrentIndex(isConsult ? 1 : 0);
            shown = isConsult ? consult : selection;
            if (m_ui.txtWay->toPlainText() != EditorText(shown)) {
                const BusyGuard showing(m_isBusy);
                SetEditorText(shown);
            }
            message = check.Message;
            errStart = check.TextErrStart;
            errCount = check.TextErrCount;
        } else if (!check.Ok()) {
            message = check.Message;
        } else {
            msg.StartShowMsg(u"运算公式..."_s);
            GameWayHistory history(*game);
            WayRun run = Evaluate(msg, history, check);
            if (run.Cancelled)
                return; // the results of the run before stay
            if (run.Ok) {
                m_wayResult = std::move(run.Results);
                // The busy message ends before the chart and the next selection show.
                busy.reset();
                ShowWayHit(formula);
                FocusAfterRun();
                return;
            }
            message = run.Message;
        }
    }

    // No results: the old ones go with the chart.
    m_wayResult = WayResults{};
    ClearChart();
    busy.reset();
    m_ui.TxtMsg->setPlainText(EditorText(message));
    FocusAfterRun();
    // With no parse error the text is empty, so the caret goes to the start with nothing selected.
    SelectInEditor(shown, errStart, errCount);
}

WayRun FWay::Evaluate(CMsg& msg, IWayHistory& history, const WayCheck& check)
{
    QElapsedTimer timer;
    timer.start();
    WayRunClock clock([&timer] { return timer.elapsed(); });
    std::optional<MsgProgressGuard> bar;
    const WayRunStep step = [&](int32_t done, int32_t total) {
        if (!bar) {
            // A run that ends within the delay shows no bar; no event is
            // taken in before it shows.
            const qint64 elapsed = clock.Elapsed(done);
            // A negative elapsed time also keeps the bar from showing.
            if (elapsed < 0 || elapsed < m_progressDelayMs)
                return true;
            // The bar is made with the run's total and the steps already done.
            bar.emplace(msg, QString(), total, 0, done, true);
            SetRunControls(true);
        }
        bar->Step(done);
        const bool stop = bar->StopRequested();
        // False tells EvaluateWays to stop, either on the user's stop or because another run was
        // requested.
        return !stop && !m_runAgain;
    };
    WayRun run =
        EvaluateWays(m_way, history, check, m_ui.cboCount->currentText(), m_ui.TxtMsg->toPlainText(), step);
    if (bar) {
        bar.reset();
        SetRunControls(false);
    }
    return run;
}

void FWay::SetRunControls(bool running)
{
    // While the bar shows, the window and its sub-window are enabled, and only the commands that
    // change formulas or files and the period count are disabled; the tree, tabs, editor and run
    // button stay usable, so a new request can replace the run.
    if (running) {
        if (QMdiSubWindow* sub = SubWindow())
            sub->setEnabled(true);
        setEnabled(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui.CmdWayAdd, m_ui.cmdGroupAdd, m_ui.cmdChangName,
                                                      m_ui.cmdDel, m_ui.cmdOpen, m_ui.cmdSave, m_ui.cboCount})
        w->setEnabled(!running);
}

void FWay::FocusAfterRun()
{
    if (m_keepTreeFocus)
        m_ui.TreWay->setFocus();
    else
        FocusEditor();
}

void FWay::ShowWayHit(int16_t formula)
{
    const auto game = Game();
    // With no game or empty results the chart is left as it is.
    if (!game || m_wayResult.Empty())
        return;
    const GameWayHistory history(*game);
    // m_hitTable goes into WayHitTable for reuse and its address goes to StatData; the chart takes
    // the formula's name (field 1).
    m_ui.chMain->StatData(WayHitTable(m_wayResult, history, std::move(m_hitTable)), 1, -1,
                          game->HeadData.WayGet(formula, 1), -1, 255, 3, &m_hitTable);
    m_ui.TxtMsg->setPlainText(NextIssueSelection(m_wayResult));
}

void FWay::ClearChart()
{
    // An empty 1 by 1 chart takes the place of the hits.
    m_ui.chMain->StatData(ChartData(1, 1));
}

// ---------------------------------------------------------------------------
// Formula files

QString FWay::FileFilter() const
{
    // Pairs of description and pattern separated by "|", the first one titled with the
    // application's name.
    return AppTitle() + u"公式文件(*.way)|*.way|文本文件(*.txt)|*.txt"_s;
}

void FWay::cmdSave_Click()
{
    QTreeWidgetItem* node = m_ui.TreWay->currentItem();
    const auto game = Game();
    if (!node || !game)
        return;
    // The export covers the current group, either the node itself or the parent of its formula;
    // the group's name is the default file name and its tag selects the records.
    QTreeWidgetItem* group = IsGroupNode(node) ? node : node->parent();
    const QString path = GetSaveFile(this, u"导出当前类别公式"_s, FileFilter(), group->text(0));
    if (path.isEmpty())
        return;
    CMsg msg;
    msg.DoEvents();
    SaveOutcome written;
    {
        const MsgBusyGuard busy(msg, u"正在导出公式"_s);
        written = WriteWayFile(path, game->HeadData.Ways(), Tag(group));
    }
    if (!written)
        Message(u"导出失败，无法写入文件："_s + path + u'\n' + written.Reason,
                LoadResString(Res::OperationError));
}

void FWay::cmdOpen_Click()
{
    const QString chosen = GetOpenFile(this, u"导入公式"_s, FileFilter());
    const auto game = Game();
    if (chosen.isEmpty() || !game)
        return;
    // The chosen path is trimmed and must name an existing file.
    const QString path = TrimBlanks(chosen);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        Message(u"找不到此文件！"_s, kOperationPrompt);
        return;
    }
    CMsg msg;
    std::optional<MsgBusyGuard> busy;
    busy.emplace(msg, u"正在导入公式"_s);
    msg.DoEvents();
    // Records are read with the game's own consult index and imported into the document under a
    // group named after the file.
    const WayFileRead read = ReadWayFile(path, game->HeadData.Ways().OwnConsultIndex());
    const WayImport import = ImportWayRecords(m_doc, WayGroupNameOfFile(path), read);
    busy.reset();
    // One message sums up what was read and what was imported.
    Message(WayImportMessage(read, import), kOperationPrompt);
}

void FWay::Message(const QString& text, const QString& title)
{
    // An empty title stands for the application's title.
    MsgBox(this, QMessageBox::Information, title.isEmpty() ? AppTitle() : title, text);
}

// ---------------------------------------------------------------------------
// Installation

void InstallFormulaWindows(ShellWindows& windows, AppState& app)
{
    // One window for the loaded game; an unloaded one is made anew. The
    // registry's entry keeps the window (copies of the entry share it).
    windows.WayForm = [&app, form = std::make_shared<QPointer<FWay>>()]() -> IChildForm* {
        // The QPointer clears when the window is destroyed, and a window that is no longer open is
        // replaced by a new one without a parent.
        if (!*form || !(*form)->FormOpen())
            *form = new FWay(app.Document);
        return form->data();
    };
}

} // namespace kelton
