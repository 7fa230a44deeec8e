#pragma once
// An integer point whose y axis points down on a 480-unit-high design screen.

class GYPoint {
public:
    GYPoint(int x, int y);
    /// x as it is.
    int getGl_X() const;
    /// y flipped into the engine's upward axis: 480 - y.
    int getGl_Y() const;

private:
    int x_;
    int y_;
};
