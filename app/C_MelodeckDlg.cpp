#include "app/C_MelodeckDlg.h"
#include "app/HoverIcons.h"
#include "app/LayoutRules.h"
#include "settings/RecentFileList.h"
#include "app/SeasonalGreeting.h"
#include "app/SettingsBinding.h"
#include "app/StartupArgument.h"
#include "app/TitleStrip.h"
#include "platform/DialogBuilder.h"
#include "platform/FocusHidingStyle.h"
#include "platform/Prompts.h"
#include "playback/PlaybackPart.h"
#include "playback/Transport.h"
#include "playback/VolumeControls.h"
#include "playlist/ListAreaModel.h"
#include "playlist/ListToolsPart.h"
#include "playlist/PlaylistModel.h"
#include "playlist/PlaylistPart.h"
#include "playlist/PlaylistView.h"
#include "resources/ResourceArt.h"
#include "settings/WidgetPlacement.h"
#include "tags/TagsHost.h"
#include "tags/TagsPart.h"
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

C_MelodeckDlg::C_MelodeckDlg(const QString& startupArgument, bool splashPermission, RecentFileList* recentFiles,
                             QWidget* parent)
    : QDialog(parent),
      m_startupArgument(startupArgument),
      m_splashPermission(splashPermission),
      m_ownRecentFiles(recentFiles ? nullptr : std::make_unique<RecentFileList>()),
      m_recentFiles(recentFiles ? recentFiles : m_ownRecentFiles.get()),
      m_timers([this](int id) { OnTimer(id); })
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
    m_hover->onEnter = [this](int id) { OnHoverEnter(id); };
    m_hover->onLeave = [this](int id) { OnHoverLeave(id); };
    if (m_ownRecentFiles)
        m_ownRecentFiles->load();
    m_playlist = new PlaylistPart(*this, *m_recentFiles);
    m_playback = new PlaybackPart(*this);
    m_listTools = new ListToolsPart(*this, *m_playlist);
    ShowTitleInStrip();
    FollowPlaybackAndQueueInTips();
    MarkUnbuiltButtons();

    if (auto* exit = control<QAbstractButton>(2))
        connect(exit, &QAbstractButton::clicked, this, &C_MelodeckDlg::OnExit);
    // Tooltips that follow an option.
    if (auto* tips = control<QAbstractButton>(1080))
        connect(tips, &QAbstractButton::toggled, this, &C_MelodeckDlg::SetToolTipsEnabled);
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
                RefreshToolTip(f.tip);
            });
        }
    }
    if (auto* transparency = control<QSlider>(1191)) {
        connect(transparency, &QSlider::valueChanged, this, [this](int v) {
            m_tipState.transparencyValue = v;
            RefreshToolTip(1191);
        });
    }
}

namespace {

// What the tags part asks of the window: the list and its songs from the
// playlist, the transport from playback.
class MainTagsHost : public TagsHost {
public:
    explicit MainTagsHost(C_MelodeckDlg& dlg) : m_dlg(dlg) {}
    QWidget* hostWindow() override { return &m_dlg; }
    QWidget* control(int id) const override { return m_dlg.control(id); }
    QWidget* replaceControl(int id, QWidget* replacement) override { return m_dlg.replaceControl(id, replacement); }
    void SetTimer(int id, int ms) override { m_dlg.SetTimer(id, ms); }
    void KillTimer(int id) override { m_dlg.KillTimer(id); }
    Settings& settings() override { return m_dlg.settings(); }
    QString dataFolder() const override { return m_dlg.dataFolder(); }
    void showStatus(const QString& text, int ms) override { m_dlg.ShowTransientMessage(text, ms); }
    void setDisplayTitle(const QString& title) override { m_dlg.SetDisplayTitle(title); }
    void setAlbumDescription(const QString& artist) override
    {
        m_dlg.tipState().albumDescription = artist;
        m_dlg.RefreshToolTip(1003);
    }

