/*
 * Shows a parent the child's progress from one set of figures, read once in build() and used for
 * the header, the charts, the tiles and the printing of lapsed characters. If reading fails, the
 * page keeps its title and back button and shows a message instead. Touches act on release, and
 * leaving_ shuts them out once a change of scene has begun. Textures drawn here are noted by key
 * in textureKeys_ so that the destructor can take them out of the shared cache.
 */
#include "scenes/entry/ParentCornerSence.h"

#include "app/Catalogue.h"
#include "app/DrawnTexture.h"
#include "app/PracticePrinter.h"
#include "app/ProfileSession.h"
#include "app/ReviewAccess.h"
#include "app/SceneRoutes.h"
#include "app/SceneStyle.h"
#include "charts/ChartFont.h"
#include "charts/ProgressCharts.h"
#include "common/Log.h"
#include "common/ReplaceAll.h"
#include "common/Utf8.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "progress/FiguresReader.h"
#include "scenes/entry/MenuSence.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr Color3B kButton(98, 184, 76);
constexpr Color3B kButtonFrame(64, 140, 52);
// The lapsed characters' panel on the right, in design units from the top left.
constexpr float kPanelX = 560, kPanelTop = 78, kPanelWidth = 228, kPanelHeight = 344;
constexpr int kTileColumns = 2;

std::string percentText(const std::optional<double>& share) {
    return share ? std::to_string(static_cast<int>(std::lround(*share * 100))) + "%" : "—";
}

// Design units the title may take, centred on the window.
constexpr float kTitleRoom = 2 * (400 - 176);

} // namespace

std::shared_ptr<Scene> ParentCornerSence::createScene() {
    return sceneWith<ParentCornerSence>();
}

ParentCornerSence::ParentCornerSence() : SenceBase(Frame::quiet(0)) {}

ParentCornerSence::~ParentCornerSence() {
    // The charts are drawn for this window's size; the next visit draws its own.
    TextureCache* cache = Director::instance().getTextureCache();
    for (const std::string& key : textureKeys_) cache->removeTextureForKey(key);
}

// Turns a point measured from the top left in design units into window units measured from the
// bottom left, so a `top` of 0 lands on the upper edge. The axes scale separately.
Vec2 ParentCornerSence::designPoint(float x, float top) const {
    return Vec2(x * designScaleX(), (DesignCanvas::kHeight - top) * designScaleY());
}

// Unreadable progress still counts as a built page, since returning false would leave the parent
// without a screen to go back from. The figures are read before addHeader, which looks at them to
// decide on the summary and the report button.
bool ParentCornerSence::build() {
    addBackground("game560_review_bg.png");
    std::string error;
    figures_ =
        progress::FiguresReader::read(Files::instance().getWritablePath(), reviewToday().number, kWeeksShown, error);
    addHeader();
    if (!figures_) {
        common::logWarning("corner") << "the progress cannot be read: " << error;
        addSharpLabel(text("parent_corner_unreadable"), style::kRoundFont, 22, percentPoint(50, 50),
                      style::kHeaderColour);
        return true;
    }
    addCharts(*figures_);
    addMostLapsed(*figures_);
    return true;
}

// A box of {14, 14, 150, 38} has its centre at (89, 33) and a corner radius of 19, half its
// height, which gives round ends. The caption is a separate label on the same centre, not a child
// of the button. The returned pointer does not own the sprite; the layer does.
Sprite* ParentCornerSence::addButton(const std::string& key, const std::string& caption, DesignBox box) {
    const float unit = std::min(designScaleX(), designScaleY());
    textureKeys_.push_back(key);
    auto face = DrawnTexture::roundedBox(key, box.width * designScaleX(), box.height * designScaleY(),
                                         box.height / 2 * unit, kButton, kButtonFrame, 3 * unit);
    // Without a drawn face the button becomes an empty sprite, so its caption is still placed and
    // callers get a pointer they can keep.
    auto button = face ? Sprite::createWithTexture(face) : Sprite::create();
    const Vec2 centre = designPoint(box.x + box.width / 2, box.top + box.height / 2);
    button->setPosition(centre);
    addChild(button, 2);
    addSharpLabel(caption, style::kRoundFont, 17, centre, style::kWhite);
    return button.get();
}

void ParentCornerSence::addHeader() {
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 2).get();
    // Empty when no child is chosen; the title then uses the wording without a name.
    const std::string name = childName();
    Label* title = addSharpLabel(name.empty() ? text("parent_corner_title")
                                              : common::replaceAll(text("parent_corner_title_named"), "{name}", name),
                                 style::kRoundFont, 28, designPoint(400, 28), style::kHeaderColour);
    // Between the report button (to 164) and the back button (from 704): a
    // long name shrinks the title rather than run under them.
    fitWidth(*title, kTitleRoom * designScaleX());
    if (figures_) {
        // Missing as long as nothing has been reviewed, which selects a summary text of its own.
        // With 42 learned and a share of 0.9, {n} becomes 42 and {p} becomes 90%.
        const auto retention = figures_->totals.retention();
        const std::string summary = common::replaceAll(
            common::replaceAll(text(retention ? "parent_corner_summary" : "parent_corner_summary_no_review"), "{n}",
                               std::to_string(figures_->totals.learned)),
            "{p}", percentText(retention));
        addSharpLabel(summary, style::kRoundFont, 15, designPoint(400, 60), style::kCaptionColour);
        reportButton_ = addButton("parent_corner_report", text("parent_corner_report"), {14, 14, 150, 38});
    }
}

