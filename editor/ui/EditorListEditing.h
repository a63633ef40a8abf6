#pragma once
#include "editor/core/EditorListEditingTimer.h"
#include "editor/core/EditorMoves.h"
#include "editor/core/EditorSearch.h"
#include "editor/ui/EditorWindow.h"
#include "playlist/core/M4aQuestion.h"
#include "playlist/core/PartTimers.h"
#include <QObject>
#include <QStringList>

class EditorListEditingHost;
class QLineEdit;
struct Settings;

// The editing of the playlist editor's list: Remove selected items (1095,
// menu 32782, Ctrl+Delete), "Up" 1264 and "Dn" 1265, Select None (32892),
// the search (1101, 1102), drops of files and folders on the window and Add
// Files (1305, 32915). It changes the editor list and the change state only;
// the player learns of the result when the editor's playlist is saved or
// handed over. Folders dropped in are walked on a worker.
class EditorListEditing : public QObject {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Melodeck");
    static inline const QString kNothingAdded =
        QStringLiteral("The files you selected are already included.\n\nNothing was added........");
    static inline const QString kSomeAdded =
        QStringLiteral("Some files were already included\nOnly the files that were not included were added");
    static inline const QString kFilesAdded = QStringLiteral(" Files Added ");
    static inline const QString kFilesInList = QStringLiteral(" Files in list ");

    EditorListEditing(EditorWindow& window, EditorListEditingHost& host, Settings& settings, QObject* parent = nullptr);
    ~EditorListEditing() override;

    // Files and folders dropped on the window (also what a drop event carries).
    void addPaths(const QStringList& paths);
    // Removes the selected rows without asking (Ctrl+Delete, menu 32782).
    void removeSelected();
    // Button 1095: asks first when several rows are selected.
    void removeSelectedAsking();
    void move(EditorMoves::Direction direction);
    void selectNone();
    void search();
    void addFiles();

    const EditorSearch& searchState() const { return m_search; }
    const PartTimers<EditorListEditingTimer>& timers() const { return m_timers; }
    // Does a timer's work at once, as its tick would.
    void runTimer(EditorListEditingTimer timer) { onTimer(timer); }
    // A drop's folders are being walked.
    bool dropWalking() const { return m_dropWalking; }

signals:
    // A drop was taken into the list (or found nothing to add).
    void dropFinished(int added);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onCommand(EditorWindow::Command command);
    void onTimer(EditorListEditingTimer timer);
    void remove(bool asking);
    void finishDrop(const QList<QStringList>& candidates);
    void searchTextChanged(const QString& text);
    bool dropIgnored() const;
    void selectOnly(int row);
    QList<int> selectedRows() const;
    int caretRow() const;
    int topRow() const;
    int visibleRows() const;
    void setEnabled(int id, bool enabled);
    QLineEdit* searchBox() const;

    EditorWindow& m_window;
    EditorListEditingHost& m_host;
    Settings& m_settings;
    EditorSearch m_search;
    M4aQuestion m_question;
    bool m_dropWalking = false;
    PartTimers<EditorListEditingTimer> m_timers{{}, [this](EditorListEditingTimer id) { onTimer(id); }};
};
