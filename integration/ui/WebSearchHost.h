#pragma once
#include <QString>

class QWidget;
struct Settings;

// What the artist search asks of the player. The window's wiring answers.
class WebSearchHost {
public:
    virtual ~WebSearchHost() = default;

    virtual Settings& settings() = 0;
    virtual QWidget* control(int id) const = 0;   // the main window's controls by number
    // The song the search is for: empty when none is chosen.
    virtual QString currentSong() const = 0;
    virtual int selectedRowCount() const = 0;
    virtual bool songPlaying() const = 0;
    // The status line's transient message.
    virtual void showStatus(const QString& text) = 0;
};