void ParentCornerSence::addChart(const std::string& name, DesignBox box,
                                 const std::function<void(cairo_t*, float, float)>& draw) {
    const std::string key = "parent_corner_" + name;
    textureKeys_.push_back(key);
    // Rounded once and used for both the texture and the drawing box, so a chart fills its texture
    // exactly.
    const float width = std::round(box.width * designScaleX()), height = std::round(box.height * designScaleY());
    auto texture = DrawnTexture::make(key, width, height, [&](cairo_t* cr) { draw(cr, width, height); });
    // A chart that cannot be drawn is left out, and the others keep their places.
    if (!texture) return;
    auto sprite = Sprite::createWithTexture(texture);
    sprite->setName(name);
    sprite->setAnchorPoint(Vec2(0, 1));
    // Whole pixels, so the texture's pixels land on the window's.
    const Vec2 corner = designPoint(box.x, box.top);
    sprite->setPosition(Vec2(std::round(corner.x), std::round(corner.y)));
    addChild(sprite, 1);
}

// A font that cannot be loaded costs the charts alone: the method logs it and returns, and build()
// goes on to the lapsed characters.
void ParentCornerSence::addCharts(const progress::Figures& figures) {
    const charts::ChartFont font(Files::instance().fullPathForFilename(style::kRoundFont));
    if (!font.ok()) {
        common::logWarning("corner") << font.error();
        return;
    }
    // Text and lines at the smaller of the two design scales, so they keep
    // their shape in a window of another proportion.
    const charts::ProgressCharts charts(font, std::min(designScaleX(), designScaleY()) * 1.1);
    using Chart = void (charts::ProgressCharts::*)(cairo_t*, charts::Box, const progress::Figures&) const;
    // Boxes are x, top, width and height in design units. The wide charts run from 12 to 552; the
    // two in the middle row are 267 each with a gap of 6 (279 to 285) and end at 552 too, just
    // left of the panel at 560. To move one, check its neighbours.
    const struct {
        const char* name;
        DesignBox box;
        Chart chart;
    } layout[] = {{"chart_learned", {12, 78, 540, 150}, &charts::ProgressCharts::learnedPerWeek},
                  {"chart_retention", {12, 234, 267, 120}, &charts::ProgressCharts::retention},
                  {"chart_stars", {285, 234, 267, 120}, &charts::ProgressCharts::starsPerBook},
                  {"chart_time", {12, 360, 540, 112}, &charts::ProgressCharts::timePerDay}};
    for (const auto& entry : layout) {
        addChart(entry.name, entry.box, [&](cairo_t* cr, float width, float height) {
            (charts.*entry.chart)(cr, charts::Box{0, 0, width, height}, figures);
        });
    }
}

// Fills the panel on the right with one tile per lapsed character, two to a row, and puts the
// print button beneath it at 430. The panel, the heading, and then either the tiles or the empty
// message are placed in that order.
void ParentCornerSence::addMostLapsed(const progress::Figures& figures) {
    const float unit = std::min(designScaleX(), designScaleY());
    textureKeys_.push_back("parent_corner_lapsed_panel");
    auto panel = Sprite::createWithTexture(DrawnTexture::roundedBox(
        "parent_corner_lapsed_panel", kPanelWidth * designScaleX(), kPanelHeight * designScaleY(), 12 * unit,
        style::kParentPaper, style::kParentFrame, 2 * unit));
    if (panel) {
        panel->setAnchorPoint(Vec2(0, 1));
        panel->setPosition(designPoint(kPanelX, kPanelTop));
        addChild(panel, 1);
    }
    addSharpLabel(text("parent_corner_lapsed"), style::kRoundFont, 14, designPoint(kPanelX + 12, kPanelTop + 18),
                  style::kHeaderColour, Vec2(0, 0.5f));
    // Returns before the print button is made, as there would be nothing to print.
    if (figures.mostLapsed.empty()) {
        addSharpLabel(text("parent_corner_lapsed_none"), style::kRoundFont, 15,
                      designPoint(kPanelX + kPanelWidth / 2, kPanelTop + kPanelHeight / 2), style::kCaptionColour);
        return;
    }
    const float tileWidth = 100, tileHeight = 52, gap = 8;
    textureKeys_.push_back("parent_corner_tile");
    // Drawn once and shared by all the tiles, so a single key is enough for the clean-up.
    const auto tile =
        DrawnTexture::roundedBox("parent_corner_tile", tileWidth * designScaleX(), tileHeight * designScaleY(),
                                 8 * unit, style::kWhite, style::kParentFrame, 2 * unit);
    for (size_t i = 0; i < figures.mostLapsed.size(); ++i) {
        const progress::Lapsed& lapsed = figures.mostLapsed[i];
        // Index 3 is the second column of the second row: x is 560 + 10 + 108 = 678 and top is 78
        // + 34 + 58 = 170. That tile ends at 778, within the panel's right edge at 788. Ten tiles
        // make five rows and end at 396, above the panel's lower edge at 422.
        const float x = kPanelX + 10 + static_cast<float>(i % kTileColumns) * (tileWidth + gap);
        const float top = kPanelTop + 34 + static_cast<float>(i / kTileColumns) * (tileHeight + 6);
        auto sprite = tile ? Sprite::createWithTexture(tile) : Sprite::create();
        sprite->setPosition(designPoint(x + tileWidth / 2, top + tileHeight / 2));
        addChild(sprite, 2);
        // Added for each entry, even with an empty sprite, so that a tile's index is also its
        // index in mostLapsed; openLapsed relies on this.
        lapsedTiles_.push_back(sprite.get());
        addSharpLabel(common::Utf8::printable(lapsed.character, 2), style::kBrushFont, 34,
                      designPoint(x + 28, top + tileHeight / 2), style::kBlack);
        addSharpLabel(common::replaceAll(text("parent_corner_lapsed_times"), "{n}", std::to_string(lapsed.lapses)),
                      style::kRoundFont, 13, designPoint(x + 70, top + tileHeight / 2), style::kCaptionColour);
    }
    printLapsedButton_ = addButton("parent_corner_print_lapsed", text("parent_corner_print_lapsed"),
                                   {kPanelX + 24, kPanelTop + kPanelHeight + 8, kPanelWidth - 48, 38});
}

