#include "app/ui/MainWindow.h"
#include "app/ui/HoverIcons.h"
#include "app/ui/ListToolsWiring.h"
#include "app/ui/PlaylistWiring.h"
#include "app/core/LayoutRules.h"
#include "settings/core/RecentFileList.h"
#include "app/core/SeasonalGreeting.h"
#include "app/ui/SettingsBinding.h"
#include "app/core/StartupArgument.h"
#include "app/ui/TagsWiring.h"
#include "app/ui/TitleStrip.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/FocusHidingStyle.h"
#include "platform/ui/Prompts.h"
#include "app/ui/PlaybackWiring.h"
#include "platform/core/PlayerDevice.h"
#include "playback/core/PlaybackController.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playback/ui/VolumeControls.h"
#include "playlist/core/ListAreaModel.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/ui/ListToolsPart.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "resources/ResourceArt.h"
#include "settings/ui/WidgetPlacement.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QScreen>
#include <QSizeGrip>
#include <QSlider>
#include <QVariantAnimation>

MainWindow::MainWindow(const QString& startupArgument, bool splashPermission, RecentFileList* recentFiles,
                             QWidget* parent)
    : QDialog(parent),
      m_startupArgument(startupArgument),
      m_splashPermission(splashPermission),
      m_ownRecentFiles(recentFiles ? nullptr : std::make_unique<RecentFileList>()),
      m_recentFiles(recentFiles ? recentFiles : m_ownRecentFiles.get()),
      m_timers([this](int id) { onTimer(id); })
{
    // Constructor defaults: options off, panel hidden, centre text empty,
    // program icon, folders known, no player device yet.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    m_table = DialogTable::load(kDialogId);
    const DialogBuilder builder(m_table);
    m_units = builder.baseUnits();
    builder.build(this, &ToolTipTexts::restingFirstLine);
    setWindowTitle(QStringLiteral("Melodeck"));
    setWindowIcon(ResourceArt::icon(128));
    m_programFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    m_dataFolder = m_programFolder + QStringLiteral("/Data/");
    m_tipState.tipsOn = false;

    m_hover = new HoverIcons(this);
    m_hover->onEnter = [this](int id) { onHoverEnter(id); };
    m_hover->onLeave = [this](int id) { onHoverLeave(id); };
    if (m_ownRecentFiles)
        m_ownRecentFiles->load();
    m_playCursor = new PlayCursor(this);
    m_playlistWiring = std::make_unique<PlaylistWiring>(*this, *m_recentFiles);
    m_playlist = new PlaylistPart(*m_playlistWiring, *m_playCursor, *m_recentFiles, this);
    m_playbackWiring = new PlaybackWiring(*this);
    m_playback = new PlaybackPart(*m_playbackWiring, *m_playCursor, m_settings, nullptr, this);
    m_listToolsWiring = std::make_unique<ListToolsWiring>(*this);
    m_listTools = new ListToolsPart(*m_playlistWiring, *m_listToolsWiring, *m_playlist, this);
    m_playlistWiring->setSearch(&m_listTools->search());
    setSongToolsCondition([this] { return m_playlist->oneSongChosen(); });
    showTitleInStrip();
    followPlaybackAndQueueInTips();
    markUnbuiltButtons();

    if (auto* exit = control<QAbstractButton>(2))
        connect(exit, &QAbstractButton::clicked, this, &MainWindow::onExit);
    // Tooltips that follow an option.
    if (auto* tips = control<QAbstractButton>(1080))
        connect(tips, &QAbstractButton::toggled, this, &MainWindow::setToolTipsEnabled);
    const struct {
        int id;
        bool ToolTipTexts::State::*flag;
        int tip;
    } followers[] = {
        {1017, &ToolTipTexts::State::randomOn, 1076},
        {1022, &ToolTipTexts::State::optionsPanelShown, 1022},
        {1111, &ToolTipTexts::State::splashOn, 1111},
        {1158, &ToolTipTexts::State::transparentOn, 1191},
    };
    for (const auto& f : followers) {
        if (auto* b = control<QAbstractButton>(f.id)) {
            connect(b, &QAbstractButton::toggled, this, [this, f](bool on) {
                m_tipState.*(f.flag) = on;
                refreshToolTip(f.tip);
            });
        }
    }
    if (auto* transparency = control<QSlider>(1191)) {
        connect(transparency, &QSlider::valueChanged, this, [this](int v) {
            m_tipState.transparencyValue = v;
            refreshToolTip(1191);
        });
    }
}

