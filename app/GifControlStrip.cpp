/*
 * Connects four button sprites to a stroke animation and keeps the chosen speed in the settings.
 * The constructor gives the animation the stored speed; attach then takes the sprites and the
 * label. handleTouch finds the button that was hit and passes its control to apply, which
 * togglePlaying calls directly. apply changes the animation and ends in refresh, so the buttons
 * show the animation's own state and not a second copy of it.
 */
#include "app/GifControlStrip.h"

#include "engine/events/Touch.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"

int GifControlStrip::storedSpeed() {
    const int stored = engine::Settings::instance().getIntegerForKey(kSpeedKey, InstantGifData::kNormalSpeed);
    // Only the three steps pass. A stored 75 falls back to normal, which is also what speedText
    // would show for it.
    const bool known = stored == InstantGifData::kSlowSpeed || stored == InstantGifData::kNormalSpeed ||
                       stored == InstantGifData::kFastSpeed;
    return known ? stored : InstantGifData::kNormalSpeed;
}

int GifControlStrip::nextSpeed(int percent) {
    if (percent == InstantGifData::kNormalSpeed) return InstantGifData::kSlowSpeed;
    if (percent == InstantGifData::kSlowSpeed) return InstantGifData::kFastSpeed;
    return InstantGifData::kNormalSpeed;
}

std::string GifControlStrip::speedText(int percent) {
    if (percent == InstantGifData::kSlowSpeed) return "0.5×";
    if (percent == InstantGifData::kFastSpeed) return "2×";
    return "1×";
}

const char* GifControlStrip::imageFile(Control control, bool playing) {
    switch (control) {
    case Control::PlayPause: return playing ? "gif_ctrl_pause.png" : "gif_ctrl_play.png";
    case Control::Previous: return "gif_ctrl_prev.png";
    case Control::Next: return "gif_ctrl_next.png";
    case Control::Speed: return "gif_ctrl_speed.png";
    }
    return "gif_ctrl_speed.png";
}

GifControlStrip::GifControlStrip(InstantGifData& gif) : gif_(gif) {
    gif_.setSpeedPercent(storedSpeed());
}

void GifControlStrip::attach(engine::Sprite* playPause, engine::Sprite* previous, engine::Sprite* next,
                             engine::Sprite* speed, engine::Label* speedLabel) {
    buttons_[0] = playPause;
    buttons_[1] = previous;
    buttons_[2] = next;
    buttons_[3] = speed;
    speedLabel_ = speedLabel;
    refresh();
}

bool GifControlStrip::handleTouch(const engine::Touch* touch) {
    // Must keep the order in which attach fills buttons_, since the index links a sprite to its
    // control.
    const Control order[] = {Control::PlayPause, Control::Previous, Control::Next, Control::Speed};
    for (int i = 0; i < 4; ++i) {
        const engine::Sprite* button = buttons_[i];
        if (button && button->isVisible() && button->getBoundingBox().containsPoint(touch->getLocation())) {
            apply(order[i]);
            return true;
        }
    }
    return false;
}

void GifControlStrip::togglePlaying() {
    apply(Control::PlayPause);
}

void GifControlStrip::apply(Control control) {
    switch (control) {
    case Control::PlayPause: gif_.togglePlaying(); break;
    case Control::Previous: gif_.previousStroke(); break;
    case Control::Next: gif_.nextStroke(); break;
    case Control::Speed: {
        // Steps on from the animation's speed; saving the result lets the next strip's constructor
        // pick it up.
        const int speed = nextSpeed(gif_.getSpeedPercent());
        gif_.setSpeedPercent(speed);
        engine::Settings::instance().setIntegerForKey(kSpeedKey, speed);
        break;
    }
    }
    refresh();
}

void GifControlStrip::refresh() {
    // The null checks let the controls work before attach, or on a screen that leaves some of them
    // out.
    if (buttons_[0]) buttons_[0]->setTexture(imageFile(Control::PlayPause, gif_.isPlaying()));
    if (speedLabel_) speedLabel_->setString(speedText(gif_.getSpeedPercent()));
}
