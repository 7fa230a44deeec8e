#include "scenes/search/Game626GameSence.h"

#include "app/ExplanationView.h"
#include "app/GameUtil.h"
#include "app/GifControlStrip.h"
#include "app/SceneRoutes.h"
#include "app/SceneStyle.h"
#include "app/StoreFailureNotice.h"
#include "common/Log.h"
#include "common/Utf8.h"
#include "data/ResourcesDbSqliteManager.h"
#include "data/SqliteManager.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFlipX.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "gif/InstantGifData.h"
#include "scenes/search/Game626RecordSence.h"
#include "scenes/search/Game626WriteSence.h"
#include "scenes/search/HandwritingIndex.h"
#include "scenes/search/HandwritingPanel.h"
#include "scenes/search/ReadingSyllable.h"

#include <algorithm>

using namespace engine;

// These four outlive the layer and are how one instance passes its state to the next. They have to
// be set before the scene is created, because build reads them.
int Game626GameSence::itemNo = 1;
bool Game626GameSence::isAutoPlay = false;
// Zero means that nothing has been looked up yet: build then shows the tip and the writing button
// is disabled.
int Game626GameSence::searchfont_id = 0;
std::string Game626GameSence::searchfont_font;

namespace {

using style::kBlack;
using style::kBrushFont;
using style::kCaptionColour;
const Color3B kPlaceholderGrey(150, 150, 150);
constexpr int kEditBoxFontSize = 40;

// The explanation, in design units: text width and viewport height. The
// scrolled area is as tall as the text (never shorter than the viewport), so
// the whole of a long explanation can be reached and a short one does not
// scroll into blank paper.
constexpr float kExplanationWidth = 280;
constexpr float kExplanationViewHeight = 245;
// The notebook's paper near its bottom edge, in the background image.
const Color3B kNotebookPaper(0xff, 0xf4, 0xde);

// History tiles: the button at 0.27 of its image (a little inside the 0.3
// place the shelf has for it, so that a tile at the window's corner stands
// clear of its edges), the character at half size.
constexpr float kTileScale = 0.27f;
// The delete image is drawn for the record cards; on the smaller tile it
// covers the tile's corner at this scale instead of half the tile.
constexpr float kTileDeleteScale = 0.24f;
constexpr float kStripHeight = 80;
// The strip's centre is low enough that a centred tile would stand on the
// window's bottom edge; each tile keeps this much room below its button.
constexpr float kTileLift = 12;
// The first and the last tile stand this far in from the strip's ends.
constexpr float kStripPadding = 10;

// The facts card's inner right edge (its dashed border, in percent of the
// window's width) that no value may touch, and the least room after a caption.
constexpr float kCardInnerRight = 50.4f;
constexpr float kCaptionGap = 4;

// Disabled buttons have no image of their own; they are shown faded.
constexpr uint8_t kDisabledOpacity = 110;

// The pencil that opens the writing panel, right of the search button.
constexpr float kHandwriteX = 84.5f;
// Above everything the screen shows, the blinking tip included.
constexpr int kPanelZOrder = 10;

// The bubble under the field: the first visit's tip, or the hint that only
// Chinese characters are looked up, in the same place.
constexpr const char* kFirstTipName = "first_tip";
constexpr const char* kHintName = "input_hint";

// The shorter fade is for moving between entries of this screen, the longer time for going to
// another screen.
constexpr float kChangeFadeSeconds = 0.5f;
constexpr float kLeaveSeconds = 1.0f;

} // namespace

Game626GameSence::Game626GameSence() : SenceBase(Frame::quiet(1.0f)) {}

// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
Game626GameSence::~Game626GameSence() = default;

// Entry from other screens. Unlike changeSence it leaves the stored settings as they are and
// starts no transition; the caller does that.
std::shared_ptr<Scene> Game626GameSence::createScene(int historyItem, bool autoPlay, int historyId,
                                                     const std::string& historyFont) {
    Game626GameSence::itemNo = historyItem;
    Game626GameSence::isAutoPlay = autoPlay;
    Game626GameSence::searchfont_id = historyId;
    Game626GameSence::searchfont_font = historyFont;
    return sceneWith<Game626GameSence>();
}

std::shared_ptr<Game626GameSence> Game626GameSence::create() {
    return createLayer<Game626GameSence>();
}

