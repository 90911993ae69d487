#include "engine/avc.h"

#include "engine/command_line.h"
#include "engine/display_text.h"
#include "engine/platform/pipe.h"
#include "engine/platform/read.h"
#include "engine/platform/short_path.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {

namespace {

const std::string ToolName = "brevox.dll";
constexpr int PumpIntervalMs = 300;
// Enough for any console output between two ticks, yet a tool that never pauses its
// writing cannot keep one tick from returning.
constexpr int MaxReadsPerTick = 64;
constexpr std::size_t ReadChunkBytes = 64 * 1024;
// Time a stopped tool has to tidy up before it is killed.
constexpr std::chrono::seconds StopGrace{3};
// A reason longer than this would not fit the window's status line anyway.
constexpr std::size_t MaxReasonCharacters = 300;

namespace fs = std::filesystem;

std::string signalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    return abbreviation ? std::string("SIG") + abbreviation : std::to_string(signal);
}

// A tool ended by a signal that this engine did not send: a crash, a resource limit, the
// system's out-of-memory killer. Not a stop: the user asked for none.
std::string unexpectedEndReason(int signal) {
    return "转换程序意外结束（信号 " + signalName(signal) + "）";
}

// The tool takes these signals itself: it removes its unfinished file and exits with
// 128 + the signal's number. From the engine's view someone else stopped it.
constexpr std::array ToolStopSignals = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};

std::optional<int> stopSignalOf(const platform::ExitStatus& status) {
    if (status.kind != platform::ExitKind::Exited || status.code <= 128)
        return std::nullopt;
    const int signal = status.code - 128;
    if (std::find(ToolStopSignals.begin(), ToolStopSignals.end(), signal) == ToolStopSignals.end())
        return std::nullopt;
    return signal;
}

std::string externalStopReason(int signal) {
    return "转换程序被外部信号 " + signalName(signal) + " 结束";
}

} // namespace

AVC::AVC(AVCEvents& owner, common::Timer& tmrAVC, std::filesystem::path programFolder)
    : m_owner(owner), m_tmrAVC(tmrAVC), m_programFolder(std::move(programFolder)) {
    m_tmrAVC.setListener(this);
}

AVC::~AVC() {
    m_tmrAVC.setListener(nullptr);
    // The engine's end leaves a running tool alone: closing our end of its pipe would end
    // it on its next write. The descriptor goes with the program, which ends right after.
    m_readPipe.release();
}

void AVC::setText(JobOption option, std::string value) {
    m_settings[option].text = std::move(value);
}

void AVC::setSwitch(JobOption option, common::VbBool value) {
    m_settings[option].on = value;
}

void AVC::applySettings(std::span<const JobSetting> settings) {
    for (const JobSetting& setting : settings) {
        if (setting.option.row().flag.kind == protocol::FlagKind::Switch)
            setSwitch(setting.option, setting.on);
        else
            setText(setting.option, std::string(setting.text));
    }
}

void AVC::ConvertMedia(common::VbBool OverWrite) {
    if (m_settings.SourceFile.empty()) {
        failStart({}, StartFailure::NoSource);
        return;
    }
    if (m_settings.DestFile.empty()) {
        failStart({}, StartFailure::NoDestination);
        return;
    }
    if (isSameFile(m_settings.SourceFile, m_settings.DestFile)) {
        failStart({}, StartFailure::SameFile);
        return;
    }
    const std::string options = assembleOptions(m_settings, OverWrite);
    const std::string toolPath = (m_programFolder / ToolName).string();
    m_commandLine = buildCommandLine(GetShortPath(toolPath), m_settings, options);

    std::error_code error;
    if (!fs::is_regular_file(toolPath, error)) {
        failStart(m_commandLine, StartFailure::ToolMissing);
        return;
    }
    StartProcess(buildArgumentVector(toolPath, m_settings, OverWrite));
}

void AVC::CancelConvert() {
    if (m_running)
        KillProcess();
}