    bool listEmpty() const override { return m_dlg.playlist().model().rowCount() == 0; }
    QString currentSong() const override { return m_dlg.playlist().model().currentSong; }
    QString caretSong() const override
    {
        const int caret = m_dlg.playlist().view().caretRow();
        return caret < 0 ? QString() : m_dlg.playlist().model().row(caret);
    }
    QStringList selectedSongs() const override
    {
        QStringList songs;
        for (int row : m_dlg.playlist().view().selectedRows())
            songs << m_dlg.playlist().model().row(row);
        return songs;
    }
    bool busy() const override { return m_dlg.playlist().model().anyBusy(); }
    void reselectCurrentSong() override { m_dlg.playlist().view().showCurrentSong(); }
    bool isStopped() const override { return m_dlg.playlist().isStopped(); }
    void stopPlayback() override { m_dlg.playlist().stopPlayback(); }

private:
    C_MelodeckDlg& m_dlg;
};

} // namespace

C_MelodeckDlg::~C_MelodeckDlg()
{
    m_timers.KillAll();
}

// ---- Controls ---------------------------------------------------------------

QWidget* C_MelodeckDlg::control(int id) const
{
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

QWidget* C_MelodeckDlg::replaceControl(int id, QWidget* replacement)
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
const QList<C_MelodeckDlg::TimerEntry>& C_MelodeckDlg::timerTable()
{
    using D = C_MelodeckDlg;
    static const QList<TimerEntry> table = {
        {1, false, &D::TimerPositionTick},         {4, true, &D::TimerSongTitleRefresh},
        {5, true, &D::TimerHideProgress},          {6, true, &D::TimerTimeReadout},
        {8, true, &D::TimerHideStatusLine},        {10, true, &D::TimerClearTrayNotification},
        {12, true, &D::TimerStartSelectedSong},    {14, true, &D::TimerStartupSlide},
        {15, true, &D::TimerFinishAdd},            {16, true, &D::TimerRefreshCounts},
        {17, true, &D::TimerArmPaging},            {18, true, &D::TimerForwardedFilesPlay},
        {20, true, &D::TimerTextAnimation},        {22, false, &D::TimerFlashOpenRecent},
        {23, true, &D::TimerAfterAdd},             {25, true, &D::TimerForwardedFolderDone},
        {26, true, &D::TimerRefreshListView},      {27, true, &D::TimerPageToPlaying},
        {28, true, &D::TimerKeyboardCounts},       {29, true, &D::TimerRememberSelection},
        {31, true, &D::TimerClearSearchBox},       {33, true, &D::TimerAutoHideRecent},
        {34, true, &D::TimerRefreshTray},          {35, true, &D::TimerForegroundMain},
        {36, true, &D::TimerForegroundEditor},     {37, true, &D::TimerClearOpenInProgress},
        {38, true, &D::TimerPlayPressed},          {39, true, &D::TimerHideFocusOnce},
        {40, false, &D::TimerFeedVerticalMeter},   {43, true, &D::TimerForegroundAlbumView},
        {44, true, &D::TimerWikiFollow},           {45, true, &D::TimerAlbumArtForSelection},
        {46, false, &D::TimerFlashViewQueue},      {47, false, &D::TimerFlashQueueButton},
        {50, true, &D::TimerAlbumArt},             {150, false, &D::TimerMeterPoll},
    };
    return table;
}

const QList<int>& C_MelodeckDlg::timerIds()
{
    static const QList<int> ids = [] {
        QList<int> out;
        for (const TimerEntry& t : timerTable())
            out << t.id;
        return out;
    }();
    return ids;
}

bool C_MelodeckDlg::isOneShotTimer(int id)
{
    for (const TimerEntry& t : timerTable())
        if (t.id == id)
            return t.once;
    return false;
}

void C_MelodeckDlg::OnTimer(int id)
{
    for (const TimerEntry& t : timerTable()) {
        if (t.id != id)
            continue;
        // A one-shot timer stops before its work, so work that arms it again keeps the new period.
        if (t.once)
            KillTimer(id);
        (this->*(t.work))();
        return;
    }
    // Ids outside the table are not ours: nothing to do.
}

// Timer work of this window.

void C_MelodeckDlg::TimerHideProgress()
{
    if (QWidget* bar = control(1056))
        bar->hide();
}

void C_MelodeckDlg::TimerHideStatusLine()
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

void C_MelodeckDlg::TimerStartupSlide()
{
    SlideCentreText(listArea().restingCentreText());
}

void C_MelodeckDlg::TimerTextAnimation()
{
    const auto* animations = control<QAbstractButton>(1167);
    const auto* panel = control<QAbstractButton>(1022);
    if (animations && animations->isChecked() && songTitleView() && !(panel && panel->isChecked()))
        SlideCentreText(listArea().restingCentreText());
    RefreshAlbumPicture();
}

void C_MelodeckDlg::TimerForegroundMain()
{
    raise();
    activateWindow();
    setFocus();
}

void C_MelodeckDlg::TimerHideFocusOnce()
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
void C_MelodeckDlg::TimerPositionTick() { m_playback->onTimer(1); }          // position and end of song
void C_MelodeckDlg::TimerSongTitleRefresh() { m_playback->onTimer(4); }      // song title and title window
void C_MelodeckDlg::TimerTimeReadout() { m_playback->onTimer(6); }           // time read-out
void C_MelodeckDlg::TimerClearTrayNotification() {} // tray notification
void C_MelodeckDlg::TimerStartSelectedSong() { m_playback->onTimer(12); }     // StartSelectedSong, then timer 10 while in the tray
void C_MelodeckDlg::TimerFinishAdd() { m_listTools->onTimer(15); }             // selection and message after adding files
void C_MelodeckDlg::TimerRefreshCounts() { m_playlist->onTimer(16); }         // count line
void C_MelodeckDlg::TimerArmPaging() { m_playlist->onTimer(17); }             // arms timer 27 unless paging is suspended
void C_MelodeckDlg::TimerForwardedFilesPlay() { m_listTools->onTimer(18); }    // first row of forwarded files
void C_MelodeckDlg::TimerFlashOpenRecent() { m_playlist->onTimer(22); }       // flash of "Open Recent Selection"
void C_MelodeckDlg::TimerAfterAdd() { m_listTools->onTimer(23); }              // redraw and scroll after an add
void C_MelodeckDlg::TimerForwardedFolderDone() { m_listTools->onTimer(25); }   // list back after a forwarded folder
void C_MelodeckDlg::TimerRefreshListView() { m_playlist->onTimer(26); }       // list view and its button
void C_MelodeckDlg::TimerPageToPlaying() { m_playlist->onTimer(27); }         // page the list to the playing row
void C_MelodeckDlg::TimerKeyboardCounts() { m_playlist->onTimer(28); }        // counts after keyboard moves
void C_MelodeckDlg::TimerRememberSelection() { m_playlist->onTimer(29); }     // selection memory for paging
void C_MelodeckDlg::TimerClearSearchBox() { m_listTools->onTimer(31); }        // search box hint
void C_MelodeckDlg::TimerAutoHideRecent() {}        // recent-playlists panel auto hide
void C_MelodeckDlg::TimerRefreshTray() {}           // tray tip and notification
void C_MelodeckDlg::TimerForegroundEditor() {}      // playlist editor to the front
void C_MelodeckDlg::TimerClearOpenInProgress() { m_playback->onTimer(37); }   // open-in-progress flag
void C_MelodeckDlg::TimerPlayPressed() { m_playback->onTimer(38); }           // PlayPressed
void C_MelodeckDlg::TimerFeedVerticalMeter() {}     // small vertical meter
void C_MelodeckDlg::TimerForegroundAlbumView() { if (m_tags) m_tags->OnTimer43(); }
void C_MelodeckDlg::TimerWikiFollow() {}            // browser follows the artist
void C_MelodeckDlg::TimerAlbumArtForSelection() { if (m_tags) m_tags->OnTimer45(); }  // album picture of the selected row
void C_MelodeckDlg::TimerFlashViewQueue() { m_playlist->onTimer(46); }        // flash of "View Queue"
void C_MelodeckDlg::TimerFlashQueueButton() { m_playlist->onTimer(47); }      // flash of the queue button
void C_MelodeckDlg::TimerAlbumArt() { if (m_tags) m_tags->OnTimer50(); }      // album picture refresh
void C_MelodeckDlg::TimerMeterPoll() {}             // level meters and bars
void C_MelodeckDlg::RefreshAlbumPicture() { if (m_tags) m_tags->OnTimer20(); }

// ---- Status and count lines ---------------------------------------------------

void C_MelodeckDlg::ShowTransientMessage(const QString& text, int ms)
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
    SetTimer(8, ms);
}

