#include "meters/ui/MeterOptionsDialog.h"

MeterOptionsDialog::MeterOptionsDialog(MeterOptions& options, MeterDisplay& display, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_options(options), m_display(display), m_prompts(prompts)
{
}
MeterOptionsDialog::~MeterOptionsDialog() = default;
