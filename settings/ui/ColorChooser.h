#pragma once
#include <QString>
#include <array>

class Prompts;
class QWidget;

// The colour chooser every colour of the player is picked with: it starts at
// the current colour and shows the sixteen custom colours all choosers share
// ("CustomColors" "0".."15", white = an empty slot). After an accepted
// choice the custom colours are kept and saved.
class ColorChooser {
public:
    using CustomColors = std::array<quint32, 16>;

    // `bgr` (0x00BBGGRR) is the starting colour and, on OK, the answer.
    // Returns whether a colour was accepted.
    static bool choose(Prompts& prompts, QWidget* owner, const QString& title, quint32& bgr, CustomColors& custom);
};
