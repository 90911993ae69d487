// A program without a GUI application: text cannot be measured or drawn, and says so.

#include "graphics/text_renderer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextWithoutApplication, FailsClearlyAndCreatesNone) {
    const graphics::Font font;
    EXPECT_THROW(graphics::TextRenderer::measure(font, u"文字"), std::logic_error);
    EXPECT_THROW(graphics::TextRenderer::glyphPixels(font, u"文字", 0, 0), std::logic_error);
    EXPECT_EQ(QGuiApplication::instance(), nullptr);
}

} // namespace
