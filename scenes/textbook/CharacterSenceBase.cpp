/*
 * Builds the common parts of a character's page and answers the touches on them. gatherCharacter()
 * comes first: the methods that add nodes draw from the catalogue, explanation text and liked flag
 * it fills, and toggleFavourite() reopens the record manager it creates. addStrip() likewise has
 * to precede the methods that fill or scroll the strip. onTouchBegan() gives a touch to the first
 * control it hits and asks shownCharacter() which character to speak or store. The favourites
 * database is opened for each use and closed after it, and the heart changes only once the stored
 * rows bear the change out.
 */
#include "scenes/textbook/CharacterSenceBase.h"

#include "app/ExplanationView.h"
#include "app/GifControlStrip.h"
#include "app/SceneStyle.h"
#include "app/StoreFailureNotice.h"
#include "common/Log.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteManager.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kFullHeart = "game560_game_h_full.png";
constexpr const char* kEmptyHeart = "game560_game_h_empty.png";
using style::kBlack;
using style::kBrushFont;
using style::kCaptionColour;
using style::kHeaderColour;
using style::kRoundFont;

// Strip cards are drawn at 0.42 of their image, their character at half size.
constexpr float kCardScale = 0.42f;

// The explanation viewport and text width, in design units.
constexpr float kExplanationWidth = 310;
constexpr float kExplanationViewHeight = 260;
// The explanation's paper in the background image.
const Color3B kPaper(0xff, 0xfd, 0xf6);

// A stored favourite is never listed more than once, but an older database
// may hold copies; removing one removes them all, within reason.
constexpr int kMaxDuplicateFavourites = 64;

} // namespace

CharacterSenceBase::CharacterSenceBase(Frame frame) : SenceBase(std::move(frame)) {}

CharacterSenceBase::~CharacterSenceBase() = default;

// The order matters: the character is read from the catalogue, and the explanation is then looked
// up by that character. Both heart textures are fetched here so that a later toggle only has to
// swap them.
void CharacterSenceBase::gatherCharacter(const Identity& shown) {
    auto* cache = Director::instance().getTextureCache();
    fullHeart_ = cache->addImage(kFullHeart);
    emptyHeart_ = cache->addImage(kEmptyHeart);
    catalogue_ = Catalogue::sharedCache();
    character_ = catalogue_.character(shown.book, shown.type, shown.catalog, shown.font);
    lookUpExplanation();
    lookUpLiked(shown);
}

// Finding the explanation is optional. If the dictionary cannot be opened, has no row for the
// character or the row lacks "Content", explanation_ stays as it was and the page is built all the
// same.
void CharacterSenceBase::lookUpExplanation() {
    dictionary_ = std::make_unique<ResourcesDbSqliteManager>(Files::instance().getSharedWritablePath());
    if (!dictionary_->openSqliteDatebase(ResourcesDbSqliteManager::kFileName)) return;
    const ResultRows rows = dictionary_->searchData(ResourcesDbSqliteManager::kStudyLookupSql, {character_});
    if (!rows.empty()) {
        const auto content = rows.front().find("Content");
        if (content != rows.front().end()) explanation_ = content->second;
    }
    dictionary_->closeDataBase();
}

// A row id of 1 or more means the character is a favourite. When the database cannot be opened,
// liked_ keeps its value; the manager itself is kept, because toggleFavourite() opens it again
// later.
void CharacterSenceBase::lookUpLiked(const Identity& shown) {
    records_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    if (!records_->openOrCreateSqliteDatebase()) return;
    liked_ = records_->getLikefontIdBySearch_game560(shown.book, shown.type, shown.catalog, shown.font) >= 1;
    records_->closeDataBase();
}

// The text is laid out at 34 and shown at half, so it appears as 17 design units. The anchor
// decides how it grows: captions pass the centre, values the left edge, so that a longer value
// runs to the right and not over its caption.
std::shared_ptr<Label> CharacterSenceBase::addLabel(const std::string& text, float px, float py, Vec2 anchor,
                                                    Color3B color) {
    auto label = Label::createWithSystemFont(text, "Arial", 34);
    label->setTextColor(Color4B(color));
    label->setAnchorPoint(anchor);
    label->setPosition(percentPoint(px, py));
    applyDesignScale(*label, 0.5f);
    addChild(label);
    return label;
}

