#pragma once
// Generated writing for the matcher's tests and its tuning: a character's
// medians written as a child would (uneven scale, a slant, the whole
// character and each stroke a little off, a wobbly line with jitter, ends cut
// short or overshot, any sampling density), and the faults a child makes.

#include "strokes/MedianFile.h"

#include <random>

namespace handwriting {

using strokes::CharacterMedians;
using strokes::Polyline;

class ChildHand {
public:
    explicit ChildHand(unsigned seed) : random_(seed) {}

    /// The whole character written correctly, with one child's distortions.
    CharacterMedians write(const CharacterMedians& medians);

    /// The whole character written as above and sloppier still: turned by up
    /// to 12 degrees, one half (top, bottom, left or right) up to a third
    /// larger or a quarter smaller, and moved by up to a tenth of the grid.
    CharacterMedians writeSloppily(const CharacterMedians& medians);
    /// The whole character written with care: the medians with a little
    /// jitter, a few percent larger or smaller, barely moved.
    CharacterMedians writeCarefully(const CharacterMedians& medians);

    /// Stroke `k` from its end to its start.
    static void reverse(CharacterMedians& writing, size_t k);
    /// Stroke `k` moved by a third of the grid in a random direction.
    void shift(CharacterMedians& writing, size_t k);
    /// Strokes `k` and `k + 1` written in each other's turn.
    static void swapWithNext(CharacterMedians& writing, size_t k);
    /// Stroke `k` replaced by a zigzag scribble over its place.
    void scribble(CharacterMedians& writing, size_t k);
    /// Stroke `k` stopped after its first third.
    static void stopEarly(CharacterMedians& writing, size_t k);
    /// Strokes `k` and `k + 1` written without lifting the pen.
    static void joinWithNext(CharacterMedians& writing, size_t k);
    /// Stroke `k` lifted halfway and finished as a second stroke.
    static void split(CharacterMedians& writing, size_t k);
    /// Stroke `k` forgotten.
    static void drop(CharacterMedians& writing, size_t k);
    /// Every stroke as 40 points each off by `sigma` units at random (a shaky finger).
    void shake(CharacterMedians& writing, double sigma);
    /// The whole writing at `scale` of its size, its centre moved to `centre`
    /// (a small character in a corner of the pad).
    static void shrink(CharacterMedians& writing, double scale, strokes::Point centre);

private:
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    Polyline writeStroke(const Polyline& median, double sx, double sy, double slant, double dx, double dy);

    std::mt19937 random_;
};

} // namespace handwriting
