#include "main_window/frm_convert.h"

#include "main_window/accessible_controls.h"
#include "main_window/make_folder.h"
#include "main_window/qt_conversions.h"
#include "main_window/run_notice.h"
#include "main_window/run_texts.h"
#include "main_window/standard_controls.h"
#include "main_window/status_place.h"
#include "output_folder/output_folder.h"
#include "presets/destination_name.h"
#include "presets/open_patterns.h"
#include "presets/preset_table.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace main_window {

const QString MediaFilter =
    QStringLiteral("All Media Files|") + QString::fromStdString(presets::openFilterPatterns());
const QString DialogFilter = MediaFilter + QStringLiteral("|所有文件|*");

namespace {

// The status text of each step of a run, from four dots to eight.
const std::array<QString, 5> RotatingStatus = {
    QStringLiteral("正在解码...."), QStringLiteral("正在解码....."),
    QStringLiteral("正在解码......"), QStringLiteral("正在解码......."),
    QStringLiteral("正在解码........")};

const QString FinishedStatus = QStringLiteral("解码完成.......");
const QString FailedStatus = QStringLiteral("解码失败: ");
const QString StoppedStatus = QStringLiteral("已停止解码");
const QString NoOutputFolderStatus = QStringLiteral("无法创建输出文件夹: ");
const QString OverwriteQuestion = QStringLiteral("文件已存在，是否覆盖？");
const QString CloseQuestion = QStringLiteral("正在转换，确定要退出吗？");
// Where the detail of a failure is found.
const QString SeeLog = QStringLiteral("详细信息见转换日志（双击状态框或按 Ctrl+L）");
// Nothing on this desktop opened a folder or a page: say so, and where it is, to copy.
const QString NoFolderOpener = QStringLiteral("无法打开输出文件夹，请用文件管理器打开：");
const QString NoPageOpener = QStringLiteral("无法打开帮助页面，请用浏览器打开：");
const QString NoResultYet = QStringLiteral("还没有转换结果，转换结果将保存在：");
const QString ResultsGoThere = QStringLiteral("还没有转换结果，转换结果将保存在这个文件夹。");
const QString CopyPath = QStringLiteral("复制路径");
const QString CopyAddress = QStringLiteral("复制地址");

// The help page each link label opens; lblSisterApp and lblHomeSite share one.
struct LinkTarget {
    const char* label;
    const char* page;
};
constexpr LinkTarget LinkTargets[] = {
    {"lblWebsite", "presets.html"},
    {"lblSisterApp", "usage.html"},
    {"lblHomeSite", "usage.html"},
    {"lblZx", "licence.html"},
};

template <typename T> T* required(T* control, const char* name) {
    if (control == nullptr)
        throw std::runtime_error(std::string("the window definition lacks ") + name);
    return control;
}

// Restores a user control from its saved state, then places its widget: a control is restored
// before it is sized, so the paint its size brings already has its own properties.
host_qt::ControlWidget& restoreHosted(host_qt::ControlWidget& host,
                                      const host::ControlDefinition& control,
                                      const graphics::Font& windowFont) {
    host.setObjectName(QString::fromStdString(control.name));
    host.setDisplayName(QString::fromStdString(control.name).toStdU16String());
    host.setAmbientFont(windowFont);
    host.restore(control.properties);
    host.setGeometryTwips(control.left, control.top, control.width, control.height);
    return host;
}

const presets::Preset* presetNamed(const QString& name) {
    const QByteArray key = name.toUtf8();
    return presets::findPreset(std::string_view(key.constData(), key.size()));
}

QString extensionOf(const presets::Preset& preset) {
    return QString::fromLatin1(preset.extension.data(),
                               static_cast<qsizetype>(preset.extension.size()));
}

} // namespace

