/*
 * Holds the list area's display state. Each setter stores its value and emits only when it
 * changes, and the show and restore helpers are built on these setters.
 */
#include "playlist/core/ListAreaModel.h"

ListAreaModel::ListAreaModel(QObject* parent) : QObject(parent) {}

void ListAreaModel::setSongTitleView(bool on)
{
    if (m_songTitleView == on)
        return;
    m_songTitleView = on;
    emit songTitleViewChanged(on);
}

void ListAreaModel::setTitleLine(const QString& text)
{
    if (m_titleLine == text)
        return;
    m_titleLine = text;
    emit titleLineChanged(text);
}

void ListAreaModel::setCentreText(const QString& text)
{
    // The centre text holds at most 500 characters.
    const QString shown = text.left(500);
    // Compared after truncation, so two texts that differ only past character 500 emit no second
    // signal.
    if (m_centreText == shown)
        return;
    m_centreText = shown;
    emit centreTextChanged(shown);
}

void ListAreaModel::setDisplayTitle(const QString& title)
{
    // Stored before the setters so restoreCentreText reads the new title; an empty title makes the
    // centre text show ProgramName.
    m_displayTitle = title;
    setTitleLine(title);
    restoreCentreText();
}

QString ListAreaModel::restingCentreText() const
{
    return m_displayTitle.isEmpty() ? ProgramName : m_displayTitle;
}

void ListAreaModel::showEndOfPlaylist()
{
    setTitleLine(QStringLiteral("End Of Playlist"));
    setCentreText(QStringLiteral("Playlist End"));
}

void ListAreaModel::showEmptyPlaylist()
{
    setCentreText(QString());
    setTitleLine(QStringLiteral("Empty Playlist - Add music to the playlist"));
}