// Only the tool this engine started, through its pidfd: other conversions of this user, and
// a process that was later given the same id, are never hit. SIGTERM first: the tool then
// removes its temporary file itself, even one it has created but not yet announced, and a
// finished file it has already renamed into place stays and is reported. A tool that has not
// ended within the grace is killed.
void AVC::KillProcess() {
    if (!m_stopRequested)
        m_stopDeadline = std::chrono::steady_clock::now() + StopGrace;
    m_stopRequested = true;
    platform::signalProcess(m_process, SIGTERM);
    // A paused tool would hold the stop until the grace is over and then be killed, leaving
    // its temporary file to chance; let it go on so that it takes the stop itself.
    platform::signalProcess(m_process, SIGCONT);
}

void AVC::pauseTool() {
    if (m_running)
        platform::signalProcess(m_process, SIGSTOP);
}

void AVC::resumeTool() {
    if (m_running)
        platform::signalProcess(m_process, SIGCONT);
}

void AVC::killAfterGrace() {
    if (m_stopDeadline && !m_exit && std::chrono::steady_clock::now() >= *m_stopDeadline) {
        platform::signalProcess(m_process, SIGKILL);
        m_stopDeadline.reset();
    }
}

std::string AVC::GetShortPath(const std::string& path) {
    return platform::shortPath(path);
}

void AVC::StartProcess(const std::vector<std::string>& arguments) {
    platform::OutputPipe pipe;
    platform::ChildProcess process;
    // On either failure the pipe's ends close as it goes out of scope: nothing stays open.
    if (platform::createOutputPipe(pipe) != 0 ||
        platform::startProcess(arguments, pipe.writeEnd.get(), process) != 0) {
        failStart(m_commandLine, StartFailure::ToolNotStarted);
        return;
    }
    // Only the tool may hold a write end, so that its exit ends the pipe.
    pipe.writeEnd.close();
    if (m_running)
        abandonRun();
    m_readPipe = std::move(pipe.readEnd);
    m_process = std::move(process);
    m_exit.reset();
    m_stopRequested = false;
    m_stopDeadline.reset();
    m_destination = m_settings.DestFile;
    m_lines.clear();
    m_lastLine.clear();
    m_temporary.clear();
    m_progress.clear();
    m_log.begin(m_commandLine);
    m_namedCategory.reset();
    m_outcome = RunOutcome::None;
    m_failureReason.clear();
    m_failureCategory = FailureCategory::None;
    m_sourceIncomplete.reset();
    m_startFailure = StartFailure::None;
    m_running = true;
    m_tmrAVC.setInterval(PumpIntervalMs);
    m_tmrAVC.setEnabled(true);
}

void AVC::tmrAVC_Timer() {
    reapAbandoned();
    if (!m_running)
        return;
    killAfterGrace();
    const pid_t process = m_process.pid;
    const bool ended = pumpOutput();
    m_owner.Converting();
    // The owner may have started another run while handling Converting; that one goes on.
    if (ended && m_running && m_process.pid == process)
        finishRun();
}

AVC::WakeDescriptors AVC::wakeDescriptors() const {
    if (!m_running)
        return {};
    // After the exit is seen the pidfd stays readable: watching it then would only spin.
    return {m_readPipe.valid() ? m_readPipe.get() : -1,
            m_exit || !m_process.pidfd.valid() ? -1 : m_process.pidfd.get()};
}

void AVC::raiseError(std::string message) {
    m_owner.ErrorEvent(message);
}

// A start that fails still leaves a log, so the user can see what was attempted.
void AVC::failStart(const std::string& commandLine, StartFailure failure) {
    m_startFailure = failure;
    std::string message = startFailureMessage(failure);
    m_log.begin(commandLine);
    m_log.end("Not started: " + message);
    raiseError(std::move(message));
}

void AVC::readLine(const OutputLine& line) {
    m_lastLine.take(line);
    m_temporary.take(line);
    m_toolLines.take(line);
}

void AVC::readToolLine(std::string_view line) {
    m_log.addLine(line);
    if (const std::optional<ProgressSample> sample = parseProgressLine(line))
        m_progress.add(*sample);
    else if (const std::optional<FailureCategory> category = parseFailureLine(line))
        m_namedCategory = category;
    else if (const std::optional<SourceIncomplete> incomplete = parseSourceIncompleteLine(line))
        m_sourceIncomplete = incomplete;
}

