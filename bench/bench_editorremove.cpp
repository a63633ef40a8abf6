// The playlist editor's remove of many selected rows: 16,000 of 32,767 rows
// selected (spread over the list), removed through the editing part with the
// list view attached, against rebuilding the same list (replacing every row
// with the rows that stay, measuring their width and letting the view settle). Goal: remove <= 2x rebuild, and no growth with
// rows x removals.
#include "BenchSupport.h"
#include "editor/core/EditorList.h"
#include "editor/core/EditorListModel.h"
#include "editor/ui/EditorHost.h"
#include "editor/ui/EditorListEditing.h"
#include "editor/ui/EditorListEditingHost.h"
#include "editor/ui/EditorWindow.h"
#include "settings/core/Settings.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>

using namespace BenchSupport;

namespace {

struct Host : EditorHost, EditorListEditingHost {
    Settings s;
    Settings& settings() override { return s; }
    bool mainWindowLoading() const override { return false; }
    bool mainWindowBusy() const override { return false; }
    bool mainWindowSorting() const override { return false; }
    int mainVolume() const override { return 500; }
    bool mainWindowHiddenInTray() const override { return false; }
    void setAllowM4a(bool) override {}
    void setMainWindowEnabled(bool) override {}
    void redrawMainWindow() override {}
    void focusMainWindow() override {}
    bool mainWindowSaving() const override { return false; }
    void holdMainWindowBusy(bool) override {}
    void allowM4aSwitchedOn() override {}
};

QStringList paths()
{
    QStringList out;
    for (int i = 0; i < EditorList::Limit; ++i)
        out << QStringLiteral("/home/user/Music/Artist %1/Album %2/%3 - Song title number %3.mp3").arg(i % 400).arg(i % 37).arg(i);
    return out;
}

// 16,000 rows spread over the list: runs of one to three rows.
QItemSelection spread(EditorWindow& editor)
{
    QItemSelection selection;
    int taken = 0;
    for (int row = 0; taken < 16000; row += 2) {
        const int run = 1 + row % 3;
        const int last = std::min(row + run - 1, EditorList::Limit - 1);
        selection.select(editor.model().index(row), editor.model().index(last));
        taken += last - row + 1;
        row = last;
    }
    return selection;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Host host;
    host.s.saveReminders = 0;
    EditorWindow editor(host);
    EditorListEditing editing(editor, host, host.s);
    editor.show();
    const QStringList all = paths();
    std::vector<double> removes, rebuilds;
    for (int run = 0; run < 5; ++run) {
        editor.list().replaceAll(all);
        const QItemSelection selection = spread(editor);
        editor.listView()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        editing.removeSelected();
        QCoreApplication::processEvents();
        removes.push_back(t.nsecsElapsed() / 1e6);
        const QStringList kept = editor.list().paths();
        if (kept.size() != EditorList::Limit - 16000) {
            std::fprintf(stderr, "removed %d rows, expected 16000\n", int(EditorList::Limit - kept.size()));
            return 1;
        }
        editor.list().replaceAll(all);
        QCoreApplication::processEvents();
        t.restart();
        editor.list().replaceAll(kept);
        // A rebuild as the user gets it: the rows, their width and the view settled.
        editor.recomputeHorizontalExtent();
        editor.showCountText();
        QCoreApplication::processEvents();
        rebuilds.push_back(t.nsecsElapsed() / 1e6);
    }
    const double remove = median(removes);
    const double rebuild = median(rebuilds);
    std::printf("editor remove of 16,000 selected rows of 32,767 (median of 5)\n");
    std::printf("  remove:  %.1f ms\n  rebuild: %.1f ms\n  ratio:   %.2fx (goal <= 2x)\n", remove, rebuild,
                remove / std::max(rebuild, 0.001));
    return 0;
}
