#pragma once
// The parent's corner, behind the gate: the child's progress as pictures
// (characters learned per week, review retention beside its target, stars
// per book, minutes a day), the characters forgotten most, each opening its
// study scene, and the printouts: the weekly report and a practice sheet of
// those characters.

#include "app/SenceBase.h"
#include "progress/Figures.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace engine {
class Label;
class Sprite;
} // namespace engine

class ParentCornerSence : public SenceBase {
public:
    /// Weeks the corner shows, and weeks the printed report covers.
    static constexpr int kWeeksShown = 12;
    static constexpr int kWeeksReported = 4;

    static std::shared_ptr<engine::Scene> createScene();
    ParentCornerSence();
    ~ParentCornerSence() override;

    /// Button sound, then back to the menu.
    void keyback() override;

protected:
    bool build() override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    /// A box of the 800 x 480 design canvas, from its top left corner.
    struct DesignBox {
        float x, top, width, height;
    };
    void addHeader();
    void addCharts(const progress::Figures& figures);
    void addChart(const std::string& name, DesignBox box, const std::function<void(cairo_t*, float, float)>& draw);
    void addMostLapsed(const progress::Figures& figures);
    engine::Sprite* addButton(const std::string& key, const std::string& caption, DesignBox box);
    engine::Vec2 designPoint(float x, float top) const;
    /// The running child's name; empty for a child nobody named.
    static std::string childName();
    void openLapsed(size_t index);
    void printReport();
    void printLapsed();

    std::optional<progress::Figures> figures_;
    std::vector<std::string> textureKeys_;
    engine::Sprite* backButton_ = nullptr;
    engine::Sprite* reportButton_ = nullptr;
    engine::Sprite* printLapsedButton_ = nullptr;
    /// The tiles of the characters forgotten most, in the figures' order.
    std::vector<engine::Sprite*> lapsedTiles_;
    bool leaving_ = false;
};