FrmConvert::FrmConvert(WindowServices& services, std::unique_ptr<common::Timer> tmrAVC,
                       const WindowPlaces& places, const graphics::SystemPalette& palette)
    : m_queue({[this](const QString& file) { return startQueuedFile(file); },
               [this](const QueueEnd& end) { finishQueue(end); },
               [this](std::function<void()> step) {
                   QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
               }}),
      m_services(services, m_queue), m_tmrAVC(std::move(tmrAVC)), m_palette(palette),
      m_programFolder(places.programFolder), m_helpFolder(places.helpFolder),
      m_outputFolder(output_folder::outputFolder(places.programFolder)),
      m_recentFolder(places.settingsFile), m_savedChoices(places.settingsFile),
      m_saveLocation(m_savedChoices.saveLocation()) {
    const host::WindowDefinition definition =
        host::loadWindowDefinition(QFile::encodeName(places.definitionFile).toStdString());
    const QString resourceFolder = QFileInfo(places.definitionFile).absolutePath();

    setObjectName(QString::fromStdString(definition.name));
    setWindowTitle(ProgramTitle);
    setWindowIcon(QIcon(QDir(resourceFolder).filePath(QStringLiteral("pictures/brevox.png"))));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(pixelRect(0, 0, definition.width, definition.height).size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setFont(qtFont(definition.font));
    QPalette colours = QWidget::palette();
    colours.setColor(QPalette::Window, qtColour(common::syscolour::ButtonHighlight, m_palette));
    setPalette(colours);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    buildControls(definition);
    Form_Load();
}

FrmConvert::~FrmConvert() = default;

void FrmConvert::buildControls(const host::WindowDefinition& definition) {
    std::map<std::string, QWidget*> byName;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const host::ControlDefinition& control : definition.controls) {
        QWidget* parent = this;
        if (!control.container.empty()) {
            const auto container = byName.find(control.container);
            if (container == byName.end())
                throw std::runtime_error(control.name + " lies in " + control.container +
                                         ", which is not declared before it");
            parent = container->second;
        }
        QWidget* widget = nullptr;
        if (control.type == "ShapeButton") {
            auto button = std::make_unique<HostedButton>(parent, m_palette);
            widget = &restoreHosted(button->widget(), control, definition.font);
            std::unique_ptr<HostedButton>* slot =
                control.name == "cmdConvertFile"    ? &m_cmdConvertFile
                : control.name == "cmdConvertVideo" ? &m_cmdConvertVideo
                : control.name == "cmdConvertStop"  ? &m_cmdConvertStop
                : control.name == "cmdConvertSave"  ? &m_cmdConvertSave
                                                    : nullptr;
            if (slot == nullptr)
                throw std::runtime_error("unknown button " + control.name);
            *slot = std::move(button);
        } else if (control.type == "VistaProgress") {
            m_VistaProg = std::make_unique<HostedProgress>(parent, m_palette);
            widget = &restoreHosted(m_VistaProg->widget(), control, definition.font);
        } else {
            widget = createStandardControl(control, parent, m_palette);
        }
        byName[control.name] = widget;
        tabOrder.emplace_back(control.tabIndex, widget);
    }

    m_lblStatus = required(qobject_cast<QLabel*>(byName["lblStatus"]), "lblStatus");
    m_statusPlace = m_lblStatus->geometry();
    m_cmbConvert = required(qobject_cast<QComboBox*>(byName["cmbConvert"]), "cmbConvert");
    m_txtFile = required(qobject_cast<QLineEdit*>(byName["txtFile"]), "txtFile");
    required(m_cmdConvertFile.get(), "cmdConvertFile");
    required(m_cmdConvertVideo.get(), "cmdConvertVideo");
    required(m_cmdConvertStop.get(), "cmdConvertStop");
    required(m_cmdConvertSave.get(), "cmdConvertSave");
    required(m_VistaProg.get(), "VistaProg");
    for (const LinkTarget& link : LinkTargets) {
        QWidget* label = required(byName[link.label], link.label);
        label->installEventFilter(this);
        m_linkLabels[label] = QString::fromLatin1(link.label);
        if (auto* text = qobject_cast<QLabel*>(label))
            makeAccessibleLink(
                *text, [this, name = QString::fromLatin1(link.label)] { linkLabel_Click(name); });
    }
    // The banner lies under everything; the link labels show through onto it. Screen readers
    // hear the words it shows.
    if (QWidget* banner = byName["Image1"]) {
        banner->lower();
        banner->setAccessibleName(
            QStringLiteral("Brevox 媒体转换器：视频 · 音频 · 29 种格式一键转换"));
    }

    m_cmdConvertFile->onClick([this] { cmdConvertFile_Click(); });
    m_cmdConvertVideo->onClick([this] { cmdConvertVideo_Click(); });
    m_cmdConvertStop->onClick([this] { cmdConvertStop_Click(); });
    m_cmdConvertSave->onClick([this] { cmdConvertSave_Click(); });
    m_saveMenu = std::make_unique<SaveMenu>(
        m_cmdConvertSave->widget(),
        SaveMenu::Handlers{[this] { chooseSaveFolder(); },
                           [this] {
                               setSaveLocation({SaveKind::BesideSource, {}});
                           },
                           [this] { setSaveLocation({}); }});
    m_saveMenu->showBesideSource(m_saveLocation.kind == SaveKind::BesideSource);
    showSaveToolTip();
    wireKeyboardAndReaders();

    // Ordered once every control has its focus policy: Qt leaves a pair alone when either takes
    // no focus, which would break the chain at the frames, the bar and the banner and leave the
    // status box and the links where they were made (the window opened on the status box).
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::erase_if(tabOrder,
                  [](const auto& entry) { return entry.second->focusPolicy() == Qt::NoFocus; });
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);

    m_lblStatus->installEventFilter(this);
    auto* viewLog = new QAction(QStringLiteral("查看转换日志"), m_lblStatus);
    connect(viewLog, &QAction::triggered, this, [this] { showLog(); });
    m_lblStatus->addAction(viewLog);
    m_lblStatus->setContextMenuPolicy(Qt::ActionsContextMenu);
}

