/*
 * Builds a screen in a fixed order and gives it shared layout and effect helpers. init() seeds
 * rand and applies the music rule, stores the window size, runs the scene's build(), then
 * registers the listeners and the periodic update; a bare frame gets just the window size and
 * build(). The helpers turn percentages and design factors into window points through winSize_, so
 * they are of use from build() onwards. Most raw pointers they return belong to nodes that the
 * node tree owns, and they last as long as those nodes do.
 */
#include "app/SenceBase.h"

#include "app/GameUtil.h"
#include "app/GifControlStrip.h"
#include "app/SceneStyle.h"
#include "app/StoreFailureNotice.h"
#include "catalogue/Keys.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"

#include <cstdlib>
#include <ctime>

using namespace engine;

namespace {
// Effects lie above the background (-1) and the lists (0), and below empty notes (4 by default),
// notices (5) and the undo button (6).
constexpr int kEffectZOrder = 3;
// The line step of what an empty place says (design units; the text is 17 high).
constexpr float kNoteLineHeight = 22;
// Names the scheduled update so that stopUpdate() can find it again; init() and stopUpdate() must
// use the same key.
constexpr const char* kUpdateKey = "SenceBase.update";
constexpr const char* kNoticeName = "notice";
} // namespace

// With common off, init() skips the seed, the music rule, the listeners and the update, whatever
// the other fields say.
SenceBase::Frame SenceBase::Frame::bare() {
    Frame frame;
    frame.common = false;
    frame.music = Music::Untouched;
    return frame;
}

SenceBase::Frame SenceBase::Frame::withOwnMusic(std::string file, float updateInterval, float volume) {
    Frame frame;
    frame.music = Music::Own;
    frame.musicFile = std::move(file);
    frame.musicVolume = volume;
    frame.updateInterval = updateInterval;
    return frame;
}

// Leaves music at the default of the struct, Stop; changing that default would change every quiet
// scene.
SenceBase::Frame SenceBase::Frame::quiet(float updateInterval) {
    Frame frame;
    frame.updateInterval = updateInterval;
    return frame;
}

SenceBase::SenceBase(Frame frame) : frame_(std::move(frame)) {}

SenceBase::~SenceBase() {
    // A screen torn down without leaving the stage must not stay a target.
    StoreFailureNotice::detach(*this);
}

int SenceBase::range_random(int a, int b) {
    // For a = 3 and b = 5 the remainder is 0, 1 or 2, giving 3 to 5. With b = a - 1 the divisor
    // would be zero.
    return a + std::rand() % (b - a + 1);
}

// Listeners and update come after a successful build(), so no handler runs on a half-built screen.
// When build() fails the music rule has already been applied; createLayer() then drops the layer.
bool SenceBase::init() {
    if (!Layer::init()) return false;
    if (frame_.common) {
        // The seed has a resolution of one second, so two screens built within the same second
        // draw the same sequence.
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        // This runs before build(), so an override of ownMusicWanted() cannot rely on members that
        // build() sets.
        applyMusicRule();
    }
    // Must come before build(): percentPoint() and the design scales read winSize_.
    winSize_ = Director::instance().getWinSize();
    if (!build()) return false;
    if (frame_.common) {
        registerListeners();
        if (frame_.updateInterval > 0) schedule([this](float dt) { update(dt); }, frame_.updateInterval, kUpdateKey);
    }
    return true;
}

void SenceBase::applyMusicRule() const {
    auto& audio = Audio::instance();
    switch (frame_.music) {
    case Frame::Music::Untouched: return;
    case Frame::Music::Stop: audio.stopBackgroundMusic(); return;
    case Frame::Music::Own:
        // Returning here leaves the audio as it is: music from the previous screen goes on
        // playing, unlike under the Stop rule.
        if (!GameUtil::isSoundOpen || !ownMusicWanted()) return;
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        // The volume is set before playing so that the music starts at that level. 0 is a real
        // volume here; a negative value means no change.
        if (frame_.musicVolume >= 0) audio.setBackgroundMusicVolume(frame_.musicVolume);
        audio.playBackgroundMusic(frame_.musicFile, true);
        return;
    }
}

// The lambdas call the virtual handlers, so a scene reacts to touches and keys by overriding them
// and needs no listener of its own.
void SenceBase::registerListeners() {
    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, auto*) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](Touch* t, auto*) { onTouchMoved(t); };
    touch->onTouchEnded = [this](Touch* t, auto*) { onTouchEnded(t); };
    touch->onTouchCancelled = [this](Touch* t, auto*) { onTouchCancelled(t); };
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [this](KeyCode key, auto*) { onKeyReleased(key); };
    auto* dispatcher = Director::instance().getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard, this);
}

