#include "engine/render/FontResolver.h"

#include "common/Log.h"
#include "engine/services/Files.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The scenes show Chinese text in whatever font they name, so a font is only
// good enough when it has the common ideographs.
constexpr FcChar32 kProbeIdeographs[] = {0x4E2D, 0x6587, 0x5B57};

bool coversChinese(FcPattern* font) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) return false;
    return std::all_of(std::begin(kProbeIdeographs), std::end(kProbeIdeographs),
                       [charset](FcChar32 c) { return FcCharSetHasChar(charset, c) == FcTrue; });
}

// The file of the best match for a fontconfig pattern, if it has Chinese glyphs.
std::string bestChineseFile(const std::string& patternText) {
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(patternText.c_str())));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || !coversChinese(match.get())) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    return reinterpret_cast<const char*>(file);
}

} // namespace

FontResolver& FontResolver::instance() {
    static FontResolver resolver;
    return resolver;
}

FontResolver::~FontResolver() {
    finishPrewarm();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
    if (fontconfigUsed_) FcFini();
}

bool FontResolver::isFontFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

void FontResolver::prewarm() {
    if (fontconfigUsed_ || prewarm_.joinable()) return;
    fontconfigUsed_ = true;
    // Reading the configuration and the font caches takes milliseconds; the
    // window or the first scene is built meanwhile. Fontconfig is touched by
    // no other thread until this one is joined. A failure here is not
    // reported: the lookup tries again and reports what it cannot find.
    prewarm_ = std::thread([] { FcInit(); });
}

void FontResolver::finishPrewarm() {
    if (prewarm_.joinable()) prewarm_.join();
}

std::string FontResolver::matchFamily(const std::string& family) {
    finishPrewarm();
    fontconfigUsed_ = true;
    std::string file = bestChineseFile(family.empty() ? "sans-serif" : family);
    if (file.empty()) file = bestChineseFile((family.empty() ? "sans-serif" : family) + ":lang=zh-cn");
    if (file.empty()) file = bestChineseFile("sans-serif:lang=zh-cn");
    if (file.empty()) file = bestChineseFile("serif:lang=zh-cn");
    return file;
}

std::string FontResolver::resolvePath(const std::string& nameOrFile) {
    if (auto it = resolved_.find(nameOrFile); it != resolved_.end()) return it->second;
    std::string path;
    if (isFontFile(nameOrFile)) {
        const std::string full = Files::instance().fullPathForFilename(nameOrFile);
        if (Files::instance().isFileExist(full)) {
            path = full;
        } else {
            common::logWarning("engine") << "font file " << full << " not found; using a system font";
            path = matchFamily("sans-serif");
        }
    } else {
        path = matchFamily(nameOrFile);
    }
    if (path.empty()) common::logWarning("engine") << "no font with Chinese glyphs for '" << nameOrFile << "'";
    resolved_[nameOrFile] = path;
    return path;
}

TTF_Font* FontResolver::font(const std::string& nameOrFile, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            common::logWarning("engine") << "cannot start the font renderer: " << TTF_GetError();
            return nullptr;
        }
        ttfReady_ = true;
    }
    const std::string path = resolvePath(nameOrFile);
    if (path.empty()) return nullptr;
    auto found = fonts_.find(path);
    if (found == fonts_.end()) {
        std::unique_ptr<TTF_Font, FontCloser> opened(TTF_OpenFont(path.c_str(), pixelSize));
        // A failure is remembered as a null entry so it is reported once.
        if (!opened) common::logWarning("engine") << "cannot open font " << path << ": " << TTF_GetError();
        found = fonts_.emplace(path, OpenFont{std::move(opened), pixelSize}).first;
    }
    OpenFont& open = found->second;
    if (!open.font) return nullptr;
    if (open.pixelSize != pixelSize) {
        if (TTF_SetFontSize(open.font.get(), pixelSize) != 0) {
            common::logWarning("engine") << "cannot size font " << path << " to " << pixelSize << ": "
                                         << TTF_GetError();
            return nullptr;
        }
        open.pixelSize = pixelSize;
    }
    return open.font.get();
}

} // namespace engine
