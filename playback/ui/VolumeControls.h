#pragma once
#include <QObject>

class PlaybackHost;

// The volume slider 1092, the balance slider 1269, the mute button 1109 and
// the centre-balance button 1110: they set the program's output levels and
// report them in the count line and the message line.
class VolumeControls : public QObject {
    Q_OBJECT
public:
    explicit VolumeControls(PlaybackHost& host, QObject* parent = nullptr);

    void attach();
    void applyVolume();
    // As the volume slider moved to `volume` (0 to 1000): applied and shown
    // in the count line, which shows the counts again a little later.
    void setVolume(int volume);
    void toggleMute();
    void centerBalance(bool fromButton);   // command 32893 and button 1110
    void showVolumeText();                 // hover on 1109
    void restoreMuteIcon();                // the pointer left 1109
    void showBalanceText();                // hover on 1110, balance moves

    bool muted() const { return m_muted; }
    int volume() const { return m_volume; }
    int balance() const { return m_balance; }

signals:
    // The volume slider moved (by the user or by setVolume).
    void volumeChanged(int volume);

private:
    int sliderValue(int id, int fallback) const;
    void setCountLine(const QString& text);
    void volumeMoved();
    void volumeReleased();
    void balanceMoved();
    void balanceReleased();
    void setMuteIcon(int size);

    PlaybackHost& m_host;
    int m_volume = 800;
    int m_balance = 500;
    bool m_muted = false;
};