void C_MelodeckDlg::SetCountLine(const QString& text)
{
    if (auto* counts = control<QLabel>(1030))
        counts->setText(text);
}

QString C_MelodeckDlg::countLine() const
{
    const auto* counts = control<QLabel>(1030);
    return counts ? counts->text() : QString();
}

// ---- Tooltips -------------------------------------------------------------------

void C_MelodeckDlg::RefreshToolTip(int id)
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

void C_MelodeckDlg::RefreshToolTips()
{
    for (int id : ToolTipTexts::ids())
        RefreshToolTip(id);
}

void C_MelodeckDlg::SetToolTipsEnabled(bool on)
{
    m_tipState.tipsOn = on;
    m_settings.toolTips = on ? 1 : 0;
    if (auto* box = control<QAbstractButton>(1080); box && box->isChecked() != on)
        box->setChecked(on);
    RefreshToolTips();
}

// ---- Hover ------------------------------------------------------------------------

void C_MelodeckDlg::SetSongToolsCondition(std::function<bool()> condition)
{
    m_hover->setCondition(std::move(condition));
}

namespace {
bool autoHideOn(const C_MelodeckDlg* dlg)
{
    const auto* box = dlg->control<QAbstractButton>(1130);
    return box && box->isChecked();
}
}

void C_MelodeckDlg::OnHoverEnter(int button)
{
    switch (button) {
    case 1110: ShowBalanceText(); break;
    case 1109: ShowVolumeText(); break;
    case 1268: KillTimer(33); break;
    case 1209: case 1130: case 1205:
        if (autoHideOn(this))
            KillTimer(33);
        break;
    case 1271: RefreshQueueButton(); break;
    case 1174: ShowOtherViewCounts(); break;
    case 1020: SearchHint(true); break;
    default: break;
    }
}

