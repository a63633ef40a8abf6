/*
 * Asks the M4A question once per reset, marking it asked before calling the callback.
 */
#include "playlist/core/M4aQuestion.h"
#include "playlist/core/AddBatch.h"

bool M4aQuestion::askFor(const QString& path, bool& allowM4a)
{
    if (allowM4a || m_asked || !AddBatch::isM4a(path))
        return false;
    m_asked = true;
    if (m_ask && m_ask())
        allowM4a = true;
    return true;
}
