/*
 * Guards the way to the parent's corner with two stages: a long press on a round button, then an
 * addition keyed in on drawn keys. Touches drive a small state machine held in stage_: a full hold
 * leads from Hold to Sum, a wrong answer leads back to Hold with a fresh sum, and a right answer
 * or going back to the menu ends in Leaving. The nodes of both stages are built once and then
 * shown or hidden through one list per stage. Digits gather in typed_, which is judged as soon as
 * it is as long as the answer.
 */
#include "scenes/entry/ParentGateSence.h"

#include "app/DrawnTexture.h"
#include "app/SceneStyle.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/MenuSence.h"
#include "scenes/entry/ParentCornerSence.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr Color3B kLightOff(236, 222, 196);
constexpr Color3B kLightOn(98, 184, 76);
// The delete key's index in keys_, right after the digits 0 to 9; it must change if keys are added
// before it.
constexpr int kDeleteKey = 10;
// The round button's centre and the ring of lights around it, in design units.
constexpr float kButtonX = 50, kButtonY = 36, kRingRadius = 74;

std::mt19937 seededGenerator() {
    // A headless run is a script that must play the same way every time.
    const Application* application = Application::getInstance();
    // Without an application object the run counts as not headless and gets a random seed.
    if (application != nullptr && application->getOptions().headless) return std::mt19937(1);
    return std::mt19937(std::random_device{}());
}

} // namespace

// Peels one choice after another off the draw, dividing by the number of values each choice had. A
// draw of 1000 gives first units 2 (1000 % 8 is 0), leaving 125; second units 8 + 125 % 2 = 9,
// leaving 62; tens 1 + 62 % 8 = 7 and 1 + 7 = 8. The sum is 72 + 89 = 161. Answers run from 12 +
// 18 = 30 to 89 + 89 = 178.
ParentGateSence::Sum ParentGateSence::sumOf(uint32_t draw) {
    // Units from 2 up, and the second's units chosen so the two make ten or
    // more: every sum carries. Tens from 1 to 8 keep both numbers two-digit.
    const int firstUnits = 2 + static_cast<int>(draw % 8);
    draw /= 8;
    // The remainder is below firstUnits, so this runs from 10 - firstUnits to 9 and stays a single
    // digit.
    const int secondUnits = 10 - firstUnits + static_cast<int>(draw % static_cast<uint32_t>(firstUnits));
    draw /= static_cast<uint32_t>(firstUnits);
    const int firstTens = 1 + static_cast<int>(draw % 8);
    const int secondTens = 1 + static_cast<int>((draw / 8) % 8);
    return Sum{10 * firstTens + firstUnits, 10 * secondTens + secondUnits};
}

std::shared_ptr<Scene> ParentGateSence::createScene() {
    return sceneWith<ParentGateSence>();
}

ParentGateSence::ParentGateSence() : SenceBase(Frame::quiet(0)), generator_(seededGenerator()) {}

bool ParentGateSence::build() {
    addBackground("comment_bg.png");
    const float unit = std::min(designScaleX(), designScaleY());
    auto panel = Sprite::createWithTexture(
        DrawnTexture::roundedBox("parent_gate_panel", 460 * designScaleX(), 350 * designScaleY(), 20 * unit,
                                 style::kParentPaper, style::kParentFrame, 6 * unit));
    if (panel) {
        panel->setPosition(percentPoint(50, 47));
        addChild(panel, 0);
    }
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 2).get();
    addLabel(text("parent_gate_title"), 30, 50, 76, style::kHeaderColour);
    hint_ = addLabel(text("parent_gate_hold"), 20, 50, 66, style::kCaptionColour);
    // Both stages must exist before newSum writes into the sum's labels and showStage walks the
    // node lists.
    buildHoldStage();
    buildSumStage();
    newSum();
    showStage(Stage::Hold);
    return true;
}

Label* ParentGateSence::addLabel(const std::string& line, float size, float px, float py, Color3B colour) {
    return addSharpLabel(line, style::kRoundFont, size, percentPoint(px, py), colour);
}

