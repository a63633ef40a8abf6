/*
 * Draws an image read from a file stretched over the whole control, and reports left clicks and
 * double clicks as signals. replace swaps it in for a placeholder widget, taking over the
 * placeholder's name, geometry, tooltip and visibility. Load reads and decodes a file, and Clear
 * empties the control.
 */
#include "tags/CPictureCtrl.h"
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

CPictureCtrl::CPictureCtrl(QWidget* parent)
    : QWidget(parent)
{
}

CPictureCtrl* CPictureCtrl::replace(QWidget* control)
{
    auto* picture = new CPictureCtrl(control->parentWidget());
    picture->setObjectName(control->objectName());
    picture->setGeometry(control->geometry());
    picture->setAccessibleName(control->accessibleName());
    picture->setToolTip(control->toolTip());
    picture->setVisible(!control->isHidden());
    // The control is stacked under the placeholder before the placeholder is deleted, so it takes
    // the placeholder's place in the stacking order.
    picture->stackUnder(control);
    delete control;
    return picture;
}

bool CPictureCtrl::Load(const QString& path)
{
    // Clearing first means a failed load leaves the control empty rather than showing the previous
    // image. Files above kMaxFileBytes are refused without being read.
    Clear();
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

void CPictureCtrl::Clear()
{
    m_image = QImage();
    m_path.clear();
    update();
}

void CPictureCtrl::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
}

void CPictureCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only when the button is released inside the control.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void CPictureCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        return;   // handled: the window around the control does not see it as its own
    }
    QWidget::mouseDoubleClickEvent(event);
}