void C_MelodeckDlg::OnHoverLeave(int button)
{
    switch (button) {
    case 1110: SetTimer(16, 100); break;   // counts back
    case 1109:
        m_playback->volume().RestoreMuteIcon();
        SetTimer(16, 1);
        break;
    case 1268:
        SetTimer(33, 20000);
        RefreshRecentList();
        break;
    case 1209: case 1130: case 1205:
        if (autoHideOn(this))
            SetTimer(33, 20000);
        break;
    case 1271: RefreshQueueButton(); break;
    case 1020: SearchHint(false); break;
    default: break;
    }
}

void C_MelodeckDlg::ShowBalanceText() { m_playback->volume().ShowBalanceText(); }   // volume and balance
void C_MelodeckDlg::ShowVolumeText() { m_playback->volume().ShowVolumeText(); }     // volume and balance
void C_MelodeckDlg::RefreshQueueButton() { m_playlist->view().refreshQueueButton(); }     // playlist model
void C_MelodeckDlg::ShowOtherViewCounts() {}    // playlist model
void C_MelodeckDlg::SearchHint(bool entering) { m_listTools->searchHint(entering); }   // search
void C_MelodeckDlg::RefreshRecentList() {}      // playlist commands

// ---- Layout and sizing ---------------------------------------------------------------

void C_MelodeckDlg::ApplyLayout()
{
    m_layout.apply(this);
}

void C_MelodeckDlg::RecordControl(int id)
{
    m_layout.rerecord(this, id);
}

void C_MelodeckDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ApplyLayout();
    if (m_layout.isRecorded())
        UpdateSizeLimits();
}

