#pragma once
// The frame every screen is built on: a full-window layer laid out on an
// 800 x 480 design canvas stretched to the window, with the common build
// steps (random seed, background music, touch/back-key listeners, periodic
// update) and the small visual effects several screens share.

#include "app/DesignCanvas.h"
#include "app/UndoableDeletion.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Size.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layer.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

class GifControlStrip;
class InstantGifData;

namespace engine {
class Action;
class Button;
class FiniteTimeAction;
class Label;
class Layout;
class Sprite;
class Touch;
} // namespace engine

class SenceBase : public engine::Layer {
    friend class StoreFailureNotice;

public:
    /// A scene holding only a freshly built layer of type T (no layer when building failed).
    template <class T>
    static std::shared_ptr<engine::Scene> sceneWith() {
        auto scene = engine::Scene::create();
        if (auto layer = createLayer<T>()) scene->addChild(layer);
        return scene;
    }

    /// Allocates a T without throwing and runs its build step; null when either fails.
    template <class T>
    static std::shared_ptr<T> createLayer() {
        T* raw = new (std::nothrow) T();
        if (!raw) return nullptr;
        std::shared_ptr<T> layer(raw);
        if (!layer->init()) return nullptr;
        return layer;
    }

    /// An integer in [a, b] for a <= b, drawn with rand().
    static int range_random(int a, int b);

    /// The common build steps around the scene's own build().
    bool init() final;

protected:
    /// What of the common frame a scene uses.
    struct Frame {
        enum class Music { Untouched, Stop, Own };
        /// Seed rand, apply the music rule, register listeners and schedule update.
        bool common = true;
        Music music = Music::Stop;
        /// Looped when music is Own and the sound switch is on.
        std::string musicFile;
        /// Set before an own music starts; negative leaves the volume as it is.
        float musicVolume = -1;
        /// Seconds between update() calls; 0 for a scene without an update()
        /// of its own, which then takes no frames while nothing changes.
        float updateInterval = 0;

        /// Only the window size and the scene's own build (the loading scene).
        static Frame bare();
        /// Plays its own looped music when the sound switch is on.
        static Frame withOwnMusic(std::string file, float updateInterval, float volume = -1);
        /// Stops any playing music and starts none.
        static Frame quiet(float updateInterval);
    };

    explicit SenceBase(Frame frame);
    ~SenceBase() override;

    /// The scene's own construction; the frame has stored the window size already.
    virtual bool build() = 0;
    /// Whether an Own music may start now (besides the global sound switch).
    virtual bool ownMusicWanted() const { return true; }

    /// Touch handlers of the layer's one-by-one listener; began claims the touch.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);
    /// Key released: the back key calls keyback(), other keys are ignored.
    virtual void onKeyReleased(engine::KeyCode key);
    /// Leaves to the parent screen (button sound first).
    virtual void keyback() {}
    void update(float dt) override;
    /// The screen takes the notices of settings and favourites not stored
    /// (StoreFailureNotice) while it is on the stage.
    void onEnter() override;
    void onExit() override;
    /// Stops the periodic update() started by the frame.
    void stopUpdate();

