#pragma once
#include <QString>

// Where playback stands. The Play button's caption follows it.
enum class PlayState { Stopped, Playing, Paused };

// The Play button's caption in each state: what pressing it does next.
inline QString playCaption(PlayState state)
{
    switch (state) {
    case PlayState::Playing:
        return QStringLiteral("Pause");
    case PlayState::Paused:
        return QStringLiteral("Resume");
    case PlayState::Stopped:
        break;
    }
    return QStringLiteral("Play");
}
