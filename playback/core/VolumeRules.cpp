/*
 * Turns the 0..1000 volume and balance slider values into one packed left/right level for the
 * sound device, and into the status-line texts that report them. The functions keep no state.
 */
#include "playback/core/VolumeRules.h"
#include <cmath>

quint32 VolumeRules::waveOutVolume(int volume, int balance, bool muted)
{
    if (volume <= 0 || muted)
        return 0;
    // Single precision where the device's arithmetic rounds, truncation toward zero at the end.
    const float x = float(double(volume) / 1000.0 * 65535.0);
    double left = x, right = x;
    if (balance < kCentre) {
        // Left of centre, the right channel falls linearly with the balance: 250 halves it and 0
        // silences it.
        right = double(x) * balance / 500.0;
    } else if (balance > kCentre) {
        const float part = float(double(x) * balance / 1000.0);
        // Right of centre, the left channel falls the same way, through the float-rounded part:
        // 750 leaves half of x and 1000 leaves 0.
        left = 2.0 * double(x) - 2.0 * double(part);
    }
    auto level = [](double v) -> quint32 {
        const double t = std::trunc(v);
        return t <= 0 ? 0u : t >= 65535.0 ? 65535u : quint32(t);
    };
    return level(left) | (level(right) << 16);
}

QString VolumeRules::volumeText(int volume)
{
    return QStringLiteral("Volume ") + QString::asprintf("%d%%", volume / 10);
}

QString VolumeRules::balanceText(int balance)
{
    if (balance == kCentre)
        return QStringLiteral("Balance Center ");
    // Maps 0..1000 onto -100..100 and drops the sign. For example, 250 gives "50%", and 505 gives
    // "1%", which is padded to "    1%".
    QString p = QString::asprintf("%d%%", balance / 5 - 100);
    p.remove(QLatin1Char('-'));
    if (p.size() == 2)
        p.prepend(QStringLiteral("    "));
    else if (p.size() == 3)
        p.prepend(QStringLiteral("  "));
    return (balance > kCentre ? QStringLiteral("Balance Right ") : QStringLiteral("Balance Left   ")) + p;
}