void ParentGateSence::buildHoldStage() {
    const float unit = std::min(designScaleX(), designScaleY());
    auto button = Sprite::createWithTexture(
        DrawnTexture::disc("parent_gate_hold", 112 * unit, style::kParentFrame, style::kHeaderColour, 4 * unit));
    if (!button) button = Sprite::create();
    button->setPosition(percentPoint(kButtonX, kButtonY));
    addChild(button, 2);
    // Plain pointers suffice for the members: the scene owns the nodes as its children.
    holdButton_ = button.get();
    holdNodes_ = {holdButton_, addLabel(text("parent_gate_hold_button"), 26, kButtonX, kButtonY, style::kWhite)};
    // One white texture serves all the lights, so setColor alone turns a light from off to on.
    const auto light = DrawnTexture::disc("parent_gate_light", 14 * unit, style::kWhite, style::kWhite, 1);
    const Vec2 centre = percentPoint(kButtonX, kButtonY);
    for (int i = 0; i < kHoldLights; ++i) {
        auto dot = light ? Sprite::createWithTexture(light) : Sprite::create();
        // Light 0 sits at 90 degrees and each next one 30 degrees less, so light 3 is at the
        // right. The order in lights_ is the order in which they come on.
        const float angle = static_cast<float>(M_PI / 2 - 2 * M_PI * i / kHoldLights); // clockwise from the top
        dot->setPosition(
            Vec2(centre.x + kRingRadius * unit * std::cos(angle), centre.y + kRingRadius * unit * std::sin(angle)));
        addChild(dot, 2);
        lights_.push_back(dot.get());
        holdNodes_.push_back(dot.get());
    }
}

void ParentGateSence::buildSumStage() {
    question_ = addLabel("", 40, 50, 54, style::kHeaderColour);
    answer_ = addLabel("", 34, 44, 42, style::kBlack);
    sumNodes_ = {question_, answer_};
    const float unit = std::min(designScaleX(), designScaleY());
    const auto keyFace = DrawnTexture::roundedBox("parent_gate_key", 62 * designScaleX(), 46 * designScaleY(),
                                                  10 * unit, style::kWhite, style::kParentFrame, 3 * unit);
    auto addKey = [&](const std::string& face, float px, float py, const std::shared_ptr<Texture>& texture) {
        auto key = texture ? Sprite::createWithTexture(texture) : Sprite::create();
        key->setPosition(percentPoint(px, py));
        addChild(key, 2);
        keys_.push_back(key.get());
        sumNodes_.push_back(key.get());
        sumNodes_.push_back(addLabel(face, 24, px, py, style::kHeaderColour));
    };
    // 1 to 5 above, 6 to 9 and 0 below, as on a telephone's two rows.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int digit : order) {
        // Keys are created in digit order so that an index in keys_ is the digit itself; only the
        // place on screen differs. Digit 7 has place 6, the second column of the lower row at 39.5
        // percent, and 0 has place 9, the last column.
        const int place = digit == 0 ? 9 : digit - 1;
        addKey(std::to_string(digit), 29 + 10.5f * static_cast<float>(place % 5), place < 5 ? 29 : 17, keyFace);
    }
    addKey(text("parent_gate_delete"), 62, 42,
           DrawnTexture::roundedBox("parent_gate_delete", 80 * designScaleX(), 40 * designScaleY(), 10 * unit,
                                    style::kParentPaper, style::kParentFrame, 3 * unit));
}

void ParentGateSence::showStage(Stage stage) {
    stage_ = stage;
    for (Node* node : holdNodes_) node->setVisible(stage == Stage::Hold);
    for (Node* node : sumNodes_) node->setVisible(stage == Stage::Sum);
    for (Sprite* light : lights_) light->setColor(kLightOff);
    // Going back to Hold leaves the hint alone, so the caller decides what it says there.
    if (stage == Stage::Sum) hint_->setString(text("parent_gate_sum"));
}

void ParentGateSence::newSum() {
    sum_ = sumOf(static_cast<uint32_t>(generator_()));
    typed_.clear();
    question_->setString(std::to_string(sum_.first) + " + " + std::to_string(sum_.second) + " = ?");
    showTyped();
}