// Tests back, report and print before the tiles. The guard matters during the one-second fade,
// when this layer can still be touched.
void ParentCornerSence::onTouchEnded(Touch* touch) {
    if (leaving_) return;
    if (hits(backButton_, touch)) return keyback();
    if (hits(reportButton_, touch)) return printReport();
    if (hits(printLapsedButton_, touch)) return printLapsed();
    for (size_t i = 0; i < lapsedTiles_.size(); ++i) {
        if (hits(lapsedTiles_[i], touch)) return openLapsed(i);
    }
}

// Expects an index from lapsedTiles_, which exist only when figures_ holds a value.
void ParentCornerSence::openLapsed(size_t index) {
    const progress::Lapsed& lapsed = figures_->mostLapsed[index];
    // The place a card remembers is where the character was met; a catalogue
    // that has moved it since opens nothing rather than another character.
    const Catalogue catalogue = Catalogue::sharedCache();
    if (catalogue.character(lapsed.bookNo, lapsed.bookType, lapsed.catalogIndex, lapsed.fontIndex) != lapsed.character)
        return;
    playClick();
    // Set after the catalogue check, so a tile that opens nothing leaves the page usable.
    leaving_ = true;
    Director::instance().replaceScene(TransitionFade::create(
        1.0f, SceneRoutes::studyCharacter(lapsed.bookNo, lapsed.bookType, lapsed.catalogIndex, lapsed.fontIndex)));
}

// Covers kWeeksReported weeks, a figure separate from the kWeeksShown read for the charts. The
// printer gets a weak pointer, which does not keep the layer alive if the parent leaves first. The
// outcome comes back through the callback, which shows either the saved path or a failure text.
void ParentCornerSence::printReport() {
    playClick();
    PracticePrinter::printReport(
        kWeeksReported, childName(), weak_from_this(), [this](const PracticePrinter::Outcome& outcome) {
            // A report, not a practice sheet, is what the parent waits for.
            showNotice(outcome.written ? text("parent_corner_report_saved") + PracticePrinter::shownPath(outcome.path)
                                       : text("parent_corner_report_failed"),
                       8);
        });
}

void ParentCornerSence::printLapsed() {
    playClick();
    // Only what is a character: a damaged record's bytes would make the
    // program refuse the whole sheet.
    std::string characters;
    // An entry is kept when its first Chinese character is the whole entry. One with extra bytes
    // behind the character differs from it and is skipped, while the rest still reach the sheet in
    // their listed order.
    for (const progress::Lapsed& lapsed : figures_->mostLapsed)
        if (common::Utf8::firstChineseCharacter(lapsed.character) == lapsed.character) characters += lapsed.character;
    // With nothing left after the filter, the tap ends here with just the click.
    if (characters.empty()) return;
    PracticePrinter::printCharacters(
        characters, text("parent_practice_title"), weak_from_this(),
        [this](const PracticePrinter::Outcome& outcome) { showNotice(PracticePrinter::notice(outcome), 8); });
}

// Asks the session at each call, and gives an empty string when no child is chosen.
std::string ParentCornerSence::childName() {
    const auto child = ProfileSession::instance().current();
    return child ? child->name : std::string();
}

// Serves both the back key and the back button. The key does not pass through onTouchEnded, so
// leaving_ is checked here as well; without that, a second press during the fade would start
// another transition.
void ParentCornerSence::keyback() {
    if (leaving_) return;
    leaving_ = true;
    playClick();
    Director::instance().replaceScene(TransitionFade::create(1.0f, MenuSence::createScene()));
}
