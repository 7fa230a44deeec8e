// The scene frame on a real director with a software renderer: layout on the
// design canvas at a non-design window size, the common build steps, and the
// timing of the shared effects at 40 frames per second.
#include "app/SenceBase.h"
#include "app/ExplanationView.h"
#include "app/GameUtil.h"
#include "app/GifControlStrip.h"
#include "app/StoreFailureNotice.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/NullAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"
#include "tests/gif/GifFixture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 600;
constexpr float kFrame = 1.0f / 40;
constexpr float kScaleX = kWidth / 800.0f;
constexpr float kScaleY = kHeight / 480.0f;

// Exposes the frame's helpers and counts what the frame calls.
class ProbeSence : public SenceBase {
public:
    explicit ProbeSence(Frame frame = Frame::quiet(0.25f)) : SenceBase(std::move(frame)) {}
    using SenceBase::addBackground;
    using SenceBase::addSpriteAt;
    using SenceBase::addStrokeAnimationOrCharacter;
    using SenceBase::blink;
    using SenceBase::blinkAndRemoveSelf;
    using SenceBase::designScaleX;
    using SenceBase::designScaleY;
    using SenceBase::percentPoint;
    using SenceBase::rotate;
    using SenceBase::runAnimOnce;
    using SenceBase::runAnimRepeatForever;
    using SenceBase::scaleBigToSmallRepeat;
    using SenceBase::scaleOnce;
    using SenceBase::showsNoticePicture;
    using SenceBase::StrokeAnimationPlace;

    int builds = 0;
    int updates = 0;
    int keybacks = 0;

protected:
    bool build() override {
        ++builds;
        return true;
    }
    void update(float) override { ++updates; }
    void keyback() override { ++keybacks; }
};

class MusicSence : public ProbeSence {
public:
    MusicSence() : ProbeSence(Frame::withOwnMusic("own.mp3", 0.2f)) {}
};

class SenceBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 leaves a video driver already chosen in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        Files::instance().setPackageDirectory(dir_);
        // f1 to f3 are the frames the animation tests ask for by the prefix "f" and a count of 3.
        for (const char* name : {"f1.png", "f2.png", "f3.png", "bg.png"}) writePng(name);
        for (const char* name : {"own.mp3", "other.mp3"}) std::ofstream(dir_ + "/" + name) << "x";
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        Director::instance().setRenderer(renderer_, Size(kWidth, kHeight));
        Audio::instance().setBackend(std::make_unique<NullAudioBackend>());
        Audio::instance().takeReport();
        // The flag is global and MusicRules switches it off, so it is set here and again in
        // TearDown.
        GameUtil::isSoundOpen = true;
    }

    // The order matters: the director lets go of the scene while the renderer still exists,
    // because destroying an SDL renderer also destroys its textures. The surface goes last, as the
    // software renderer draws into it.
    void TearDown() override {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr, Size(kWidth, kHeight));
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        GameUtil::isSoundOpen = true;
    }

    void writePng(const std::string& name) const {
        // 20 x 10 pixels of four bytes each.
        std::vector<uint8_t> rgba(20 * 10 * 4, 200);
        Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 20, 10));
        ASSERT_TRUE(image.saveToFile(dir_ + "/" + name));
    }

    // Starts a scene holding one layer of type T and draws one frame. The cast is unchecked, so it
    // relies on the layer being the scene's first child. Tests that count frames must allow for
    // the one already drawn here.
    template <class T = ProbeSence>
    std::shared_ptr<T> runLayer() {
        auto scene = SenceBase::sceneWith<T>();
        Director::instance().runWithScene(scene);
        runFrames(1);
        return std::static_pointer_cast<T>(scene->getChildren().at(0));
    }

    static void runFrames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().drawFrame(kFrame);
    }

    // Takes the report's first line, which the music test expects to name the track and its state;
    // at() throws if the report is empty.
    static std::string musicLine() { return Audio::instance().takeReport().at(0); }

    // Must stay above dir_: members are initialised in the order they are declared, and dir_ reads
    // this folder's path.
    TemporaryFolder folder_{"sence-base"};
    const std::string dir_ = folder_.root().string();
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SenceBaseTest, LaysOutOnTheDesignCanvasStretchedToTheWindow) {
    auto layer = runLayer();
    EXPECT_EQ(layer->builds, 1);
    const Vec2 point = layer->percentPoint(50, 22);
    EXPECT_FLOAT_EQ(point.x, 640);
    EXPECT_FLOAT_EQ(point.y, 132);
    EXPECT_FLOAT_EQ(layer->designScaleX(), kScaleX);
    EXPECT_FLOAT_EQ(layer->designScaleY(), kScaleY);
    EXPECT_FLOAT_EQ(DesignCanvas::point(Size(kWidth, kHeight), 400, 240).x, kWidth / 2.0f);
    EXPECT_FLOAT_EQ(DesignCanvas::point(Size(kWidth, kHeight), 400, 240).y, kHeight / 2.0f);

    auto sprite = layer->addSpriteAt("f1.png", 93, 90, 0.7f, 2);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), kScaleX * 0.7f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), kScaleY * 0.7f);
    EXPECT_EQ(sprite->getLocalZOrder(), 2);
    const Rect box = sprite->getBoundingBoxInWorld();
    EXPECT_NEAR(box.origin.x + box.size.width / 2, kWidth * 0.93f, 0.01f);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, kHeight * 0.90f, 0.01f);

    auto background = layer->addBackground("bg.png");
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_FLOAT_EQ(background->getPosition().x, kWidth / 2.0f);
    EXPECT_FLOAT_EQ(background->getPosition().y, kHeight / 2.0f);
    EXPECT_FLOAT_EQ(background->getScaleX(), kScaleX);
    EXPECT_FLOAT_EQ(background->getScaleY(), kScaleY);
}

