#include "meters/ui/MeterContextMenu.h"

MeterContextMenu::MeterContextMenu(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* owner,
                                   std::function<void()> openOptions, QObject* parent)
    : QObject(parent), m_options(options), m_display(display), m_prompts(prompts), m_owner(owner),
      m_openOptions(std::move(openOptions))
{
}
MeterContextMenu::~MeterContextMenu() = default;
void MeterContextMenu::popupForBars(const QPoint&, bool) {}
void MeterContextMenu::popupForVerticalMeter(const QPoint&) {}
void MeterContextMenu::run(MeterCommand) {}
void MeterContextMenu::levelMeterBoxChanged(bool) {}