// Moves to another entry by storing it, updating the statics and fading to a new instance of this
// scene. Autoplay is kept only in its static, not in the settings. Callers take the beginLeaving
// latch first.
void Game626GameSence::changeSence(int historyItem, bool autoPlay, int historyId, const std::string& font) {
    auto& settings = Settings::instance();
    {
        // One write for the three: a crash cannot leave the id of one entry
        // with the character of another.
        Settings::Batch batch(settings);
        settings.setIntegerForKey("itemId_game626", historyItem);
        settings.setIntegerForKey("searchfont_id_game626", historyId);
        settings.setStringForKey("searchfont_font_game626", font);
    }
    Game626GameSence::itemNo = historyItem;
    Game626GameSence::isAutoPlay = autoPlay;
    Game626GameSence::searchfont_id = historyId;
    Game626GameSence::searchfont_font = font;
    Director::instance().replaceScene(TransitionFade::create(kChangeFadeSeconds, sceneWith<Game626GameSence>()));
}

bool Game626GameSence::build() {
    records_ = std::make_unique<SqliteManager>(Files::instance().getWritablePath());
    createTables();
    // Started now, so the index is usually there before the child has
    // opened the writing panel.
    HandwritingIndex::prepare();
    history_ = SearchHistory(getSearchFontsFromDb());
    // A stored position from an older, longer history must not point past it.
    itemNo = history_.clamp(itemNo);

    addBackground("game626_gamebg.png");
    addSearchBar();
    addCharacter();
    lookUpCharacter();
    addFacts();
    addExplanation();
    addButtons();
    addHistoryStrip();
    if (searchfont_id == 0) blinkAndRemoveSelf("game626_game_tip", 55, 67, 0.6f, 3.0f, 6)->setName(kFirstTipName);
    return true;
}

// If the database cannot be opened the screen is still built; getSearchFontsFromDb then returns no
// rows unless its own attempt to open succeeds.
void Game626GameSence::createTables() {
    if (!records_->openOrCreateSqliteDatebase()) return;
    records_->createTable_searchfont_game626();
    records_->createTable_writefont_game626();
    records_->closeDataBase();
}

ResultRows Game626GameSence::getSearchFontsFromDb() {
    if (!records_ || !records_->openOrCreateSqliteDatebase()) return {};
    // Highest id first, which makes position 1 the latest search. search relies on this when it
    // moves to item 1.
    ResultRows rows = records_->searchData("select * from t_searchfont_game626 where 1=1 order by id desc");
    records_->closeDataBase();
    return rows;
}

void Game626GameSence::lookUpCharacter() {
    dictionary_ = std::make_unique<ResourcesDbSqliteManager>(Files::instance().getSharedWritablePath());
    if (!dictionary_->openSqliteDatebase(ResourcesDbSqliteManager::kFileName)) return;
    const ResultRows rows = dictionary_->searchData(ResourcesDbSqliteManager::kSearchLookupSql, {searchfont_font});
    if (!rows.empty()) {
        const ResultRow& row = rows.front();
        const auto column = [&row](const char* name) {
            const auto found = row.find(name);
            return found == row.end() ? std::string() : found->second;
        };
        pinyin_ = column("PinYin_2");
        radical_ = column("BuShou");
        strokes_ = column("BiHua");
        wubi_ = column("WuBi");
        content_ = column("Content");
    }
    dictionary_->closeDataBase();
}

void Game626GameSence::addSearchBar() {
    auto box = EditBox::create(Size(350, 60), "game626_search_editbox.png");
    box->setPosition(percentPoint(48, 78));
    applyDesignScale(*box, 0.65f);
    box->setFont("Marker Felt", kEditBoxFontSize);
    box->setFontColor(kBlack);
    box->setPlaceHolder(text("game626_please_input"));
    box->setPlaceholderFontColor(kPlaceholderGrey);
    box->setPlaceholderFont("Marker Felt", kEditBoxFontSize);
    // Clear of the field's rounded ends.
    box->setPadding(26);
    box->setMaxLength(1);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setDelegate(this);
    addChild(box);
    editBox_ = box.get();

    auto search = Button::create("game626_search_btn.png", "game626_search_btn_light.png");
    search->setPosition(percentPoint(73, 78));
    search->setScale(designScaleX() * 0.65f);
    search->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType type) { onSearchButtonClicked(sender, type); });
    addChild(search);
    searchButton_ = search.get();
    setButtonEnabled(searchButton_, false);

    // Without stroke data writing cannot find anything, so there is no pencil.
    if (HandwritingIndex::state() == HandwritingIndex::State::Unavailable) return;
    auto handwrite = Button::create("game626_btn_handwrite.png");
    handwrite->setPosition(percentPoint(kHandwriteX, 78));
    handwrite->setScale(designScaleX() * sideButtonScale_);
    handwrite->addTouchEventListener([this](Node*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) openHandwriting();
    });
    addChild(handwrite);
}

