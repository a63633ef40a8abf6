#include "app/core/TransparencyFade.h"
#include <algorithm>

namespace TransparencyFade {

int opacityPercent(int sliderValue) { return 100 - std::clamp(sliderValue, 0, 50); }

// Whole numbers, as the window takes them: 2.55 per percent, the fraction dropped.
int alpha(int opacityPercent) { return std::clamp(opacityPercent, 0, 100) * 255 / 100; }

QList<int> steps(int fromPercent, int toPercent)
{
    QList<int> alphas;
    const int step = toPercent > fromPercent ? 1 : -1;
    for (int p = fromPercent; p != toPercent;) {
        p += step;
        alphas << alpha(p);
    }
    return alphas;
}

} // namespace TransparencyFade
