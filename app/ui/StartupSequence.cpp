/*
 * Runs the main window's start-up once, in a fixed order. Painting is off and some controls are
 * hidden while slider ranges, fonts, settings, skin, playback, meters and placement are set up.
 * Then the last or the given playlist is opened and the recent playlists are read, and only then
 * is painting turned back on and the window shown. Settings are loaded before the steps that read
 * them: skin, strip corners, placement, view, startup argument and greeting. m_started guards
 * against a second run, m_finished is set inside finish, and m_done is set after every step.
 */
#include "app/ui/StartupSequence.h"
#include "appearance/core/ViewFonts.h"
#include "app/core/SeasonalGreeting.h"
#include "app/core/StartupArgument.h"
#include "app/ui/AboutWiring.h"
#include "app/ui/CentreTextSlide.h"
#include "app/ui/HoverIcons.h"
#include "app/ui/MainWindow.h"
#include "app/ui/TitleStrip.h"
#include "app/ui/WindowSizing.h"
#include "app/ui/WindowTimers.h"
#include "appearance/ui/SkinPart.h"
#include "app/ui/WindowToolTips.h"
#include "meters/ui/MetersPart.h"
#include "platform/ui/FocusHidingStyle.h"
#include "platform/ui/Prompts.h"
#include "playback/ui/PlaybackPart.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/ui/PlaylistPart.h"
#include "resources/ResourceArt.h"
#include "settings/ui/WidgetPlacement.h"
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QSlider>

// Stores references only; each object passed in must outlive the sequence.
StartupSequence::StartupSequence(MainWindow& window, WindowSizing& sizing, WindowToolTips& tips, CentreTextSlide& slide,
                                 WindowTimers& timers)
    : m_window(window),
      m_sizing(sizing),
      m_tips(tips),
      m_slide(slide),
      m_timers(timers)
{}

void StartupSequence::run()
{
    // m_started is set before any step, so a call made while a run is in progress returns at once
    // too.
    if (m_started)
        return;
    m_started = true;
    tintProgressBar();
    hideStartupControls();
    m_sizing.recordLayout(m_window.dialogTable());
    // Ranges come before readSettings sets values: under QSlider's default range of 0..99, a
    // stored volume of 800 would be clamped to 99.
    setSliderRanges();
    m_window.createTagsPart();
    setSongTitleFont();
    readSettings();
    m_window.skins().applyAtStart();
    m_window.about().showSplashAtStart();
    loadStripPicture();
    showStripCorners();
    m_window.playback().attach();   // transport, volume and the player device
    m_window.meters().setup();
    restorePlacement();
    m_sizing.showSizeGrip();
    showRememberedView();
    reopenLastPlaylist();
    clearStatus();
    handleStartupArgument();
    readRecentPlaylistsAndShow();
    showSeasonalGreeting();
    finish();
    m_done = true;
}

void StartupSequence::tintProgressBar()
{
    if (auto* bar = m_window.control<QProgressBar>(1056)) {
        QPalette pal = bar->palette();
        // A fixed grey for the bar's filled part.
        pal.setColor(QPalette::Highlight, QColor(0x76, 0x76, 0x76));
        bar->setPalette(pal);
    }
}

void StartupSequence::hideStartupControls()
{
    // Nothing is drawn until the window is complete.
    m_window.setUpdatesEnabled(false);
    // These controls stay hidden through start-up; later code decides when they show.
    for (int id : {1213, 1205, 1207, 1254, 1274, 1208, 1209, 1056})
        if (QWidget* w = m_window.control(id))
            w->hide();
    m_window.hoverIcons()->install();
    // Focus cues can be hidden later. The style goes on the whole application,
    // so a style chosen later for the program reaches these controls too.
    if (!qobject_cast<FocusHidingStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusHidingStyle(QApplication::style()->name()));
}

void StartupSequence::setSliderRanges()
{
    if (auto* volume = m_window.control<QSlider>(1092))
        volume->setRange(0, 1000);
    if (auto* balance = m_window.control<QSlider>(1269)) {
        // Balance runs from 0 to 1000, starts at the middle, 500, and one page step is half the
        // range.
        balance->setRange(0, 1000);
        balance->setPageStep(500);
        balance->setValue(500);
    }
    if (auto* transparency = m_window.control<QSlider>(1191))
        transparency->setRange(0, 50);
}

void StartupSequence::setSongTitleFont()
{
    // The default; the fonts part shows the stored choice once the settings are read.
    QWidget* centre = m_window.control(1023);
    if (!centre)
        return;
    centre->setFont(ViewFonts::toQFont(ViewFonts::defaultFont(ViewFonts::Which::SongTitle, m_window.logicalDpiY())));
    if (auto* label = qobject_cast<QLabel*>(centre))
        label->setWordWrap(true);   // long titles take more lines, not a cut
}

void StartupSequence::readSettings()
{
    // The store is told whether a startup argument was given and whether meters are available. The
    // loaded Settings replaces the whole object in memory before the controls are set from it.
    m_window.settings() = SettingsStore::load(!m_window.startupArgument().isEmpty(), MainWindow::kMetersAvailable);
    m_window.applySettingsToControls();
}

