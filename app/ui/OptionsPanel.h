#pragma once
#include "app/core/OptionsPages.h"
#include "app/ui/WindowControls.h"
#include <QObject>
#include <QRect>

class ShellHost;
class WindowOptions;

// The options panel over the upper part of the list area, opened and
// closed by the push-like options button (1022), with its pager (">",
// 1140) showing the four pages of option boxes in turn. The panel follows
// WindowOptions' "options panel shown".
class OptionsPanel : public QObject {
    Q_OBJECT
public:
    OptionsPanel(ShellHost& host, WindowControls controls, WindowOptions& options,
                 OptionsPages::Availability availability, QObject* parent = nullptr);

    // Connects the pager button.
    void attach();

    bool isShown() const { return m_shown; }
    void hide();                      // Escape, a folder being added
    int shownPage() const { return m_pager.shownPage(); }
    // ">": the next page.
    void showNextPage();

private:
    void apply(bool shown);
    void open();
    void close();
    void showPage(int page);
    void hideAllPages();
    void setShown(std::initializer_list<int> ids, bool shown);
    int listRowHeight() const;

    ShellHost& m_host;
    WindowControls m_controls;
    WindowOptions& m_options;
    OptionsPages::Availability m_availability;
    OptionsPages::Pager m_pager;
    bool m_shown = false;
    QRect m_placement;               // the window's place before the panel opened
};
