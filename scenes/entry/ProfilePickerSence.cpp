/*
 * Lays out one tile per child, plus an add tile while there is room for another, and turns touches
 * on them into a tap or a hold. build() makes the tiles; from then on a press sets held_ and
 * starts hold_, and either the release or holdDone() decides what follows. A short tap on a child
 * goes through ProfileSession to the menu, while a completed hold opens the edit scene with the
 * tile's id. held_ points into tiles_, so the list must stay unchanged once it is built.
 */
#include "scenes/entry/ProfilePickerSence.h"

#include "app/ProfileSession.h"
#include "app/SceneStyle.h"
#include "common/Log.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/MenuSence.h"
#include "scenes/entry/ProfileEditSence.h"

using namespace engine;

namespace {
constexpr const char* kMenuMusic = "bgmusic_menu.mp3";
constexpr Color4B kCaptionColour(style::kNameInk);
constexpr Color4B kHintColour(style::kNoteInk);
// Of the 21 % between two faces' centres, what a name under a face may take.
constexpr float kNameRoomPercent = 20;
} // namespace

ProfilePickerSence::ProfilePickerSence() : SenceBase(Frame::withOwnMusic(kMenuMusic, 0)) {}

std::shared_ptr<Scene> ProfilePickerSence::createScene() {
    return sceneWith<ProfilePickerSence>();
}

std::shared_ptr<ProfilePickerSence> ProfilePickerSence::create() {
    return createLayer<ProfilePickerSence>();
}

std::string ProfilePickerSence::faceImage(const std::string& face) {
    return "profile_" + face + ".png";
}

std::string ProfilePickerSence::shownName(const common::Profiles::Profile& child) {
    return child.name.empty() ? text("profile_unnamed") : child.name;
}

// Two rows split the count with the larger half on top: 5 tiles give 3 above at x 29, 50 and 71,
// and 2 below at 39.5 and 60.5. Four tiles stay in one row at 18.5, 39.5, 60.5 and 81.5. A count
// of 0 gives an empty list, as the inner loop never runs.
std::vector<Vec2> ProfilePickerSence::tilePlaces(size_t count) {
    std::vector<Vec2> places;
    const size_t rows = count <= kPerRow ? 1 : 2;
    const size_t firstRow = (count + rows - 1) / rows;
    for (size_t row = 0; row < rows; ++row) {
        const size_t inRow = row == 0 ? firstRow : count - firstRow;
        const float y = rows == 1 ? 50.0f : (row == 0 ? 61.0f : 29.0f);
        for (size_t i = 0; i < inRow; ++i) {
            // 21 % of the width between centres, the row centred.
            const float x = 50.0f + (static_cast<float>(i) - static_cast<float>(inRow - 1) / 2) * 21.0f;
            places.emplace_back(x, y);
        }
    }
    return places;
}

bool ProfilePickerSence::build() {
    addBackground("menubg.png");
    auto title = Label::createWithSystemFont(text("profile_who"), "Arial", 64);
    title->setTextColor(kCaptionColour);
    title->setPosition(percentPoint(50, 90));
    title->setScale(uniformScale() * 0.5f);
    addChild(title, 1);

    const auto& session = ProfileSession::instance();
    const auto children = session.children();
    const bool canAdd = children.size() < common::Profiles::kMaxProfiles;
    // The add tile takes part in the layout: 3 children and it fill one row, 4 children and it
    // need two rows and the smaller faces. It comes last, which is why places.back() below is its
    // place.
    const auto places = tilePlaces(children.size() + (canAdd ? 1 : 0));
    // Two rows of smaller faces still leave room for the names below them.
    faceFactor_ = places.size() > kPerRow ? 0.58f : 0.7f;
    tiles_.reserve(places.size());
    for (size_t i = 0; i < children.size(); ++i)
        addTile(faceImage(children[i].face), shownName(children[i]), "", places[i], children[i].id);
    if (canAdd) addTile("profile_add.png", text("profile_add"), text("profile_hold"), places.back(), 0);

    auto hint = Label::createWithSystemFont(text("profile_hold_edit"), "Arial", 36);
    hint->setTextColor(kHintColour);
    hint->setPosition(percentPoint(50, 80));
    hint->setScale(uniformScale() * 0.5f);
    addChild(hint, 1);
    // Reached from the menu: the running child goes back there.
    if (session.current()) backButton_ = addSpriteAt("btn_fallback.png", 93, 90, 1, 2).get();
    return true;
}