MainWindow::~MainWindow()
{
    m_timers.stopAll();
    // The playlist parts call their hosts until they are gone.
    delete m_listTools;
    m_listTools = nullptr;
    delete m_playlist;
    m_playlist = nullptr;
}

void MainWindow::setTimer(int id, int ms)
{
    m_timers.start(id, ms);
}

void MainWindow::killTimer(int id)
{
    m_timers.stop(id);
}

// ---- Controls ---------------------------------------------------------------

QWidget* MainWindow::control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QWidget* MainWindow::replaceControl(int id, QWidget* replacement)
{
    QWidget* old = control(id);
    if (!old || !replacement || old == replacement)
        return replacement;
    replacement->setParent(this);
    replacement->setObjectName(QString::number(id));
    for (const char* p : {"kind", "caption", "page", "panel"})
        replacement->setProperty(p, old->property(p));
    if (replacement->accessibleName().isEmpty())
        replacement->setAccessibleName(old->accessibleName());
    replacement->setGeometry(old->geometry());
    replacement->setToolTip(old->toolTip());
    replacement->stackUnder(old);
    QWidget::setTabOrder(old, replacement);
    replacement->setVisible(!old->isHidden());
    delete old;
    return replacement;
}

// ---- Timers -------------------------------------------------------------------

// The timer table: id, whether one tick stops it, and the tick's work.
const QList<MainWindow::TimerEntry>& MainWindow::timerTable()
{
    using D = MainWindow;
    static const QList<TimerEntry> table = {
        {8, true, &D::timerHideStatusLine},        {10, true, &D::timerClearTrayNotification},
        {14, true, &D::timerStartupSlide},
        {20, true, &D::timerTextAnimation},        {33, true, &D::timerAutoHideRecent},
        {34, true, &D::timerRefreshTray},          {35, true, &D::timerForegroundMain},
        {36, true, &D::timerForegroundEditor},
        {39, true, &D::timerHideFocusOnce},
        {40, false, &D::timerFeedVerticalMeter},
        {44, true, &D::timerWikiFollow},           {150, false, &D::timerMeterPoll},
    };
    return table;
}

const QList<int>& MainWindow::timerIds()
{
    static const QList<int> ids = [] {
        QList<int> out;
        for (const TimerEntry& t : timerTable())
            out << t.id;
        return out;
    }();
    return ids;
}

bool MainWindow::isOneShotTimer(int id)
{
    for (const TimerEntry& t : timerTable())
        if (t.id == id)
            return t.once;
    return false;
}

void MainWindow::onTimer(int id)
{
    for (const TimerEntry& t : timerTable()) {
        if (t.id != id)
            continue;
        // A one-shot timer stops before its work, so work that arms it again keeps the new period.
        if (t.once)
            killTimer(id);
        (this->*(t.work))();
        return;
    }
    // Ids outside the table are not ours: nothing to do.
}

// Timer work of this window.

void MainWindow::timerHideStatusLine()
{
    if (auto* status = control<QLabel>(1010)) {
        status->hide();
        status->clear();
    }
    if (m_strip)
        m_strip->setTitleShown(true);
    listArea().restoreCentreText();
    for (int id : {1073, 1067, 1068, 1089})
        if (QWidget* w = control(id))
            w->update();
}

void MainWindow::timerStartupSlide()
{
    slideCentreText(listArea().restingCentreText());
}

void MainWindow::timerTextAnimation()
{
    const auto* animations = control<QAbstractButton>(1167);
    const auto* panel = control<QAbstractButton>(1022);
    if (animations && animations->isChecked() && songTitleView() && !(panel && panel->isChecked()))
        slideCentreText(listArea().restingCentreText());
    refreshAlbumPicture();
}

