/*
 * Connects the host's volume slider, balance slider, mute button and centre-balance button to the
 * output gain, after attach() has wired their signals. The last slider positions and the mute flag
 * are kept in m_volume, m_balance and m_muted, and VolumeRules turns them into one waveOut value
 * for OutputGain. Moving or releasing a control writes text to the count line or the status line
 * through the host. The host then puts the counts back after a delay in milliseconds. A control
 * the host cannot return, or returns as another widget type, is skipped, and the cached value
 * stands in for it.
 */
#include "playback/ui/VolumeControls.h"
#include "platform/core/OutputGain.h"
#include "playback/ui/PlaybackHost.h"
#include "playback/core/VolumeRules.h"
#include "resources/ResourceArt.h"
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSlider>

namespace {
const QString kMuteIsOn = QStringLiteral("\" Mute Is On \"");
const QString kCentred = QStringLiteral("Balance Centered");
}

// Holds the host by reference, so the host must outlive this object; the cached defaults stay
// until attach() or a slider signal reads the sliders.
VolumeControls::VolumeControls(PlaybackHost& host, QObject* parent) : QObject(parent), m_host(host) {}

// Gives `fallback` when the id has no control or it is not a QSlider, so callers pass the cached
// value to keep it unchanged.
int VolumeControls::sliderValue(int id, int fallback) const
{
    const auto* slider = qobject_cast<QSlider*>(m_host.control(id));
    return slider ? slider->value() : fallback;
}

void VolumeControls::setCountLine(const QString& text)
{
    if (auto* counts = qobject_cast<QLabel*>(m_host.control(1030)))
        counts->setText(text);
}

void VolumeControls::attach()
{
    // Without attach() none of these handlers run; each control is wired only if the host returns
    // it with the expected type.
    if (auto* volume = qobject_cast<QSlider*>(m_host.control(1092))) {
        connect(volume, &QSlider::valueChanged, this, &VolumeControls::volumeMoved);
        connect(volume, &QSlider::sliderReleased, this, &VolumeControls::volumeReleased);
    }
    if (auto* balance = qobject_cast<QSlider*>(m_host.control(1269))) {
        connect(balance, &QSlider::valueChanged, this, &VolumeControls::balanceMoved);
        connect(balance, &QSlider::sliderReleased, this, &VolumeControls::balanceReleased);
        // Menu 326: "Center Audio Balance" (32893).
        balance->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu lives on the stack and exec() blocks until it closes; only choosing the single
        // action centres the balance, with fromButton false so it proceeds even when already
        // centred.
        connect(balance, &QWidget::customContextMenuRequested, this, [this, balance](const QPoint& at) {
            QMenu menu(balance);
            menu.setObjectName(QStringLiteral("326"));
            QAction* centre = menu.addAction(QStringLiteral("Center Audio Balance"));
            centre->setData(32893);
            if (menu.exec(balance->mapToGlobal(at)) == centre)
                centerBalance(false);
        });
    }
    if (auto* mute = qobject_cast<QAbstractButton*>(m_host.control(1109)))
        connect(mute, &QAbstractButton::clicked, this, &VolumeControls::toggleMute);
    if (auto* centre = qobject_cast<QAbstractButton*>(m_host.control(1110)))
        connect(centre, &QAbstractButton::clicked, this, [this] { centerBalance(true); });
    // Starts the session unmuted and pushes the current slider positions out once, before any
    // control has moved.
    OutputGain::setSessionMuted(false);
    applyVolume();
}

void VolumeControls::applyVolume()
{
    // Reads both sliders again so gain set from any caller matches what is shown; a missing slider
    // leaves its cached value.
    m_volume = sliderValue(1092, m_volume);
    m_balance = sliderValue(1269, m_balance);
    OutputGain::setWaveOutVolume(VolumeRules::waveOutVolume(m_volume, m_balance, m_muted));
}

void VolumeControls::volumeMoved()
{
    m_volume = sliderValue(1092, m_volume);
    m_balance = sliderValue(1269, m_balance);
    // While muted the count line keeps its text and only the gain follows.
    if (!m_muted)
        setCountLine(VolumeRules::volumeText(m_volume));
    applyVolume();
    // Also fires when setVolume moved the slider, because QSlider::setValue emits valueChanged.
    emit volumeChanged(m_volume);
}

