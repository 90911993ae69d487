#pragma once

#include <string>
#include <string_view>

namespace presets {

// Names are bytes as the file system keeps them; only '/' and '.' are looked at, so any
// encoding passes through unchanged.

// modConvert's file name of a path: the text after its last separator (the whole text when
// there is none).
std::string_view FileNameOf(std::string_view path);

// A file name without its extension. The extension is the text after the last dot, unless that
// dot is the name's first character (".hidden" is a name, not an extension); a name without one
// is kept whole.
std::string_view nameWithoutExtension(std::string_view fileName);

// Where a conversion of sourcePath goes, before the preset's extension: outputFolder followed
// by the source's file name without its extension.
std::string destinationBase(std::string_view outputFolder, std::string_view sourcePath);

} // namespace presets