void C_MelodeckDlg::UpdateSizeLimits()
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

void C_MelodeckDlg::ToggleLargeSize()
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
    ApplyLayout();
    KeepInsideDesktop();
}

void C_MelodeckDlg::KeepInsideDesktop()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect frame = frameGeometry();
    const QRect inside = LayoutRules::keepInside(frame, s->availableGeometry());
    if (inside.topLeft() != frame.topLeft())
        move(inside.topLeft());
}

bool C_MelodeckDlg::event(QEvent* event)
{
    // Where the platform reports caption double clicks (Windows).
    if (event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        ToggleLargeSize();
        return true;
    }
    return QDialog::event(event);
}

void C_MelodeckDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Window managers maximise on a caption double click (or the maximise
    // button); the window answers with its own large-size toggle instead.
    if (event->type() == QEvent::WindowStateChange && m_initialised && (windowState() & Qt::WindowMaximized)) {
        QMetaObject::invokeMethod(this, [this] {
            setWindowState(windowState() & ~Qt::WindowMaximized);
            ToggleLargeSize();
        }, Qt::QueuedConnection);
    }
}

// ---- State ------------------------------------------------------------------------------

bool C_MelodeckDlg::optionsPanelShown() const
{
    const auto* box = control<QAbstractButton>(1022);
    return box && box->isChecked();
}

ListAreaModel& C_MelodeckDlg::listArea() const
{
    return m_playlist->view().listArea();
}

bool C_MelodeckDlg::songTitleView() const
{
    return listArea().songTitleView();
}

void C_MelodeckDlg::SetSongTitleView(bool on)
{
    listArea().setSongTitleView(on);
}

QString C_MelodeckDlg::displayTitle() const
{
    return listArea().displayTitle();
}

void C_MelodeckDlg::SetDisplayTitle(const QString& title)
{
    listArea().setDisplayTitle(title);
}

void C_MelodeckDlg::ShowTitleInStrip()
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

void C_MelodeckDlg::FollowPlaybackAndQueueInTips()
{
    // The list's tip and the vertical meter's tip depend on whether a song
    // plays; the list's tip also on whether it shows the queue.
    connect(&m_playback->transport(), &Transport::stateChanged, this, [this](const QString& caption) {
        m_tipState.playing = caption == Transport::kPause;
        RefreshToolTip(1001);
        RefreshToolTip(1248);
    });
    PlaylistModel& model = m_playlist->model();
    connect(&model, &PlaylistModel::viewChanged, this, [this, &model] {
        m_tipState.queueView = model.queueViewShown();
        RefreshToolTip(1001);
    });
}

void C_MelodeckDlg::MarkUnbuiltButtons()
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
            ShowTransientMessage(text);
        });
    }
}

void C_MelodeckDlg::SlideCentreText(const QString& text)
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

void C_MelodeckDlg::setVisible(bool visible)
{
    if (visible && !m_initialised && !m_initialising)
        OnInitDialog();
    QDialog::setVisible(visible);
}

void C_MelodeckDlg::OnInitDialog()
{
    if (m_initialised || m_initialising)
        return;
    m_initialising = true;
    InitFrameworkAndFolderPictures();    // 1
    InitListAndProgressBar();            // 2
    CreateSkinEngine();                  // 3
    InitMetersAndSections();             // 4
    HideStartupControlsAndSetIcons();    // 5
    RecordLayoutAndCreateGrip();         // 6
    SetSliderThumbs();                   // 7
    ExcludeModulesFromSkin();            // 8
    InitCaptionSlidersAndFlags();        // 9
    LoadDefaultAlbumPictures();          // 10
    CheckPlatform();                     // 11
    ReadSettings();                      // 12
    BuildSystemMenu();                   // 13
    ApplyStartupOptionsAndSplash();      // 14
    LoadStripPicture();                  // 15
    ApplySkinOrCorners();                // 16
    CreatePlayerDevice();                // 17
    CloseLeftoverUpdater();              // 18
    DecidePlaylistAndRestorePlacement(); // 19
    SetUpMeters();                       // 20
    ShowSizeGrip();                      // 21
    ApplyInitialPanelAndView();          // 22
    if (m_startupArgument.isEmpty() && !m_settings.lastPlaylist.isEmpty())
        OpenLastPlaylist(m_settings.lastPlaylist);   // 23
    ResetTransportAndStatus();           // 24
    HandleStartupArgument();             // 25
    ReadRecentPlaylistsAndShow();        // 26
    ShowSeasonalGreeting();              // 27
    FinishStartup();                     // 28
    m_initialising = false;
    m_initialised = true;
}

