#pragma once
// Where a child's character lies on the pad, learnt from the strokes written
// right so far: an affine map from the stroke data's grid to the writing
// (each axis its own scale, a slant, an offset), held near the identity so a
// stroke or two cannot twist it. Judging the next stroke against the model
// laid through this map forgives a character written larger, smaller, off
// centre or slanted, and still sees a stroke placed wrongly against the others.

#include "strokes/StrokeGeometry.h"

#include <vector>

namespace strokes {

class WritingFrame {
public:
    /// Adds corresponding points of a model stroke and the drawn one (evenly
    /// resampled, equal counts) and fits the map afresh.
    void add(const Polyline& model, const Polyline& drawn);
    /// Forgets every pair: the map is the identity again.
    void clear();

    /// Where a model point lies in the writing.
    Point toWriting(const Point& model) const;
    /// The model stroke laid through the map.
    Polyline toWriting(const Polyline& model) const;
    /// The writing's size against the model's (the geometric mean of the two
    /// axes' stretch): distances in the writing divided by it read in model units.
    double scale() const;
    /// Strokes fitted so far.
    int strokes() const { return pairs_; }

private:
    void fit();

    // Row-major 2 x 3: x' = a[0] x + a[1] y + a[2], y' = a[3] x + a[4] y + a[5].
    double map_[6] = {1, 0, 0, 0, 1, 0};
    std::vector<Point> model_;
    std::vector<Point> drawn_;
    int pairs_ = 0;
};

} // namespace strokes
