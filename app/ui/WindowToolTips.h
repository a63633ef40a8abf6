#pragma once
#include "app/core/ToolTipTexts.h"
#include "app/core/WindowOptions.h"
#include "app/ui/WindowControls.h"
#include <QObject>

// The main window's tooltips: each control's tip is computed from the
// player's state (ToolTipTexts) and set again when that state changes.
// Controls without a caption of their own are named by their tip.
class WindowToolTips : public QObject {
    Q_OBJECT
public:
    WindowToolTips(WindowControls controls, WindowOptions& options, QObject* parent = nullptr);

    // The state the tips follow; other parts change it, then refresh().
    ToolTipTexts::State& state() { return m_state; }
    void refresh(int id);
    void refreshAll();

    // The "Tool Tips" option: off leaves only the tips that show a value.
    void setEnabled(bool on) { m_options.setOn(WindowOptions::Option::ToolTips, on); }

    // State of other parts that some tips follow.
    void setPlaying(bool playing);          // the list and the vertical meter
    void setQueueView(bool shown);          // the list
    void setRandomOn(bool on);              // "Loop Playlist" has no effect under Random
    void setTransparencyValue(int value);   // the transparency slider's read-out

private:
    void followOption(WindowOptions::Option option, bool on);

    WindowControls m_controls;
    WindowOptions& m_options;
    ToolTipTexts::State m_state;
};
