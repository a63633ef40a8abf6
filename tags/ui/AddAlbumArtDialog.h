#pragma once
#include "tags/core/AlbumArtWorker.h"
#include <QDialog>
#include <QStringList>

class PictureControl;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;

// The add-album-art window (dialog 342): the songs to change, a preview of
// the picture, and a run that writes it into the selected songs on a worker
// thread, with progress, counts and Cancel between files.
class AddAlbumArtDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 342;

    // Takes the songs out of `artSelection` (which is emptied).
    AddAlbumArtDialog(QStringList& artSelection, bool toolTips, QWidget* parent = nullptr);
    ~AddAlbumArtDialog() override;

    bool isRunning() const { return m_running; }
    QString countText() const;
    QListWidget* list() const { return m_list; }
    PictureControl* preview() const { return m_preview; }
    QPushButton* button(int id) const;
    // The list's context menu as it would open now.
    QMenu* contextMenu();

    // The buttons' work (also reached by clicks).
    void doIt();
    void cancelOrClose();
    void selectAll();
    void selectNone();
    void selectAlbumArt();
    // Esc and the close box: nothing during a run.
    void reject() override;

signals:
    // Extract the picture of the caret row (menu command 32910).
    void extractRequested(const QString& song);
    // A run ended; failed names the songs whose tag could not be written.
    void runFinished(int processed, const QStringList& failed, bool cancelled);


protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateSelectedCount();
    void setRunControls(bool running);
    void onFileStarted(int index);
    void onFileDone(int index, bool written, int processed);
    void onFinished(int processed, const QStringList& failed, bool cancelled);

    QListWidget* m_list = nullptr;
    PictureControl* m_preview = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_count = nullptr;
    QMenu* m_menu = nullptr;
    AlbumArtWorker m_worker{this};
    bool m_running = false;
    QList<int> m_runRows;   // the rows of the run, ascending
    int m_runTotal = 0;
};
