/*
 * Presents the bytes of a file, from a given offset to the end, as an id3lib reader whose
 * positions start at zero. Each read seeks to the offset plus the current position. A file that
 * cannot be opened, or whose window is negative or too large, leaves the reader with an end of
 * zero.
 */
#include "tags/Id3WindowReader.h"

Id3WindowReader::Id3WindowReader(const QString& path, qint64 offset)
    : m_file(path), m_offset(offset)
{
    if (!m_file.open(QIODevice::ReadOnly))
        return;
    const qint64 size = m_file.size() - offset;
    // id3lib counts positions in 32 bits.
    if (size < 0 || size > qint64(0x7FFFFFFF)) {
        m_file.close();
        return;
    }
    m_end = pos_type(size);
}

void Id3WindowReader::close()
{
    m_file.close();
}

ID3_Reader::pos_type Id3WindowReader::setCur(pos_type pos)
{
    // Positions past the end are clamped to it, so later reads return END_OF_READER or nothing.
    m_cur = qMin(pos, m_end);
    return m_cur;
}

ID3_Reader::int_type Id3WindowReader::peekChar()
{
    char c = 0;
    if (m_cur >= m_end || !m_file.seek(m_offset + m_cur) || m_file.read(&c, 1) != 1)
        return END_OF_READER;
    return int_type(uchar(c));
}

ID3_Reader::size_type Id3WindowReader::readChars(char_type buf[], size_type len)
{
    if (m_cur >= m_end || !m_file.seek(m_offset + m_cur))
        return 0;
    // Example: with m_end 100 and m_cur 90, a 20-byte request reads at most 10 bytes.
    len = qMin<size_type>(len, m_end - m_cur);
    const qint64 got = m_file.read(reinterpret_cast<char*>(buf), len);
    if (got <= 0)
        return 0;
    m_cur += pos_type(got);
    return size_type(got);
}
