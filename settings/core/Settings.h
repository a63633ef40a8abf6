#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>

// Every option the player keeps between runs, with the value it has when
// nothing was stored. Integers mirror check boxes and sliders (0/1 unless
// stated); colours are 0x00BBGGRR.
struct Settings {
    // ---- "Settings" ----
    QString lastPlaylist;              // "Last Playlist"; also the current playlist path
    QString searchFolder;              // "Search Folder" (the editor's default scan folder)
    QString skin = QStringLiteral("Black");                 // "Skin"
    QString theme = QStringLiteral("Melodeck Black.skn");   // "Theme"
    QString font;                      // "Font" (song title window)
    QString songWindowSkin = QStringLiteral("Black");       // "SongWindowSkin"
    int useTheme = 1;                  // "UseTheme"
    int random = 0;                    // "Random"
    int editorRandom = 0;              // "Editor Random"
    int playAll = 1;                   // "PlayAll"
    int lastSongPlayed = 0;            // "Last Song Played"
    int replaceOnDrop = 0;             // "Replace On Drop"
    int playerTransparent = 0;         // "PlayerTransparent"
    int transparencyLevel = 15;        // "TransparencyLevel", 0..50
    int alwaysOnTop = 0;               // "Always On Top"
    int loopPlaylist = 1;              // "Loop Playlist"
    int toolTips = 1;                  // "ToolTips"
    int allowM4a = 0;                  // "Allow M4a"
    int volumeSetting = 800;           // "Volume Setting", 0..1000
    int splashScreen = 1;              // "SplashScreen"
    int size = 0;                      // "Size": main window client width + height
    int x1 = 0;                        // "x1": seasonal lights hidden by the user
    int x2 = 1;                        // "x2": seasonal lights animated
    int counterAscending = 1;          // "CounterAscending"
    int counterAscending2 = 1;         // "CounterAscending2"
    int listEditorPlayAll = 0;         // "ListEditorPlayAll"
    int listEditorSize = 0;            // "ListEditorSize"
    QString externSkinPath;            // "ExternSkinPath"
    int transparentSW = 0;             // "TransparentSW"
    int songAnimations = 0;            // "Song Animations"
    int grayscaleFilter = 0;           // "Grayscale Filter"
    int noMoveOffScreen = 0;           // "No Move Off Screen"
    int acSize = 0;                    // "AcSize"
    int acOnTop = 0;                   // "AcOnTop"
    int checkMissingFiles = 0;         // "Check missing files"
    int incMp3 = 1;                    // "IncMp3"
    int incMp2 = 1;                    // "IncMp2"
    int incWma = 1;                    // "IncWma"
    int incWav = 1;                    // "IncWav"
    int autoHideRecentList = 0;        // "Auto Hide Recent List"
    int acShowAlbumInfo = 1;           // "AC Show album info"
    int selectedView = 0;              // "Selected View"
    int scrollToView = 1;              // "Scroll To View"
    int pageAutomatically = 1;         // "Page Automatically"
    int autoPagePlayerPlaylist = 1;    // "Auto Page Player Playlist"
    int alwaysShowSelection = 1;       // "Always Show Selection"
    int autoUpdateWikiOnSongChange = 0;// "AutoUpdateWkiOnSongChange"
    int useBuiltInBrowser = 1;         // "Use Built In Browser"
    int saveReminders = 1;             // "Save Reminders"
    int trayNotifications = 1;         // "Tray Notifications"
    int defaultSkinColors = 0;         // "Default Skin Colors"
    int gradientSDBackground = 0;      // "Gradient SD Background"
    int dropShadowForSkins = 1;        // "Drop Shadow For Skins"
    int searchPathOption = 1;          // "Search Path Option"
    QStringList searchPaths;           // the scan-order file's folders, default folder first
    QString updateCheck;               // "Update Check" (written by the update check only)
    QString cs;                        // "Cs" (written by the song title window / start-up only)
    int cs1 = 0;                       // "Cs1"
    // Fonts in the "%d:...:%d" form, written by the font chooser only.
    QString playerFontName;            // "PlayerFont-Name"
    QString playerFontDesc;            // "PlayerFont-Desc"
    QString playerSDFontName;          // "PlayerSDFont-Name"
    QString playerSDFontDesc;          // "PlayerSDFont-Desc"

