#pragma once

#include "engine/tool_output/conversion_progress.h"

#include <QByteArray>
#include <QString>

namespace cli {

// One file of a batch: where it comes from and where its result goes (empty when no
// destination could be formed), as the bytes of their names.
struct FileJob {
    QByteArray source;
    QByteArray destination;
};

// How a file of the batch ended.
enum class FileEnd { Converted, Failed, Skipped, Stopped };

// Counts of the batch so far.
struct BatchCounts {
    int total = 0;
    int converted = 0;
    int failed = 0;
    int skipped = 0;
    int stopped = 0; // stopped while running, or never started because of the stop
    int running = 0;
};

// What a batch tells its user, in order, on the program's one thread.
class BatchReport {
public:
    virtual ~BatchReport() = default;
    virtual void started(const FileJob& job, const BatchCounts& counts) = 0;
    // The file's conversion goes on: one tick of its engine, with the progress it read.
    virtual void progressed(const FileJob& job, const engine::ConversionProgress& progress,
                            const BatchCounts& counts) = 0;
    // `reason` says why a file failed or was skipped; empty otherwise. A name it quotes is kept
    // as nameText (file_names.h) and escaped only where it is shown.
    virtual void ended(const FileJob& job, FileEnd end, const QString& reason,
                       const BatchCounts& counts) = 0;
    // Every file has ended.
    virtual void finished() {}
};

} // namespace cli
