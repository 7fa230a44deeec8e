#pragma once

#include "strokes/MedianFile.h"

#include <string>

namespace strokestest {

/// The medians of one character straight from the open stroke data's file.
strokes::CharacterMedians dataMedians(const std::string& character);

} // namespace strokestest