// Creates the panel on first use and reopens the same one later. If creation fails the pointer
// stays null, so the next tap tries again. A character picked in the panel takes the same path as
// a typed one.
void Game626GameSence::openHandwriting() {
    if (leaving_) return;
    playClick();
    // Puts the keyboard away before the panel comes up, so the two do not compete for the screen.
    editBox_->detachWithIME();
    if (!handwriting_) {
        auto panel = HandwritingPanel::create(winSize_, [this](const std::string& character) { search(character); });
        if (!panel) return;
        addChild(panel, kPanelZOrder);
        handwriting_ = panel.get();
    }
    handwriting_->open();
}

void Game626GameSence::addCharacter() {
    StrokeAnimationPlace place;
    place.at = Vec2(36, 53);
    place.animationFactor = 0.6f;
    place.characterFontSize = 200;
    // Play/pause and the stroke steps right of the animation, the speed on its left.
    place.controls = {{{47.3f, 61.9f}, {47.3f, 53.1f}, {47.3f, 44.4f}, {23.8f, 44.8f}}};
    auto shown = addStrokeAnimationOrCharacter(*this, searchfont_font, place);
    strokeAnimation_ = shown.animation;
    animationControls_ = std::move(shown.controls);
    bigCharacter_ = shown.character;
}

// The brush font is a font file and needs the TTF route; other names are system fonts. Both are
// made at size 40 and shown at half.
Label* Game626GameSence::addLabel(const std::string& value, const std::string& font, float px, float py, Vec2 anchor,
                                  Color3B colour) {
    auto label =
        font == kBrushFont ? Label::createWithTTF(value, font, 40) : Label::createWithSystemFont(value, font, 40);
    label->setTextColor(Color4B(colour));
    label->setAnchorPoint(anchor);
    label->setPosition(percentPoint(px, py));
    applyDesignScale(*label, 0.5f);
    addChild(label);
    return label.get();
}

void Game626GameSence::addFacts() {
    const Vec2 centre(0.5f, 0.5f);
    const Vec2 left(0, 0.5f);
    addLabel(text("game626_bushou"), kBrushFont, 27, 32.5f, centre, kCaptionColour);
    addLabel(radical_, "Arial", 33, 32.5f, left, kBlack);
    Label* strokesCaption = addLabel(text("game626_bihua"), kBrushFont, 43, 32.5f, centre, kCaptionColour);
    keepInsideCard(*addLabel(strokes_, "Arial", 49, 32.5f, left, kBlack), *strokesCaption);
    pinyinCaption_ = addLabel(text("game626_pinyin"), kBrushFont, 27, 25, centre, kCaptionColour);
    pinyinLabel_ = addLabel(pinyin_, "Arial", 33, 25, left, kBlack);
    keepInsideCard(*pinyinLabel_, *pinyinCaption_);
}

void Game626GameSence::keepInsideCard(Label& value, const Label& caption) {
    // A value too long for its place ("48", several readings) moves left
    // towards its caption rather than touch the card's border, and only
    // when even that is not room enough becomes smaller.
    const float right = percentPoint(kCardInnerRight, 0).x;
    const float left = caption.getBoundingBox().getMaxX() + kCaptionGap * designScaleX();
    const Rect box = value.getBoundingBox();
    if (box.getMaxX() <= right) return;
    const float shift = std::min(box.getMaxX() - right, std::max(0.0f, box.getMinX() - left));
    value.setPositionX(value.getPositionX() - shift);
    const float width = box.size.width;
    if (width <= right - left) return;
    value.setScale(value.getScaleX() * (right - left) / width, value.getScaleY() * (right - left) / width);
    value.setPositionX(left);
}

void Game626GameSence::addExplanation() {
    auto divider = Sprite::create("game626_word_line_portrait.png");
    divider->setPosition(percentPoint(55, 44));
    applyDesignScale(*divider, 1, 0.4f);
    addChild(divider);

    auto view = ExplanationView::create(content_, kExplanationWidth, kExplanationViewHeight,
                                        {kNotebookPaper, "game626_notebook_rule.png"});
    applyDesignScale(*view, 1);
    view->setPosition(percentPoint(56, 19));
    addChild(view);
    explanationView_ = view.get();
}

