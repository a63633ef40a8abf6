/*
 * Opens one song for tag reading. The constructor counts the open for the calling thread, checks
 * the file's ID3v2 tags with Id3v2Scan, and links id3lib's ID3_Tag through an Id3WindowReader. The
 * reader covers the whole file when the scan lets id3lib parse the tag, and starts behind the tag
 * otherwise. Text and picture reads use the scan's own frames when its verdict is Ok but id3lib
 * must not parse them, and id3lib otherwise; mpegFacts comes only from id3lib. Every id3lib call
 * sits in a try block, and any exception reads as no tag, no frame or no facts.
 */
#include "tags/core/Id3File.h"
#include "tags/core/Id3Text.h"
#include "tags/core/Id3WindowReader.h"
#include "tags/core/RegularFile.h"
#include <QFile>
#include <id3/tag.h>

namespace {

struct TextFrame {
    ID3_FrameID id3lib;
    const char* id;
};

// Maps each Text value to id3lib's frame id and to the four-letter id Id3v2Scan stores. A value
// outside the enum gives ID3FID_NOFRAME and an empty id.
TextFrame frameOf(Id3File::Text which)
{
    switch (which) {
    case Id3File::Text::Title: return {ID3FID_TITLE, "TIT2"};
    case Id3File::Text::Artist: return {ID3FID_LEADARTIST, "TPE1"};
    case Id3File::Text::Composer: return {ID3FID_COMPOSER, "TCOM"};
    case Id3File::Text::Album: return {ID3FID_ALBUM, "TALB"};
    case Id3File::Text::Track: return {ID3FID_TRACKNUM, "TRCK"};
    case Id3File::Text::Year: return {ID3FID_YEAR, "TYER"};
    case Id3File::Text::Publisher: return {ID3FID_PUBLISHER, "TPUB"};
    case Id3File::Text::Comment: return {ID3FID_COMMENT, "COMM"};
    case Id3File::Text::EncodedBy: return {ID3FID_ENCODEDBY, "TENC"};
    }
    return {ID3FID_NOFRAME, ""};
}

// Each thread has its own count, starting at zero, raised once per Id3File constructed on it.
thread_local int t_opens = 0;

} // namespace

int Id3File::opensOnThisThread()
{
    return t_opens;
}

Id3File::Id3File(const QString& path)
{
    // Counted before any check, so a path that is not a regular file or fails to open still counts
    // as an open.
    ++t_opens;
    QFile file;
    if (!RegularFile::open(file, path))
        return;
    m_fileSize = file.size();
    // The scan seeks on its own, so the position after opening does not matter. The file is closed
    // before the reader opens the path again.
    m_scan = Id3v2Scan::scan(file);
    file.close();
    // A Malformed tag leaves m_tag null, so mpegFacts gives nothing as well, not only the text and
    // picture.
    if (m_scan.verdict() == Id3v2Scan::Verdict::Malformed)
        return;
    // id3lib is old C++: whatever it throws stays here.
    try {
        m_tag = std::make_unique<ID3_Tag>();
        // A tag id3lib must not parse stays behind the reader's window: id3lib
        // still reads the audio's header facts and an ID3v1 tag.
        const bool whole = m_scan.id3libCanParse();
        // Example: a 2.4 tag of 4,096 bytes gives offset 4096, so id3lib's position 0 is the
        // file's byte 4096 and the audio comes first. For NoTag or a plain 2.3 tag the offset is
        // 0.
        Id3WindowReader reader(path, whole ? 0 : m_scan.tagBytes());
        if (reader.isOpen())
            m_tag->Link(reader, whole ? ID3TT_ID3V1 | ID3TT_ID3V2 : ID3TT_ID3V1);
        else
            m_tag.reset();
    } catch (...) {
        // Any exception, whether in construction or in Link, drops the tag, so later calls see no
        // tag object.
        m_tag.reset();
    }
}

Id3File::~Id3File()
{
    try {
        // Reset inside a try because a destructor is implicitly noexcept: an exception from id3lib
        // leaving it would end the program.
        m_tag.reset();
    } catch (...) {
    }
}

