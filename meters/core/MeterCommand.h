#pragma once

// The meter commands of the three meter menus (281 "Peak Meter Menu", 282 and
// 284 "Short Peak Meter Menu") and of the F4 key, by their command numbers.
enum class MeterCommand {
    OptionsFull = 32896,           // "Peak Meter Options" (281)
    OptionsVertical = 32871,       // "Peak Meter Options" (282)
    OptionsShort = 32897,          // "Peak Meter Options" (284)
    AlwaysShowVerticalFull = 32879,    // "Always Show Vertical Meters" (281)
    AlwaysShowVerticalShort = 32880,   // "Always Show Vertical Meters" (284)
    AlwaysShowVertical = 32884,        // "Always Show" (282)
    LargeHorizontalMeters = 32857, // "Large Horizontal Audio Meters" (281, 284); the F4 key
    DualMeters = 32866,            // "Dual Meters ( Left , Right )"
    MeterDirection = 32856,        // "Meter Direction   Ver / Hor"
    OutputVolumeFull = 32894,      // "Meters Show Output Volume" (281)
    OutputVolumeShort = 32895,     // "Meters Show Output Volume" (284)
    ChannelLetters = 32872,        // "Channel Letters"
    RoundedMeters = 32868,         // "Rounded Meters"
    HollowRoundedMeters = 32869,   // "Hollow Rounded Meters"
    ChooseCustomColor = 32859,     // "Choose Custom Color"
    AlwaysUseTextColor = 32861,    // "Always Use Text Color"
    GrayscaleMeters = 32860,       // "Grayscale Meters"
    ChromeNeonMeters = 32878,      // "3D Chrome Neon Meters"
    GradientShadedMeters = 32862,  // "Gradient Shaded Meters"
    BlendedDarker = 32867,         // "Blended (Darker)"
    AmbientActiveBackground = 32865,   // "Ambient Active Background"
    AmbientWithVerticalMeters = 32874, // "Ambient(w Vertical Meters)"
    ShadedBackground = 32863,      // "Shaded Background"
    ShowFalloff = 32882,           // "Show Fall off" (282)
    ShowGrid = 32883,              // "Show Grid" (282); a double click on the vertical meter
};
