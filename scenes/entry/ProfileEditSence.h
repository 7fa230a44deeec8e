#pragma once
// A parent adds a child or changes one: the name, typed into a field, and
// one of the twelve animal faces. 好了 keeps it and goes back to the picker;
// a refused name (empty, too long, one another child has) is said in words
// and nothing is written; 返回 and the back key leave without a change.

#include "app/SenceBase.h"
#include "app/StudyTimer.h"
#include "engine/base/Color.h"
#include "engine/ui/EditBoxDelegate.h"

#include <string>
#include <vector>

namespace engine {
class EditBox;
class Label;
class Node;
class Sprite;
} // namespace engine

class ProfileEditSence : public SenceBase, public engine::EditBoxDelegate {
public:
    /// The scene for the child with `id`, or for a new child with 0.
    static std::shared_ptr<engine::Scene> createScene(int id);
    /// The layer, built; null on failure.
    static std::shared_ptr<ProfileEditSence> create();
    /// The UI text key saying why `name` cannot be the name of child `id`
    /// (0: a new one); empty when it can.
    static std::string nameProblemKey(const std::string& name, int id);

    ProfileEditSence();

    /// Back to the picker, nothing changed.
    void keyback() override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    /// Enter in the name field keeps it, as 好了 does.
    void editBoxReturn(engine::EditBox* box) override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    /// Enter keeps the name, as 好了 does.
    void onKeyReleased(engine::KeyCode key) override;

private:
    void addNameField();
    void addFaces();
    void choose(size_t face);
    void keep();
    void say(const std::string& key);
    engine::Vec2 fromCentre(float dx, float dy) const;
    /// Adds `node` at (dx, dy) design units from the centre, in one scale x `factor`.
    void place(engine::Node& node, float dx, float dy, float factor, int z);
    std::shared_ptr<engine::Label> addText(const std::string& words, float size, engine::Color4B colour, float dx,
                                           float dy);

    static int editedId;
    int id_ = 0;
    engine::EditBox* nameBox_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Sprite* doneButton_ = nullptr;
    engine::Sprite* backButton_ = nullptr;
    std::vector<engine::Sprite*> faces_;
    float faceScale_ = 1;
    size_t chosen_ = 0;
    engine::Sprite* touched_ = nullptr;
    /// Nobody's time is counted while it shows.
    StudyTimer::Pause studyPause_;
};
