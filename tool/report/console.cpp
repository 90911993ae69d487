#include "report/console.h"

#include "report/stop_signals.h"
#include "report/tool_error.h"

#include "common/utf8_sequence.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace tool {
namespace {

std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr int maxLibraryMessages = 20;

void libraryLog(void* context, int level, const char* format, va_list args) {
    if (level > av_log_get_level()) {
        return;
    }
    static int printed = 0;
    static std::string pending;
    char buffer[1024];
    int prefix = 1;
    av_log_format_line(context, level, format, args, buffer, sizeof buffer, &prefix);
    std::lock_guard lock(outputMutex());
    pending += buffer;
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (printed < maxLibraryMessages) {
            std::fprintf(stdout, "library: %s\n", oneLine(line).c_str());
        } else if (printed == maxLibraryMessages) {
            std::fputs("library: further messages suppressed\n", stdout);
        }
        ++printed;
        std::fflush(stdout);
    }
}

} // namespace

std::string oneLine(std::string_view text) {
    static const char digits[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A file name is bytes: one that is not UTF-8 still makes a line of valid UTF-8.
        const common::Utf8Sequence sequence = common::utf8SequenceAt(text, i);
        const bool control =
            sequence.value < 0x20 || (sequence.value >= 0x7F && sequence.value <= 0x9F);
        if (text[i] == '\n') {
            line += "\\n";
        } else if (text[i] == '\r') {
            line += "\\r";
        } else if (!sequence.valid || control) {
            for (std::size_t k = 0; k < sequence.length; ++k) {
                const auto byte = static_cast<unsigned char>(text[i + k]);
                line += "\\x";
                line += digits[byte >> 4];
                line += digits[byte & 0xF];
            }
        } else {
            line += text.substr(i, sequence.length);
        }
        i += sequence.length;
    }
    return line;
}

void printLine(std::string_view text) {
    const std::string line = oneLine(text);
    bool readerGone = false;
    {
        std::lock_guard lock(outputMutex());
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        readerGone = std::fflush(stdout) != 0 && errno == EPIPE;
    }
    // SIGPIPE is blocked in every thread, so the write fails instead; the reader is gone, and
    // that ends the run as the signal would have.
    if (readerGone) {
        stopRun(SIGPIPE);
    }
}

void printWarning(std::string_view text) {
    printLine("warning: " + std::string(text));
}

void printSourceIncomplete(double convertedSeconds, double statedSeconds) {
    char text[128];
    std::snprintf(text, sizeof text, "source-incomplete converted=%.2f stated=%.2f",
                  convertedSeconds, statedSeconds);
    printWarning(text);
}

std::string quotedName(std::string_view name) {
    std::string text = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\') {
            text += '\\';
        }
        text += c;
    }
    return oneLine(text + "\"");
}

void installLibraryLog() {
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(libraryLog);
}

std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string_view failureKey(FailureKind kind) {
    switch (kind) {
    case FailureKind::NotMedia:
        return "not-media";
    case FailureKind::NoUsableStream:
        return "no-usable-stream";
    case FailureKind::SourceUnreadable:
        return "source-unreadable";
    case FailureKind::OutputUnwritable:
        return "output-unwritable";
    case FailureKind::DiskFull:
        return "disk-full";
    case FailureKind::UnsupportedSetting:
        return "unsupported-setting";
    case FailureKind::Damaged:
        return "damaged";
    case FailureKind::BrokenTiming:
        return "broken-timing";
    case FailureKind::BeyondLimits:
        return "beyond-limits";
    case FailureKind::Internal:
        break;
    }
    return "internal";
}

bool isNoRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

int check(int code, const std::string& what, FailureKind kind) {
    if (code < 0) {
        throw ToolError(what + ": " + avErrorText(code),
                        isNoRoom(AVUNERROR(code)) ? FailureKind::DiskFull : kind);
    }
    return code;
}

} // namespace tool