void StartupSequence::loadStripPicture()
{
    auto* strip = m_window.control<TitleStrip>(1073);
    if (!strip)
        return;
    // The file name is joined to dataFolder without adding a separator. A missing or unreadable
    // file gives a null pixmap, and bitmap 183 is used instead.
    const QPixmap picture(m_window.dataFolder() + QStringLiteral("BottomCenter.bmp"));
    strip->setPicture(!picture.isNull() ? picture : ResourceArt::bitmap(183));
}

void StartupSequence::showStripCorners()
{
    // A skin draws its own corners; without one they show bitmap 183.
    const Settings& settings = m_window.settings();
    // Skipped only when useTheme is non-zero and a theme name is set; in every other case corners
    // 1067 and 1068 show bitmap 183.
    if (settings.useTheme && !settings.theme.isEmpty())
        return;
    for (int id : {1067, 1068})
        if (auto* corner = m_window.control<QLabel>(id))
            corner->setPixmap(ResourceArt::bitmap(183));
}

void StartupSequence::restorePlacement()
{
    // The playlist to load is decided before the window's placement is restored or the window
    // centred.
    m_window.playlist().decidePlaylistToLoad();
    WidgetPlacement::applyOrCentre(&m_window, m_window.settings().window1WP);
}

void StartupSequence::showRememberedView()
{
    // The panel starts closed; the list area shows the remembered view.
    m_window.setSongTitleView(m_window.settings().selectedView == 1);
    m_window.listArea().restoreCentreText();
    m_tips.refresh(1022);
}

void StartupSequence::reopenLastPlaylist()
{
    // A start with a file or folder plays that instead.
    const QString& last = m_window.settings().lastPlaylist;
    // Only when no startup argument was given and a last playlist is recorded.
    if (m_window.startupArgument().isEmpty() && !last.isEmpty())
        m_window.playlist().openLastPlaylist(last);
}

void StartupSequence::clearStatus()
{
    if (auto* status = m_window.control<QLabel>(1010))
        status->clear();
}

void StartupSequence::handleStartupArgument()
{
    using StartupArgument::Kind;
    const QString& argument = m_window.startupArgument();
    ListToolsPart& listTools = m_window.listTools();
    // When the answer is needed, the user is asked and the argument is classified again with the
    // allowM4a the answer left and the extra true argument.
    Kind kind = StartupArgument::classify(argument, m_window.settings().allowM4a != 0);
    if (kind == Kind::AskM4a) {
        listTools.askM4a(argument);   // Yes switches "Allow M4a" on
        kind = StartupArgument::classify(argument, m_window.settings().allowM4a != 0, true);
    }
    switch (kind) {
    case Kind::Folder:
    case Kind::SingleFile:
        // The status is cleared again and the window repainted before the file or folder is added.
        clearStatus();
        m_window.update();
        if (kind == Kind::Folder)
            listTools.addStartupFolder(argument);
        else
            listTools.addStartupFile(argument);
        break;
    case Kind::Unsupported:
        Prompts::instance().message(&m_window, StartupArgument::unsupportedCaption(),
                                    StartupArgument::unsupportedText(argument));
        break;
    case Kind::BadName: listTools.refuseStartupName(argument); break;
    case Kind::Empty:
    // No action for these kinds, including an AskM4a or RefusedM4a left by the second
    // classification.
    case Kind::AskM4a:
    case Kind::RefusedM4a: break;
    }
}

void StartupSequence::readRecentPlaylistsAndShow()
{
    m_window.playlist().readRecentPlaylists();
    for (int id : {1144, 1036, 1140, 1081, 1087, 1037})
        if (QWidget* w = m_window.control(id))
            w->setEnabled(true);
    m_window.setUpdatesEnabled(true);
    m_window.setVisible(true);   // the sequence has started, so this only shows the window
    m_sizing.applyLayout();
    m_window.update();
    m_window.raise();
    m_window.activateWindow();
}

void StartupSequence::showSeasonalGreeting()
{
    Settings& settings = m_window.settings();
    const QDate today = QDate::currentDate();
    // show is decided from the cs1 read before the out-of-season reset below.
    const bool show = SeasonalGreeting::shouldShow(today, !m_window.startupArgument().isEmpty(), settings.cs1);
    if (!SeasonalGreeting::inSeason(today)) {
        // The stored "Cs" string is written empty only when the copy in memory is not empty
        // already.
        if (!settings.cs.isEmpty())
            SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Cs"), QString());
        settings.cs.clear();
        // The seasonal lights are shown and animated again next season.
        settings.x1 = 0;
        settings.x2 = 1;
    }
    // cs1 is updated whether or not the greeting is shown this time.
    settings.cs1 = SeasonalGreeting::nextShownFlag(today, show, settings.cs1);
    if (!show)
        return;
    settings.x2 = 1;
    m_slide.slideIn(SeasonalGreeting::text());
    // The startup slide timer is started with 2000 as soon as the text begins sliding in.
    m_timers.start(MainWindowTimer::StartupSlide, 2000);
}

void StartupSequence::finish()
{
    // An empty list is drawn again once the window is up.
    const auto* list = m_window.control<QListView>(1001);
    // Asks for a list refresh, passing 10, when there is no list, no model or the model has no
    // rows.
    if (!list || !list->model() || list->model()->rowCount() == 0)
        m_window.playlist().refreshListViewLater(10);
    m_finished = true;
    // The window is already shown here, so its real frame is kept inside the desktop.
    m_sizing.keepInsideDesktop();
    m_window.playlist().enablePlaylistButtons();
    m_sizing.updateSizeLimits();
}