// A keyboard-only user reaches everything: shortcuts press the four buttons, and the link labels
// join the Tab chain. Screen readers get a name for every control that shows no text of its own.
void FrmConvert::wireKeyboardAndReaders() {
    const std::pair<QKeySequence, HostedButton*> shortcuts[] = {
        {QKeySequence(Qt::ALT | Qt::Key_O), m_cmdConvertFile.get()},
        {QKeySequence(Qt::CTRL | Qt::Key_O), m_cmdConvertFile.get()},
        {QKeySequence(Qt::ALT | Qt::Key_S), m_cmdConvertVideo.get()},
        {QKeySequence(Qt::ALT | Qt::Key_T), m_cmdConvertStop.get()},
        {QKeySequence(Qt::ALT | Qt::Key_F), m_cmdConvertSave.get()},
    };
    for (const auto& [keys, button] : shortcuts)
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [button] { button->activate(); });
    for (const auto& [label, name] : m_linkLabels)
        static_cast<QWidget*>(label)->setFocusPolicy(Qt::TabFocus);

    makeAccessibleWindow(*this);
    makeAccessibleStatus(*m_lblStatus);
    nameStatusForReaders(*m_lblStatus, std::nullopt);
    // The log from the keyboard: a shortcut, and the status box in the Tab chain with its menu
    // on the menu key.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            [this] { showLog(); });
    m_lblStatus->setFocusPolicy(Qt::StrongFocus);
    m_txtFile->setAccessibleName(QStringLiteral("源文件"));
    m_cmbConvert->setAccessibleName(QStringLiteral("输出格式"));
    makeAccessibleFormatList(*m_cmbConvert);
    m_VistaProg->widget().setAccessibleName(QStringLiteral("转换进度"));
}

QString FrmConvert::outputFolder() const {
    return m_outputFolder;
}

QString FrmConvert::linkTarget(const QString& labelName) const {
    for (const LinkTarget& link : LinkTargets)
        if (labelName == QLatin1String(link.label))
            return QDir(m_helpFolder).filePath(QString::fromLatin1(link.page));
    return {};
}

void FrmConvert::Form_Load() {
    engine::AVCEvents& owner = *this;
    AVC1 = std::make_unique<engine::AVC>(owner, *m_tmrAVC,
                                         QFile::encodeName(m_programFolder).toStdString());
    LoadPresets();
    // A folder that cannot be made is said at once, not left to a silent run later.
    if (!FolderExists(outputFolder())) {
        QString failure;
        if (!ensureOutputFolder(failure))
            m_services.showMessage(this,
                                   QStringLiteral("无法创建输出文件夹：") + outputFolder() +
                                       QStringLiteral("\r\n") + failure,
                                   MessageIcon::Error, ProgramTitle);
    }
    m_cmdConvertVideo->setEnabled(false);
    m_cmdConvertStop->setEnabled(false);
    m_cmdConvertSave->setEnabled(false);
}