    // Layout on the design canvas ------------------------------------------
    /// The window point at (px %, py %) of the window.
    engine::Vec2 percentPoint(float px, float py) const;
    /// Window points per design unit across (W / 800) and up (H / 480).
    float designScaleX() const { return DesignCanvas::scaleX(winSize_); }
    float designScaleY() const { return DesignCanvas::scaleY(winSize_); }
    /// The smaller of the two, for what keeps its shape (a face, a card) in a wide window.
    float uniformScale() const { return std::min(designScaleX(), designScaleY()); }
    /// Scales a node by W / 800 x factorX and H / 480 x factorY.
    void applyDesignScale(engine::Node& node, float factorX, float factorY) const;
    void applyDesignScale(engine::Node& node, float factor) const { applyDesignScale(node, factor, factor); }
    /// Shrinks `node`, keeping its shape and place, so that it is drawn at most
    /// `width` window points wide; a narrower node is left as it is. For text
    /// whose length nobody chose, such as a child's name a parent typed.
    static void fitWidth(engine::Node& node, float width);
    /// A sprite of `file` at (px %, py %) with the design scale, added at z-order `z`.
    std::shared_ptr<engine::Sprite> addSpriteAt(const std::string& file, float px, float py, float factor, int z);
    /// A label of `font` `size` design points high, drawn at twice that and
    /// shown at half so it stays sharp; `anchor` of it at `at` (window
    /// points), added at z-order 3.
    engine::Label* addSharpLabel(const std::string& line, const std::string& font, float size, engine::Vec2 at,
                                 engine::Color3B colour, engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f));
    /// A row of three small stars centred on `centre` in `parent`'s
    /// coordinates, `stars` of them filled, `spacing` apart; nothing for a
    /// negative count (a sheet that was never graded).
    static void addStarRow(engine::Node& parent, int stars, engine::Vec2 centre, float scale, float spacing);
    /// The animation controls for `gif`: play/pause, previous, next and
    /// speed at the given (px %, py %) points, each at the design scale x factor.
    std::unique_ptr<GifControlStrip> addGifControls(InstantGifData& gif, const std::array<engine::Vec2, 4>& at,
                                                    float factor);
    /// Where a character's stroke animation goes and how large it is.
    struct StrokeAnimationPlace {
        engine::Vec2 at;               ///< its centre, (px %, py %) of the window
        float animationFactor = 1;     ///< the animation at the design scale x this
        float characterFontSize = 200; ///< the big character's brush-font size
        float characterFactor = 0.5f;  ///< the big character at the design scale x this
        /// Play/pause, previous, next and speed at these (px %, py %) points,
        /// at half the design scale; no controls when empty.
        std::optional<std::array<engine::Vec2, 4>> controls;
        int z = 0;
    };
    /// What addStrokeAnimationOrCharacter showed: the animation (with its
    /// controls, when asked for) or the big character.
    struct StrokeAnimationOrCharacter {
        StrokeAnimationOrCharacter();
        StrokeAnimationOrCharacter(StrokeAnimationOrCharacter&&) noexcept;
        ~StrokeAnimationOrCharacter();
        InstantGifData* animation = nullptr;
        engine::Label* character = nullptr;
        std::unique_ptr<GifControlStrip> controls;
        /// The one of the two that is shown.
        engine::Node* node() const;
    };
    /// The stroke animation of `character` added to `parent`, or the big
    /// character in the brush font, black, when the package has no animation
    /// of it or the file does not decode.
    StrokeAnimationOrCharacter addStrokeAnimationOrCharacter(engine::Node& parent, const std::string& character,
                                                             const StrokeAnimationPlace& place);
    /// The full-window background at z-order -1.
    std::shared_ptr<engine::Sprite> addBackground(const std::string& file);
    /// A list view with the design scale, anchored at its centre at (px %, py %),
    /// bounce on, scroll bar 7 x 7 from the corner, added at z-order 0.
    engine::ListView* addListView(engine::ListView::Direction direction, engine::Size size, float margin, float px,
                                  float py);
    /// A list item: a container of the button's scaled size with a nine-slice
    /// button of the images (scaled by scaleX, scaleY) at its centre.
    static std::shared_ptr<engine::Layout> buttonItem(const std::string& normal, const std::string& pressed,
                                                      float scaleX, float scaleY, engine::Button** button = nullptr);
    /// The UI text for a key (empty when missing).
    static std::string text(const std::string& key);
    /// The click effect of an accepted tap or the back key.
    static void playClick();
    /// Whether the touch lies in the node's bounding box (in this layer's space).
    static bool hits(const engine::Node* node, const engine::Touch* touch, bool mustBeVisible = true);

    // Shared effects --------------------------------------------------------
    /// Plays prefix1.png .. prefixN.png once at (px %, py %), z-order 3, then removes the sprite.
    void runAnimOnce(const std::string& prefix, int count, float px, float py, float scale, float delay);
    /// The same animation at a point of the layer; the first frame loads on demand.
    void runAnimOnce(const std::string& prefix, int count, engine::Vec2 point, float scale, float delay);
    /// The same animation repeated forever; the sprite stays.
    void runAnimRepeatForever(const std::string& prefix, int count, float px, float py, float scale, float delay);
    /// The press pulse: sets the design scale x `scale`, swells by 1.2 over 0.05 s and back.
    void scaleOnce(engine::Node& node, float scale) const;
    /// The same pulse from a scale whose two design factors differ.
    void scaleOnce(engine::Node& node, float scaleX, float scaleY) const;
    /// name.png at (px %, py %), z-order 3, blinks `blinks` times over `duration` s, then goes.
    /// Returns the sprite, so that a later one can replace it early.
    engine::Sprite* blinkAndRemoveSelf(const std::string& name, float px, float py, float scale, float duration,
                                       int blinks);
    /// A one-line news strip at (50 %, py %), z-order 5, that stays `seconds`
    /// and fades; a new notice replaces the one still shown. A `picture` (an
    /// image file) sits at the strip's left end and says it for a child who
    /// cannot read the words yet.
    void showNotice(const std::string& message, float py, float seconds = 4, const std::string& picture = {});
    /// True while a notice with `picture` is on the screen.
    bool showsNoticePicture(const std::string& picture) const;
    /// The name of what an empty place says (addEmptyNote), by which a scene
    /// finds or removes it.
    static constexpr const char* kEmptyNoteName = "empty_note";
    /// What an empty place says to a child: `picture` (one of the empty_*.png
    /// images) centred on (px %, py %) at the design scale x `factor`, and
    /// each of `lines` centred below it, in the notices' brown. Added at
    /// z-order `z` under kEmptyNoteName; returned so that the caller may move
    /// or remove it.
    engine::Node* addEmptyNote(const std::string& picture, const std::vector<std::string>& lines, float px, float py,
                               float factor, int z = 4);
    /// The 撤销 button of an undoable deletion centred on `button`, large, with
    /// the line that says what was deleted centred on `line` (both (px %, py %));
    /// both hidden until offered.
    std::unique_ptr<UndoableDeletion> addUndoableDeletion(engine::Vec2 button, engine::Vec2 line);
    /// Blinks twice a second, forever.
    static void blink(engine::Node& node);
    /// Turns by 180 degrees every `secondsPerHalfTurn`, forever.
    static void rotate(engine::Node& node, float secondsPerHalfTurn);
    /// Swells by 1.1 over 0.6 s and back, forever.
    static void scaleBigToSmallRepeat(engine::Node& node);

    /// The window size read when the scene was built.
    engine::Size winSize_;

private:
    void applyMusicRule() const;
    void registerListeners();
    std::shared_ptr<engine::Sprite> animationSprite(const std::string& firstFrame, engine::Vec2 point, float scale);
    std::shared_ptr<engine::FiniteTimeAction> frameAnimation(const std::string& prefix, int count, float delay) const;

    Frame frame_;
};
