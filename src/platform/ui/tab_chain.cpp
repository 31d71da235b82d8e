#include "platform/ui/tab_chain.h"

#include <utility>
#include <vector>

#include <QWidget>

namespace kelton {

void SetTabOrder(QWidget* first, QWidget* second)
{
    if (!first || !second)
        return;
    // For the move, every part of the two controls in their window takes
    // the focus, so that Qt counts it in and moves it with its control;
    // then each gets its policy back. A part handing its focus on hands its
    // policy on as well: those go back first, the others after them.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> policies;
    for (QWidget* control : {first, second}) {
        policies.emplace_back(control, control->focusPolicy());
        for (QWidget* part : control->findChildren<QWidget*>()) {
            if (part->window() == control->window())
                policies.emplace_back(part, part->focusPolicy());
        }
    }
    for (const auto& [widget, policy] : policies) {
        if (widget != first && widget != second && policy == Qt::NoFocus)
            widget->setFocusPolicy(Qt::TabFocus);
    }
    QWidget::setTabOrder(first, second);
    for (const bool handsOn : {true, false}) {
        for (const auto& [widget, policy] : policies) {
            if ((widget->focusProxy() != nullptr) == handsOn)
                widget->setFocusPolicy(policy);
        }
    }
}

void SetTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        if (previous)
            SetTabOrder(previous, next);
        previous = next;
    }
}

QWidget* FirstTabStop(const QWidget* container)
{
    if (!container)
        return nullptr;
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisibleTo(container) &&
            w->isEnabled())
            return w;
    }
    return nullptr;
}

} // namespace kelton
