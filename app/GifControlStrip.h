#pragma once
// The small column of buttons beside a stroke-order animation: play/pause,
// previous stroke, next stroke and speed (1x, then 0.5x, then 2x). The speed
// is one setting for every screen, kept across restarts; the buttons are
// sprites of the screen's layer, laid out by the screen.

#include <string>

class InstantGifData;

namespace engine {
class Label;
class Sprite;
class Touch;
} // namespace engine

class GifControlStrip {
public:
    enum class Control { PlayPause, Previous, Next, Speed };

    /// The settings key of the chosen speed, in percent.
    static constexpr const char* kSpeedKey = "gif_speed_percent";

    /// The stored speed: 50, 100 or 200; 100 for anything else.
    static int storedSpeed();
    /// The speed a tap on the speed button moves to: 100 -> 50 -> 200 -> 100.
    static int nextSpeed(int percent);
    /// The speed as the button shows it ("1×", "0.5×", "2×").
    static std::string speedText(int percent);
    /// The image file of each button (the play/pause one while playing: pause).
    static const char* imageFile(Control control, bool playing);

    /// Controls `gif` (which must outlive the strip, as the layer's children
    /// do) and gives it the stored speed.
    explicit GifControlStrip(InstantGifData& gif);

    /// The sprites and the speed label the screen laid out, in Control order.
    void attach(engine::Sprite* playPause, engine::Sprite* previous, engine::Sprite* next, engine::Sprite* speed,
                engine::Label* speedLabel);
    /// Acts on a tap on one of the buttons; false when the touch is on none.
    bool handleTouch(const engine::Touch* touch);
    /// What a tap on the animation itself does: pause or resume.
    void togglePlaying();
    /// Acts as the button would.
    void apply(Control control);

private:
    void refresh();

    InstantGifData& gif_;
    engine::Sprite* buttons_[4] = {nullptr, nullptr, nullptr, nullptr};
    engine::Label* speedLabel_ = nullptr;
};