void Game626GameSence::addButtons() {
    struct SideButton {
        const char* image;
        float py;
        int tag;
    };
    const SideButton sideButtons[] = {
        {"game626_btn_prev.png", 80, kPrev},
        {"game626_btn_next.png", 66, kNext},
        {isAutoPlay ? "game626_btn_pause.png" : "game626_btn_play.png", 52, kPlay},
        {"game626_btn_write.png", 38, kWrite},
        {"game626_btn_writerecord.png", 24, kRecords},
    };
    const auto handler = [this](Node* sender, Widget::TouchEventType type) { onButtonClicked(sender, type); };
    auto back = Button::create("btn_fallback4.png");
    back->setPosition(percentPoint(93, 90));
    back->setScale(designScaleX() * 0.9f);
    back->setTag(kBack);
    back->addTouchEventListener(handler);
    addChild(back);
    for (const SideButton& side : sideButtons) {
        auto button = Button::create(side.image);
        button->setPosition(percentPoint(8, side.py));
        button->setScale(designScaleX() * sideButtonScale_);
        button->setTag(side.tag);
        button->addTouchEventListener(handler);
        addChild(button);
        if (side.tag == kPlay) playButton_ = button.get();
        const bool needsHistory = side.tag == kPrev || side.tag == kNext || side.tag == kPlay;
        if (needsHistory && history_.empty()) setButtonEnabled(button.get(), false);
        if (side.tag == kWrite && searchfont_id == 0) setButtonEnabled(button.get(), false);
    }
}

void Game626GameSence::setButtonEnabled(Button* button, bool enabled) {
    button->setEnabled(enabled);
    button->setOpacity(enabled ? 255 : kDisabledOpacity);
}

void Game626GameSence::addHistoryStrip() {
    auto strip = ListView::create();
    strip->setDirection(ListView::Direction::HORIZONTAL);
    strip->setBounceEnabled(true);
    strip->setContentSize(Size(800, kStripHeight));
    applyDesignScale(*strip, 1);
    strip->setItemsMargin(10);
    strip->setPadding(kStripPadding);
    strip->setAnchorPoint(Vec2(0.5f, 0.5f));
    strip->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 7.3f));
    strip->setScrollBarPositionFromCorner(Vec2(7, 7));
    strip->addEventListener([this](Node* sender, ListView::EventType type) { selectedItemEvent(sender, type); });
    addChild(strip);
    historyStrip_ = strip.get();
    // Tiles are made as they come near the view: a long history opens as fast as a short one.
    strip->setItemFactory(static_cast<size_t>(history_.size()), historyTileSize(),
                          [this](size_t index) { return makeHistoryTile(static_cast<int>(index) + 1); });
    strip->jumpToItem(itemNo - 1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    if (history_.empty()) addEmptyShelf();
}

void Game626GameSence::addEmptyShelf() {
    // On the empty shelf: a small magnifier and what will appear there.
    addSpriteAt("empty_searches.png", 36, 8.5f, 0.27f, 1)->setName(kEmptyNoteName);
    auto line = Label::createWithSystemFont(text("empty_history"), "Arial", 34);
    line->setTextColor(Color4B(style::kNoteInk));
    line->setAnchorPoint(Vec2(0, 0.5f));
    line->setPosition(percentPoint(42, 8.5f));
    applyDesignScale(*line, 0.5f);
    addChild(line, 1);
}

Size Game626GameSence::historyTileSize() const {
    const Size image = Sprite::create("game626_listbg.png")->getContentSize();
    return Size(image.width * kTileScale, image.height * kTileScale + kTileLift);
}

