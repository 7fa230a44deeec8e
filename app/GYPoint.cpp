/*
 * Holds a design point and flips its y: 100 becomes 380.
 */
#include "app/GYPoint.h"

#include "app/DesignCanvas.h"

GYPoint::GYPoint(int x, int y) : x_(x), y_(y) {}

int GYPoint::getGl_X() const {
    return x_;
}

int GYPoint::getGl_Y() const {
    return static_cast<int>(DesignCanvas::kHeight) - y_;
}
