/*
 * Turns a UTF-8 string into lines, a size and, once it is drawn, a texture of white glyphs that
 * takes its colour at draw time. Setters that affect the layout call markDirty, which runs rebuild
 * at once to break the lines and set the content size. The pixels wait: rebuild only sets
 * rasterPending_, and the next getTexture, which visit calls for a visible label, runs rasterize.
 * The order matters, because rasterize works from the lines, line height and size that rebuild
 * left behind.
 */
#include "engine/ui/Label.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "engine/render/FontResolver.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The character at `position` and its length in bytes. A malformed byte is
// a character of its own (breaking like U+FFFD), so broken text still lays
// out and no line ever ends inside a valid character.
common::Utf8::Character characterAt(const std::string& text, size_t position) {
    if (const auto character = common::Utf8::decodeAt(text, position)) return *character;
    // A length of 1 keeps the callers' loops moving past the bad byte.
    return {0xFFFD, 1};
}

// Characters that stand alone for line breaking: CJK ideographs, kana,
// full-width forms and CJK punctuation may break on either side.
bool breaksAlone(char32_t c) {
    // The range from U+AC00 holds Hangul syllables, so Korean text may break inside a word too.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that closes what comes before it; a line never starts with it
// (a lone "。" or "、" at the start of a line reads as a stray mark).
bool closesBefore(char32_t c) {
    // ASCII marks are not listed: after a Latin word they belong to that word anyway, since only a
    // space or a character that stands alone ends it.
    switch (c) {
    case U'\u3001':
    case U'\u3002':
    case U'\uFF0C':
    case U'\uFF0E':
    case U'\uFF1A':
    case U'\uFF1B':
    case U'\uFF01':
    case U'\uFF1F':
    case U'\uFF09':
    case U'\u3009':
    case U'\u300B':
    case U'\u300D':
    case U'\u300F':
    case U'\u3011':
    case U'\u201D':
    case U'\u2019':
    case U'\u2026': return true;
    default: return false;
    }
}

// Splits a paragraph into pieces that a line may end after: a CJK character
// with the closing punctuation after it, or a word with its trailing spaces.
std::vector<std::string> breakPieces(const std::string& text) {
    // "你好。ok go" becomes "你", "好。", "ok " and "go". Joined together, the pieces give the text back
    // unchanged.
    std::vector<std::string> pieces;
    std::string word;
    for (size_t i = 0; i < text.size();) {
        const auto [c, len] = characterAt(text, i);
        const std::string ch = text.substr(i, len);
        i += len;
        // A closing mark at the very start has nothing to attach to and is handled like any other
        // character.
        if (closesBefore(c) && (!word.empty() || !pieces.empty())) {
            (word.empty() ? pieces.back() : word) += ch;
        } else if (breaksAlone(c)) {
            // The word collected so far goes first, to keep the order of the text.
            if (!word.empty()) pieces.push_back(std::move(word)), word.clear();
            pieces.push_back(ch);
        } else if (c == ' ') {
            word += ch;
            pieces.push_back(std::move(word));
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) pieces.push_back(std::move(word));
    return pieces;
}

// The width in pixels. Text that cannot be measured counts as 0 and therefore as fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A piece wider than the box is split between characters.
void appendSplitByCharacter(TTF_Font* font, const std::string& piece, int maxWidth, std::vector<std::string>& lines,
                            std::string& line) {
    for (size_t i = 0; i < piece.size();) {
        const size_t len = characterAt(piece, i).length;
        std::string ch = piece.substr(i, len);
        i += len;
        // A line takes at least one character even if that alone is too wide, so a very narrow box
        // still gets all its text. The last part stays in line, where the caller goes on adding
        // pieces.
        if (!line.empty() && textWidth(font, line + ch) > maxWidth) {
            lines.push_back(std::move(line));
            line.clear();
        }
        line += ch;
    }
}

// Gives at least one line per paragraph, so "a\n" yields "a" and an empty line; the multi-line
// caret of EditBox counts on that height. A width of 0 or less turns wrapping off.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // Lets text with CR LF line ends lay out like text with LF alone.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            for (const std::string& piece : breakPieces(paragraph)) {
                // Measures the joined line, not the sum of its pieces, so that kerning between
                // them counts.
                if (textWidth(font, line + piece) <= maxWidth) {
                    line += piece;
                    continue;
                }
                // Trailing spaces do not count against the box.
                std::string trimmed = piece;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                // In a box of 50, "hello " at 54 still fits if "hello" is 49. The space stays in
                // the line, so a following piece is measured after it.
                if (textWidth(font, line + trimmed) <= maxWidth) {
                    line += piece;
                    continue;
                }
                if (!line.empty()) {
                    lines.push_back(std::move(line));
                    line.clear();
                }
                // Only a piece too wide for a whole line is split; any other moves to the next
                // line in one go.
                if (textWidth(font, trimmed) > maxWidth)
                    appendSplitByCharacter(font, piece, maxWidth, lines, line);
                else
                    line = piece;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            // Added even when empty, so blank lines keep their height.
            lines.push_back(std::move(line));
        }
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

} // namespace

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return make(text, fontFile, fontSize, dimensions, hAlign, vAlign);
}

