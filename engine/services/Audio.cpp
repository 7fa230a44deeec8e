/*
 * Forwards music and effect calls to a replaceable backend, resolving each path through Files
 * first. It keeps its own record of the last music path and the effects requested, which
 * takeReport turns into text lines. A backend is present from construction on, so the methods use
 * it without a null check.
 */
#include "engine/services/Audio.h"

#include "engine/platform/NullAudioBackend.h"
#include "engine/services/Files.h"

#include <algorithm>

namespace engine {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument, as shutdown passes, installs the null backend. The stored volume is then
    // applied again, since a new backend has not received it.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    musicPath_.clear();
    effectsPlayed_.clear();
}

void Audio::shutdown() {
    setBackend(nullptr);
}

void Audio::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    backend_->playMusic(Files::instance().fullPathForFilename(path), loop);
}

void Audio::stopBackgroundMusic() {
    backend_->stopMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
    // Stopping leaves musicPath_ set, so the report can tell stopped music from none requested.
    return !musicPath_.empty() && backend_->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

float Audio::getBackgroundMusicVolume() const {
    return musicVolume_;
}

unsigned Audio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Records the path as the caller gave it, not the resolved one, whatever the backend returns.
    effectsPlayed_.push_back(path);
    return backend_->playEffect(Files::instance().fullPathForFilename(path), loop, pitch, pan, gain);
}

void Audio::preloadEffect(const std::string& path) {
    backend_->preloadEffect(Files::instance().fullPathForFilename(path));
}

void Audio::stopAllEffects() {
    backend_->stopAllEffects();
}

std::vector<std::string> Audio::takeReport() {
    std::vector<std::string> lines;
    if (musicPath_.empty()) {
        lines.push_back("music none");
    } else {
        lines.push_back("music " + musicPath_ + (isBackgroundMusicPlaying() ? " playing" : " stopped"));
    }
    for (const auto& effect : effectsPlayed_) lines.push_back("effect " + effect);
    // Effects are reported once; the music line comes back in each report.
    effectsPlayed_.clear();
    return lines;
}

} // namespace engine
