#include "bar_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace progress_bar_test {
namespace {

using common::VbFalse;
using common::VbTrue;

// The setters and the tick do not handle failures: a failing step ends them and the failure
// reaches the caller. A source layer without a picture makes its painting step fail.
TEST(BarFailures, TickEndsAtTheFailingStepAndPassesTheFailureOn) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    placed.timer().tick();
    const graphics::PicturePtr lastFrame = placed.bar.layers().ImgBase.picture();
    placed.bar.layers().ImgCrystal.setPicture(nullptr);

    EXPECT_THROW(placed.timer().tick(), std::logic_error);
    // Steps before the glow ran; the move and the new frame did not.
    EXPECT_EQ(placed.glowLeft(), 380);
    EXPECT_EQ(placed.bar.layers().ImgBase.picture(), lastFrame);
}

TEST(BarFailures, DisableStoresAndReportsThenFailsBeforeShowingTheTrack) {
    PlacedBar placed(5535, savedState(VbTrue, VbFalse));
    placed.timer().tick();
    placed.bar.layers().ImgBar.setPicture(nullptr);

    EXPECT_THROW(placed.bar.setEnable(VbFalse), std::logic_error);
    EXPECT_EQ(placed.bar.Enable(), VbFalse);
    EXPECT_EQ(placed.host.changeReports(), std::vector<std::string>{"Enable"});
    EXPECT_EQ(placed.glowLeft(), 380); // the glow reset after the painting never ran
}

// A host whose size cannot be read: every lifecycle routine asks for it.
class FailingHost : public testsupport::FakeControlHost {
public:
    double width() const override {
        if (m_fail)
            m_fail();
        return FakeControlHost::width();
    }
    void failWith(std::function<void()> fail) { m_fail = std::move(fail); }

private:
    std::function<void()> m_fail;
};

// The lifecycle routines skip a step the host fails (its saved-state failure); a fault in the
// program, or any other failure, is not theirs to hide and reaches the caller.
TEST(BarFailures, LifecycleStepsContainOnlyTheHostsFailure) {
    using Routine = std::function<void(FailingHost&, progress_bar::VistaProgress&)>;
    const std::pair<const char*, Routine> routines[] = {
        {"resize", [](FailingHost&, progress_bar::VistaProgress& bar) { bar.resize(); }},
        {"initialise", [](FailingHost& host, progress_bar::VistaProgress&) { host.initialise(); }},
        {"restore", [](FailingHost& host,
                       progress_bar::VistaProgress&) { host.restore(savedState(VbTrue, VbTrue)); }},
        {"save", [](FailingHost& host, progress_bar::VistaProgress&) { host.save(); }},
    };
    const auto hostFailure = [] {
        throw host::PropertyError(host::PropertyError::Kind::TypeMismatch, "Width");
    };
    const auto fault = [] { throw std::logic_error("a fault"); };
    const auto otherFailure = [] { throw std::runtime_error("not the host's"); };
    for (const auto& [name, routine] : routines) {
        SCOPED_TRACE(name);
        FailingHost host;
        progress_bar::VistaProgress bar(host);
        host.attach(bar);
        host.failWith(hostFailure);
        EXPECT_NO_THROW(routine(host, bar));
        host.failWith(fault);
        EXPECT_THROW(routine(host, bar), std::logic_error);
        host.failWith(otherFailure);
        EXPECT_THROW(routine(host, bar), std::runtime_error);
    }
}

} // namespace
} // namespace progress_bar_test
