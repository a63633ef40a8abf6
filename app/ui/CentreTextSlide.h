#pragma once
#include <QObject>
#include <QPointer>

class ListAreaModel;
class QLabel;

// The song-title view's centre text (1023) slides in from the right when
// it changes: a greeting at start-up, the song title after a song change.
class CentreTextSlide : public QObject {
    Q_OBJECT
public:
    CentreTextSlide(QLabel* centre, ListAreaModel& listArea, QObject* parent = nullptr);

    // Sets the centre text to `text` and slides it in.
    void slideIn(const QString& text);
    // Slides in the text the view shows when nothing else is said.
    void slideInRestingText();

private:
    QPointer<QLabel> m_centre;
    ListAreaModel& m_listArea;
};
