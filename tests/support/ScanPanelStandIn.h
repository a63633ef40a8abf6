/*
 * Sets up a ScanPanel on a plain top-level QWidget that holds the same controls the editor window
 * hands it, with a FakeScanHost that counts every host callback. The constructor fills the
 * controls struct c and points the host at list and statusLine before it makes the panel, because
 * the panel takes c, list, state, settings and host when it is constructed. Tests then read the
 * host's counters and the statuses and infos lists to see what the panel asked for. Because the
 * members are declared in this order, settings, list and state exist before the panel takes their
 * addresses, and the panel, declared last among the owners, is destroyed first.
 */
#pragma once
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/core/EditorState.h"
#include "editor/ui/ScanPanel.h"
#include "editor/ui/ScanPanelHost.h"
#include "settings/core/Settings.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

// A top-level window holding the controls the editor window hands to its
// scan panel, a host that records what the panel asks of the window, and
// the panel itself: the scan panel as the program runs it, without the rest
// of the editor.
namespace TestSupport {

// Each callback only counts its calls or records its argument. The three query methods return the
// fields loading, promptFound and playlistPath, which a test sets beforehand.
struct FakeScanHost : ScanPanelHost {
    // With no list, showCountText reports 0 rows.
    EditorList* list = nullptr;
    QLabel* statusLine = nullptr;
    bool loading = false;
    bool promptFound = false;
    QString playlistPath;
    int checklistShown = 0, refreshes = 0, countTexts = 0, playbackStops = 0, pictureResets = 0,
        recentResets = 0, titleClears = 0, saves = 0, extents = 0, nowPlaying = 0, m4aChanges = 0,
        broughtForward = 0, promptsForward = 0;
    QList<bool> scanSetEnabled;   // every call, in order

    bool mainWindowLoading() const override { return loading; }
    // The test picks whether the panel sees a prompt as found.
    bool bringPromptForward() override { ++promptsForward; return promptFound; }
    void showChecklistAgain() override { ++checklistShown; }
    void refreshEnabledState() override { ++refreshes; }
    void showCountText() override
    {
        ++countTexts;
        const int n = list ? list->rowCount() : 0;
        // One row gives "1 File in list"; zero or two rows give "0 Files in list" or "2 Files in
        // list".
        statusLine->setText(QString::number(n) + (n == 1 ? QStringLiteral(" File in list") : QStringLiteral(" Files in list")));
    }
    void stopEditorPlayback() override { ++playbackStops; }
    void resetPictureArea() override { ++pictureResets; }
    void resetRecentBox() override { ++recentResets; }
    void clearSongTitleWindow() override { ++titleClears; }
    void saveEditorPlaylist() override { ++saves; }
    void recomputeHorizontalExtent() override { ++extents; }
    QString editorPlaylistPath() const override { return playlistPath; }
    // Only the first flag is recorded; the second is ignored.
    void setScanSetEnabled(bool enabled, bool) override { scanSetEnabled << enabled; }
    void showNowPlayingText() override { ++nowPlaying; }
    void allowM4aChanged() override { ++m4aChanges; }
    void bringEditorForward() override { ++broughtForward; }
};

struct ScanPanelStandIn {
    // A copy of the start settings, made at construction; the panel is built with this member.
    Settings settings;
    EditorList list;
    EditorState state;
    FakeScanHost host;
    // The window owns every control through the layout, so they are deleted with it.
    std::unique_ptr<QWidget> window;
    // Pointers into the window's children, filled in the constructor before the panel is made.
    ScanPanelControls c;
    std::unique_ptr<ScanPanel> panel;
    QStringList statuses;   // every text on the scan status line, in order
    QStringList infos;      // every text on the info line, in order

    explicit ScanPanelStandIn(const Settings& start = Settings())
        : settings(start)
    {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Melodeck - Playlist Editor"));
        auto* layout = new QVBoxLayout(window.get());
        auto* view = new QListView;
        // Set up as the editor's list: one height for every row, so 32,767 rows lay out at once.
        auto* model = new EditorListModel(&list, view);
        // Every row gets a width of 2000 and a height of the font height plus 2, so a 16-pixel
        // font gives 18-pixel rows. With uniform item sizes turned on, the view lays out all rows
        // from this single size.
        model->setRowSize(QSize(2000, view->fontMetrics().height() + 2));
        view->setModel(model);
        view->setUniformItemSizes(true);
        // Shift and Ctrl clicks select several rows, as they do in the editor's list.
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(view);
        c.window = window.get();
        c.list = view;
        layout->addWidget(c.defaultFolder = new QLineEdit);
        layout->addWidget(c.defaultFolderButton = new QPushButton(QStringLiteral("Default Folder")));
        layout->addWidget(c.defaultFolderCaption = new QLabel);
        layout->addWidget(c.savedNote = new QLabel);
        layout->addWidget(c.mediaTypes = new QPushButton(QStringLiteral("Media Types")));
        layout->addWidget(c.mediaTypesCaption = new QLabel(QStringLiteral("Choose Media Types")));
        layout->addWidget(c.morePaths = new QPushButton(QStringLiteral("Add More Default Folders")));
        layout->addWidget(c.rescan = new QPushButton(QStringLiteral("Re-Scan Default Folders")));
        layout->addWidget(c.scan = new QPushButton(QStringLiteral("Scan Folder for Music Files")));
        layout->addWidget(c.clearList = new QCheckBox(QStringLiteral("Clear list before scan")));
        layout->addWidget(c.allowM4a = new QCheckBox(QStringLiteral("Allow M4a Files")));
        layout->addWidget(c.progress = new QProgressBar);
        layout->addWidget(c.statusLine = new QLabel);
        layout->addWidget(c.infoLine = new QLabel);
        layout->addWidget(c.hintLine = new QLabel);
        layout->addWidget(c.listHint = new QLabel(QStringLiteral("Double click on item to play the file.")));
        layout->addWidget(c.searchFrame = new QGroupBox);
        layout->addWidget(c.playlistName = new QLabel);
        layout->addWidget(c.addFiles = new QPushButton(QStringLiteral("Add Files")));
        layout->addWidget(c.savePlaylist = new QPushButton(QStringLiteral("Save Playlist")));
        layout->addWidget(c.fileInfo = new QPushButton(QStringLiteral("I")));
        // The progress bar and the list hint start hidden. Their size policies below keep their
        // space reserved, so showing them later does not move the other controls.
        c.progress->hide();
        c.listHint->hide();
        // The window keeps its layout whatever the lines say.
        for (QLabel* line : {c.hintLine.data(), c.statusLine.data(), c.infoLine.data(), c.listHint.data()})
            line->setFixedHeight(2 * line->fontMetrics().lineSpacing() + 4);
        c.progress->setFixedHeight(16);
        QSizePolicy keep = c.progress->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        c.progress->setSizePolicy(keep);
        keep = c.listHint->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        c.listHint->setSizePolicy(keep);

        // The host must be pointed at the list and the status label before the panel is made,
        // since the panel may already call showCountText.
        host.list = &list;
        host.statusLine = c.statusLine;
        panel = std::make_unique<ScanPanel>(c, &list, &state, settings, &host);
        // The lambdas capture this. The panel that emits the signals is owned by this object, so
        // the connections end when it does.
        QObject::connect(panel.get(), &ScanPanel::statusShown, [this](const QString& t) { statuses << t; });
        QObject::connect(panel.get(), &ScanPanel::infoShown, [this](const QString& t) { infos << t; });
        // The editor is a top-level window of its own, shown normally.
        window->show();
    }
};

} // namespace TestSupport