void FrmConvert::LoadPresets() {
    const auto add = [this](const presets::Preset& preset) {
        m_cmbConvert->addItem(
            QString::fromUtf8(preset.name.data(), static_cast<qsizetype>(preset.name.size())));
    };
    for (const presets::Preset& preset : presets::listedPresets())
        add(preset);
    // The presets for today's players come after the designed ones, set apart.
    m_cmbConvert->insertSeparator(m_cmbConvert->count());
    for (const presets::Preset& preset : presets::addedPresets())
        add(preset);
    // The preset chosen last, when it is still one of the list.
    const QString remembered = m_savedChoices.preset();
    m_cmbConvert->setCurrentIndex(
        presetNamed(remembered) != nullptr ? std::max(0, m_cmbConvert->findText(remembered)) : 0);
    connect(m_cmbConvert, &QComboBox::currentIndexChanged, this, [this] { presetChosen(); });
}

// Another preset for the files of an ended run makes them ready to convert again.
void FrmConvert::presetChosen() {
    m_savedChoices.setPreset(m_cmbConvert->currentText());
    if (m_runEnded && !m_chosenFiles.isEmpty() && !AVC1->running() && !m_queue.active())
        chooseFiles(m_chosenFiles);
}

bool FrmConvert::ensureOutputFolder(QString& failure) {
    QString folder = outputFolder();
    return FolderExists(folder) ||
           MakeFolder(
               folder, [this] { m_services.processPendingMessages(); }, failure) == common::VbTrue;
}

void FrmConvert::cmdConvertFile_Click() {
    const QStringList chosen =
        m_services.chooseOpenFiles(this, DialogFilter, m_recentFolder.folder());
    if (chosen.isEmpty())
        return;
    m_recentFolder.rememberFolderOf(chosen.front());
    chooseFiles(chosen);
}

void FrmConvert::openIncoming(const IncomingFiles& incoming) {
    if (!incoming.refused.isEmpty())
        m_services.showMessage(this, incoming.refusalMessage(), MessageIcon::Warning, ProgramTitle);
    if (!incoming.files.isEmpty())
        chooseFiles(incoming.files);
    // What each folder gave, after the choice has cleared the status.
    if (!incoming.folders.isEmpty()) {
        m_lblStatus->setText(incoming.folders.join(QStringLiteral("；")));
        fitStatusBox();
        m_lblStatus->setToolTip(incoming.folders.join(QLatin1Char('\n')));
    }
}

// One file is chosen as the design chooses it; several become the queue, the first one shown.
void FrmConvert::chooseFiles(const QStringList& files) {
    m_chosenFiles = files;
    m_runEnded = false;
    m_queue.setFiles(files);
    takeSource(files.front());
    showChosenFiles();
    // A file that is ready starts with a clean status: the last run's words are gone.
    m_lblStatus->clear();
    fitStatusBox();
    m_lblStatus->setToolTip(QString());
    m_cmdConvertVideo->setEnabled(true);
    m_cmdConvertSave->setEnabled(true);
}

// Several files show as the first one and their count; the tooltip lists them all.
void FrmConvert::showChosenFiles() {
    if (m_chosenFiles.size() < 2) {
        m_txtFile->setToolTip(QString());
        return;
    }
    m_txtFile->setText(m_chosenFiles.front() +
                       QStringLiteral(" 等 %1 个文件").arg(m_chosenFiles.size()));
    m_txtFile->setToolTip(m_chosenFiles.join(QLatin1Char('\n')));
}

// Shows `file` as the source and forms its destination base: the folder its result goes into
// and the file's name without its extension.
void FrmConvert::takeSource(const QString& file) {
    SourcePath = file;
    m_txtFile->setText(SourcePath);
    DestBase = destinationBaseOf(file);
    showSaveToolTip();
}

QString FrmConvert::destinationFolderOf(const QString& source) const {
    return destinationFolder(m_saveLocation, outputFolder(), source);
}

