#pragma once
#include <QObject>
#include <QString>

// What the main list area shows besides the rows: whether the song-title
// view replaces the list, the title line (the song's display title or a
// message such as "End Of Playlist") and the centre text of the song-title
// view. Plain state with notifying setters; the widgets follow the signals.
class ListAreaModel : public QObject {
    Q_OBJECT
public:
    static inline const QString ProgramName = QStringLiteral("Melodeck");

    explicit ListAreaModel(QObject* parent = nullptr);

    // The song-title view: the list is hidden and the centre text shows the
    // song title in large letters.
    bool songTitleView() const { return m_songTitleView; }
    void setSongTitleView(bool on);
    void toggleSongTitleView() { setSongTitleView(!m_songTitleView); }

    // The title line above the list; the title strip shows it too.
    QString titleLine() const { return m_titleLine; }
    void setTitleLine(const QString& text);

    // The centre text of the song-title view.
    QString centreText() const { return m_centreText; }
    void setCentreText(const QString& text);

    // The display title read last (empty when none). Setting it shows it on
    // the title line and in the centre text.
    QString displayTitle() const { return m_displayTitle; }
    void setDisplayTitle(const QString& title);
    // The centre text at rest: the display title, or the program's name.
    QString restingCentreText() const;
    // Back to the resting centre text (after a message or a greeting).
    void restoreCentreText() { setCentreText(restingCentreText()); }

    // The last song of the list ended.
    void showEndOfPlaylist();
    // Play was pressed with nothing to play.
    void showEmptyPlaylist();

signals:
    void songTitleViewChanged(bool on);
    void titleLineChanged(const QString& text);
    void centreTextChanged(const QString& text);

private:
    bool m_songTitleView = false;
    QString m_titleLine;
    QString m_centreText;
    QString m_displayTitle;
};