std::shared_ptr<Node> Game626GameSence::makeHistoryTile(int k) {
    // The shown entry's tile is lit, so the child sees where it is in the history.
    const SearchHistory::Entry entry = history_.entry(k);
    const bool shown = k == itemNo && entry.id == searchfont_id;
    auto button = Button::create(shown ? "game626_listbg_light.png" : "game626_listbg.png", "game626_listbg_light.png");
    button->setScale(kTileScale);
    button->setScale9Enabled(true);
    button->setTag(k);
    button->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType type) { onListViewButtonClicked(sender, type); });
    auto tile = Layout::create();
    const Size image = button->getContentSize();
    const Size size(image.width * kTileScale, image.height * kTileScale);
    tile->setContentSize(Size(size.width, size.height + kTileLift));
    button->setPosition(Vec2(size.width / 2, kTileLift + size.height / 2));
    tile->addChild(button, -2);

    // The character between the two buttons.
    auto character = Label::createWithTTF(entry.font, kBrushFont, 80);
    character->setTextColor(Color4B(kBlack));
    character->setAnchorPoint(Vec2(0.5f, 0.5f));
    character->setPosition(Vec2(size.width / 100 * 50, kTileLift + size.height / 100 * 40));
    character->setScale(0.5f);
    tile->addChild(character, -1);

    auto remove = Button::create("game626_record_list_btn_del.png", "game626_record_list_btn_del_light.png");
    remove->setPosition(Vec2(size.width / 100 * 90, kTileLift + size.height / 100 * 90));
    remove->setScale(kTileDeleteScale);
    remove->setTag(k);
    remove->addTouchEventListener(
        [this](Node* sender, Widget::TouchEventType type) { onListViewDelButtonClicked(sender, type); });
    tile->addChild(remove);
    return tile;
}

// Editing ------------------------------------------------------------------

void Game626GameSence::editBoxEditingDidBegin(EditBox* box) {
    box->setFontSize(kEditBoxFontSize);
}

void Game626GameSence::editBoxTextChanged(EditBox*, const std::string& value) {
    setButtonEnabled(searchButton_, !value.empty());
}

void Game626GameSence::editBoxReturn(EditBox* box) {
    // Enter searches as the button does.
    if (!box->getText().empty()) searchTyped();
}

void Game626GameSence::onSearchButtonClicked(Node*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    searchTyped();
}

void Game626GameSence::searchTyped() {
    if (leaving_) return;
    // The dictionary holds Chinese characters only: a letter, a digit or a
    // sign would show empty fields and clutter the history.
    const std::string character = common::Utf8::firstChineseCharacter(editBox_->getText());
    if (!character.empty()) {
        search(character);
        return;
    }
    editBox_->setText("");
    setButtonEnabled(searchButton_, false);
    showInputHint();
}

void Game626GameSence::showInputHint() {
    removeChildByName(kHintName);
    removeChildByName(kFirstTipName);
    blinkAndRemoveSelf("game626_game_tip_chinese", 55, 67, 0.6f, 3.0f, 3)->setName(kHintName);
}

void Game626GameSence::search(const std::string& searched) {
    if (!beginLeaving()) return;
    stopUpdate();
    playClick();
    int id = -1;
    if (records_->openOrCreateSqliteDatebase()) {
        // The tables may not have been made when this screen was built (a
        // full disk then); the entry needs them now.
        if (records_->createTable_searchfont_game626()) id = records_->insertSearchfontReturningId_game626(searched);
        records_->closeDataBase();
    }
    if (id > 0) {
        StoreFailureNotice::stored(StoreFailureNotice::What::SearchHistory);
    } else {
        common::logWarning("search") << "the search of " << searched << " was not kept in the history";
        StoreFailureNotice::failed(StoreFailureNotice::What::SearchHistory);
    }
    changeSence(1, false, id, searched);
}

// History and controls -----------------------------------------------------

bool Game626GameSence::beginLeaving() {
    // A one-way latch: nothing here resets it, because the layer is replaced once it is set. The
    // caller that gets true must go on to change the scene.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void Game626GameSence::show(int k, bool autoPlay) {
    const SearchHistory::Entry entry = history_.entry(k);
    changeSence(k, autoPlay, entry.id, entry.font);
}

void Game626GameSence::onListViewButtonClicked(Node* sender, Widget::TouchEventType type) {
    // The latch comes last in the test: a touch that has only begun must not set it, or the later
    // ENDED event would be turned away and the screen would stay stuck.
    if (type != Widget::TouchEventType::ENDED || !sender || !beginLeaving()) return;
    stopUpdate();
    playClick();
    show(sender->getTag(), false);
}