void MainWindow::timerForegroundMain()
{
    raise();
    activateWindow();
    setFocus();
}

void MainWindow::timerHideFocusOnce()
{
    if (m_focusHidden)
        return;
    m_focusHidden = true;
    setProperty(FocusHidingStyle::kProperty, true);
    update();
    for (QWidget* w : findChildren<QWidget*>())
        w->update();
}

// Timer work that belongs to the other parts of the player; each is filled
// in where that part is built.
void MainWindow::timerClearTrayNotification() {} // tray notification
void MainWindow::timerAutoHideRecent() {}        // recent-playlists panel auto hide
void MainWindow::timerRefreshTray() {}           // tray tip and notification
void MainWindow::timerForegroundEditor() {}      // playlist editor to the front
void MainWindow::timerFeedVerticalMeter() {}     // small vertical meter
void MainWindow::timerWikiFollow() {}            // browser follows the artist
void MainWindow::timerMeterPoll() {}             // level meters and bars
void MainWindow::refreshAlbumPicture() { if (m_tags) m_tags->refreshAlbumPicture(); }

// ---- Status and count lines ---------------------------------------------------

void MainWindow::showTransientMessage(const QString& text, int ms)
{
    if (m_recentPanelShown)
        return;
    if (auto* status = control<QLabel>(1010)) {
        status->setText(text);
        status->show();
        status->raise();
    }
    // The message lies over the title strip; its title steps aside meanwhile.
    if (m_strip)
        m_strip->setTitleShown(false);
    setTimer(8, ms);
}

void MainWindow::setCountLine(const QString& text)
{
    if (auto* counts = control<QLabel>(1030))
        counts->setText(text);
}

QString MainWindow::countLine() const
{
    const auto* counts = control<QLabel>(1030);
    return counts ? counts->text() : QString();
}

// ---- Tooltips -------------------------------------------------------------------

void MainWindow::refreshToolTip(int id)
{
    QWidget* w = control(id);
    if (!w)
        return;
    w->setToolTip(ToolTipTexts::text(id, m_tipState));
    // Controls that show no text of their own are named by their tip, which
    // may follow the state (the list in the queue view, the options button).
    if (DialogBuilder::plainCaption(w->property("caption").toString()).trimmed().isEmpty() && w != m_strip) {
        const QString name = ToolTipTexts::accessibleName(id, m_tipState);
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }
}

void MainWindow::refreshToolTips()
{
    for (int id : ToolTipTexts::ids())
        refreshToolTip(id);
}

void MainWindow::setToolTipsEnabled(bool on)
{
    m_tipState.tipsOn = on;
    m_settings.toolTips = on ? 1 : 0;
    if (auto* box = control<QAbstractButton>(1080); box && box->isChecked() != on)
        box->setChecked(on);
    refreshToolTips();
}

// ---- Hover ------------------------------------------------------------------------

void MainWindow::setSongToolsCondition(std::function<bool()> condition)
{
    m_hover->setCondition(std::move(condition));
}

namespace {
bool autoHideOn(const MainWindow* dlg)
{
    const auto* box = dlg->control<QAbstractButton>(1130);
    return box && box->isChecked();
}
}

void MainWindow::onHoverEnter(int button)
{
    switch (button) {
    case 1110: showBalanceText(); break;
    case 1109: showVolumeText(); break;
    case 1268: killTimer(33); break;
    case 1209: case 1130: case 1205:
        if (autoHideOn(this))
            killTimer(33);
        break;
    case 1271: refreshQueueButton(); break;
    case 1174: showOtherViewCounts(); break;
    case 1020: searchHint(true); break;
    default: break;
    }
}

void MainWindow::onHoverLeave(int button)
{
    switch (button) {
    case 1110: m_playlist->refreshCountsLater(100); break;   // counts back
    case 1109:
        m_playback->volume().restoreMuteIcon();
        m_playlist->refreshCountsLater(1);
        break;
    case 1268:
        setTimer(33, 20000);
        refreshRecentList();
        break;
    case 1209: case 1130: case 1205:
        if (autoHideOn(this))
            setTimer(33, 20000);
        break;
    case 1271: refreshQueueButton(); break;
    case 1020: searchHint(false); break;
    default: break;
    }
}

