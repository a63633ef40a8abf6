#pragma once
#include <QByteArray>
#include <QString>

// What a second start sends to the running player, byte by byte:
//   "MLDK", command (u32 LE);
//   for CopyData also cbData (u32 LE) = 2 x (path length + 1), then the path
//   as UTF-16LE with its terminating zero.
// The running player answers one byte, kAck, once it has handled the frame.
namespace SingleInstanceProtocol {

enum class Command : quint32 {
    Restore = 0x0112,     // bring the window back (SC_RESTORE)
    CopyData = 0x004A,    // take this path, then bring the window back
};

inline constexpr char kMagic[4] = {'M', 'L', 'D', 'K'};
inline constexpr char kAck = 0x01;
// The longest path a frame may carry, in UTF-16 code units (without the zero).
inline constexpr int kMaxPathUnits = 32767;
inline constexpr quint32 kMaxCbData = 2 * (kMaxPathUnits + 1);

// cbData for a path: its UTF-16 bytes including the terminating zero.
quint32 cbDataFor(const QString& path);
// cbData (LE) + UTF-16LE path + zero: the copy-data payload.
QByteArray encodePayload(const QString& path);
QByteArray encodeRestore();
QByteArray encodeCopyData(const QString& path);

struct Frame {
    enum class Status { Incomplete, Complete, Malformed };
    Status status = Status::Incomplete;
    Command command = Command::Restore;
    QString path;
    qsizetype consumed = 0;   // bytes of the buffer the frame took
};

// Reads one frame from the front of `buffer`. Malformed: wrong magic, an
// unknown command, cbData odd, below 2, above the limit, or not equal to
// 2 x (length + 1) of the text before the first zero (so a missing or early
// terminating zero is refused).
Frame decode(const QByteArray& buffer);

} // namespace SingleInstanceProtocol
