#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace strokegif {

/// Writes an animation's quantised frames as PNG files for looking at them:
/// `<prefix>-NN.png` for each frame and `<prefix>-sheet.png` with all of
/// them at half size.
class FrameDump {
public:
    /// Frames of `size` x `size` palette indices, files named from `prefix`.
    FrameDump(std::string prefix, int size) : prefix_(std::move(prefix)), size_(size) {}

    /// Writes the next frame's PNG and keeps the frame for the sheet.
    bool add(const std::vector<uint8_t>& indices, std::string& error);

    /// Writes the contact sheet of every frame added so far.
    bool writeSheet(std::string& error);

private:
    std::string prefix_;
    int size_;
    std::vector<std::vector<uint8_t>> frames_;
};

} // namespace strokegif