bool SenceBase::onTouchBegan(Touch*) {
    return true;
}

void SenceBase::onTouchMoved(Touch*) {}

void SenceBase::onTouchEnded(Touch*) {}

void SenceBase::onTouchCancelled(Touch*) {}

// An override that does not pass BACK on to this method loses the call to keyback().
void SenceBase::onKeyReleased(KeyCode key) {
    if (key == KeyCode::BACK) keyback();
}

void SenceBase::update(float) {}

// An override must call this one, or the screen does not receive the notices of failed storing.
void SenceBase::onEnter() {
    Layer::onEnter();
    StoreFailureNotice::attach(*this);
}

// Mirrors onEnter(): the screen stops being a target before the layer itself leaves. The
// destructor detaches too, so a second detach for the same screen is normal.
void SenceBase::onExit() {
    StoreFailureNotice::detach(*this);
    Layer::onExit();
}

void SenceBase::stopUpdate() {
    unschedule(kUpdateKey);
}

// In an 800 x 480 window (50, 25) gives the point (400, 120).
Vec2 SenceBase::percentPoint(float px, float py) const {
    return Vec2(winSize_.width / 100 * px, winSize_.height / 100 * py);
}

void SenceBase::applyDesignScale(Node& node, float factorX, float factorY) const {
    // Sets the scale instead of multiplying the current one, so repeated calls do not add up. In a
    // 1600 x 960 window a factor of 0.5 gives a scale of 1.
    node.setScale(designScaleX() * factorX, designScaleY() * factorY);
}

void SenceBase::fitWidth(Node& node, float width) {
    // The width counts the node's own scale but not that of its parents. Content 300 wide at scale
    // 0.5 is drawn 150 wide; for a limit of 100 the factor is 2/3 and the new scale 1/3.
    const float drawn = node.getContentSize().width * node.getScaleX();
    // Also keeps an empty node from dividing by zero and a limit of 0 from shrinking the node to
    // nothing.
    if (drawn <= width || drawn <= 0 || width <= 0) return;
    const float factor = width / drawn;
    node.setScale(node.getScaleX() * factor, node.getScaleY() * factor);
}

std::shared_ptr<Sprite> SenceBase::addSpriteAt(const std::string& file, float px, float py, float factor, int z) {
    auto sprite = Sprite::create(file);
    sprite->setPosition(percentPoint(px, py));
    applyDesignScale(*sprite, factor);
    addChild(sprite, z);
    return sprite;
}

Label* SenceBase::addSharpLabel(const std::string& line, const std::string& font, float size, Vec2 at, Color3B colour,
                                Vec2 anchor) {
    // A size of 20 is rendered at 40 and halved by the scale below, so it measures 20 design
    // points again.
    auto label = Label::createWithTTF(line, font, size * 2);
    label->setTextColor(Color4B(colour));
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    applyDesignScale(*label, 0.5f);
    addChild(label, 3);
    return label.get();
}

void SenceBase::addStarRow(Node& parent, int stars, Vec2 centre, float scale, float spacing) {
    if (stars < 0) return;
    auto row = Node::create();
    row->setName("sheet_stars");
    row->setPosition(centre);
    for (int i = 0; i < 3; ++i) {
        // With 2 stars the row is on, on, off; a count above 3 just fills the row. The stars sit
        // at -spacing, 0 and +spacing around the centre.
        auto star = Sprite::create(i < stars ? "sheet_star_on.png" : "sheet_star_off.png");
        star->setPosition(Vec2(static_cast<float>(i - 1) * spacing, 0));
        star->setScale(scale);
        row->addChild(star, 0);
    }
    parent.addChild(row, 1);
}

std::shared_ptr<Sprite> SenceBase::addBackground(const std::string& file) {
    auto sprite = Sprite::create(file);
    sprite->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height * 0.5f));
    // Factor 1 fills the window exactly when the picture measures 800 x 480.
    applyDesignScale(*sprite, 1);
    addChild(sprite, -1);
    return sprite;
}

ListView* SenceBase::addListView(ListView::Direction direction, Size size, float margin, float px, float py) {
    auto list = ListView::create();
    list->setDirection(direction);
    list->setBounceEnabled(true);
    // The size is in design units, since the design scale comes on top: a list 400 wide is drawn
    // 800 wide in a 1600-point window.
    list->setContentSize(size);
    applyDesignScale(*list, 1);
    list->setItemsMargin(margin);
    list->setAnchorPoint(Vec2(0.5f, 0.5f));
    list->setPosition(percentPoint(px, py));
    list->setScrollBarPositionFromCorner(Vec2(7, 7));
    addChild(list, 0);
    return list.get();
}

