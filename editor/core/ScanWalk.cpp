#include "editor/core/ScanWalk.h"
#include "platform/core/TreeWalk.h"
#include <QStringDecoder>
#include <algorithm>

namespace {
bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// UTF-8 to text; false when the bytes are not valid UTF-8.
bool fromUtf8(QByteArrayView bytes, QString& out)
{
    if (isAscii(bytes)) {
        out = QString::fromLatin1(bytes);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    out = std::move(text);
    return true;
}
} // namespace

// Wanted files come in runs from one folder: its path is decoded once and
// only the names after it are decoded one by one.
bool ScanWalk::decode(const TreeWalk::Entry& e, QString& path)
{
    const QByteArrayView folder = e.nativePath.first(e.nameOffset);
    if (!m_folderValid || QByteArrayView(m_folderBytes) != folder) {
        m_folderBytes = folder.toByteArray();
        m_folderValid = fromUtf8(folder, m_folderText);
    }
    if (!m_folderValid)
        return false;
    const QByteArrayView nameBytes = e.name();
    if (isAscii(nameBytes)) {
        // One allocation per path: the folder's text, then the name widened in place.
        path.resize(m_folderText.size() + nameBytes.size());
        char16_t* out = reinterpret_cast<char16_t*>(path.data());
        std::copy(m_folderText.utf16(), m_folderText.utf16() + m_folderText.size(), out);
        out += m_folderText.size();
        for (const char c : nameBytes)
            *out++ = char16_t(static_cast<unsigned char>(c));
        return true;
    }
    QString name;
    if (!fromUtf8(nameBytes, name))
        return false;
    path = m_folderText + name;
    return true;
}

ScanWalk::ScanWalk(const MediaKinds& kinds, const std::atomic_bool* cancel, Events events)
    : m_kinds(kinds), m_cancel(cancel), m_events(std::move(events))
{
}

bool ScanWalk::walk(const QString& folder, QStringList& found, int listRows)
{
    m_limitReached = found.size() >= kFoundLimit || listRows >= kFoundLimit;
    bool cancelled = false;
    if (!m_limitReached) {
        const auto visit = [&](const TreeWalk::Entry& e) {
            ++m_examined;
            if (e.unreadable)
                ++m_unreadable;
            const bool kindCanBeWanted = e.kind != TreeWalk::Kind::Other;
            if (!kindCanBeWanted || !m_kinds.wantsNative(e.nativePath)) {
                if (m_examined > kSearchingEvery) {
                    m_examined = 0;
                    if (m_events.searching)
                        m_events.searching();
                }
                return true;
            }
            QString path;
            if (!decode(e, path)) {
                ++m_notUtf8;
                return true;
            }
            if (m_events.wanted)
                m_events.wanted(path);
            found.append(std::move(path));
            if (found.size() >= kFoundLimit) {
                m_limitReached = true;
                return false;   // nothing more can be taken
            }
            return true;
        };
        cancelled = !TreeWalk::walk(folder, visit, m_cancel) && !m_limitReached;
    }
    // A cancel that came after the last entry still ends the scan.
    if (!cancelled && m_cancel && m_cancel->load(std::memory_order_relaxed))
        cancelled = true;
    if (cancelled && m_events.cancelled)
        m_events.cancelled();
    return !cancelled;
}