void Game626GameSence::onListViewDelButtonClicked(Node* sender, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED || !sender || !beginLeaving()) return;
    stopUpdate();
    playClick();
    const int a = sender->getTag();
    const SearchHistory::Entry deleting = history_.entry(a);
    bool deleted = false;
    if (records_->openOrCreateSqliteDatebase()) {
        deleted = records_->deleteTable_searchfont_game626(deleting.id);
        records_->closeDataBase();
    }
    if (!deleted) {
        // The entry stays in the history, and the child stays on it.
        common::logWarning("search") << "the search of " << deleting.font << " could not be taken off the history";
        StoreFailureNotice::failed(StoreFailureNotice::What::SearchDeletion);
        changeSence(a, false, deleting.id, deleting.font);
        return;
    }
    StoreFailureNotice::stored(StoreFailureNotice::What::SearchDeletion);
    const SearchHistory::Move move = history_.afterDeleting(a);
    changeSence(move.itemNo, false, move.entry.id, move.entry.font);
}

void Game626GameSence::selectedItemEvent(Node*, ListView::EventType) {}

void Game626GameSence::onButtonClicked(Node* sender, Widget::TouchEventType type) {
    // Only tests the latch here, since the play button stays on this screen; the branches that
    // leave take it themselves.
    if (type != Widget::TouchEventType::ENDED || !sender || leaving_) return;
    switch (sender->getTag()) {
    case kBack:
        playClick();
        backToModules();
        break;
    case kPlay:
        playClick();
        toggleAutoPlay();
        break;
    case kNext:
    case kPrev:
        if (!beginLeaving()) return;
        stopUpdate();
        playClick();
        show(sender->getTag() == kNext ? getNextItemNo(itemNo) : getPrevItemNo(itemNo), false);
        break;
    case kWrite:
    case kRecords:
        stopUpdate();
        playClick();
        // openWriting takes the latch, so this branch must not call beginLeaving first or nothing
        // would open.
        openWriting(sender->getTag() == kRecords);
        break;
    default: break;
    }
}

// Switches autoplay without rebuilding the scene. Switching off also silences a reading in
// progress, because playReading uses the background music channel.
void Game626GameSence::toggleAutoPlay() {
    if (isAutoPlay) {
        auto& audio = Audio::instance();
        if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
        isAutoPlay = false;
        playButton_->loadTextureNormal("game626_btn_play.png");
    } else {
        isAutoPlay = true;
        // Counting starts over, so the current character stays for a full interval after play is
        // pressed.
        tickCounter_ = 0;
        playButton_->loadTextureNormal("game626_btn_pause.png");
    }
}

void Game626GameSence::openWriting(bool records) {
    if (!beginLeaving()) return;
    auto next = records ? Game626RecordSence::createScene(itemNo, searchfont_id, searchfont_font)
                        : Game626WriteSence::createScene(itemNo, searchfont_id, searchfont_font);
    Director::instance().replaceScene(TransitionFade::create(kLeaveSeconds, next));
}

// Counts update calls while autoplay is on and moves to the next entry when the limit is reached.
// While the writing panel is open the counter stands still and later goes on from the same value.
void Game626GameSence::update(float) {
    // Hands-free play waits while the child writes.
    if (!isAutoPlay || leaving_ || (handwriting_ && handwriting_->isOpen())) return;
    ++tickCounter_;
    if (tickCounter_ != tickLimit_ || !beginLeaving()) return;
    // Passing true keeps autoplay on in the next instance, which then counts its own interval.
    show(getNextItemNo(itemNo), true);
}

void Game626GameSence::keyback() {
    if (leaving_) return;
    playClick();
    backToModules();
}

void Game626GameSence::backToModules() {
    if (!beginLeaving()) return;
    stopUpdate();
    const int module = Settings::instance().getIntegerForKey("savedItemNo", 1);
    Director::instance().replaceScene(TransitionFlipX::create(kLeaveSeconds, SceneRoutes::moduleList(module, true)));
}

// Touches ------------------------------------------------------------------

void Game626GameSence::onTouchEnded(Touch* touch) {
    if (animationControls_ && animationControls_->handleTouch(touch)) {
        playClick();
    } else if (animationControls_ && hits(strokeAnimation_, touch)) {
        animationControls_->togglePlaying();
    } else if (hits(pinyinLabel_, touch) || hits(pinyinCaption_, touch)) {
        playReading();
    }
}

// Plays the recording of the reading once. Without a path or a file it returns before stopping
// anything, so music that is playing goes on.
void Game626GameSence::playReading() const {
    const std::string path = ReadingSyllable::recordingPath(pinyin_);
    if (path.empty() || !Files::instance().isFileExist(path)) return;
    auto& audio = Audio::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(path, false);
}
