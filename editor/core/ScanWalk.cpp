#include "editor/core/ScanWalk.h"
#include "platform/core/TreeWalk.h"

namespace {
// Unwanted paths between two "Searching" notes.
constexpr int kSearchingEvery = 5000;
}

ScanWalk::ScanWalk(const MediaKinds& kinds, const std::atomic_bool* cancel, Events events)
    : m_kinds(kinds), m_cancel(cancel), m_events(std::move(events))
{
}

bool ScanWalk::walk(const QString& folder, QStringList& found, int listRows)
{
    bool cancelled = false;
    auto visit = [&](const TreeWalk::Entry& entry) {
        if (found.size() >= Limit || listRows >= Limit) {
            m_limitReached = true;
            return false;
        }
        if (m_cancel && m_cancel->load(std::memory_order_relaxed)) {
            cancelled = true;
            return false;
        }
        ++m_examined;
        const bool candidate = entry.kind != TreeWalk::Kind::Other && m_kinds.wantsNative(entry.nativePath);
        if (candidate) {
            QString path;
            if (!entry.decodePath(path)) {
                ++m_notUtf8;
                return true;
            }
            found.append(path);
            if (m_events.wanted)
                m_events.wanted(path);
        } else if (m_examined > kSearchingEvery) {
            m_examined = 0;
            if (m_events.searching)
                m_events.searching();
        }
        return true;
    };
    TreeWalk::walk(folder, visit, m_cancel);
    if (!cancelled && m_cancel && m_cancel->load())
        cancelled = true;
    if (cancelled && m_events.cancelled)
        m_events.cancelled();
    return !cancelled;
}