void ProfilePickerSence::addTile(const std::string& image, const std::string& caption, const std::string& hint, Vec2 at,
                                 int id) {
    auto face = addSpriteAt(image, at.x, at.y, 1, 2);
    const float scale = uniformScale() * faceFactor_;
    face->setScale(scale);
    tiles_.push_back({face.get(), nullptr, id, scale});
    // Half the face's height as drawn, so that the caption and the hint hang from its lower edge
    // at either face size.
    const float below = face->getContentSize().height * scale / 2;
    auto name = Label::createWithSystemFont(caption, "Arial", 52);
    name->setTextColor(kCaptionColour);
    name->setPosition(percentPoint(at.x, at.y) - Vec2(0, below + 18 * uniformScale()));
    name->setScale(uniformScale() * 0.5f);
    // A long name shrinks rather than run into its neighbour's (and take its taps).
    fitWidth(*name, percentPoint(kNameRoomPercent, 0).x - percentPoint(0, 0).x);
    addChild(name, 2);
    tiles_.back().name = name.get();
    if (hint.empty()) return;
    auto small = Label::createWithSystemFont(hint, "Arial", 30);
    small->setTextColor(kHintColour);
    small->setPosition(percentPoint(at.x, at.y) - Vec2(0, below + 42 * uniformScale()));
    small->setScale(uniformScale() * 0.5f);
    addChild(small, 2);
}

bool ProfilePickerSence::onTouchBegan(Touch* touch) {
    // A press on the back button starts no hold, so held_ stays null and the release can tell it
    // from a press on a tile.
    if (backButton_ && hits(backButton_, touch)) return true;
    for (Tile& tile : tiles_) {
        if (!hitsTile(tile, touch)) continue;
        startHold(tile);
        return true;
    }
    return false;
}

void ProfilePickerSence::onTouchEnded(Touch* touch) {
    // Requiring held_ to be null keeps a press that began on a face and slid onto the button from
    // leaving the scene.
    if (backButton_ && !held_ && hits(backButton_, touch)) {
        keyback();
        return;
    }
    Tile* tile = held_;
    // Both the tile and this flag are read before stopHold(), which clears held_. A hold that ran
    // to its end has already acted, so its release must not count as a tap too.
    const bool finished = held_ && !hold_.holding();
    stopHold();
    // A finger that slid off its tile before lifting cancels the tap.
    if (!tile || finished || !hitsTile(*tile, touch)) return;
    if (tile->id != 0) {
        enterChild(tile->id);
        return;
    }
    // A tap on the add tile: only a parent's hold adds a child.
    playClick();
    showNotice(text("profile_hold_hint"), 16, 2.5f);
}

bool ProfilePickerSence::hitsTile(const Tile& tile, const Touch* touch) {
    // The name under a face is as good a target as the face itself.
    return hits(tile.face, touch) || (tile.name && hits(tile.name, touch));
}

void ProfilePickerSence::onTouchCancelled(Touch*) {
    stopHold();
}

void ProfilePickerSence::startHold(Tile& tile) {
    stopHold();
    held_ = &tile;
    // The face swells while it is held, so a parent sees the hold count.
    hold_.start(*tile.face, ScaleTo::create(ParentHold::kSeconds, tile.scale * 1.25f), [this] { holdDone(); });
}

void ProfilePickerSence::stopHold() {
    if (!held_) return;
    hold_.stop();
    // The swelling may have been cut off anywhere up to 1.25 times the size, so the tile's own
    // scale is put back.
    held_->face->setScale(held_->scale);
    held_ = nullptr;
}

// Leaves held_ set: the release that follows then finds a tile whose hold is no longer running and
// does nothing more. The add tile's id 0 asks the edit scene for a new child.
void ProfilePickerSence::holdDone() {
    if (!held_) return;
    playClick();
    const int id = held_->id;
    Director::instance().replaceScene(TransitionFade::create(0.5f, ProfileEditSence::createScene(id)));
}

void ProfilePickerSence::enterChild(int id) {
    playClick();
    std::string error;
    // The menu opens only once the session has accepted the child; on failure the reason is logged
    // and the picker stays up for another try.
    if (!ProfileSession::instance().enter(id, error)) {
        common::logWarning("profiles") << error;
        showNotice(text("profile_enter_failed"), 16);
        return;
    }
    Director::instance().replaceScene(TransitionFade::create(0.5f, MenuSence::createScene()));
}

void ProfilePickerSence::keyback() {
    playClick();
    if (ProfileSession::instance().current()) {
        Director::instance().replaceScene(TransitionFade::create(0.5f, MenuSence::createScene()));
        return;
    }
    Director::instance().end();
}
