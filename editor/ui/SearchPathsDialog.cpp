/*
 * Builds the search paths dialog from its dialog table, putting a folder list and four option
 * buttons in place of the table's placeholders. The folder list being edited lives only in the
 * list widget: the add, move and remove work reads it through rows() and selectedRows(), reworks a
 * QStringList and writes it back through setRows(). The containment option goes into the settings
 * as soon as its button is clicked, while the folders reach no one until Save emits them. A timer
 * gives input back after a repeated folder's row has been highlighted.
 */
#include "editor/ui/SearchPathsDialog.h"
#include "editor/core/ScanTexts.h"
#include "editor/core/SearchPaths.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/ShowInFolder.h"
#include "resources/DialogTable.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
// The option buttons and the containment option each stands for.
const struct {
    int id;
    SearchPaths::Containment option;
} kOptions[] = {
    {1222, SearchPaths::Containment::AskToReplace},
    {1223, SearchPaths::Containment::ReplaceIt},
    {1260, SearchPaths::Containment::DoNothing},
    {1261, SearchPaths::Containment::AddAnyway},
};
// How long the dialog stays disabled, with the repeated folder's row selected, before the timer
// callback undoes it.
constexpr int kHighlightMs = 1000;

// The settings keep red in the lowest byte and blue in the third, so 0x0000FF gives pure red.
QColor fromBgr(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The empty check comes first; after it, only an existing directory counts.
bool isFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

SearchPathsDialog::SearchPathsDialog(Settings& settings, QString& lastAddedPath, QWidget* owner)
    : QDialog(owner),
      m_settings(settings),
      m_lastAdded(lastAddedPath),
      m_timers({}, [this](SearchPathsTimer) {
          m_list->clearSelection();
          setEnabled(true);
      })
{
    const DialogTable table = DialogTable::load(kDialogId);
    setWindowTitle(table.caption);
    setObjectName(QString::number(kDialogId));
    setWindowIcon(ResourceArt::icon(128));
    setAttribute(Qt::WA_DeleteOnClose);
    // The editor and the main window wait while it is open.
    setWindowModality(Qt::ApplicationModal);
    // The builder makes the children named by their table ids, which every findChild lookup below
    // depends on.
    DialogBuilder(table).build(this);

    // The list holds folders, a row each, in the playlist's colours.
    QWidget* listPlace = findChild<QWidget*>(QStringLiteral("1255"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1255"));
    m_list->setAccessibleName(listPlace->accessibleName());
    m_list->setGeometry(listPlace->geometry());
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, fromBgr(m_settings.backgroundColorPL));
    colours.setColor(QPalette::Text, fromBgr(m_settings.fontColorPL));
    m_list->setPalette(colours);
    delete listPlace;

    // The four options are one choice: option buttons in place of the table's boxes.
    auto* group = new QButtonGroup(this);
    for (const auto& o : kOptions) {
        auto* place = findChild<QCheckBox*>(QString::number(o.id));
        auto* radio = new QRadioButton(place->text(), place->parentWidget());
        radio->setObjectName(place->objectName());
        radio->setGeometry(place->geometry());
        group->addButton(radio, int(o.option));
        delete place;
    }
    connect(group, &QButtonGroup::idClicked, this, &SearchPathsDialog::setOption);

    const struct {
        int id;
        void (SearchPathsDialog::*work)();
    } buttons[] = {
        {1004, &SearchPathsDialog::addFolderPath}, {1257, &SearchPathsDialog::moveUp},
        {1258, &SearchPathsDialog::moveDown},      {1129, &SearchPathsDialog::removeSelected},
        {1, &SearchPathsDialog::save},             {2, &SearchPathsDialog::cancel},
    };
    for (const auto& b : buttons) {
        auto* push = qobject_cast<QPushButton*>(button(b.id));
        // Focusing a push button then does not make it the default button that Return presses.
        push->setAutoDefault(false);
        connect(push, &QAbstractButton::clicked, this, b.work);
    }
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { contextMenu()->popup(m_list->viewport()->mapToGlobal(at)); });

    // A default folder with no search paths is the only search path.
    if (!m_settings.searchFolder.isEmpty() && m_settings.searchPaths.isEmpty())
        m_settings.searchPaths = {m_settings.searchFolder};
    // Stored paths that are no longer existing folders are not shown, so a Save drops them.
    QStringList shown;
    for (const QString& path : m_settings.searchPaths)
        if (isFolder(path))
            shown << path;
    setRows(shown);
    // An option outside 1 to 4, say 0, checks the button with id 1; if no button has that id, none
    // is checked.
    int option = m_settings.searchPathOption;
    if (option < 1 || option > 4)
        option = 1;
    if (QAbstractButton* chosen = group->button(option))
        chosen->setChecked(true);
}

QAbstractButton* SearchPathsDialog::button(int id) const
{
    return findChild<QAbstractButton*>(QString::number(id));
}

QStringList SearchPathsDialog::rows() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

// Indices come out in ascending order, and the removals that walk them from the back rely on that.
QList<int> SearchPathsDialog::selectedRows() const
{
    QList<int> out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out << i;
    return out;
}

// Clearing drops any selection; selected indices past the end of the new rows are skipped.
void SearchPathsDialog::setRows(const QStringList& rows, const QList<int>& selected)
{
    m_list->clear();
    m_list->addItems(rows);
    for (int row : selected)
        if (QListWidgetItem* item = m_list->item(row))
            item->setSelected(true);
}

void SearchPathsDialog::setOption(int option)
{
    m_settings.searchPathOption = option;
}

// An owner frame centred at (500,400) puts a 300×200 dialog's top-left corner at (350,300); with
// no owner the position stays as it is.
void SearchPathsDialog::showCentred()
{
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

void SearchPathsDialog::addFolderPath()
{
    Prompts& prompts = Prompts::instance();
    QStringList current = rows();
    // At SearchPaths::Max rows the chooser does not open at all.
    if (current.size() >= SearchPaths::Max) {
        prompts.message(this, ScanTexts::programTitle(), ScanTexts::pathLimitMessage());
        return;
    }
    // If a chooser with this title is already showing, it is brought forward and no second one
    // opens.
    if (prompts.bringForward(ScanTexts::addPathChooserTitle()))
        return;
    // The chooser starts in the folder added last, or in the default folder if nothing has been
    // added yet.
    const QString start = m_lastAdded.isEmpty() ? m_settings.searchFolder : m_lastAdded;
    const QString chosen = QDir::toNativeSeparators(prompts.chooseFolder(
        this, ScanTexts::addPathChooserTitle(), start, ScanTexts::addPathChooserPrompt(m_settings.allowM4a != 0)));
    // An empty result is a cancelled chooser; the dialog just comes back to the front.
    if (chosen.isEmpty()) {
        raise();
        activateWindow();
        return;
    }
    const auto option = SearchPaths::Containment(m_settings.searchPathOption);
    // Case is ignored, so "C:\Music" matches a listed "c:\music".
    const int listed = SearchPaths::findIgnoringCase(current, chosen);
    if (listed >= 0) {
        // Already there: its row lights up for a moment.
        raise();
        m_list->clearSelection();
        // With DoNothing no row lights up, but the dialog is still disabled until the timer fires.
        if (option != SearchPaths::Containment::DoNothing)
            m_list->item(listed)->setSelected(true);
        setEnabled(false);
        m_timers.start(SearchPathsTimer::Unhighlight, kHighlightMs);
        return;
    }
    // A non-negative row index hands the choice to the containment option; only the branch for no
    // such row updates the last-added folder.
    const int root = SearchPaths::includingRoot(current, chosen);
    if (root >= 0) {
        switch (option) {
        case SearchPaths::Containment::AskToReplace:
            if (prompts.message(this, ScanTexts::programTitle(), ScanTexts::replaceRootQuestion(current.at(root), chosen),
                                Prompts::Buttons::YesNo) == Prompts::Answer::Yes
                && isFolder(chosen))
                current[root] = chosen;
            break;
        case SearchPaths::Containment::ReplaceIt:
            if (isFolder(chosen))
                current[root] = chosen;
            break;
        case SearchPaths::Containment::DoNothing:
            break;
        case SearchPaths::Containment::AddAnyway:
            if (isFolder(chosen))
                current.append(chosen);
            break;
        }
    } else if (isFolder(chosen)) {
        current.append(chosen);
        m_lastAdded = chosen;
    }
    // Folders inside the chosen one go, unless the option keeps them.
    if (option == SearchPaths::Containment::AskToReplace || option == SearchPaths::Containment::ReplaceIt) {
        const QList<int> inside = SearchPaths::includedRows(current, chosen);
        // Removing from the back keeps earlier indices valid: with rows 2 and 5, row 5 goes first,
        // so index 2 still names the same folder.
        for (auto it = inside.crbegin(); it != inside.crend(); ++it)
            current.removeAt(*it);
    }
    setRows(current);
    raise();
    activateWindow();
}

void SearchPathsDialog::moveUp()
{
    moveSelected(&SearchPaths::moveUp);
}

void SearchPathsDialog::moveDown()
{
    moveSelected(&SearchPaths::moveDown);
}

// The move function returns the new rows and where the selected ones ended up, so the selection
// follows the moved folders.
void SearchPathsDialog::moveSelected(SearchPaths::Moved (*move)(QStringList, QList<int>))
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    const SearchPaths::Moved moved = move(rows(), selected);
    setRows(moved.rows, moved.selected);
}

void SearchPathsDialog::removeSelected()
{
    const QList<int> selected = selectedRows();
    if (selected.isEmpty())
        return;
    QStringList current = rows();
    const QString& folder = m_settings.searchFolder;
    const bool keepDefault = !folder.isEmpty();
    // One row with a default folder set: the list empties and the default folder takes the last
    // place, whatever was selected.
    if (current.size() <= 1 && keepDefault) {
        current.clear();
    } else {
        for (auto it = selected.crbegin(); it != selected.crend(); ++it)
            current.removeAt(*it);
        // Rows remain, or no default folder is set: the result stands and no message is shown.
        if (!current.isEmpty() || !keepDefault) {
            setRows(current);
            return;
        }
    }
    // The last path cannot go while a default folder is set.
    if (isFolder(folder))
        current << folder;
    setRows(current);
    Prompts::instance().message(this, ScanTexts::programTitle(), ScanTexts::lastPathKeptMessage());
}

// Uses the current item rather than the selection; the context menu enables this command only when
// at most one row is selected.
void SearchPathsDialog::goToFolder()
{
    if (QListWidgetItem* item = m_list->currentItem())
        ShowInFolder::show(item->text());
}

QMenu* SearchPathsDialog::contextMenu()
{
    // The menu is built once and reused; only the enabled states are worked out again each time it
    // opens.
    if (!m_menu) {
        m_menu = new QMenu(this);
        const struct {
            Command id;
            const char* text;
            void (SearchPathsDialog::*work)();
        } items[] = {
            {MoveUpCommand, "Move Up", &SearchPathsDialog::moveUp},
            {MoveDownCommand, "Move Down", &SearchPathsDialog::moveDown},
            {RemoveCommand, "Remove", &SearchPathsDialog::removeSelected},
            {GoToFolderCommand, "Go To Folder", &SearchPathsDialog::goToFolder},
        };
        for (const auto& item : items) {
            QAction* action = m_menu->addAction(QString::fromLatin1(item.text), this, item.work);
            action->setData(int(item.id));
        }
    }
    const int count = m_list->count();
    const int selected = int(selectedRows().size());
    for (QAction* action : m_menu->actions()) {
        const int id = action->data().toInt();
        // With one row selected out of one, Move and Remove are off and Go To Folder is on. With
        // two selected out of three, Move and Remove are on and Go To Folder is off.
        bool on = selected > 0;
        if (id != GoToFolderCommand && count <= 1)
            on = false;
        if (id == GoToFolderCommand && selected > 1)
            on = false;
        action->setEnabled(on);
    }
    return m_menu;
}

void SearchPathsDialog::save()
{
    // An empty list closes as accepted without emitting, so the stored paths stay as they were.
    const QStringList listed = rows();
    if (!listed.isEmpty())
        emit saved(listed);
    done(Accepted);
}

void SearchPathsDialog::cancel()
{
    // The next chooser then starts at the default folder; the option clicked while the dialog was
    // open stays in the settings.
    if (!m_settings.searchFolder.isEmpty())
        m_lastAdded = m_settings.searchFolder;
    done(Rejected);
}
