#pragma once
// The home screen: animated title, twinkling stars, the music switch, exit,
// start, feedback and the consent dialogs whose answer goes to the host.

#include "app/SenceBase.h"

#include <map>
#include <vector>

namespace engine {
class Label;
class Sprite;
class Texture;
} // namespace engine

class MenuSence : public SenceBase {
public:
    /// The scene with a fresh menu layer.
    static std::shared_ptr<engine::Scene> createScene();
    /// The layer, built; null on failure.
    static std::shared_ptr<MenuSence> create();
    /// Reports the consent answer to the host application.
    static void callAndroid(bool agree);

    MenuSence();

    /// Closes the page being read, else ends the application at once, without a sound.
    void keyback() override;

protected:
    bool build() override;
    bool onTouchBegan(engine::Touch* touch) override;
    /// One twinkling star at a random place.
    void update(float dt) override;

private:
    void addChildButton();
    void addTitleSprite();
    void titleMove(int i);
    void titleMoveCallback(engine::Node* node);
    void buildFirstDialog();
    void buildSecondDialog();
    void accordAppUseTimeShowYszc();
    void showFirstStartYszcAndYhxy();
    void hideFirstStartYszcAndYhxy();
    void showSecondStartYszcAndYhxy();
    void hideSecondStartYszcAndYhxy();
    void doDelayExit();
    void doDelayExitCallback(engine::Node* node);
    void storeAgreement() const;
    /// Shows the package's page `file` over everything, titled by its own
    /// heading (or the text of `titleKey`), with a back button.
    void openPage(const std::string& file, const std::string& titleKey);
    /// Where the page is online, when `web_base_url` names a web address; else empty.
    std::string onlineCopyNote(const std::string& file) const;
    void closePage();
    void toggleMusic();
    void startModuleSelection();
    /// The small button that opens the parent's gate.
    void addParentButton();
    void openFeedback();
    bool handleFirstDialogTouch(engine::Touch* touch);
    bool handleSecondDialogTouch(engine::Touch* touch);
    void handleMenuTouch(engine::Touch* touch);
    std::shared_ptr<engine::Sprite> addDialogSprite(std::vector<engine::Node*>& dialog, const std::string& file,
                                                    float px, float py, float factorX, float factorY);
    std::shared_ptr<engine::Label> addDialogLabel(std::vector<engine::Node*>& dialog, const std::string& key,
                                                  float size, float px, float py, bool link);

    std::shared_ptr<engine::Texture> musicOnTexture_;
    std::shared_ptr<engine::Texture> musicOffTexture_;
    int savedItemNo_ = 1;

    engine::Sprite* musicSwitch_ = nullptr;
    engine::Sprite* exitButton_ = nullptr;
    engine::Sprite* startButton_ = nullptr;
    engine::Sprite* feedbackButton_ = nullptr;
    engine::Sprite* childButton_ = nullptr;
    engine::Sprite* consentButton1_ = nullptr;
    engine::Sprite* consentButton2_ = nullptr;
    engine::Sprite* parentButton_ = nullptr;
    std::map<int, engine::Sprite*> titleSprites_;

    std::vector<engine::Node*> firstDialog_;
    engine::Node* firstAgree_ = nullptr;
    engine::Node* firstRefuse_ = nullptr;
    engine::Node* privacyLink_ = nullptr;
    engine::Node* agreementLink_ = nullptr;
    std::vector<engine::Node*> secondDialog_;
    engine::Node* secondAgree_ = nullptr;
    engine::Node* secondExit_ = nullptr;
    engine::Node* page_ = nullptr;
    engine::Node* pageBack_ = nullptr;
    bool firstDialogShown_ = false;
    bool secondDialogShown_ = false;
};
