/*
 * Takes a text from an edit box, posts it to the configured server and shows either a confirmation
 * dialog or a message line. build() creates the widgets first, because the other methods use the
 * stored raw pointers without checking them. After that state_ decides what is allowed: Typing
 * lets the text be sent, Sending locks the box and the send button until the answer comes, and
 * Sent leaves only the ways back to the menu. A failed request returns to Typing with the text
 * kept. Once leaving_ is set, late touches, keys and answers do nothing.
 */
#include "scenes/entry/CommentSence.h"

#include "common/Log.h"
#include "common/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/Browser.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/entry/MenuSence.h"

using namespace engine;

namespace {

constexpr int kSendTag = 1;
constexpr int kCancelTag = 2;
constexpr int kDialogBackTag = 3;
constexpr int kMaxCharacters = 500;
constexpr float kEditBoxFontSize = 30;
constexpr uint8_t kDisabledOpacity = 110;
const Color3B kPlaceholderGrey(150, 150, 150);
const Color3B kMessageBrown(194, 88, 26);
const char* const kBodyPrefix = "packge=com.norwen.quillora&comment=";

std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    // A text of nothing but these four characters has no first character to keep; without this
    // return, substr would get npos as its start and throw.
    if (first == std::string::npos) return {};
    // Both ends are indexes of kept characters, hence the + 1: for "  ab " they are 2 and 3, which
    // gives length 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

CommentSence::CommentSence() : SenceBase(Frame::quiet(2.0f)) {}

std::shared_ptr<Scene> CommentSence::createScene() {
    return sceneWith<CommentSence>();
}

std::shared_ptr<CommentSence> CommentSence::create() {
    return createLayer<CommentSence>();
}

std::string CommentSence::feedbackAddress() {
    std::string base;
    if (const Application* application = Application::getInstance()) base = application->getOptions().feedbackUrl;
    if (base.empty()) base = Settings::instance().getStringForKey(kUrlSetting);
    // Trimmed after the choice between option and setting, so an option of only spaces counts as
    // no server and does not fall back to the setting.
    base = trimmed(base);
    if (base.empty()) return {};
    // A settings.json can come with a restore: the child's text goes only to
    // a web address under the rules of the program's links, never to a file:
    // or any other scheme. "http://host:8080/" and "http://host:8080" name the
    // same server.
    const std::string server = Browser::webBase(base);
    if (server.empty()) {
        common::logWarning("feedback") << "not sending to '" << common::Utf8::printable(base, 200)
                                       << "': the feedback address must be a plain http or https address";
        return {};
    }
    return server + kCommentPath;
}

std::string CommentSence::requestBody(const std::string& comment) {
    // Only the comment is encoded. The prefix holds the "&" and "=" that separate the fields,
    // while an "&" typed by the user becomes "%26" and cannot start a field of its own.
    return kBodyPrefix + HttpClient::formEncode(comment);
}

bool CommentSence::build() {
    addBackground("comment_bg.png");
    backButton_ = addSpriteAt("btn_fallback4.png", 93, 90, 1, 0).get();
    addSpriteAt("comment_title.png", 50, 72, 0.5f, 0);
    addEditBox();
    sendButton_ = addPictureButton("comment_btn_commit.png", kSendTag, 35, 10).get();
    cancelButton_ = addPictureButton("comment_btn_cancel.png", kCancelTag, 65, 10).get();
    // The box starts empty, so there is nothing to send yet; editBoxTextChanged switches the
    // button on. Needs sendButton_, so it must follow the line that sets it.
    setSendEnabled(false);
    addMessage();
    initDialog();
    return true;
}

void CommentSence::addEditBox() {
    auto box = EditBox::create(Size(528, 228), "comment_editbox_bg.png");
    box->setPosition(percentPoint(50, 40));
    applyDesignScale(*box, 1);
    box->setFont("Marker Felt", kEditBoxFontSize);
    box->setFontColor(Color3B::BLACK);
    box->setPlaceHolder(text("please_input"));
    box->setPlaceholderFontColor(kPlaceholderGrey);
    box->setPlaceholderFont("Marker Felt", kEditBoxFontSize);
    box->setPadding(20);
    box->setMaxLength(kMaxCharacters);
    box->setInputMode(EditBox::InputMode::MULTI_LINE);
    box->setDelegate(this);
    addChild(box);
    // The layer owns the box as its child; this pointer is only for later access and must not
    // outlive that. The other widget members work the same way.
    editBox_ = box.get();
}

std::shared_ptr<Button> CommentSence::addPictureButton(const std::string& file, int tag, float px, float py) {
    auto button = Button::create(file);
    button->setPosition(percentPoint(px, py));
    applyDesignScale(*button, 0.75f);
    button->setTag(tag);
    // Captures this without owning it: a shared pointer held by a child would keep the layer alive
    // in a cycle. The buttons share one handler, which tells them apart by tag.
    button->addTouchEventListener([this](Node* sender, Widget::TouchEventType type) { onButtonClicked(sender, type); });
    addChild(button);
    return button;
}

// One line above the title tells how sending went; hidden until there is news.
void CommentSence::addMessage() {
    // The strip is drawn at twice its design size, so its text is too; at 44
    // the longest news still clears the strip's round ends.
    auto bubble = addSpriteAt("comment_tip_bg.png", 50, 88, 0.5f, 1);
    auto label = Label::createWithSystemFont("", "Arial", 44);
    label->setTextColor(Color4B(kMessageBrown, 255));
    // The label is a child of the strip and placed in the strip's own coordinates, so half the
    // size is its centre at any screen scale, and hiding the strip hides the label too.
    const Size size = bubble->getContentSize();
    label->setPosition(Vec2(size.width / 2, size.height / 2));
    bubble->addChild(label);
    bubble->setVisible(false);
    message_ = bubble.get();
    messageLabel_ = label.get();
}

// Builds the confirmation on a node of 800 x 480 design units, so (400, 240) is its centre and one
// scale on the node fits all its parts to the screen. It stays hidden until a request succeeds.
void CommentSence::initDialog() {
    auto dialog = Node::create();
    dialog->setContentSize(Size(800, 480));
    dialog->setAnchorPoint(Vec2(0.5f, 0.5f));
    dialog->setPosition(percentPoint(50, 50));
    applyDesignScale(*dialog, 1);
    auto shade = Sprite::create("resultbg.png");
    shade->setPosition(Vec2(400, 240));
    dialog->addChild(shade);
    auto panel = Sprite::create("comment_dialog_bg.png");
    panel->setPosition(Vec2(400, 480 * 0.42f));
    panel->setScale(0.9f);
    dialog->addChild(panel);
    auto back = Button::create("comment_btn_back.png");
    back->setPosition(Vec2(400, 480 * 0.22f));
    back->setScale(0.9f);
    back->setTag(kDialogBackTag);
    back->addTouchEventListener([this](Node* sender, Widget::TouchEventType type) { onButtonClicked(sender, type); });
    dialog->addChild(back);
    dialog->setVisible(false);
    addChild(dialog);
    dialog_ = dialog.get();
}

bool CommentSence::dialogShown() const {
    return dialog_->isVisible();
}

void CommentSence::onButtonClicked(Node* sender, Widget::TouchEventType type) {
    // A press reports several event types; acting on ENDED alone makes one press count once.
    if (type != Widget::TouchEventType::ENDED || !sender || leaving_) return;
    const int tag = sender->getTag();
    // Send and cancel are still there behind the dialog, so both ask whether it is shown. The
    // state check stops a second post while one is running.
    if (tag == kSendTag && !dialogShown() && state_ == State::Typing) {
        playClick();
        send();
    } else if ((tag == kCancelTag && !dialogShown()) || (tag == kDialogBackTag && dialogShown())) {
        playClick();
        backToMenu();
    }
}

void CommentSence::send() {
    const std::string address = feedbackAddress();
    if (address.empty()) {
        // Nothing can go anywhere; the text stays for when a server is set up.
        showMessage("comment_not_set_up");
        return;
    }
    commitRequest(address);
    // onHttpRequestCompleted accepts an answer only in Sending, and the state changes after the
    // post, so the answer must arrive later and not from inside the post call.
    state_ = State::Sending;
    setSendEnabled(false);
    setEditingEnabled(false);
    showMessage("comment_sending");
}

void CommentSence::commitRequest(const std::string& address) {
    HttpClient::Request request;
    request.url = address;
    request.body = requestBody(editBox_->getText());
    const int timeout = Settings::instance().getIntegerForKey(kTimeoutSetting, HttpClient::kDefaultTimeoutSeconds);
    // A stored 0 or negative number gives the default limit; 45 stays 45.
    request.timeoutSeconds = timeout > 0 ? timeout : HttpClient::kDefaultTimeoutSeconds;
    // The answer may come after this scene has been left: it holds the scene only weakly.
    std::weak_ptr<CommentSence> scene = std::static_pointer_cast<CommentSence>(shared_from_this());
    HttpClient::instance().post(std::move(request), [scene](const HttpResponse& response) {
        // lock() also keeps the scene alive until the handler has returned.
        if (auto alive = scene.lock()) alive->onHttpRequestCompleted(response);
    });
}

void CommentSence::onHttpRequestCompleted(const HttpResponse& response) {
    // During the fade to the menu the layer can still exist, so a successful weak lock alone does
    // not mean that the answer is wanted.
    if (leaving_ || state_ != State::Sending) return;
    if (response.succeeded) {
        state_ = State::Sent;
        message_->setVisible(false);
        dialog_->setVisible(true);
        return;
    }
    state_ = State::Typing;
    setEditingEnabled(true);
    setSendEnabled(!editBox_->getText().empty());
    showMessage("comment_failed");
}

void CommentSence::showMessage(const std::string& key) {
    messageLabel_->setString(text(key));
    message_->setVisible(true);
}

void CommentSence::setSendEnabled(bool enabled) {
    sendButton_->setEnabled(enabled);
    sendButton_->setOpacity(enabled ? 255 : kDisabledOpacity);
}

void CommentSence::setEditingEnabled(bool enabled) {
    // Ends keyboard input before the box is disabled, so an open keyboard does not go on feeding
    // it.
    if (!enabled) editBox_->detachWithIME();
    editBox_->setEnabled(enabled);
}

void CommentSence::editBoxEditingDidBegin(EditBox* box) {
    box->setFontSize(kEditBoxFontSize);
}

void CommentSence::editBoxTextChanged(EditBox*, const std::string& value) {
    // A change reported while sending must not switch the button back on.
    if (state_ == State::Typing) setSendEnabled(!value.empty());
}

void CommentSence::editBoxReturn(EditBox*) {}

bool CommentSence::onTouchBegan(Touch* touch) {
    // The back picture is a plain sprite, so the hit is tested here, and it acts on touch down
    // where the buttons act on release.
    if (!leaving_ && !dialogShown() && hits(backButton_, touch)) {
        playClick();
        backToMenu();
    }
    return true;
}

void CommentSence::keyback() {
    // Leaving is allowed while sending too: the request is not cancelled, its answer is just
    // ignored.
    if (leaving_) return;
    playClick();
    backToMenu();
}

void CommentSence::backToMenu() {
    // Set before the one-second fade starts, so a second press during it cannot replace the scene
    // again.
    leaving_ = true;
    Director::instance().replaceScene(TransitionFade::create(1.0f, MenuSence::createScene()));
}

void CommentSence::update(float) {}
