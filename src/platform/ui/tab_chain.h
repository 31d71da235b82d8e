#pragma once

#include <initializer_list>

#include <QWidget>

namespace kelton {

// Tab moves through the widgets in the order given.
inline void SetTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace kelton
