/*
 * A UserControl for tests that turns each host notification into a text line in log, so tests can
 * compare what arrived and in which order. Its mouseMove sets or releases the host's capture from
 * the host's cursor position. Its paint can set the host's width, which makes the host resize from
 * inside a paint.
 */
#pragma once

#include "host/control_host.h"
#include "host/property_bag.h"
#include "host/user_control.h"

#include <string>
#include <vector>

namespace hosttest {

// A user control that records its notifications and, like the shaped button, captures the
// mouse while the pointer is over it and releases it once the pointer is outside.
class ProbeControl : public host::UserControl {
public:
    // Keeps a reference, so the host must outlive the probe.
    explicit ProbeControl(host::ControlHost& host) : m_host(host) {}

    std::vector<std::string> log;
    // Whether the last move found the pointer inside. Enter and leave are logged only when this
    // changes.
    bool hovering = false;
    // When set, paint() enforces a minimum width as the shaped button does.
    double minimumWidth = 0;

    void initProperties() override { log.push_back("init"); }
    void readProperties(const host::PropertyBag& bag) override {
        log.push_back("read " + std::to_string(bag.readLong("Answer", 0)));
    }
    void writeProperties(host::PropertyBag& bag) override { bag.writeLong("Answer", 42, 0); }
    void show() override { log.push_back("show"); }
    // Paints after each resize, so every size change logs resize then paint.
    void resize() override {
        log.push_back("resize");
        paint();
    }
    void paint() override {
        log.push_back("paint");
        if (m_host.width() < minimumWidth) {
            m_host.setWidth(minimumWidth);
            log.push_back("paint continues");
        }
    }
    void click() override { log.push_back("click"); }
    void dblClick() override { log.push_back("dblclick"); }
    void gotFocus() override { log.push_back("gotfocus"); }
    void lostFocus() override { log.push_back("lostfocus"); }
    void keyDown(std::int16_t& code, std::int16_t& shift) override {
        log.push_back("keydown " + std::to_string(code) + " " + std::to_string(shift));
    }
    void keyPress(std::int16_t& ascii) override {
        log.push_back("keypress " + std::to_string(ascii));
    }
    void keyUp(std::int16_t& code, std::int16_t& shift) override {
        log.push_back("keyup " + std::to_string(code) + " " + std::to_string(shift));
    }
    void mouseDown(std::int16_t& button, std::int16_t&, float& x, float& y) override {
        log.push_back("down " + std::to_string(button) + " " + coords(x, y));
    }
    void mouseUp(std::int16_t& button, std::int16_t&, float& x, float& y) override {
        log.push_back("up " + std::to_string(button) + " " + coords(x, y));
    }
    // The arguments are ignored: the position comes from the host in the scale's units. The bounds
    // are inclusive, so with a 20 by 10 pixel scale the point (20, 10) still counts as inside.
    void mouseMove(std::int16_t&, std::int16_t&, float&, float&) override {
        const graphics::Point p = m_host.cursorPosition();
        const double w = m_host.scaleWidth();
        const double h = m_host.scaleHeight();
        const bool inside = p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h;
        if (inside)
            m_host.setCapture();
        else
            m_host.releaseCapture();
        if (inside != hovering)
            log.push_back(inside ? "enter" : "leave");
        hovering = inside;
    }

private:
    // Truncates toward zero, so 3.9 is logged as 3.
    static std::string coords(float x, float y) {
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    host::ControlHost& m_host;
};

} // namespace hosttest
