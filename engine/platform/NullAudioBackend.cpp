/*
 * Answers sound requests by checking only that the path names a regular file; the contents are not
 * read, so a damaged file still counts as playable. Volume, pitch, pan, gain and looping are
 * ignored.
 */
#include "engine/platform/NullAudioBackend.h"

#include "common/Log.h"

#include <sys/stat.h>

namespace engine {

namespace {

// A file the real device could not open must not look as if it played.
bool isPlayableFile(const std::string& path, const char* what) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return true;
    common::logWarning("audio") << path << ": cannot load " << what << ": no such file";
    return false;
}

} // namespace

bool NullAudioBackend::playMusic(const std::string& path, bool) {
    // A missing file also clears the state left by earlier music.
    musicPlaying_ = isPlayableFile(path, "music");
    return musicPlaying_;
}

void NullAudioBackend::stopMusic() {
    musicPlaying_ = false;
}

bool NullAudioBackend::isMusicPlaying() const {
    return musicPlaying_;
}

void NullAudioBackend::setMusicVolume(float) {}

unsigned NullAudioBackend::playEffect(const std::string& path, bool, float, float, float) {
    if (!isPlayableFile(path, "effect")) return 0;
    unsigned id = nextEffectId_++;
    // 0 means failure to the caller, so when the counter wraps past the largest unsigned value it
    // restarts at 1.
    if (nextEffectId_ == 0) nextEffectId_ = 1;
    return id;
}

bool NullAudioBackend::preloadEffect(const std::string& path) {
    return isPlayableFile(path, "effect");
}

void NullAudioBackend::stopAllEffects() {}

} // namespace engine
