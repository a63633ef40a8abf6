#pragma once
#include <atomic>
#include <cstdint>

// What an engine publishes for other threads to read at any moment.
struct EngineStatus {
    std::atomic<int> mode{524};             // the device's mode numbers
    std::atomic<int32_t> positionMs{0};
    std::atomic<int32_t> lengthMs{0};
    std::atomic<float> peakLeft{0.0f};      // 0..1, before volume, balance and mute
    std::atomic<float> peakRight{0.0f};
};
