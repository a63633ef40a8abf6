#include "meters/core/LevelScaling.h"
#include <algorithm>

namespace LevelScaling {

Levels meterLevels(const Input& in)
{
    const float v = float(in.volume) / 1000.0f;
    if (in.channels >= 2 && in.dual) {
        if (!in.showOutputVolume)
            return {in.left, in.right};
        const float left = in.left * v;
        const float right = in.right * v;
        if (in.balance < 500)   // towards the left: the right side fades
            return {left, float(in.balance) / 500.0f * right};
        if (in.balance > 500)   // towards the right: the left side fades, to 0 at full right
            return {2 * left - 2 * (left * float(in.balance) / 1000.0f), right};
        return {left, right};
    }
    // One meter for the whole sound: the overall peak, without balance.
    float peak = std::max(in.left, in.right);
    if (in.showOutputVolume)
        peak *= v;
    return {peak, peak};
}

int percent(float level)
{
    return int(level * 100.0f);
}

} // namespace LevelScaling
