#include "platform/ui/tab_chain.h"

#include <map>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <QWidget>

namespace kelton {

namespace {

// Set on an option whose group keeps its stop on the ticked option: a
// control that does it for its own options (the chart) is left to it by the
// window that holds it.
constexpr char kHasTickedStop[] = "keltonTickedStop";

// Keeps the Tab stop of one group of options on its ticked option. Qt
// moves the stop to an option that takes the focus; once the focus has
// left the group, the stop goes back to the ticked one.
class CTickedOptionStop final : public QObject {
public:
    CTickedOptionStop(std::vector<QAbstractButton*> options, QObject* parent)
        : QObject(parent), m_options(std::move(options))
    {
        for (QAbstractButton* option : m_options) {
            option->setProperty(kHasTickedStop, true);
            option->installEventFilter(this);
            connect(option, &QAbstractButton::toggled, this, [this] { Place(); });
            // An option destroyed on its own hands the stop on.
            connect(option, &QObject::destroyed, this, [this, option] {
                std::erase(m_options, option);
                Place();
            });
        }
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An option being destroyed lets the keyboard go (and is hidden) as
        // a plain widget, no longer a button: its group is placed again once
        // it is gone.
        if (!qobject_cast<QAbstractButton*>(watched))
            return false;
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            Place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Place()
    {
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* option : m_options) {
            if (!option->isEnabled() || option->isHidden())
                continue;
            if (option->isChecked()) {
                stop = option;
                break;
            }
            if (!stop)
                stop = option;
        }
        for (QAbstractButton* option : m_options) {
            const Qt::FocusPolicy policy = option->focusPolicy();
            option->setFocusPolicy(option == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                  : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    }

    std::vector<QAbstractButton*> m_options;
};

} // namespace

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

void TabToTickedOptions(QWidget& container)
{
    // The groups in the order of their first option in the focus chain.
    std::map<QObject*, std::vector<QAbstractButton*>> groups;
    std::vector<QObject*> order;
    for (QWidget* w = container.nextInFocusChain(); w && w != &container; w = w->nextInFocusChain()) {
        auto* option = qobject_cast<QRadioButton*>(w);
        if (!option || !container.isAncestorOf(option) || option->focusPolicy() == Qt::NoFocus ||
            option->property(kHasTickedStop).toBool())
            continue;
        QObject* group = option->group()           ? static_cast<QObject*>(option->group())
                         : option->autoExclusive() ? static_cast<QObject*>(option->parentWidget())
                                                   : nullptr;
        if (!group)
            continue;
        auto& members = groups[group];
        if (members.empty())
            order.push_back(group);
        members.push_back(option);
    }
    for (QObject* group : order) {
        if (groups[group].size() > 1)
            new CTickedOptionStop(std::move(groups[group]), &container);
    }
}

} // namespace kelton
