#pragma once
#include <QPixmap>
#include <QWidget>

// The song title strip (control 1073): the strip picture, stretched, with
// the title line's text over it: the playing song's display title or a
// message such as "End Of Playlist". While a transient message shows on
// the status line above it, the title steps aside.
class TitleStrip : public QWidget {
    Q_OBJECT
public:
    explicit TitleStrip(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    QPixmap picture() const { return m_picture; }

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // False while the status line covers the strip.
    void setTitleShown(bool shown);
    bool titleShown() const { return m_titleShown; }
    // The accessible name when no title is shown.
    void setRestingName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateAccessibleName();

    QPixmap m_picture;
    QString m_title;
    QString m_restingName;
    bool m_titleShown = true;
};
