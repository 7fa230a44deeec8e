/*
 * Stores the point top-down and flips y only when read: 100 gives 380.
 */
#include "app/GYPoint.h"

namespace {
constexpr int kDesignHeight = 480;
}

GYPoint::GYPoint(int x, int y) : x_(x), y_(y) {}

int GYPoint::getGl_X() const {
    return x_;
}

int GYPoint::getGl_Y() const {
    return kDesignHeight - y_;
}