void MainWindow::showBalanceText() { m_playback->volume().showBalanceText(); }   // volume and balance
void MainWindow::showVolumeText() { m_playback->volume().showVolumeText(); }     // volume and balance
void MainWindow::refreshQueueButton() { m_playlist->view().refreshQueueButton(); }     // playlist model
void MainWindow::showOtherViewCounts() {}    // playlist model
void MainWindow::searchHint(bool entering) { m_listTools->searchHint(entering); }   // search
void MainWindow::refreshRecentList() {}      // playlist commands

// ---- Layout and sizing ---------------------------------------------------------------

void MainWindow::applyLayout()
{
    m_layout.apply(this);
}

void MainWindow::recordControl(int id)
{
    m_layout.rerecord(this, id);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    applyLayout();
    if (m_layout.isRecorded())
        updateSizeLimits();
}

void MainWindow::updateSizeLimits()
{
    if (!m_layout.isRecorded())
        return;
    const QWidget* list = control(1001);
    const QSize frameExtra = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    LayoutRules::MinMaxInput in;
    in.recordedMinimum = m_recordedMinimum + frameExtra;
    in.window = size() + frameExtra;
    in.listHeight = list ? list->height() : 0;
    in.optionsPanelShown = optionsPanelShown();
    in.startupFinished = m_startupFinished;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    in.workArea = s ? s->availableGeometry() : QRect();
    const LayoutRules::MinMax mm = LayoutRules::sizeLimits(in);
    setMinimumSize((mm.minimum - frameExtra).expandedTo(QSize(0, 0)));
    if (!in.workArea.isEmpty())
        setMaximumSize((mm.maximum - frameExtra).expandedTo(minimumSize()));
}

void MainWindow::toggleLargeSize()
{
    if (!m_largeSize) {
        m_normalPlacement = geometry();
        const QSize large = LayoutRules::largeSize(maximumSize());
        resize(large.boundedTo(maximumSize()));
        m_largeSize = true;
    } else {
        setGeometry(m_normalPlacement);
        m_largeSize = false;
    }
    applyLayout();
    keepInsideDesktop();
}

void MainWindow::keepInsideDesktop()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frame = frameGeometry();
    const QRect inside = LayoutRules::keepInside(frame, s->availableGeometry());
    if (inside.topLeft() != frame.topLeft())
        move(inside.topLeft());
}

