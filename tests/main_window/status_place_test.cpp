// The status box keeps its designed place for a text that fits, and widens about its centre,
// within its frame, for one that does not.
#include "main_window/status_place.h"

#include <gtest/gtest.h>

namespace {

using main_window::Span;
using main_window::statusSpan;

struct PlaceCase {
    const char* name;
    int needed;
    Span room;
    Span expected;
};

TEST(StatusSpan, WidensAboutItsCentreWithinItsFrame) {
    const Span designed{100, 245};
    const PlaceCase cases[] = {
        {"fits", 200, {4, 425}, designed},
        {"fits exactly", 245, {4, 425}, designed},
        {"wider, evenly on both sides", 265, {4, 425}, {90, 265}},
        {"odd growth", 250, {4, 425}, {98, 250}},
        {"as wide as the frame allows", 600, {4, 425}, {4, 425}},
        {"kept inside on the left", 300, {90, 425}, {90, 300}},
        {"kept inside on the right", 300, {4, 360}, {64, 300}},
        {"a frame narrower than the design", 300, {120, 200}, designed},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(statusSpan(designed, c.needed, c.room), c.expected) << c.name;
}

} // namespace