// File names are bytes: the naming rule works on them as the file system keeps them.
QString FrmConvert::destinationBaseOf(const QString& source) const {
    return QFile::decodeName(QByteArray::fromStdString(
        presets::destinationBase(QFile::encodeName(destinationFolderOf(source)).toStdString(),
                                 QFile::encodeName(source).toStdString())));
}

void FrmConvert::chooseSaveFolder() {
    const QString chosen = m_services.chooseFolder(this, destinationFolderOf(SourcePath));
    if (!chosen.isEmpty())
        setSaveLocation({SaveKind::Chosen, QDir::cleanPath(chosen)});
}

// A new place is kept for the next start and takes effect for the files not yet started.
void FrmConvert::setSaveLocation(const SaveLocation& location) {
    m_saveLocation = location;
    m_savedChoices.setSaveLocation(location);
    m_saveMenu->showBesideSource(location.kind == SaveKind::BesideSource);
    if (!SourcePath.isEmpty() && !AVC1->running() && !m_queue.active())
        DestBase = destinationBaseOf(SourcePath);
    showSaveToolTip();
}

void FrmConvert::showSaveToolTip() {
    m_cmdConvertSave->widget().setToolTip(saveToolTip(m_saveLocation, outputFolder(), SourcePath));
}

// A chosen folder that is gone or read-only is said before anything starts; the default folder
// is made when it is missing.
bool FrmConvert::saveLocationUsable(const QStringList& sources) {
    const QStringList unusable = unusableFolders(m_saveLocation, sources);
    if (unusable.isEmpty())
        return true;
    m_services.showMessage(this,
                           QStringLiteral("保存位置不存在或无法写入，没有开始转换：\r\n") +
                               unusable.join(QStringLiteral("\r\n")) +
                               QStringLiteral("\r\n请用文件夹按钮的菜单更改保存位置。"),
                           MessageIcon::Error, ProgramTitle);
    return false;
}

void FrmConvert::cmdConvertVideo_Click() {
    if (!saveLocationUsable(m_queue.holdsSeveral() ? m_chosenFiles : QStringList{SourcePath}))
        return;
    if (m_queue.holdsSeveral()) {
        m_queueStart = m_services.now();
        m_queue.begin();
        return;
    }
    if (!destinationIsSource() && mayWriteDestination())
        startChosenFile();
}

// A destination that is its own source is said before anything is asked or started.
bool FrmConvert::destinationIsSource() {
    const presets::Preset* preset = presetNamed(m_cmbConvert->currentText());
    if (preset == nullptr ||
        !engine::isSameFile(QFile::encodeName(SourcePath).toStdString(),
                            QFile::encodeName(DestBase + extensionOf(*preset)).toStdString()))
        return false;
    setStatus(startFailureText(engine::StartFailure::SameFile));
    m_lblStatus->setToolTip(QDir::toNativeSeparators(SourcePath));
    return true;
}

// The start of the file now chosen, the same for one file and for each file of a queue.
StartResult FrmConvert::startChosenFile() {
    m_VistaProg->setEnable(true);
    QString failure;
    if (!ensureOutputFolder(failure)) {
        const QString reason = NoOutputFolderStatus + failure;
        setStatus(reason);
        showIdleLook();
        return StartResult::failed(reason);
    }
    const QString presetName = m_cmbConvert->currentText();
    ApplyPreset(presetName);
    m_runStart = m_services.now();
    if (AVC1->running()) {
        showRunningLook();
        return StartResult::started();
    }
    showIdleLook();
    // No preset of that name: every further file would fail alike.
    if (presetNamed(presetName) == nullptr)
        return StartResult::hopeless();
    return StartResult::failed(startFailureText(AVC1->startFailure()));
}

// An existing destination is replaced only when the user says so; in a queue an answer may
// cover the files still to come.
bool FrmConvert::mayWriteDestination() {
    const presets::Preset* preset = presetNamed(m_cmbConvert->currentText());
    if (preset == nullptr)
        return true; // the start itself says that the name is unknown
    const QString destination = DestBase + extensionOf(*preset);
    if (!QFileInfo::exists(destination))
        return true;
    const auto ask = [&] {
        return m_services.ask(this, OverwriteQuestion + QStringLiteral("\r\n") + destination,
                              m_queue.active(), ProgramTitle);
    };
    return m_queue.active() ? m_queue.mayReplace(ask) : ask() == Answer::Yes;
}

