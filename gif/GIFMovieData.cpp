#include "gif/GIFMovieData.h"

#include "gif/GifFrameControl.h"
#include "gif/GifStreamScanner.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Leaves room below 0xFFFFFFFF, which marks an info not asked for yet.
constexpr uint64_t kLongestDuration = 0xFFFFFFFEu;

bool readWholeFile(const char* path, std::vector<uint8_t>* out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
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
    gif_.reset();
    backup_.resetBitmap();
    data_.ReleaseData();
}

bool GIFMovieData::fail(std::string why) {
    error_ = std::move(why);
    gif_.reset();
    return false;
}

int GIFMovieData::readFromFileData(GifFileType* gif, GifByteType* dst, int len) {
    auto* source = static_cast<FileData*>(gif->UserData);
    return static_cast<int>(source->ReadData(dst, len));
}

bool GIFMovieData::init(const char* path) {
    if (path == nullptr)
        return fail("no path given");
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, &bytes))
        return fail(std::string("cannot read ") + path);
    return initWithData(bytes.data(), bytes.size());
}

bool GIFMovieData::initWithData(const uint8_t* bytes, size_t size) {
    if (gif_) {
        error_ = "already loaded";
        return false;
    }
    error_.clear();
    if (!data_.SetData(bytes, static_cast<int64_t>(size)))
        return fail("out of memory copying the file");
    std::string why;
    if (!GifStreamScanner::framesWithinLimits(data_.data(), static_cast<size_t>(data_.size()), &why))
        return fail(why);
    int error = 0;
    gif_.reset(DGifOpen(&data_, &GIFMovieData::readFromFileData, &error));
    if (!gif_)
        return fail(giflibError(error));
    const uint64_t screenPixels = static_cast<uint64_t>(std::max(gif_->SWidth, 0)) *
                                  static_cast<uint64_t>(std::max(gif_->SHeight, 0));
    if (screenPixels > GifStreamScanner::kMaxFramePixels)
        return fail("logical screen of " + std::to_string(gif_->SWidth) + " x " +
                    std::to_string(gif_->SHeight) + " has more than " +
                    std::to_string(GifStreamScanner::kMaxFramePixels) + " pixels");
    if (DGifSlurp(gif_.get()) != GIF_OK)
        return fail(giflibError(gif_->Error));
    indexFrames();
    return true;
}

void GIFMovieData::indexFrames() {
    frameEnds_.clear();
    usesRestoreToPrevious_ = false;
    uint64_t sum = 0;
    for (int i = 0; i < gif_->ImageCount; ++i) {
        sum += GifFrameControl::delayMs(gif_->SavedImages[i]);
        frameEnds_.push_back(sum);
        usesRestoreToPrevious_ |= GifFrameControl::disposal(gif_->SavedImages[i]) == 3;
    }
}

int GIFMovieData::imageCount() const { return gif_ ? gif_->ImageCount : 0; }

uint32_t GIFMovieData::frameDelayMs(int index) const {
    if (!gif_ || index < 0 || index >= gif_->ImageCount)
        return 0;
    return GifFrameControl::delayMs(gif_->SavedImages[index]);
}

bool GIFMovieData::onGetInfo(Info* info) {
    if (!gif_)
        return false;
    const uint64_t total = frameEnds_.empty() ? 0 : frameEnds_.back();
    info->duration = static_cast<uint32_t>(std::min(total, kLongestDuration));
    info->width = gif_->SWidth;
    info->height = gif_->SHeight;
    info->isOpaque = false;
    return true;
}

bool GIFMovieData::onSetTime(uint32_t ms) {
    if (!gif_)
        return false;
    const int count = static_cast<int>(frameEnds_.size());
    // Playback mostly stays inside the current frame: (start, end] of it.
    if (currentFrame_ >= 0 && currentFrame_ < count) {
        const uint64_t start = currentFrame_ == 0 ? 0 : frameEnds_[currentFrame_ - 1];
        const bool inside = ms <= frameEnds_[currentFrame_] && (ms > start || currentFrame_ == 0);
        if (inside)
            return lastDrawnFrame_ != currentFrame_;
    }
    const auto due = std::lower_bound(frameEnds_.begin(), frameEnds_.end(), uint64_t{ms});
    if (due == frameEnds_.end()) {
        currentFrame_ = count - 1;
        return true;
    }
    currentFrame_ = static_cast<int>(due - frameEnds_.begin());
    return lastDrawnFrame_ != currentFrame_;
}

Rgba GIFMovieData::backgroundColour() const {
    const ColorMapObject* map = gif_->SColorMap;
    if (map == nullptr || map->Colors == nullptr || gif_->SBackGroundColor < 0 ||
        gif_->SBackGroundColor >= map->ColorCount)
        return Rgba{};
    const GifColorType& c = map->Colors[gif_->SBackGroundColor];
    return Rgba{c.Red, c.Green, c.Blue, 255};
}