std::string AVC::outcomeText() const {
    switch (m_outcome) {
    case RunOutcome::Succeeded:
        return "Finished: " + m_destination;
    case RunOutcome::Stopped:
        return "Stopped";
    case RunOutcome::Failed:
        return "Failed (" + std::string(failureKey(m_failureCategory)) + "): " + m_failureReason;
    case RunOutcome::None:
        break;
    }
    return {};
}

// True once the tool has exited and everything it wrote has been read. A process the tool
// started may still hold the pipe open; the run does not wait for it.
bool AVC::pumpOutput() {
    // The exit is looked at before the reads: whatever the tool wrote is then in the pipe.
    if (!m_exit) {
        const platform::ExitStatus status = platform::pollExit(m_process.pid);
        if (status.kind != platform::ExitKind::Running)
            m_exit = status;
    }
    const Drain drained = m_readPipe.valid() ? drainOutput() : Drain::Ended;
    return m_exit && drained != Drain::Busy;
}

// Reads everything waiting, without ever waiting for more.
AVC::Drain AVC::drainOutput() {
    std::array<char, ReadChunkBytes> buffer;
    for (int reads = 0; reads < MaxReadsPerTick; ++reads) {
        const platform::ReadResult result =
            platform::readSome(m_readPipe.get(), buffer.data(), buffer.size());
        switch (result.state) {
        case platform::ReadState::Data:
            m_lines.feed(buffer.data(), result.count);
            break;
        case platform::ReadState::NothingYet:
            return Drain::Emptied;
        case platform::ReadState::End:
        case platform::ReadState::Failed:
            m_readPipe.close();
            return Drain::Ended;
        }
    }
    return Drain::Busy;
}

// Stopped only when this engine's stop was asked for; a tool that finished its work first
// has still succeeded, and so has one whose finished file was renamed onto the destination
// just before the stop (or anything else) ended it: the report follows the disk.
void AVC::finishRun() {
    const platform::ExitStatus status = *m_exit;
    m_running = false;
    m_readPipe.close();
    m_process = platform::ChildProcess{};
    m_lines.flush();
    const std::optional<int> stopSignal = stopSignalOf(status);
    if ((status.kind == platform::ExitKind::Exited && status.code == 0) ||
        m_temporary.becameFile(m_destination)) {
        m_outcome = RunOutcome::Succeeded;
    } else if (m_stopRequested) {
        m_outcome = RunOutcome::Stopped;
    } else {
        m_outcome = RunOutcome::Failed;
        const bool endedBySignal = status.kind == platform::ExitKind::Signalled || stopSignal;
        const std::string reason = stopSignal ? externalStopReason(*stopSignal)
                                   : status.kind == platform::ExitKind::Signalled
                                       ? unexpectedEndReason(status.code)
                                       : failureReasonFrom(m_lastLine.text());
        m_failureReason = displayText(reason, MaxReasonCharacters);
        m_failureCategory = endedBySignal
                                ? FailureCategory::EndedUnexpectedly
                                : m_namedCategory.value_or(FailureCategory::EndedUnexpectedly);
    }
    m_log.end(outcomeText());
    if (m_outcome != RunOutcome::Succeeded)
        m_temporary.removeFrom(fs::path(m_destination).parent_path());
    m_tmrAVC.setEnabled(false);
    m_settings = JobSettings{};
    m_owner.Complete();
}

// A second start before Complete: the first tool is no longer followed, but still reaped.
void AVC::abandonRun() {
    m_readPipe.close();
    if (!m_exit)
        m_abandoned.push_back(std::move(m_process));
    m_process = platform::ChildProcess{};
    m_running = false;
}

void AVC::reapAbandoned() {
    std::erase_if(m_abandoned, [](const platform::ChildProcess& process) {
        return platform::pollExit(process.pid).kind != platform::ExitKind::Running;
    });
}

} // namespace engine
