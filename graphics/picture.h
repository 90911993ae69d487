#pragma once

#include "common/colour.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace graphics {

// A picture: pixels 0xAABBGGRR (alpha in the top byte; 0 is a transparent pixel of an icon or
// cursor). Painting copies opaque pixels (alpha >= 128) and skips the others; nothing is blended.
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0xFF000000u);

    // Loads a PNG, BMP, ICO, GIF or JPEG file. Throws std::runtime_error if it cannot be read.
    static Picture load(const std::filesystem::path& file);
    // Decodes an image file held in memory (same formats). Throws std::runtime_error.
    static Picture decode(const std::vector<std::uint8_t>& bytes);
    // The picture as a PNG file in memory (saved state keeps pictures that come from no file).
    std::vector<std::uint8_t> encodePng() const;

    // The picture resampled to width x height, filtered (for drawing at device pixels); alpha is
    // filtered with the colours, so edges keep their place after the opacity threshold.
    Picture scaledSmoothly(int width, int height) const;
    // The part from (x, y), width x height, all inside the picture.
    Picture part(int x, int y, int width, int height) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width == 0 || m_height == 0; }

    // Size in HIMETRIC (0.01 mm), as the platform reports a picture's Width and Height.
    double widthHimetric() const;
    double heightHimetric() const;

    std::uint32_t argb(int x, int y) const { return m_pixels[index(x, y)]; }
    void setArgb(int x, int y, std::uint32_t value) { m_pixels[index(x, y)] = value; }
    // The colour of a pixel without its alpha.
    common::Colour colour(int x, int y) const { return argb(x, y) & 0x00FFFFFFu; }
    bool isOpaque(int x, int y) const { return (argb(x, y) >> 24) >= 0x80u; }

    // The file the picture was loaded from, relative to the resources folder where known; empty
    // for pictures made in memory. Saved state refers to the file instead of copying the pixels.
    const std::string& source() const { return m_source; }
    void setSource(std::string source) { m_source = std::move(source); }

    friend bool operator==(const Picture& a, const Picture& b) {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_pixels == b.m_pixels;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    std::string m_source;
};

// Pictures are shared by reference, as the platform's picture objects are; nullptr is "none".
using PicturePtr = std::shared_ptr<const Picture>;

} // namespace graphics
