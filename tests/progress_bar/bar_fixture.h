#pragma once

#include "controls/progress_bar/vista_progress.h"
#include "fake_control_host.h"

#include <gtest/gtest.h>

namespace progress_bar_test {

// A host that keeps sizes in exact twips, as the design's figures are given. The window hosts
// keep whole pixels, so 650 twips there becomes 645 (43 pixels).
class ExactTwipsHost : public testsupport::FakeControlHost {
public:
    void attachExact(host::UserControl& control) {
        attach(control);
        m_control = &control;
    }
    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void setWidth(double twips) override {
        if (twips == m_width)
            return;
        m_width = twips;
        m_control->resize();
    }
    void setHeight(double twips) override {
        if (twips == m_height)
            return;
        m_height = twips;
        m_control->resize();
    }

private:
    host::UserControl* m_control = nullptr;
    double m_width = 0;
    double m_height = 0;
};

// A bar on the fake host, placed as the main window places it (5535 x 255) unless told
// otherwise, and restored from `saved`.
struct PlacedBar {
    explicit PlacedBar(double width = 5535, const host::PropertyBag& saved = {}) {
        host.attach(bar);
        host.setWidth(width);
        host.setHeight(255);
        host.restore(saved);
        host.clearChangeReports();
    }

    testsupport::FakeControlHost host;
    progress_bar::VistaProgress bar{host};
    testsupport::FakeTimer& timer() { return *host.timers().at(0); }
    double glowLeft() const { return bar.layers().ImgCrystal.left(); }
    const graphics::Picture& frame() const { return *bar.layers().ImgBase.picture(); }
};

inline host::PropertyBag savedState(common::VbBool enable, common::VbBool pause) {
    host::PropertyBag bag;
    bag.set("Enable", enable);
    bag.set("Pause", pause);
    return bag;
}

} // namespace progress_bar_test