// One file of a queue, started as a single start would be.
StartResult FrmConvert::startQueuedFile(const QString& file) {
    updateCaption();
    takeSource(file);
    if (destinationIsSource())
        return StartResult::failed(startFailureText(engine::StartFailure::SameFile));
    if (!mayWriteDestination())
        return StartResult::kept();
    return startChosenFile();
}

// The finished look, whatever the last file did; failures are listed once, at the end.
void FrmConvert::finishQueue(const QueueEnd& end) {
    announceRunEnd(*m_lblStatus);
    const std::optional<RunNotice> notice =
        queueNotice(end.files, end.failed, m_services.now() - m_queueStart, isActiveWindow());
    m_VistaProg->setEnable(false);
    m_VistaProg->setPercent(std::nullopt);
    m_cmdConvertFile->setEnabled(true);
    m_cmdConvertStop->setEnabled(false);
    m_cmdConvertVideo->setEnabled(false);
    endOfRun();
    if (notice)
        m_services.notify(notice->summary, notice->body);
    if (!end.failureSummary.isEmpty())
        m_services.showMessage(this, end.failureSummary, MessageIcon::Warning, ProgramTitle);
}

// No run or queue goes on any more: the preset list takes a choice again and the caption drops
// the queue's place.
void FrmConvert::endOfRun() {
    m_runEnded = true;
    m_cmbConvert->setEnabled(true);
    updateCaption();
}

void FrmConvert::updateCaption() {
    const bool running = AVC1 && AVC1->running();
    setWindowTitle(windowCaption(m_queue.active() ? m_queue.position() : QString(),
                                 running ? progressText(AVC1->progress()) : QString()));
}

void FrmConvert::ApplyPreset(const QString& name) {
    DestExt.clear();
    const presets::Preset* preset = presetNamed(name);
    if (preset == nullptr) {
        m_services.showMessage(this, QStringLiteral("错误: 未定义的输出格式 ") + name,
                               MessageIcon::Warning, ProgramTitle);
        return;
    }
    DestExt = extensionOf(*preset);
    AVC1->applySettings(presets::settingsOf(*preset));
    AVC1->SourceFile(SourcePath.toStdString());
    AVC1->DestFile((DestBase + DestExt).toStdString());
    AVC1->ConvertMedia(common::VbTrue);
}

void FrmConvert::cmdConvertStop_Click() {
    m_queue.stop();
    AVC1->CancelConvert();
    m_VistaProg->setEnable(false);
    m_VistaProg->setPercent(std::nullopt);
    m_cmdConvertFile->setEnabled(true);
}

// The opener's answer comes later; the window goes on meanwhile.
void FrmConvert::cmdConvertSave_Click() {
    const QString destination = destinationFolderOf(SourcePath);
    const QString folder = QDir::toNativeSeparators(destination);
    // A folder not made yet cannot be shown: say where the results will go.
    if (!FolderExists(destination)) {
        m_services.showCopyable(this, NoResultYet + QStringLiteral("\r\n") + folder, CopyPath,
                                folder, ProgramTitle);
        return;
    }
    const bool noResultYet = m_lastOutput.isEmpty() || !QFileInfo::exists(m_lastOutput);
    m_services.showInFolder(
        m_lastOutput, destination, [window = QPointer(this), folder, noResultYet](bool opened) {
            if (!window || opened)
                return;
            QString text = NoFolderOpener + QStringLiteral("\r\n") + folder;
            if (noResultYet)
                text += QStringLiteral("\r\n") + ResultsGoThere;
            window->m_services.showCopyable(window, text, CopyPath, folder, ProgramTitle);
        });
}

void FrmConvert::linkLabel_Click(const QString& labelName) {
    const QString page = linkTarget(labelName);
    m_services.openWithDesktop(page, [window = QPointer(this), page](bool opened) {
        if (window && !opened)
            window->m_services.showCopyable(
                window, NoPageOpener + QStringLiteral("\r\n") + QDir::toNativeSeparators(page),
                CopyAddress, QUrl::fromLocalFile(page).toString(), ProgramTitle);
    });
}

