/*
 * Keeps the song window's shown background, face and translucency apart from the stored settings
 * until save() or cancel(). Every change goes through a setter that emits only when the value
 * really changes. openOptions snapshots the background and "Cs" for cancel(); save() writes the
 * shown state back, and cancel() shows the stored one again.
 */
#include "appearance/core/SongWindowOptions.h"
#include "appearance/core/SongBackgrounds.h"
#include "settings/core/Settings.h"

SongWindowOptions::SongWindowOptions(Settings& settings, bool seasonal, QObject* parent)
    : QObject(parent), m_settings(settings), m_seasonal(seasonal)
{
    // In the season the window keeps a background of its own ("Cs"), and the
    // everyday choice stays in "SongWindowSkin" for after.
    if (m_seasonal)
        m_background = settings.cs.isEmpty() ? SongBackgrounds::kChristmas : settings.cs;
    else
        m_background = settings.songWindowSkin;
    m_restoreBackground = m_background;
    m_restoreSeasonal = settings.cs;
    m_face = storedFace();
    // Any nonzero "TransparentSW" counts as on.
    m_translucent = settings.transparentSW != 0;
}

QString SongWindowOptions::storedFace() const
{
    return m_settings.font.isEmpty() ? kDefaultFace : m_settings.font;
}

void SongWindowOptions::openOptions()
{
    // A second call while the row is open keeps the first snapshot.
    if (!m_optionsOpen) {
        m_restoreBackground = m_background;
        m_restoreSeasonal = m_settings.cs;
    }
    setOptionsOpen(true);
}

void SongWindowOptions::chooseBackground(const QString& name)
{
    // In season the choice is written to "Cs" before it is shown.
    if (m_seasonal)
        keepSeasonal(name);
    showBackground(name);
}

void SongWindowOptions::chooseFont(const QString& face)
{
    // An empty face is ignored, so the shown face never becomes empty.
    if (!face.isEmpty())
        showFace(face);
}

void SongWindowOptions::setTranslucent(bool on)
{
    if (m_translucent == on)
        return;
    m_translucent = on;
    emit translucentChanged(on);
}

void SongWindowOptions::save()
{
    m_settings.transparentSW = m_translucent ? 1 : 0;
    // Only a face the user picked becomes "Font"; an empty "Font" stays empty.
    if (m_face != storedFace())
        m_settings.font = m_face;
    // In season the background already lives in "Cs", so "SongWindowSkin" keeps the everyday
    // choice.
    if (!m_seasonal)
        m_settings.songWindowSkin = m_background;
    m_restoreBackground = m_background;
    m_restoreSeasonal = m_settings.cs;
    setOptionsOpen(false);
}

void SongWindowOptions::cancel()
{
    // The stored values go back through the setters, so only what differs from the shown state
    // emits a signal.
    setTranslucent(m_settings.transparentSW != 0);
    showFace(storedFace());
    // A background only tried in the season is not kept for the next start either.
    keepSeasonal(m_restoreSeasonal);
    showBackground(m_restoreBackground);
    setOptionsOpen(false);
}

void SongWindowOptions::keepSeasonal(const QString& name)
{
    if (m_settings.cs == name)
        return;
    m_settings.cs = name;
    emit seasonalBackgroundKept(name);
}

void SongWindowOptions::showBackground(const QString& name)
{
    if (m_background == name)
        return;
    m_background = name;
    emit backgroundChanged(name);
}

void SongWindowOptions::showFace(const QString& face)
{
    if (m_face == face)
        return;
    m_face = face;
    emit fontFaceChanged(face);
}

void SongWindowOptions::setOptionsOpen(bool open)
{
    if (m_optionsOpen == open)
        return;
    m_optionsOpen = open;
    emit optionsOpenChanged(open);
}
