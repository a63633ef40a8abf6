#include "editor/ui/MediaTypesChecklist.h"
#include "editor/core/MediaKinds.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/Prompts.h"
#include "resources/DialogTable.h"
#include "settings/core/Settings.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
// The boxes and the kinds they stand for.
struct KindBox {
    int id;
    bool MediaKinds::*kind;
};
const KindBox kBoxes[] = {
    {1111, &MediaKinds::mp3}, {1196, &MediaKinds::mp2}, {1193, &MediaKinds::wma},
    {1194, &MediaKinds::m4a}, {1195, &MediaKinds::wav},
};
constexpr int kM4aBox = 1194;
} // namespace

const QString MediaTypesChecklist::kNoneSelectedText =
    QStringLiteral("There are no media types selected.\n\nPlease select at least one media type to search for.");

MediaTypesChecklist::MediaTypesChecklist(Settings& settings, QWidget* editor)
    // A window of the editor's: it stays in front of it, and the editor's
    // disabled state does not reach it (it is enabled on its own).
    : QDialog(editor, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_settings(settings)
{
    setObjectName(QString::number(kDialogId));
    setModal(false);
    const DialogTable table = DialogTable::load(kDialogId);
    DialogBuilder builder(table);
    builder.build(this);
    setWindowTitle(table.caption);
    for (QLabel* text : findChildren<QLabel*>()) {
        if (text->pixmap().isNull()) {
            text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
            text->setWordWrap(true);
        }
    }
    // The boxes lie on the dark picture: white captions, a dark well with a
    // light outline, so that an unchecked box is seen too.
    QPalette onPicture = palette();
    onPicture.setColor(QPalette::Window, QColor(235, 235, 235));
    onPicture.setColor(QPalette::Base, QColor(60, 60, 66));
    onPicture.setColor(QPalette::Text, Qt::white);
    onPicture.setColor(QPalette::WindowText, Qt::white);
    for (const KindBox& k : kBoxes) {
        QCheckBox* b = box(k.id);
        b->setPalette(onPicture);
        const int id = k.id;
        connect(b, &QAbstractButton::clicked, this, [this, id](bool on) { boxClicked(id, on); });
        b->installEventFilter(this);
    }
    // Enter presses the focused button.
    if (auto* all = findChild<QPushButton*>(QStringLiteral("1200"))) {
        all->setAutoDefault(true);
        connect(all, &QAbstractButton::clicked, this, &MediaTypesChecklist::selectAll);
    }
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("1"))) {
        ok->setAutoDefault(true);
        ok->setDefault(true);
        connect(ok, &QAbstractButton::clicked, this, [this] { pressOk(); });
    }
    // At least one kind is always wanted when the checklist opens.
    MediaKinds kinds = MediaKinds::fromSettings(m_settings);
    if (kinds.ensureAny())
        kinds.storeIn(m_settings);
    checkFromSettings();
}

QCheckBox* MediaTypesChecklist::box(int id) const
{
    return findChild<QCheckBox*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void MediaTypesChecklist::checkFromSettings()
{
    const MediaKinds kinds = MediaKinds::fromSettings(m_settings);
    for (const KindBox& k : kBoxes)
        box(k.id)->setChecked(kinds.*(k.kind));
}

void MediaTypesChecklist::showCentred()
{
    if (QWidget* editor = parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(editor->frameGeometry().center());
        move(r.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void MediaTypesChecklist::followAllowM4a()
{
    box(kM4aBox)->setChecked(m_settings.allowM4a != 0);
}

void MediaTypesChecklist::boxClicked(int id, bool on)
{
    MediaKinds kinds = MediaKinds::fromSettings(m_settings);
    for (const KindBox& k : kBoxes) {
        if (k.id == id)
            kinds.*(k.kind) = on;
    }
    kinds.storeIn(m_settings);
    QTimer::singleShot(300, this, qOverload<>(&QWidget::update));
    if (id == kM4aBox)
        emit allowM4aChanged(on);
}

void MediaTypesChecklist::selectAll()
{
    const bool m4aWasOn = m_settings.allowM4a != 0;
    MediaKinds all;
    all.m4a = true;
    all.storeIn(m_settings);
    checkFromSettings();
    if (!m4aWasOn)
        emit allowM4aChanged(true);
    QTimer::singleShot(500, this, qOverload<>(&QWidget::update));
}

bool MediaTypesChecklist::pressOk()
{
    if (!MediaKinds::fromSettings(m_settings).any()) {
        Prompts::instance().message(this, QStringLiteral("Melodeck"), kNoneSelectedText);
        return false;
    }
    hide();
    emit closedByOk();
    return true;
}

void MediaTypesChecklist::reject()
{
    // Escape: the editor takes input again; the checklist only hides.
    hide();
    emit escaped();
}

void MediaTypesChecklist::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::MetaModifier)
        return;
    QDialog::keyPressEvent(event);
}

bool MediaTypesChecklist::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a box toggles it, as the space bar does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QAbstractButton*>(watched)) {
                b->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
