#include "main_window/accessible_controls.h"

#include "main_window/hosted_button.h"
#include "main_window/hosted_progress.h"
#include "main_window/read_only_text.h"

#include <QAccessibleObject>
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

struct Window {};

struct Status {};

// What screen readers say when a run ends; the announcer stands beside the status box.
struct RunEnd {
    QString said;
};

using Hosted =
    std::variant<HostedButton*, HostedProgress*, Link, FormatList, Window, Status, RunEnd>;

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

template <typename T> const T* kindOf(const QObject* object) {
    const auto found = hostedControls().find(object);
    return found == hostedControls().end() ? nullptr : std::get_if<T>(&found->second);
}

// A control that offers the press action before Qt's own: a button or a link.
class PressableInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction())
            press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    virtual void press() = 0;
};

// The interface may outlive the control (it lives as long as the widget), so each call looks
// the control up again.
class ButtonInterface : public PressableInterface {
public:
    explicit ButtonInterface(QWidget* widget) : PressableInterface(widget, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        const HostedButton* button = hostedOf<HostedButton>(object());
        if (kind == QAccessible::Name && button != nullptr && widget()->accessibleName().isEmpty())
            return button->name();
        return QAccessibleWidget::text(kind);
    }

private:
    void press() override {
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
    // bar whose bounds are both 0 as busy. The user cannot set the value: Qt's bridge lists
    // Increase and Decrease for every value, and they change nothing here.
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

class LinkInterface : public PressableInterface {
public:
    explicit LinkInterface(QWidget* widget) : PressableInterface(widget, QAccessible::Link) {}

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

private:
    void press() override {
        if (const Link* link = kindOf<Link>(object()))
            link->activate();
    }
};

// Qt names a drop-down list on Linux by its current text; this one says what it is, with the
// chosen item as its value. The desktop's bridge carries no value text, so screen readers read
// the chosen item as the list's text, as they do for a drop-down list whose items are not
// listed.
class FormatListInterface : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit FormatListInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString shownText() const override { return text(QAccessible::Value); }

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

// The window is a window to screen readers (Qt makes a plain top-level widget a filler), so
// they find its title and, within it, its status bar.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}
};

// The status box is the window's status bar: screen readers read it on request from anywhere in
// the window, and pass on its changes where a label's they drop. No text interface: the
// focusable label's own text changes go out with the rotating dots in them.
class StatusInterface : public QAccessibleWidget {
public:
    explicit StatusInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StatusBar) {}
};

// The desktop's bridge drops alerts; a notification that shows is what screen readers speak
// whatever has the focus. It belongs to the status bar without being one of its children, so
// it is heard, not met when walking the window.
class RunEndInterface : public QAccessibleObject {
public:
    explicit RunEndInterface(QObject* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override {
        const RunEnd* end = kindOf<RunEnd>(object());
        return kind == QAccessible::Name && end != nullptr ? end->said : QString();
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    const auto found = hostedControls().find(object);
    if (found == hostedControls().end())
        return nullptr;
    if (std::holds_alternative<RunEnd>(found->second))
        return new RunEndInterface(object);
    auto* widget = static_cast<QWidget*>(object);
    if (std::holds_alternative<HostedButton*>(found->second))
        return new ButtonInterface(widget);
    if (std::holds_alternative<Link>(found->second))
        return new LinkInterface(widget);
    if (std::holds_alternative<FormatList>(found->second))
        return new FormatListInterface(widget);
    if (std::holds_alternative<Window>(found->second))
        return new WindowInterface(widget);
    if (std::holds_alternative<Status>(found->second))
        return new StatusInterface(widget);
    return new BusyBarInterface(widget);
}

std::function<void(QAccessibleEvent&)>& readerListener() {
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}

// For an event Qt sent the bridge itself.
void letListenerHear(QAccessibleEvent& event) {
    if (readerListener())
        readerListener()(event);
}

// Qt hands the event to the desktop's accessibility bridge while one listens.
void tellReaders(QAccessibleEvent& event) {
    letListenerHear(event);
    QAccessible::updateAccessibility(&event);
}

void remember(QObject& object, Hosted hosted) {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
    hostedControls()[&object] = std::move(hosted);
    // An interface Qt made before (while a reader listened, a new widget's first text already
    // asked for one) would keep the widget's plain role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Known until it is destroyed.
void rememberWhileAlive(QObject& object, Hosted hosted) {
    remember(object, std::move(hosted));
    QObject::connect(&object, &QObject::destroyed, [&object] { hostedControls().erase(&object); });
}

QObject* runEndAnnouncer(QLabel& status) {
    return status.findChild<QObject*>(QStringLiteral("runEnd"), Qt::FindDirectChildrenOnly);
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
    rememberWhileAlive(label, Link{std::move(activate)});
}

void makeAccessibleFormatList(QComboBox& list) {
    rememberWhileAlive(list, FormatList{});
}

void makeAccessibleWindow(QWidget& window) {
    rememberWhileAlive(window, Window{});
}

void makeAccessibleStatus(QLabel& status) {
    rememberWhileAlive(status, Status{});
    auto* announcer = new QObject(&status);
    announcer->setObjectName(QStringLiteral("runEnd"));
    rememberWhileAlive(*announcer, RunEnd{});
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
    // The same name again is no change.
    if (status.accessibleName() == name)
        return;
    // Qt tells the bridge of the new name itself.
    status.setAccessibleName(name);
    QAccessibleEvent named(&status, QAccessible::NameChanged);
    letListenerHear(named);
}

void announceRunEnd(QLabel& status) {
    QObject* announcer = runEndAnnouncer(status);
    if (announcer == nullptr)
        return;
    hostedControls()[announcer] = RunEnd{status.accessibleName()};
    QAccessibleEvent event(QAccessible::queryAccessibleInterface(announcer),
                           QAccessible::ObjectShow);
    tellReaders(event);
}

void listenAsReader(std::function<void(QAccessibleEvent&)> listener) {
    readerListener() = std::move(listener);
}

} // namespace main_window
