#pragma once

#include "common/timer.h"
#include "engine/avc.h"
#include "graphics/system_palette.h"
#include "host/window_definition.h"
#include "main_window/hosted_button.h"
#include "main_window/hosted_progress.h"
#include "main_window/incoming_files.h"
#include "main_window/log_dialog.h"
#include "main_window/program_title.h"
#include "main_window/queue_controller.h"
#include "main_window/queue_holding_services.h"
#include "main_window/recent_folder.h"
#include "main_window/save_location.h"
#include "main_window/save_menu.h"
#include "main_window/saved_choices.h"
#include "main_window/window_services.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace main_window {

// Where the window finds its parts.
struct WindowPlaces {
    QString programFolder;  // brevox.dll and, in a writable copy not installed, the output folder
    QString definitionFile; // the window's controls and their saved state
    QString settingsFile;   // the user's own settings: the last folder, preset and save place
    QString helpFolder;     // the help pages the link labels open
};

// The open-file dialog's media filter entry, and the whole filter: that entry first, then all
// files, for media types it does not list.
extern const QString MediaFilter;
extern const QString DialogFilter;

// frmConvert: the program's only window. It builds its controls from its definition, runs the
// load sequence and carries the workflow: choose a file, start, stop, watch, open the output.
class FrmConvert : public QWidget, private engine::AVCEvents {
public:
    // `tmrAVC` becomes the window's timer that the engine drives. `palette` must outlive the
    // window. Runs the load sequence before returning.
    FrmConvert(WindowServices& services, std::unique_ptr<common::Timer> tmrAVC,
               const WindowPlaces& places, const graphics::SystemPalette& palette);
    ~FrmConvert() override;

    // Handlers of the controls.
    void cmdConvertFile_Click();
    void cmdConvertVideo_Click();
    void cmdConvertStop_Click();
    void cmdConvertSave_Click();
    void linkLabel_Click(const QString& labelName);
    // The last run's log, from a double click on the status box or its context menu.
    void showLog();

    // Files from the command line or a drop: each refused item is named in a message; the files
    // are chosen as the open dialog chooses them, several forming a queue; the status says how
    // many files each folder gave.
    void openIncoming(const IncomingFiles& incoming);

    // The output folder, ending in a separator: the program's folder followed by "Media" when
    // the program's folder is writable, otherwise "Media" under the user's videos folder.
    QString outputFolder() const;
    // Where results go, as the folder button's menu set it; and the folder the result of
    // `source` goes into, ending in a separator.
    const SaveLocation& saveLocation() const { return m_saveLocation; }
    QString destinationFolderOf(const QString& source) const;
    SaveMenu& saveMenu() { return *m_saveMenu; }
    // The help page a link label opens.
    QString linkTarget(const QString& labelName) const;

    engine::AVC& engine() { return *AVC1; }
    common::Timer& timer() { return *m_tmrAVC; }
    HostedButton& cmdConvertFile() { return *m_cmdConvertFile; }
    HostedButton& cmdConvertVideo() { return *m_cmdConvertVideo; }
    HostedButton& cmdConvertStop() { return *m_cmdConvertStop; }
    HostedButton& cmdConvertSave() { return *m_cmdConvertSave; }
    HostedProgress& VistaProg() { return *m_VistaProg; }
    QLabel& lblStatus() { return *m_lblStatus; }
    QComboBox& cmbConvert() { return *m_cmbConvert; }
    QLineEdit& txtFile() { return *m_txtFile; }
    // The log dialog, once it has been opened.
    LogDialog* logDialog() { return m_logDialog; }
    const QString& sourcePath() const { return SourcePath; }
    const QString& destBase() const { return DestBase; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(const host::WindowDefinition& definition);
    void wireKeyboardAndReaders();
    void Form_Load();
    void LoadPresets();
    void ApplyPreset(const QString& name);
    void chooseFiles(const QStringList& files);
    void takeSource(const QString& file);
    QString destinationBaseOf(const QString& source) const;
    void showChosenFiles();
    void presetChosen();
    void chooseSaveFolder();
    void setSaveLocation(const SaveLocation& location);
    void showSaveToolTip();
    bool saveLocationUsable(const QStringList& sources);
    StartResult startChosenFile();
    bool destinationIsSource();
    bool mayWriteDestination();
    StartResult startQueuedFile(const QString& file);
    void finishQueue(const QueueEnd& end);
    void endOfRun();
    void updateCaption();
    bool ensureOutputFolder(QString& failure);
    void showRunningLook();
    void showIdleLook();
    void showFinished();
    void setStatus(const QString& text, std::optional<double> percent = std::nullopt);
    void fitStatusBox();
    void refreshLog();
    void noticeEndOfRun();

    void Converting() override;
    void Complete() override;
    void ErrorEvent(std::string& ErrorMessage) override;

    QueueController m_queue;
    QueueHoldingServices m_services;
    std::unique_ptr<common::Timer> m_tmrAVC;
    const graphics::SystemPalette& m_palette;
    QString m_programFolder;
    QString m_helpFolder;
    QString m_outputFolder;
    RecentFolder m_recentFolder;
    SavedChoices m_savedChoices;
    SaveLocation m_saveLocation;
    std::unique_ptr<SaveMenu> m_saveMenu;
    // The files chosen last, kept after their run so that another preset can convert them again.
    QStringList m_chosenFiles;
    bool m_runEnded = false;

    std::unique_ptr<engine::AVC> AVC1;
    std::int16_t DotState = 0;
    QString SourcePath;
    QString DestBase;
    QString DestExt;
    QRect m_statusPlace;  // the status box's place in the window's definition
    QString m_lastOutput; // the last file a run wrote, for the folder button to select
    std::chrono::steady_clock::time_point m_runStart;
    std::chrono::steady_clock::time_point m_queueStart;

    std::unique_ptr<HostedButton> m_cmdConvertFile;
    std::unique_ptr<HostedButton> m_cmdConvertVideo;
    std::unique_ptr<HostedButton> m_cmdConvertStop;
    std::unique_ptr<HostedButton> m_cmdConvertSave;
    std::unique_ptr<HostedProgress> m_VistaProg;
    QLabel* m_lblStatus = nullptr;
    QComboBox* m_cmbConvert = nullptr;
    QLineEdit* m_txtFile = nullptr;
    LogDialog* m_logDialog = nullptr;
    std::map<QObject*, QString> m_linkLabels;
};

} // namespace main_window
