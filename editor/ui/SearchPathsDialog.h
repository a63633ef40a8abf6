#pragma once
#include "editor/core/SearchPaths.h"
#include "editor/ui/SearchPathsTimer.h"
#include "playlist/core/PartTimers.h"
#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QListWidget;
class QMenu;
struct Settings;

// The search paths dialog (dialog 304): up to ten folders a re-scan walks in
// order, the default folder first, and what happens when an added folder
// lies inside a listed one. The paths change only on Save, which hands the
// rows to the scan panel. While it is open the editor and the main window
// take no input.
class SearchPathsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 304;
    // The context menu's commands.
    enum Command { MoveUpCommand = 32886, MoveDownCommand = 32887, RemoveCommand = 32888, GoToFolderCommand = 32889 };

    // `lastAddedPath` lives for the run: the chooser opens on it.
    SearchPathsDialog(Settings& settings, QString& lastAddedPath, QWidget* owner);

    QListWidget* list() const { return m_list; }
    QStringList rows() const;
    QAbstractButton* button(int id) const;
    // The list's context menu as it would open now.
    QMenu* contextMenu();

    // Shown centred on its owner, in front, with the focus.
    void showCentred();

    // The buttons' work (also reached by clicks).
    void addFolderPath();
    void moveUp();
    void moveDown();
    void removeSelected();
    void goToFolder();
    void save();
    void cancel();
    // Escape and the title bar's close are a Cancel.
    void reject() override { cancel(); }

signals:
    // Save with rows listed: the first is the new default folder.
    void saved(const QStringList& rows);

private:
    void setRows(const QStringList& rows, const QList<int>& selected = {});
    QList<int> selectedRows() const;
    void moveSelected(SearchPaths::Moved (*move)(QStringList, QList<int>));
    void setOption(int option);

    Settings& m_settings;
    QString& m_lastAdded;
    QListWidget* m_list = nullptr;
    QMenu* m_menu = nullptr;
    PartTimers<SearchPathsTimer> m_timers;
};