// Shared by both factories, so a system font name and a font file take the same path to
// FontResolver. Negative dimensions become 0, which leaves that side to the text. Returns null
// when init fails.
std::shared_ptr<Label> Label::make(const std::string& text, const std::string& font, float size, Size dimensions,
                                   TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = std::make_shared<Label>();
    if (!label->init()) return nullptr;
    // Everything set before the one layout pass.
    label->text_ = text;
    label->fontName_ = font;
    label->fontSize_ = size;
    label->dimensions_ = Size(std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height));
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->rebuild();
    return label;
}

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void Label::markDirty() {
    // Laid out at once: scenes read the content size right after a change.
    dirty_ = true;
    // The rebuild that follows clears dirty_ again, so the flag does not stay set after a setter.
    noteChange();
    rebuild();
}

void Label::setString(const std::string& text) {
    // Setting the same text again keeps the finished texture.
    if (text == text_ && !dirty_) return;
    text_ = text;
    markDirty();
}

// Needs no new layout or texture, since the glyphs are white and draw applies the colour.
void Label::setTextColor(Color4B color) {
    textColor_ = color;
}

void Label::setSystemFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    markDirty();
}

void Label::setSystemFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    markDirty();
}

// A width of 0 means no wrapping, and a height of 0 means as high as the lines. There is no check
// for equal values, so each call lays out again and drops the texture.
void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    markDirty();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setHorizontalAlignment(hAlign);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    markDirty();
}

// The line breaks stay the same, but the position of each line is part of the texture, which has
// to be made anew.
void Label::setHorizontalAlignment(TextHAlignment hAlign) {
    hAlign_ = hAlign;
    markDirty();
}

void Label::setVerticalAlignment(TextVAlignment vAlign) {
    vAlign_ = vAlign;
    markDirty();
}

void Label::setLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    markDirty();
}

Size Label::getContentSizeForText() {
    if (dirty_) rebuild();
    return getContentSize();
}

size_t Label::getLineCount() {
    if (dirty_) rebuild();
    return lines_.size();
}

// Empty text or a font that is not found leaves the value of the last full layout.
float Label::getLineHeight() {
    if (dirty_) rebuild();
    return static_cast<float>(lineHeight_);
}

void Label::rebuild() {
    // Only the layout happens here: the size is needed at once, the pixels
    // only when drawn (a counter updated many times a frame renders once).
    dirty_ = false;
    texture_.reset();
    lines_.clear();
    // Set again only at the end, so the early returns below leave no texture and nothing to draw.
    rasterPending_ = false;
    if (text_.empty()) {
        // Without text the size is just the fixed dimensions, zero on a free side.
        setContentSize(dimensions_);
        return;
    }
    TTF_Font* font = FontResolver::instance().font(fontName_, static_cast<int>(std::lround(fontSize_)));
    if (!font) {
        setContentSize(dimensions_);
        return;
    }
    lines_ = layoutLines(font, text_, static_cast<int>(dimensions_.width));
    lineHeight_ = TTF_FontLineSkip(font) + static_cast<int>(std::lround(lineSpacing_));
    int widest = 0;
    for (const auto& line : lines_) widest = std::max(widest, textWidth(font, line));
    // Three lines with a line skip of 24 and a spacing of 2 are 78 high. The lower bounds of 1
    // here and below keep the surface from having an empty side.
    const int textHeight = std::max(1, lineHeight_ * static_cast<int>(lines_.size()));
    const int boxW = std::max(1, dimensions_.width > 0 ? static_cast<int>(std::lround(dimensions_.width)) : widest);
    const int boxH =
        std::max(1, dimensions_.height > 0 ? static_cast<int>(std::lround(dimensions_.height)) : textHeight);
    setContentSize(Size(static_cast<float>(boxW), static_cast<float>(boxH)));
    rasterPending_ = true;
}

