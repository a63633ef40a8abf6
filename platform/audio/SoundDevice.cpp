/*
 * Answers whether Qt Multimedia reports a default audio output.
 */
#include "platform/audio/SoundDevice.h"
#include <QAudioDevice>
#include <QMediaDevices>

bool SoundDevice::available()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
