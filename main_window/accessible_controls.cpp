#include "main_window/accessible_controls.h"

#include "main_window/hosted_button.h"
#include "main_window/hosted_progress.h"

#include <QAccessibleWidget>

#include <map>
#include <variant>

namespace main_window {
namespace {

using Hosted = std::variant<HostedButton*, HostedProgress*>;

// Qt asks a factory for the interface of each object it is asked about, so the hosted controls
// are found by their widgets here.
std::map<const QObject*, Hosted>& hostedControls() {
    static std::map<const QObject*, Hosted> controls;
    return controls;
}

template <typename T> T* hostedOf(const QObject* widget) {
    const auto found = hostedControls().find(widget);
    if (found == hostedControls().end())
        return nullptr;
    T* const* hosted = std::get_if<T*>(&found->second);
    return hosted != nullptr ? *hosted : nullptr;
}

// The interface may outlive the control (it lives as long as the widget), so each call looks
// the control up again.
class ButtonInterface : public QAccessibleWidget {
public:
    explicit ButtonInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        const HostedButton* button = hostedOf<HostedButton>(object());
        if (kind == QAccessible::Name && button != nullptr && widget()->accessibleName().isEmpty())
            return button->name();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (HostedButton* button = hostedOf<HostedButton>(object()))
            button->activate();
    }
};

class BusyBarInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BusyBarInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const HostedProgress* bar = hostedOf<HostedProgress>(object());
        state.busy = bar != nullptr && bar->enable();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // No range: assistive technology reads a progress bar whose bounds are both 0 as busy.
    QVariant currentValue() const override { return 0; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 0; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    const auto found = hostedControls().find(object);
    if (found == hostedControls().end())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (std::holds_alternative<HostedButton*>(found->second))
        return new ButtonInterface(widget);
    return new BusyBarInterface(widget);
}

void remember(QWidget& widget, Hosted hosted) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
    hostedControls()[&widget] = hosted;
}

} // namespace

void makeAccessible(QWidget& widget, HostedButton& button) {
    remember(widget, &button);
}

void makeAccessible(QWidget& widget, HostedProgress& bar) {
    remember(widget, &bar);
}

void forgetAccessible(QWidget& widget) {
    hostedControls().erase(&widget);
}

void announceBusyChange(QWidget& widget) {
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace main_window
