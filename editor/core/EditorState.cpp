/*
 * Setters that store a value and emit its signal only when it really changes, so listeners never
 * see repeats.
 */
#include "editor/core/EditorState.h"

EditorState::EditorState(QObject* parent) : QObject(parent) {}

void EditorState::setChange(Change change)
{
    if (m_change == change)
        return;
    m_change = change;
    emit changeChanged(change);
}

void EditorState::setCurrentSong(const QString& path)
{
    if (m_currentSong == path)
        return;
    m_currentSong = path;
    emit currentSongChanged(path);
}

void EditorState::setBusy(Work work, bool busy)
{
    // The busy signal fires only when the set of running works turns from empty to non-empty or
    // back: starting Scanning while Saving runs emits nothing.
    const bool before = isBusy();
    m_busy = busy ? (m_busy | bit(work)) : (m_busy & ~bit(work));
    if (before != isBusy())
        emit busyChanged(isBusy());
}

void EditorState::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    emit playingChanged(playing);
}

void EditorState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged(shown);
}
