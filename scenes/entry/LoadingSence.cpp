#include "scenes/entry/LoadingSence.h"

#include "app/ProfileSession.h"
#include "app/SceneStyle.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/DatabaseCopy.h"
#include "engine/services/Files.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/MenuSence.h"
#include "scenes/entry/PreloadImages.h"
#include "scenes/entry/ProfilePickerSence.h"

#include <cstdio>

using namespace engine;

int LoadingSence::objNum = 2;

namespace {
constexpr const char* kDictionaryName = "zidian_v3.db3";
// Dark enough to read over the bright sky of the menu background.
constexpr Color4B kCaptionColour(style::kNameInk);
} // namespace

LoadingSence::LoadingSence() : SenceBase(Frame::bare()) {}

std::shared_ptr<Scene> LoadingSence::createScene() {
    return sceneWith<LoadingSence>();
}

std::shared_ptr<LoadingSence> LoadingSence::create() {
    return createLayer<LoadingSence>();
}

std::vector<std::string> LoadingSence::preloadImageNames() {
    return PreloadImages::names();
}

std::string LoadingSence::percentText(int loaded, int total) {
    // Single precision rounds 29/50 x 100 up to exactly 58; double keeps it
    // just below, which is the truncation the progress text is meant to show.
    const int percent = static_cast<int>(static_cast<double>(loaded) / static_cast<double>(total) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

bool LoadingSence::build() {
    requestImages();
    const float sx = designScaleX();
    const float sy = designScaleY();
    auto background = Sprite::createWithTexture(Director::instance().getTextureCache()->addImage("menubg.png"));
    background->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height * 0.5f));
    background->setScale(sx, sy);
    addChild(background, -1);

    titleLabel_ = Label::createWithSystemFont(text("loading"), "Arial", 30);
    titleLabel_->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 55));
    titleLabel_->setTextColor(kCaptionColour);
    titleLabel_->setScale(sx, sy);
    addChild(titleLabel_);
    progressLabel_ = Label::createWithSystemFont("0%", "Arial", 30);
    progressLabel_->setPosition(Vec2(winSize_.width * 0.5f, winSize_.height / 100 * 45));
    progressLabel_->setTextColor(kCaptionColour);
    progressLabel_->setScale(sx, sy);
    addChild(progressLabel_);

    auto& audio = Audio::instance();
    for (const char* effect : {"ef_btn.mp3", "ef_clock.mp3", "ef_gamebtn.mp3", "ef_wrong.mp3"}) {
        audio.preloadEffect(effect);
    }
    return true;
}

void LoadingSence::requestImages() {
    // Requested before anything else is built, so that the loader thread
    // decodes while this thread sets up the caption fonts. Completions only
    // arrive on a later frame, when the labels exist.
    total_ = 50;
    loaded_ = 0;
    // The layer may be gone when a late completion arrives (the app ended).
    std::weak_ptr<LoadingSence> self = std::static_pointer_cast<LoadingSence>(shared_from_this());
    auto* cache = Director::instance().getTextureCache();
    for (const auto& name : preloadImageNames()) {
        cache->addImageAsync(name, [self](std::shared_ptr<Texture> texture) {
            if (auto layer = self.lock()) layer->loadingCallBack(texture);
        });
    }
}

void LoadingSence::loadingCallBack(const std::shared_ptr<Texture>&) {
    ++loaded_;
    progressLabel_->setString(percentText(loaded_, total_));
    if (loaded_ != total_) return;
    // Two or more children and none named on the command line: who is learning?
    Director::instance().replaceScene(ProfileSession::instance().current() ? MenuSence::createScene()
                                                                           : ProfilePickerSence::createScene());
    startDictionaryCopy();
}

void LoadingSence::startDictionaryCopy() const {
    // The engine copies on its own thread and replaces a stale copy; the
    // menu does not wait for it.
    const auto& files = Files::instance();
    DatabaseCopy::instance().start(files.fullPathForFilename(kDictionaryName),
                                   files.getSharedWritablePath() + kDictionaryName);
}
