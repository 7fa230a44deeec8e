/*
 * Loads a GIF into memory, checks it against size limits, has giflib decode all frames in one go,
 * then answers questions about times and frames. The delays become a running sum, frameEnds_,
 * which the time lookups search. onSetTime stores the frame due in currentFrame_, and onGetBitmap
 * has the compositor paint that frame. giflib reads from data_ through a pointer, so data_ must
 * outlive gif_.
 */
#include "gif/GIFMovieData.h"

#include "gif/GifFrameControl.h"
#include "gif/GifStreamScanner.h"
#include "gif/GifStrokeMarks.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Leaves room below 0xFFFFFFFF, which marks an info not asked for yet.
constexpr uint64_t kLongestDuration = 0xFFFFFFFEu;

bool readWholeFile(const char* path, std::vector<uint8_t>* out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so this position is the file size; an empty file succeeds
    // with no bytes.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out->resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out->data()), size);
    return static_cast<bool>(in) && in.gcount() == size;
}

std::string giflibError(int code) {
    const char* text = GifErrorString(code);
    return std::string("giflib error ") + std::to_string(code) + (text ? std::string(": ") + text : "");
}

} // namespace

void GIFMovieData::DecoderCloser::operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
}

GIFMovieData::~GIFMovieData() {
    // The decoder holds a pointer to data_, so it is closed before the bytes are freed.
    gif_.reset();
    data_.ReleaseData();
}

// The message is taken by value, so one built from gif_->Error is complete before gif_ is closed.
// With gif_ null, imageCount returns 0 and onGetInfo, onSetTime and onGetBitmap return false.
bool GIFMovieData::fail(std::string why) {
    error_ = std::move(why);
    gif_.reset();
    return false;
}

int GIFMovieData::readFromFileData(GifFileType* gif, GifByteType* dst, int len) {
    // DGifOpen stored the address of data_ in UserData; a short count tells giflib that the bytes
    // ran out.
    auto* source = static_cast<FileData*>(gif->UserData);
    return static_cast<int>(source->ReadData(dst, len));
}

bool GIFMovieData::init(const char* path) {
    if (path == nullptr) return fail("no path given");
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, &bytes)) return fail(std::string("cannot read ") + path);
    return initWithData(bytes.data(), bytes.size());
}

bool GIFMovieData::initWithData(const uint8_t* bytes, size_t size) {
    // Returns without going through fail(), which would drop the decoder of the GIF already
    // loaded.
    if (gif_) {
        error_ = "already loaded";
        return false;
    }
    error_.clear();
    if (!data_.SetData(bytes, static_cast<int64_t>(size))) return fail("out of memory copying the file");
    std::string why;
    // The scan uses the raw pointer, so the read position is still 0 when giflib starts.
    if (!GifStreamScanner::framesWithinLimits(data_.data(), static_cast<size_t>(data_.size()), &why)) return fail(why);
    return decode();
}

// Opens giflib over the in-memory copy and decodes every frame at once.
bool GIFMovieData::decode() {
    int error = 0;
    gif_.reset(DGifOpen(&data_, &GIFMovieData::readFromFileData, &error));
    if (!gif_) return fail(giflibError(error));
    // Checked before DGifSlurp, so an oversized screen is refused before frames are decoded. A
    // negative side is raised to 0, as it would otherwise convert to a huge unsigned number.
    const uint64_t screenPixels =
        static_cast<uint64_t>(std::max(gif_->SWidth, 0)) * static_cast<uint64_t>(std::max(gif_->SHeight, 0));
    if (screenPixels > GifStreamScanner::kMaxFramePixels)
        return fail("logical screen of " + std::to_string(gif_->SWidth) + " x " + std::to_string(gif_->SHeight) +
                    " has more than " + std::to_string(GifStreamScanner::kMaxFramePixels) + " pixels");
    if (DGifSlurp(gif_.get()) != GIF_OK) return fail(giflibError(gif_->Error));
    indexFrames();
    // Must follow indexFrames, because the total duration passed here is the last entry of
    // frameEnds_.
    strokeEnds_ = GifStrokeMarks::read(*gif_, frameEnds_.empty() ? 0 : frameEnds_.back());
    compositor_.reset(*gif_);
    return true;
}

void GIFMovieData::indexFrames() {
    frameEnds_.clear();
    uint64_t sum = 0;
    for (int i = 0; i < gif_->ImageCount; ++i) {
        // Delays of 100, 50 and 200 ms give the ends 100, 150 and 350.
        sum += GifFrameControl::delayMs(gif_->SavedImages[i]);
        frameEnds_.push_back(sum);
    }
}

int GIFMovieData::imageCount() const {
    return gif_ ? gif_->ImageCount : 0;
}

uint32_t GIFMovieData::frameDelayMs(int index) const {
    if (!gif_ || index < 0 || index >= gif_->ImageCount) return 0;
    return GifFrameControl::delayMs(gif_->SavedImages[index]);
}

uint64_t GIFMovieData::frameEndMs(int index) const {
    if (index < 0 || index >= static_cast<int>(frameEnds_.size())) return 0;
    return frameEnds_[index];
}

int GIFMovieData::frameAtTime(uint32_t ms) const {
    if (frameEnds_.empty()) return -1;
    // Finds the first end not below ms: with ends 100, 150 and 350, time 100 is still frame 0, 101
    // is frame 1, and 400 falls through to the last frame.
    const auto due = std::lower_bound(frameEnds_.begin(), frameEnds_.end(), uint64_t{ms});
    if (due == frameEnds_.end()) return static_cast<int>(frameEnds_.size()) - 1;
    return static_cast<int>(due - frameEnds_.begin());
}

bool GIFMovieData::onGetInfo(Info* info) {
    if (!gif_) return false;
    const uint64_t total = frameEnds_.empty() ? 0 : frameEnds_.back();
    info->duration = static_cast<uint32_t>(std::min(total, kLongestDuration));
    info->width = gif_->SWidth;
    info->height = gif_->SHeight;
    info->isOpaque = false;
    return true;
}

bool GIFMovieData::onSetTime(uint32_t ms) {
    if (!gif_) return false;
    const int count = static_cast<int>(frameEnds_.size());
    // Playback mostly stays inside the current frame: (start, end] of it.
    if (currentFrame_ >= 0 && currentFrame_ < count) {
        const uint64_t start = currentFrame_ == 0 ? 0 : frameEnds_[currentFrame_ - 1];
        // Frame 0 also owns time 0, which the open lower bound would leave out.
        const bool inside = ms <= frameEnds_[currentFrame_] && (ms > start || currentFrame_ == 0);
        if (inside) return compositor_.lastDrawnFrame() != currentFrame_;
    }
    const auto due = std::lower_bound(frameEnds_.begin(), frameEnds_.end(), uint64_t{ms});
    // Past the last end the last frame is selected, and the result is true even when that frame is
    // already drawn.
    if (due == frameEnds_.end()) {
        currentFrame_ = count - 1;
        return true;
    }
    currentFrame_ = static_cast<int>(due - frameEnds_.begin());
    return compositor_.lastDrawnFrame() != currentFrame_;
}

bool GIFMovieData::onGetBitmap(Bitmap* bm) {
    if (!gif_) return false;
    // currentFrame_ is -1 until a time is set, and compose then draws frame 0.
    return compositor_.compose(*gif_, currentFrame_, bm);
}
