#pragma once
// The engine's value types in one include.

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
