#include "common/standard_descriptors.h"
#include "common/tool_protocol.h"
#include "pipeline/transcoder.h"
#include "plan/command_line.h"
#include "report/console.h"
#include "report/stop_signals.h"
#include "report/tool_error.h"

#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void printFailure(tool::FailureKind kind, const std::string& reason) {
    tool::printLine(common::tool_protocol::failureLine(kind));
    tool::printLine(common::tool_protocol::errorLine(reason));
}

} // namespace

int main(int argc, char** argv) {
    // Before any other thread exists, so that all of them inherit the block.
    tool::blockStopSignals();
    // Before any file is opened: a closed standard output would otherwise be the output file.
    common::openMissingStandardDescriptors();
    tool::takeStopSignalsOnOneThread();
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
        printFailure(error.kind(), error.what());
    } catch (const std::exception& error) {
        printFailure(tool::FailureKind::Internal,
                     std::string("unexpected failure: ") + error.what());
    }
    return EXIT_FAILURE;
}