bool MainWindow::event(QEvent* event)
{
    // Where the platform reports caption double clicks (Windows).
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        toggleLargeSize();
        return true;
    }
    return QDialog::event(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Window managers maximise on a caption double click (or the maximise
    // button); the window answers with its own large-size toggle instead.
    if (event->type() == QEvent::WindowStateChange && m_initialised && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(this, [this] {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            toggleLargeSize();
        }, Qt::QueuedConnection);
    }
}

// ---- State ------------------------------------------------------------------------------

bool MainWindow::optionsPanelShown() const
{
    const auto* box = control<QAbstractButton>(1022);
    return box && box->isChecked();
}

ListAreaModel& MainWindow::listArea() const
{
    return m_playlist->view().listArea();
}

bool MainWindow::songTitleView() const
{
    return listArea().songTitleView();
}

void MainWindow::setSongTitleView(bool on)
{
    listArea().setSongTitleView(on);
}

QString MainWindow::displayTitle() const
{
    return listArea().displayTitle();
}

void MainWindow::setDisplayTitle(const QString& title)
{
    listArea().setDisplayTitle(title);
}

void MainWindow::showTitleInStrip()
{
    // The title strip shows the title line's text over its picture.
    m_strip = new TitleStrip;
    replaceControl(1073, m_strip);
    m_strip->setRestingName(ToolTipTexts::restingFirstLine(1073));
    m_strip->setTitle(listArea().titleLine());
    connect(&listArea(), &ListAreaModel::titleLineChanged, m_strip, &TitleStrip::setTitle);
    // Transient messages stand out on the dark strip.
    if (auto* status = control<QLabel>(1010)) {
        QPalette pal = status->palette();
        pal.setColor(QPalette::WindowText, QColor(100, 255, 255));
        status->setPalette(pal);
    }
}

void MainWindow::followPlaybackAndQueueInTips()
{
    // The list's tip and the vertical meter's tip depend on whether a song
    // plays; the list's tip also on whether it shows the queue.
    connect(&m_playback->controller(), &PlaybackController::stateChanged, this, [this](PlayState state) {
        m_tipState.playing = state == PlayState::Playing;
        refreshToolTip(1001);
        refreshToolTip(1248);
    });
    PlaylistModel& model = m_playlist->model();
    connect(&model, &PlaylistModel::viewChanged, this, [this, &model] {
        m_tipState.queueView = model.queueViewShown();
        refreshToolTip(1001);
    });
}

void MainWindow::markUnbuiltButtons()
{
    // Until their windows and panels are built, these buttons say so rather
    // than look dead. Remove an entry when its window arrives.
    const struct {
        int id;
        const char* text;
    } unbuilt[] = {
        {1040, "The playlist editor is not yet available"},
        {1005, "The About window is not yet available"},
        {1022, "The options panel is not yet available"},
    };
    for (const auto& u : unbuilt) {
        auto* b = control<QAbstractButton>(u.id);
        if (!b)
            continue;
        const QString text = QString::fromLatin1(u.text);
        connect(b, &QAbstractButton::clicked, this, [this, b, text] {
            if (b->isCheckable())
                b->setChecked(false);   // nothing opened: the button does not stay pushed
            showTransientMessage(text);
        });
    }
}

void MainWindow::slideCentreText(const QString& text)
{
    auto* centre = control<QLabel>(1023);
    if (!centre)
        return;
    listArea().setCentreText(text);
    auto* slide = centre->findChild<QVariantAnimation*>(QStringLiteral("slide"));
    if (!slide) {
        slide = new QVariantAnimation(centre);
        slide->setObjectName(QStringLiteral("slide"));
        slide->setDuration(450);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        connect(slide, &QVariantAnimation::valueChanged, centre, [centre](const QVariant& v) {
            centre->setContentsMargins(v.toInt(), 0, 0, 0);
        });
    }
    slide->stop();
    slide->setStartValue(centre->width());
    slide->setEndValue(0);
    slide->start();
}

// ---- Start-up ------------------------------------------------------------------------------

void MainWindow::setVisible(bool visible)
{
    if (visible && !m_initialised && !m_initialising)
        onInitDialog();
    QDialog::setVisible(visible);
}

void MainWindow::onInitDialog()
{
    if (m_initialised || m_initialising)
        return;
    m_initialising = true;
    initFrameworkAndFolderPictures();    // 1
    initListAndProgressBar();            // 2
    createSkinEngine();                  // 3
    initMetersAndSections();             // 4
    hideStartupControlsAndSetIcons();    // 5
    recordLayoutAndCreateGrip();         // 6
    setSliderThumbs();                   // 7
    excludeModulesFromSkin();            // 8
    initCaptionSlidersAndFlags();        // 9
    loadDefaultAlbumPictures();          // 10
    checkPlatform();                     // 11
    readSettings();                      // 12
    buildSystemMenu();                   // 13
    applyStartupOptionsAndSplash();      // 14
    loadStripPicture();                  // 15
    applySkinOrCorners();                // 16
    createPlayerDevice();                // 17
    closeLeftoverUpdater();              // 18
    decidePlaylistAndRestorePlacement(); // 19
    setUpMeters();                       // 20
    showSizeGrip();                      // 21
    applyInitialPanelAndView();          // 22
    if (m_startupArgument.isEmpty() && !m_settings.lastPlaylist.isEmpty())
        openLastPlaylist(m_settings.lastPlaylist);   // 23
    resetTransportAndStatus();           // 24
    handleStartupArgument();             // 25
    readRecentPlaylistsAndShow();        // 26
    showSeasonalGreeting();              // 27
    finishStartup();                     // 28
    m_initialising = false;
    m_initialised = true;
}

void MainWindow::initFrameworkAndFolderPictures()
{
    m_folderPictureNames = {
        QStringLiteral("Folder.jpg"), QStringLiteral("Folder.jpeg"), QStringLiteral("Folder.bmp"),
        QStringLiteral("Folder.gif"), QStringLiteral("Folder.png"),  QStringLiteral("Cover.jpg"),
        QStringLiteral("Cover.bmp"),  QStringLiteral("Cover.png"),   QStringLiteral("Cover.gif"),
    };
}

void MainWindow::initListAndProgressBar()
{
    // The list's own event handling is added by the playlist model.
    if (auto* bar = control<QProgressBar>(1056)) {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Highlight, QColor(0x76, 0x76, 0x76));
        bar->setPalette(pal);
    }
}

