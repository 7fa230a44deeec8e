#pragma once
// The images the loading screen puts into the texture cache before the menu.
// Header-only so the package-source checks can hold the same list without
// linking any scene.

#include <string>
#include <vector>

struct PreloadImages {
    /// The image file names, in request order.
    static std::vector<std::string> names() {
        std::vector<std::string> names = {
            "btn_exit.png",
            "btn_fallback.png",
            "btn_main.png",
            "btn_next.png",
            "btn_prev.png",
            "btn_retry.png",
            "btn_sound_close.png",
            "btn_sound_open.png",
            "btn_start.png",
            "btn_start1.png",
            "ball.png",
            "ball_selected.png",
            "game_gate.png",
            "game_time.png",
            "game_top.png",
            "gatebg.png",
            "menubg.png",
            "progess.png",
            "progessbg.png",
            "resultbg.png",
            "resultbg_fail.png",
            "resultbg_finish.png",
            "resultbg_success.png",
            "sunshine.png",
            "yszc_bg.png",
            "yszc_btn_cancel.png",
            "yszc_btn_ok.png",
            "yszc_showbtn1.png",
            "yszc_showbtn2.png",
            "yszc_blackbg.png",
            "yszc_btn_back.png",
            "yszc_btn_second_exit.png",
            "yszc_btn_second_ok.png",
        };
        for (int i = 1; i <= 3; ++i) names.push_back(numbered("bigboom_", i));
        for (int i = 1; i <= 4; ++i) {
            names.push_back(numbered("fog_", i));
            names.push_back(numbered("star_ani", i));
        }
        for (int i = 1; i <= 6; ++i) names.push_back(numbered("title_", i));
        return names;
    }

private:
    static std::string numbered(const char* prefix, int number) { return prefix + std::to_string(number) + ".png"; }
};
