/*
 * Builds the home screen with both consent dialogs already in place, then moves between menu,
 * dialogs and an open page by two flags and one pointer. build() creates the nodes, hides the
 * dialogs and lets the stored use count decide whether the first one opens. A touch goes to the
 * uppermost state: page, first dialog, second dialog, then menu. Agreeing writes the count and
 * tells the host, while refusing twice resets it and ends the program. The raw node pointers are
 * used for hit tests and do not own their nodes, so a pointer into a page must be cleared when
 * that page is removed.
 */
#include "scenes/entry/MenuSence.h"

#include "app/DrawnTexture.h"
#include "app/GameUtil.h"
#include "app/HtmlText.h"
#include "app/ProfileSession.h"
#include "app/SceneStyle.h"
#include "common/Log.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Audio.h"
#include "engine/services/Browser.h"
#include "engine/services/Files.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/CommentSence.h"
#include "scenes/entry/GateSence.h"
#include "scenes/entry/PageView.h"
#include "scenes/entry/ParentGateSence.h"
#include "scenes/entry/ProfilePickerSence.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

using namespace engine;

namespace {
// Doubles as the consent record: 0 or a missing value means not agreed yet, 1 or more means
// agreed.
constexpr const char* kUseTimeKey = "appUseTime_new";
constexpr const char* kMenuMusic = "bgmusic_menu.mp3";
// Above the menu's own sprites and labels, which are added here with orders 0 to 3.
constexpr int kDialogZOrder = 5;
// Above the dialogs, because a page is opened from the first dialog while that stays visible
// beneath it.
constexpr int kPageZOrder = 8;
// The page's text column in design units.
constexpr float kPageWidth = 570;
constexpr float kPageHeight = 276;
constexpr float kMusicVolume = 0.5f;

} // namespace

MenuSence::MenuSence() : SenceBase(Frame::withOwnMusic(kMenuMusic, 0.25f)) {}

std::shared_ptr<Scene> MenuSence::createScene() {
    return sceneWith<MenuSence>();
}

std::shared_ptr<MenuSence> MenuSence::create() {
    return createLayer<MenuSence>();
}

// Order matters at the end: the hide calls walk the lists the two build calls fill, and the use
// count is checked last because it may show the first dialog again. Checked earlier, the dialog
// would be hidden straight away.
bool MenuSence::build() {
    auto* cache = Director::instance().getTextureCache();
    // Both images are held for the life of the layer, so toggleMusic can swap them without loading
    // anything.
    musicOnTexture_ = cache->addImage("btn_sound_open.png");
    musicOffTexture_ = cache->addImage("btn_sound_close.png");
    savedItemNo_ = Settings::instance().getIntegerForKey("savedItemNo", 1);

    addBackground("menubg.png");
    // The sound flag lives outside this layer, so a menu built later has to pick the image that
    // matches its present state.
    auto music = Sprite::createWithTexture(GameUtil::isSoundOpen ? musicOnTexture_ : musicOffTexture_);
    music->setPosition(percentPoint(6, 90));
    applyDesignScale(*music, 1);
    addChild(music, 2);
    musicSwitch_ = music.get();
    exitButton_ = addSpriteAt("btn_exit.png", 94, 90, 1, 2).get();
    addChildButton();
    startButton_ = addSpriteAt("btn_start1.png", 50, 22, 0.7f, 2).get();
    scaleBigToSmallRepeat(*startButton_);

    addTitleSprite();

    feedbackButton_ = addSpriteAt("comment_showbtn.png", 95, 50, 0.3f, 0).get();
    scaleBigToSmallRepeat(*feedbackButton_);
    consentButton1_ = addSpriteAt("yszc_showbtn1.png", 5, 50, 0.3f, 0).get();
    scaleBigToSmallRepeat(*consentButton1_);
    consentButton2_ = addSpriteAt("yszc_showbtn2.png", 5, 40, 0.3f, 0).get();
    scaleBigToSmallRepeat(*consentButton2_);
    addParentButton();

    buildFirstDialog();
    buildSecondDialog();
    hideFirstStartYszcAndYhxy();
    hideSecondStartYszcAndYhxy();
    accordAppUseTimeShowYszc();
    return true;
}

