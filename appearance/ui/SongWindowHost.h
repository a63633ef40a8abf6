#pragma once
#include <QList>
#include <QString>

class QWidget;

// What the song title window needs from the rest of the player. Answered by
// app/ui/SongWindowWiring.
class SongWindowHost {
public:
    virtual ~SongWindowHost() = default;

    // The main window: the strip's owner, and where the focus goes back to.
    virtual QWidget& ownerWindow() = 0;
    // A list worker runs: the strip is not dragged meanwhile.
    virtual bool ownerBusy() const = 0;
    // The song's display title (empty when none).
    virtual QString displayTitle() const = 0;
    // The main skin is "Dark": the choosers are drawn black on white.
    virtual bool darkSkin() const = 0;
    // The alphas of a translucency fade in 1 % steps, as the main window fades.
    virtual QList<int> translucencyFade(int fromPercent, int toPercent) const = 0;
};