std::shared_ptr<Layout> SenceBase::buttonItem(const std::string& normal, const std::string& pressed, float scaleX,
                                              float scaleY, Button** button) {
    auto face = Button::create(normal, pressed);
    face->setScale9Enabled(true);
    face->setScale(scaleX, scaleY);
    auto item = Layout::create();
    const Size size = face->getContentSize();
    // The container takes the button's scaled size, so that a list spaces its items by what is
    // drawn. A 100 x 40 face scaled by 1.5 and 1 gives a 150 x 40 item with its centre at (75,
    // 20).
    item->setContentSize(Size(size.width * scaleX, size.height * scaleY));
    face->setPosition(Vec2(item->getContentSize().width / 2, item->getContentSize().height / 2));
    item->addChild(face);
    // The caller's pointer stays good as long as the item holds the button.
    if (button) *button = face.get();
    return item;
}

std::string SenceBase::text(const std::string& key) {
    return GameUtil::getText(key);
}

void SenceBase::playClick() {
    Audio::instance().playEffect("ef_btn.mp3", false, 1.0f, 0.0f, 1.0f);
}

std::unique_ptr<GifControlStrip> SenceBase::addGifControls(InstantGifData& gif, const std::array<Vec2, 4>& at,
                                                           float factor) {
    using Control = GifControlStrip::Control;
    auto strip = std::make_unique<GifControlStrip>(gif);
    // This order must match the points in `at` and the arguments of attach(); the label code below
    // also relies on the speed button being the last.
    const Control order[] = {Control::PlayPause, Control::Previous, Control::Next, Control::Speed};
    Sprite* buttons[4] = {};
    // The speed button carries writing, so it is a little larger than the others.
    constexpr float kSpeedEnlargement = 1.2f;
    for (int i = 0; i < 4; ++i) {
        const float enlargement = order[i] == Control::Speed ? kSpeedEnlargement : 1.0f;
        // The image depends on whether the animation is running now, so the play/pause button
        // starts with the right face.
        buttons[i] = addSpriteAt(GifControlStrip::imageFile(order[i], gif.isPlaying()), at[i].x, at[i].y,
                                 factor * enlargement, 1)
                         .get();
    }
    // The speed is written on its button, below the little gauge, as large as
    // the face allows: the widest of the three speeds fills three quarters of its width,
    // the others keep that size.
    const Size size = buttons[3]->getContentSize();
    // The slow speed's text is put in for measuring and replaced once the scale is fixed. On a
    // face 100 wide the limit is 74, so a text 92.5 wide is scaled by 0.8.
    auto label = Label::createWithTTF(GifControlStrip::speedText(InstantGifData::kSlowSpeed), style::kRoundFont, 44);
    const float widest = label->getContentSizeForText().width;
    if (widest > size.width * 0.74f) label->setScale(size.width * 0.74f / widest);
    label->setString(GifControlStrip::speedText(gif.getSpeedPercent()));
    label->setTextColor(Color4B(Color3B(255, 255, 255)));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The label is a child of the button, so its place is given in the button's unscaled
    // coordinates and it follows the button's scale.
    label->setPosition(Vec2(size.width / 2, size.height * 0.4f));
    buttons[3]->addChild(label);
    strip->attach(buttons[0], buttons[1], buttons[2], buttons[3], label.get());
    return strip;
}

// These three are defined here because the header merely declares GifControlStrip, and destroying
// a unique_ptr needs the complete type.
SenceBase::StrokeAnimationOrCharacter::StrokeAnimationOrCharacter() = default;
SenceBase::StrokeAnimationOrCharacter::StrokeAnimationOrCharacter(StrokeAnimationOrCharacter&&) noexcept = default;
SenceBase::StrokeAnimationOrCharacter::~StrokeAnimationOrCharacter() = default;

Node* SenceBase::StrokeAnimationOrCharacter::node() const {
    if (animation) return animation;
    return character;
}

