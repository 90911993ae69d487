/*
 * Writes all standard-output lines under one mutex, which printLine and the FFmpeg log callback
 * share, so lines from different threads never interleave. The callback gathers FFmpeg's text up
 * to each line break. It prints at most 20 library lines plus one notice that more were held back.
 * A flush that fails with EPIPE is treated as a SIGPIPE stop.
 */
#include "report/console.h"

#include "report/stop_signals.h"
#include "report/tool_error.h"

#include "common/tool_protocol.h"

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

namespace protocol = common::tool_protocol;

std::mutex& outputMutex() {
    static std::mutex mutex;
    return mutex;
}

constexpr int maxLibraryMessages = 20;

void libraryLog(void* context, int level, const char* format, va_list args) {
    if (level > av_log_get_level()) {
        return;
    }
    // Both statics are changed only under the output mutex; pending holds text that has not yet
    // reached a line break, since FFmpeg can send one line over several calls.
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
        // The first 20 lines are printed, the 21st is replaced by the suppressed notice, and later
        // lines are counted but dropped.
        if (printed <= maxLibraryMessages) {
            const std::string text = printed < maxLibraryMessages
                                         ? protocol::libraryLine(line)
                                         : protocol::librarySuppressedLine();
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
        }
        ++printed;
        std::fflush(stdout);
    }
}

} // namespace

void printLine(std::string_view text) {
    const std::string line = protocol::oneLine(text);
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
        // Called after the lock is released; when the output is already committed, stopRun returns
        // and the run goes on.
        stopRun(SIGPIPE);
    }
}

void printWarning(std::string_view text) {
    printLine(protocol::warningLine(text));
}

void installLibraryLog() {
    // Only errors and worse pass the level test in libraryLog.
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(libraryLog);
}

std::string avErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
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
