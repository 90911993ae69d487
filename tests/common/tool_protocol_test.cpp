// The tool's lines byte for byte as the contract writes them, and names read back exactly.
#include "common/tool_protocol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

namespace protocol = common::tool_protocol;
using namespace std::string_view_literals;

// Each pair is a written line and its exact text. Times given in microseconds print as
// hours:minutes:seconds with hundredths: 65 200 000 becomes 00:01:05.20, and 362 439 990 000 gives
// 100 hours. Negative time prints as zero and absent values as N/A. Percent and speed have one
// decimal, so 10.87 becomes 10.9. A line break in a library message becomes \n, so the message
// stays on one line.
TEST(ToolProtocol, WritesEveryLineInItsFormat) {
    const std::pair<std::string, std::string_view> cases[] = {
        {protocol::progressLine(65'200'000, 600'000'000, 10.87, 2.5),
         "progress: time=00:01:05.20 duration=00:10:00.00 percent=10.9 speed=2.5x"},
        {protocol::progressLine(-3, std::nullopt, std::nullopt, 0),
         "progress: time=00:00:00.00 duration=N/A percent=N/A speed=0.0x"},
        {protocol::progressLine(362'439'990'000, std::nullopt, 100, 123.46),
         "progress: time=100:40:39.99 duration=N/A percent=100.0 speed=123.5x"},
        {protocol::sourceIncompleteLine(34.123, 90),
         "warning: source-incomplete converted=34.12 stated=90.00"},
        {protocol::warningLine("3 damaged packets"), "warning: 3 damaged packets"},
        {protocol::temporaryLine({"/out/.clip.mp4.part", 2049, 1234567}),
         "temporary: \"/out/.clip.mp4.part\" (device 2049, inode 1234567)"},
        {protocol::inputLine("in.avi", "avi, 10.00 s"), "input: \"in.avi\" (avi, 10.00 s)"},
        {protocol::outputLine("out.mp4", "mp4, h264"), "output: \"out.mp4\" (mp4, h264)"},
        {protocol::doneLine("out.mp4", 1048576), "done: \"out.mp4\" (1048576 bytes)"},
        {protocol::libraryLine("bad\npacket"), "library: bad\\npacket"},
        {protocol::librarySuppressedLine(), "library: further messages suppressed"},
        {protocol::failureLine(protocol::FailureKind::DiskFull), "failure: disk-full"},
        {protocol::errorLine("no room"), "error: no room"},
    };
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, expected);
}

// Checks the FailureKeys table in both directions: each kind maps to its key and each key back to
// its kind. An unknown or empty key gives nullopt.
TEST(ToolProtocol, EveryFailureKeyReadsBackAsItsKind) {
    for (const protocol::FailureKey& entry : protocol::FailureKeys) {
        EXPECT_EQ(protocol::failureKey(entry.kind), entry.key);
        EXPECT_EQ(protocol::failureKindOf(entry.key), entry.kind) << entry.key;
    }
    EXPECT_EQ(protocol::failureKindOf("gremlins"), std::nullopt);
    EXPECT_EQ(protocol::failureKindOf(""), std::nullopt);
    EXPECT_EQ(protocol::failureKey(protocol::FailureKind::NotMedia), "not-media");
}

// afterMarker returns the rest of the line only when the line starts exactly with the marker, case
// included. The rest keeps its leading blank and may be empty.
TEST(ToolProtocol, AMarkerStartsItsLineOnly) {
    EXPECT_EQ(protocol::afterMarker("done: x", protocol::marker::Done), " x"sv);
    EXPECT_EQ(protocol::afterMarker("done:", protocol::marker::Done), ""sv);
    EXPECT_EQ(protocol::afterMarker(" done: x", protocol::marker::Done), std::nullopt);
    EXPECT_EQ(protocol::afterMarker("Done: x", protocol::marker::Done), std::nullopt);
    EXPECT_EQ(protocol::afterMarker("error: x", protocol::marker::Done), std::nullopt);
}

// Every byte value, quotes and backslashes, line breaks, invalid and valid UTF-8: the quoted
// name is one line of valid UTF-8 and reads back to the same bytes.
TEST(ToolProtocol, AQuotedNameReadsBackExactly) {
    // Holds all 256 byte values, NUL included, so every byte has to survive quoting.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const std::string names[] = {
        "plain.mp4",
        "with \"quotes\" and \\ back\\slashes\\",
        "line\nbreak\rreturn",
        "视频 \xE4\xB8.mkv",
        "\\x41 is not an escape",
        everyByte,
    };
    for (const std::string& name : names) {
        const std::string quoted = protocol::quotedName(name);
        // The quoted form holds no raw line break, and oneLine leaves it unchanged.
        EXPECT_EQ(quoted.find_first_of("\n\r"), std::string::npos) << quoted;
        EXPECT_EQ(protocol::oneLine(quoted), quoted);
        // The appended tail checks that readQuotedName consumes exactly the quoted part and leaves
        // rest at " tail".
        const std::string written = quoted + " tail";
        std::string_view rest = written;
        EXPECT_EQ(protocol::readQuotedName(rest), name) << quoted;
        EXPECT_EQ(rest, " tail");
    }
}

// These are refused: text without an opening quote or without a closing quote, an unknown escape,
// a hex escape with one digit, a trailing backslash, and empty text.
TEST(ToolProtocol, ANameNotWrittenByTheToolIsRefused) {
    const std::string_view refused[] = {
        "plain", "\"unclosed", "\"bad escape \\q\"", "\"short hex \\x4\"", "\"end \\", "",
    };
    for (std::string_view text : refused)
        EXPECT_EQ(protocol::readQuotedName(text), std::nullopt) << text;
}

// The device number is the largest unsigned 64-bit value, so it has to round-trip without loss.
TEST(ToolProtocol, ATemporaryLineReadsBackOnlyWhole) {
    const protocol::TemporaryFile file{"/a \"b\"\n.part", 18446744073709551615u, 7};
    const std::optional<protocol::TemporaryFile> read =
        protocol::readTemporaryLine(protocol::temporaryLine(file));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, file.name);
    EXPECT_EQ(read->device, file.device);
    EXPECT_EQ(read->inode, file.inode);

    // Any deviation refuses the whole line. The rows are an empty name, a trailing blank, a
    // missing closing parenthesis, a non-digit, a number one past the 64-bit maximum, no space
    // after the marker, a leading blank, and an unquoted name.
    const std::string_view refused[] = {
        "temporary: \"\" (device 1, inode 2)",
        "temporary: \"a\" (device 1, inode 2) ",
        "temporary: \"a\" (device 1, inode 2",
        "temporary: \"a\" (device x, inode 2)",
        "temporary: \"a\" (device 18446744073709551616, inode 2)",
        "temporary:\"a\" (device 1, inode 2)",
        " temporary: \"a\" (device 1, inode 2)",
        "temporary: a (device 1, inode 2)",
    };
    for (std::string_view line : refused)
        EXPECT_EQ(protocol::readTemporaryLine(line), std::nullopt) << line;
}

} // namespace
