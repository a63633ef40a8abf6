/*
 * Builds the add-album-art dialog from its resource table and swaps two placeholder controls for a
 * sorted multi-select list of song paths and a picture preview. Run starts with doIt(), which
 * sends the selected rows, sorted ascending, to an AlbumArtWorker. The worker's fileStarted,
 * fileDone and finished signals move the caret, drive the progress bar and the count label, and
 * deselect the songs that were written. While m_running is set, the list, the buttons and closing
 * are locked, and the one remaining button cancels the run.
 */
#include "tags/ui/AddAlbumArtDialog.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Prompts.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include "tags/core/AlbumArtCommands.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/ui/PictureControl.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {
// These ids are the context menu actions' object names, which contextMenu() reads back to decide
// which actions to enable.
enum Command { kExtract = 32910, kSelectAll = 32912, kSelectNone = 32913 };
const char* kCaption = "Melodeck";
}

AddAlbumArtDialog::AddAlbumArtDialog(QStringList& artSelection, bool toolTips, QWidget* parent)
    : QDialog(parent)
{
    const DialogTable table = DialogTable::load(kDialogId);
    setWindowTitle(QString::fromLatin1(AlbumArtCommands::kAddWindowTitle));
    setObjectName(QString::number(kDialogId));
    setModal(true);
    setWindowIcon(ResourceArt::icon(128));
    DialogBuilder builder(table);
    builder.build(this);

    // The list holds paths, a row each: a plain list widget, sorted.
    QWidget* listView = findChild<QWidget*>(QStringLiteral("1255"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1255"));
    m_list->setGeometry(listView->geometry());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSortingEnabled(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    delete listView;
    m_preview = PictureControl::replace(findChild<QWidget*>(QStringLiteral("1300")));
    m_progress = findChild<QProgressBar*>(QStringLiteral("1302"));
    m_count = findChild<QLabel*>(QStringLiteral("1303"));
    // A green chunk on a black track. The bar stays hidden until a run has lasted a moment.
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { background: black; border: 1px solid #444; }"
                                             "QProgressBar::chunk { background: rgb(15,210,15); }"));
    m_progress->hide();

    if (toolTips) {
        // Tooltips keyed by control id. An id with no matching widget is skipped.
        const struct { int id; const char* tip; } tips[] = {
            {2, "Cancel and return to Melodeck"},
            {1004, "Add the art to the selected files"},
            {1300, "Album Art Preview\nDouble click to change"},
            {1301, "Open the file dialog to select album art picture file"},
        };
        for (const auto& t : tips) {
            if (QWidget* w = findChild<QWidget*>(QString::number(t.id)))
                w->setToolTip(QString::fromLatin1(t.tip));
        }
    }
    connect(button(1004), &QPushButton::clicked, this, &AddAlbumArtDialog::doIt);
    connect(button(2), &QPushButton::clicked, this, &AddAlbumArtDialog::cancelOrClose);
    connect(button(1200), &QPushButton::clicked, this, &AddAlbumArtDialog::selectAll);
    connect(button(1301), &QPushButton::clicked, this, &AddAlbumArtDialog::selectAlbumArt);
    // Each of these handlers does nothing while a run is under way, even if the input reaches the
    // widget.
    connect(m_preview, &PictureControl::doubleClicked, this, [this] {
        if (!m_running)
            selectAlbumArt();
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_running)
            updateSelectedCount();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_running)
            contextMenu()->popup(m_list->viewport()->mapToGlobal(at));
    });
    // Without auto-default, a focused button does not become the one that Enter presses.
    for (int id : {1004, 2, 1200, 1301})
        button(id)->setAutoDefault(false);

    connect(&m_worker, &AlbumArtWorker::fileStarted, this, &AddAlbumArtDialog::onFileStarted);
    connect(&m_worker, &AlbumArtWorker::fileDone, this, &AddAlbumArtDialog::onFileDone);
    connect(&m_worker, &AlbumArtWorker::finished, this, &AddAlbumArtDialog::onFinished);

    // The preview opens with the picture chosen before the dialog was created, taken from the
    // shared memory.
    m_preview->load(AlbumArtCommands::memory().chosenPicture);
    m_list->addItems(artSelection);
    m_list->selectAll();
    m_list->scrollToTop();
    updateSelectedCount();
    // The caller's list is emptied only after its paths have been copied into the widget.
    artSelection.clear();
    // With no songs the dialog closes itself. The zero-delay timer fires once exec() is running,
    // so exec() returns straight away.
    if (m_list->count() == 0)
        QTimer::singleShot(0, this, &QDialog::accept);
}

