/*
 * Drives a ShapeButton held by the NewButton fixture through its input notifications and checks
 * the flags, repaints and logged events that follow. The table test gives each case its own fresh
 * 80 x 30 button. It runs the case's setup, then clears the event log and records the host's
 * refresh count, so only the measured notification is judged. It then compares IsPressed,
 * IsHovering, HasFocus, the refresh delta and the exact event list. The remaining tests follow
 * longer sequences through the fake host: mouse capture, arguments the handler writes back,
 * toggling by clicks, the hand cursor and hovering while disabled.
 */
#include "button_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace shape_button;
using shape_button_test::NewButton;

// The button starts at 80 x 30 pixels, normal, not focused; the pointer starts outside.
struct InputCase {
    // Printed after every failed expectation so the failing row can be found.
    const char* name;
    // Runs before the log is cleared and the refresh baseline is taken, so its events and repaints
    // are not counted.
    std::function<void(NewButton&)> setup;
    std::function<void(NewButton&)> notify;
    common::VbBool pressed;
    // An empty optional expects the hover flag still undecided, as after a first move that lands
    // outside.
    std::optional<bool> hovering;
    common::VbBool focus;
    // Expected difference in the host's refresh count across notify alone.
    int repaints;
    // Exact logged events in order; a missing, extra or reordered event fails the case.
    std::vector<std::string> events;
};

void move(NewButton& b, int x, int y) {
    // The hover test reads this host cursor position, so on the 80 x 30 button (90, 5) is outside
    // and (80, 30) still inside.
    b.host.setCursorPosition({x, y});
    // Button 1 and shift 2 become the first two numbers of every logged "MouseMove 1 2 7 8",
    // whatever the cursor position.
    std::int16_t button = 1, shift = 2;
    float fx = 7, fy = 8; // the notification's X and Y are not the hover test's
    b.button.mouseMove(button, shift, fx, fy);
}
// Shift 1 and position (3, 4) are fixed, so down(b, 2) logs "MouseDown 2 1 3 4".
void down(NewButton& b, std::int16_t button) {
    std::int16_t shift = 1;
    float x = 3, y = 4;
    b.button.mouseDown(button, shift, x, y);
}
// Always logs "MouseUp 1 0 3 4".
void up(NewButton& b) {
    std::int16_t button = 1, shift = 0;
    float x = 3, y = 4;
    b.button.mouseUp(button, shift, x, y);
}
void keyDown(NewButton& b, std::int16_t key) {
    // keyDown hands key and shift to the handler by reference (see
    // EventArgumentsAreTheHostsOwnVariables), so they are passed as variables.
    std::int16_t shift = 0;
    b.button.keyDown(key, shift);
}
void keyUp(NewButton& b, std::int16_t key) {
    std::int16_t shift = 0;
    b.button.keyUp(key, shift);
}
// A left-button mouse down, used as setup to leave IsPressed true.
void press(NewButton& b) {
    down(b, 1);
}
// Setup that leaves the freshly sized button as it is.
void none(NewButton&) {}

constexpr common::VbBool T = common::VbTrue;
constexpr common::VbBool F = common::VbFalse;

