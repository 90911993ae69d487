#include "command_line.h"
#include "console.h"
#include "output_file.h"
#include "tool_error.h"
#include "transcoder.h"

#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    tool::installStopHandlers();
    // Nothing is ever read. Standard input may be absent; /dev/null takes descriptor 0 so that
    // no file opened later lands there.
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing > 0) {
        ::dup2(nothing, STDIN_FILENO);
        ::close(nothing);
    }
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
