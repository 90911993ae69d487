#pragma once

#include "cli/batch_report.h"
#include "cli/file_conversion.h"
#include "common/timer.h"
#include "presets/preset_table.h"

#include <QByteArrayList>
#include <QObject>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace cli {

// How every file of a batch is converted.
struct BatchSettings {
    QString programFolder; // where brevox.dll is
    const presets::Preset* preset = nullptr;
    QByteArray outputFolder; // ends in a separator
    bool overwrite = false;
    int jobs = 1;
    bool stretch = false;
    // Not empty: each result goes into the source's folder relative to this one (absolute),
    // below outputFolder.
    QByteArray keepFoldersBase = {};
    // The engines' pump timers; they only back up the wake-ups on each tool's output and end.
    std::function<std::unique_ptr<common::Timer>()> makeTimer = defaultTimer;

    static std::unique_ptr<common::Timer> defaultTimer();
};

// Converts files with one preset, up to `jobs` at a time, each through its own engine. Runs on
// the program's event loop; `onFinished` is called once every file has ended.
class Batch : public QObject {
public:
    Batch(BatchSettings settings, const QByteArrayList& files, BatchReport& report,
          std::function<void()> onFinished);
    ~Batch() override;

    void start();
    // Stops every running tool of this batch and starts no more files. The batch finishes
    // once each stopped tool has ended.
    void stop();
    // Holds every running tool of this batch where it is (the user suspended the program), and
    // lets them go on.
    void pause();
    void resume();

    bool isFinished() const { return m_finished; }
    const BatchCounts& counts() const { return m_counts; }
    // Each file that failed, with its reason, in the order they failed.
    const std::vector<std::pair<FileJob, QString>>& failures() const { return m_failures; }

private:
    struct Running {
        FileJob job;
        std::unique_ptr<FileConversion> conversion;
    };

    void fillSlots();
    void startFile(const QByteArray& source);
    void runEnded(Running* run);
    void end(const FileJob& job, FileEnd how, const QString& reason);
    void finishWhenDone();

    BatchSettings m_settings;
    BatchReport& m_report;
    std::function<void()> m_onFinished;
    std::deque<QByteArray> m_waiting;
    std::vector<std::unique_ptr<Running>> m_running;
    QSet<QByteArray> m_claimedDestinations;
    BatchCounts m_counts;
    std::vector<std::pair<FileJob, QString>> m_failures;
    bool m_stopping = false;
    bool m_finished = false;
};

} // namespace cli
