#pragma once

#include "common/timer.h"
#include "engine/avc.h"
#include "presets/preset_table.h"

#include <QSocketNotifier>
#include <QString>

#include <functional>
#include <memory>

namespace cli {

// One file's conversion: an engine of its own with its own timer, so it starts and stops its
// own tool process and no other. The engine is pumped as soon as its tool writes or ends, not
// only on its timer's ticks, so a short file costs the tool's time and little more.
class FileConversion : private engine::AVCEvents {
public:
    // The tool is looked for in programFolder. `onTick` runs on each pump of the engine,
    // `onEnd` once the run has ended (the engine's Complete).
    FileConversion(const QString& programFolder, std::unique_ptr<common::Timer> timer,
                   std::function<void()> onTick, std::function<void()> onEnd);
    ~FileConversion();

    // Writes the preset and both paths into the engine and starts the tool. False, with the
    // engine's reason, when no run began.
    bool start(const presets::Preset& preset, const QByteArray& source,
               const QByteArray& destination, bool overwrite, bool stretch, QString& failure);
    // Stops this conversion's tool; the end follows once the tool has gone.
    void stop() { m_engine.CancelConvert(); }
    // Holds this conversion's tool where it is, and lets it go on.
    void pause() { m_engine.pauseTool(); }
    void resume() { m_engine.resumeTool(); }

    const engine::AVC& engine() const { return m_engine; }

private:
    void Converting() override;
    void Complete() override;
    void ErrorEvent(std::string& ErrorMessage) override;
    // Watches exactly the descriptors the engine names now; a closed one is never watched.
    void watchEngine();

    // A notifier may be dropped from inside its own signal: it is switched off at once and
    // deleted once the signal has returned.
    struct LaterDeleter {
        void operator()(QSocketNotifier* notifier) const;
    };
    using Notifier = std::unique_ptr<QSocketNotifier, LaterDeleter>;

    std::unique_ptr<common::Timer> m_timer;
    engine::AVC m_engine;
    std::function<void()> m_onTick;
    std::function<void()> m_onEnd;
    QString m_startFailure;
    Notifier m_output;
    Notifier m_exit;
};

} // namespace cli
