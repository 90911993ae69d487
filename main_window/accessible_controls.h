#pragma once

class QWidget;

namespace main_window {

class HostedButton;
class HostedProgress;

// What screen readers learn of the window's own controls through Qt's accessibility: a button
// is a push button named by its caption, with its enabled state and a press action that clicks
// it; the busy bar is a busy indicator (a progress bar without a range), busy while it moves.
// A widget is known from the hosted control's creation until forgetAccessible().
void makeAccessible(QWidget& widget, HostedButton& button);
void makeAccessible(QWidget& widget, HostedProgress& bar);
void forgetAccessible(QWidget& widget);
// Tells screen readers that the busy bar started or stopped.
void announceBusyChange(QWidget& widget);

} // namespace main_window