void MainWindow::createSkinEngine() {}        // skins: create the engine, load "Dark.skn"

void MainWindow::initMetersAndSections() {}   // level meters: peak hold 2 of the vertical meter

void MainWindow::hideStartupControlsAndSetIcons()
{
    setUpdatesEnabled(false);
    for (int id : {1213, 1205, 1207, 1254, 1274, 1208, 1209, 1056})
        if (QWidget* w = control(id))
            w->hide();
    setWindowIcon(ResourceArt::icon(128));
    m_hover->install();
    // Focus cues can be hidden later (timer 39). The style goes on the whole
    // application, so a style chosen later for the program reaches these controls too.
    if (!qobject_cast<FocusHidingStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusHidingStyle(QApplication::style()->name()));
}

void MainWindow::recordLayoutAndCreateGrip()
{
    m_layout.record(this, m_table);
    m_recordedMinimum = size();
    m_grip = new QSizeGrip(this);
    m_grip->setObjectName(QStringLiteral("59936"));
    m_grip->setProperty("kind", QStringLiteral("sizegrip"));
    m_grip->setAccessibleName(QStringLiteral("Size grip"));
    m_grip->hide();
    m_layout.setSizeGrip(m_grip);
    applyLayout();
    updateSizeLimits();
}

// Qt styles size slider handles themselves; fixed-length thumbs have no equivalent.
void MainWindow::setSliderThumbs() {}

// The skin engine's module exclusions name Windows libraries; nothing to exclude here.
void MainWindow::excludeModulesFromSkin() {}

void MainWindow::initCaptionSlidersAndFlags()
{
    setWindowTitle(QStringLiteral("Melodeck"));
    if (auto* volume = control<QSlider>(1092))
        volume->setRange(0, 1000);
    if (auto* balance = control<QSlider>(1269)) {
        balance->setRange(0, 1000);
        balance->setPageStep(500);
        balance->setValue(500);
    }
    if (auto* transparency = control<QSlider>(1191))
        transparency->setRange(0, 50);
    m_counterAscending = true;
    m_largeSize = false;
    m_closing = false;
    m_startupFinished = false;
}

void MainWindow::loadDefaultAlbumPictures()
{
    // The tags part takes picture 1003 and shows the default picture until a song is looked up.
    m_tagsHost = std::make_unique<TagsWiring>(*this);
    m_tags = std::make_unique<TagsPart>(*m_tagsHost);
    // A starting song's title comes from its tags, read on the tags worker.
    connect(m_tags.get(), &TagsPart::songTagsRead, m_playback,
            [this](const QString& path, const TagInfo& info) { m_playback->songTagsRead(path, info.displayTitle); });
    m_tags->lookUpPicture(TagsPart::Which::Selected);
}

void MainWindow::checkPlatform()
{
    // The song title face; the fonts part reads the stored choice later.
    if (QWidget* centre = control(1023)) {
        QFont face(QStringLiteral("Kaushan Script"));
        face.setPixelSize(qRound(28 * logicalDpiY() / 72.0));
        face.setBold(true);
        centre->setFont(face);
        if (auto* label = qobject_cast<QLabel*>(centre))
            label->setWordWrap(true);   // long titles take more lines, not a cut
    }
    // Every platform we run on has a level source and per-program levels.
    m_metersAvailable = true;
    m_coreAudioLevelSource = true;
}

