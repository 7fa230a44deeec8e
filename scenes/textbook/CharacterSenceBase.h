#pragma once
// What the two character study screens share (the lesson study and the
// favourites): the character's data gathered at build (catalogue entries, one
// dictionary row, whether it is a favourite), its panel (title plate, strip,
// stroke-order animation or big character, pinyin, radical, strokes, words,
// explanation, heart), its pronunciation and the favourite toggle.

#include "app/Catalogue.h"
#include "app/SenceBase.h"
#include "engine/ui/ListView.h"

#include <memory>
#include <string>

class GifControlStrip;
class ResourcesDbSqliteManager;
class SqliteManager;

namespace engine {
class Label;
class Layout;
class Texture;
} // namespace engine

class CharacterSenceBase : public SenceBase {
public:
    /// A textbook character: book, table type (1 "szb", 2 "xzb"), lesson, character.
    struct Identity {
        int book = 1;
        int type = 1;
        int catalog = 1;
        int font = 1;
    };

    ~CharacterSenceBase() override;

protected:
    explicit CharacterSenceBase(Frame frame);

    /// Takes the catalogue copy, reads the character, its dictionary row and its
    /// favourite state, and loads the heart textures.
    void gatherCharacter(const Identity& shown);
    /// Background, back sprite, title plate, book line and lesson line.
    void addHeader(const Identity& shown);
    /// The horizontal strip (empty); items are added with addStripItem.
    void addStrip(std::function<void(long index)> onSelected);
    /// One strip card showing `character`; the card of the character being
    /// studied is lit, so the child sees where it stands in the strip.
    void addStripItem(const std::string& character, bool current);
    /// Scrolls the strip at once so that card `index` stands in its middle
    /// (as near as the strip's ends allow).
    void keepStripItemInView(long index);
    /// Stroke-order animation (or the big character), pinyin, radical, strokes and words.
    void addCharacterNodes(const Identity& shown);
    /// The divider and the scrollable explanation.
    void addExplanation();
    /// The favourite heart.
    void addHeart();

    /// Stops the music and plays the character's pronunciation once.
    static void speak(const Identity& shown);
    /// Acts on a tap on the animation controls; false when the touch is on none.
    bool animationControlTouched(const engine::Touch* touch);
    /// Pauses or resumes the animation when the touch is on it.
    void pauseIfAnimationTouched(const engine::Touch* touch);
    /// Whether the touch is on the animation, the big character or the pinyin.
    bool touchesCharacter(const engine::Touch* touch) const;
    /// Adds or removes the favourite; the heart changes only when the database did.
    void toggleFavourite(const Identity& shown);

    /// The touches both screens share, tried in this order: back, the
    /// animation's controls, the character (pauses the animation when on it,
    /// then speaks), the screen's own controls, the heart. Ignored while leaving.
    bool onTouchBegan(engine::Touch* touch) override;
    /// The character the screen shows.
    virtual Identity shownCharacter() const = 0;
    /// Acts on a tap on the screen's own controls; false when the touch is on none.
    virtual bool ownControlTouched(engine::Touch*) { return false; }

    const Catalogue& catalogue() const { return catalogue_; }
    bool isLiked() const { return liked_; }
    engine::Sprite* backSprite() const { return backSprite_; }
    engine::Sprite* heart() const { return heart_; }
    engine::ListView* strip() const { return strip_; }
    const std::string& character() const { return character_; }

    /// Set once the screen is being replaced: touches and buttons do nothing more.
    bool leaving_ = false;

private:
    void lookUpExplanation();
    void lookUpLiked(const Identity& shown);
    void addStrokeAnimation();
    std::shared_ptr<engine::Label> addLabel(const std::string& text, float px, float py, engine::Vec2 anchor,
                                            engine::Color3B color);

    Catalogue catalogue_{engine::ValueMap()};
    std::unique_ptr<ResourcesDbSqliteManager> dictionary_;
    std::unique_ptr<SqliteManager> records_;
    std::string character_;
    std::string explanation_;
    bool liked_ = false;
    std::shared_ptr<engine::Texture> fullHeart_;
    std::shared_ptr<engine::Texture> emptyHeart_;

    engine::Sprite* backSprite_ = nullptr;
    engine::ListView* strip_ = nullptr;
    engine::Sprite* strokeAnimation_ = nullptr;
    std::unique_ptr<GifControlStrip> animationControls_;
    engine::Label* bigCharacter_ = nullptr;
    engine::Label* pinyin_ = nullptr;
    engine::Sprite* heart_ = nullptr;
};
