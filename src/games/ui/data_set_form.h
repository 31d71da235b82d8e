#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QDialog>
#include <QString>
#include <QTimer>

#include "games/draw_download.h"
#include "games/draw_grid.h"
#include "games/ui/data_set_controls.h"
#include "host/ui/shell_windows.h"

class QStackedWidget;

namespace kelton {

class CFlexGrid;
class CLottorData;
class Downloader;
class GameDocument;
class GameHandle;
class SettingRecordType;
struct ServerInfo;

// The draw editor "历史开奖号码": the draws of the current game in a grid,
// one row per draw in ascending issue order, with five tabs: add a draw,
// modify the numbers of a draw, delete draws, download draws from one of
// the game's ten sources, and import draws from a text file through one of
// the game's ten number formats. Every edit acts on the grid only; "更新"
// reads the whole grid as draws (its text in the game's default number
// format) and hands them back from the modal run, and the main window has
// the game document replace the history with them.
//
// One instance serves the whole run: each showing starts from the stored
// history, or from the edit whose draws could not be written (the
// document's UnsavedDraws), which counts as changed until it is written or
// discarded; only the opening tab's key (SelTsp) is kept between showings.
// Closing, by any way, writes the format list and the download sources
// back into the game definition and lets the game go: the editor holds the
// current game only while it is shown, so a game released meanwhile is
// never kept alive by the editor.
class FDataSet : public QDialog, public IDataSetForm {
    Q_OBJECT

public:
    // The tabs, numbered from 1 as their keys are.
    enum Tab { kTabAdd = 1, kTabChang = 2, kTabDelete = 3, kTabDown = 4, kTabImport = 5 };

    // Edits the draws of doc's open game, downloading through the proxy
    // settings of settings and the server information server (which a
    // download brings up to date); all three outlive the editor.
    FDataSet(GameDocument& doc, const SettingRecordType& settings, ServerInfo& server,
             QWidget* parent = nullptr);
    ~FDataSet() override;

    // IDataSetForm.
    void SetSelTsp(const QString& sKey) override { m_selTsp = sKey; }
    std::optional<DrawList> ShowModal(QWidget* owner) override;
    // What the last showing was closed with: the grid's draws after a
    // confirmed "更新", nothing otherwise (and while it is shown).
    const std::optional<DrawList>& Confirmed() const { return m_confirmed; }

    // Opening, which ShowModal runs before the modal loop: the grid from the
    // stored history, the format list and the source grid from the game
    // definition, the tab chosen by SelTsp.
    void Form_Load();

    // The window's controls, each named as its object.
    const DataSetControls& Controls() const { return m_ui; }
    // The tab shown (1 .. 5).
    int CurrentTab() const;
    // The grid was edited since the opening.
    bool GridChanged() const { return m_gridChanged; }
    // The grid's draws as "更新" hands them back (draw_grid.h).
    QString GridToNumStr() const;

    // Reads a draw text into the grid (draw_grid.h), redrawing once, as the
    // import and the download do. A long text shows its progress; meanwhile
    // the window answers, and "取消" (or the download's "取消") stops the
    // reading, leaving the grid as it was. The grid counts as changed once a
    // line of the text was read with the format, new draws or none.
    DrawTextRead ParseDrawText(const QString& sText, const QString& sFormat);
    bool Reading() const { return m_reading; }
    // From the download button until the download ends or is cancelled.
    bool Downloading() const { return m_downloading; }
    // Where the moving marker of a running download stands.
    int MarkerX() const { return m_marker.X; }
    // Tests shorten the downloader's steps and point it at their server.
    using DownloaderSetup = std::function<void(Downloader&)>;
    void SetDownloaderSetup(DownloaderSetup setup) { m_downloaderSetup = std::move(setup); }

    // Every way of closing ends here.
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user's commands, as the tab strip, the grids, the lists and the
    // buttons run them.
    // Prepares the panel of the tab the tab strip shows.
    void Tab1_Click();
    // A click in the grid (on the release of the button).
    void Grid_MouseUp();
    void CmdAdd_Click();
    void OptDeleteAll_Click();
    void OptDelete2_Click();
    void CmdDelete_Click();
    // "更新": asks, makes the draw list and closes; closes at once without
    // edits.
    void cmdOK_Click();
    // "取消": asks when there are edits, then closes.
    void cmdCancel_Click();
    void CmdHelp_Click();
    // Import tab.
    void cmdPath_Click();
    void cmdImprot_Click();
    // Places the in-place editor over the selected format entry.
    void LstFormat_DblClick();
    // Download tab.
    void CmdDownLoad_Click();
    void CmdCancelDownLoad_Click();
    // True: the idle state; false: the state while a download runs.
    void EnableDownloadControls(bool bIdle);
    void Timer1_Timer();
    // Places the in-place editor over the current source cell.
    void msgDown_DblClick();

    GameDocument& m_doc;
    const SettingRecordType& m_settings;
    ServerInfo& m_server;
    static QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent);
    QWidget* MakeAddPanel();
    QWidget* MakeDeletePanel();
    QWidget* MakeDownPanel();
    QWidget* MakeImportPanel();
    void SetUpGrid();
    void FillSources();
    void WriteBackLists();
    void SelectNumbersCell(int row);
    void SelectAllDataRows();
    void ScrollRowIntoView(int row);
    bool AskDiscard();
    // The game shown, from the opening until the window closes (the
    // document's open game; nullptr before and after).
    GameHandle Game() const;
    const CLottorHead* Head() const;
    int16_t FetchInto(const QString& sUrl, QByteArray& oData);
    void EndDownload();
    void StopReading();

    QString m_selTsp;
    std::optional<DrawList> m_confirmed;
    bool m_gridChanged = false;
    bool m_busy = false;

    std::unique_ptr<IDrawRows> m_rows;
    DataSetControls m_ui;
    QStackedWidget* m_panels = nullptr;

    // Download.
    std::unique_ptr<Downloader> m_downloader;
    DownloaderSetup m_downloaderSetup;
    int32_t m_downId = 0;
    bool m_downloading = false; // from the download button until the end or a cancel
    bool m_waiting = false;     // a wait on the downloader is under way
    bool m_downCancelled = false;
    bool m_reading = false; // ParseDrawText runs
    bool m_closed = true;
    DownloadMarker m_marker;
    QTimer m_timer1;
};

} // namespace kelton
