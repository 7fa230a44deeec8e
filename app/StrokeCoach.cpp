/*
 * Collects the points of one touch as a stroke on the 1024 grid and has it judged against the
 * medians of the loaded character. The path runs from load through begin, add and end, where the
 * finished stroke goes to the matcher. Both mappings read square_, so the square has to be set
 * before points come in. After end the points stay in stroke_, which lets lastStroke map them back
 * to the window.
 */
#include "app/StrokeCoach.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "engine/services/Files.h"
#include "strokes/GradeReport.h"
#include "strokes/MedianFile.h"

namespace {
// The data's grid: 1024 units a side, the bottom edge at y = -124.
constexpr double kGrid = 1024;
constexpr double kBottom = -124;
} // namespace

void StrokeCoach::load(const std::string& character) {
    // Dropped before any check, so each early return below leaves the coach inactive instead of
    // judging by the previous character.
    matcher_.reset();
    medians_.clear();
    std::u32string codePoints;
    if (!common::Utf8::decode(character, codePoints) || codePoints.size() != 1) return;
    const std::string path = engine::Files::instance().fullPathForFilename(strokes::MedianFile::kPackagePath);
    if (!engine::Files::instance().isFileExist(strokes::MedianFile::kPackagePath)) return;
    std::string error;
    const auto file = strokes::MedianFile::open(path, error);
    auto medians = file ? file->find(codePoints[0], error) : std::nullopt;
    if (!error.empty()) common::logWarning("stroke coach") << error;
    if (!medians) return;
    medians_ = std::move(*medians);
    matcher_ = std::make_unique<strokes::StrokeMatcher>(medians_);
}

void StrokeCoach::begin(engine::Vec2 point) {
    stroke_.clear();
    stroke_.push_back(toGrid(point));
    writing_ = true;
}

void StrokeCoach::add(engine::Vec2 point) {
    if (!writing_) {
        begin(point);
        return;
    }
    stroke_.push_back(toGrid(point));
}

std::optional<strokes::Judgement> StrokeCoach::end() {
    if (!writing_) return std::nullopt;
    writing_ = false;
    // A touch that never moved left no ink, so it is no stroke either.
    if (!matcher_ || stroke_.size() < 2) return std::nullopt;
    return matcher_->addStroke(stroke_);
}

void StrokeCoach::clear() {
    writing_ = false;
    stroke_.clear();
    if (matcher_) matcher_->clear();
}

std::vector<engine::Vec2> StrokeCoach::expectedStroke(int index) const {
    std::vector<engine::Vec2> points;
    // Any index without a median gives an empty line, such as the -1 that WritingPad::showHint
    // passes when nothing has been judged.
    if (index < 0 || static_cast<size_t>(index) >= medians_.size()) return points;
    const strokes::Polyline line = matcher_ ? matcher_->expectedInWriting(index) : medians_[static_cast<size_t>(index)];
    for (const strokes::Point& p : line) points.push_back(toWindow(p));
    return points;
}

std::vector<engine::Vec2> StrokeCoach::lastStroke() const {
    std::vector<engine::Vec2> points;
    for (const strokes::Point& p : stroke_) points.push_back(toWindow(p));
    return points;
}

int StrokeCoach::stars() const {
    return matcher_ ? matcher_->stars() : 0;
}

std::string StrokeCoach::strokesJson() const {
    return strokes::GradeReport::strokesJson(matcher_ ? matcher_->judgements() : std::vector<strokes::Judgement>{});
}

strokes::Point StrokeCoach::toGrid(engine::Vec2 point) const {
    // A side of zero, as before setSquare, counts as 1 so that the mapping does not divide by
    // zero.
    const double w = square_.size.width > 0 ? square_.size.width : 1;
    const double h = square_.size.height > 0 ? square_.size.height : 1;
    // With a square 200 pixels wide starting at x = 50, a point at x = 150 gives 100 / 200 * 1024
    // = 512. In y the bottom edge gives -124 and the top edge 900. Nothing is clamped, so ink
    // outside the square lands outside the grid.
    return {(point.x - square_.getMinX()) / w * kGrid, (point.y - square_.getMinY()) / h * kGrid + kBottom};
}

engine::Vec2 StrokeCoach::toWindow(strokes::Point point) const {
    return {static_cast<float>(square_.getMinX() + point.x / kGrid * square_.size.width),
            static_cast<float>(square_.getMinY() + (point.y - kBottom) / kGrid * square_.size.height)};
}