void MainWindow::readSettings()
{
    m_settings = SettingsStore::load(!m_startupArgument.isEmpty(), m_metersAvailable);
    applySettingsToControls();
}

void MainWindow::applySettingsToControls()
{
    SettingsBinding::applyToControls(this, m_settings);
    m_tipState.randomOn = m_settings.random != 0;
    m_tipState.splashOn = m_settings.splashScreen != 0;
    m_tipState.transparentOn = m_settings.playerTransparent != 0;
    m_tipState.transparencyValue = m_settings.transparencyLevel;
    setToolTipsEnabled(m_settings.toolTips != 0);
}

void MainWindow::takeSettingsFromControls()
{
    SettingsBinding::takeFromControls(this, m_settings);
    m_settings.selectedView = songTitleView() ? 1 : 0;
    m_settings.counterAscending = m_playback->transport().readout().ascending() ? 1 : 0;
}

// The desktop's window menu cannot be extended from here; its items are offered by the window behaviours.
void MainWindow::buildSystemMenu() {}

void MainWindow::applyStartupOptionsAndSplash()
{
    applyTransparency();
    // Random and Play All are on their check boxes since step 12.
    if (m_settings.splashScreen && m_splashPermission)
        showSplash();
}

void MainWindow::loadStripPicture()
{
    if (!m_strip)
        return;
    const QPixmap picture(m_dataFolder + QStringLiteral("BottomCenter.bmp"));
    m_strip->setPicture(!picture.isNull() ? picture : ResourceArt::bitmap(183));
}

void MainWindow::applySkinOrCorners()
{
    if (m_settings.useTheme && !m_settings.theme.isEmpty()) {
        applySkin();
        return;
    }
    // Without a skin: the grayscale filter stays off, the corners show bitmap 183.
    for (int id : {1067, 1068})
        if (auto* corner = control<QLabel>(id))
            corner->setPixmap(ResourceArt::bitmap(183));
}

void MainWindow::createPlayerDevice()
{
    setWindowTitle(QStringLiteral("Melodeck"));
    m_playback->attach();
    m_playbackWiring->connectParts();   // transport, volume and the player device
}

void MainWindow::closeLeftoverUpdater() {}   // update check

void MainWindow::decidePlaylistAndRestorePlacement()
{
    decidePlaylistToLoad();
    WidgetPlacement::applyOrCentre(this, m_settings.window1WP);
    readSearchPaths();
}

void MainWindow::setUpMeters() {}   // level meters: vertical meter, timer 40 and its decay timer

void MainWindow::showSizeGrip()
{
    if (m_grip) {
        m_grip->show();
        m_grip->raise();
        applyLayout();
    }
}

void MainWindow::applyInitialPanelAndView()
{
    // The panel starts closed; the list area shows the remembered view.
    setSongTitleView(m_settings.selectedView == 1);
    listArea().restoreCentreText();
    refreshToolTip(1022);
}

void MainWindow::resetTransportAndStatus()
{
    if (auto* play = control<QAbstractButton>(1016))
        play->setText(QStringLiteral("Play"));
    rememberFocusedRow();
    if (auto* status = control<QLabel>(1010))
        status->clear();
}

void MainWindow::handleStartupArgument()
{
    using StartupArgument::Kind;
    Kind kind = StartupArgument::classify(m_startupArgument, m_settings.allowM4a != 0);
    if (kind == Kind::AskM4a) {
        askM4aQuestion();   // Yes switches "Allow M4a" on
        kind = StartupArgument::classify(m_startupArgument, m_settings.allowM4a != 0, true);
    }
    switch (kind) {
    case Kind::Folder:
    case Kind::SingleFile:
        if (auto* status = control<QLabel>(1010))
            status->clear();
        update();
        if (kind == Kind::Folder)
            addStartupFolder(m_startupArgument);
        else
            addStartupFile(m_startupArgument);
        break;
    case Kind::Unsupported:
        Prompts::instance().message(this, StartupArgument::unsupportedCaption(),
                                    StartupArgument::unsupportedText(m_startupArgument));
        break;
    case Kind::BadName:
        refuseStartupName(m_startupArgument);
        break;
    case Kind::Empty:
    case Kind::AskM4a:
    case Kind::RefusedM4a:
        break;
    }
}

