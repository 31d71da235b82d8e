#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/message_box.h"
#include "platform/ui/modal_dialog.h"
#include "shell/ui/qt_app_env.h"

namespace kelton {
namespace {

using namespace Qt::StringLiterals;

// Answers the modal window in front with OK once it shows, as a user would.
void AnswerWhenShown(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(20, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

// When a modal window closes, through a question of its own or at once,
// the keyboard is back in the window and the control the user was in.
TEST(ModalDialog, TheFocusReturnsToTheWindowTheUserWasIn)
{
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "closed through its question" : "closed at once");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        auto* edit = new QLineEdit(&window);
        layout->addWidget(edit);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());

        QDialog dialog(&window);
        dialog.setLayout(new QVBoxLayout);
        dialog.layout()->addWidget(new QLineEdit(&dialog));
        AnswerWhenShown([asked](QWidget* modal) {
            auto* editor = qobject_cast<QDialog*>(modal);
            ASSERT_NE(editor, nullptr);
            if (!asked) {
                editor->accept();
                return;
            }
            AnswerWhenShown([](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                box->button(QMessageBox::Ok)->click();
            });
            const QMessageBox::StandardButton answer =
                MsgBox(editor, QMessageBox::Question, u"系统提示！"_s, u"你真的要放弃吗?"_s,
                       QMessageBox::Ok | QMessageBox::Cancel);
            // Back in the window that asked.
            EXPECT_TRUE(QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; }, 10000));
            if (answer == QMessageBox::Ok)
                editor->accept();
        });
        EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
        EXPECT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 10000));
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
}

} // namespace
} // namespace kelton
