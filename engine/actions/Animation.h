#pragma once
// A list of frame textures with a delay per frame, played by Animate.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

class Animation {
public:
    /// An empty animation.
    static std::shared_ptr<Animation> create();
    /// Frames from image files, `delayPerUnit` seconds each.
    static std::shared_ptr<Animation> createWithFiles(const std::vector<std::string>& files, float delayPerUnit);

    /// Appends a frame from a file through the texture cache; a missing file
    /// still takes its time slot but shows nothing new.
    void addSpriteFrameWithFile(const std::string& file);
    /// Appends a frame from a texture already at hand.
    void addSpriteFrameWithTexture(std::shared_ptr<Texture> texture);
    /// Seconds each frame stays.
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    /// Whether the sprite gets its original texture back at the end.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    /// How many times Animate runs through the frames (at least once).
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    /// The frames in order (null where a file was missing).
    const std::vector<std::shared_ptr<Texture>>& getFrames() const { return frames_; }
    /// Frames x delay x loops.
    float getDuration() const;

private:
    std::vector<std::shared_ptr<Texture>> frames_;
    float delayPerUnit_ = 0;
    bool restoreOriginalFrame_ = false;
    unsigned loops_ = 1;
};

} // namespace engine
