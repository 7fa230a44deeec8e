#pragma once
// The faces and text colours the scenes share, named once so that a scene
// written later cannot drift from the others.

#include "engine/base/Color.h"

namespace style {

/// The brush face the characters are shown and written in.
inline constexpr const char* kBrushFont = "fonts/kt.ttf";
/// The rounded face of pinyin and of the speed labels.
inline constexpr const char* kRoundFont = "fonts/huawenyuanti.ttf";
/// The brown of book and lesson headers.
inline constexpr engine::Color3B kHeaderColour(133, 49, 12);
/// The orange of captions and tips.
inline constexpr engine::Color3B kCaptionColour(201, 122, 44);
inline constexpr engine::Color3B kBlack(0, 0, 0);
inline constexpr engine::Color3B kWhite(255, 255, 255);
/// The cream paper of the parent's pages (the gate's panel, the corner's
/// panels, the menu button's edge) and the orange frame around it.
inline constexpr engine::Color3B kParentPaper(255, 248, 232);
inline constexpr engine::Color3B kParentFrame(247, 164, 58);
/// The dark brown of notices and of what empty places say.
inline constexpr engine::Color3B kNoteInk(110, 62, 20);
/// The blue of the loading screen's captions, of the children's names and of
/// the picker's titles.
inline constexpr engine::Color3B kNameInk(34, 68, 136);

} // namespace style
