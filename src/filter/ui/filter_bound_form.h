#pragma once

#include <cstdint>
#include <memory>

#include "host/ui/child_form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabBar;

namespace kelton {

class CLottorData;
class CStat;
class GameDocument;
class GameHandle;
class QvxChart;

// The controls of the extreme-range window, each named as its object. The
// window builds them and owns them (as its children); tests drive them from
// here as a user does.
struct FilterBoundControls {
    QvxChart* chMain = nullptr;
    // The nine tabs; selecting one (as a click does) shows its view.
    QTabBar* Tab1 = nullptr;
    QFrame* Frame1 = nullptr;
    // The span of the last N issues, and the span itself.
    QSlider* sdrLay = nullptr;
    QComboBox* cboStart = nullptr;
    QComboBox* cboEnd = nullptr;
    // "查看" and "设置" in a view, "所有" over all views.
    QPushButton* cmdView = nullptr;
    QPushButton* cmdViewAll = nullptr;
    QPushButton* cmdSetShk = nullptr;
    // The view's own ("子容错") or the total ("总容错") tolerance.
    QCheckBox* chkErr = nullptr;
    QLineEdit* TxtErr = nullptr;
};

// The extreme-range window "设置过滤极值范围": one instance for the program,
// a child window of the main window, really unloaded when it is closed
// (opened again it starts from its defaults). Nine tabs at the bottom: one
// per data view ("原始数据", "转换数据1".."转换数据7") and "所有数据" for all
// views together. In a view it sets every condition of the view to the
// extremes of a span of drawn issues ("设置"), charts for the last 100
// issues how many conditions each would have broken with conditions from
// the extremes of the N issues before it ("查看"), and edits the view's own
// tolerance ("子容错"); over all views it charts the sum ("所有") and edits
// the total tolerance ("总容错").
//
// Its public face is the child-window protocol and its controls; the
// handlers are its own, run by the controls' signals. It shows the
// tolerances as the game document announces them, whoever changed them.
class FFilterBound : public CChildForm {
    Q_OBJECT

public:
    // Serves the open game of the game document `doc`, reading it there and
    // writing it through the document's functions; `doc` outlives the
    // window.
    explicit FFilterBound(GameDocument& doc, QWidget* parent = nullptr);
    ~FFilterBound() override;

    // Loads the window on its first showing, then shows it.
    void ShowForm() override;
    bool Loaded() const { return m_loaded; }

    // The window's controls as they stand.
    const FilterBoundControls& Controls() const { return m_ui; }
    // The window opens with the keyboard on its strip of data views, below
    // the chart.
    QWidget* FirstControl() const override;

protected:
    bool UnloadsWhenClosed() const override { return true; }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the tolerance of the selected tab; on the game document's word
    // that the conditions changed, while the window is loaded.
    void RefreshFilter();
    // Refills the issue lists (newest as end) and applies the slider again.
    void RefreshForm();

    // Handlers.
    void Form_Load();
    void Form_Resize();
    void Tab1_Click();
    void sdrLay_Change();
    void cmdSetShk_Click();
    void cmdView_Click();
    void cmdViewAll_Click();
    void chkErr_Click();
    void TxtErr_Click();
    void TxtErr_Change();
    // Selects a tab (counted from 1) and runs Tab1_Click, also for the
    // selected one.
    void SelectTab(int tab);

    // The selected tab counted from 1; 9 is all views.
    int SelectedTab() const;
    bool AllViews() const { return SelectedTab() == 9; }
    // The statistics view of the page in front (its index, -1 for none).
    int16_t ShownViewIndex() const;
    const CStat* ShownView() const;
    GameHandle Game() const;
    void FillIssueLists();
    void DrawChart(bool allViews);

    GameDocument& m_doc;
    bool m_loaded = false;
    bool m_isBusy = false;
    FilterBoundControls m_ui;
    // The window's own parts: the tab strip's body and the box of the
    // controls under the chart.
    QFrame* m_tabBody = nullptr;
    QWidget* m_picData = nullptr;
};

} // namespace kelton
