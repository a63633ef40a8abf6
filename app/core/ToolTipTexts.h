#pragma once
#include <QList>
#include <QString>

// The main window's tooltip texts by control number. Most are fixed; the
// ones that follow the player's state read it from State, which the window
// keeps and the other parts update before asking for a refresh.
class ToolTipTexts {
public:
    struct State {
        bool tipsOn = true;              // "Tool Tips" (1080)
        bool queueView = false;          // the list shows the queue
        bool playing = false;            // a song plays (state "Pause")
        QString albumDescription;        // description of the album picture, empty when unknown
        bool optionsPanelShown = false;  // 1022 checked
        bool randomOn = false;           // 1017 checked
        bool muted = false;
        bool splashOn = false;           // 1111 checked
        bool transparentOn = false;      // 1158 checked
        int transparencyValue = 0;       // slider 1191
        QString updateHost;              // host name of the update site
    };

    // The tip for `id` in `state`; empty when the control has none then.
    static QString text(int id, const State& state);
    // Every control that may carry a tip.
    static const QList<int>& ids();
    // The first line of the tip with tips on and everything else at rest;
    // the accessible name of controls without a caption.
    static QString restingFirstLine(int id);
    // The name a screen reader gives a control without a caption: the first
    // line of its tip in `state`, also while tips are off or a song plays.
    static QString accessibleName(int id, const State& state);
    // The tip window's widest line, in pixels.
    static constexpr int kMaxWidth = 1000;
};
