#include "tags/ui/PictureControl.h"
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

PictureControl::PictureControl(QWidget* parent)
    : QWidget(parent)
{
}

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
    clear();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    m_path = path;
    // By content: an embedded PNG sits in a file named ".jpg".
    m_image = QImage::fromData(bytes);
    update();
    return true;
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