TEST_F(SenceBaseTest, TheStrokeAnimationOrTheBigCharacterWhenThereIsNone) {
    // 一 has an animation, 二 none, 三 a file that does not decode.
    std::filesystem::create_directories(dir_ + "/bihua");
    const auto gif = GifFixture(8, 8)
                         .globalMap(GifFixture::ramp(4))
                         .frame(GifFixture::solid(0, 0, 8, 8, 1))
                         .frame(GifFixture::solid(0, 0, 8, 8, 2))
                         .encode();
    std::ofstream(dir_ + "/bihua/4E00.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif.data()), static_cast<std::streamsize>(gif.size()));
    std::ofstream(dir_ + "/bihua/4E09.gif") << "GIF89a cut short";
    for (const char* name :
         {"gif_ctrl_pause.png", "gif_ctrl_play.png", "gif_ctrl_prev.png", "gif_ctrl_next.png", "gif_ctrl_speed.png"})
        writePng(name);

    auto layer = runLayer();
    ProbeSence::StrokeAnimationPlace place;
    place.at = Vec2(27, 34);
    place.animationFactor = 0.6f;
    place.characterFontSize = 220;
    place.characterFactor = 0.4f;
    place.z = 2;
    place.controls = {{{40, 42}, {40, 34}, {40, 25}, {15, 27}}};
    const struct {
        const char* character;
        bool animated;
    } cases[] = {{"一", true}, {"二", false}, {"三", false}};
    for (const auto& c : cases) {
        const size_t before = layer->getChildrenCount();
        const auto shown = layer->addStrokeAnimationOrCharacter(*layer, c.character, place);
        ASSERT_NE(shown.node(), nullptr) << c.character;
        EXPECT_EQ(shown.node()->getParent(), layer.get()) << c.character;
        EXPECT_EQ(shown.node()->getLocalZOrder(), 2) << c.character;
        EXPECT_EQ(shown.node()->getPosition(), layer->percentPoint(27, 34)) << c.character;
        if (c.animated) {
            EXPECT_EQ(shown.node(), shown.animation);
            EXPECT_EQ(shown.character, nullptr);
            EXPECT_FLOAT_EQ(shown.animation->getScaleY(), kScaleY * 0.6f);
            EXPECT_NE(shown.controls, nullptr); // its four buttons beside it
            EXPECT_EQ(layer->getChildrenCount(), before + 5);
        } else {
            EXPECT_EQ(shown.node(), shown.character) << c.character;
            EXPECT_EQ(shown.animation, nullptr) << c.character;
            EXPECT_EQ(shown.controls, nullptr) << c.character;
            EXPECT_EQ(shown.character->getString(), c.character);
            EXPECT_FLOAT_EQ(shown.character->getSystemFontSize(), 220);
            EXPECT_FLOAT_EQ(shown.character->getScaleY(), kScaleY * 0.4f);
            EXPECT_EQ(layer->getChildrenCount(), before + 1);
        }
    }
    // Without controls asked for, the animation comes alone, into any parent.
    place.controls.reset();
    auto parent = Node::create();
    const auto alone = layer->addStrokeAnimationOrCharacter(*parent, "一", place);
    EXPECT_NE(alone.animation, nullptr);
    EXPECT_EQ(alone.controls, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(SenceBaseTest, TheExplanationIndentsEveryParagraphAndOpensOnItsFirstLine) {
    const std::pair<const char*, const char*> texts[] = {
        {"a<br>b", "\n    a\n    b"},
        {"", "\n    "},
        {"<br><br>", "\n    \n    \n    "},
    };
    for (const auto& [content, shown] : texts) EXPECT_EQ(ExplanationView::text(content), shown) << content;

    runLayer();
    const ExplanationView::Paper plain{Color3B(255, 253, 246), ""};
    const auto brief = ExplanationView::create("一", 310, 260, plain);
    EXPECT_EQ(brief->getViewSize(), Size(310, 260));
    EXPECT_FLOAT_EQ(brief->getContainer()->getContentSize().height, 260); // never shorter than the view
    EXPECT_FLOAT_EQ(brief->getContentOffset().y, 0);

    std::string paragraphs;
    for (int i = 0; i < 40; ++i) paragraphs += "一二三四五六七八九十<br>";
    const auto full = ExplanationView::create(paragraphs, 310, 260, plain);
    const float height = full->getContainer()->getContentSize().height;
    EXPECT_GT(height, 260);                                    // as tall as the text, so its end can be reached
    EXPECT_FLOAT_EQ(full->getContentOffset().y, 260 - height); // its top line at the top of the view
}

TEST_F(SenceBaseTest, TheExplanationFadesWhileTextIsBelowAndRulesFollowItsLines) {
    writePng("explanation_fade.png");
    writePng("rule.png");
    runLayer();
    const auto fadeOf = [](ScrollView& view) {
        Node* fade = nullptr;
        for (const auto& child : view.getChildren()) {
            if (child.get() != view.getContainer()) fade = child.get();
        }
        return fade;
    };
    const ExplanationView::Paper ruled{Color3B(255, 244, 222), "rule.png"};
    const auto brief = ExplanationView::create("一", 310, 260, ruled);
    ASSERT_NE(fadeOf(*brief), nullptr);
    EXPECT_FALSE(fadeOf(*brief)->isVisible()) << "all of it shows: nothing fades";
    EXPECT_EQ(fadeOf(*brief)->getColor(), Color3B(255, 244, 222)) << "the fade is the paper's colour";

    std::string paragraphs;
    for (int i = 0; i < 40; ++i) paragraphs += "一二三四五六七八九十<br>";
    const auto full = ExplanationView::create(paragraphs, 310, 260, ruled);
    EXPECT_TRUE(fadeOf(*full)->isVisible()) << "the last line shown is cut off";
    full->setContentOffset(Vec2(0, -1));
    EXPECT_TRUE(fadeOf(*full)->isVisible());
    full->setContentOffset(Vec2(0, 0));
    EXPECT_FALSE(fadeOf(*full)->isVisible()) << "scrolled to its end";

    // One rule under each text line, evenly spaced by the text's line height.
    const Node& container = *full->getContainer();
    std::vector<float> rules;
    Label* text = nullptr;
    for (const auto& child : container.getChildren()) {
        if (auto* label = dynamic_cast<Label*>(child.get()))
            text = label;
        else
            rules.push_back(child->getPositionY());
    }
    ASSERT_NE(text, nullptr);
    const float lineHeight = text->getLineHeight() * text->getScaleY();
    ASSERT_GE(rules.size(), text->getLineCount());
    const float top = container.getContentSize().height;
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_NEAR(rules[i], top - lineHeight * static_cast<float>(i + 1), 2.0f) << "rule " << i;
    EXPECT_GT(rules.back(), -1);
    EXPECT_LT(rules.back(), lineHeight + 2);
}

TEST_F(SenceBaseTest, UpdatesAtTheIntervalAndRoutesOnlyTheBackKey) {
    auto layer = runLayer();
    // Taken after the frame runLayer draws, so only the next 40 frames count: 1 s at 0.25 s per
    // update gives 4.
    const int before = layer->updates;
    runFrames(40);
    EXPECT_EQ(layer->updates - before, 4);

    auto* dispatcher = Director::instance().getEventDispatcher();
    // Neither another key's release nor the back key's press may count; keyback belongs to the
    // release alone.
    dispatcher->dispatchKeyReleased(KeyCode::ENTER);
    dispatcher->dispatchKeyPressed(KeyCode::BACK);
    EXPECT_EQ(layer->keybacks, 0);
    dispatcher->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(layer->keybacks, 1);
}

TEST_F(SenceBaseTest, MusicRules) {
    // Another track is playing before each of the first two scenes: the quiet frame must stop it,
    // the one with its own music must replace it.
    Audio::instance().playBackgroundMusic("other.mp3", true);
    runLayer<ProbeSence>();
    EXPECT_EQ(musicLine(), "music other.mp3 stopped");

    Audio::instance().playBackgroundMusic("other.mp3", true);
    runLayer<MusicSence>();
    EXPECT_EQ(musicLine(), "music own.mp3 playing");

    // With sound off the scene's own track is still the one reported, but as stopped.
    GameUtil::isSoundOpen = false;
    Audio::instance().stopBackgroundMusic();
    runLayer<MusicSence>();
    EXPECT_EQ(musicLine(), "music own.mp3 stopped");
}

TEST_F(SenceBaseTest, FrameAnimationsRemoveThemselvesOrStay) {
    auto layer = runLayer();
    const size_t base = layer->getChildrenCount();
    // Three frames of 0.2 s last 0.6 s here, and three of 0.1 s last 0.3 s in the last call, so
    // the two one-time animations end at different moments.
    layer->runAnimOnce("f", 3, 50, 50, 0.95f, 0.2f);
    layer->runAnimRepeatForever("f", 3, 20, 20, 1, 0.2f);
    layer->runAnimOnce("f", 3, Vec2(10, 10), 1, 0.1f);
    ASSERT_EQ(layer->getChildrenCount(), base + 3);
    // A raw pointer into the child list: it may be used only until this animation removes itself
    // at 0.6 s, so the checks after that look at the child count alone.
    auto* once = layer->getChildren()[base].get();
    EXPECT_EQ(once->getLocalZOrder(), 3);
    EXPECT_FLOAT_EQ(once->getScaleX(), kScaleX * 0.95f);
    EXPECT_EQ(once->getInspectTexture(), "f1.png");

    runFrames(14); // 0.35 s: the 0.1 s-per-frame one is gone, the other shows its second frame
    EXPECT_EQ(layer->getChildrenCount(), base + 2);
    EXPECT_EQ(once->getInspectTexture(), "f2.png");
    runFrames(6); // 0.5 s: the last frame
    EXPECT_EQ(once->getInspectTexture(), "f3.png");
    runFrames(6); // 0.65 s: gone; the repeating one stays
    EXPECT_EQ(layer->getChildrenCount(), base + 1);
    // Two more seconds take the repeating animation through several rounds of 0.6 s.
    runFrames(80);
    EXPECT_EQ(layer->getChildrenCount(), base + 1);
}

TEST_F(SenceBaseTest, BlinkThenRemoveAfterItsDuration) {
    auto layer = runLayer();
    const size_t base = layer->getChildrenCount();
    layer->blinkAndRemoveSelf("f2", 30, 30, 1, 0.5f, 3);
    ASSERT_EQ(layer->getChildrenCount(), base + 1);
    // 19 frames are 0.475 s, just short of the 0.5 s; three more reach 0.55 s, which leaves room
    // for a frame of rounding.
    runFrames(19);
    EXPECT_EQ(layer->getChildrenCount(), base + 1);
    runFrames(3);
    EXPECT_EQ(layer->getChildrenCount(), base);
}

TEST_F(SenceBaseTest, BlinksTwiceASecondForever) {
    auto layer = runLayer();
    auto star = layer->addSpriteAt("f1.png", 50, 50, 1, 0);
    ProbeSence::blink(*star);
    int disappearances = 0;
    bool wasVisible = star->isVisible();
    // 2.75 s: gone at once, then every half second; ends mid-cycle so that a
    // one-frame shift cannot change the count.
    for (int frame = 0; frame < 110; ++frame) {
        runFrames(1);
        // Only the change from visible to hidden counts, so a star hidden for several frames adds
        // one.
        if (wasVisible && !star->isVisible()) ++disappearances;
        wasVisible = star->isVisible();
    }
    // The star vanishes near 0, 0.5, 1, 1.5, 2 and 2.5 s.
    EXPECT_EQ(disappearances, 6);
}

TEST_F(SenceBaseTest, PulsesAndTurnsReturnToTheirStart) {
    auto layer = runLayer();
    auto pressed = layer->addSpriteAt("f1.png", 50, 50, 1, 0);
    auto pulsing = layer->addSpriteAt("f1.png", 50, 50, 0.7f, 0);
    auto turning = layer->addSpriteAt("f1.png", 50, 50, 1, 0);
    layer->scaleOnce(*pressed, 0.5f);
    layer->scaleBigToSmallRepeat(*pulsing);
    ProbeSence::rotate(*turning, 0.9f);
    // The given scale replaces the 1 the sprite was added with at once, before a frame has run.
    EXPECT_FLOAT_EQ(pressed->getScaleX(), kScaleX * 0.5f);

    // Each frame advances every action by 1/40 s.
    runFrames(2); // 0.05 s: the press pulse at its peak
    EXPECT_NEAR(pressed->getScaleX(), kScaleX * 0.5f * 1.2f, 1e-4);
    runFrames(2); // 0.1 s: back, exactly
    EXPECT_NEAR(pressed->getScaleX(), kScaleX * 0.5f, 1e-5);
    EXPECT_NEAR(pressed->getScaleY(), kScaleY * 0.5f, 1e-5);
    // Four further frames show that the press pulse does not start again.
    runFrames(4);
    EXPECT_NEAR(pressed->getScaleX(), kScaleX * 0.5f, 1e-5);

    runFrames(16); // 0.6 s: the slow pulse at its peak, a turn of 180 degrees per 0.9 s
    EXPECT_NEAR(pulsing->getScaleX(), kScaleX * 0.7f * 1.1f, 1e-3);
    // 24 frames have run since the start: 180 * 0.6 / 0.9 = 120 degrees.
    EXPECT_NEAR(turning->getRotation(), 120, 0.5);
    runFrames(24); // 1.2 s: pulse back where it started, and again
    EXPECT_NEAR(pulsing->getScaleX(), kScaleX * 0.7f, 1e-3);
    // After 1.2 s the turn is 240 degrees; fmod accepts a rotation that keeps growing past 360 as
    // well as one that wraps.
    EXPECT_NEAR(std::fmod(turning->getRotation(), 360.0f), 240, 0.5);
    // 1.8 s in all, half a period into the second pulse, so the peak must be back.
    runFrames(24);
    EXPECT_NEAR(pulsing->getScaleX(), kScaleX * 0.7f * 1.1f, 1e-3);
}

TEST_F(SenceBaseTest, ASettingOrFavouriteNotStoredIsSaidOnceUntilAStoreSucceeds) {
    using What = StoreFailureNotice::What;
    const std::string setting = "notice_setting_not_saved.png";
    const std::string favourite = "notice_favourite_not_saved.png";
    for (const std::string& name : {std::string("comment_tip_bg.png"), setting, favourite}) writePng(name);
    StoreFailureNotice::reset();

    // Before any screen is shown (a setting written at start-up): the first one says it.
    StoreFailureNotice::failed(What::Setting);
    auto first = runLayer();
    EXPECT_TRUE(first->showsNoticePicture(setting));
    runFrames(7 * 40);
    EXPECT_FALSE(first->showsNoticePicture(setting));

    // The same trouble again, on every tap: said already.
    for (int tap = 0; tap < 3; ++tap) StoreFailureNotice::failed(What::Setting);
    EXPECT_FALSE(first->showsNoticePicture(setting));
    // Another kind is its own notice.
    StoreFailureNotice::failed(What::Favourite);
    EXPECT_TRUE(first->showsNoticePicture(favourite));
    runFrames(7 * 40);
    // A store that went in ends the trouble; the next failure is said anew.
    StoreFailureNotice::stored(What::Setting);
    StoreFailureNotice::failed(What::Setting);
    EXPECT_TRUE(first->showsNoticePicture(setting));

    // Raised as the next screen is being made, it goes along to that screen.
    auto scene = SenceBase::sceneWith<ProbeSence>();
    Director::instance().replaceScene(scene);
    runFrames(2);
    auto second = std::static_pointer_cast<ProbeSence>(scene->getChildren().at(0));
    EXPECT_TRUE(second->showsNoticePicture(setting));

    // A screen destroyed without leaving the stage is no longer a target.
    runFrames(7 * 40);
    StoreFailureNotice::attach(*SenceBase::createLayer<ProbeSence>());
    StoreFailureNotice::stored(What::Setting);
    StoreFailureNotice::failed(What::Setting);
    EXPECT_TRUE(second->showsNoticePicture(setting));
    StoreFailureNotice::reset();
}

} // namespace
