#pragma once

#include "engine/avc.h"
#include "host/qt/qt_timer.h"
#include "presets/preset_table.h"

#include <QString>

#include <functional>

namespace cli {

// One file's conversion: an engine of its own with its own timer, so it starts and stops its
// own tool process and no other.
class FileConversion : private engine::AVCEvents {
public:
    // The tool is looked for in programFolder. `onTick` runs on each of the engine's ticks,
    // `onEnd` once the run has ended (the engine's Complete).
    FileConversion(const QString& programFolder, std::function<void()> onTick,
                   std::function<void()> onEnd);

    // Writes the preset and both paths into the engine and starts the tool. False, with the
    // engine's reason, when no run began.
    bool start(const presets::Preset& preset, const QString& source, const QString& destination,
               bool overwrite, QString& failure);
    // Stops this conversion's tool; the end follows on a later tick.
    void stop() { m_engine.CancelConvert(); }

    const engine::AVC& engine() const { return m_engine; }

private:
    void Converting() override;
    void Complete() override;
    void ErrorEvent(std::string& ErrorMessage) override;

    host_qt::QtTimer m_timer;
    engine::AVC m_engine;
    std::function<void()> m_onTick;
    std::function<void()> m_onEnd;
    QString m_startFailure;
};

} // namespace cli
