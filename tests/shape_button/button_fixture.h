/*
 * Shared test fixture for ShapeButton. EventLog records each raised event as a text line with its
 * arguments. NewButton builds a button wired to a fake control host and that log, then attaches
 * and initialises it. Tests drive the button through the host or its own methods and then inspect
 * log.events or the pixels of the host's surface.
 */
#pragma once

#include "controls/shape_button/core/shape_button.h"
#include "fake_control_host.h"

#include <string>
#include <vector>

namespace shape_button_test {

// Writes down every event the button raises, with its arguments.
class EventLog : public shape_button::ShapeButtonEvents {
public:
    std::vector<std::string> events;

    void Click() override { events.push_back("Click"); }
    void DblClick() override { events.push_back("DblClick"); }
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override {
        events.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void KeyPress(std::int16_t& KeyAscii) override {
        events.push_back("KeyPress " + std::to_string(KeyAscii));
    }
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override {
        events.push_back("KeyUp " + std::to_string(KeyCode) + " " + std::to_string(Shift));
    }
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        events.push_back("MouseDown " + mouse(Button, Shift, X, Y));
    }
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        events.push_back("MouseMove " + mouse(Button, Shift, X, Y));
    }
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override {
        events.push_back("MouseUp " + mouse(Button, Shift, X, Y));
    }

private:
    // X and Y are cut toward zero to whole numbers, so logged coordinates compare as plain
    // integers.
    static std::string mouse(int button, int shift, float x, float y) {
        return std::to_string(button) + " " + std::to_string(shift) + " " +
               std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }
};

// A new button placed in a fake container, as the container's designer would place it.
struct NewButton {
    testsupport::FakeControlHost host;
    EventLog log;
    // Declared after host and log, so both already exist when the button is built with them.
    shape_button::ShapeButton button{host, &log};

    explicit NewButton(std::u16string displayName = u"ShapeButton1") {
        host.setDisplayName(std::move(displayName));
        host.attach(button);
        host.initialise();
    }

    // The button resized to w x h pixels.
    void resizePixels(int w, int h) {
        // 15 twips per pixel: 80 pixels become 1200 twips.
        host.setWidth(w * 15.0);
        host.setHeight(h * 15.0);
    }
    common::Colour pixel(int x, int y) { return host.surface().pixel(x, y); }
};

} // namespace shape_button_test
