/*
 * Slides the centre label's text in from the right by animating its left contents margin from the
 * label's width down to 0 over 450 ms. The text itself is set through the list area model, and a
 * single animation, found by its object name under the label, is made once and reused for every
 * slide.
 */
#include "app/ui/CentreTextSlide.h"
#include "playlist/core/ListAreaModel.h"
#include <QLabel>
#include <QVariantAnimation>

CentreTextSlide::CentreTextSlide(QLabel* centre, ListAreaModel& listArea, QObject* parent)
    : QObject(parent),
      m_centre(centre),
      m_listArea(listArea)
{}

void CentreTextSlide::slideIn(const QString& text)
{
    // The label is held by QPointer, so once it is destroyed nothing is set or slid.
    if (!m_centre)
        return;
    m_listArea.setCentreText(text);
    // The animation belongs to the label, so it ends with it.
    auto* slide = m_centre->findChild<QVariantAnimation*>(QStringLiteral("slide"));
    if (!slide) {
        slide = new QVariantAnimation(m_centre);
        slide->setObjectName(QStringLiteral("slide"));
        slide->setDuration(450);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        QLabel* centre = m_centre;
        connect(slide, &QVariantAnimation::valueChanged, centre,
                [centre](const QVariant& margin) { centre->setContentsMargins(margin.toInt(), 0, 0, 0); });
    }
    // Stopping first makes a new slide restart from the full width rather than continue from where
    // the last one was.
    slide->stop();
    slide->setStartValue(m_centre->width());
    slide->setEndValue(0);
    slide->start();
}

void CentreTextSlide::slideInRestingText() { slideIn(m_listArea.restingCentreText()); }
