#include "presets/destination_name.h"

namespace presets {

namespace {

constexpr char16_t NativeSeparator = u'/';
constexpr std::size_t DroppedExtensionLength = 4;

} // namespace

std::u16string_view FileNameOf(std::u16string_view path) {
    const std::size_t separator = path.rfind(NativeSeparator);
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::optional<std::u16string> destinationBase(std::u16string_view outputFolder,
                                              std::u16string_view sourcePath) {
    const std::u16string_view name = FileNameOf(sourcePath);
    if (name.size() < DroppedExtensionLength)
        return std::nullopt;
    std::u16string base(outputFolder);
    base += name.substr(0, name.size() - DroppedExtensionLength);
    return base;
}

} // namespace presets