    // ---- "Peak Meter Settings" (only while the level meters are available) ----
    int levelMeter = 1;                // "Level_Meter" (Horizontal Meters)
    int peakDirection = 1;             // "Peak_Direction"
    int grayScalePeakMeters = 0;       // "GrayScale Peak Meters"
    int peakTColor = 0;                // "PeakTColor"
    int gradientFillPeaks = 1;         // "Gradient Fill Peaks"
    int gradientMeterBackground = 1;   // "Gradient Meter Background"
    int dualLRMeters = 1;              // "Dual L R Meters"
    int ambientPeakBackground = 1;     // "Ambient Peak Background"
    int blendedPeaks = 0;              // "Blended Peaks"
    int roundedPeakMeters = 1;         // "Rounded Peak Meters"
    int hollowRoundedPeakMeters = 0;   // "Hollow Rounded Peak Meters"
    int fullPeakContextMenu = 0;       // "Full Peak Context Menu"
    int peakChannelText = 1;           // "Peak Channel Text"
    int ambientBakNoMeters = 0;        // "Ambient Bak No Meters"
    int chromeNeonPeaks3D = 0;         // "3D Chrome Neon Peaks"
    int smallVerticalPeaks = 0;        // "Small Vertical Peaks"
    int alwaysShowVerticalPeeks = 0;   // "Always Show Vertical Peeks"
    int showFalloff = 1;               // "Show Falloff"
    int metersShowOutputVolume = 0;    // "Meters Show Output Volume"
    bool showGrid = true;              // "Show Grid": true only when stored as exactly 1

    // ---- "CustomColors" ----
    quint32 backgroundColorPL = 0x000000;  // "BackgroundColorPL"
    quint32 fontColorPL = 0xDDDDDD;        // "FontColorPL"
    quint32 fontColorSD = 0x00D700;        // "FontColorSD"
    quint32 levelMeterColor = 0x39E600;    // "LevelMeterColor" (meters only)
    std::array<quint32, 16> customColors = {
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};  // "0".."15"

    // ---- "MainFrame" (44-byte placement records; empty = none) ----
    QByteArray window1WP;              // main window
    QByteArray window3WP;              // song title window, written only while it exists
    QByteArray windowACWP;             // album cover view, written only while it exists

    // ---- machine-wide, read only ----
    QString installData;               // "install data": the installation folder

    // The folder part of "Theme" (up to and including the last separator).
    QString themeFolder() const;
};

// The player's store: per-user values (the registry on Windows,
// ~/.config/Harmonvale/Melodeck.conf on Linux) plus one read-only machine value.
class SettingsStore {
public:
    static inline const QString kSettings = QStringLiteral("Settings");
    static inline const QString kPeakMeter = QStringLiteral("Peak Meter Settings");
    static inline const QString kCustomColors = QStringLiteral("CustomColors");
    static inline const QString kMainFrame = QStringLiteral("MainFrame");
    static inline const QString kRecentFileList = QStringLiteral("Recent File List");
    static inline const QString kInstallSection = QStringLiteral("SOFTWARE");
    static inline const QString kInstallData = QStringLiteral("install data");
    static constexpr quint32 kWhite = 0xFFFFFF;
    static constexpr int kInstallDataMaxBytes = 255;

    // Reads every value. "Last Playlist" stays empty when the program was
    // started with a file argument; the meter values keep their defaults when
    // the meters are not available; "Drop Shadow For Skins" is 0 unless the
    // system shows drop shadows.
    static Settings load(bool startedWithArgument, bool metersAvailable, bool systemDropShadow = true);

    // Writes the values the main window owns, with their conditions.
    // `editorSavedPlaylist`: the playlist the editor saved last, written as
    // "Last Playlist" when the current one is empty (pass empty when the
    // default playlist folder is not known).
    static void save(const Settings& s, bool metersAvailable, const QString& editorSavedPlaylist = QString());

    // The chooser's 16 custom colours: white ones are removed, not stored.
    static std::array<quint32, 16> loadCustomColors();
    static void saveCustomColors(const std::array<quint32, 16>& colors);

    // Machine-wide installation folder; empty when missing or too long.
    static QString installData();

    // Single values for the windows that keep their own.
    static int readInt(const QString& section, const QString& name, int defaultValue);
    static void writeInt(const QString& section, const QString& name, int value);
    static QString readString(const QString& section, const QString& name, const QString& defaultValue = QString());
    static void writeString(const QString& section, const QString& name, const QString& value);
    static QByteArray readBinary(const QString& section, const QString& name);
    static void writeBinary(const QString& section, const QString& name, const QByteArray& value);
    static bool contains(const QString& section, const QString& name);
    static void remove(const QString& section, const QString& name);

    // Clamping rules, shared with the sliders.
    static int clampTransparency(int level);
    static int clampVolumeOnRead(int volume);
};