QString Id3File::id3libText(Text which) const
{
    if (!m_tag)
        return {};
    try {
        const ID3_Frame* frame = m_tag->Find(frameOf(which).id3lib);
        if (!frame)
            return {};
        const ID3_Field* field = frame->GetField(ID3FN_TEXT);
        if (!field)
            return {};
        // id3lib keeps the text's bytes as read; its character accessors swap
        // UTF-16 and give nothing for UTF-8, so we decode the bytes ourselves.
        switch (field->GetEncoding()) {
        // Encoding 0 makes decode stop at the first zero byte, and Size() bounds the view.
        case ID3TE_ISO8859_1: {
            const char* raw = field->GetRawText();
            return raw ? Id3Text::decode(0, QByteArrayView(raw, qsizetype(field->Size()))) : QString();
        }
        case ID3TE_UTF16: {
            // Stored big-endian once a byte-order mark was seen, as found otherwise.
            const auto* raw = reinterpret_cast<const char*>(field->GetRawUnicodeText());
            // Passing 1 makes decode honour a byte-order mark if there is one, and guess the order
            // from where the zero bytes fall if there is none.
            return raw ? Id3Text::decode(1, QByteArrayView(raw, qsizetype(field->Size()))) : QString();
        }
        default:
            // UTF-16BE and UTF-8 have no accessor in id3lib: take the frame's
            // own bytes from our scan of the tag.
            return m_scan.text(frameOf(which).id);
        }
    } catch (...) {
        return {};
    }
}

bool Id3File::scanHasFrames() const
{
    // True only for a well-formed tag that id3lib must not parse, such as a 2.4 tag or one with
    // flags, padding bytes or frames kept from id3lib. NoTag and plain 2.2 or 2.3 tags go to
    // id3lib, and a Malformed tag goes nowhere.
    return m_scan.verdict() == Id3v2Scan::Verdict::Ok && !m_scan.id3libCanParse();
}

QString Id3File::text(Text which) const
{
    if (scanHasFrames()) {
        const QString own = m_scan.text(frameOf(which).id).trimmed();
        // An existing frame with blank text is still the answer. Only a missing frame falls
        // through to id3lib, which in this case was linked to the ID3v1 tag alone.
        if (!own.isEmpty() || m_scan.find(frameOf(which).id))
            return own;
    }
    return id3libText(which).trimmed();
}

// Uses the scan's first APIC frame when the scan holds the frames. Otherwise it copies the whole
// data field of id3lib's first picture frame.
QByteArray Id3File::pictureData() const
{
    if (scanHasFrames())
        return m_scan.pictureData();
    if (!m_tag)
        return {};
    try {
        const ID3_Frame* frame = m_tag->Find(ID3FID_PICTURE);
        if (!frame || !frame->Contains(ID3FN_DATA))
            return {};
        const ID3_Field* data = frame->GetField(ID3FN_DATA);
        if (!data || !data->GetRawBinary())
            return {};
        return QByteArray(reinterpret_cast<const char*>(data->GetRawBinary()), qsizetype(data->Size()));
    } catch (...) {
        return {};
    }
}

bool Id3File::hasPicture() const
{
    return !pictureData().isEmpty();
}

// id3lib reads the header facts in both link modes, so a 2.4 song still gets them. With no tag
// object there are none.
std::optional<MpegFacts> Id3File::mpegFacts() const
{
    if (!m_tag)
        return std::nullopt;
    try {
        const Mp3_Headerinfo* info = m_tag->GetMp3HeaderInfo();
        if (!info)
            return std::nullopt;
        MpegFacts facts;
        switch (info->layer) {
        case MPEGLAYER_III: facts.layer = 3; break;
        case MPEGLAYER_II: facts.layer = 2; break;
        case MPEGLAYER_I: facts.layer = 1; break;
        default: facts.layer = 0; break;
        }
        // Zero or negative bit rates read 0.
        facts.bitRate = info->bitrate > 0 ? int(info->bitrate) : 0;
        // Each value is capped before the cast to int so a damaged header cannot wrap to a
        // negative number. Example: a frequency of 4,000,000,000 reads 10,000,000.
        facts.variableBitRate = int(qMin<quint32>(info->vbr_bitrate, 100000000u));
        facts.frequency = int(qMin<quint32>(info->frequency, 10000000u));
        facts.seconds = int(qMin<quint32>(info->time, 100000000u));
        return facts;
    } catch (...) {
        return std::nullopt;
    }
}
