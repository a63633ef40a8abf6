/*
 * parse splits each table line into its text and its trailing style code. tick counts ticks and
 * takes a new line every kTicksPerLine ticks. A picture line holds back the next line until as
 * many ticks as its height have passed, and a picture whose height cannot be had stops the roll
 * for good.
 */
#include "appearance/core/CreditsRoll.h"
#include <iterator>

namespace {

// Each line ends in its style code: \b picture, \t heading, \n red,
// \r script, \f body; an empty line is a gap.
constexpr const char* kLines[] = {
    "BITMAP8\b",
    "",
    "Melodeck\r",
    "",
    "",
    "MP3 - MP2 - WMA - WAV - M4A\n",
    "",
    "",
    "A player for playlists of any size,\f",
    "with an editor that scans whole music folders\f",
    "",
    "Every song, every time\r",
    "",
    "",
    "",
    "BITMAP9\b",
    "",
    "Design and Programming\t",
    "",
    "The Melodeck developers at Harmonvale\f",
    "",
    "Audio Engine\t",
    "",
    "Decoding by FFmpeg, sound through Qt\f",
    "",
    "Playlists and Editor\t",
    "",
    "Lists of tens of thousands of songs, kept in order\f",
    "",
    "Tags and Album Art\t",
    "",
    "Tags read with id3lib, pictures found beside the songs\f",
    "",
    "Level Meters\t",
    "",
    "Bars and lights, thirty frames a second\f",
    "",
    "Skins and Colours\t",
    "",
    "Melodeck Black, Dark, Office2010 and Brushed\f",
    "",
    "Fonts\t",
    "",
    "Kaushan Script, DSEG and Liberation\f",
    "",
    "Toolkit\t",
    "",
    "Built with Qt\f",
    "",
    "Testing\t",
    "",
    "Everyone who ever sent us a bug report\f",
    "",
    "",
    "BITMAP10\b",
    "",
    "Found a Bug?\n",
    "",
    "Please tell us what you did and what you saw,\f",
    "so we can put it right in the next version\f",
    "",
    "Made a Skin?\n",
    "",
    "Send it in and it may ship with the next Melodeck\f",
    "",
    "Harmonvale\t",
    "",
    "Melodeck is made by Harmonvale\f",
    "",
    "",
    "Thank you for listening with Melodeck\r",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
static_assert(std::size(kLines) == 81, "the credits roll has 81 lines");

} // namespace

const QStringList& CreditsRoll::table()
{
    static const QStringList lines = [] {
        QStringList out;
        for (const char* line : kLines)
            out << QString::fromLatin1(line);
        return out;
    }();
    return lines;
}

CreditsRoll::Style CreditsRoll::style(int code)
{
    const QStringList arial{QStringLiteral("Arial")};
    Style s;
    // Code(code) accepts any int; every value other than Heading, Red and Script, Picture and Body
    // included, falls to the default body style.
    switch (Code(code)) {
    case Code::Heading:
        s = {arial, 17, true, false, false, QColor(198, 198, 198)};
        break;
    case Code::Red:
        s = {arial, 21, true, true, false, QColor(255, 0, 0)};
        break;
    case Code::Script:
        // The face's family name follows its file name where the system names it so.
        s = {{QStringLiteral("KaushanScript-Regular"), QStringLiteral("Kaushan Script")}, 23, false, false, true,
             QColor(150, 90, 255)};
        break;
    default:
        s = {arial, 15, false, false, true, QColor(255, 255, 255)};
        break;
    }
    return s;
}

CreditsRoll::Line CreditsRoll::parse(const QString& raw)
{
    Line line;
    if (raw.isEmpty())
        return line;
    // The last character is the code: "Testing\t" gives code 9 and text "Testing". A line holding
    // only a code character becomes a Gap, though its code is kept.
    line.code = raw.back().unicode();
    line.text = raw.chopped(1);
    line.style = style(line.code);
    if (line.text.isEmpty())
        line.kind = Kind::Gap;
    else
        line.kind = line.code == int(Code::Picture) ? Kind::Picture : Kind::Text;
    return line;
}

int CreditsRoll::bitmapNumber(const QString& name)
{
    static const QLatin1String prefix("BITMAP");
    // Returns 0 for names without the exact prefix, for a missing or non-numeric suffix, and for
    // zero or negative numbers; "BITMAP10" gives 10.
    if (!name.startsWith(prefix))
        return 0;
    bool ok = false;
    const int number = name.mid(prefix.size()).toInt(&ok);
    return ok && number > 0 ? number : 0;
}

CreditsRoll::CreditsRoll(QStringList lines) : m_lines(std::move(lines)) {}

CreditsRoll::Tick CreditsRoll::tick(const PictureHeight& pictureHeight)
{
    Tick t;
    if (m_stopped || m_lines.isEmpty())
        return t;
    // A line is taken only when m_ticks is 0, 15, 30 and so on, and only if no picture rows
    // remain. A line due while a picture is still scrolling in waits for the next multiple of 15
    // after the picture finishes.
    if (m_ticks % kTicksPerLine == 0 && m_pictureRowsLeft == 0) {
        m_current = m_next;
        m_next = (m_next + 1) % m_lines.size();
        t.tookLine = true;
        t.line = m_current;
        const Line line = parse(m_lines.at(m_current));
        if (line.kind == Kind::Picture) {
            // A missing callback counts as a picture that cannot be loaded. The roll then stops on
            // this tick with tookLine set but scrolled false, and every later tick returns an
            // empty Tick.
            const int height = pictureHeight ? pictureHeight(line.text) : -1;
            if (height < 0) {
                m_stopped = true;
                return t;
            }
            m_pictureRowsLeft = height;
        }
    }
    ++m_ticks;
    // Each tick shows one more row of a picture scrolling in.
    if (m_pictureRowsLeft > 0)
        --m_pictureRowsLeft;
    t.scrolled = true;
    return t;
}