void MenuSence::addChildButton() {
    // Who is learning, and the way to the picker where a parent adds a child.
    const auto child = ProfileSession::instance().current();
    // With no current child, childButton_ stays null; handleMenuTouch tests for that before its
    // hit test.
    if (!child) return;
    auto face = addSpriteAt(ProfilePickerSence::faceImage(child->face), 17, 90, 1, 2);
    // Replaces the scale given by addSpriteAt with one factor for both axes, so the face keeps its
    // proportions in a window of another shape.
    face->setScale(uniformScale() * 0.45f);
    childButton_ = face.get();
    if (child->name.empty()) return;
    auto name = Label::createWithSystemFont(child->name, "Arial", 46);
    name->setTextColor(Color4B(style::kNameInk));
    // Anchored at the left middle, the name grows to the right from 23 percent and a long one does
    // not spread back over the face at 17.
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(percentPoint(23, 90));
    name->setScale(uniformScale() * 0.5f);
    addChild(name, 2);
}

// Places six images at 15, 29, 43, 57, 71 and 85 percent of the width (14 * i + 1) and starts the
// wave at the first. The tag repeats the map key, which is how titleMoveCallback knows whose turn
// comes next.
void MenuSence::addTitleSprite() {
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%d%s", "title_", i, ".png");
        auto title = addSpriteAt(name, 14.0f * i + 1, 70, 0.55f, 3);
        title->setTag(i);
        title->setRotation(0);
        titleSprites_[i] = title.get();
    }
    titleMove(1);
}

// Swells one title image to 1.2 times its size in half a second and shrinks it back in another
// half, so a full round of six takes six seconds. The reversed step brings the image back to its
// starting scale, so rounds do not add up. An index that is not in the map ends the chain.
void MenuSence::titleMove(int i) {
    auto it = titleSprites_.find(i);
    if (it == titleSprites_.end()) return;
    auto swell = ScaleBy::create(0.5f, 1.2f);
    it->second->runAction(
        Sequence::create(swell, swell->reverse(), CallFuncN::create([this](Node* node) { titleMoveCallback(node); })));
}

// Keeps the wave going for as long as the layer runs: tag 3 starts image 4, tag 6 starts image 1
// again.
void MenuSence::titleMoveCallback(Node* node) {
    const int tag = node->getTag();
    titleMove(tag == 6 ? 1 : tag + 1);
}

// Dialog parts are children of the layer itself, not of a common dialog node. The list passed in
// is what ties them together: a part missing from it would not be shown or hidden with the rest.
std::shared_ptr<Sprite> MenuSence::addDialogSprite(std::vector<Node*>& dialog, const std::string& file, float px,
                                                   float py, float factorX, float factorY) {
    auto sprite = Sprite::create(file);
    sprite->setPosition(percentPoint(px, py));
    applyDesignScale(*sprite, factorX, factorY);
    addChild(sprite, kDialogZOrder);
    dialog.push_back(sprite.get());
    return sprite;
}

// The font size is twice what appears, since the label is scaled by half: 60 shows as 30 design
// units. `link` changes the colour and nothing else; a label reacts to touches because the caller
// keeps its pointer and a handler tests it.
std::shared_ptr<Label> MenuSence::addDialogLabel(std::vector<Node*>& dialog, const std::string& key, float size,
                                                 float px, float py, bool link) {
    auto label = Label::createWithSystemFont(text(key), "Arial", size);
    label->setTextColor(link ? Color4B(0, 0, 255, 255) : Color4B::BLACK);
    label->setPosition(percentPoint(px, py));
    applyDesignScale(*label, 0.5f);
    addChild(label, kDialogZOrder);
    dialog.push_back(label.get());
    return label;
}

// All parts share one z-order, so the dark backdrop and the panel go in first and the text and
// buttons after them.
void MenuSence::buildFirstDialog() {
    addDialogSprite(firstDialog_, "yszc_blackbg.png", 50, 50, 1, 1);
    addDialogSprite(firstDialog_, "yszc_bg.png", 51, 42, 0.46f, 0.7f);
    addDialogLabel(firstDialog_, "yszc_yyxy_title", 60, 50, 69, false);
    auto body = addDialogLabel(firstDialog_, "yszc_yyxy_content", 38, 50, 33, false);
    // Measured before the half scale: 690 by 500 becomes 345 by 250 design units. The fixed width
    // makes the text wrap inside the panel.
    body->setDimensions(690, 500);
    body->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    addDialogLabel(firstDialog_, "yszc_yyxy_dianjichakan", 38, 34, 28, false);
    // Four labels side by side at 28 percent form one sentence; the two blue ones are separate so
    // that each can be hit on its own.
    privacyLink_ = addDialogLabel(firstDialog_, "yszc_title", 38, 45, 28, true).get();
    addDialogLabel(firstDialog_, "yszc_yyxy_ji", 38, 53, 28, false);
    agreementLink_ = addDialogLabel(firstDialog_, "yhxy_title", 38, 61, 28, true).get();
    firstRefuse_ = addDialogSprite(firstDialog_, "yszc_btn_cancel.png", 37, 11, 0.5f, 0.5f).get();
    firstAgree_ = addDialogSprite(firstDialog_, "yszc_btn_ok.png", 63, 11, 0.5f, 0.5f).get();
}

