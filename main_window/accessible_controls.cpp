#include "main_window/accessible_controls.h"

#include "main_window/hosted_button.h"
#include "main_window/hosted_progress.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include <cmath>
#include <map>
#include <variant>

namespace main_window {
namespace {

struct Link {
    std::function<void()> activate;
};

struct FormatList {};

using Hosted = std::variant<HostedButton*, HostedProgress*, Link, FormatList>;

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

const Link* linkOf(const QObject* label) {
    const auto found = hostedControls().find(label);
    return found == hostedControls().end() ? nullptr : std::get_if<Link>(&found->second);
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

    // While the percent is not known there is no range: assistive technology reads a progress
    // bar whose bounds are both 0 as busy. The user cannot set the value.
    QVariant currentValue() const override { return knownPercent().value_or(0); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return knownPercent() ? 100 : 0; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 0; }

private:
    std::optional<int> knownPercent() const {
        const HostedProgress* bar = hostedOf<HostedProgress>(object());
        if (bar == nullptr || !bar->percent())
            return std::nullopt;
        return static_cast<int>(std::floor(*bar->percent()));
    }
};

class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        const auto* label = qobject_cast<const QLabel*>(object());
        if (kind == QAccessible::Name && label != nullptr && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (const Link* link = linkOf(object()))
            link->activate();
    }
};

// Qt names a drop-down list on Linux by its current text; this one says what it is, with the
// chosen item as its value.
class FormatListInterface : public QAccessibleWidget {
public:
    explicit FormatListInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        const auto* list = qobject_cast<const QComboBox*>(object());
        if (kind == QAccessible::Value && list != nullptr)
            return list->currentText();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        auto* list = qobject_cast<QComboBox*>(object());
        if (action == showMenuAction() && list != nullptr)
            list->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    const auto found = hostedControls().find(object);
    if (found == hostedControls().end())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (std::holds_alternative<HostedButton*>(found->second))
        return new ButtonInterface(widget);
    if (std::holds_alternative<Link>(found->second))
        return new LinkInterface(widget);
    if (std::holds_alternative<FormatList>(found->second))
        return new FormatListInterface(widget);
    return new BusyBarInterface(widget);
}

std::function<void(QAccessibleEvent&)>& readerListener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}

// Qt hands the event to the desktop's accessibility bridge while one listens.
void tellReaders(QAccessibleEvent& event) {
    if (readerListener())
        readerListener()(event);
    QAccessible::updateAccessibility(&event);
}

void remember(QWidget& widget, Hosted hosted) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
    hostedControls()[&widget] = std::move(hosted);
    // An interface Qt made before (while a reader listened, a new widget's first text already
    // asked for one) would keep the widget's plain role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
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
    QAccessible::State changed;
    changed.busy = true;
    QAccessibleStateChangeEvent event(&widget, changed);
    tellReaders(event);
}

void makeAccessibleLink(QLabel& label, std::function<void()> activate) {
    remember(label, Link{std::move(activate)});
    QObject::connect(&label, &QObject::destroyed, [&label] { hostedControls().erase(&label); });
}

void makeAccessibleFormatList(QComboBox& list) {
    remember(list, FormatList{});
    QObject::connect(&list, &QObject::destroyed, [&list] { hostedControls().erase(&list); });
}

void announceValueChange(QWidget& widget, int percent) {
    QAccessibleValueChangeEvent event(&widget, percent);
    tellReaders(event);
}

QString statusReaderName(const QString& status, std::optional<double> percent) {
    QString text = status;
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    if (text.isEmpty())
        return QStringLiteral("转换状态");
    if (percent)
        text += QStringLiteral(" %1%").arg(static_cast<int>(std::floor(*percent)));
    return QStringLiteral("转换状态：") + text;
}

void nameStatusForReaders(QLabel& status, std::optional<double> percent) {
    const QString name = statusReaderName(status.text(), percent);
    // Qt tells screen readers of each new name; the same name again is no change.
    if (status.accessibleName() == name)
        return;
    status.setAccessibleName(name);
    QAccessibleEvent event(&status, QAccessible::NameChanged);
    tellReaders(event);
}

void announceRunEnd(QLabel& status) {
    QAccessibleEvent event(&status, QAccessible::Alert);
    tellReaders(event);
}

void listenAsReader(std::function<void(QAccessibleEvent&)> listener) {
    readerListener() = std::move(listener);
}

} // namespace main_window