void MainWindow::readRecentPlaylistsAndShow()
{
    readRecentPlaylists();
    for (int id : {1144, 1036, 1140, 1081, 1087, 1037})
        if (QWidget* w = control(id))
            w->setEnabled(true);
    setUpdatesEnabled(true);
    QDialog::setVisible(true);
    applyLayout();
    update();
    raise();
    activateWindow();
}

void MainWindow::showSeasonalGreeting()
{
    const QDate today = QDate::currentDate();
    const bool show = SeasonalGreeting::shouldShow(today, !m_startupArgument.isEmpty(), m_settings.cs1);
    if (!SeasonalGreeting::inSeason(today))
        m_settings.cs.clear();
    m_settings.cs1 = SeasonalGreeting::nextShownFlag(today, show, m_settings.cs1);
    if (!show)
        return;
    slideCentreText(SeasonalGreeting::text());
    setTimer(14, 2000);
}

void MainWindow::finishStartup()
{
    const auto* list = control<QListView>(1001);
    if (!list || !list->model() || list->model()->rowCount() == 0)
        m_playlist->refreshListViewLater(10);
    setUpLevelSource();
    m_startupFinished = true;
    applyStayOnTop();
    keepInsideDesktop();
    enablePlaylistButtons();
    updateSizeLimits();
}

// Start-up work of the other parts.
void MainWindow::applySkin() {}                        // skins
void MainWindow::showSplash() {}                       // splash window
void MainWindow::decidePlaylistToLoad() { m_playlist->decidePlaylistToLoad(); }             // playlist commands
void MainWindow::readSearchPaths() {}                  // search paths file
void MainWindow::openLastPlaylist(const QString& path) { m_playlist->openLastPlaylist(path); }   // playlist commands: open without a file dialog
void MainWindow::rememberFocusedRow() {}               // playlist model
void MainWindow::readRecentPlaylists() { m_playlist->readRecentPlaylists(); }              // playlist commands
void MainWindow::setUpLevelSource() {}                 // level meters
void MainWindow::applyStayOnTop() {}                   // window behaviours
void MainWindow::applyTransparency() {}                // window behaviours
void MainWindow::enablePlaylistButtons() { m_playlist->enablePlaylistButtons(); }            // playlist model
void MainWindow::askM4aQuestion() { m_listTools->askM4a(m_startupArgument); }   // adding files: the one-time question; Yes sets allowM4a and box 1078
void MainWindow::addStartupFolder(const QString& path) { m_listTools->addStartupFolder(path); }   // adding files
void MainWindow::addStartupFile(const QString& path) { m_listTools->addStartupFile(path); }     // adding files: add, count, timer 8 (5,000), play
void MainWindow::refuseStartupName(const QString& path) { m_listTools->refuseStartupName(path); }   // adding files: says why nothing was added

// ---- Settings and closing ----------------------------------------------------------------

void MainWindow::saveSettings()
{
    takeSettingsFromControls();
    m_settings.size = width() + height();
    m_settings.window1WP = WidgetPlacement::capture(this).toBytes();
    SettingsStore::save(m_settings, m_metersAvailable);
}

void MainWindow::onExit()
{
    // The exit checks (running workers, open prompts, the save offer) come first once those parts exist.
    closeNow();
}

void MainWindow::closeNow()
{
    if (m_closing)
        return;
    m_closing = true;
    m_timers.stopAll();   // the window's own timers all end with it
    if (m_tags)
        m_tags->shutdown();
    saveSettings();
    m_timers.stopAll();
    done(QDialog::Accepted);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    onExit();
}

// Escape asks before closing (keyboard part); until then it does not close the player.
void MainWindow::reject() {}

// ---- Second start -------------------------------------------------------------------------

void MainWindow::onCopyData(const QString& path)
{
    // Back from the tray or the task bar first.
    if (isHidden())
        show();
    if (isMinimized())
        restoreAndRaise();
    m_listTools->receiveForwarded(path);
}

void MainWindow::restoreAndRaise()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
