/*
 * Serves id3lib a byte window of the file that starts at m_offset and runs to the end, with
 * positions counted from the window's start. The constructor opens the file and sizes the window.
 * setCur, peekChar and readChars move and read within it, and each read goes through load, which
 * caches one block of up to 64 KiB.
 */
#include "tags/core/Id3WindowReader.h"
#include "tags/core/RegularFile.h"
#include <cstring>

Id3WindowReader::Id3WindowReader(const QString& path, qint64 offset)
    : m_offset(offset)
{
    if (!RegularFile::open(m_file, path))
        return;
    // A window that starts past the end or exceeds 32-bit positions closes the file, so isOpen is
    // false.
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
    // Positions past the end are clamped to it, where reads give END_OF_READER or nothing.
    m_cur = qMin(pos, m_end);
    return m_cur;
}

bool Id3WindowReader::load(pos_type pos)
{
    if (pos >= m_blockStart && pos < m_blockStart + pos_type(m_block.size()))
        return true;
    constexpr pos_type kBlock = 64 * 1024;
    // Blocks are aligned: position 70,000 loads the block at 65,536, which is shorter when it
    // reaches the window's end.
    m_blockStart = pos - pos % kBlock;
    m_block.clear();
    if (!m_file.isOpen() || !m_file.seek(m_offset + m_blockStart))
        return false;
    m_block = m_file.read(qMin<qint64>(kBlock, m_end - m_blockStart));
    // False when a short read leaves pos outside the bytes that came back.
    return pos < m_blockStart + pos_type(m_block.size());
}

ID3_Reader::int_type Id3WindowReader::peekChar()
{
    if (m_cur >= m_end || !load(m_cur))
        return END_OF_READER;
    return int_type(uchar(m_block.at(m_cur - m_blockStart)));
}

ID3_Reader::size_type Id3WindowReader::readChars(char_type buf[], size_type len)
{
    size_type done = 0;
    while (done < len && m_cur < m_end && load(m_cur)) {
        const pos_type at = m_cur - m_blockStart;
        const size_type n = qMin<size_type>(len - done, size_type(m_block.size()) - at);
        memcpy(buf + done, m_block.constData() + at, n);
        done += n;
        m_cur += n;
    }
    return done;
}
