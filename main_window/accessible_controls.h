#pragma once

#include <QString>

#include <functional>
#include <optional>

class QAccessibleEvent;
class QComboBox;
class QLabel;
class QWidget;

namespace main_window {

class HostedButton;
class HostedProgress;

// What screen readers learn of the window's own controls through Qt's accessibility: a button
// is a push button named by its caption, with its enabled state and a press action that clicks
// it; the busy bar is a progress bar that gives the percent (0 to 100) while it is known and is a
// busy indicator without a range otherwise; a link label is a link whose press action opens it.
// A widget is known from the hosted control's creation until forgetAccessible().
void makeAccessible(QWidget& widget, HostedButton& button);
void makeAccessible(QWidget& widget, HostedProgress& bar);
void forgetAccessible(QWidget& widget);
// The label is known as a link until it is destroyed; `activate` opens it.
void makeAccessibleLink(QLabel& label, std::function<void()> activate);
// The output format list: named by its accessible name, its value the chosen format, its action
// opening the list.
void makeAccessibleFormatList(QComboBox& list);
// Tells screen readers that the busy bar started or stopped, or that its percent changed.
void announceBusyChange(QWidget& widget);
void announceValueChange(QWidget& widget, int percent);

// The status box's name for screen readers: "转换状态：正在解码 45%" (the rotating dots left
// out, the percent while it is known); "转换状态" while the box is empty.
QString statusReaderName(const QString& status, std::optional<double> percent);
// Gives the status box that name; a change reaches screen readers as a name change.
void nameStatusForReaders(QLabel& status, std::optional<double> percent);
// The window is known as a window and its status box as its status bar, with a notification
// beside it that announceRunEnd() shows.
void makeAccessibleWindow(QWidget& window);
void makeAccessibleStatus(QLabel& status);
// Tells screen readers that a run ended, with the status box's name as what to say.
void announceRunEnd(QLabel& status);

// Hears every event the window's controls send to screen readers, as the accessibility bridge
// does; for tests, where no bridge runs. An empty listener ends it.
void listenAsReader(std::function<void(QAccessibleEvent&)> listener);

} // namespace main_window