void C_MelodeckDlg::InitFrameworkAndFolderPictures()
{
    m_folderPictureNames = {
        QStringLiteral("Folder.jpg"), QStringLiteral("Folder.jpeg"), QStringLiteral("Folder.bmp"),
        QStringLiteral("Folder.gif"), QStringLiteral("Folder.png"),  QStringLiteral("Cover.jpg"),
        QStringLiteral("Cover.bmp"),  QStringLiteral("Cover.png"),   QStringLiteral("Cover.gif"),
    };
}

void C_MelodeckDlg::InitListAndProgressBar()
{
    // The list's own event handling is added by the playlist model.
    if (auto* bar = control<QProgressBar>(1056)) {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Highlight, QColor(0x76, 0x76, 0x76));
        bar->setPalette(pal);
    }
}

void C_MelodeckDlg::CreateSkinEngine() {}        // skins: create the engine, load "Dark.skn"

void C_MelodeckDlg::InitMetersAndSections() {}   // level meters: peak hold 2 of the vertical meter

void C_MelodeckDlg::HideStartupControlsAndSetIcons()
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

void C_MelodeckDlg::RecordLayoutAndCreateGrip()
{
    m_layout.record(this, m_table);
    m_recordedMinimum = size();
    m_grip = new QSizeGrip(this);
    m_grip->setObjectName(QStringLiteral("59936"));
    m_grip->setProperty("kind", QStringLiteral("sizegrip"));
    m_grip->setAccessibleName(QStringLiteral("Size grip"));
    m_grip->hide();
    m_layout.setSizeGrip(m_grip);
    ApplyLayout();
    UpdateSizeLimits();
}

// Qt styles size slider handles themselves; fixed-length thumbs have no equivalent.
void C_MelodeckDlg::SetSliderThumbs() {}

// The skin engine's module exclusions name Windows libraries; nothing to exclude here.
void C_MelodeckDlg::ExcludeModulesFromSkin() {}

void C_MelodeckDlg::InitCaptionSlidersAndFlags()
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

void C_MelodeckDlg::LoadDefaultAlbumPictures()
{
    // The tags part takes picture 1003 and shows the default picture until a song is looked up.
    m_tagsHost = std::make_unique<MainTagsHost>(*this);
    m_tags = std::make_unique<TagsPart>(*m_tagsHost);
    m_tags->LookUpPicture(TagsPart::Which::Selected);
}

void C_MelodeckDlg::CheckPlatform()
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

void C_MelodeckDlg::ReadSettings()
{
    m_settings = SettingsStore::load(!m_startupArgument.isEmpty(), m_metersAvailable);
    ApplySettingsToControls();
}

void C_MelodeckDlg::ApplySettingsToControls()
{
    SettingsBinding::applyToControls(this, m_settings);
    m_tipState.randomOn = m_settings.random != 0;
    m_tipState.splashOn = m_settings.splashScreen != 0;
    m_tipState.transparentOn = m_settings.playerTransparent != 0;
    m_tipState.transparencyValue = m_settings.transparencyLevel;
    SetToolTipsEnabled(m_settings.toolTips != 0);
}

void C_MelodeckDlg::TakeSettingsFromControls()
{
    SettingsBinding::takeFromControls(this, m_settings);
    m_settings.selectedView = songTitleView() ? 1 : 0;
    m_settings.counterAscending = m_playback->transport().readout().ascending() ? 1 : 0;
}

