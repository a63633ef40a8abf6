/*
 * Loads and saves the player's Settings struct through a per-user native QSettings store, plus one
 * machine-wide read-only value and the scan-order INI file. Two tables pair integer key names with
 * pointers to Settings members, so one loop reads and another writes each group's plain integers;
 * values with rules of their own are handled one by one. Reads go through helpers that fall back
 * to the struct's default when a value is missing or of the wrong type. Every method opens its own
 * short-lived store, so changes are written when that store is synced or destroyed.
 */
#include "settings/core/Settings.h"
#include "settings/core/ScanOrderFile.h"
#include <QFileInfo>
#include <algorithm>
#include <QSettings>
#include <memory>

namespace {

// The store is returned through a unique_ptr because QSettings, a QObject, can be neither copied
// nor moved; it is destroyed, and pending writes flushed, when the pointer goes out of scope.
std::unique_ptr<QSettings> userStore()
{
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
    // The per-user store never falls back to machine-wide values.
    s->setFallbacksEnabled(false);
    return s;
}

// Pairs a key name with a pointer to the int member it fills, so load uses out.*member and save
// uses in.*member on the same entry.
struct IntValue {
    const char* name;
    int Settings::*member;
};

// "Settings" integers in the order they are read and written. "Size",
// "TransparencyLevel", "Volume Setting", "Last Song Played", "ListEditorSize"
// and "Drop Shadow For Skins" have rules of their own and are handled apart.
const IntValue kSettingsInts[] = {
    {"UseTheme", &Settings::useTheme},
    {"Random", &Settings::random},
    {"Editor Random", &Settings::editorRandom},
    {"PlayAll", &Settings::playAll},
    {"Replace On Drop", &Settings::replaceOnDrop},
    {"PlayerTransparent", &Settings::playerTransparent},
    {"Always On Top", &Settings::alwaysOnTop},
    {"Loop Playlist", &Settings::loopPlaylist},
    {"ToolTips", &Settings::toolTips},
    {"Allow M4a", &Settings::allowM4a},
    {"SplashScreen", &Settings::splashScreen},
    {"x1", &Settings::x1},
    {"x2", &Settings::x2},
    {"CounterAscending", &Settings::counterAscending},
    {"CounterAscending2", &Settings::counterAscending2},
    {"ListEditorPlayAll", &Settings::listEditorPlayAll},
    {"TransparentSW", &Settings::transparentSW},
    {"Song Animations", &Settings::songAnimations},
    {"Grayscale Filter", &Settings::grayscaleFilter},
    {"No Move Off Screen", &Settings::noMoveOffScreen},
    {"AcSize", &Settings::acSize},
    {"AcOnTop", &Settings::acOnTop},
    {"Check missing files", &Settings::checkMissingFiles},
    {"IncMp3", &Settings::incMp3},
    {"IncMp2", &Settings::incMp2},
    {"IncWma", &Settings::incWma},
    {"IncWav", &Settings::incWav},
    {"Auto Hide Recent List", &Settings::autoHideRecentList},
    {"AC Show album info", &Settings::acShowAlbumInfo},
    {"Selected View", &Settings::selectedView},
    {"Scroll To View", &Settings::scrollToView},
    {"Page Automatically", &Settings::pageAutomatically},
    {"Auto Page Player Playlist", &Settings::autoPagePlayerPlaylist},
    {"Always Show Selection", &Settings::alwaysShowSelection},
    {"AutoUpdateWkiOnSongChange", &Settings::autoUpdateWikiOnSongChange},
    {"Use Built In Browser", &Settings::useBuiltInBrowser},
    {"Save Reminders", &Settings::saveReminders},
    {"Tray Notifications", &Settings::trayNotifications},
    {"Default Skin Colors", &Settings::defaultSkinColors},
    {"Gradient SD Background", &Settings::gradientSDBackground},
    {"Search Path Option", &Settings::searchPathOption},
    {"Cs1", &Settings::cs1},
};

// These peak-meter integers live under "Peak Meter Settings" and are read and written only when
// the meters are available.
const IntValue kPeakInts[] = {
    {"Level_Meter", &Settings::levelMeter},
    {"Peak_Direction", &Settings::peakDirection},
    {"GrayScale Peak Meters", &Settings::grayScalePeakMeters},
    {"PeakTColor", &Settings::peakTColor},
    {"Gradient Fill Peaks", &Settings::gradientFillPeaks},
    {"Gradient Meter Background", &Settings::gradientMeterBackground},
    {"Dual L R Meters", &Settings::dualLRMeters},
    {"Ambient Peak Background", &Settings::ambientPeakBackground},
    {"Blended Peaks", &Settings::blendedPeaks},
    {"Rounded Peak Meters", &Settings::roundedPeakMeters},
    {"Hollow Rounded Peak Meters", &Settings::hollowRoundedPeakMeters},
    {"Full Peak Context Menu", &Settings::fullPeakContextMenu},
    {"Peak Channel Text", &Settings::peakChannelText},
    {"Ambient Bak No Meters", &Settings::ambientBakNoMeters},
    {"3D Chrome Neon Peaks", &Settings::chromeNeonPeaks3D},
    {"Small Vertical Peaks", &Settings::smallVerticalPeaks},
    {"Always Show Vertical Peeks", &Settings::alwaysShowVerticalPeeks},
    {"Show Falloff", &Settings::showFalloff},
    {"Meters Show Output Volume", &Settings::metersShowOutputVolume},
};

// An integer value, or the default when it is missing or not a number.
int intOf(QSettings& s, const QString& key, int def)
{
    const QVariant v = s.value(key);
    if (!v.isValid())
        return def;
    bool ok = false;
    // toLongLong accepts both numbers and numeric text, while text like "abc" sets ok to false and
    // yields the default.
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        return def;
    // Truncation to 32 bits makes a stored 4294967295 read as -1 and 2147483648 read as
    // -2147483648.
    return static_cast<int>(static_cast<qint32>(n));   // a 32-bit value, as stored
}

quint32 colorOf(QSettings& s, const QString& key, quint32 def)
{
    // Colours round-trip through int: 0x80000000 becomes int -2147483648 and casts back to
    // 0x80000000, so the bit pattern is kept.
    return static_cast<quint32>(intOf(s, key, static_cast<int>(def)));
}

QString stringOf(QSettings& s, const QString& key, const QString& def = QString())
{
    const QVariant v = s.value(key);
    // A binary value is never turned into text; the default is returned instead.
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray)
        return def;
    // A hand-edited text with commas reads back as a list.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QByteArray binaryOf(QSettings& s, const QString& key)
{
    const QVariant v = s.value(key);
    // Anything not stored as binary, including a missing key, gives an empty array, which the
    // callers treat as no placement record.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QString nonEmptyOr(const QString& value, const QString& def)
{
    return value.isEmpty() ? def : value;
}

// Only an existing regular file counts; a directory of that name returns false.
bool isExistingFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

} // namespace

QString Settings::themeFolder() const
{
    // Either separator counts, whichever comes last: "C:\Skins\Black.skn" gives "C:\Skins\", and a
    // bare file name gives -1 from both searches and so an empty string.
    const qsizetype cut = std::max(theme.lastIndexOf(QLatin1Char('\\')), theme.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : theme.left(cut + 1);
}

int SettingsStore::clampTransparency(int level)
{
    return std::clamp(level, 0, 50);
}

// For example, 1500 reads as 1000, and 0 or -5 read as 800, the default.
int SettingsStore::clampVolumeOnRead(int volume)
{
    if (volume > 1000)
        return 1000;
    if (volume <= 0)
        return 800;
    return volume;
}

Settings SettingsStore::load(bool startedWithArgument, bool metersAvailable, bool systemDropShadow)
{
    Settings out;
    // def holds the struct's initial values and supplies the fallback for every key read below.
    const Settings def;
    auto store = userStore();
    QSettings& s = *store;

    s.beginGroup(kSettings);
    // After a start with a file argument the stored playlist is not read, so lastPlaylist stays
    // empty.
    if (!startedWithArgument)
        out.lastPlaylist = stringOf(s, QStringLiteral("Last Playlist"));
    out.searchFolder = stringOf(s, QStringLiteral("Search Folder"));
    // An empty or missing skin, theme or song window skin falls back to its default name, while
    // the other strings may stay empty.
    out.skin = nonEmptyOr(stringOf(s, QStringLiteral("Skin")), def.skin);
    out.theme = nonEmptyOr(stringOf(s, QStringLiteral("Theme")), def.theme);
    out.font = stringOf(s, QStringLiteral("Font"));
    out.songWindowSkin = nonEmptyOr(stringOf(s, QStringLiteral("SongWindowSkin")), def.songWindowSkin);
    for (const IntValue& v : kSettingsInts)
        out.*v.member = intOf(s, QLatin1String(v.name), def.*v.member);
    out.lastSongPlayed = intOf(s, QStringLiteral("Last Song Played"), def.lastSongPlayed);
    out.transparencyLevel = clampTransparency(intOf(s, QStringLiteral("TransparencyLevel"), def.transparencyLevel));
    out.volumeSetting = clampVolumeOnRead(intOf(s, QStringLiteral("Volume Setting"), def.volumeSetting));
    out.size = intOf(s, QStringLiteral("Size"), def.size);
    out.listEditorSize = intOf(s, QStringLiteral("ListEditorSize"), def.listEditorSize);
    out.externSkinPath = stringOf(s, QStringLiteral("ExternSkinPath"));
    // When the system shows no drop shadows, the stored value is ignored and the option is forced
    // to 0.
    out.dropShadowForSkins = systemDropShadow
        ? intOf(s, QStringLiteral("Drop Shadow For Skins"), def.dropShadowForSkins) : 0;
    out.updateCheck = stringOf(s, QStringLiteral("Update Check"));
    out.cs = stringOf(s, QStringLiteral("Cs"));
    out.playerFontName = stringOf(s, QStringLiteral("PlayerFont-Name"));
    out.playerFontDesc = stringOf(s, QStringLiteral("PlayerFont-Desc"));
    out.playerSDFontName = stringOf(s, QStringLiteral("PlayerSDFont-Name"));
    out.playerSDFontDesc = stringOf(s, QStringLiteral("PlayerSDFont-Desc"));
    s.endGroup();

    s.beginGroup(kCustomColors);
    out.backgroundColorPL = colorOf(s, QStringLiteral("BackgroundColorPL"), def.backgroundColorPL);
    out.fontColorPL = colorOf(s, QStringLiteral("FontColorPL"), def.fontColorPL);
    out.fontColorSD = colorOf(s, QStringLiteral("FontColorSD"), def.fontColorSD);
    // Without meters, the level meter colour and the whole peak group keep their defaults.
    if (metersAvailable)
        out.levelMeterColor = colorOf(s, QStringLiteral("LevelMeterColor"), def.levelMeterColor);
    s.endGroup();

    if (metersAvailable) {
        s.beginGroup(kPeakMeter);
        for (const IntValue& v : kPeakInts)
            out.*v.member = intOf(s, QLatin1String(v.name), def.*v.member);
        // Any stored value other than exactly 1, such as 2, reads as false.
        out.showGrid = intOf(s, QStringLiteral("Show Grid"), 1) == 1;
        s.endGroup();
    }

    s.beginGroup(kMainFrame);
    out.window1WP = binaryOf(s, QStringLiteral("Window1WP"));
    out.window3WP = binaryOf(s, QStringLiteral("Window3WP"));
    out.windowACWP = binaryOf(s, QStringLiteral("WindowACWP"));
    s.endGroup();

    out.searchPaths = ScanOrderFile::load();
    // An empty search folder takes the first scan-order path, but only when that path is an
    // existing directory.
    if (out.searchFolder.isEmpty() && !out.searchPaths.isEmpty() && QFileInfo(out.searchPaths.first()).isDir())
        out.searchFolder = out.searchPaths.first();

    // The custom colours and the install folder come from stores opened by their own methods.
    out.customColors = loadCustomColors();
    out.installData = installData();
    return out;
}

void SettingsStore::save(const Settings& in, bool metersAvailable, const QString& editorSavedPlaylist)
{
    auto store = userStore();
    QSettings& s = *store;

    s.beginGroup(kSettings);
    s.setValue(QStringLiteral("Size"), in.size);
    s.endGroup();

    if (metersAvailable) {
        s.beginGroup(kPeakMeter);
        for (const IntValue& v : kPeakInts)
            s.setValue(QLatin1String(v.name), in.*v.member);
        s.setValue(QStringLiteral("Show Grid"), in.showGrid ? 1 : 0);
        s.endGroup();
        s.beginGroup(kCustomColors);
        s.setValue(QStringLiteral("LevelMeterColor"), static_cast<int>(in.levelMeterColor));
        s.endGroup();
    }

    s.beginGroup(kSettings);
    // A playlist that no longer exists is not remembered; with none open, the
    // playlist the editor saved last takes its place.
    const QString playlist = in.lastPlaylist.isEmpty() ? editorSavedPlaylist : in.lastPlaylist;
    // The key is written only when the chosen path names an existing file; otherwise the stored
    // value is left as it was, not removed.
    if (isExistingFile(playlist))
        s.setValue(QStringLiteral("Last Playlist"), playlist);
    // "Search Folder", "Update Check", "Cs" and the fonts are written by the
    // windows that change them, the moment they change.
    s.setValue(QStringLiteral("Skin"), in.skin);
    s.setValue(QStringLiteral("Theme"), in.theme);
    if (!in.font.isEmpty())
        s.setValue(QStringLiteral("Font"), in.font);
    // The "Christmas" song window skin is never stored, so whatever skin was stored before stays
    // for the next run.
    if (in.songWindowSkin != QLatin1String("Christmas"))
        s.setValue(QStringLiteral("SongWindowSkin"), in.songWindowSkin);
    for (const IntValue& v : kSettingsInts)
        s.setValue(QLatin1String(v.name), in.*v.member);
    // The song index is written only when a playlist is current and the index is positive;
    // otherwise the earlier stored index stays.
    if (!in.lastPlaylist.isEmpty() && in.lastSongPlayed > 0)
        s.setValue(QStringLiteral("Last Song Played"), in.lastSongPlayed);
    // The level is clamped again before writing, so values outside 0..50 are stored as 0 or 50;
    // the volume is written as it is and limited only when read.
    s.setValue(QStringLiteral("TransparencyLevel"), clampTransparency(in.transparencyLevel));
    s.setValue(QStringLiteral("Volume Setting"), in.volumeSetting);
    // A zero list editor size and an empty external skin path are skipped, leaving any earlier
    // stored value.
    if (in.listEditorSize != 0)
        s.setValue(QStringLiteral("ListEditorSize"), in.listEditorSize);
    if (!in.externSkinPath.isEmpty())
        s.setValue(QStringLiteral("ExternSkinPath"), in.externSkinPath);
    s.setValue(QStringLiteral("Drop Shadow For Skins"), in.dropShadowForSkins);
    s.endGroup();

    s.beginGroup(kCustomColors);
    s.setValue(QStringLiteral("BackgroundColorPL"), static_cast<int>(in.backgroundColorPL));
    s.setValue(QStringLiteral("FontColorPL"), static_cast<int>(in.fontColorPL));
    s.setValue(QStringLiteral("FontColorSD"), static_cast<int>(in.fontColorSD));
    s.endGroup();

    s.beginGroup(kMainFrame);
    // Empty placement records are skipped, so a window that was not open keeps its last stored
    // placement.
    if (!in.window1WP.isEmpty())
        s.setValue(QStringLiteral("Window1WP"), in.window1WP);
    if (!in.window3WP.isEmpty())
        s.setValue(QStringLiteral("Window3WP"), in.window3WP);
    if (!in.windowACWP.isEmpty())
        s.setValue(QStringLiteral("WindowACWP"), in.windowACWP);
    s.endGroup();
    s.sync();   // write failures are ignored

    // The scan-order paths go to their own INI file after the per-user store has been synced.
    ScanOrderFile::save(in.searchPaths);
}

std::array<quint32, 16> SettingsStore::loadCustomColors()
{
    // Every slot is set in the loop, so the array needs no initialiser.
    std::array<quint32, 16> colors;
    auto store = userStore();
    store->beginGroup(kCustomColors);
    // A missing key reads as white, which matches saveCustomColors deleting white entries instead
    // of storing them; together the two round-trip all 16 slots.
    for (int i = 0; i < 16; ++i)
        colors[i] = colorOf(*store, QString::number(i), kWhite);
    return colors;
}

void SettingsStore::saveCustomColors(const std::array<quint32, 16>& colors)
{
    auto store = userStore();
    store->beginGroup(kCustomColors);
    for (int i = 0; i < 16; ++i) {
        if (colors[i] == kWhite)
            store->remove(QString::number(i));
        else
            store->setValue(QString::number(i), static_cast<int>(colors[i]));
    }
}

QString SettingsStore::installData()
{
    // Only this store uses the machine-wide scope, and it is only read.
    QSettings machine(QSettings::NativeFormat, QSettings::SystemScope,
                      QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
    machine.beginGroup(kInstallSection);
    // The limit is counted in UTF-8 bytes: 200 characters that take 2 bytes each make 400 bytes,
    // and the method then returns empty.
    const QString value = stringOf(machine, kInstallData);
    // A value longer than the reader's buffer is treated as missing: a cut
    // path would name some other folder.
    if (value.toUtf8().size() > kInstallDataMaxBytes)
        return QString();
    return value;
}

// Each single-value helper opens a fresh store and enters the section; the store is destroyed on
// return, which also writes any pending change.
int SettingsStore::readInt(const QString& section, const QString& name, int defaultValue)
{
    auto store = userStore();
    store->beginGroup(section);
    return intOf(*store, name, defaultValue);
}

// There is no explicit sync; the value is written when the store is destroyed at the end of the
// call.
void SettingsStore::writeInt(const QString& section, const QString& name, int value)
{
    auto store = userStore();
    store->beginGroup(section);
    store->setValue(name, value);
}

QString SettingsStore::readString(const QString& section, const QString& name, const QString& defaultValue)
{
    auto store = userStore();
    store->beginGroup(section);
    return stringOf(*store, name, defaultValue);
}

void SettingsStore::writeString(const QString& section, const QString& name, const QString& value)
{
    auto store = userStore();
    store->beginGroup(section);
    store->setValue(name, value);
}

QByteArray SettingsStore::readBinary(const QString& section, const QString& name)
{
    auto store = userStore();
    store->beginGroup(section);
    return binaryOf(*store, name);
}

void SettingsStore::writeBinary(const QString& section, const QString& name, const QByteArray& value)
{
    auto store = userStore();
    store->beginGroup(section);
    store->setValue(name, value);
}

// The check looks for the key inside the given section only.
bool SettingsStore::contains(const QString& section, const QString& name)
{
    auto store = userStore();
    store->beginGroup(section);
    return store->contains(name);
}

void SettingsStore::remove(const QString& section, const QString& name)
{
    auto store = userStore();
    store->beginGroup(section);
    store->remove(name);
}
