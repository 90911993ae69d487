/*
 * Implements the fake host. It forwards lifecycle calls to the attached control and turns
 * simulated pointer, key and focus input into control events, filtered the way a window would
 * filter them. The pointer state (cursor, whether it was inside, whether the left press began
 * inside, the capture) is shared by moveMouse, pressMouse, releaseMouse and doubleClickMouse.
 * Timers come from createTimer as TrackedTimer, which removes itself from m_timers when destroyed.
 */
#include "fake_control_host.h"

#include "common/twips.h"
#include "graphics/units.h"
#include "host/layer_painter.h"

#include <algorithm>

namespace testsupport {
namespace {

// A fake timer that tells its host when the control lets go of it.
class TrackedTimer : public FakeTimer {
public:
    explicit TrackedTimer(FakeControlHost* owner) : m_owner(owner) {}
    ~TrackedTimer() override {
        if (m_owner != nullptr)
            m_owner->forgetTimer(this);
    }
    void detach() { m_owner = nullptr; }

private:
    FakeControlHost* m_owner;
};

} // namespace

FakeControlHost::FakeControlHost(const graphics::SystemPalette& palette) : SurfaceHost(palette) {
    setDisplayName(u"Control1");
}

// Timers belong to the control and may outlive the host, so they are told to stop calling
// forgetTimer on it.
FakeControlHost::~FakeControlHost() {
    for (auto* timer : m_timers)
        static_cast<TrackedTimer*>(timer)->detach();
}

void FakeControlHost::forgetTimer(FakeTimer* timer) {
    std::erase(m_timers, timer);
}

void FakeControlHost::show() {
    if (control() != nullptr)
        control()->show();
}

void FakeControlHost::paint() {
    if (control() != nullptr)
        control()->paint();
}

void FakeControlHost::terminate() {
    if (control() != nullptr)
        control()->terminate();
}

// A window region, when set, decides hits. Otherwise the rectangle does: at 80 x 25, (79, 24) is
// inside and (80, 0) is not.
bool FakeControlHost::inside(graphics::Point p) const {
    if (windowRegion())
        return windowRegion()->contains(p.x, p.y);
    return p.x >= 0 && p.y >= 0 && p.x < widthPixels() && p.y < heightPixels();
}

void FakeControlHost::moveMouse(int x, int y, std::int16_t button, std::int16_t shiftState) {
    m_cursor = {x, y};
    const bool now = inside(m_cursor);
    // One move after leaving is still delivered. Moving (30,20), then (110,50), then (120,50) over
    // 80 x 25 delivers the first two moves but not the third.
    const bool deliver = now || m_wasInside || m_capture == ThisWindow;
    m_wasInside = now;
    if (!deliver || !m_enabled || control() == nullptr)
        return;
    float fx = toScale(x);
    float fy = toScale(y);
    control()->mouseMove(button, shiftState, fx, fy);
}

void FakeControlHost::pressMouse(std::int16_t button, std::int16_t shiftState) {
    if (!m_enabled || control() == nullptr || !(inside(m_cursor) || m_capture == ThisWindow))
        return;
    // A click needs the left press and the release both inside. This flag keeps the first half.
    m_leftPressedInside = button == host::mouse::Left && inside(m_cursor);
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    control()->mouseDown(button, shiftState, fx, fy);
}

void FakeControlHost::releaseMouse(std::int16_t button, std::int16_t shiftState) {
    // clicked is computed before the flag is cleared below.
    const bool clicked = button == host::mouse::Left && m_leftPressedInside && inside(m_cursor);
    // The flag is cleared even while disabled, so an old press cannot turn a later release into a
    // click.
    if (button == host::mouse::Left)
        m_leftPressedInside = false;
    if (!m_enabled || control() == nullptr)
        return;
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    control()->mouseUp(button, shiftState, fx, fy);
    // m_enabled is checked again because the control's mouseUp may have disabled the host through
    // setEnabled.
    if (clicked && m_enabled)
        control()->click();
}

void FakeControlHost::clickMouse(std::int16_t button) {
    pressMouse(button);
    releaseMouse(button);
}

void FakeControlHost::doubleClickMouse() {
    // The first press and release go through clickMouse. The second press is delivered as dblClick
    // instead of mouseDown, and its release raises no click.
    clickMouse();
    if (!m_enabled || control() == nullptr || !inside(m_cursor))
        return;
    control()->dblClick();
    m_leftPressedInside = false;
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    std::int16_t button = host::mouse::Left;
    std::int16_t shiftState = 0;
    control()->mouseUp(button, shiftState, fx, fy);
}

void FakeControlHost::pressKey(std::int16_t keyCode, std::int16_t shiftState) {
    if (m_enabled && control() != nullptr)
        control()->keyDown(keyCode, shiftState);
}

void FakeControlHost::releaseKey(std::int16_t keyCode, std::int16_t shiftState) {
    if (m_enabled && control() != nullptr)
        control()->keyUp(keyCode, shiftState);
}

void FakeControlHost::typeCharacter(std::int16_t keyAscii) {
    if (m_enabled && control() != nullptr)
        control()->keyPress(keyAscii);
}

// Controls that cannot take focus get no focus events.
void FakeControlHost::focusIn() {
    if (control() != nullptr && control()->canGetFocus())
        control()->gotFocus();
}

void FakeControlHost::focusOut() {
    if (control() != nullptr && control()->canGetFocus())
        control()->lostFocus();
}

int FakeControlHost::tickTimers() {
    int ticked = 0;
    // A tick may create or drop timers; walk a copy.
    const auto timers = m_timers;
    // Each timer is ticked only if it is still registered, so a timer dropped by an earlier tick
    // is never touched. Only timers that are enabled and bound count.
    for (auto* timer : timers)
        if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end() && timer->tick())
            ++ticked;
    return ticked;
}

std::unique_ptr<common::Timer> FakeControlHost::createTimer() {
    // The control owns the returned timer, while the host keeps only a raw pointer until the
    // timer's destructor removes it.
    auto timer = std::make_unique<TrackedTimer>(this);
    m_timers.push_back(timer.get());
    return timer;
}

} // namespace testsupport
