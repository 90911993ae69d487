/*
 * Builds a result's path without its extension: the output folder followed by the source's file
 * name minus its last extension.
 */
#include "presets/destination_name.h"

namespace presets {

namespace {

constexpr char NativeSeparator = '/';

} // namespace

std::string_view FileNameOf(std::string_view path) {
    const std::size_t separator = path.rfind(NativeSeparator);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view nameWithoutExtension(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    // A leading dot keeps a name like ".mp4" whole instead of empty; "a.b.mp4" becomes "a.b".
    if (dot == std::string_view::npos || dot == 0)
        return fileName;
    return fileName.substr(0, dot);
}

std::string destinationBase(std::string_view outputFolder, std::string_view sourcePath) {
    std::string base(outputFolder);
    base += nameWithoutExtension(FileNameOf(sourcePath));
    return base;
}

} // namespace presets