TEST(ShapeButtonInput, TransitionTable) {
    // In each row, key 65 neither presses nor repaints, while 13 and 32 press. Space up releases
    // with one repaint. Enter up while pressed stays pressed, logs a MouseDown 0 0 0 0 before its
    // KeyUp and repaints twice. In design mode a move logs nothing.
    const std::vector<InputCase> cases = {
        {"mouse down", none, [](NewButton& b) { down(b, 1); }, T, {}, F, 1, {"MouseDown 1 1 3 4"}},
        {"right button presses too",
         none,
         [](NewButton& b) { down(b, 2); },
         T,
         {},
         F,
         1,
         {"MouseDown 2 1 3 4"}},
        {"mouse up", press, up, F, {}, F, 1, {"MouseUp 1 0 3 4"}},
        {"first move outside",
         none,
         [](NewButton& b) { move(b, 90, 5); },
         F,
         {},
         F,
         0,
         {"MouseMove 1 2 7 8"}},
        {"first move inside",
         none,
         [](NewButton& b) { move(b, 5, 5); },
         F,
         true,
         F,
         1,
         {"MouseMove 1 2 7 8"}},
        {"move on the far column and row",
         none,
         [](NewButton& b) { move(b, 80, 30); },
         F,
         true,
         F,
         1,
         {"MouseMove 1 2 7 8"}},
        {"move inside again",
         [](NewButton& b) { move(b, 5, 5); },
         [](NewButton& b) { move(b, 6, 6); },
         F,
         true,
         F,
         0,
         {"MouseMove 1 2 7 8"}},
        {"leaving clears the press",
         [](NewButton& b) { move(b, 5, 5), press(b); },
         [](NewButton& b) { move(b, -1, 5); },
         F,
         false,
         F,
         1,
         {"MouseMove 1 2 7 8"}},
        {"design mode",
         [](NewButton& b) { b.host.setUserMode(false); },
         [](NewButton& b) { move(b, 5, 5); },
         F,
         {},
         F,
         0,
         {}},
        {"click", none, [](NewButton& b) { b.button.click(); }, F, {}, F, 1, {"Click"}},
        {"double click",
         none,
         [](NewButton& b) { b.button.dblClick(); },
         T,
         {},
         F,
         1,
         {"DblClick"}},
        {"space down", none, [](NewButton& b) { keyDown(b, 32); }, T, {}, F, 1, {"KeyDown 32 0"}},
        {"enter down", none, [](NewButton& b) { keyDown(b, 13); }, T, {}, F, 1, {"KeyDown 13 0"}},
        {"other key down",
         none,
         [](NewButton& b) { keyDown(b, 65); },
         F,
         {},
         F,
         0,
         {"KeyDown 65 0"}},
        {"key press",
         none,
         [](NewButton& b) {
             // The character code goes in as a variable; a key press changes no flag and repaints
             // nothing.
             std::int16_t c = 97;
             b.button.keyPress(c);
         },
         F,
         {},
         F,
         0,
         {"KeyPress 97"}},
        {"space up while pressed",
         [](NewButton& b) { keyDown(b, 32); },
         [](NewButton& b) { keyUp(b, 32); },
         F,
         {},
         F,
         1,
         {"KeyUp 32 0"}},
        {"any key up while the mouse presses",
         press,
         [](NewButton& b) { keyUp(b, 65); },
         F,
         {},
         F,
         1,
         {"KeyUp 65 0"}},
        {"enter up while pressed",
         [](NewButton& b) { keyDown(b, 13); },
         [](NewButton& b) { keyUp(b, 13); },
         T,
         {},
         F,
         2,
         {"MouseDown 0 0 0 0", "KeyUp 13 0"}},
        {"key up while not pressed",
         none,
         [](NewButton& b) { keyUp(b, 13); },
         F,
         {},
         F,
         0,
         {"KeyUp 13 0"}},
        {"got focus", none, [](NewButton& b) { b.button.gotFocus(); }, F, {}, T, 1, {}},
        {"lost focus",
         [](NewButton& b) { b.button.gotFocus(); },
         [](NewButton& b) { b.button.lostFocus(); },
         F,
         {},
         F,
         1,
         {}},
        {"focus keeps the press",
         press,
         [](NewButton& b) { b.button.gotFocus(); },
         T,
         {},
         T,
         1,
         {}},
    };
    for (const auto& c : cases) {
        // A new button for each case, so no state carries over from the previous row.
        NewButton b;
        b.resizePixels(80, 30);
        c.setup(b);
        // Clears after setup so the comparison sees only what notify logs.
        b.log.events.clear();
        const int before = b.host.refreshCount();
        c.notify(b);
        const ButtonFlags& f = b.button.flags();
        EXPECT_EQ(f.IsPressed, c.pressed) << c.name;
        EXPECT_EQ(f.IsHovering, c.hovering) << c.name;
        EXPECT_EQ(f.HasFocus, c.focus) << c.name;
        // Counts repaints caused by notify alone, relative to the baseline taken before it.
        EXPECT_EQ(b.host.refreshCount() - before, c.repaints) << c.name;
        EXPECT_EQ(b.log.events, c.events) << c.name;
    }
}

TEST(ShapeButtonInput, CaptureFollowsTheHoverTest) {
    NewButton b;
    b.resizePixels(80, 30);
    move(b, 10, 10);
    // A move inside (10, 10) makes the host capture the mouse for this window.
    EXPECT_EQ(b.host.captureWindow(), testsupport::FakeControlHost::ThisWindow);
    // Column 81 is past the 80-pixel width, so the hover test fails and the capture is released to
    // 0.
    move(b, 81, 10);
    EXPECT_EQ(b.host.captureWindow(), 0u);
    // Mouse up takes the capture back so the hover state keeps being tracked.
    b.host.captureByOtherWindow();
    up(b);
    EXPECT_EQ(b.host.captureWindow(), testsupport::FakeControlHost::ThisWindow);
}

// A handler that overwrites its reference arguments; the caller's key and shift then hold 0 and 4,
// so the handler received the caller's own variables and not copies.
TEST(ShapeButtonInput, EventArgumentsAreTheHostsOwnVariables) {
    struct Changer : shape_button_test::EventLog {
        void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
            KeyCode = 0;
            Shift = 4;
        }
    } changer;
    NewButton b;
    b.button.setEventHandler(&changer);
    std::int16_t key = 65, shift = 0;
    b.button.keyDown(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(shift, 4);
}

