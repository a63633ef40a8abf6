#pragma once
#include <QObject>

class ColoursHost;
class QComboBox;

// Button 1268 "Color Scheme Presets": the recent playlists box 1208 turns
// into the scheme chooser, drops down, and after a choice (or none) goes
// back to being the recent list.
class ColourSchemeChooser : public QObject {
    Q_OBJECT
public:
    explicit ColourSchemeChooser(ColoursHost& host, QObject* parent = nullptr);

    // Connects button 1268 and box 1208.
    void attach();

    // Button 1268: the box lists the schemes, drops down and takes the focus.
    void open();
    bool isOpen() const;
    // Entry `index` of the chooser was chosen; with Ctrl held only the meters change.
    void choose(int index, bool ctrlHeld);
    // The list closed: without a choice the box is the recent list again.
    void closeUp();

private:
    QComboBox* box() const;
    void fitPopupWidth(QComboBox* combo);
    void setButtonIconSize(int side);
    void giveBack();

    ColoursHost& m_host;
};