void CharacterSenceBase::addHeader(const Identity& shown) {
    addBackground("game560_gamebg.png");
    backSprite_ = addSpriteAt("btn_fallback4.png", 93, 90, 0.9f, 0).get();
    auto plate = Sprite::create("game560_game_titlebg.png");
    plate->setPosition(percentPoint(9.5f, 91));
    applyDesignScale(*plate, 0.55f, 0.5f);
    addChild(plate);

    const std::string bookLine =
        text(Catalogue::bookNameKey(shown.book)) + " - " + text(Catalogue::tableTitleKey(shown.type));
    // The second line ends with the character's number in its lesson, joined straight to the word
    // before it: number 3 gives the lesson name, " - ", the text for "zi" and "3".
    const std::string lessonLine =
        catalogue_.lessonName(shown.book, shown.type, shown.catalog) + " - " + text("zi") + std::to_string(shown.font);
    for (const auto& [line, py] : {std::pair{bookLine, 94.0f}, std::pair{lessonLine, 88.5f}}) {
        auto label = Label::createWithSystemFont(line, "Arial", 28);
        label->setTextColor(Color4B(kHeaderColour));
        // Anchored at the left edge, both lines start at 2.2 percent whatever their length; the
        // book line sits at 94 percent of the height and the lesson line below it at 88.5.
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setPosition(percentPoint(2.2f, py));
        applyDesignScale(*label, 0.5f);
        addChild(label);
    }
}

void CharacterSenceBase::addStrip(std::function<void(long index)> onSelected) {
    // Inside the straight part of the shelf's frame: a tile scrolled to an end
    // stops short of its rounded corners.
    ListView* list = addListView(ListView::Direction::HORIZONTAL, Size(756, 100), 10, 50, 75);
    // Only the end of a selection counts, so one tap calls onSelected once and not also at its
    // start; a negative index, meaning no item, is ignored. The listener belongs to the list and
    // so captures it as a plain pointer: an owning one would make the list keep itself alive.
    list->addEventListener([list, onSelected = std::move(onSelected)](Node*, ListView::EventType type) {
        if (type != ListView::EventType::ON_SELECTED_ITEM_END) return;
        const long index = list->getCurSelectedIndex();
        if (index >= 0) onSelected(index);
    });
    list->addScrollViewEventListener([](Node*, ListView::ScrollEventType) {});
    strip_ = list;
}

// The current character's card uses the lit image for both of its pictures, so it looks the same
// whether or not it is being pressed. Items are appended, so the order of the calls gives the
// index that the strip later reports to onSelected.
void CharacterSenceBase::addStripItem(const std::string& character, bool current) {
    static const std::string kCard = "game560_game_listbg.png";
    static const std::string kLitCard = "game560_game_listbg_light.png";
    auto cell = buttonItem(current ? kLitCard : kCard, kLitCard, kCardScale, kCardScale);
    const Size cellSize = cell->getContentSize();
    auto label = Label::createWithTTF(character, kBrushFont, 80);
    label->setTextColor(Color4B(kBlack));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // In the card's own units: halfway across and 45 percent up, slightly below the middle.
    label->setPosition(Vec2(cellSize.width / 100 * 50, cellSize.height / 100 * 45));
    label->setScale(0.5f);
    cell->addChild(label);
    strip_->pushBackCustomItem(cell);
}

// An index outside the strip is ignored, so with 20 cards 0 to 19 scroll and 20 does nothing. The
// sign is tested before the cast to an unsigned type. Both anchors are the middle, which puts the
// card's centre at the strip's centre as far as the ends allow.
void CharacterSenceBase::keepStripItemInView(long index) {
    if (index < 0 || static_cast<size_t>(index) >= strip_->getItemCount()) return;
    strip_->jumpToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
}