SenceBase::StrokeAnimationOrCharacter SenceBase::addStrokeAnimationOrCharacter(Node& parent,
                                                                               const std::string& character,
                                                                               const StrokeAnimationPlace& place) {
    // The file is looked up first, then decoded; if either step fails, `node` stays null and the
    // big character takes over, along with its own factor.
    StrokeAnimationOrCharacter shown;
    const std::string path = catalogue::Keys::strokeGifPath(character);
    auto& files = Files::instance();
    std::shared_ptr<Node> node;
    float factor = place.animationFactor;
    if (files.isFileExist(path)) {
        if (auto gif = InstantGifData::create(files.fullPathForFilename(path).c_str())) {
            // The raw pointer has to be taken before the move, which leaves `gif` empty.
            shown.animation = gif.get();
            node = std::move(gif);
        }
    }
    if (!node) {
        auto label = Label::createWithTTF(character, style::kBrushFont, place.characterFontSize);
        label->setTextColor(Color4B(style::kBlack));
        shown.character = label.get();
        node = std::move(label);
        factor = place.characterFactor;
    }
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The point is computed for the window, so it is right when the parent's coordinates coincide
    // with the layer's.
    node->setPosition(percentPoint(place.at.x, place.at.y));
    applyDesignScale(*node, factor);
    parent.addChild(node, place.z);
    // The buttons become children of this layer, not of `parent`, so removing `parent` leaves them
    // on the screen. The strip itself belongs to the returned value, which the caller has to keep
    // while the controls are in use.
    if (shown.animation && place.controls) shown.controls = addGifControls(*shown.animation, *place.controls, 0.5f);
    return shown;
}

bool SenceBase::hits(const Node* node, const Touch* touch, bool mustBeVisible) {
    // A null node counts as not hit, so a caller may pass a button that was not created.
    if (!node || (mustBeVisible && !node->isVisible())) return false;
    return node->getBoundingBox().containsPoint(touch->getLocation());
}

std::shared_ptr<Sprite> SenceBase::animationSprite(const std::string& firstFrame, Vec2 point, float scale) {
    auto texture = Director::instance().getTextureCache()->addImage(firstFrame);
    // Without a texture an empty sprite stands in, so callers can still run their action on the
    // result.
    auto sprite = texture ? Sprite::createWithTexture(texture) : Sprite::create();
    sprite->setPosition(point);
    applyDesignScale(*sprite, scale);
    addChild(sprite, kEffectZOrder);
    return sprite;
}

std::shared_ptr<FiniteTimeAction> SenceBase::frameAnimation(const std::string& prefix, int count, float delay) const {
    auto animation = Animation::create();
    // Files are numbered from 1: prefix "a_" with count 3 loads a_1.png to a_3.png, and at a delay
    // of 0.1 they play for 0.3 s.
    for (int i = 1; i <= count; ++i) animation->addSpriteFrameWithFile(prefix + std::to_string(i) + ".png");
    animation->setDelayPerUnit(delay);
    // The last frame stays instead of jumping back to the picture shown before, which would flash
    // up ahead of the removal in runAnimOnce().
    animation->setRestoreOriginalFrame(false);
    return Animate::create(animation);
}

void SenceBase::runAnimOnce(const std::string& prefix, int count, float px, float py, float scale, float delay) {
    runAnimOnce(prefix, count, percentPoint(px, py), scale, delay);
}

void SenceBase::runAnimOnce(const std::string& prefix, int count, Vec2 point, float scale, float delay) {
    auto sprite = animationSprite(prefix + "1.png", point, scale);
    sprite->runAction(Sequence::create(frameAnimation(prefix, count, delay), RemoveSelf::create()));
}

void SenceBase::runAnimRepeatForever(const std::string& prefix, int count, float px, float py, float scale,
                                     float delay) {
    auto sprite = animationSprite(prefix + "1.png", percentPoint(px, py), scale);
    // The action has no end and the sprite is not returned, so it stays until the layer's children
    // are removed.
    sprite->runAction(RepeatForever::create(frameAnimation(prefix, count, delay)));
}

void SenceBase::scaleOnce(Node& node, float scale) const {
    scaleOnce(node, scale, scale);
}

void SenceBase::scaleOnce(Node& node, float scaleX, float scaleY) const {
    // The scale is reset first so that the pulse starts from the resting size and not from what an
    // earlier pulse left. The factors must be the node's usual ones, or it keeps a new size
    // afterwards.
    applyDesignScale(node, scaleX, scaleY);
    auto swell = ScaleBy::create(0.05f, 1.2f);
    node.runAction(Sequence::create(swell, swell->reverse()));
}

Sprite* SenceBase::blinkAndRemoveSelf(const std::string& name, float px, float py, float scale, float duration,
                                      int blinks) {
    auto sprite = animationSprite(name + ".png", percentPoint(px, py), scale);
    // The sprite removes itself after `duration`, so the returned pointer must not be used beyond
    // that unless the caller keeps the sprite alive.
    sprite->runAction(Sequence::create(Blink::create(duration, blinks), RemoveSelf::create()));
    return sprite.get();
}