void MenuSence::buildSecondDialog() {
    addDialogSprite(secondDialog_, "yszc_blackbg.png", 50, 50, 1, 1);
    addDialogSprite(secondDialog_, "yszc_bg.png", 51, 39, 0.46f, 0.4f);
    addDialogLabel(secondDialog_, "second_yszc_yhxy_title", 60, 50, 53, false);
    auto body = addDialogLabel(secondDialog_, "second_yszc_yyxy_content", 38, 50, 35, false);
    body->setDimensions(710, 200);
    body->setAlignment(TextHAlignment::LEFT, TextVAlignment::TOP);
    secondExit_ = addDialogSprite(secondDialog_, "yszc_btn_second_exit.png", 37, 25, 0.5f, 0.5f).get();
    secondAgree_ = addDialogSprite(secondDialog_, "yszc_btn_second_ok.png", 63, 25, 0.5f, 0.5f).get();
}

// Runs whenever a menu is built, so coming back from another scene counts as a use just like a
// program start. A stored 0 shows the dialog and writes nothing; a stored 3 becomes 4.
void MenuSence::accordAppUseTimeShowYszc() {
    // Counting starts only once consent is given: a first dialog left with the
    // back key must come back at the next start.
    auto& settings = Settings::instance();
    const int uses = settings.getIntegerForKey(kUseTimeKey, 0);
    if (uses == 0) {
        showFirstStartYszcAndYhxy();
        return;
    }
    // Saturates: a count past the largest int would be stored as a negative number.
    if (uses < std::numeric_limits<int>::max()) settings.setIntegerForKey(kUseTimeKey, uses + 1);
}

// Lifts the count to 1 but leaves a higher one alone: agreeing again in a dialog reopened from the
// menu keeps a count of 12 at 12.
void MenuSence::storeAgreement() const {
    auto& settings = Settings::instance();
    if (settings.getIntegerForKey(kUseTimeKey, 0) < 1) settings.setIntegerForKey(kUseTimeKey, 1);
}

// The flag steers touches and the visibility steers drawing, so the two must change together.
// Otherwise an unseen dialog would swallow the menu's touches, or a visible one would ignore them.
void MenuSence::showFirstStartYszcAndYhxy() {
    firstDialogShown_ = true;
    for (auto* node : firstDialog_) node->setVisible(true);
}

void MenuSence::hideFirstStartYszcAndYhxy() {
    firstDialogShown_ = false;
    for (auto* node : firstDialog_) node->setVisible(false);
}

void MenuSence::showSecondStartYszcAndYhxy() {
    secondDialogShown_ = true;
    for (auto* node : secondDialog_) node->setVisible(true);
}

void MenuSence::hideSecondStartYszcAndYhxy() {
    secondDialogShown_ = false;
    for (auto* node : secondDialog_) node->setVisible(false);
}

void MenuSence::callAndroid(bool agree) {
    HostBridge::instance().reportConsent(agree);
}

