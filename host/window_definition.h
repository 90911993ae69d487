#pragma once

#include "host/property_bag.h"

#include <filesystem>
#include <string>
#include <vector>

namespace host {

// One control of a window as its definition declares it: its name ("cmdConvertFile"), its
// type ("ShapeButton", "VistaProgress", or a standard control such as "Label"), its place in
// twips, the container that holds it (empty: the window itself) and its saved state.
struct ControlDefinition {
    std::string name;
    std::string type;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    std::string container;
    int tabIndex = 0;
    PropertyBag properties;
};

// A window's definition: its own name, caption, size in twips, font and its controls in
// creation order.
struct WindowDefinition {
    std::string name;
    std::u16string caption;
    double width = 0;
    double height = 0;
    graphics::Font font;
    std::vector<ControlDefinition> controls;

    const ControlDefinition* findControl(std::string_view controlName) const;
};

// The file format is JSON:
//   { "name": "frmConvert", "caption": "...", "width": 7000, "height": 5000,
//     "font": {"name": "宋体", "size": 9},
//     "controls": [ { "name": "cmdConvertFile", "type": "ShapeButton",
//                     "left": 120, "top": 240, "width": 1215, "height": 375,
//                     "container": "fraSource", "tabIndex": 1,
//                     "properties": { "buttonstyle": 7, "caption": "打开",
//                                     "handpointer": true,
//                                     "picture": {"picture": "icons/open.ico"},
//                                     "font": {"font": {"name": "宋体", "size": 9}} } } ] }
// Property values: a JSON boolean is a 16-bit boolean, a whole number a 32-bit integer (colours
// may also be written as "0x00D8D8D8" text, which reads as a number), text a string,
// {"picture": file} a picture file relative to the definition's folder (or {"png": base64}),
// {"font": {...}} a font (name, size, bold, italic, underline, strikethrough).

// Reads a definition; pictures are loaded from files beside it. Throws std::runtime_error with
// the file and the reason when the file cannot be read or holds something else.
WindowDefinition loadWindowDefinition(const std::filesystem::path& file);
// Parses a definition held in memory; `baseFolder` is where picture files are looked up.
WindowDefinition parseWindowDefinition(const std::string& json,
                                       const std::filesystem::path& baseFolder);
// The definition as JSON text. A picture with a source file is written as that file, other
// pictures as embedded PNG.
std::string serialiseWindowDefinition(const WindowDefinition& definition);
// Writes the definition to `file`. Throws std::runtime_error if it cannot be written.
void saveWindowDefinition(const WindowDefinition& definition, const std::filesystem::path& file);

} // namespace host
