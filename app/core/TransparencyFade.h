#pragma once
#include <QList>

// The main window's transparency: the opacity the slider asks for and the
// steps of the fades when "Transparent" is turned on or off.
namespace TransparencyFade {

// The slider (0 to 50) gives the opacity in percent: 100 less its value.
int opacityPercent(int sliderValue);
// The window's alpha (0 to 255) at an opacity in percent, truncated.
int alpha(int opacityPercent);
// The alphas of a fade from one opacity to another in steps of 1 percent,
// the last being the target's. Empty when they are the same.
QList<int> steps(int fromPercent, int toPercent);

} // namespace TransparencyFade