// The desktop's window menu cannot be extended from here; its items are offered by the window behaviours.
void C_MelodeckDlg::BuildSystemMenu() {}

void C_MelodeckDlg::ApplyStartupOptionsAndSplash()
{
    ApplyTransparency();
    // Random and Play All are on their check boxes since step 12.
    if (m_settings.splashScreen && m_splashPermission)
        ShowSplash();
}

void C_MelodeckDlg::LoadStripPicture()
{
    if (!m_strip)
        return;
    const QPixmap picture(m_dataFolder + QStringLiteral("BottomCenter.bmp"));
    m_strip->setPicture(!picture.isNull() ? picture : ResourceArt::bitmap(183));
}

void C_MelodeckDlg::ApplySkinOrCorners()
{
    if (m_settings.useTheme && !m_settings.theme.isEmpty()) {
        ApplySkin();
        return;
    }
    // Without a skin: the grayscale filter stays off, the corners show bitmap 183.
    for (int id : {1067, 1068})
        if (auto* corner = control<QLabel>(id))
            corner->setPixmap(ResourceArt::bitmap(183));
}

void C_MelodeckDlg::CreatePlayerDevice()
{
    setWindowTitle(QStringLiteral("Melodeck"));
    m_playback->attach();   // transport, volume and the player device
}

void C_MelodeckDlg::CloseLeftoverUpdater() {}   // update check

void C_MelodeckDlg::DecidePlaylistAndRestorePlacement()
{
    DecidePlaylistToLoad();
    WidgetPlacement::applyOrCentre(this, m_settings.window1WP);
    ReadSearchPaths();
}

void C_MelodeckDlg::SetUpMeters() {}   // level meters: vertical meter, timer 40 and its decay timer

void C_MelodeckDlg::ShowSizeGrip()
{
    if (m_grip) {
        m_grip->show();
        m_grip->raise();
        ApplyLayout();
    }
}

void C_MelodeckDlg::ApplyInitialPanelAndView()
{
    // The panel starts closed; the list area shows the remembered view.
    SetSongTitleView(m_settings.selectedView == 1);
    listArea().restoreCentreText();
    RefreshToolTip(1022);
}

void C_MelodeckDlg::ResetTransportAndStatus()
{
    if (auto* play = control<QAbstractButton>(1016))
        play->setText(QStringLiteral("Play"));
    RememberFocusedRow();
    if (auto* status = control<QLabel>(1010))
        status->clear();
}

void C_MelodeckDlg::HandleStartupArgument()
{
    using StartupArgument::Kind;
    Kind kind = StartupArgument::classify(m_startupArgument, m_settings.allowM4a != 0);
    if (kind == Kind::AskM4a) {
        AskM4aQuestion();   // Yes switches "Allow M4a" on
        kind = StartupArgument::classify(m_startupArgument, m_settings.allowM4a != 0, true);
    }
    switch (kind) {
    case Kind::Folder:
    case Kind::SingleFile:
        if (auto* status = control<QLabel>(1010))
            status->clear();
        update();
        if (kind == Kind::Folder)
            AddStartupFolder(m_startupArgument);
        else
            AddStartupFile(m_startupArgument);
        break;
    case Kind::Unsupported:
        Prompts::instance().message(this, StartupArgument::unsupportedCaption(),
                                    StartupArgument::unsupportedText(m_startupArgument));
        break;
    case Kind::BadName:
        RefuseStartupName(m_startupArgument);
        break;
    case Kind::Empty:
    case Kind::AskM4a:
    case Kind::RefusedM4a:
        break;
    }
}

void C_MelodeckDlg::ReadRecentPlaylistsAndShow()
{
    ReadRecentPlaylists();
    for (int id : {1144, 1036, 1140, 1081, 1087, 1037})
        if (QWidget* w = control(id))
            w->setEnabled(true);
    setUpdatesEnabled(true);
    QDialog::setVisible(true);
    ApplyLayout();
    update();
    raise();
    activateWindow();
}

