#include "app/WritingSenceBase.h"

#include "app/GameUtil.h"
#include "app/ReviewAccess.h"
#include "app/SceneStyle.h"
#include "app/SheetFiles.h"
#include "app/StoreFailureNotice.h"
#include "common/Log.h"
#include "data/WaitingSheetRows.h"
#include "engine/actions/Actions.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
// The design size the layout is given in.
constexpr float kDemoX = 25;
constexpr float kDemoY = 49;
constexpr float kPadX = 75;
constexpr float kPadY = 40;
constexpr float kButtonY = 10;
constexpr float kButtonFactor = 0.8f;
const Vec2 kSheetAnchor(0.75f, 0.4f);
// The notice of a sheet that was not recorded, above the pad, and how long
// the screen waits with it before moving on.
constexpr const char* kNotRecordedText = "sheet_not_recorded";
constexpr const char* kNotRecordedPicture = "notice_sheet_kept.png";
constexpr float kNotRecordedSeconds = 2.5f;
// The stars on the flying sheet, in parts of the pad's width and height:
// each a seventh of it wide, a sixth apart, along its top edge (over the
// frame more than the paper, clear of most writing).
constexpr float kStarImageWidth = 48;
constexpr float kSheetStarWidth = 0.14f;
constexpr float kSheetStarSpacing = 0.17f;
constexpr float kSheetStarsDrop = 0.1f;
// A sheet that could not be stored at all stays on the pad, with the notice
// every store failure gets.
constexpr const char* kNotSavedText = "sheet_not_saved";
constexpr const char* kNotSavedPicture = "notice_sheet_not_saved.png";
} // namespace

WritingSenceBase::WritingSenceBase(Look look) : SenceBase(Frame::quiet(2.0f)), look_(std::move(look)) {}

// The listener comes last, when the pad, the ink and the coach that its handlers use have been set
// up.
bool WritingSenceBase::build() {
    addBackground(look_.background);
    buildHeader();
    buildDemonstration();
    onDemonstrationShown();
    buildPadControls();
    registerDrawingListener();
    return true;
}

void WritingSenceBase::buildDemonstration() {
    addSpriteAt(look_.demonstrationPlate, kDemoX, kDemoY, 0.8f, 0);
    StrokeAnimationPlace place;
    place.at = Vec2(kDemoX, kDemoY);
    place.characterFontSize = look_.fallbackFontSize;
    // A row between the plate and the pad buttons.
    place.controls = {{{22, 21.5f}, {16, 21.5f}, {28, 21.5f}, {34, 21.5f}}};
    auto shown = addStrokeAnimationOrCharacter(*this, character(), place);
    demonstrationControls_ = std::move(shown.controls);
    demonstration_ = shown.node();
}

void WritingSenceBase::buildPadControls() {
    clearButton_ = addPadButton(look_.clearButton, 17, kClearTag).get();
    saveButton_ = addPadButton(look_.saveButton, 33, kSaveTag).get();
    setPadButtonsEnabled(false);
    WritingPad::Look padLook;
    padLook.image = look_.pad;
    padLook.centre = percentPoint(kPadX, kPadY);
    padLook.scaleX = designScaleX() * look_.padFactor;
    padLook.scaleY = designScaleY() * look_.padFactor;
    pad_ = std::make_unique<WritingPad>(*this, padLook, character(), winSize_);
    strokeFeedback_ = Settings::instance().getIntegerForKey(StrokeCoach::kFeedbackSetting, 1) != 0;
}

