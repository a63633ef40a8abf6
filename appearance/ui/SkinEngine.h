#pragma once
#include "appearance/core/SkinFile.h"
#include <QObject>
#include <QPalette>
#include <QString>
#include <memory>
#include <optional>

class AppearanceOptions;
class QTemporaryDir;
class QWidget;

// Draws the whole program with the chosen skin: the skin's style sheet and
// palette go on the application, so every window is skinned when it is
// shown. Follows the appearance options ("UseTheme", "Theme", "Grayscale
// Filter"); skinning off gives back the platform's own look. Widgets marked
// with SkinSchema get the dark schema ("Dark.skn") or stay out of the skin.
class SkinEngine : public QObject {
    Q_OBJECT
public:
    // `dataFolder` ends with a separator; the dark schema is read from it.
    SkinEngine(AppearanceOptions& options, const QString& dataFolder, QObject* parent = nullptr);
    ~SkinEngine() override;   // the platform's look comes back

    // Whether `path` reads as a skin of ours.
    static bool isSkinFile(const QString& path);

    // Applies what the options say now (the options' signals do this too).
    void refresh();
    // A skin is drawn (skinning on and "Theme" a usable skin).
    bool skinned() const { return m_skin.has_value(); }
    const std::optional<SkinFile>& skin() const { return m_skin; }
    bool grayscaleActive() const { return m_gray; }
    bool darkSchemaPresent() const { return m_dark.has_value(); }
    // The palette a widget marked dark is drawn with (the skin's own while unskinned).
    QPalette darkPalette() const;
    // The platform's own palette: skinning off, and widgets left out of the skin.
    static QPalette platformPalette();

signals:
    // After the program's look changed (a skin applied or removed, the filter turned).
    void lookChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString styleSheetFor(const SkinFile& skin, bool gray);
    QString grayPicture(const QString& path);
    void markWidget(QWidget* widget);   // its mark changed
    void paintMarked(QWidget* widget);  // the palette its mark (or its window's) asks for

    AppearanceOptions& m_options;
    QString m_dataFolder;
    std::optional<SkinFile> m_skin;
    std::optional<SkinFile> m_dark;
    bool m_gray = false;
    QString m_appliedKey;   // what is on the application now
    QPalette m_palette;     // the application palette applied
    std::unique_ptr<QTemporaryDir> m_grayPictures;
};