bool GIFMovieData::prepareCanvas(Bitmap* bm, int screenW, int screenH) {
    bm->resetBitmap();
    backup_.resetBitmap();
    backup_.width = screenW;
    backup_.height = screenH;
    // Only restore-to-previous ever reads the backup, so most GIFs need none.
    if (bm->allocateBitmap() && (!usesRestoreToPrevious_ || backup_.allocateBitmap()))
        return true;
    bm->resetBitmap();
    backup_.resetBitmap();
    return false;
}

bool GIFMovieData::onGetBitmap(Bitmap* bm) {
    if (!gif_ || gif_->ImageCount < 1)
        return false;
    const int screenW = gif_->SWidth;
    const int screenH = gif_->SHeight;
    bm->width = screenW;
    bm->height = screenH;
    if (screenW < 1 || screenH < 1)
        return false;
    const int cur = currentFrame_;
    if (lastDrawnFrame_ >= 0 && lastDrawnFrame_ == cur)
        return true;
    int start = lastDrawnFrame_ + 1;
    if (lastDrawnFrame_ < 0 || !bm->isValid()) {
        lastDrawnFrame_ = -1;
        if (!prepareCanvas(bm, screenW, screenH))
            return false;
        start = 0;
    } else if (lastDrawnFrame_ >= cur) {
        start = 0;
    }
    const int end = cur < 0 ? 0 : std::min(cur, gif_->ImageCount - 1);
    for (int i = start; i <= end; ++i) {
        const SavedImage& frame = gif_->SavedImages[i];
        if (i == 0) {
            if (!GifFrameControl::isTransparent(frame) && gif_->SColorMap != nullptr)
                paintColour_ = backgroundColour();
            bm->eraseColor(paintColour_);
            backup_.eraseColor(paintColour_);
        } else {
            disposeBefore(bm, i);
        }
        if (i == end || !GifFrameControl::isClearedAfterShowing(frame))
            drawFrame(bm, frame);
    }
    lastDrawnFrame_ = end;
    return true;
}

void GIFMovieData::disposeBefore(Bitmap* bm, int next) {
    const SavedImage& prevFrame = gif_->SavedImages[next - 1];
    const SavedImage& nextFrame = gif_->SavedImages[next];
    const int method = GifFrameControl::disposal(prevFrame);
    if (method == 2 || method == 3) {
        const GifImageDesc& p = prevFrame.ImageDesc;
        const GifImageDesc& n = nextFrame.ImageDesc;
        const bool covers = n.Left <= p.Left && p.Left + p.Width <= n.Left + n.Width &&
                            n.Top <= p.Top && p.Top + p.Height <= n.Top + n.Height;
        if (GifFrameControl::isTransparent(nextFrame) || !covers) {
            if (method == 3)
                bm->swap(&backup_);
            else
                fillRect(bm, p, Bitmap::packPixel(paintColour_));
        }
    }
    if (GifFrameControl::disposal(nextFrame) == 3)
        std::memcpy(backup_.getRGBA(), bm->getRGBA(), static_cast<size_t>(bm->getByteLength()));
}

void GIFMovieData::fillRect(Bitmap* bm, const GifImageDesc& rect, uint32_t colour) const {
    const int copyW = rect.Left + rect.Width > bm->width ? bm->width - rect.Left : rect.Width;
    const int copyH = rect.Top + rect.Height > bm->height ? bm->height - rect.Top : rect.Height;
    if (copyW < 1 || copyH < 1)
        return;
    for (int row = 0; row < copyH; ++row) {
        uint32_t* dst = bm->getAddr(rect.Left, rect.Top + row);
        std::fill(dst, dst + copyW, colour);
    }
}

void GIFMovieData::drawFrame(Bitmap* bm, const SavedImage& frame) const {
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif_->SColorMap;
    if (map == nullptr || map->Colors == nullptr || map->BitsPerPixel < 1 || map->BitsPerPixel > 8 ||
        map->ColorCount != (1 << map->BitsPerPixel) || frame.RasterBits == nullptr)
        return;
    const GifImageDesc& rect = frame.ImageDesc;
    const int copyW = rect.Left + rect.Width > bm->width ? bm->width - rect.Left : rect.Width;
    const int copyH = rect.Top + rect.Height > bm->height ? bm->height - rect.Top : rect.Height;
    if (copyW < 1 || copyH < 1)
        return;
    // Indices at or beyond the map, like the transparent one, leave the canvas alone.
    uint32_t palette[256];
    bool paints[256] = {};
    for (int p = 0; p < map->ColorCount; ++p) {
        const GifColorType& c = map->Colors[p];
        palette[p] = Bitmap::packPixel(Rgba{c.Red, c.Green, c.Blue, 255});
        paints[p] = true;
    }
    const int transparent = GifFrameControl::transparentIndex(frame);
    if (transparent >= 0)
        paints[transparent] = false;
    const GifByteType* src = frame.RasterBits;
    for (int row = 0; row < copyH; ++row, src += rect.Width) {
        uint32_t* dst = bm->getAddr(rect.Left, rect.Top + row);
        for (int col = 0; col < copyW; ++col) {
            const GifByteType p = src[col];
            dst[col] = paints[p] ? palette[p] : dst[col];
        }
    }
}