// OLEDragOver changes the data object, Effect and State, and OLEGiveFeedback clears
// DefaultCursors. Each change reaches the caller's variables, and neither call repaints.
TEST(ShapeButtonInput, DragAndDropNotificationsArePassedThroughByReference) {
    struct Dropper : shape_button_test::EventLog {
        void OLEDragOver(DataObject& data, std::int32_t& Effect, std::int16_t&, std::int16_t&,
                         float&, float&, std::int16_t& State) override {
            data.formats[1] = {'o', 'k'};
            Effect = 0;
            State = 2;
        }
        void OLEGiveFeedback(std::int32_t&, common::VbBool& DefaultCursors) override {
            DefaultCursors = common::VbFalse;
        }
    } dropper;
    NewButton b;
    b.button.setEventHandler(&dropper);
    const int before = b.host.refreshCount();
    DataObject data;
    std::int32_t effect = 1;
    std::int16_t button = 1, shift = 0, state = 0;
    float x = 1, y = 2;
    b.button.oleDragOver(data, effect, button, shift, x, y, state);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(data.formats[1], (std::vector<std::uint8_t>{'o', 'k'}));
    common::VbBool defaultCursors = common::VbTrue;
    b.button.oleGiveFeedback(effect, defaultCursors);
    EXPECT_EQ(defaultCursors, common::VbFalse);
    EXPECT_EQ(b.host.refreshCount(), before) << "passed through, nothing repainted";
}

// With button type 1, every host click inverts the value, and the button stays drawn pressed until
// an explicit mouse up.
TEST(ShapeButtonInput, ToggleButtonInvertsValueOnEachClick) {
    NewButton b;
    b.button.setButtonType(1);
    // Through the host: press, release, click.
    b.host.setCursorPosition({5, 5});
    b.host.clickMouse();
    EXPECT_EQ(b.button.value(), common::VbTrue);
    EXPECT_EQ(b.button.flags().IsPressed, common::VbTrue) << "stays drawn down";
    b.host.clickMouse();
    EXPECT_EQ(b.button.value(), common::VbFalse);
    EXPECT_EQ(b.button.flags().IsPressed, common::VbTrue) << "down until the next clear";
    up(b);
    EXPECT_EQ(b.button.flags().IsPressed, common::VbFalse);
    // Reports are cleared so the third click can show that it sets the value without a change
    // report.
    b.host.clearChangeReports();
    b.host.clickMouse();
    EXPECT_EQ(b.button.value(), common::VbTrue);
    EXPECT_TRUE(b.host.changeReports().empty()) << "a click stores value directly";
}

// One double click through the host toggles the value once, from false to true, and logs exactly
// one Click and one DblClick.
TEST(ShapeButtonInput, FastDoubleClickTogglesOnce) {
    NewButton b;
    b.button.setButtonType(1);
    b.host.setCursorPosition({5, 5});
    b.log.events.clear();
    b.host.doubleClickMouse();
    EXPECT_EQ(b.button.value(), common::VbTrue);
    EXPECT_EQ(std::count(b.log.events.begin(), b.log.events.end(), "Click"), 1);
    EXPECT_EQ(std::count(b.log.events.begin(), b.log.events.end(), "DblClick"), 1);
}

// Enter and Space, pressed and released on a fresh button, produce no Click event in the log.
TEST(ShapeButtonInput, KeyboardNeverClicks) {
    NewButton b;
    for (std::int16_t key : {13, 32}) {
        keyDown(b, key);
        keyUp(b, key);
    }
    EXPECT_EQ(std::count(b.log.events.begin(), b.log.events.end(), "Click"), 0);
}

// Focus counts one hand cursor wherever the pointer is, and losing focus adds none. The baseline
// is retaken after the resize, and a move inside then adds one. A press afterwards adds none.
TEST(ShapeButtonInput, HandCursorAtRepaintsWhileFocusedOrHovered) {
    NewButton b;
    b.button.setHandPointer(common::VbTrue);
    const int before = b.host.handCursorCount();
    b.button.gotFocus();
    EXPECT_EQ(b.host.handCursorCount(), before + 1) << "wherever the pointer is";
    b.button.lostFocus();
    EXPECT_EQ(b.host.handCursorCount(), before + 1);
    b.resizePixels(80, 30);
    const int hovering = b.host.handCursorCount();
    move(b, 5, 5);
    EXPECT_EQ(b.host.handCursorCount(), hovering + 1);
    press(b);
    EXPECT_EQ(b.host.handCursorCount(), hovering + 1) << "not while pressed";
}

// After the button is disabled while hovered, a host move to (100, 100) leaves IsHovering true,
// and re-enabling does not change it either.
TEST(ShapeButtonInput, DisabledWhileHoveredKeepsHovering) {
    NewButton b;
    b.resizePixels(80, 30);
    move(b, 5, 5);
    b.button.setEnabled(common::VbFalse);
    b.host.moveMouse(100, 100);
    EXPECT_EQ(b.button.flags().IsHovering, std::optional<bool>(true));
    b.button.setEnabled(common::VbTrue);
    EXPECT_EQ(b.button.flags().IsHovering, std::optional<bool>(true));
}

} // namespace