AddAlbumArtDialog::~AddAlbumArtDialog()
{
    // Cancel first, then wait, so no worker signal can reach a dialog that is being destroyed.
    m_worker.cancel();
    m_worker.wait();
}

QPushButton* AddAlbumArtDialog::button(int id) const
{
    return findChild<QPushButton*>(QString::number(id));
}

QString AddAlbumArtDialog::countText() const
{
    return m_count->text();
}

void AddAlbumArtDialog::updateSelectedCount()
{
    const int selected = int(m_list->selectedItems().size());
    // Gives, for example, "1 File Selected" or "3 Files Selected".
    m_count->setText(QString::asprintf("%d", selected)
                     + (selected == 1 ? QStringLiteral(" File Selected") : QStringLiteral(" Files Selected")));
}

void AddAlbumArtDialog::selectAll()
{
    if (m_list->count() == 0)
        return;
    m_list->selectAll();
    updateSelectedCount();
}

void AddAlbumArtDialog::selectNone()
{
    if (m_list->count() == 0)
        return;
    const QSignalBlocker block(m_list);   // the count text stays as it is
    m_list->clearSelection();
    m_list->viewport()->update();
}

void AddAlbumArtDialog::selectAlbumArt()
{
    if (m_running)
        return;
    // Choosing a picture reselects every row, so the count text changes too.
    selectAll();
    auto& memory = AlbumArtCommands::memory();
    Prompts::FileRequest request;
    request.title = QString::fromLatin1(AlbumArtCommands::kChooseTitle);
    request.filter = QString::fromLatin1(AlbumArtCommands::kPictureFilter);
    request.folder = memory.lastPictureFolder;
    const QStringList chosen = Prompts::instance().openFiles(this, request);
    if (chosen.isEmpty())
        return;
    // Only the first chosen file is tested. Its contents, not its name, must yield a picture MIME
    // type, and on failure the previous picture is kept.
    if (AlbumArtTag::mimeTypeOf(AlbumArtTag::readPictureFile(chosen.first())).isEmpty()) {
        Prompts::instance().message(this, QString::fromLatin1(kCaption),
                                    QString::fromLatin1(AlbumArtCommands::kNotAPicture));
        return;
    }
    memory.chosenPicture = chosen.first();
    memory.lastPictureFolder = AlbumArtCommands::folderOf(chosen.first());
    m_preview->load(memory.chosenPicture);
}

void AddAlbumArtDialog::doIt()
{
    // Also checks the worker itself, so a second click cannot start a run while a cancelled one is
    // still winding down.
    if (m_running || m_worker.isRunning())
        return;
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows << index.row();
    // Rows go out in ascending order, so the worker's file index n maps to m_runRows[n] in the
    // handlers below.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) {
        Prompts::instance().message(this, QString::fromLatin1(kCaption),
                                    QString::fromLatin1(AlbumArtCommands::kNothingSelected));
        return;
    }
    QStringList songs;
    for (int row : rows)
        songs << m_list->item(row)->text();
    m_runRows = rows;
    m_runTotal = int(rows.size());
    button(2)->setText(QStringLiteral("Cancel"));
    m_progress->setRange(0, m_runTotal);
    m_progress->setValue(0);
    setRunControls(true);
    // The bar appears only if the run is still going after 50 ms, so very short runs do not flash
    // it.
    QTimer::singleShot(50, this, [this] {
        if (m_running)
            m_progress->show();
    });
    m_count->setText(QStringLiteral("0"));
    // Set before start() so that handlers and input checks see the run as under way from the first
    // signal.
    m_running = true;
    m_worker.start(songs, AlbumArtCommands::memory().chosenPicture);
}

void AddAlbumArtDialog::setRunControls(bool running)
{
    // Button 2 is left enabled because it now reads "Cancel".
    button(1200)->setEnabled(!running);
    m_list->setEnabled(!running);
    button(1004)->setEnabled(!running);
    button(1301)->setEnabled(!running);
}

