/*
 * Shows the card on which a child's profile is added or changed: a name field, twelve faces and
 * the buttons for back and done. The id handed to createScene travels through the static editedId
 * into id_, where 0 stands for a new child. Touches and typing change just the scene's own state,
 * the field's text and chosen_, until keep checks the name and hands both to ProfileSession. A
 * refused name or a failed save leaves the scene open with a message, and a successful one returns
 * to the picker.
 */
#include "scenes/entry/ProfileEditSence.h"

#include "app/ProfileSession.h"
#include "app/SceneStyle.h"
#include "common/Log.h"
#include "common/Profiles.h"
#include "common/Utf8.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/ProfilePickerSence.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr const char* kMenuMusic = "bgmusic_menu.mp3";
constexpr Color4B kTitleColour(style::kNameInk);
constexpr Color4B kMessageColour{200, 50, 40, 255};
constexpr Color3B kPlaceholderGrey{150, 150, 150};
constexpr float kFieldFontSize = 30;
// Twelve faces in two rows of six, at this share of their drawn size.
constexpr size_t kFacesPerRow = 6;
// Shared by the first placing of the faces and by faceScale_, which choose goes back to.
constexpr float kFaceFactor = 0.42f;
constexpr uint8_t kDimmed = 110;
} // namespace

int ProfileEditSence::editedId = 0;

ProfileEditSence::ProfileEditSence() : SenceBase(Frame::withOwnMusic(kMenuMusic, 0)) {}

std::shared_ptr<Scene> ProfileEditSence::createScene(int id) {
    // Has to be set before the scene is made, since build reads it.
    editedId = id;
    return sceneWith<ProfileEditSence>();
}

std::shared_ptr<ProfileEditSence> ProfileEditSence::create() {
    return createLayer<ProfileEditSence>();
}

// Gives the text key of the first problem found, or an empty string for a name that can be kept.
// The checks run on the trimmed name, so a name of blanks counts as empty.
std::string ProfileEditSence::nameProblemKey(const std::string& name, int id) {
    const std::string trimmed = common::Profiles::trimmed(name);
    if (trimmed.empty()) return "profile_name_empty";
    if (common::Utf8::length(trimmed) > common::Profiles::kMaxNameLength) return "profile_name_long";
    if (!common::Profiles::nameProblem(trimmed).empty()) return "profile_name_bad";
    // The child being edited is skipped, or saving with an unchanged name would be refused as
    // taken.
    for (const auto& child : ProfileSession::instance().children())
        if (child.name == trimmed && child.id != id) return "profile_name_taken";
    return {};
}

// At a uniform scale of 1.5 in a 1200 x 720 window, an offset of (130, -200) lands at (600 + 195,
// 360 - 300) = (795, 60).
Vec2 ProfileEditSence::fromCentre(float dx, float dy) const {
    // The card keeps its shape in a wide window: everything on it is placed
    // from the window's centre in one scale.
    return Vec2(winSize_.width / 2 + dx * uniformScale(), winSize_.height / 2 + dy * uniformScale());
}

// The node must already be held by a shared_ptr, as shared_from_this needs one. Adding it as a
// child keeps it alive after the caller's own pointer is gone.
void ProfileEditSence::place(Node& node, float dx, float dy, float factor, int z) {
    node.setPosition(fromCentre(dx, dy));
    node.setScale(uniformScale() * factor);
    addChild(node.shared_from_this(), z);
}

std::shared_ptr<Label> ProfileEditSence::addText(const std::string& words, float size, Color4B colour, float dx,
                                                 float dy) {
    // Drawn at twice its size, so it stays crisp on a large window.
    auto label = Label::createWithSystemFont(words, "Arial", size * 2);
    label->setTextColor(colour);
    // Half the scale undoes the doubled font size, so size stays in the card's units.
    place(*label, dx, dy, 0.5f, 2);
    return label;
}

bool ProfileEditSence::build() {
    id_ = editedId;
    addBackground("menubg.png");
    place(*Sprite::create("profile_card.png"), 0, -5, 1, 1);
    addText(text(id_ == 0 ? "profile_add_title" : "profile_edit_title"), 30, kTitleColour, 0, 160);
    // Before the field: filling in a child's name already clears the message.
    message_ = addText("", 18, kMessageColour, 0, -140).get();
    addNameField();
    // Must follow addNameField, because it fills an existing child's name into nameBox_.
    addFaces();
    auto back = Sprite::create("yszc_btn_back.png");
    place(*back, -130, -200, 0.5f, 3);
    backButton_ = back.get();
    auto done = Sprite::create("profile_btn_done.png");
    place(*done, 130, -200, 0.5f, 3);
    doneButton_ = done.get();
    return true;
}

void ProfileEditSence::addNameField() {
    addText(text("profile_name"), 22, kTitleColour, -230, 105);
    auto box = EditBox::create(Size(360, 54), "comment_editbox_bg.png");
    box->setFont("Arial", kFieldFontSize);
    box->setFontColor(Color3B::BLACK);
    box->setPlaceHolder(text("profile_name_placeholder"));
    box->setPlaceholderFontColor(kPlaceholderGrey);
    box->setPlaceholderFont("Arial", kFieldFontSize);
    box->setMaxLength(static_cast<int>(common::Profiles::kMaxNameLength));
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setDelegate(this);
    place(*box, 30, 105, 1, 2);
    nameBox_ = box.get();
}

