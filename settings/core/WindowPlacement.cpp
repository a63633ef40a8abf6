/*
 * Converts a placement between its fields and a 44-byte record of eleven little-endian signed
 * 32-bit values, in the order toBytes writes them, and reads or writes that record as a binary
 * value in "MainFrame" through SettingsStore. fromBytes, and so read, gives nothing when the size
 * or the length field is not 44; no other field is checked.
 */
#include "settings/core/WindowPlacement.h"
#include "settings/core/Settings.h"
#include <QtEndian>

namespace {
void putInt(char* at, qint32 v) { qToLittleEndian<qint32>(v, at); }
qint32 getInt(const char* at) { return qFromLittleEndian<qint32>(at); }
}

// Right and bottom are kept one past the last pixel: QRect(10, 20, 300, 200) gives 10, 20, 310,
// 220, and normalRect turns that back into the same rectangle.
void WindowPlacement::setNormalRect(const QRect& r)
{
    left = r.left();
    top = r.top();
    right = r.left() + r.width();
    bottom = r.top() + r.height();
}

bool WindowPlacement::isMinimized() const
{
    // SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE
    return showCommand == kShowMinimized || showCommand == 6 || showCommand == 7;
}

QByteArray WindowPlacement::toBytes() const
{
    QByteArray out(kLength, '\0');
    char* p = out.data();
    // The first value is the record's own length, which fromBytes requires to be 44.
    const qint32 fields[11] = {kLength, flags, showCommand,
                               minPosition.x(), minPosition.y(),
                               maxPosition.x(), maxPosition.y(),
                               left, top, right, bottom};
    for (int i = 0; i < 11; ++i)
        putInt(p + 4 * i, fields[i]);
    return out;
}

std::optional<WindowPlacement> WindowPlacement::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() != kLength)
        return std::nullopt;
    const char* p = bytes.constData();
    if (getInt(p) != kLength)
        return std::nullopt;
    WindowPlacement wp;
    wp.flags = getInt(p + 4);
    wp.showCommand = getInt(p + 8);
    wp.minPosition = QPoint(getInt(p + 12), getInt(p + 16));
    wp.maxPosition = QPoint(getInt(p + 20), getInt(p + 24));
    wp.left = getInt(p + 28);
    wp.top = getInt(p + 32);
    wp.right = getInt(p + 36);
    wp.bottom = getInt(p + 40);
    return wp;
}

std::optional<WindowPlacement> WindowPlacement::read(const QString& name)
{
    return fromBytes(SettingsStore::readBinary(SettingsStore::kMainFrame, name));
}

void WindowPlacement::write(const QString& name) const
{
    SettingsStore::writeBinary(SettingsStore::kMainFrame, name, toBytes());
}
