#pragma once
// The first screen: loads the shared images into the texture cache while
// showing a percentage, then replaces itself with the menu and asks the
// engine to bring the dictionary copy up to date.

#include "app/SenceBase.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Texture;
} // namespace engine

class LoadingSence : public SenceBase {
public:
    /// Number of entries of the module selection list.
    static int objNum;

    /// The scene with a fresh loading layer.
    static std::shared_ptr<engine::Scene> createScene();
    /// The layer, built; null on failure.
    static std::shared_ptr<LoadingSence> create();

    /// The 50 images loaded before the menu, in request order.
    static std::vector<std::string> preloadImageNames();
    /// The progress text for `loaded` of `total` images, e.g. "57%" for 29 of 50.
    static std::string percentText(int loaded, int total);

    LoadingSence();

protected:
    bool build() override;

private:
    void requestImages();
    void loadingCallBack(const std::shared_ptr<engine::Texture>& texture);
    void startDictionaryCopy() const;

    std::shared_ptr<engine::Label> titleLabel_;
    std::shared_ptr<engine::Label> progressLabel_;
    int total_ = 50;
    int loaded_ = 0;
};
