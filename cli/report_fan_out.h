#pragma once

#include "cli/batch_report.h"

#include <vector>

namespace cli {

// Passes every report on to each of its reports, in order: event lines for a script and live
// lines for the user at once. With none, the batch reports nothing as it goes (quiet).
class ReportFanOut : public BatchReport {
public:
    void add(BatchReport& report) { m_reports.push_back(&report); }

    void started(const FileJob& job, const BatchCounts& counts) override {
        for (BatchReport* report : m_reports)
            report->started(job, counts);
    }
    void progressed(const FileJob& job, const engine::ConversionProgress& progress,
                    const BatchCounts& counts) override {
        for (BatchReport* report : m_reports)
            report->progressed(job, progress, counts);
    }
    void ended(const FileJob& job, FileEnd end, const QString& reason,
               const BatchCounts& counts) override {
        for (BatchReport* report : m_reports)
            report->ended(job, end, reason, counts);
    }
    void finished() override {
        for (BatchReport* report : m_reports)
            report->finished();
    }

private:
    std::vector<BatchReport*> m_reports;
};

} // namespace cli
