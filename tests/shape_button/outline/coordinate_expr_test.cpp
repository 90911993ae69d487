/*
 * Evaluates CoordExpr values built from the W and H size terms. It checks that each is computed in
 * double and rounded once, half to even, and that W and H read their own arguments.
 */
#include "controls/shape_button/outline/coordinate_expr.h"

#include <gtest/gtest.h>

namespace shape_button::outline {
namespace {

using namespace size_terms;

// The size is passed as both width and height.
struct Case {
    CoordExpr expr;
    double size;
    int expected;
};

// Each coordinate is evaluated in double and rounded once, halves to even.
TEST(CoordExpr, EvaluatesInDoubleAndRoundsOnceHalvesToEven) {
    // For example W/2 at 25 is 12.5, which goes to 12, and at 27 it is 13.5, which goes to 14. W -
    // 2.5 at 26 is 23.5, which goes to 24. Plain numbers such as -16 ignore the size.
    const Case cases[] = {
        {W / 2, 25, 12},       {W / 2, 27, 14},       {W / 2, 26, 13},     {W / 2 - 1, 25, 12},
        {W / 2 - 1, 27, 12},   {W / 3, 25, 8},        {W / 3 + 4, 26, 13}, {W / 1.5, 25, 17},
        {W / 1.5 - 5, 25, 12}, {W / 1.5 - 5, 26, 12}, {W - 1.5, 25, 24},   {W - 1.5, 26, 24},
        {W - 2.5, 26, 24},     {W - 3.5, 26, 22},     {W - 4.5, 25, 20},   {W, 25, 25},
        {W - 1, 25, 24},       {-16, 25, -16},        {10, 25, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expr.evaluate(c.size, c.size), c.expected) << "size " << c.size;
}

// W reads the first argument and H the second, so W/2 gives 20 but H/2 gives 10 on a 40 x 20 size.
TEST(CoordExpr, WidthAndHeightStayApart) {
    EXPECT_EQ((W / 2).evaluate(40, 20), 20);
    EXPECT_EQ((H / 2).evaluate(40, 20), 10);
    EXPECT_EQ((H - 1).evaluate(40, 20), 19);
    EXPECT_EQ(CoordExpr(7).evaluate(40, 20), 7);
}

} // namespace
} // namespace shape_button::outline
