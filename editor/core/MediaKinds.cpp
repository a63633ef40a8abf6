/*
 * Moves the scan's media kinds to and from the settings, tests a path's last four characters
 * against the kinds switched on, and builds the comma-separated kinds list. The QString and
 * raw-byte tests share one template, so both give the same answer for the same ASCII tail.
 */
#include "editor/core/MediaKinds.h"
#include "settings/core/Settings.h"
#include <type_traits>

MediaKinds MediaKinds::fromSettings(const Settings& s)
{
    // Any non-zero setting counts as on.
    return MediaKinds{s.incMp3 != 0, s.incMp2 != 0, s.incWma != 0, s.incWav != 0, s.allowM4a != 0};
}

void MediaKinds::storeIn(Settings& s) const
{
    s.incMp3 = mp3;
    s.incMp2 = mp2;
    s.incWma = wma;
    s.incWav = wav;
    s.allowM4a = m4a;
}

bool MediaKinds::ensureAny()
{
    if (any())
        return false;
    mp3 = true;
    return true;
}

namespace {
// The kind of a four-character tail ("." and three letters, any case).
template <typename Char>
bool wantedTail(const MediaKinds& k, const Char* tail)
{
    if (tail[0] != '.')
        return false;
    // Anything outside ASCII matches no extension (and must not wrap into one).
    auto lower = [](Char c) {
        // Going through the unsigned type keeps a signed char byte from turning negative: a byte
        // 0xC3 reads as 195, not -61, and then maps to 0, which matches no extension letter.
        const unsigned u = static_cast<std::make_unsigned_t<Char>>(c);
        return u > 127 ? char(0) : char((u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u);
    };
    const char a = lower(tail[1]), b = lower(tail[2]), c = lower(tail[3]);
    if (a == 'm' && b == 'p')
        return (c == '3' && k.mp3) || (c == '2' && k.mp2);
    if (a == 'w' && b == 'm' && c == 'a')
        return k.wma;
    if (a == 'w' && b == 'a' && c == 'v')
        return k.wav;
    if (a == 'm' && b == '4' && c == 'a')
        return k.m4a;
    return false;
}
} // namespace

bool MediaKinds::wants(QStringView path) const
{
    if (path.size() < 4)
        return false;
    const QChar* tail = path.data() + path.size() - 4;
    // Copied into a char16_t array so the same template serves both the QString and the byte form.
    char16_t t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = tail[i].unicode();
    return wantedTail(*this, t);
}

bool MediaKinds::wantsNative(QByteArrayView path) const
{
    if (path.size() < 4)
        return false;
    return wantedTail(*this, path.data() + path.size() - 4);
}

QString MediaKinds::summary() const
{
    QString s;
    if (mp3)
        s += QLatin1String("mp3, ");
    if (mp2)
        s += QLatin1String("mp2, ");
    if (wma)
        s += QLatin1String("wma, ");
    if (m4a)
        s += QLatin1String("m4a, ");
    if (wav)
        s += QLatin1String("wav, ");
    // Drops the trailing ", "; with no kind on, the string is empty and stays empty.
    s.chop(2);
    return s;
}