void FrmConvert::showLog() {
    if (m_logDialog == nullptr)
        m_logDialog = new LogDialog(this);
    m_logDialog->show();
    refreshLog();
    m_logDialog->raise();
    m_logDialog->activateWindow();
}

// An open log follows the run.
void FrmConvert::refreshLog() {
    if (m_logDialog != nullptr && m_logDialog->isVisible())
        m_logDialog->setLog(QString::fromStdString(AVC1->logText()));
}

void FrmConvert::showRunningLook() {
    m_cmbConvert->setEnabled(false);
    m_cmdConvertStop->setEnabled(true);
    m_cmdConvertFile->setEnabled(false);
    m_cmdConvertVideo->setEnabled(false);
}

// A start that began no run: back to the look of a window with (or without) a chosen file.
void FrmConvert::showIdleLook() {
    m_VistaProg->setEnable(false);
    m_VistaProg->setPercent(std::nullopt);
    m_cmdConvertStop->setEnabled(false);
    m_cmdConvertFile->setEnabled(true);
    m_cmdConvertVideo->setEnabled(!SourcePath.isEmpty());
    if (!m_queue.active())
        endOfRun();
}

void FrmConvert::Converting() {
    if (DotState < 0 || DotState >= static_cast<std::int16_t>(RotatingStatus.size()))
        return;
    m_VistaProg->setPercent(AVC1->progress().percent);
    setStatus(RotatingStatus[static_cast<std::size_t>(DotState)], AVC1->progress().percent);
    DotState = static_cast<std::int16_t>((DotState + 1) % RotatingStatus.size());
    const QString tip = progressToolTip(AVC1->progress());
    const QString shownTip = m_lblStatus->toolTip();
    m_lblStatus->setToolTip(tip);
    m_VistaProg->widget().setToolTip(tip);
    // A progress tooltip the user is reading follows the run instead of freezing.
    if (QToolTip::isVisible() && !shownTip.isEmpty() && QToolTip::text() == shownTip)
        QToolTip::showText(QCursor::pos(), tip, QApplication::widgetAt(QCursor::pos()));
    updateCaption();
    refreshLog();
}

void FrmConvert::Complete() {
    std::optional<QString> failure;
    switch (AVC1->outcome()) {
    case engine::RunOutcome::Failed: {
        // The short reason is the window's; the tool's own words stay in the log.
        const QString reason = failureText(AVC1->failureCategory());
        setStatus(FailedStatus + reason);
        m_lblStatus->setToolTip(FailedStatus + reason + QStringLiteral("\n") +
                                QDir::toNativeSeparators(SourcePath) + QStringLiteral("\n") +
                                SeeLog);
        failure = reason;
        break;
    }
    case engine::RunOutcome::Stopped:
        setStatus(StoppedStatus);
        m_lblStatus->setToolTip(StoppedStatus);
        break;
    case engine::RunOutcome::Succeeded:
    case engine::RunOutcome::None:
        m_lastOutput = DestBase + DestExt;
        showFinished();
        break;
    }
    m_VistaProg->widget().setToolTip(QString());
    m_tmrAVC->setEnabled(false);
    m_VistaProg->setEnable(false);
    m_VistaProg->setPercent(std::nullopt);
    m_cmdConvertFile->setEnabled(true);
    m_cmdConvertStop->setEnabled(false);
    DotState = 0;
    refreshLog();
    if (!m_queue.active()) {
        noticeEndOfRun(); // a queue tells the desktop once, at its end
        announceRunEnd(*m_lblStatus);
        endOfRun();
        return;
    }
    m_queue.runEnded(failure);
}

// The status box's text, and its name for screen readers with the percent while it is known.
void FrmConvert::setStatus(const QString& text, std::optional<double> percent) {
    m_lblStatus->setText(text);
    fitStatusBox();
    nameStatusForReaders(*m_lblStatus, percent);
}

// The longer texts ("解码完成（源文件不完整：已转换 0:34 / 1:30）") need more than the box's
// designed width: the box widens about its centre within its frame instead of cutting them off.
void FrmConvert::fitStatusBox() {
    constexpr int Gap = 4; // from the frame's edge, and around a text that needs the room
    const QRect inside = m_lblStatus->parentWidget()->contentsRect();
    const Span span = statusSpan({m_statusPlace.left(), m_statusPlace.width()},
                                 m_lblStatus->sizeHint().width() + Gap,
                                 {inside.left() + Gap, inside.width() - 2 * Gap});
    m_lblStatus->setGeometry(span.start, m_statusPlace.top(), span.length, m_statusPlace.height());
}

