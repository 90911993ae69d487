#include "main_window/run_notice.h"

#include "main_window/run_texts.h"

#include <QDir>
#include <QFileInfo>

namespace main_window {

std::optional<RunNotice> runNotice(engine::RunOutcome outcome, std::chrono::duration<double> length,
                                   bool windowActive, const QString& source, const QString& output,
                                   engine::FailureCategory category) {
    if (windowActive || length < NoticeAfter)
        return std::nullopt;
    switch (outcome) {
    case engine::RunOutcome::Succeeded:
        return RunNotice{QStringLiteral("转换完成"),
                         QStringLiteral("已保存到 ") + QDir::toNativeSeparators(output)};
    case engine::RunOutcome::Failed:
        return RunNotice{QStringLiteral("转换失败"), QFileInfo(source).fileName() +
                                                         QStringLiteral(": ") +
                                                         failureText(category)};
    case engine::RunOutcome::Stopped:
    case engine::RunOutcome::None:
        break;
    }
    return std::nullopt;
}

} // namespace main_window
