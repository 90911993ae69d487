#pragma once

#include "common/timer.h"
#include "common/vb_bool.h"
#include "engine/job_settings.h"
#include "engine/platform/file_descriptor.h"
#include "engine/platform/process.h"
#include "engine/start_failure.h"
#include "engine/tool_output/announced_file.h"
#include "engine/tool_output/conversion_progress.h"
#include "engine/tool_output/failure_category.h"
#include "engine/tool_output/last_line.h"
#include "engine/tool_output/line_splitter.h"
#include "engine/tool_output/run_log.h"
#include "engine/tool_output/source_incomplete.h"
#include "engine/tool_output/tool_lines.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace engine {

// What the owner of an AVC hears. Raised synchronously on the caller's thread.
class AVCEvents {
public:
    virtual void Converting() = 0;
    virtual void Complete() = 0;
    virtual void ErrorEvent(std::string& ErrorMessage) = 0;

protected:
    ~AVCEvents() = default;
};

// How the last finished run ended. None until a run has ended (and while one runs).
enum class RunOutcome { None, Succeeded, Failed, Stopped };

// The conversion engine: one job's settings, the tool's start, the output pump and cancel.
// All calls and events happen on the owner's (user-interface) thread.
class AVC : private common::TimerListener {
public:
    // Binds tmrAVC; the tool brevox.dll is looked for in programFolder.
    AVC(AVCEvents& owner, common::Timer& tmrAVC, std::filesystem::path programFolder);
    // Releases the timer. A running tool is not stopped.
    ~AVC();
    AVC(const AVC&) = delete;
    AVC& operator=(const AVC&) = delete;

    // The job's settings; each stores its value and nothing else.
    void RateControlBuffer(std::string StrValue) {
        setText("RateControlBuffer", std::move(StrValue));
    }
    void VideoBitrateTolerance(std::string StrValue) {
        setText("VideoBitrateTolerance", std::move(StrValue));
    }
    void TargetFormat(std::string StrValue) { setText("TargetFormat", std::move(StrValue)); }
    void GroupOfPictureSize(std::string StrValue) {
        setText("GroupOfPictureSize", std::move(StrValue));
    }
    void VideoQuantiserScale(std::string StrValue) {
        setText("VideoQuantiserScale", std::move(StrValue));
    }
    void MaxVideoBitrate(std::string StrValue) { setText("MaxVideoBitrate", std::move(StrValue)); }
    void SourceFile(std::string StrValue) { m_settings.SourceFile = std::move(StrValue); }
    void DestFile(std::string StrValue) { m_settings.DestFile = std::move(StrValue); }
    void DeInterlace(common::VbBool StrValue) { setSwitch("DeInterlace", StrValue); }
    void SameQuality(common::VbBool StrValue) { setSwitch("SameQuality", StrValue); }
    void VideoSize(std::string StrValue) { setText("VideoSize", std::move(StrValue)); }
    void VideoBitrate(std::string StrValue) { setText("VideoBitrate", std::move(StrValue)); }
    void VideoFrameRate(std::string StrValue) { setText("VideoFrameRate", std::move(StrValue)); }
    void VideoCodec(std::string StrValue) { setText("VideoCodec", std::move(StrValue)); }
    void VideoFourCCTag(std::string StrValue) { setText("VideoFourCCTag", std::move(StrValue)); }
    void VideoAspectRatio(std::string StrValue) {
        setText("VideoAspectRatio", std::move(StrValue));
    }
    void ForceFormat(std::string StrValue) { setText("ForceFormat", std::move(StrValue)); }
    void AudioBitrate(std::string StrValue) { setText("AudioBitrate", std::move(StrValue)); }
    void AudioCodec(std::string StrValue) { setText("AudioCodec", std::move(StrValue)); }
    void AudioFourCCTag(std::string StrValue) { setText("AudioFourCCTag", std::move(StrValue)); }
    void AudioSamples(std::string StrValue) { setText("AudioSamples", std::move(StrValue)); }
    void AudioChannels(std::string StrValue) { setText("AudioChannels", std::move(StrValue)); }
    // Writes each setting in turn, as its own setter would.
    void applySettings(std::span<const JobSetting> settings);

