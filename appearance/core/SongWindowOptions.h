#pragma once
#include <QObject>
#include <QString>

struct Settings;

// What the song title window shows and what its option row may still take
// back: the background, the title's font face and translucency. The window
// follows the signals; the settings ("SongWindowSkin", "Font",
// "TransparentSW", and "Cs" in the season) change only as the user saves,
// except that a background tried in the season is kept in "Cs" at once.
class SongWindowOptions : public QObject {
    Q_OBJECT
public:
    // The title's face when "Font" is empty.
    static inline const QString kDefaultFace = QStringLiteral("KaushanScript-Regular");

    // `seasonal`: December 24 or 25 and started without a file.
    SongWindowOptions(Settings& settings, bool seasonal, QObject* parent = nullptr);

    bool seasonal() const { return m_seasonal; }
    QString background() const { return m_background; }
    QString fontFace() const { return m_face; }
    bool translucent() const { return m_translucent; }
    bool optionsOpen() const { return m_optionsOpen; }

    // The option row opens: what is shown now is what Cancel goes back to.
    void openOptions();
    void chooseBackground(const QString& name);
    void chooseFont(const QString& face);
    void setTranslucent(bool on);
    // "Save Changes": the shown state becomes the stored one.
    void save();
    // "Cancel": back to the stored font and translucency and to the
    // background the row opened with.
    void cancel();

signals:
    void backgroundChanged(const QString& name);
    void fontFaceChanged(const QString& face);
    void translucentChanged(bool on);
    void optionsOpenChanged(bool open);
    // "Cs" changed: it is written at once, not with the other settings.
    void seasonalBackgroundKept(const QString& name);

private:
    QString storedFace() const;
    void showBackground(const QString& name);
    void showFace(const QString& face);
    void setOptionsOpen(bool open);
    void keepSeasonal(const QString& name);

    Settings& m_settings;
    bool m_seasonal = false;
    QString m_background;
    QString m_restoreBackground;
    QString m_restoreSeasonal;   // "Cs" when the row opened
    QString m_face;
    bool m_translucent = false;
    bool m_optionsOpen = false;
};
