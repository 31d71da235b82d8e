#pragma once

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

namespace kelton {

class CFlexGrid;

// The controls of the draw editor, each named as its object: the draw grid
// and the tab strip; the add and modify panel, the delete panel, the
// download panel with its source grid and the moving marker, the import
// panel with its format list; each grid and list with its in-place editor;
// and the buttons below. The editor builds and owns them; tests drive them
// from here.
struct DataSetControls {
    CFlexGrid* Grid = nullptr;
    QTabBar* Tab1 = nullptr;
    // Add and modify.
    QLineEdit* TxtName = nullptr;
    QLineEdit* txtBcMain = nullptr;
    QLabel* lblBcMain = nullptr;
    QPushButton* CmdAdd = nullptr;
    // Delete.
    QRadioButton* OptDeleteAll = nullptr;
    QRadioButton* OptDelete2 = nullptr;
    QPushButton* CmdDelete = nullptr;
    // Download.
    CFlexGrid* msgDown = nullptr;
    QLineEdit* TxtDown = nullptr;
    QPushButton* CmdDownLoad = nullptr;
    QPushButton* CmdCancelDownLoad = nullptr;
    QLabel* LblDownload = nullptr;
    QWidget* DownloadTrack = nullptr;
    // Import.
    QLineEdit* TxtPath = nullptr;
    QPushButton* cmdPath = nullptr;
    QListWidget* LstFormat = nullptr;
    QLineEdit* TxtFormat = nullptr;
    QPushButton* cmdImprot = nullptr;
    // Below.
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;
};

} // namespace kelton
