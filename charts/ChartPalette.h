#pragma once
// The app's colours as the charts use them: the cream of its dialogs, the
// orange of their frames, the brown of its headers.

namespace charts {

struct Rgb {
    double r, g, b;
    /// From 0-255 components.
    static constexpr Rgb of(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0}; }
};

namespace palette {

inline constexpr Rgb kPaper = Rgb::of(255, 248, 232);
inline constexpr Rgb kFrame = Rgb::of(247, 164, 58);
inline constexpr Rgb kHeader = Rgb::of(133, 49, 12);
inline constexpr Rgb kCaption = Rgb::of(201, 122, 44);
inline constexpr Rgb kGrid = Rgb::of(236, 222, 196);
/// The three steps of learning a character.
inline constexpr Rgb kStudied = Rgb::of(74, 144, 226);
inline constexpr Rgb kWrittenWell = Rgb::of(98, 184, 76);
inline constexpr Rgb kRemembered = Rgb::of(240, 128, 48);
inline constexpr Rgb kRetention = Rgb::of(74, 144, 226);
inline constexpr Rgb kTarget = Rgb::of(225, 80, 70);
/// Sheets by stars, 0 to 3.
inline constexpr Rgb kStars[4] = {Rgb::of(214, 206, 190), Rgb::of(252, 224, 160), Rgb::of(250, 200, 80),
                                  Rgb::of(236, 160, 20)};
inline constexpr Rgb kTime = Rgb::of(98, 184, 76);

} // namespace palette

} // namespace charts