void AddAlbumArtDialog::onFileStarted(int index)
{
    // Indexes outside the run's rows are ignored.
    if (index < 0 || index >= m_runRows.size())
        return;
    const QSignalBlocker block(m_list);
    // NoUpdate moves the caret to the song being written without touching the selection.
    m_list->setCurrentRow(m_runRows.at(index), QItemSelectionModel::NoUpdate);
    m_list->scrollToItem(m_list->item(m_runRows.at(index)));
}

void AddAlbumArtDialog::onFileDone(int index, bool written, int processed)
{
    // The bar advances once per finished file, whether or not it was written.
    m_progress->setValue(m_progress->value() + 1);
    // For example "3 of 10 Files Processed".
    m_count->setText(QString::asprintf("%d", processed) + QStringLiteral(" of ") + QString::asprintf("%d", m_runTotal)
                     + QStringLiteral(" Files Processed"));
    // Written songs leave the selection; the ones that failed stay selected.
    if (written && index >= 0 && index < m_runRows.size()) {
        const QSignalBlocker block(m_list);
        m_list->item(m_runRows.at(index))->setSelected(false);
    }
}

void AddAlbumArtDialog::onFinished(int processed, const QStringList& failed, bool cancelled)
{
    // Only a clean, complete run clears everything. After a cancel or a failure, the unwritten
    // songs stay selected for another try.
    if (!cancelled && failed.isEmpty()) {
        const QSignalBlocker block(m_list);
        m_list->clearSelection();
    }
    m_progress->hide();
    m_count->setText(QString::asprintf("%d", processed)
                     + (m_runTotal == 1 ? QStringLiteral(" File Processed") : QStringLiteral(" Files Processed")));
    setRunControls(false);
    button(2)->setText(QStringLiteral("Close"));
    // Cleared before the signal and the failure message, so listeners and the message box see the
    // dialog idle.
    m_running = false;
    emit runFinished(processed, failed, cancelled);
    if (!failed.isEmpty()) {
        Prompts::instance().message(this, QString::fromLatin1(kCaption),
                                    QStringLiteral("The album art could not be written to these files:\n\n")
                                        + failed.join(QLatin1Char('\n')));
    }
}

void AddAlbumArtDialog::cancelOrClose()
{
    if (m_running) {
        // Only asks the worker to stop. onFinished() later resets the controls and the button
        // text.
        m_worker.cancel();
        return;
    }
    accept();
}

void AddAlbumArtDialog::reject()
{
    // Esc and the close box do nothing during a run.
    if (m_running)
        return;
    QDialog::reject();
}

void AddAlbumArtDialog::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        // Ignoring the event keeps the window open until the run ends.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void AddAlbumArtDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is swallowed during a run, before QDialog turns it into reject().
    if (event->key() == Qt::Key_Escape && m_running)
        return;
    QDialog::keyPressEvent(event);
}

QMenu* AddAlbumArtDialog::contextMenu()
{
    // The menu is built once. Later calls only refresh which actions are enabled.
    if (!m_menu) {
        m_menu = new QMenu(this);
        QAction* extract = m_menu->addAction(QStringLiteral("Extract Album Art"));
        extract->setObjectName(QString::number(kExtract));
        connect(extract, &QAction::triggered, this, [this] {
            // Extraction acts on the caret row, and the action is enabled only when exactly one
            // row is selected.
            if (QListWidgetItem* item = m_list->currentItem())
                emit extractRequested(item->text());
        });
        m_menu->addSeparator();
        QAction* all = m_menu->addAction(QStringLiteral("Select All"));
        all->setObjectName(QString::number(kSelectAll));
        connect(all, &QAction::triggered, this, &AddAlbumArtDialog::selectAll);
        QAction* none = m_menu->addAction(QStringLiteral("Select None"));
        none->setObjectName(QString::number(kSelectNone));
        connect(none, &QAction::triggered, this, &AddAlbumArtDialog::selectNone);
    }
    const int selected = int(m_list->selectedItems().size());
    for (QAction* a : m_menu->actions()) {
        const int id = a->objectName().toInt();
        if (id == kExtract)
            a->setEnabled(selected == 1);
        else if (id == kSelectAll || id == kSelectNone)
            a->setEnabled(m_list->count() > 0);
    }
    return m_menu;
}
