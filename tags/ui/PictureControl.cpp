/*
 * Draws a decoded image stretched over the widget's whole rectangle and keeps the path it came
 * from. load reads a file through PictureFile, show takes an image read elsewhere, and clear
 * empties both and redraws. A left release inside the widget emits clicked. A left double click
 * emits doubleClicked and is not passed to the parent.
 */
#include "tags/ui/PictureControl.h"
#include "tags/core/PictureFile.h"
#include <QMouseEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{
}

// The new control copies the old one's name, rectangle, accessible name, tooltip and visibility.
// It is stacked just under the old one before that is deleted, so it takes its place in the order.
PictureControl* PictureControl::replace(QWidget* control)
{
    auto* picture = new PictureControl(control->parentWidget());
    picture->setObjectName(control->objectName());
    picture->setGeometry(control->geometry());
    picture->setAccessibleName(control->accessibleName());
    picture->setToolTip(control->toolTip());
    picture->setVisible(!control->isHidden());
    picture->stackUnder(control);
    delete control;
    return picture;
}

bool PictureControl::load(const QString& path)
{
    const std::optional<QImage> image = PictureFile::read(path);
    // A failed read clears the previous picture instead of keeping it.
    if (!image) {
        clear();
        return false;
    }
    show(path, *image);
    return true;
}

void PictureControl::show(const QString& path, const QImage& image)
{
    m_path = path;
    m_image = image;
    update();
}

void PictureControl::clear()
{
    m_image = QImage();
    m_path.clear();
    update();
}

void PictureControl::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release dragged outside the control sends no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        return;   // handled: the window around the control does not see it as its own
    }
    QWidget::mouseDoubleClickEvent(event);
}
