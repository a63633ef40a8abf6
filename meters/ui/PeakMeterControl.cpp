#include "meters/ui/PeakMeterControl.h"

PeakMeterControl::PeakMeterControl(QWidget* parent) : QWidget(parent) {}
PeakMeterControl::~PeakMeterControl() = default;
void PeakMeterControl::resetControl() {}
void PeakMeterControl::setMeterBands(int, int) {}
void PeakMeterControl::setRangeValue(int, int, int) {}
void PeakMeterControl::setColors(MeterColor::Rgb, MeterColor::Rgb, MeterColor::Rgb) {}
void PeakMeterControl::setBackgroundColor(MeterColor::Rgb) {}
void PeakMeterControl::setFalloffDelay(int) {}
void PeakMeterControl::showGrid(bool) {}
void PeakMeterControl::showFalloff(bool) {}
void PeakMeterControl::setHorizontal(bool) {}
void PeakMeterControl::setData(const int*, int) {}
bool PeakMeterControl::start(int) { return false; }
bool PeakMeterControl::stop() { return false; }
bool PeakMeterControl::isStarted() const { return false; }
