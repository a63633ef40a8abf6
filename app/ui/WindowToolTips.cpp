/*
 * Keeps each control's tooltip, and for controls without a caption their accessible name, in step
 * with a ToolTipTexts::State. The constructor fills the option fields of that state from
 * WindowOptions and follows the options' changed signal. The setters for playing, queue view,
 * random and the transparency value each update one field, then refresh only the controls whose
 * texts depend on it.
 */
#include "app/ui/WindowToolTips.h"
#include "app/ui/TitleStrip.h"
#include "platform/ui/DialogBuilder.h"

WindowToolTips::WindowToolTips(WindowControls controls, WindowOptions& options, QObject* parent)
    : QObject(parent),
      m_controls(controls),
      m_options(options)
{
    using Option = WindowOptions::Option;
    m_state.tipsOn = options.isOn(Option::ToolTips);
    m_state.optionsPanelShown = options.isOn(Option::OptionsPanelShown);
    m_state.splashOn = options.isOn(Option::SplashScreen);
    m_state.transparentOn = options.isOn(Option::PlayerTransparent);
    // Later option changes reach followOption, so the options never need to be read again.
    connect(&options, &WindowOptions::changed, this, &WindowToolTips::followOption);
}

void WindowToolTips::followOption(WindowOptions::Option option, bool on)
{
    using Option = WindowOptions::Option;
    switch (option) {
    case Option::ToolTips:
        m_state.tipsOn = on;
        // The tooltip option affects every tip, so all controls are refreshed; each of the other
        // options affects one control.
        refreshAll();
        break;
    case Option::OptionsPanelShown:
        m_state.optionsPanelShown = on;
        refresh(1022);
        break;
    case Option::SplashScreen:
        m_state.splashOn = on;
        refresh(1111);
        break;
    case Option::PlayerTransparent:
        m_state.transparentOn = on;
        refresh(1191);
        break;
    case Option::SongAnimations:
    // These two options change no tip.
    case Option::AutoHideRecentList: break;
    }
}

void WindowToolTips::refresh(int id)
{
    QWidget* w = m_controls.control(id);
    // An id with no control on the window is skipped.
    if (!w)
        return;
    w->setToolTip(ToolTipTexts::text(id, m_state));
    // Controls that show no text of their own are named by their tip, which
    // may follow the state (the list in the queue view, the options button).
    // The title strip names itself after the title it shows.
    if (DialogBuilder::plainCaption(w->property("caption").toString()).trimmed().isEmpty()
        && !qobject_cast<TitleStrip*>(w)) {
        const QString name = ToolTipTexts::accessibleName(id, m_state);
        // An empty name leaves the control's previous accessible name in place.
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }
}

void WindowToolTips::refreshAll()
{
    // Only the ids that ToolTipTexts lists are refreshed.
    for (int id : ToolTipTexts::ids())
        refresh(id);
}

void WindowToolTips::setPlaying(bool playing)
{
    m_state.playing = playing;
    refresh(1001);
    refresh(1248);
}

void WindowToolTips::setQueueView(bool shown)
{
    m_state.queueView = shown;
    refresh(1001);
}

void WindowToolTips::setRandomOn(bool on)
{
    m_state.randomOn = on;
    refresh(1076);
}

void WindowToolTips::setTransparencyValue(int value)
{
    m_state.transparencyValue = value;
    refresh(1191);
}