void ProfileEditSence::addFaces() {
    const auto& all = common::Profiles::faces();
    const auto& session = ProfileSession::instance();
    const auto children = session.children();
    // An id that is not on the list gives end(), and the card then starts with an empty field and
    // an unused face.
    const auto edited = std::find_if(children.begin(), children.end(), [this](const auto& c) { return c.id == id_; });
    const bool isNew = edited == children.end();
    if (!isNew) nameBox_->setText(edited->name);
    // A new child starts with a face nobody has yet.
    const std::string face = isNew ? session.unusedFace() : edited->face;
    addText(text("profile_face"), 18, kTitleColour, 0, 58);
    faceScale_ = uniformScale() * kFaceFactor;
    for (size_t i = 0; i < all.size(); ++i) {
        // Columns are centred on the card, from -235 to 235. Face 7 is column 1 of the second row:
        // dx = (1 - 2.5) * 94 = -141, dy = -85.
        const float dx = (static_cast<float>(i % kFacesPerRow) - 2.5f) * 94;
        const float dy = i < kFacesPerRow ? 0 : -85;
        auto sprite = Sprite::create(ProfilePickerSence::faceImage(all[i]));
        place(*sprite, dx, dy, kFaceFactor, 2);
        faces_.push_back(sprite.get());
        if (all[i] == face) chosen_ = i;
    }
    choose(chosen_);
}

void ProfileEditSence::choose(size_t face) {
    chosen_ = face;
    for (size_t i = 0; i < faces_.size(); ++i) {
        // Sets each face afresh from faceScale_ rather than growing the current scale, so repeated
        // choices do not add up.
        faces_[i]->setScale(i == chosen_ ? faceScale_ * 1.25f : faceScale_);
        faces_[i]->setOpacity(i == chosen_ ? 255 : kDimmed);
    }
}

bool ProfileEditSence::onTouchBegan(Touch* touch) {
    touched_ = nullptr;
    // No break here: where two faces overlap, the later one in the list wins. The buttons are
    // tried only if no face was hit.
    for (Sprite* node : faces_)
        if (hits(node, touch)) touched_ = node;
    if (!touched_ && hits(doneButton_, touch)) touched_ = doneButton_;
    if (!touched_ && hits(backButton_, touch)) touched_ = backButton_;
    return touched_ != nullptr;
}

void ProfileEditSence::onTouchEnded(Touch* touch) {
    Sprite* touched = touched_;
    touched_ = nullptr;
    // A tap counts only if it ends on the node it began on; sliding off cancels it.
    if (!touched || !hits(touched, touch)) return;
    if (touched == backButton_) {
        keyback();
    } else if (touched == doneButton_) {
        playClick();
        keep();
    } else {
        playClick();
        const auto at = std::find(faces_.begin(), faces_.end(), touched);
        // Neither button was touched, so the pointer came from faces_ and the search finds it; its
        // offset is the index into Profiles::faces() too.
        choose(static_cast<size_t>(at - faces_.begin()));
    }
}

void ProfileEditSence::say(const std::string& key) {
    message_->setString(text(key));
}

// Reached from the done button, from Enter and from the field's own return, so the checks sit here
// and not with the callers.
void ProfileEditSence::keep() {
    const std::string name = nameBox_->getText();
    if (const std::string key = nameProblemKey(name, id_); !key.empty()) {
        say(key);
        return;
    }
    auto& session = ProfileSession::instance();
    const std::string& face = common::Profiles::faces()[chosen_];
    std::string error;
    bool kept = false;
    if (id_ == 0) {
        // The limit matters for a new child only; editing does not lengthen the list.
        if (session.children().size() >= common::Profiles::kMaxProfiles) {
            say("profile_full");
            return;
        }
        kept = session.add(name, face, error).has_value();
    } else {
        kept = session.update(id_, name, face, error);
    }
    if (!kept) {
        // The list on disk is as it was; the name stays in the field.
        common::logWarning("profiles") << error;
        say("profile_save_failed");
        return;
    }
    Director::instance().replaceScene(TransitionFade::create(0.5f, ProfilePickerSence::createScene()));
}

void ProfileEditSence::keyback() {
    playClick();
    // Leaves without calling keep, so a changed name or face is dropped.
    Director::instance().replaceScene(TransitionFade::create(0.5f, ProfilePickerSence::createScene()));
}

void ProfileEditSence::onKeyReleased(KeyCode key) {
    // Enter while the field has the focus is the field's own return.
    if (key == KeyCode::ENTER && !nameBox_->isEditing()) {
        keep();
        return;
    }
    SenceBase::onKeyReleased(key);
}

void ProfileEditSence::editBoxEditingDidBegin(EditBox*) {}

void ProfileEditSence::editBoxTextChanged(EditBox*, const std::string&) {
    // A complaint about the old text no longer fits once the text changes.
    message_->setString("");
}

void ProfileEditSence::editBoxReturn(EditBox*) {
    keep();
}