void VolumeControls::setVolume(int volume)
{
    auto* slider = qobject_cast<QSlider*>(m_host.control(1092));
    // An unchanged value would emit no valueChanged, so it returns early and schedules no count
    // refresh either.
    if (!slider || slider->value() == volume)
        return;
    slider->setValue(volume);
    // setValue has already run volumeMoved through the connection, applying and showing the new
    // level; the counts return after 1500.
    m_host.refreshCountsLater(1500);
}

void VolumeControls::volumeReleased()
{
    if (m_muted)
        m_host.showStatus(kMuteIsOn);
    m_host.hideFocusCuesOnce(1);
    m_host.refreshCountsLater(2000);
}

void VolumeControls::balanceMoved()
{
    showBalanceText();
    applyVolume();
}

void VolumeControls::balanceReleased()
{
    // A release exactly at centre cancels any pending refresh and shows the counts at once; any
    // other position clears the status and brings the counts back after 2000.
    if (sliderValue(1269, m_balance) == VolumeRules::kCentre) {
        m_host.cancelCountsRefresh();
        m_host.refreshCounts();
        m_host.showStatus(kCentred);
    } else {
        m_host.showStatus(QString());
        m_host.refreshCountsLater(2000);
    }
}

void VolumeControls::showBalanceText()
{
    const int balance = sliderValue(1269, m_balance);
    setCountLine(VolumeRules::balanceText(balance));
    // Passing through centre schedules the counts to replace the balance text after 1000.
    if (balance == VolumeRules::kCentre)
        m_host.refreshCountsLater(1000);
}

void VolumeControls::setMuteIcon(int size)
{
    if (auto* mute = qobject_cast<QAbstractButton*>(m_host.control(1109))) {
        // The icon follows the mute flag (319 while muted, 318 otherwise), so every call also
        // brings the icon up to date after a toggle.
        mute->setIcon(ResourceArt::icon(m_muted ? 319 : 318));
        mute->setIconSize(QSize(size, size));
    }
}

void VolumeControls::restoreMuteIcon()
{
    setMuteIcon(17);
}

void VolumeControls::showVolumeText()
{
    // Hovering shrinks the icon to 12; restoreMuteIcon and toggleMute return it to 17.
    setMuteIcon(12);
    if (m_muted)
        m_host.showStatus(kMuteIsOn);
    else
        setCountLine(VolumeRules::volumeText(sliderValue(1092, m_volume)));
}

void VolumeControls::centerBalance(bool fromButton)
{
    auto* balance = qobject_cast<QSlider*>(m_host.control(1269));
    // The button does nothing when the balance is already centred; the menu command always
    // re-applies and shows the status.
    if (fromButton && balance && balance->value() == VolumeRules::kCentre)
        return;
    if (balance) {
        // The blocker stops valueChanged, so balanceMoved does not write balance text to the count
        // line; applyVolume then reads the new value itself. With the slider at 700, it becomes
        // kCentre and that value is applied.
        QSignalBlocker quiet(balance);
        balance->setValue(VolumeRules::kCentre);
    }
    applyVolume();
    m_host.showStatus(kCentred);
    if (fromButton)
        m_host.refreshCountsLater(1);
}

void VolumeControls::toggleMute()
{
    auto* mute = qobject_cast<QAbstractButton*>(m_host.control(1109));
    // The flag flips before setSessionMuted and applyVolume, so both see the new state.
    m_muted = !m_muted;
    OutputGain::setSessionMuted(m_muted);
    if (m_muted) {
        m_host.hideStatusLineLater(1800);
        m_host.showStatus(QStringLiteral("Volume Muted"));
        m_host.hideFocusCuesOnce(200);
    } else {
        m_host.showStatus(QStringLiteral("Mute Off"));
        m_host.refreshCountsLater(800);
    }
    applyVolume();
    if (mute)
        mute->setAccessibleName(m_muted ? QStringLiteral("Un-Mute") : QStringLiteral("Mute"));
    setMuteIcon(17);
    m_host.muteChanged(m_muted);
    // Muting refreshes the counts almost at once; unmuting relies on the 800 refresh above and
    // hides the focus cues instead.
    if (m_muted)
        m_host.refreshCountsLater(1);
    else
        m_host.hideFocusCuesOnce(200);
}
