#pragma once
// Who is learning: one face per child of the data folder, tapped once to
// start as that child. Shown after loading when there are two or more
// children, and from the menu's face button. A parent adds a child by
// holding the add tile for three seconds, and renames a child or gives it
// another face by holding its face as long; a quick tap on the add tile only
// says so, so a child does not add one by chance.

#include "app/ParentHold.h"
#include "app/SenceBase.h"
#include "app/StudyTimer.h"
#include "common/Profiles.h"

#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class ProfilePickerSence : public SenceBase {
public:
    /// Faces a row holds at most.
    static constexpr size_t kPerRow = 4;

    /// The scene with a fresh picker.
    static std::shared_ptr<engine::Scene> createScene();
    /// The layer, built; null on failure.
    static std::shared_ptr<ProfilePickerSence> create();
    /// The image of a face ("fox" -> "profile_fox.png").
    static std::string faceImage(const std::string& face);
    /// The name shown for a child (a first child nobody named yet gets a word).
    static std::string shownName(const common::Profiles::Profile& child);
    /// Centres of `count` tiles as (px %, py %): one row up to kPerRow, else two.
    static std::vector<engine::Vec2> tilePlaces(size_t count);

    ProfilePickerSence();

    /// Back to the menu when a child is running; else the program ends, as
    /// from the menu.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    struct Tile {
        engine::Sprite* face = nullptr;
        engine::Label* name = nullptr;
        /// The child's id; 0 for the add tile.
        int id = 0;
        float scale = 1;
    };
    void addTile(const std::string& image, const std::string& caption, const std::string& hint, engine::Vec2 at,
                 int id);
    static bool hitsTile(const Tile& tile, const engine::Touch* touch);
    void startHold(Tile& tile);
    void stopHold();
    void holdDone();
    void enterChild(int id);

    std::vector<Tile> tiles_;
    /// The tile pressed, until the touch ends (a hold done keeps it).
    Tile* held_ = nullptr;
    ParentHold hold_;
    /// The faces at this share of their drawn size (160 px).
    float faceFactor_ = 0.7f;
    engine::Sprite* backButton_ = nullptr;
    /// Nobody's time is counted while it shows.
    StudyTimer::Pause studyPause_;
};
