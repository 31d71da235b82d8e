#pragma once

// A real message box, as the user meets it: modal, with an event loop of its
// own, instead of the injected one. While a RealMessages lives no message
// service is in force; every box that comes up is noted (its text, whether
// the watched control had taken the keyboard by then and the keys it had
// received) and closed by Enter, as a user closes it.
//
// Keys given to Type wait in the queue of the window the keyboard is in, as
// keys typed quickly wait for the program to take them: the first may start
// a focus change in which the program shows a message, and the ones after
// it then meet the message, not the window.

#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/services.h"
#include "platform/ui/message_box.h"

namespace kelton::test {

class RealMessages : public QObject {
public:
    struct Seen {
        QString Text;
        bool WatchedHadKeyboard = false; // the focus had reached the watched control
        QList<int> WatchedKeys;          // the keys it had received
    };

    explicit RealMessages(QWidget* watched) : m_watched(watched)
    {
        m_watched->installEventFilter(this);
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] { CloseShown(); });
        m_poll.start();
    }
    ~RealMessages() override
    {
        if (m_watched)
            m_watched->removeEventFilter(this);
    }

    // Queues the press and release of each key for the window the keyboard
    // is in.
    static void Type(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
    {
        QWidget* focus = QApplication::focusWidget();
        QWindow* window = focus ? focus->window()->windowHandle() : nullptr;
        if (!window)
            return;
        for (const auto& [key, modifiers] : keys) {
            const QString text =
                key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && modifiers == Qt::NoModifier
                    ? QString(QChar(key)).toLower()
                    : QString();
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
        }
    }

    // The control Tab (forward) or Shift+Tab takes the keyboard to from
    // `from`: the next one along the focus chain that takes it, or the part
    // of it that does (a grid's cells).
    static QWidget* TabTarget(QWidget* from, bool forward)
    {
        QWidget* to = forward ? from->nextInFocusChain() : from->previousInFocusChain();
        while (to && to != from && !(to->focusPolicy() & Qt::TabFocus && to->isVisible() && to->isEnabled()))
            to = forward ? to->nextInFocusChain() : to->previousInFocusChain();
        while (to && to->focusProxy())
            to = to->focusProxy();
        return to;
    }

    // Lets the events through until a box has come and gone, for at most
    // the time given; true when one did.
    bool WaitForOne(int ms = 5000)
    {
        const QDeadlineTimer deadline(ms);
        while (Shown.empty() && !deadline.hasExpired())
            QTest::qWait(5);
        QTest::qWait(5);
        return !Shown.empty();
    }

    std::vector<Seen> Shown;
    QList<int> WatchedKeys; // every key the watched control received

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_watched && event->type() == QEvent::FocusIn)
            m_hadKeyboard = true;
        if (watched == m_watched && event->type() == QEvent::KeyPress)
            WatchedKeys << static_cast<QKeyEvent*>(event)->key();
        return QObject::eventFilter(watched, event);
    }

private:
    void CloseShown()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == m_closing)
            return;
        m_closing = box;
        Shown.push_back({box->text(), m_hadKeyboard, WatchedKeys});
        QTest::keyClick(box, Qt::Key_Return);
    }

    QPointer<QWidget> m_watched;
    QPointer<QMessageBox> m_closing;
    bool m_hadKeyboard = false;
    QTimer m_poll;
    ScopedService<IMessageBoxes> m_real{nullptr}; // no service: the real box
};

} // namespace kelton::test
