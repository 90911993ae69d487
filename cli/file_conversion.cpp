/*
 * Runs one file's conversion through an engine of its own. start writes the preset, the stretch
 * setting and both paths into the engine, starts it, and then calls watchEngine. watchEngine puts
 * read notifiers on the descriptors the engine names, so tool output or exit pumps the engine at
 * once. The engine calls back Converting on each pump and Complete at the end. Both callbacks
 * first match the notifiers to the engine's current descriptors, then hand control to onTick or
 * onEnd. ErrorEvent keeps the engine's message so start can return it.
 */
#include "cli/file_conversion.h"

#include "cli/file_names.h"

#include <QFile>

namespace cli {

void FileConversion::LaterDeleter::operator()(QSocketNotifier* notifier) const {
    // Switched off first so no further activation reaches the slot before the event loop deletes
    // it.
    notifier->setEnabled(false);
    notifier->deleteLater();
}

namespace {

// Keeps `notifier` on `fd`, or on nothing when fd is -1.
template <typename Notifier>
void watch(Notifier& notifier, int fd, const std::function<void()>& onReady) {
    // An unchanged descriptor keeps its notifier, so a pump does not rebuild notifiers every time.
    if (notifier && notifier->socket() == fd)
        return;
    notifier.reset();
    if (fd < 0)
        return;
    notifier.reset(new QSocketNotifier(fd, QSocketNotifier::Read));
    QObject::connect(notifier.get(), &QSocketNotifier::activated, onReady);
}

} // namespace

FileConversion::FileConversion(const QString& programFolder, std::unique_ptr<common::Timer> timer,
                               std::function<void()> onTick, std::function<void()> onEnd)
    : m_timer(std::move(timer)),
      m_engine(*this, *m_timer, QFile::encodeName(programFolder).toStdString()),
      m_onTick(std::move(onTick)), m_onEnd(std::move(onEnd)) {}

FileConversion::~FileConversion() = default;

bool FileConversion::start(const presets::Preset& preset, const QByteArray& source,
                           const QByteArray& destination, bool overwrite, bool stretch,
                           QString& failure) {
    // Applied after the preset's own settings, so it overrides any stretch value the preset sets.
    static constexpr engine::JobSetting Stretch{"StretchPicture", common::VbTrue};
    // Cleared so that a failure message from an earlier file is not reported for this one.
    m_startFailure.clear();
    m_engine.applySettings(presets::settingsOf(preset));
    if (stretch)
        m_engine.applySettings({&Stretch, 1});
    m_engine.SourceFile(source.toStdString());
    m_engine.DestFile(destination.toStdString());
    m_engine.ConvertMedia(overwrite ? common::VbTrue : common::VbFalse);
    // Notifiers are set up before control returns to the event loop, so the first output of the
    // tool is not missed.
    watchEngine();
    if (m_engine.running())
        return true;
    // Empty when the engine did not run and sent no ErrorEvent.
    failure = m_startFailure;
    return false;
}

void FileConversion::watchEngine() {
    const engine::AVC::WakeDescriptors descriptors = m_engine.wakeDescriptors();
    const auto pump = [this] { m_engine.pump(); };
    watch(m_output, descriptors.output, pump);
    watch(m_exit, descriptors.exit, pump);
}

// Descriptors the pump closed are dropped before anything else can open one with their number.
void FileConversion::Converting() {
    watchEngine();
    m_onTick();
}

void FileConversion::Complete() {
    watchEngine();
    m_onEnd();
}

void FileConversion::ErrorEvent(std::string& ErrorMessage) {
    // nameText keeps every byte of the message, including bytes that are not UTF-8.
    m_startFailure = nameText(QByteArray::fromStdString(ErrorMessage));
}

} // namespace cli
