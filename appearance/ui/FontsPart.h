#pragma once
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/FontDescription.h"
#include <QObject>
#include <QString>

class FontsHost;
class Prompts;
class QFont;

// The fonts and text colours of the two views of the list area (the
// playlist and the song title) and the playlist background: the font
// button 1128 and the colour button 1204 with their choosers, and the fonts
// the views start with. The choice lives in AppearanceOptions; this part
// follows it onto the controls and writes the fonts to the settings.
class FontsPart : public QObject {
    Q_OBJECT
public:
    using Which = AppearanceOptions::Font;
    using Color = AppearanceOptions::Color;

    FontsPart(FontsHost& host, AppearanceOptions& appearance, QObject* parent = nullptr);

    // The colour choosers' titles.
    static QString colorChooserTitle(Color which);

    // Button 1128: the font of the selected view (the playlist's while the
    // options panel is open), tried live while the chooser is open.
    void chooseViewFont();
    // Button 1204: the text colour of the selected view; with Ctrl on the
    // playlist, its background.
    void chooseViewColor(bool ctrl);
    void choosePlaylistBackground();

    // The font the view shows now, in the stored form.
    FontDescription currentFont(Which which) const;
    // Writes both fonts to the settings ("-Desc" and "-Name").
    void saveFonts() const;

private:
    void followStoredFont(Which which);
    void showFont(Which which, const QFont& font);
    bool askColor(Color which, quint32& bgr);
    void switchToSystemColors();

    FontsHost& m_host;
    AppearanceOptions& m_appearance;
    FontDescription m_current[2];
};