// The positions are percentages of the window. The three controls on the right lie 8.7 apart, at
// 42.7, 34 and 25.3, so the middle one is level with the animation at 34. What comes back is
// stored for the touch handling, and the controls may be absent, which is why the methods using
// them check first.
void CharacterSenceBase::addStrokeAnimation() {
    StrokeAnimationPlace place;
    place.at = Vec2(27, 34);
    place.animationFactor = 0.6f;
    place.characterFontSize = 220;
    // Play/pause and the stroke steps in a column between the animation and
    // the card's right edge, the speed on its left.
    place.controls = {{{40.4f, 42.7f}, {40.4f, 34}, {40.4f, 25.3f}, {14.9f, 27}}};
    auto shown = addStrokeAnimationOrCharacter(*this, character_, place);
    strokeAnimation_ = shown.animation;
    animationControls_ = std::move(shown.controls);
    bigCharacter_ = shown.character;
}

void CharacterSenceBase::addCharacterNodes(const Identity& shown) {
    using Field = Catalogue::Field;
    // Binds the character's four keys once, so that each value below names just its field.
    const auto entry = [&](Field field) {
        return catalogue_.entry(field, shown.book, shown.type, shown.catalog, shown.font);
    };
    addStrokeAnimation();
    auto pinyin = Label::createWithTTF(entry(Field::Pinyin), kRoundFont, 100);
    pinyin->setTextColor(Color4B(kBlack));
    pinyin->setPosition(percentPoint(27, 55));
    applyDesignScale(*pinyin, 0.5f);
    addChild(pinyin);
    pinyin_ = pinyin.get();

    const Vec2 centre(0.5f, 0.5f);
    const Vec2 left(0, 0.5f);
    addLabel(text("bushou"), 18, 17, centre, kCaptionColour);
    addLabel(entry(Field::Radical), 23, 17, left, kBlack);
    addLabel(text("bihua"), 34, 17, centre, kCaptionColour);
    addLabel(entry(Field::Strokes), 39, 17, left, kBlack);
    addLabel(text("zuci"), 18, 10, centre, kCaptionColour);
    addLabel(entry(Field::Words), 23, 10, left, kBlack);
}

// The explanation comes from lookUpExplanation(), and an empty text still gets its view. Width and
// height are design units, and the view is scaled to the window as a whole, so the text wraps
// alike in any window size.
void CharacterSenceBase::addExplanation() {
    auto divider = Sprite::create("game560_word_line_portrait.png");
    divider->setPosition(percentPoint(47, 34.5f));
    applyDesignScale(*divider, 1, 0.4f);
    addChild(divider);

    auto view = ExplanationView::create(explanation_, kExplanationWidth, kExplanationViewHeight, {kPaper, ""});
    applyDesignScale(*view, 1);
    view->setPosition(percentPoint(48.8f, 7));
    addChild(view);
}

// The first picture follows liked_, so the favourites must have been looked up before. The node is
// remembered because toggleFavourite() exchanges its texture in place.
void CharacterSenceBase::addHeart() {
    auto heart = Sprite::createWithTexture(liked_ ? fullHeart_ : emptyHeart_);
    heart->setPosition(percentPoint(13, 58.5f));
    applyDesignScale(*heart, 0.7f);
    addChild(heart);
    heart_ = heart.get();
}

// Pronunciations are played on the music channel, not as effects, so stopping it first cuts off
// one that is still sounding and two readings do not overlap.
void CharacterSenceBase::speak(const Identity& shown) {
    auto& audio = Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(Catalogue::pronunciationPath(shown.book, shown.type, shown.catalog, shown.font), false);
}

// The return value tells onTouchBegan() whether to go on looking: without controls, or when none
// of them took the touch, it is false and no click is played.
bool CharacterSenceBase::animationControlTouched(const Touch* touch) {
    if (!animationControls_ || !animationControls_->handleTouch(touch)) return false;
    playClick();
    return true;
}

// This toggles, so touching the animation once it is paused sets it going again.
void CharacterSenceBase::pauseIfAnimationTouched(const Touch* touch) {
    if (animationControls_ && hits(strokeAnimation_, touch)) animationControls_->togglePlaying();
}

