#pragma once
// The feedback form: the child (or a parent) writes a short text and sends
// it to the feedback server with one POST. The confirmation shows only when
// the server took it (a 2xx answer); otherwise a short message says so and
// the text stays in the box for another try. Always returns to the menu.

#include "app/SenceBase.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Button;
class EditBox;
class Label;
class Sprite;
struct HttpResponse;
} // namespace engine

class CommentSence : public SenceBase, public engine::EditBoxDelegate {
public:
    /// The path the comment is posted to, below the server's base address.
    static constexpr const char* kCommentPath = "/app/addComment.php";
    /// Settings keys: the server's base address, and the request's time limit in seconds.
    static constexpr const char* kUrlSetting = "feedback_url";
    static constexpr const char* kTimeoutSetting = "feedback_timeout";

    /// The scene with a fresh feedback layer.
    static std::shared_ptr<engine::Scene> createScene();
    /// The layer, built; null on failure.
    static std::shared_ptr<CommentSence> create();
    /// Where comments go: the --feedback-url base (else the feedback_url
    /// setting) with the comment path; empty when no server is set up, or
    /// (with a log line) when the base is not an address the program's links
    /// accept (Browser::webBase): http or https only, no query or fragment.
    static std::string feedbackAddress();
    /// The form body posted for `comment`.
    static std::string requestBody(const std::string& comment);

    CommentSence();

    /// Back to the menu, with the button sound, whether or not the confirmation shows.
    void keyback() override;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

protected:
    bool build() override;
    /// The back sprite, while the confirmation is hidden.
    bool onTouchBegan(engine::Touch* touch) override;
    void update(float dt) override;

private:
    enum class State { Typing, Sending, Sent };

    void addEditBox();
    std::shared_ptr<engine::Button> addPictureButton(const std::string& file, int tag, float px, float py);
    void addMessage();
    void initDialog();
    void onButtonClicked(engine::Node* sender, engine::Widget::TouchEventType type);
    void send();
    void commitRequest(const std::string& address);
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void showMessage(const std::string& key);
    void setSendEnabled(bool enabled);
    void setEditingEnabled(bool enabled);
    void backToMenu();
    bool dialogShown() const;

    engine::Sprite* backButton_ = nullptr;
    engine::EditBox* editBox_ = nullptr;
    engine::Button* sendButton_ = nullptr;
    engine::Button* cancelButton_ = nullptr;
    engine::Node* dialog_ = nullptr;
    engine::Node* message_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    State state_ = State::Typing;
    bool leaving_ = false;
};