std::shared_ptr<Button> WritingSenceBase::addPadButton(const std::string& image, float px, int tag) {
    auto button = Button::create(image);
    button->setPosition(percentPoint(px, kButtonY));
    applyDesignScale(*button, kButtonFactor);
    button->setTag(tag);
    button->addTouchEventListener([this](Node* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
    addChild(button, 0);
    return button;
}

void WritingSenceBase::registerDrawingListener() {
    auto listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        if (!touches.empty()) onDrawingBegan(touches.front()->getLocation());
    };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& touches, Event*) {
        if (!touches.empty()) onDrawingMoved(touches.front()->getPreviousLocation(), touches.front()->getLocation());
    };
    listener->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { onDrawingLifted(); };
    // A cancelled touch ends the stroke as a lift does, so the next one starts with fresh points.
    listener->onTouchesCancelled = [this](const std::vector<Touch*>&, Event*) { onDrawingLifted(); };
    Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void WritingSenceBase::onDrawingBegan(Vec2 point) {
    if (drawingEnabled_ && state_ == State::Writing && pad_) pad_->touchBegan(point);
}

void WritingSenceBase::onDrawingLifted() {
    if (!pad_) return;
    const auto judgement = pad_->touchEnded();
    if (!judgement || judgement->verdict == strokes::Verdict::Ok || judgement->verdict == strokes::Verdict::Extra)
        return;
    if (!strokeFeedback_ || state_ != State::Writing) return;
    pad_->showHint(*judgement);
    Audio::instance().playEffect("ef_wrong.mp3", false, 1.0f, 0.0f, 0.5f);
}

SqliteManager::SheetGrade WritingSenceBase::sheetGrade() const {
    if (!pad_) return {character(), 0, "[]"};
    return {character(), pad_->coach().stars(), pad_->coach().strokesJson()};
}

void WritingSenceBase::onDrawingMoved(Vec2 previous, Vec2 current) {
    if (!drawingEnabled_ || state_ != State::Writing || !pad_) return;
    if (pad_->touchMoved(previous, current)) setPadButtonsEnabled(true);
}

// The first match wins: the back sign, then the playback buttons, then the demonstration itself,
// where a tap switches between playing and pausing.
bool WritingSenceBase::onTouchBegan(Touch* touch) {
    if (backSprite_ && hits(backSprite_, touch)) {
        keyback();
    } else if (demonstrationControls_ && demonstrationControls_->handleTouch(touch)) {
        playClick();
    } else if (demonstrationControls_ && hits(demonstration_, touch)) {
        demonstrationControls_->togglePlaying();
    }
    return true;
}

void WritingSenceBase::setPadButtonsEnabled(bool enabled) {
    WritingPad::showButtonsEnabled({clearButton_, saveButton_}, enabled);
}

void WritingSenceBase::touchEvent(Node* sender, Widget::TouchEventType type) {
    // Acts on the completed press alone; the earlier touch events of a button pass without effect.
    if (type != Widget::TouchEventType::ENDED || !sender) return;
    switch (sender->getTag()) {
    case kClearTag:
        if (state_ != State::Writing) return;
        playClick();
        clearImage();
        return;
    case kSaveTag:
        if (state_ != State::Writing) return;
        playClick();
        saveImage();
        return;
    // No state check is needed here because keyback makes its own.
    case kBackTag: keyback(); return;
    default: return;
    }
}

void WritingSenceBase::clearImage() {
    if (pad_) pad_->clear();
    setPadButtonsEnabled(false);
}

void WritingSenceBase::saveImage() {
    RenderTexture* ink = pad_ ? pad_->ink() : nullptr;
    if (state_ != State::Writing || !ink) return;
    state_ = State::Saving;
    setPadButtonsEnabled(false);
    const std::string name = SheetFiles::newSheetName();
    const std::string path = Files::instance().writablePathFor(name);
    savingRow_ = sheetRow();
    // The row goes beside the sheet before the sheet itself: at no moment is
    // there a complete sheet whose row is nowhere, so neither a kill nor the
    // start-up sweep can take a sheet the child saw fly away.
    std::string error;
    if (!savingRow_.keepBeside(path, error)) {
        common::logWarning("sheets") << "the sheet " << path << " was not saved, its row cannot be kept: " << error;
        onSheetNotSaved(path);
        return;
    }
    // The ink stays on the pad until the file is in place: if it cannot be
    // written, the child still has the sheet and may try again.
    const bool started =
        ink->saveToFile(name, [this](bool saved, const std::string& written) { onSheetWritten(saved, written); });
    if (!started) onSheetWritten(false, path);
}

void WritingSenceBase::onSheetWritten(bool saved, const std::string& fullPath) {
    if (!saved) {
        common::logWarning("sheets") << "the sheet " << fullPath << " could not be written; it stays on the pad";
        onSheetNotSaved(fullPath);
        return;
    }
    lastSheetPath_ = fullPath;
    // Recorded before the sheet flies away: a kill during the animation
    // finds the sheet with its row.
    lastSheetRecorded_ = recordLastSheet();
    pad_->ink()->clear(Color4B(0, 0, 0, 0));
    Audio::instance().playEffect(look_.savedEffect, false, 1.0f, 0.0f, 1.0f);
    auto sheet = SheetFiles::createSheetSprite(fullPath);
    if (!sheet) {
        // Written but unreadable: nothing to animate, the sheet is still recorded.
        writeImageRunActionCallback(nullptr);
        return;
    }
    sheet->setAnchorPoint(kSheetAnchor);
    sheet->setPosition(pad_->background() ? pad_->background()->getPosition()
                                          : Vec2(winSize_.width * 0.5f, winSize_.height * 0.5f));
    addChild(sheet, 0);
    if (hasSheetGrade()) showSheetStars(*sheet);
    writeImageRunAction(sheet);
}

void WritingSenceBase::showSheetStars(Sprite& sheet) {
    // Across the top of the written square, so the child sees what this
    // sheet earned while it flies away; they pop up during the first hop.
    // The sheet may be larger than the pad: the pad's box places them.
    const Size sheetSize = sheet.getContentSize();
    const Rect pad = pad_->background() ? pad_->background()->getBoundingBox() : Rect(Vec2(), sheetSize);
    const Vec2 centre =
        sheet.convertToNodeSpace(Vec2(pad.getMidX(), pad.getMaxY() - pad.size.height * kSheetStarsDrop));
    const float scale = pad.size.width * kSheetStarWidth / kStarImageWidth;
    addStarRow(sheet, pad_->coach().stars(), centre, scale, pad.size.width * kSheetStarSpacing);
    Node* row = sheet.getChildByName("sheet_stars");
    if (!row) return;
    row->setScale(0.01f);
    row->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.25f, 1.0f)));
}

