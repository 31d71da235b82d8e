#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelton {

class GameDocument;

// "批量替换": replaces secondary numbers of the live bets in the filter
// window's list (filter/mr_replace.h). Modal over the main window; "替换"
// replaces, tells how many numbers changed and closes.
class FMrReplace : public QDialog {
public:
    // Replaces in the bets of the game document `doc`, which outlives the
    // dialog.
    explicit FMrReplace(GameDocument& doc, QWidget* parent = nullptr);

    QLineEdit* txtOld() const { return m_txtOld; }
    QLineEdit* txtNew() const { return m_txtNew; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* CmdHelp() const { return m_cmdHelp; }

    void cmdOK_Click();
    void CmdHelp_Click();

private:
    QLineEdit* m_txtOld = nullptr;
    QLineEdit* m_txtNew = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdHelp = nullptr;
    GameDocument& m_doc;
};

// Shows FMrReplace modally over owner when the open game of `doc` has
// secondary numbers; otherwise says the game has none.
void ShowMrReplace(GameDocument& doc, QWidget* owner);

} // namespace kelton