    void ConvertMedia(common::VbBool OverWrite);
    void CancelConvert();
    // Holds a running tool where it is (SIGSTOP) and lets it go on (SIGCONT), as a job
    // control stop of the program that started it must: the tool has a process group of its
    // own, so the terminal's stop never reaches it.
    void pauseTool();
    void resumeTool();

    // True from a successful start until the tick that raises Complete.
    bool running() const { return m_running; }
    // Outcome of the last finished run; valid inside the Complete handler and after it.
    RunOutcome outcome() const { return m_outcome; }
    // For a failed run: the last non-empty line the tool printed (empty when it printed none),
    // or, for a tool ended by a signal nobody asked for, what ended it; cleaned for display.
    const std::string& failureReason() const { return m_failureReason; }
    // The command line of the last start attempt, as text (empty before the first).
    const std::string& commandLine() const { return m_commandLine; }
    // Why the last ConvertMedia started no tool; None once a start began a run.
    StartFailure startFailure() const { return m_startFailure; }
    // For a failed run: what kind of failure it was (None otherwise).
    FailureCategory failureCategory() const { return m_failureCategory; }
    // For the current or last run: set when the tool warned that its source ended well
    // before the duration it states (the run converted what was there).
    const std::optional<SourceIncomplete>& sourceIncomplete() const { return m_sourceIncomplete; }
    // How far the current run has come; updated on each tick before Converting, and kept
    // as it was last reported after Complete.
    const ConversionProgress& progress() const { return m_progress.progress(); }
    // The log of the last start attempt: while it runs, and after Complete.
    std::string logText() const { return m_log.text(); }

    // What to watch to be woken as soon as the pump has work, instead of on the next tick:
    // the tool's output pipe and its pidfd (readable once it has ended); -1 where there is
    // none. They change only within ConvertMedia and a pump, and a pump that changes them
    // raises Converting or Complete before it returns.
    struct WakeDescriptors {
        int output = -1;
        int exit = -1;
    };
    WakeDescriptors wakeDescriptors() const;
    // Does what a tick does, now.
    void pump() { tmrAVC_Timer(); }

private:
    void setText(JobOption option, std::string value);
    void setSwitch(JobOption option, common::VbBool value);
    void KillProcess();
    void killAfterGrace();
    std::string GetShortPath(const std::string& path);
    void StartProcess(const std::vector<std::string>& arguments);
    void tmrAVC_Timer();

    void timerTick() override { tmrAVC_Timer(); }
    void raiseError(std::string message);
    bool pumpOutput();
    enum class Drain { Ended, Emptied, Busy };
    Drain drainOutput();
    void failStart(const std::string& commandLine, StartFailure failure);
    void readLine(const OutputLine& line);
    void readToolLine(std::string_view line);
    std::string outcomeText() const;
    void finishRun();
    void abandonRun();
    void reapAbandoned();

    AVCEvents& m_owner;
    common::Timer& m_tmrAVC;
    std::filesystem::path m_programFolder;
    JobSettings m_settings;

    bool m_running = false;
    platform::FileDescriptor m_readPipe;
    platform::ChildProcess m_process;
    std::optional<platform::ExitStatus> m_exit;
    bool m_stopRequested = false;
    std::optional<std::chrono::steady_clock::time_point> m_stopDeadline;
    std::vector<platform::ChildProcess> m_abandoned;
    std::string m_destination;
    LastLine m_lastLine;
    AnnouncedFile m_temporary;
    ToolLines m_toolLines{[this](std::string_view line) { readToolLine(line); }};
    // The output is cut into lines once, for all three readers, keeping as much of a line as
    // the reader that keeps most.
    LineSplitter m_lines{
        std::max({LastLine::MaxLineBytes, AnnouncedFile::MaxLineBytes, ToolLines::MaxLineBytes}),
        [this](const OutputLine& line) { readLine(line); }};
    ProgressTracker m_progress;
    RunLog m_log;
    std::optional<FailureCategory> m_namedCategory;

    RunOutcome m_outcome = RunOutcome::None;
    std::string m_failureReason;
    std::string m_commandLine;
    FailureCategory m_failureCategory = FailureCategory::None;
    std::optional<SourceIncomplete> m_sourceIncomplete;
    StartFailure m_startFailure = StartFailure::None;
};

} // namespace engine