void C_MelodeckDlg::ShowSeasonalGreeting()
{
    const QDate today = QDate::currentDate();
    const bool show = SeasonalGreeting::shouldShow(today, !m_startupArgument.isEmpty(), m_settings.cs1);
    if (!SeasonalGreeting::inSeason(today))
        m_settings.cs.clear();
    m_settings.cs1 = SeasonalGreeting::nextShownFlag(today, show, m_settings.cs1);
    if (!show)
        return;
    SlideCentreText(SeasonalGreeting::text());
    SetTimer(14, 2000);
}

void C_MelodeckDlg::FinishStartup()
{
    const auto* list = control<QListView>(1001);
    if (!list || !list->model() || list->model()->rowCount() == 0)
        SetTimer(26, 10);
    SetUpLevelSource();
    m_startupFinished = true;
    ApplyStayOnTop();
    KeepInsideDesktop();
    EnablePlaylistButtons();
    UpdateSizeLimits();
}

// Start-up work of the other parts.
void C_MelodeckDlg::ApplySkin() {}                        // skins
void C_MelodeckDlg::ShowSplash() {}                       // splash window
void C_MelodeckDlg::DecidePlaylistToLoad() { m_playlist->decidePlaylistToLoad(); }             // playlist commands
void C_MelodeckDlg::ReadSearchPaths() {}                  // search paths file
void C_MelodeckDlg::OpenLastPlaylist(const QString& path) { m_playlist->openLastPlaylist(path); }   // playlist commands: open without a file dialog
void C_MelodeckDlg::RememberFocusedRow() {}               // playlist model
void C_MelodeckDlg::ReadRecentPlaylists() { m_playlist->readRecentPlaylists(); }              // playlist commands
void C_MelodeckDlg::SetUpLevelSource() {}                 // level meters
void C_MelodeckDlg::ApplyStayOnTop() {}                   // window behaviours
void C_MelodeckDlg::ApplyTransparency() {}                // window behaviours
void C_MelodeckDlg::EnablePlaylistButtons() { m_playlist->enablePlaylistButtons(); }            // playlist model
void C_MelodeckDlg::AskM4aQuestion() { m_listTools->askM4a(m_startupArgument); }   // adding files: the one-time question; Yes sets allowM4a and box 1078
void C_MelodeckDlg::AddStartupFolder(const QString& path) { m_listTools->addStartupFolder(path); }   // adding files
void C_MelodeckDlg::AddStartupFile(const QString& path) { m_listTools->addStartupFile(path); }     // adding files: add, count, timer 8 (5,000), play
void C_MelodeckDlg::RefuseStartupName(const QString& path) { m_listTools->refuseStartupName(path); }   // adding files: says why nothing was added

// ---- Settings and closing ----------------------------------------------------------------

void C_MelodeckDlg::SaveSettings()
{
    TakeSettingsFromControls();
    m_settings.size = width() + height();
    m_settings.window1WP = WidgetPlacement::capture(this).toBytes();
    SettingsStore::save(m_settings, m_metersAvailable);
}

void C_MelodeckDlg::OnExit()
{
    // The exit checks (running workers, open prompts, the save offer) come first once those parts exist.
    CloseNow();
}

void C_MelodeckDlg::CloseNow()
{
    if (m_closing)
        return;
    m_closing = true;
    m_timers.KillAll();   // the window's own timers all end with it
    if (m_tags)
        m_tags->Shutdown();
    SaveSettings();
    m_timers.KillAll();
    done(QDialog::Accepted);
}

void C_MelodeckDlg::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    event->ignore();
    OnExit();
}

// Escape asks before closing (keyboard part); until then it does not close the player.
void C_MelodeckDlg::reject() {}

// ---- Second start -------------------------------------------------------------------------

void C_MelodeckDlg::OnCopyData(const QString& path)
{
    // Back from the tray or the task bar first.
    if (isHidden())
        show();
    if (isMinimized())
        RestoreAndRaise();
    m_listTools->receiveForwarded(path);
}

void C_MelodeckDlg::RestoreAndRaise()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
