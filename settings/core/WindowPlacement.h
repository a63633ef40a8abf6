#pragma once
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

// A window's remembered place: the 44-byte record kept as a binary value in
// "MainFrame" (length, flags, show command, minimised and maximised
// positions, normal rectangle; little-endian signed 32-bit fields).
struct WindowPlacement {
    static constexpr int kLength = 44;
    // Show commands.
    static constexpr int kHide = 0;
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;
    // Flags.
    static constexpr int kSetMinPosition = 1;
    static constexpr int kRestoreToMaximized = 2;

    // Value names in "MainFrame".
    static inline const QString kMainWindow = QStringLiteral("Window1WP");
    static inline const QString kEditor = QStringLiteral("Window2WP");
    static inline const QString kSongTitle = QStringLiteral("Window3WP");
    static inline const QString kAlbumCover = QStringLiteral("WindowACWP");
    static inline const QString kBrowser = QStringLiteral("WindowWeb");

    qint32 flags = 0;
    qint32 showCommand = kShowNormal;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    // Left, top, right, bottom; right and bottom are one past the last pixel.
    qint32 left = 0, top = 0, right = 0, bottom = 0;

    QRect normalRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    void setNormalRect(const QRect& r);
    bool isMaximized() const { return showCommand == kShowMaximized; }
    bool isMinimized() const;

    QByteArray toBytes() const;
    // Nothing when the record is not exactly 44 bytes with length 44.
    static std::optional<WindowPlacement> fromBytes(const QByteArray& bytes);

    // The stored record under a "MainFrame" name, when it is usable.
    static std::optional<WindowPlacement> read(const QString& name);
    void write(const QString& name) const;

    bool operator==(const WindowPlacement&) const = default;
};
