#pragma once

#include "engine/start_failure.h"
#include "engine/tool_output/conversion_progress.h"
#include "engine/tool_output/failure_category.h"
#include "engine/tool_output/source_incomplete.h"

#include <QString>

namespace main_window {

// How far a run has come, for the caption: "45% · 剩余 0:12", "45%" while time left is not yet
// known, "已转换 1:05" while the source's duration is unknown.
QString progressText(const engine::ConversionProgress& progress);

// The caption: the queue's place and the run's progress, when there are any, before the
// program's title ("2/5 · 45% · 剩余 0:12 - Brevox 媒体转换器").
QString windowCaption(const QString& queuePosition, const QString& progress);

// Percent, time left and speed, one a line, for the tooltips of the status box and busy bar.
QString progressToolTip(const engine::ConversionProgress& progress);

// A short Chinese reason for a failed run, short enough for the status box after "解码失败: ".
QString failureText(engine::FailureCategory category);

// Why a start began no run, in the status box's words ("找不到转换程序 brevox.dll").
QString startFailureText(engine::StartFailure failure);

// A run that converted a source cut short: the status, "解码完成（源文件不完整：已转换 0:34 /
// 1:30）", and the figures for its tooltip.
QString incompleteStatus(const engine::SourceIncomplete& incomplete);
QString incompleteToolTip(const engine::SourceIncomplete& incomplete);

} // namespace main_window
