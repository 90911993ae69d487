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

FakeControlHost::FakeControlHost(const graphics::SystemPalette& palette)
    : m_surface(0, 0, palette) {}

FakeControlHost::~FakeControlHost() {
    for (auto* timer : m_timers)
        static_cast<TrackedTimer*>(timer)->detach();
}

void FakeControlHost::forgetTimer(FakeTimer* timer) {
    std::erase(m_timers, timer);
}

void FakeControlHost::initialise() {
    if (m_control != nullptr)
        m_control->initProperties();
}

void FakeControlHost::restore(const host::PropertyBag& bag) {
    if (m_control != nullptr)
        m_control->readProperties(bag);
}

host::PropertyBag FakeControlHost::save() {
    host::PropertyBag bag;
    if (m_control != nullptr)
        m_control->writeProperties(bag);
    return bag;
}

void FakeControlHost::show() {
    if (m_control != nullptr)
        m_control->show();
}

void FakeControlHost::paint() {
    if (m_control != nullptr)
        m_control->paint();
}

void FakeControlHost::terminate() {
    if (m_control != nullptr)
        m_control->terminate();
}

bool FakeControlHost::inside(graphics::Point p) const {
    if (m_region)
        return m_region->contains(p.x, p.y);
    return p.x >= 0 && p.y >= 0 && p.x < m_widthPixels && p.y < m_heightPixels;
}

float FakeControlHost::toScale(int pixels) const {
    return static_cast<float>(
        graphics::convertUnits(pixels, graphics::ScaleUnit::Pixels, m_scaleMode));
}

void FakeControlHost::moveMouse(int x, int y, std::int16_t button, std::int16_t shiftState) {
    m_cursor = {x, y};
    const bool now = inside(m_cursor);
    const bool deliver = now || m_wasInside || m_capture == ThisWindow;
    m_wasInside = now;
    if (!deliver || !m_enabled || m_control == nullptr)
        return;
    float fx = toScale(x);
    float fy = toScale(y);
    m_control->mouseMove(button, shiftState, fx, fy);
}

void FakeControlHost::pressMouse(std::int16_t button, std::int16_t shiftState) {
    if (!m_enabled || m_control == nullptr || !(inside(m_cursor) || m_capture == ThisWindow))
        return;
    m_leftPressedInside = button == host::mouse::Left && inside(m_cursor);
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    m_control->mouseDown(button, shiftState, fx, fy);
}

void FakeControlHost::releaseMouse(std::int16_t button, std::int16_t shiftState) {
    const bool clicked = button == host::mouse::Left && m_leftPressedInside && inside(m_cursor);
    if (button == host::mouse::Left)
        m_leftPressedInside = false;
    if (!m_enabled || m_control == nullptr)
        return;
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    m_control->mouseUp(button, shiftState, fx, fy);
    if (clicked && m_enabled)
        m_control->click();
}

void FakeControlHost::clickMouse(std::int16_t button) {
    pressMouse(button);
    releaseMouse(button);
}

void FakeControlHost::doubleClickMouse() {
    clickMouse();
    if (!m_enabled || m_control == nullptr || !inside(m_cursor))
        return;
    m_control->dblClick();
    m_leftPressedInside = false;
    float fx = toScale(m_cursor.x);
    float fy = toScale(m_cursor.y);
    std::int16_t button = host::mouse::Left;
    std::int16_t shiftState = 0;
    m_control->mouseUp(button, shiftState, fx, fy);
}

void FakeControlHost::pressKey(std::int16_t keyCode, std::int16_t shiftState) {
    if (m_enabled && m_control != nullptr)
        m_control->keyDown(keyCode, shiftState);
}

void FakeControlHost::releaseKey(std::int16_t keyCode, std::int16_t shiftState) {
    if (m_enabled && m_control != nullptr)
        m_control->keyUp(keyCode, shiftState);
}

void FakeControlHost::typeCharacter(std::int16_t keyAscii) {
    if (m_enabled && m_control != nullptr)
        m_control->keyPress(keyAscii);
}

void FakeControlHost::focusIn() {
    if (m_control != nullptr && m_control->canGetFocus())
        m_control->gotFocus();
}

void FakeControlHost::focusOut() {
    if (m_control != nullptr && m_control->canGetFocus())
        m_control->lostFocus();
}

graphics::Region FakeControlHost::visibleRegion() const {
    graphics::WindowShape shape;
    shape.hasRegion = m_region.has_value();
    if (m_region)
        shape.region = *m_region;
    shape.transparent = m_backStyle == host::BackStyleTransparent;
    shape.maskColor = m_maskColor;
    return graphics::visibleRegion(m_widthPixels, m_heightPixels, shape, m_maskPicture.get(),
                                   m_surface.palette());
}

graphics::Surface FakeControlHost::composedImage() const {
    graphics::Surface image = m_surface;
    host::paintLayers(image, m_layers);
    return image;
}

int FakeControlHost::tickTimers() {
    int ticked = 0;
    // A tick may create or drop timers; walk a copy.
    const auto timers = m_timers;
    for (auto* timer : timers)
        if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end() && timer->tick())
            ++ticked;
    return ticked;
}

double FakeControlHost::width() const {
    return common::twipsFromPixels(m_widthPixels);
}

double FakeControlHost::height() const {
    return common::twipsFromPixels(m_heightPixels);
}

void FakeControlHost::setWidth(double twips) {
    resizeTo(common::wholePixelsFromTwips(twips), m_heightPixels);
}

void FakeControlHost::setHeight(double twips) {
    resizeTo(m_widthPixels, common::wholePixelsFromTwips(twips));
}

void FakeControlHost::resizeTo(int widthPixels, int heightPixels) {
    widthPixels = std::max(0, widthPixels);
    heightPixels = std::max(0, heightPixels);
    if (widthPixels == m_widthPixels && heightPixels == m_heightPixels)
        return;
    m_widthPixels = widthPixels;
    m_heightPixels = heightPixels;
    m_surface.resize(widthPixels, heightPixels);
    if (m_control != nullptr)
        m_control->resize();
}

double FakeControlHost::scaleWidth() const {
    return graphics::convertUnits(m_widthPixels, graphics::ScaleUnit::Pixels, m_scaleMode);
}

double FakeControlHost::scaleHeight() const {
    return graphics::convertUnits(m_heightPixels, graphics::ScaleUnit::Pixels, m_scaleMode);
}

bool FakeControlHost::setWindowRegion(std::optional<graphics::Region> region, bool redraw) {
    (void)redraw;
    m_region = std::move(region);
    return true;
}

std::unique_ptr<common::Timer> FakeControlHost::createTimer() {
    auto timer = std::make_unique<TrackedTimer>(this);
    m_timers.push_back(timer.get());
    return timer;
}

host::ImageLayer& FakeControlHost::addImageLayer() {
    m_layers.push_back(std::make_unique<host::ImageLayer>());
    return *m_layers.back();
}

} // namespace testsupport