void ParentGateSence::showTyped() {
    // One blank for each digit still to come: the answer's length is no
    // secret to a grown-up who can add, and it tells when the answer is done.
    std::string shown = typed_;
    // With 161 as the answer and 1 typed, the label shows the 1 and two blanks.
    for (size_t i = typed_.size(); i < sum_.answerDigits(); ++i) shown += "＿";
    answer_->setString(shown);
}

bool ParentGateSence::onTouchBegan(Touch* touch) {
    if (stage_ == Stage::Hold && hits(holdButton_, touch)) startHolding();
    return true;
}

void ParentGateSence::startHolding() {
    lit_ = 0;
    // One more light each twelfth of the hold, then the sum.
    auto light = Sequence::create(DelayTime::create(ParentHold::kSeconds / kHoldLights), CallFunc::create([this] {
                                      // The count doubles as the index of the next light; the
                                      // check keeps it inside lights_.
                                      if (lit_ < kHoldLights) lights_[static_cast<size_t>(lit_++)]->setColor(kLightOn);
                                  }));
    hold_.start(*holdButton_, Repeat::create(light, kHoldLights), [this] { holdDone(); });
}

void ParentGateSence::holdDone() {
    playClick();
    showStage(Stage::Sum);
}

void ParentGateSence::onTouchMoved(Touch* touch) {
    // Sliding off the button ends the hold just as letting go does; coming back does not resume
    // it, a new touch has to begin.
    if (hold_.holding() && !hits(holdButton_, touch)) stopHolding(true);
}

void ParentGateSence::onTouchEnded(Touch* touch) {
    // A hold still running at release was too short. Returning here keeps that release from also
    // counting as a tap on the back button.
    if (hold_.holding()) return stopHolding(true);
    if (stage_ == Stage::Leaving) return;
    if (hits(backButton_, touch)) return keyback();
    if (stage_ != Stage::Sum) return;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (hits(keys_[i], touch)) return pressKey(static_cast<int>(i));
    }
}

void ParentGateSence::onTouchCancelled(Touch*) {
    // A touch taken away by the system is not the user's mistake, so the hint stays as it was.
    if (hold_.holding()) stopHolding(false);
}

void ParentGateSence::stopHolding(bool tooShort) {
    // The running action has to stop first, or it would go on lighting the ring after the reset.
    hold_.stop();
    lit_ = 0;
    for (Sprite* light : lights_) light->setColor(kLightOff);
    if (tooShort) hint_->setString(text("parent_gate_too_short"));
}

void ParentGateSence::pressKey(int key) {
    playClick();
    if (key == kDeleteKey) {
        if (!typed_.empty()) typed_.pop_back();
    } else if (typed_.size() < sum_.answerDigits()) {
        typed_ += static_cast<char>('0' + key);
    }
    showTyped();
    // There is no confirm key: the last digit itself triggers the check, so a wrong digit can be
    // deleted only before that.
    if (typed_.size() < sum_.answerDigits()) return;
    // The text holds two or three digits here, never none, so stoi has a number to read and cannot
    // overflow.
    if (std::stoi(typed_) == sum_.answer()) {
        // Set before the fade starts, because onTouchEnded and keyback look at it to ignore
        // further input while this scene is still on screen.
        stage_ = Stage::Leaving;
        Director::instance().replaceScene(TransitionFade::create(0.5f, ParentCornerSence::createScene()));
        return;
    }
    // A wrong answer shuts the gate again: the next try needs the hold too.
    newSum();
    showStage(Stage::Hold);
    // Without this the hint would still show the words of the sum stage.
    hint_->setString(text("parent_gate_wrong"));
}

void ParentGateSence::keyback() {
    // Keeps a second press during the fade from replacing the scene twice.
    if (stage_ == Stage::Leaving) return;
    stage_ = Stage::Leaving;
    playClick();
    Director::instance().replaceScene(TransitionFade::create(1.0f, MenuSence::createScene()));
}