void WritingSenceBase::onSheetNotSaved(const std::string& sheetPath) {
    // Nothing of the sheet may stay behind but the ink on the pad.
    std::string error;
    if (!SheetRow::removeBeside(sheetPath, error)) common::logWarning("sheets") << error;
    state_ = State::Writing;
    setPadButtonsEnabled(pad_->ink() && !pad_->ink()->isEmpty());
    showNotice(text(kNotSavedText), StoreFailureNotice::kNoticeY, StoreFailureNotice::kNoticeSeconds, kNotSavedPicture);
}

void WritingSenceBase::writeImageRunAction(const std::shared_ptr<Sprite>& sheet) {
    auto jump = JumpTo::create(1.0f, sheet->getPosition(), designScaleY() * 50, 2);
    auto shrink = ScaleBy::create(0.5f, 0.01f);
    auto done = CallFuncN::create([this](Node* node) { writeImageRunActionCallback(node); });
    sheet->runAction(Sequence::create(jump, shrink, done));
}

void WritingSenceBase::writeImageRunActionCallback(Node* sheet) {
    if (sheet) {
        runAnimOnce("o", 4, sheet->getPosition(), 1, 0.1f);
        sheet->removeFromParent();
    }
    // The texture was only needed for the animation; a later screen loads the
    // file afresh.
    Director::instance().getTextureCache()->removeTextureForKey(lastSheetPath_);
    state_ = State::Done;
    if (lastSheetRecorded_) {
        changeToNext();
        return;
    }
    // The child reads why before the screen moves on.
    showNotice(text(kNotRecordedText), StoreFailureNotice::kNoticeY, kNotRecordedSeconds, kNotRecordedPicture);
    runAction(Sequence::create(DelayTime::create(kNotRecordedSeconds), CallFunc::create([this] { changeToNext(); })));
}

bool WritingSenceBase::recordLastSheet() {
    const std::string folder = Files::instance().getWritablePath();
    SheetRow& row = savingRow_;
    SqliteManager records(folder);
    const bool recorded = records.openOrCreateSqliteDatebase() && row.insert(records, lastSheetPath_);
    const int failure = records.getLastResultCode();
    const bool answered = !recorded || !row.answer || answerWriteCard(*row.answer);
    if (recorded && answered) {
        // Done with: a kept row left here would answer the review again.
        std::string error;
        if (!SheetRow::removeBeside(lastSheetPath_, error)) common::logWarning("sheets") << error;
    } else {
        // Rewritten as the insert left it (a record made for the pass keeps
        // its id); the row kept before the save stands if that fails.
        WaitingSheetRows::keep(row, lastSheetPath_, recorded);
    }
    // The database takes rows again: the ones kept earlier go in now.
    if (recorded && WaitingSheetRows::anyWaiting()) WaitingSheetRows::recordAll(folder, records, answerWriteCard);
    records.closeDataBase();
    onSheetRowTried(row, recorded);
    if (!recorded) {
        // The picture stays where it is: a busy, full or damaged database
        // costs the child this moment's row, never the sheet.
        common::logWarning("sheets") << "the sheet " << lastSheetPath_
                                     << " was kept but not recorded: " << sqlite3_errstr(failure);
    }
    return recorded;
}

void WritingSenceBase::keyback() {
    // Leaving waits until the save and its animation are over, because their callbacks still use
    // this screen; once it is being left, further presses do nothing.
    if (state_ == State::Saving || state_ == State::Leaving) return;
    playClick();
    leaveToParent();
}

void WritingSenceBase::leaveTo(std::shared_ptr<Scene> scene) {
    // A null scene changes nothing, so the screen stays usable, and a second call cannot replace
    // the scene twice.
    if (state_ == State::Leaving || !scene) return;
    state_ = State::Leaving;
    drawingEnabled_ = false;
    Director::instance().replaceScene(std::move(scene));
}
