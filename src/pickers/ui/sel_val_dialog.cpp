/*
 * Shows a fixed-size tool window where a value is picked on a box of cells, with an optional
 * read-only hint, a combo of quick choices and the two buttons. The constructor only creates the
 * widgets and wires their signals. Sizing and content wait for the first show: showEvent calls
 * Load, which runs Form_Load once, so m_minVal, m_maxVal, m_valName, m_showMsg and m_strVal must
 * be set before the dialog is shown. Form_Load builds the CSelValCells model from the range, lays
 * everything out in twips and hands the cells to the box. A quick choice rewrites the cells, and
 * CmdOk_Click copies their Result into m_strVal before accepting.
 */
#include "pickers/ui/sel_val_dialog.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "pickers/quick_choice.h"
#include "pickers/ui/sel_val_box.h"
#include "platform/string_table.h"
#include "platform/twips.h"
#include "platform/ui/label_fit.h"
#include "platform/ui/screen_twips.h"
#include "platform/ui/tab_chain.h"

namespace kelton {

using namespace Qt::StringLiterals;

FSelVal::FSelVal(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSelVal"_s);
    // A fixed-size tool window: small caption bar, no minimise or maximise box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(u"快捷选值器"_s);

    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(u"LblMsg"_s);
    m_lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMsg->setWordWrap(true);
    m_picVal = new CSelValBox(this);
    m_picVal->setAccessibleName(windowTitle());
    m_txtMsg = new QPlainTextEdit(this);
    m_txtMsg->setObjectName(u"TxtMsg"_s);
    m_txtMsg->setAccessibleName(u"提示"_s);
    m_txtMsg->setReadOnly(true);
    m_txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The read-only hint takes the button colour as its background.
    QPalette hintPalette = m_txtMsg->palette();
    hintPalette.setColor(QPalette::Base, hintPalette.color(QPalette::Button));
    m_txtMsg->setPalette(hintPalette);
    m_cboChoose = new QComboBox(this);
    m_cboChoose->setObjectName(u"CboChoose"_s);
    m_cmdOk = new QPushButton(LoadResString(Res::Ok), this);
    m_cmdOk->setObjectName(u"CmdOk"_s);
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(LoadResString(Res::Cancel), this);
    m_cmdCancel->setObjectName(u"CmdCancel"_s);
    // Tab in reading order: the cells, the hint, then the bottom row from
    // the left (the quick choices, "取消", "确定"; the buttons went from the
    // right).
    SetTabChain({m_picVal, m_txtMsg, m_cboChoose, m_cmdCancel, m_cmdOk});

    // activated is emitted for a choice the user makes, not for the setCurrentIndex call in
    // Form_Load.
    connect(m_cboChoose, &QComboBox::activated, this, [this] { CboChoose_Click(); });
    connect(m_cmdOk, &QPushButton::clicked, this, &FSelVal::CmdOk_Click);
    connect(m_cmdCancel, &QPushButton::clicked, this, &FSelVal::CmdCancel_Click);
}

FSelVal::~FSelVal() = default;

void FSelVal::showEvent(QShowEvent* event)
{
    // Load runs before the base handler, so geometry and contents are in place before the window
    // appears.
    Load();
    QDialog::showEvent(event);
}

void FSelVal::Load()
{
    // Only the first show builds the cells and the layout. A later show keeps the cells as the
    // user left them and does not reload m_strVal.
    if (m_loaded)
        return;
    m_loaded = true;
    Form_Load();
}

void FSelVal::Form_Load()
{

    m_cells = std::make_unique<CSelValCells>(m_minVal, m_maxVal);
    const QStringList labels = sel_val::Labels(m_valName);
    // The width of the last label, measured in the box's font and turned into twips, lets
    // CellWidth make room for it. It stays nullopt when there are no labels.
    std::optional<double> lastLabel;
    if (!labels.isEmpty()) {
        const QFontMetricsF metrics(m_picVal->font());
        lastLabel = ScreenPixelsToTwips(metrics.horizontalAdvance(labels.last()), this);
    }
    const int cellWidth = sel_val::CellWidth(lastLabel);
    // The layout reserves the hint's area only when there is a hint to show.
    m_layout = sel_val::LayOut(m_cells->Shown(), cellWidth, !m_showMsg.isEmpty());

    SetTwipsGeometry(m_lblMsg, m_layout.LblMsg);
    SetFittedText(m_lblMsg, sel_val::Instructions());
    SetTwipsGeometry(m_picVal, m_layout.PicVal);
    m_txtMsg->setVisible(!m_showMsg.isEmpty());
    if (!m_showMsg.isEmpty()) {
        m_txtMsg->setPlainText(m_showMsg);
        SetTwipsGeometry(m_txtMsg, m_layout.TxtMsg);
    }
    SetTwipsGeometry(m_cboChoose, m_layout.CboChoose);
    SetTwipsGeometry(m_cmdCancel, m_layout.CmdCancel);
    SetTwipsGeometry(m_cmdOk, m_layout.CmdOk);
    // The outer size is fixed, including the tool window's frame, so the dialog cannot be resized.
    SetFixedOuterSize(this, m_layout.Outer, kToolWindowFrame);

    // The cells are loaded from m_strVal only after the model exists for the range given.
    m_cells->Load(m_strVal);
    m_picVal->SetCells(m_cells.get(), labels, cellWidth);

    // m_isBusy stays set while the combo is refilled, so CboChoose_Click ignores anything that
    // fires then.
    const QScopedValueRollback<bool> busy(m_isBusy, true);
    m_cboChoose->clear();
    m_cboChoose->addItems(QuickChoiceTexts());
    m_cboChoose->setCurrentIndex(0);
    // The keyboard starts on the cells; Enter is "确定", Escape "取消".
    m_picVal->setFocus();
}

void FSelVal::CboChoose_Click()
{
    // Nothing happens before the first show has created the cells.
    if (m_isBusy || !m_cells)
        return;
    const QScopedValueRollback<bool> busy(m_isBusy, true);
    m_cells->ApplyQuickChoice(m_cboChoose->currentIndex());
    m_picVal->Refresh();
}

void FSelVal::CmdOk_Click()
{
    // If the dialog was never shown, no cells exist and m_strVal keeps the value it was given.
    if (m_cells)
        m_strVal = m_cells->Result();
    accept();
}

void FSelVal::CmdCancel_Click()
{
    // Cancelling leaves m_strVal untouched, whatever was done to the cells.
    reject();
}

} // namespace kelton
