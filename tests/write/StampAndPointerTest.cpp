// The brush positions of a finger move and the translation of SDL's pointer
// events (mouse, fingers, pens) into the engine's touches.

#include "app/InkBrush.h"
#include "engine/platform/PointerTranslator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::PointerEvent;
using engine::PointerTranslator;
using engine::Vec2;

namespace {

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

TEST(StampPoints, OnePerWholePointFromTheNewPointBackTowardThePrevious) {
    struct Case {
        Vec2 previous;
        Vec2 current;
        std::vector<float> distancesFromCurrent;
    };
    const Case cases[] = {
        {{10, 10}, {10.9f, 10}, {}},    // shorter than a point: no ink
        {{10, 10}, {10, 10}, {}},       // no movement
        {{0, 0}, {3.7f, 0}, {0, 1, 2}}, // 3.7 points: 3 stamps
        {{5, 5}, {5, 6}, {0}},          // exactly one point
        {{100, 40}, {40, 120}, {}},     // filled below: 100 stamps, one per point
    };
    for (const Case& c : cases) {
        const std::vector<Vec2> points = InkBrush::stampPoints(c.previous, c.current);
        const float length = distance(c.previous, c.current);
        if (length >= 1 && c.distancesFromCurrent.empty()) {
            ASSERT_EQ(points.size(), static_cast<size_t>(length));
        } else {
            ASSERT_EQ(points.size(), c.distancesFromCurrent.size());
        }
        for (size_t i = 0; i < points.size(); ++i) {
            const float expected = c.distancesFromCurrent.empty() ? static_cast<float>(i) : c.distancesFromCurrent[i];
            EXPECT_NEAR(distance(points[i], c.current), expected, 1e-3f);
            // Every stamp lies on the segment, and no gap between neighbours exceeds a point.
            EXPECT_NEAR(distance(points[i], c.current) + distance(points[i], c.previous), length, 1e-3f);
            if (i > 0) {
                EXPECT_LE(distance(points[i], points[i - 1]), 1.0001f);
            }
        }
        // The previous point was stamped by the previous move: what is left
        // toward it is shorter than two points, well inside the brush.
        if (!points.empty()) {
            EXPECT_GE(distance(points.back(), c.previous), 1.0f - 1e-3f);
            EXPECT_LT(distance(points.back(), c.previous), 2.0f);
        }
    }
}

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A window of 400 x 240 points drawn at 800 x 480 pixels; device 9 is a touchpad.
PointerTranslator translator() {
    PointerTranslator pointers([](SDL_TouchID device) { return device != 9; });
    pointers.setSizes(400, 240, engine::Size(800, 480));
    return pointers;
}

void expectEvent(const std::optional<PointerEvent>& got, PointerEvent::Phase phase, int id, Vec2 point) {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->phase, phase);
    EXPECT_EQ(got->id, id);
    EXPECT_NEAR(got->point.x, point.x, 1e-3f);
    EXPECT_NEAR(got->point.y, point.y, 1e-3f);
}

} // namespace

TEST(PointerTranslator, MouseAndPenDragBecomesOneTouchInRendererPixelsFromTheBottomLeft) {
    PointerTranslator pointers = translator();
    EXPECT_FALSE(pointers.translate(mouseMotion(10, 10))); // hovering is no touch
    EXPECT_FALSE(pointers.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    expectEvent(pointers.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60)), PointerEvent::Phase::BEGAN, 0,
                {200, 360});
    EXPECT_FALSE(pointers.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60))); // no second begin
    expectEvent(pointers.translate(mouseMotion(101, 61)), PointerEvent::Phase::MOVED, 0, {202, 358});
    expectEvent(pointers.translate(mouseMotion(300, 200)), PointerEvent::Phase::MOVED, 0, {600, 80});
    expectEvent(pointers.translate(mouseButton(SDL_MOUSEBUTTONUP, 300, 200)), PointerEvent::Phase::ENDED, 0, {600, 80});
    EXPECT_FALSE(pointers.translate(mouseMotion(310, 200)));
}

TEST(PointerTranslator, FingersAreTouchesOfTheirOwnAndTheirMouseCopiesAreDropped) {
    PointerTranslator pointers = translator();
    expectEvent(pointers.translate(finger(SDL_FINGERDOWN, 41, 0.25f, 0.5f)), PointerEvent::Phase::BEGAN, 1, {200, 240});
    EXPECT_FALSE(pointers.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 120, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(pointers.translate(mouseMotion(101, 120, SDL_TOUCH_MOUSEID)));
    expectEvent(pointers.translate(finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f)), PointerEvent::Phase::BEGAN, 2,
                {600, 360});
    expectEvent(pointers.translate(finger(SDL_FINGERMOTION, 41, 0.5f, 1.0f)), PointerEvent::Phase::MOVED, 1, {400, 0});
    expectEvent(pointers.translate(finger(SDL_FINGERUP, 41, 0.5f, 1.0f)), PointerEvent::Phase::ENDED, 1, {400, 0});
    // A new finger takes the free number; a finger never seen going down is ignored.
    expectEvent(pointers.translate(finger(SDL_FINGERDOWN, 43, 0, 0)), PointerEvent::Phase::BEGAN, 1, {0, 480});
    EXPECT_FALSE(pointers.translate(finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)));
    // A touchpad's fingers move the mouse; they are no touches on the window.
    EXPECT_FALSE(pointers.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f, 9)));

    const std::vector<PointerEvent> cancelled = pointers.cancelAll();
    ASSERT_EQ(cancelled.size(), 2u);
    for (const PointerEvent& event : cancelled) EXPECT_EQ(event.phase, PointerEvent::Phase::CANCELLED);
    EXPECT_FALSE(pointers.translate(finger(SDL_FINGERUP, 42, 0.5f, 0.5f)));
}