bool CharacterSenceBase::touchesCharacter(const Touch* touch) const {
    return hits(strokeAnimation_, touch) || hits(bigCharacter_, touch) || hits(pinyin_, touch);
}

// The order of the tests decides who gets a touch where areas overlap, and only the first match
// acts; the animation's controls are therefore asked before the character they belong to. Once the
// page is leaving, touches are still claimed but do nothing, so a second tap cannot start another
// action.
bool CharacterSenceBase::onTouchBegan(Touch* touch) {
    if (leaving_) return true;
    if (hits(backSprite_, touch)) {
        keyback();
    } else if (animationControlTouched(touch)) {
        // handled
    } else if (touchesCharacter(touch)) {
        // A touch on the pinyin or the still character only speaks; one on the animation also
        // stops or resumes it.
        pauseIfAnimationTouched(touch);
        speak(shownCharacter());
    } else if (ownControlTouched(touch)) {
        // handled
    } else if (hits(heart_, touch)) {
        playClick();
        toggleFavourite(shownCharacter());
    }
    return true;
}

// Works in three steps: open the records, bring the stored rows to the opposite of liked_, then
// change the flag and heart if that succeeded. Each way out before the last step leaves both as
// they were, so the next tap tries the same change again.
void CharacterSenceBase::toggleFavourite(const Identity& shown) {
    if (!records_->openOrCreateSqliteDatebase()) {
        common::logWarning("favourites") << "cannot open the records: "
                                         << sqlite3_errstr(records_->getLastResultCode());
        StoreFailureNotice::failed(StoreFailureNotice::What::Favourite);
        return;
    }
    // Asks the database anew on each call. The code below reads 1 or more as a row's id and 0 as
    // no row; a negative answer counts as neither, so it never passes for a successful change.
    const auto stored = [&] {
        return records_->getLikefontIdBySearch_game560(shown.book, shown.type, shown.catalog, shown.font);
    };
    bool changed = false;
    if (liked_) {
        // Remove every row of the character, so a copy left by an earlier
        // version cannot bring the heart back on the next visit.
        for (int i = 0; i < kMaxDuplicateFavourites; ++i) {
            // Success is declared only by a lookup that finds nothing. With copies 7 and 4 stored,
            // the passes may delete 7, then 4, and the third gets 0 and sets changed. A failed
            // delete or lookup leaves the loop with changed still false.
            const int id = stored();
            if (id == 0) changed = true;
            if (id < 1 || !records_->delete_Likefont_game560(id)) break;
        }
    } else {
        // A row added meanwhile (another screen of the same character) counts as liked; never add a second.
        const int id = stored();
        // An existing row is success without an insert, and a new one is written only after the
        // lookup answered 0; a failed lookup inserts nothing, as a row might be there unseen.
        changed =
            id >= 1 || (id == 0 && records_->insertLikefont_game560(shown.book, shown.type, shown.catalog, shown.font));
    }
    // Taken before the database is closed, so that the message below reports the outcome of the
    // change and not of the closing.
    const int result = records_->getLastResultCode();
    records_->closeDataBase();
    // The heart shows what is stored: when the change did not go in, it
    // stays as it was and the child is told (once while the trouble lasts).
    if (!changed) {
        // liked_ has not been flipped yet, so it still tells which way the change was meant to go:
        // true means a removal failed, false that storing did.
        common::logWarning("favourites") << "the favourite " << shown.book << "-" << shown.type << "-" << shown.catalog
                                         << "-" << shown.font << " was not " << (liked_ ? "removed" : "stored") << ": "
                                         << sqlite3_errstr(result);
        StoreFailureNotice::failed(StoreFailureNotice::What::Favourite);
        return;
    }
    StoreFailureNotice::stored(StoreFailureNotice::What::Favourite);
    // Flag and picture change together, after the rows were confirmed; the next tap relies on
    // liked_ to choose between removing and adding.
    liked_ = !liked_;
    heart_->setTexture(liked_ ? fullHeart_ : emptyHeart_);
}
