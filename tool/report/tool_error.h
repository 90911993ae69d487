#pragma once

#include "common/tool_protocol.h"

#include <stdexcept>
#include <string>

namespace tool {

// What kind of failure ended a run; the contract with the engine gives each its key.
using FailureKind = common::tool_protocol::FailureKind;

// A failure that ends the run; its text becomes the last line, the error line, and its kind
// the failure line before it.
class ToolError : public std::runtime_error {
public:
    explicit ToolError(const std::string& reason, FailureKind kind = FailureKind::Internal)
        : std::runtime_error(reason), m_kind(kind) {}
    FailureKind kind() const { return m_kind; }

private:
    FailureKind m_kind;
};

// True for the errno values of a file system with no room left.
bool isNoRoom(int error);

// FFmpeg's text for an AVERROR code.
std::string avErrorText(int code);

// Throws ToolError("<what>: <FFmpeg's text>", kind) when code is negative; returns code
// otherwise. A full disk is always DiskFull, whatever step ran into it.
int check(int code, const std::string& what, FailureKind kind = FailureKind::Internal);

} // namespace tool
