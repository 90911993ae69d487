#pragma once

#include <stdexcept>
#include <string>

namespace tool {

// A failure that ends the run; its text becomes the last "error:" line.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& reason) : std::runtime_error(reason) {}
};

// FFmpeg's text for an AVERROR code.
std::string avErrorText(int code);

// Throws ToolError("<what>: <FFmpeg's text>") when code is negative; returns code otherwise.
int check(int code, const std::string& what);

} // namespace tool
