#pragma once

// The timers of the splash and the Credits window, by their documented numbers.
enum class AboutTimer {
    CloseSplash = 1,    // the splash closes itself (1200 ms)
    CreditsRoll = 150,  // the credits scroll a pixel and take lines (30 ms)
};
