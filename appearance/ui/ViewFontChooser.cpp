/*
 * Wraps a non-native QFontDialog that tries each font on the view after a short delay and keeps
 * sizes inside the view's limits. fontChanged swaps an out-of-range size for the clamped one,
 * which the dialog announces again. Only an in-range font starts the single-shot preview timer.
 * hideSizesOutOfRange hides size rows that clamping would change, and runs again whenever a list's
 * model resets. exec stops any pending preview, and after Cancel shows the starting font again.
 */
#include "appearance/ui/ViewFontChooser.h"
#include "platform/ui/WorkArea.h"
#include <QFontDialog>
#include <QListView>

ViewFontChooser::ViewFontChooser(ViewFonts::Which which, const QFont& start, Preview preview, QWidget* owner)
    : m_which(which), m_start(start), m_show(std::move(preview))
{
    m_dialog = new QFontDialog(owner);
    m_dialog->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    m_dialog->setWindowTitle(ViewFonts::chooserTitle(which));
    m_dialog->setCurrentFont(start);
    // The dialog may settle on the nearest face or style it has, so the font it actually shows is
    // kept rather than start.
    m_openedWith = m_dialog->currentFont();
    WorkArea::centreWhenShown(m_dialog);
    hideSizesOutOfRange();
    // Every face and style fills the size list anew, and a new list shows every row.
    for (QListView* list : m_dialog->findChildren<QListView*>())
        if (list->model())
            connect(list->model(), &QAbstractItemModel::modelReset, this, &ViewFontChooser::hideSizesOutOfRange);
    m_preview.setSingleShot(true);
    m_preview.setInterval(kPreviewMs);
    // Restarted on each change, so a quick run of changes previews only the last font, 50 ms after
    // it.
    connect(&m_preview, &QTimer::timeout, this, [this] { m_show(m_dialog->currentFont()); });
    // Connected after the start font is set: opening the chooser changes nothing.
    connect(m_dialog, &QFontDialog::currentFontChanged, this, &ViewFontChooser::fontChanged);
}

ViewFontChooser::~ViewFontChooser() { delete m_dialog; }

std::optional<QFont> ViewFontChooser::exec()
{
    const bool accepted = m_dialog->exec() == QDialog::Accepted;
    // Stopped so a pending preview cannot reach the view after the answer is known.
    m_preview.stop();
    if (!accepted) {
        m_show(m_start);
        return std::nullopt;
    }
    return m_dialog->currentFont();
}

void ViewFontChooser::fontChanged(const QFont& font)
{
    const int points = font.pointSize();
    // A size of 0 or less is left alone. Example: if clamping turns 96 into 72, the dialog is set
    // to 72, this slot runs again with 72, and that passes on to start the preview.
    if (points > 0 && ViewFonts::clampPoints(m_which, points) != points) {
        QFont held = font;
        held.setPointSize(ViewFonts::clampPoints(m_which, points));
        m_dialog->setCurrentFont(held);   // announces the held font in turn
        return;
    }
    m_preview.start();
}

void ViewFontChooser::hideSizesOutOfRange()
{
    // The size list is the one whose rows are numbers.
    for (QListView* list : m_dialog->findChildren<QListView*>()) {
        QAbstractItemModel* model = list->model();
        if (!model || model->rowCount() == 0)
            continue;
        bool numbers = true;
        // Only the first row is checked; a list whose first row is not a whole number is taken for
        // the face or style list and skipped.
        model->index(0, 0).data().toString().toInt(&numbers);
        if (!numbers)
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int points = model->index(row, 0).data().toString().toInt();
            // A row is hidden when clamping would change its size, so only sizes the view accepts
            // can be picked.
            list->setRowHidden(row, ViewFonts::clampPoints(m_which, points) != points);
        }
    }
}
