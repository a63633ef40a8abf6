#pragma once
#include <QString>
#include <QtGlobal>

// The arithmetic of the volume and balance sliders (both 0..1000, balance
// centre 500) and the texts that report them.
class VolumeRules {
public:
    static constexpr int kCentre = 500;

    // The wave-out value: left level in the low 16 bits, right in the high 16 bits.
    static quint32 waveOutVolume(int volume, int balance, bool muted);
    static quint16 leftOf(quint32 value) { return quint16(value & 0xFFFF); }
    static quint16 rightOf(quint32 value) { return quint16(value >> 16); }

    // "Volume 80%" for the count line.
    static QString volumeText(int volume);
    // "Balance Right   50%", "Balance Left     1%", "Balance Center ".
    static QString balanceText(int balance);
};
