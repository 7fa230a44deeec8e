#pragma once
// Module selection: one picture per module in a horizontal list that opens
// on the module used last; leads into the textbook or the search module.

#include "app/SenceBase.h"
#include "engine/ui/ListView.h"

namespace engine {
class Sprite;
} // namespace engine

class GateSence : public SenceBase {
public:
    /// 1-based module the list opens on.
    static int itemNo;
    /// Stored by createScene; this scene does not read it.
    static bool changeBgMusic;

    /// Stores both arguments, then builds the scene.
    static std::shared_ptr<engine::Scene> createScene(int selectedItem, bool restartMusic);
    /// The layer, built from the statics; null on failure.
    static std::shared_ptr<GateSence> create();

    GateSence();

    /// Button sound, then back to the menu with a 1 s fade.
    void keyback() override;

protected:
    bool build() override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    void buildModuleList();
    void selectedItemEvent(engine::Node* sender, engine::ListView::EventType type);
    void selectedItemEventScrollView(engine::Node* sender, engine::ListView::ScrollEventType type);
    void openModule(int index);

    engine::Sprite* backButton_ = nullptr;
    engine::ListView* listView_ = nullptr;
};
