#pragma once
#include <QObject>
#include <QPointer>

class AppearanceOptions;
class DesktopShadow;
class QComboBox;
class SkinEngine;
class SkinHost;

// The skin options of the main window: "Select Skin" (1087) with the skin
// box (1086), "Ext Skin File" (1144), "Skin Player" (1145), "Grayscale Skin
// Filter" (1207) and "Drop Shadow  (When Skinned)" (1278), the skin applied at
// start, the dark look of the Random, Play All and Repeat boxes, and the
// messages. The look itself is the engine's, which follows the options.
class SkinPart : public QObject {
    Q_OBJECT
public:
    SkinPart(SkinHost& host, AppearanceOptions& options, QObject* parent = nullptr);
    ~SkinPart() override;

    SkinEngine& engine() const { return *m_engine; }
    DesktopShadow& desktopShadow() const { return *m_shadow; }

    // Once the settings are read: the chosen skin is applied, or the
    // platform's look stays with the filter box disabled.
    void applyAtStart();
    // The skin named by "Skin" (a built-in name or an external file's path).
    void applyChosenSkin();
    // The "Select Skin" button: the skin box drops down in its place.
    void selectSkin();
    // The "Ext Skin File" button: a skin file of the user's.
    void chooseExternalSkin();
    // Whether the selected check boxes take the dark look now.
    bool darkCheckBoxes() const { return m_darkBoxes; }
    // The editor's boxes take the dark look (when the editor is made).
    void markEditorBoxes();
    // Whether a shadow is drawn under the windows now.
    bool shadowShown() const;

signals:
    void darkCheckBoxesChanged(bool dark);

private:
    void wireControls();
    void skinPlayerClicked(bool on);
    void dropShadowClicked(bool on);
    void shadowAnswerChecked();
    void lookChanged();
    void applyShadow();
    void reloadCorners();
    void setFilterBoxEnabled(bool enabled);
    void skinBoxClosed();

    SkinHost& m_host;
    AppearanceOptions& m_options;
    SkinEngine* m_engine = nullptr;
    DesktopShadow* m_shadow = nullptr;
    QPointer<QComboBox> m_box;
    bool m_darkBoxes = false;
};
