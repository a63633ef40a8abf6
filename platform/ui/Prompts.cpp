/*
 * Provides the Qt-backed prompts and the switch that lets another implementation stand in for
 * them. instance returns the installed override if there is one, else a function-local QtPrompts.
 * setInstance swaps the override and returns the old one so the caller can restore it. QtPrompts
 * maps the enums to QMessageBox values and runs each chooser modally, reporting a cancel as false
 * or an empty result. The colour chooser copies custom colours in before it opens and copies them
 * back out only on OK.
 */
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkArea.h"
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

namespace {
// The installed override; while it is null, instance hands out the QtPrompts object.
Prompts* g_override = nullptr;

// A double click on the dialog or any of its controls accepts it.
class DoubleClickAccepts : public QObject {
public:
    explicit DoubleClickAccepts(QDialog& dialog) : m_dialog(dialog)
    {
        dialog.installEventFilter(this);
        // Filters are installed only on the children that exist at this moment; widgets the dialog
        // creates later are not watched.
        for (QWidget* child : dialog.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The first click of the pair already picked the colour under the pointer.
            QMetaObject::invokeMethod(&m_dialog, &QDialog::accept, Qt::QueuedConnection);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& m_dialog;
};

QMessageBox::StandardButtons toQt(Prompts::Buttons b)
{
    switch (b) {
    case Prompts::Buttons::Ok: return QMessageBox::Ok;
    case Prompts::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompts::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Prompts::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the switch falls back to a plain Ok button.
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Prompts::Icon i)
{
    switch (i) {
    case Prompts::Icon::None: return QMessageBox::NoIcon;
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Error: return QMessageBox::Critical;
    case Prompts::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Prompts& Prompts::instance()
{
    // Built on first call and kept until the program exits.
    static QtPrompts qtPrompts;
    return g_override ? *g_override : qtPrompts;
}

Prompts* Prompts::setInstance(Prompts* prompts)
{
    Prompts* previous = g_override;
    g_override = prompts;
    return previous;
}

Prompts::Answer QtPrompts::message(QWidget* owner, const QString& caption, const QString& text,
                                   Buttons buttons, Icon icon)
{
    QMessageBox box(toQt(icon), caption, text, toQt(buttons), owner);
    // The box stays on top and takes the owner's icon, but only when an owner is given.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (owner)
        box.setWindowIcon(owner->windowIcon());
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Any other result, Cancel included, is reported as Cancel.
    default: return Answer::Cancel;
    }
}

QStringList QtPrompts::openFiles(QWidget* owner, const FileRequest& r)
{
    if (r.multiSelect)
        return QFileDialog::getOpenFileNames(owner, r.title, r.folder, r.filter);
    const QString one = QFileDialog::getOpenFileName(owner, r.title, r.folder, r.filter);
    // A cancelled single-file chooser returns an empty string, which becomes an empty list rather
    // than a list holding one empty name.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

QString QtPrompts::saveFile(QWidget* owner, const FileRequest& r)
{
    // The proposed name is joined to the folder with "/"; for example "/music" and "list.txt" give
    // "/music/list.txt". With no name, the chooser starts in the folder.
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + QLatin1Char('/') + r.fileName;
    // A false confirmOverwrite turns off the chooser's question before replacing a file.
    const QFileDialog::Options options = r.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(owner, r.title, start, r.filter, nullptr, options);
}

QString QtPrompts::chooseFolder(QWidget* owner, const QString& title, const QString& folder,
                                const QString& prompt)
{
    // Qt's own chooser, so the prompt can stand under the folders and the
    // window keeps the title it is found by.
    QFileDialog dialog(owner, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // setOptions replaces every option at once; the layout cast below is checked, so if the layout
    // is not a grid the prompt is simply left out.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!prompt.isEmpty()) {
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(new QLabel(prompt, &dialog), grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool QtPrompts::chooseFont(QWidget* owner, QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, owner);
    if (ok)
        font = chosen;
    return ok;
}

bool QtPrompts::chooseColor(QWidget* owner, QColor& color, const QString& title, QList<QColor>* customColors)
{
    if (customColors) {
        // Only as many colours as the chooser has slots are copied in; any extra entries are
        // ignored.
        for (int i = 0; i < customColors->size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, customColors->at(i));
    }
    // Our own chooser, not the desktop's: it is centred in the work area and
    // a double click anywhere in it takes the colour.
    QColorDialog dialog(color, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    DoubleClickAccepts accepter(dialog);
    WorkArea::centreWhenShown(&dialog);
    // An invalid selected colour counts as no choice, so color is left unchanged.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = dialog.selectedColor();
    if (customColors) {
        // On OK the caller's list is replaced with every chooser slot, so it can come back longer
        // than it went in.
        customColors->clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            customColors->append(QColorDialog::customColor(i));
    }
    return true;
}

bool QtPrompts::bringForward(const QString& title)
{
    // The first visible top-level window whose title matches exactly is raised; hidden windows are
    // skipped.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isVisible() && w->windowTitle() == title) {
            w->raise();
            w->activateWindow();
            QApplication::alert(w);   // the flash
            return true;
        }
    }
    return false;
}

void QtPrompts::beep()
{
    QApplication::beep();
}
