#pragma once
// The gate in front of the parent's corner: a grown-up holds the round
// button for three seconds, then works out a sum and keys in its answer. A
// tap, a short press or a wrong answer leaves the gate shut (a wrong answer
// starts again with a new sum), so a child does not get in by chance.

#include "app/ParentHold.h"
#include "app/SenceBase.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
} // namespace engine

class ParentGateSence : public SenceBase {
public:
    /// Lights around the button, one more each twelfth of the hold.
    static constexpr int kHoldLights = 12;

    /// A sum of two two-digit numbers whose units carry (38 + 47), so a
    /// first-grader neither knows it by heart nor counts it out on fingers;
    /// the answer has two or three digits.
    struct Sum {
        int first = 0, second = 0;
        int answer() const { return first + second; }
        /// How many digits the answer has, and so how many keys it takes.
        size_t answerDigits() const { return std::to_string(answer()).size(); }
    };
    /// The sum a draw of the generator gives.
    static Sum sumOf(uint32_t draw);

    static std::shared_ptr<engine::Scene> createScene();
    ParentGateSence();

    /// Button sound, then back to the menu.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    enum class Stage { Hold, Sum, Leaving };

    void buildHoldStage();
    void buildSumStage();
    engine::Label* addLabel(const std::string& text, float size, float px, float py, engine::Color3B colour);
    void showStage(Stage stage);
    void startHolding();
    void holdDone();
    void stopHolding(bool tooShort);
    void pressKey(int key);
    void newSum();
    void showTyped();

    Stage stage_ = Stage::Hold;
    std::mt19937 generator_;
    Sum sum_;
    std::string typed_;
    ParentHold hold_;
    int lit_ = 0;

    engine::Sprite* backButton_ = nullptr;
    engine::Label* hint_ = nullptr;
    engine::Sprite* holdButton_ = nullptr;
    std::vector<engine::Node*> holdNodes_;
    std::vector<engine::Sprite*> lights_;
    std::vector<engine::Node*> sumNodes_;
    engine::Label* question_ = nullptr;
    engine::Label* answer_ = nullptr;
    /// Digit keys 0 to 9, then the delete key.
    std::vector<engine::Sprite*> keys_;
};
