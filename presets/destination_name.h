#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace presets {

// modConvert's file name of a path: the text after its last native separator (the whole text when
// there is none).
std::u16string_view FileNameOf(std::u16string_view path);

// Where a conversion of sourcePath goes, before the preset's extension: outputFolder followed
// by the source's file name without its last four characters. Nothing when the file name is
// shorter than four characters. Lengths count UTF-16 units, as the window's texts do.
std::optional<std::u16string> destinationBase(std::u16string_view outputFolder,
                                              std::u16string_view sourcePath);

} // namespace presets
