#include "command_line.h"
#include "console.h"
#include "part_file.h"
#include "tool_error.h"
#include "transcoder.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    tool::installStopHandlers();
    // Nothing is ever read: a closed or absent standard input must not matter.
    ::close(STDIN_FILENO);
    tool::installLibraryLog();
    try {
        tool::transcode(tool::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
        return EXIT_SUCCESS;
    } catch (const tool::ToolError& error) {
        tool::printLine(std::string("error: ") + error.what());
    } catch (const std::exception& error) {
        tool::printLine(std::string("error: unexpected failure: ") + error.what());
    }
    return EXIT_FAILURE;
}
