#include "meters/ui/LevelBarWidget.h"

LevelBarWidget::LevelBarWidget(Channel channel, QWidget* parent) : QWidget(parent), m_channel(channel) {}
LevelBarWidget::~LevelBarWidget() = default;
void LevelBarWidget::drawLevel(float, const LevelBarInputs&) {}
void LevelBarWidget::drawPaused(MeterColor::Rgb) {}
