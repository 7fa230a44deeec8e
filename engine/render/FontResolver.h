#pragma once
// Turns a font name into an open TTF font: a file name (".ttf"/".ttc"/".otf")
// resolves through Files, anything else is a family name matched by
// fontconfig, preferring a font that covers Chinese text. One font is kept
// open per file for the process and switched to the size asked for: opening
// a large CJK face costs milliseconds, changing its size almost nothing.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class FontResolver {
public:
    /// The process-wide resolver (an engine singleton).
    static FontResolver& instance();
    ~FontResolver();

    /// An open font of the given pixel size, or null (reported once per name).
    /// It keeps that size until the next call asks for another size of the
    /// same file, so use it before asking again.
    TTF_Font* font(const std::string& nameOrFile, int pixelSize);
    /// The file a name resolves to, or empty.
    std::string resolvePath(const std::string& nameOrFile);
    /// Loads the font configuration on a background thread so that the first
    /// family lookup finds it ready. Call early, from the main thread.
    void prewarm();
    /// True when the name looks like a font file rather than a family.
    static bool isFontFile(const std::string& name);

private:
    FontResolver() = default;
    std::string matchFamily(const std::string& family);
    void finishPrewarm();

    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::map<std::string, std::string> resolved_;
    struct OpenFont {
        std::unique_ptr<TTF_Font, FontCloser> font;
        int pixelSize = 0;
    };
    std::map<std::string, OpenFont> fonts_; // by file; a null font failed to open
    bool ttfReady_ = false;
    bool fontconfigUsed_ = false;
    std::thread prewarm_;
};

} // namespace engine
