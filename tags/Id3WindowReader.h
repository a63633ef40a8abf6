#pragma once
#include <QFile>
#include <id3/reader.h>

// Lets id3lib read a song from a given offset on, so that it sees the audio
// (and any tag at the end) but not an ID3v2 tag it would misread.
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
    QFile m_file;
    qint64 m_offset = 0;
    pos_type m_end = 0;
    pos_type m_cur = 0;
};
