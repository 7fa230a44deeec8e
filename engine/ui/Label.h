#pragma once
// A text node rendered with TTF into a texture; re-rendered when text, font,
// size, colour, box or alignment change. Lines break at "\n" and, inside a
// box with a width, at spaces or between any two Chinese characters.

#include "engine/base/TextAlignment.h"
#include "engine/ui/Node.h"

#include <vector>

namespace engine {

class Texture;

class Label : public Node {
public:
    /// Text in a system font family ("Arial" etc. resolve to a CJK-capable font).
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                                       float fontSize, Size dimensions = Size::ZERO,
                                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                                       TextVAlignment vAlign = TextVAlignment::TOP);
    /// Text in a font file (resolved through Files).
    static std::shared_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size dimensions = Size::ZERO,
                                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                                TextVAlignment vAlign = TextVAlignment::TOP);
    Label();

    /// The text shown; the content size follows at once.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Colour of the glyphs (alpha included).
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return textColor_; }
    /// Font family or font file, and size in pixels.
    void setSystemFontName(const std::string& name);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    /// The text box: zero width = no wrapping, zero height = as tall as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    /// Placement of the lines inside the text box.
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign);
    void setVerticalAlignment(TextVAlignment vAlign);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    /// Extra pixels between lines.
    void setLineSpacing(float spacing);

    /// The size of the laid-out text.
    Size getContentSizeForText();
    /// The laid-out lines and the distance from one line's top to the next
    /// (label units, spacing included); 0 lines for empty text.
    size_t getLineCount();
    float getLineHeight();
    /// The rendered text (white glyphs, tinted when drawn); null for empty text.
    const std::shared_ptr<Texture>& getTexture();
    std::optional<std::string> getInspectText() const override { return text_; }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

private:
    static std::shared_ptr<Label> make(const std::string& text, const std::string& font, float size, Size dimensions,
                                       TextHAlignment hAlign, TextVAlignment vAlign);
    void markDirty();
    void rebuild();
    void rasterize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Color4B textColor_ = Color4B::WHITE;
    float lineSpacing_ = 0;
    bool dirty_ = true;
    bool rasterPending_ = false;
    std::vector<std::string> lines_;
    int lineHeight_ = 0;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
