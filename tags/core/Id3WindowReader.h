#pragma once
#include <QFile>
#include <id3/reader.h>

// Hands a song to id3lib from a given offset on: from 0 for the whole file,
// or from behind an ID3v2 tag it would misread. id3lib reads a character at
// a time, asking the position before each; through its own file stream that
// is a system call per byte, so this reader serves it from blocks in memory.
class Id3WindowReader : public ID3_Reader {
public:
    Id3WindowReader(const QString& path, qint64 offset);
    bool isOpen() const { return m_file.isOpen(); }

    void close() override;
    pos_type getBeg() override { return 0; }
    pos_type getEnd() override { return m_end; }
    pos_type getCur() override { return m_cur; }
    pos_type setCur(pos_type pos) override;
    int_type peekChar() override;
    size_type readChars(char_type buf[], size_type len) override;
    using ID3_Reader::readChars;

private:
    bool load(pos_type pos);

    QFile m_file;
    QByteArray m_block;
    pos_type m_blockStart = 0;
    qint64 m_offset = 0;
    pos_type m_end = 0;
    pos_type m_cur = 0;
};
