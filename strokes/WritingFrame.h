#pragma once
// Where a child's character lies on the pad, learnt from the strokes written
// right so far: an affine map from the stroke data's grid to the writing
// (each axis its own scale, a slant, an offset), held near the identity so a
// stroke or two cannot twist it. Judging the next stroke against the model
// laid through this map forgives a character written larger, smaller, off
// centre or slanted, and still sees a stroke placed wrongly against the others.
// The map is fitted around a place: strokes near it count more, so a part of
// the character drawn larger than another (口 beside 扌, one half bigger) is
// laid as this writing has it.

#include "strokes/StrokeGeometry.h"

#include <vector>

namespace strokes {

class WritingFrame {
public:
    /// The map near one place: from the model's grid to the writing.
    class Map {
    public:
        /// Where a model point lies in the writing.
        Point toWriting(const Point& model) const;
        /// The model stroke laid through the map.
        Polyline toWriting(const Polyline& model) const;
        /// The writing's size against the model's (the geometric mean of the
        /// two axes' stretch): distances in the writing divided by it read in model units.
        double scale() const;

    private:
        friend class WritingFrame;
        // Row-major 2 x 3: x' = a[0] x + a[1] y + a[2], y' = a[3] x + a[4] y + a[5].
        double a_[6] = {1, 0, 0, 0, 1, 0};
    };

    /// Adds corresponding points of a model stroke and the drawn one (evenly
    /// resampled, equal counts).
    void add(const Polyline& model, const Polyline& drawn);
    /// Forgets every pair: the map is the identity again.
    void clear();
    /// The map fitted around `near` (a model point); the identity before any stroke.
    Map around(const Point& near) const;
    /// Strokes fitted so far.
    int strokes() const { return static_cast<int>(centres_.size()); }

private:
    std::vector<Point> model_;
    std::vector<Point> drawn_;
    std::vector<Point> centres_; // each added model stroke's centre
    std::vector<int> strokeOf_;  // the added stroke each point belongs to
};

} // namespace strokes
