#pragma once
#include "editor/core/ScanJob.h"
#include "editor/ui/ScanPanelControls.h"
#include "editor/ui/ScanPanelTimer.h"
#include "playlist/core/PartTimers.h"
#include <QObject>
#include <QPointer>
#include <QString>

class EditorList;
class EditorState;
class ScanPanelHost;
class SearchPathsDialog;
struct Settings;

// The playlist editor's scan panel: the custom scan (1041), the re-scan of
// the search paths and its cancel (1133), the default folder (1037, 1038)
// and its saving, the search paths dialog (1259), the scan options 1048 and
// 1090, the hover hints and the progress bar. The file work of a scan runs
// in a ScanJob on a worker; this class changes the widgets, on the GUI
// thread only, as the job reports.
class ScanPanel : public QObject {
    Q_OBJECT
public:
    ScanPanel(const ScanPanelControls& controls, EditorList* list, EditorState* state, Settings& settings,
              ScanPanelHost* host, QObject* parent = nullptr);
    // A scan under way is ended; nothing it found is merged.
    ~ScanPanel() override;

    // The commands of the panel's buttons.
    void scan();            // 1041
    void rescanOrCancel();  // 1133
    void chooseDefaultFolder();   // 1038
    void openSearchPaths();       // 1259

    // Stores the default folder and puts it first in the search paths. The
    // replace mark is set by the Default Folder command only.
    void saveDefaultFolder(bool replaceMark = false);
    // The hint line's summaries (unless a scan runs); each returns its text.
    QString showMediaTypesSummary();
    void showSearchPathsSummary();

    // The editor window opens: the default-folder offer may be made again,
    // the last scan folder is forgotten and "Clear list before scan" is checked.
    void resetForOpen();
    // The editor winds down: a scan under way is cancelled.
    void windowClosing();

    bool isScanning() const { return m_scanning; }
    bool isRescan() const { return m_rescan; }
    // A folder chooser of the panel is showing.
    bool chooserOpen() const { return m_chooserOpen; }
    QString scanFolder() const { return m_scanFolder; }
    // The search paths dialog while it is open.
    SearchPathsDialog* searchPathsDialog() const;

    const PartTimers<ScanPanelTimer>& timers() const { return m_timers; }
    void stopTimers() { m_timers.stopAll(); }

signals:
    // Every text put on the scan status line (1042) and the info line
    // (1096), in order: what a user reads as the scan goes on.
    void statusShown(const QString& text);
    void infoShown(const QString& text);
    // A scan ended (its close-down ran), cancelled or not.
    void scanFinished(bool cancelled);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refused();
    bool askSaveFirst();
    void runScan();
    void startWalk();
    void cancel();
    void onPathStarted(int index, const QString& path);
    void onWalkFinished(const ScanJob::WalkOutcome& outcome);
    void onMergeFinished(const ScanMerge::Result& result);
    void finishScan(bool cancelled, bool merged);
    void offerDefaultFolder();
    void selectCurrentSong();
    void applySearchPaths(const QStringList& rows);

    void setStatus(const QString& text);
    void setInfo(const QString& text);
    void setHint(const QString& text);
    void setFieldText(const QString& text);
    void showFieldShortened(bool shortened);
    void setWaitCursor(bool on);
    void setMarquee();
    void setCounting(int maximum);
    void hideProgress();
    void enableDefaultFolderButtons();
    void onTimer(ScanPanelTimer id);

    ScanPanelControls m_c;
    QPointer<EditorList> m_list;
    QPointer<EditorState> m_state;
    Settings& m_settings;
    ScanPanelHost* m_host;
    ScanJob m_job;
    PartTimers<ScanPanelTimer> m_timers;
    QPointer<SearchPathsDialog> m_pathsDialog;

    QString m_scanFolder;       // where the next walk starts; kept between scans
    QString m_lastScanFolder;   // the folder of the last scan started, emptied when the editor opens
    QString m_fieldText;        // the full text behind field 1037
    QString m_savedText;        // field 1037's text when the default folder was last saved
    QString m_lastAddedPath;    // the search paths dialog's last added folder, for the run
    QString m_summary;          // the media type summary of the scan under way
    int m_matches = 0;
    bool m_scanning = false;
    bool m_rescan = false;
    bool m_clearList = true;
    bool m_askedForDefault = false;
    bool m_chooserOpen = false;
    bool m_waitCursor = false;
};