// Closes any page already open, so there is at most one. Everything on the page hangs below a
// single node, which lets closePage remove it in one call. The dialog's flag is left as it is, so
// closing the page leads back to the dialog it came from.
void MenuSence::openPage(const std::string& file, const std::string& titleKey) {
    closePage();
    // Holds at least one block even when the file cannot be read: load then supplies the
    // page_unreadable text.
    const auto blocks = PageView::load(Files::instance().fullPathForFilename(file), text("page_unreadable"));
    auto page = Node::create();
    page->setContentSize(getContentSize());
    addChild(page, kPageZOrder);
    page_ = page.get();

    auto addSprite = [&](const std::string& image, float px, float py, float factorX, float factorY) {
        auto sprite = Sprite::create(image);
        sprite->setPosition(percentPoint(px, py));
        applyDesignScale(*sprite, factorX, factorY);
        page->addChild(sprite);
        return sprite;
    };
    addSprite("yszc_blackbg.png", 50, 50, 1, 1);
    addSprite("yszc_bg.png", 50, 48, 0.74f, 0.86f);
    const std::string title = HtmlText::title(blocks);
    auto heading = Label::createWithSystemFont(title.empty() ? text(titleKey) : title, "Arial", 56);
    heading->setTextColor(Color4B::BLACK);
    heading->setPosition(percentPoint(50, 80.5f));
    applyDesignScale(*heading, 0.5f);
    page->addChild(heading);

    auto view = PageView::create(blocks, onlineCopyNote(file), kPageWidth, kPageHeight);
    applyDesignScale(*view, 1);
    // The view is anchored at its lower left corner, so centring it means stepping back half its
    // width: 50 - 50 * 570 / 800 gives 14.375 percent, which is 115 of 800 design units and leaves
    // the same margin on the right.
    view->setPosition(percentPoint(50 - 50 * kPageWidth / 800, 16));
    page->addChild(view);
    pageBack_ = addSprite("yszc_btn_back.png", 50, 10.5f, 0.45f, 0.45f).get();
}

std::string MenuSence::onlineCopyNote(const std::string& file) const {
    const std::string setting = Settings::instance().getStringForKey("web_base_url");
    const std::string base = Browser::webBase(setting);
    // An empty base has two causes. A setting that was never filled in passes silently, while one
    // that webBase turned down is logged; in both cases the page gets no footnote.
    if (base.empty()) {
        if (!setting.empty())
            common::logWarning("quillora") << "web_base_url is not a plain http or https address; it is not shown";
        return {};
    }
    return text("page_online") + base + "/" + file;
}

// Does nothing without an open page, so openPage can call it unconditionally. Both pointers are
// reset: page_ decides where touches and the back key go, and pageBack_ belongs to the removed
// page.
void MenuSence::closePage() {
    if (!page_) return;
    page_->removeFromParent();
    page_ = nullptr;
    pageBack_ = nullptr;
}

// Takes the touch in every state, also when nothing was hit, so a dialog or page shields what lies
// below it.
bool MenuSence::onTouchBegan(Touch* touch) {
    if (page_) {
        // Nothing under the page can be touched while it is open.
        if (hits(pageBack_, touch)) {
            playClick();
            closePage();
        }
    } else if (firstDialogShown_) {
        handleFirstDialogTouch(touch);
    } else if (secondDialogShown_) {
        handleSecondDialogTouch(touch);
    } else {
        handleMenuTouch(touch);
    }
    return true;
}

// Refusing here is not final: it moves on to the second dialog, and nothing is stored or reported
// yet. The two links leave this dialog open under the page.
bool MenuSence::handleFirstDialogTouch(Touch* touch) {
    if (hits(firstAgree_, touch)) {
        playClick();
        hideFirstStartYszcAndYhxy();
        storeAgreement();
        callAndroid(true);
    } else if (hits(firstRefuse_, touch)) {
        playClick();
        hideFirstStartYszcAndYhxy();
        showSecondStartYszcAndYhxy();
    } else if (hits(privacyLink_, touch)) {
        playClick();
        openPage("html/yszc/yszc_quilloratrace.html", "yszc_title");
    } else if (hits(agreementLink_, touch)) {
        playClick();
        openPage("html/yhxy/yhxy_quilloratrace.html", "yhxy_title");
    } else {
        return false;
    }
    return true;
}

bool MenuSence::handleSecondDialogTouch(Touch* touch) {
    if (hits(secondAgree_, touch)) {
        playClick();
        hideSecondStartYszcAndYhxy();
        storeAgreement();
        callAndroid(true);
    } else if (hits(secondExit_, touch)) {
        playClick();
        hideSecondStartYszcAndYhxy();
        callAndroid(false);
        // Also withdraws a consent given earlier: if the dialog was reopened from the menu at a
        // count of 12, the count drops to 0 and the next menu asks again.
        Settings::instance().setIntegerForKey(kUseTimeKey, 0);
        doDelayExit();
    } else {
        return false;
    }
    return true;
}