void Label::rasterize() {
    // Cleared before anything can fail, so a failed attempt is not repeated, with its warning, at
    // each frame, but only after the next rebuild.
    rasterPending_ = false;
    TTF_Font* font = FontResolver::instance().font(fontName_, static_cast<int>(std::lround(fontSize_)));
    if (!font || lines_.empty()) return;
    const int boxW = static_cast<int>(getContentSize().width);
    const int boxH = static_cast<int>(getContentSize().height);
    const int textHeight = lineHeight_ * static_cast<int>(lines_.size());
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) {
        common::logWarning("engine") << "cannot make a " << boxW << "x" << boxH << " text surface: " << SDL_GetError();
        return;
    }
    // Clear but white, so that glyph edges do not pick up a dark fringe when the texture is
    // filtered.
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    // Text 78 high in a box of 100 starts at 0, 22 or 11 for top, bottom and centre. Text higher
    // than the box gives a negative start in the last two cases, and SDL clips what falls outside.
    int y = vAlign_ == TextVAlignment::TOP      ? 0
            : vAlign_ == TextVAlignment::BOTTOM ? boxH - textHeight
                                                : (boxH - textHeight) / 2;
    for (const auto& line : lines_) {
        if (!line.empty()) {
            // Glyphs in white; the label's colours tint them when drawn.
            SurfacePtr rendered(TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255}));
            if (rendered) {
                const int w = rendered->w;
                const int x = hAlign_ == TextHAlignment::LEFT    ? 0
                              : hAlign_ == TextHAlignment::RIGHT ? boxW - w
                                                                 : (boxW - w) / 2;
                // Copies the glyphs with their alpha as it is, without blending them into the
                // canvas.
                SDL_SetSurfaceBlendMode(rendered.get(), SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, w, rendered->h};
                SDL_BlitSurface(rendered.get(), nullptr, canvas.get(), &dst);
            } else {
                common::logWarning("engine") << "cannot render text '" << line << "': " << TTF_GetError();
            }
        }
        // Moves on for blank lines and for lines that failed to render, so those after them keep
        // their places.
        y += lineHeight_;
    }
    texture_ = Texture::createWithSurface(std::move(canvas), "label");
}

// Layout first, then pixels. The result is null for empty text, a missing font or a failed
// surface.
const std::shared_ptr<Texture>& Label::getTexture() {
    if (dirty_) rebuild();
    if (rasterPending_) rasterize();
    return texture_;
}

void Label::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    // Makes the texture before the node is drawn, as draw uses only what is already there. A
    // hidden label costs no rendering.
    if (isVisible()) getTexture();
    Node::visit(renderer, parentToWorld, parentOpacity);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    if (!texture_) return;
    const Color3B tint = getColor();
    // Multiplies two channels as fractions of 255, rounded: 255 leaves the other value unchanged,
    // and 128 with 128 gives 64.
    const auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color4B color(mix(textColor_.r, tint.r), mix(textColor_.g, tint.g), mix(textColor_.b, tint.b),
                        static_cast<uint8_t>(textColor_.a * opacity + 0.5f));
    const Rect source(0, 0, static_cast<float>(texture_->getPixelsWide()),
                      static_cast<float>(texture_->getPixelsHigh()));
    renderer.drawTexture(*texture_, source, nodeToWorld, getContentSize(), color);
}

} // namespace engine