// A source cut short converted as far as it went: said with its figures, not as a plain success.
void FrmConvert::showFinished() {
    const QString output = QStringLiteral("输出文件: ") + QDir::toNativeSeparators(m_lastOutput);
    if (const std::optional<engine::SourceIncomplete>& incomplete = AVC1->sourceIncomplete()) {
        setStatus(incompleteStatus(*incomplete));
        m_lblStatus->setToolTip(output + QStringLiteral("\n") + incompleteToolTip(*incomplete));
        return;
    }
    setStatus(FinishedStatus);
    m_lblStatus->setToolTip(output);
}

// A long run that ends while the user looks elsewhere is told to the desktop.
void FrmConvert::noticeEndOfRun() {
    const std::optional<RunNotice> notice =
        runNotice(AVC1->outcome(), m_services.now() - m_runStart, isActiveWindow(), SourcePath,
                  DestBase + DestExt, AVC1->failureCategory());
    if (notice)
        m_services.notify(notice->summary, notice->body);
}

// The engine's English message goes to the log; the status says it in the window's words.
void FrmConvert::ErrorEvent(std::string&) {
    setStatus(startFailureText(AVC1->startFailure()));
    m_lblStatus->setToolTip(SeeLog);
    m_tmrAVC->setEnabled(false);
    DotState = 0;
}

// The queue is held while the question is open: a run that ends meanwhile starts nothing, so
// that a yes never leaves a file behind that began after it was asked.
void FrmConvert::closeEvent(QCloseEvent* event) {
    if (AVC1 && (AVC1->running() || m_queue.active()) &&
        m_services.ask(this, CloseQuestion, false, ProgramTitle) != Answer::Yes) {
        event->ignore();
        return;
    }
    // The engine goes; a tool still running is left to end when its pipe closes.
    m_queue.stop();
    AVC1.reset();
    event->accept();
}

// Files dragged from a file manager are taken while a file may be chosen, as by the dialog.
void FrmConvert::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && m_cmdConvertFile->isEnabled())
        event->acceptProposedAction();
}

void FrmConvert::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() && m_cmdConvertFile->isEnabled())
        event->acceptProposedAction();
}

void FrmConvert::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls() || !m_cmdConvertFile->isEnabled())
        return;
    event->acceptProposedAction();
    // The drop ends before any message shows, so the program it came from is not kept waiting.
    QMetaObject::invokeMethod(
        this,
        [this, incoming = filesFromUrls(event->mimeData()->urls())] {
            if (m_cmdConvertFile->isEnabled())
                openIncoming(incoming);
        },
        Qt::QueuedConnection);
}

// The folder button is disabled until a file is chosen, and a disabled button passes its right
// click on to the window; where results go can be chosen before any file all the same.
void FrmConvert::contextMenuEvent(QContextMenuEvent* event) {
    QWidget& button = m_cmdConvertSave->widget();
    if (event->reason() == QContextMenuEvent::Mouse &&
        button.rect().contains(button.mapFrom(this, event->pos()))) {
        m_saveMenu->popUp(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

// The status box opens the log on a double click. The link labels: a click or Enter opens them;
// the one with the focus is underlined, as the labels draw no focus mark of their own.
bool FrmConvert::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_lblStatus && event->type() == QEvent::MouseButtonDblClick) {
        showLog();
        return true;
    }
    // The status box draws no focus mark of its own: a heavier border shows the focus.
    if (watched == m_lblStatus &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_lblStatus->setLineWidth(event->type() == QEvent::FocusIn ? 2 : 1);
    const auto link = m_linkLabels.find(watched);
    if (link == m_linkLabels.end())
        return QWidget::eventFilter(watched, event);
    auto* label = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint())) {
            linkLabel_Click(link->second);
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            linkLabel_Click(link->second);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        QFont font = label->font();
        font.setUnderline(event->type() == QEvent::FocusIn);
        label->setFont(font);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace main_window