// Tests the buttons one after another and acts on the first hit. Start plays its click inside
// startModuleSelection, and exit ends the program without one.
void MenuSence::handleMenuTouch(Touch* touch) {
    if (hits(musicSwitch_, touch)) {
        playClick();
        toggleMusic();
    } else if (hits(exitButton_, touch, false)) {
        Director::instance().end();
    } else if (hits(consentButton1_, touch) || hits(consentButton2_, touch)) {
        playClick();
        showFirstStartYszcAndYhxy();
    } else if (hits(feedbackButton_, touch)) {
        playClick();
        openFeedback();
    } else if (hits(parentButton_, touch)) {
        playClick();
        Director::instance().replaceScene(TransitionFade::create(1.0f, ParentGateSence::createScene()));
    } else if (hits(startButton_, touch, false)) {
        startModuleSelection();
    } else if (childButton_ && hits(childButton_, touch)) {
        playClick();
        Director::instance().replaceScene(TransitionFade::create(0.5f, ProfilePickerSence::createScene()));
    }
}

// The flag is flipped together with the image, because the next menu reads it to choose its own.
// The volume is set before playback starts, so the music begins at that level.
void MenuSence::toggleMusic() {
    auto& audio = Audio::instance();
    if (GameUtil::isSoundOpen) {
        GameUtil::isSoundOpen = false;
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        musicSwitch_->setTexture(musicOffTexture_);
    } else {
        GameUtil::isSoundOpen = true;
        audio.setBackgroundMusicVolume(kMusicVolume);
        audio.playBackgroundMusic(kMenuMusic, true);
        musicSwitch_->setTexture(musicOnTexture_);
    }
}

void MenuSence::addParentButton() {
    // Quiet beside the children's buttons: it does not pulse, and the gate
    // behind it keeps the children out.
    const float unit = std::min(designScaleX(), designScaleY());
    // The box stretches with both design scales, but corners and frame use the smaller one. At
    // scales 2 and 1.5 the box is 148 by 45 with a radius of 22.5, exactly half its height, so the
    // ends stay round.
    auto face = DrawnTexture::roundedBox("menu_parent_button", 74 * designScaleX(), 30 * designScaleY(), 15 * unit,
                                         style::kCaptionColour, style::kParentPaper, 2 * unit);
    // If the face cannot be drawn, an empty sprite takes its place, so parentButton_ is still set
    // and the caption still appears.
    auto button = face ? Sprite::createWithTexture(face) : Sprite::create();
    button->setPosition(percentPoint(95, 40));
    addChild(button, 0);
    parentButton_ = button.get();
    auto caption = Label::createWithTTF(text("parent_button"), style::kRoundFont, 28);
    caption->setTextColor(Color4B(255, 255, 255, 255));
    caption->setAnchorPoint(Vec2(0.5f, 0.5f));
    caption->setPosition(percentPoint(95, 40));
    applyDesignScale(*caption, 0.5f);
    addChild(caption, 1);
}

void MenuSence::openFeedback() {
    Director::instance().replaceScene(TransitionFade::create(1.0f, CommentSence::createScene()));
}

// Effects are stopped before the click is played; the other way round, the click itself would be
// cut off.
void MenuSence::startModuleSelection() {
    stopUpdate();
    Audio::instance().stopAllEffects();
    playClick();
    Director::instance().replaceScene(TransitionFade::create(1.0f, GateSence::createScene(savedItemNo_, true)));
}

// The remainders run from 0 to 80 and 0 to 60, so x lies between 10 and 90 and y between 20 and
// 80, which keeps stars away from the edges.
void MenuSence::update(float) {
    const int x = 10 + std::rand() % 81;
    const int y = 20 + std::rand() % 61;
    runAnimOnce("star_ani", 4, static_cast<float>(x), static_cast<float>(y), 0.95f, 0.2f);
}

// The dialogs get no step of their own: with one open and no page over it, the back key ends the
// program and no answer is reported to the host.
void MenuSence::keyback() {
    if (page_) {
        playClick();
        closePage();
        return;
    }
    Director::instance().end();
}

// Waits 0.2 seconds between the click and the end of the program. The action runs on the exit
// button, although hiding the dialog has already made it invisible.
void MenuSence::doDelayExit() {
    secondExit_->runAction(Sequence::create(DelayTime::create(0.2f),
                                            CallFuncN::create([this](Node* node) { doDelayExitCallback(node); })));
}

void MenuSence::doDelayExitCallback(Node*) {
    Director::instance().end();
}