void SenceBase::showNotice(const std::string& message, float py, float seconds, const std::string& picture) {
    // The old notice goes first, so a single child carries this name and showsNoticePicture()
    // looks at the current one.
    removeChildByName(kNoticeName);
    // The strip is drawn at twice its design size, so its text is too.
    auto strip = addSpriteAt("comment_tip_bg.png", 50, py, 0.5f, 5);
    strip->setName(kNoticeName);
    auto label = Label::createWithSystemFont(message, "Arial", 34);
    label->setTextColor(Color4B(style::kNoteInk));
    const Size size = strip->getContentSize();
    float textLeft = 0;
    if (!picture.empty()) {
        // Larger than the strip is high, so it stands out over the rim.
        auto sign = Sprite::create(picture);
        if (sign) {
            // Named after its file so that showsNoticePicture() can find it.
            sign->setName(picture);
            sign->setPosition(Vec2(size.height * 0.8f, size.height / 2));
            strip->addChild(sign);
            textLeft = size.height * 1.5f;
        }
    }
    // Centred in what the picture leaves, and never wider than that.
    const float room = size.width - textLeft - size.height * 0.5f;
    const float width = label->getContentSizeForText().width;
    if (width > room) label->setScale(room / width);
    label->setPosition(Vec2(textLeft + (size.width - textLeft) / 2, size.height / 2));
    strip->addChild(label);
    strip->runAction(Sequence::create(DelayTime::create(seconds), FadeOut::create(0.5f), RemoveSelf::create()));
}

bool SenceBase::showsNoticePicture(const std::string& picture) const {
    const Node* notice = getChildByName(kNoticeName);
    // Remains true during the fade, since the strip is removed after it.
    return notice && notice->getChildByName(picture);
}

Node* SenceBase::addEmptyNote(const std::string& picture, const std::vector<std::string>& lines, float px, float py,
                              float factor, int z) {
    // The note itself keeps scale 1 and its children are scaled one by one, so the offsets below
    // have to include the design scale. Moving or removing the note takes picture and lines along.
    auto note = Node::create();
    note->setName(kEmptyNoteName);
    note->setPosition(percentPoint(px, py));
    addChild(note, z);
    auto sprite = Sprite::create(picture);
    applyDesignScale(*sprite, factor);
    note->addChild(sprite);
    // The lines hang from the picture's lower edge, one text line apart.
    float y = -sprite->getContentSize().height * factor / 2 * designScaleY();
    for (const std::string& line : lines) {
        auto label = Label::createWithSystemFont(line, "Arial", 34);
        label->setTextColor(Color4B(style::kNoteInk));
        // Anchored at the top edge, so y is where a line begins and the text hangs down from it.
        label->setAnchorPoint(Vec2(0.5f, 1));
        applyDesignScale(*label, 0.5f);
        label->setPosition(Vec2(0, y));
        note->addChild(label);
        y -= kNoteLineHeight * designScaleY();
    }
    return note.get();
}

std::unique_ptr<UndoableDeletion> SenceBase::addUndoableDeletion(Vec2 buttonAt, Vec2 lineAt) {
    auto button = Button::create(UndoableDeletion::kButtonImage);
    button->setPosition(percentPoint(buttonAt.x, buttonAt.y));
    applyDesignScale(*button, 0.9f);
    addChild(button, 6);
    auto line = Label::createWithSystemFont("", "Arial", 34);
    line->setTextColor(Color4B(style::kNoteInk));
    line->setPosition(percentPoint(lineAt.x, lineAt.y));
    applyDesignScale(*line, 0.5f);
    addChild(line, 6);
    // The layer has its own hold on both nodes from addChild(); the returned object shares them,
    // and the caller owns that object.
    return std::make_unique<UndoableDeletion>(std::move(button), std::move(line));
}

void SenceBase::blink(Node& node) {
    node.runAction(RepeatForever::create(Blink::create(1.0f, 2)));
}

void SenceBase::rotate(Node& node, float secondsPerHalfTurn) {
    // With 2 seconds per half turn a full turn takes 4 seconds.
    node.runAction(RepeatForever::create(RotateBy::create(secondsPerHalfTurn, 180.0f)));
}

void SenceBase::scaleBigToSmallRepeat(Node& node) {
    // The swell is relative to the node's present scale and its reverse undoes it, so the size
    // does not drift. Unlike scaleOnce(), this does not set the design scale, which must be in
    // place beforehand.
    auto swell = ScaleBy::create(0.6f, 1.1f);
    node.runAction(RepeatForever::create(Sequence::create(swell, swell->reverse())));
}
