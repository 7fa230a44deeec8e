#pragma once
// What both handwriting screens share: the stroke-order demonstration beside
// a writing pad, ink stamped along the finger, the clear and save buttons, and
// the one path a sheet takes: its row kept beside it (SheetRow), the PNG
// written (temporary file, then renamed), the row recorded (or, when the
// database cannot take it, left kept beside the sheet for a later save or the
// next start), then the sheet is shown jumping and shrinking away and the
// screen moves on. A sheet that cannot be written stays on the pad with a
// notice, and nothing of it is left in the folder. While
// a sheet is on that path nothing else can be drawn, saved or left, so a sheet
// is saved and recorded exactly once.

#include "app/GifControlStrip.h"
#include "app/SenceBase.h"
#include "app/StrokeCoach.h"
#include "app/WritingPad.h"
#include "data/SheetRow.h"
#include "data/SqliteManager.h"
#include "engine/base/Vec2.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Node;
class RenderTexture;
class Sprite;
} // namespace engine

class WritingSenceBase : public SenceBase {
public:
    /// Button tags of the pad's controls (and the search screen's back button).
    static constexpr int kClearTag = 1;
    static constexpr int kSaveTag = 2;
    static constexpr int kBackTag = 3;

    /// The images and sounds that tell the two screens apart.
    struct Look {
        /// The plate, buttons and pad of a screen are named `prefix` + "_demobg.png",
        /// "_btn_clear.png", "_btn_save.png" and "_userbg.png".
        Look(const std::string& prefix, std::string backgroundImage, float padScale, float fallbackSize,
             std::string effect)
            : background(std::move(backgroundImage)), demonstrationPlate(prefix + "_demobg.png"),
              clearButton(prefix + "_btn_clear.png"), saveButton(prefix + "_btn_save.png"), pad(prefix + "_userbg.png"),
              padFactor(padScale), fallbackFontSize(fallbackSize), savedEffect(std::move(effect)) {}

        std::string background;
        std::string demonstrationPlate;
        std::string clearButton;
        std::string saveButton;
        std::string pad;
        float padFactor = 1;
        float fallbackFontSize = 300;
        /// Played when the sheet's file is in place.
        std::string savedEffect;
    };

protected:
    explicit WritingSenceBase(Look look);

    /// Background, header, demonstration, buttons, pad, ink layer and the drawing listener.
    bool build() final;
    /// The screen's own elements above the pad (back control, titles).
    virtual void buildHeader() = 0;
    /// Runs once the demonstration is shown (the textbook screen speaks the character).
    virtual void onDemonstrationShown() {}
    /// The character written now (UTF-8; may be empty).
    virtual std::string character() const = 0;
    /// The row the sheet written now gets (SheetRow::insert gives it its path).
    virtual SheetRow sheetRow() const = 0;
    /// After the row was tried: `row` as the insert left it (a textbook row
    /// holds its record's id once there is one), and whether it went in.
    virtual void onSheetRowTried(const SheetRow& row, bool recorded) {
        (void)row;
        (void)recorded;
    }
    /// Where the screen goes once a sheet is recorded (or not).
    virtual void changeToNext() = 0;
    /// Replaces the screen by its parent; the click has been played.
    virtual void leaveToParent() = 0;

    /// Button sound, then the parent screen; ignored while a sheet is being
    /// saved or once the screen is leaving.
    void keyback() final;
    /// Handler of the pad buttons (tags 1 clear, 2 save, 3 back); touch-ended only.
    void touchEvent(engine::Node* sender, engine::Widget::TouchEventType type);
    /// Wipes the pad and disables both buttons.
    void clearImage();
    /// Saves the pad as a new sheet (see the class comment).
    void saveImage();
    /// Switches drawing on or off.
    void setDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    /// Replaces the running scene with a transition, once: later calls are ignored.
    void leaveTo(std::shared_ptr<engine::Scene> scene);
    /// The full path of the sheet saved last (empty before the first).
    const std::string& lastSheetPath() const { return lastSheetPath_; }
    /// True when the strokes on the pad were judged (the character's strokes are known).
    bool hasSheetGrade() const { return pad_ && pad_->coach().active(); }
    /// The grade of the strokes on the pad, to be kept with the sheet.
    SqliteManager::SheetGrade sheetGrade() const;

    /// The back sprite of the textbook screen (touch-began test), if any.
    engine::Node* backSprite_ = nullptr;
    engine::Node* demonstration_ = nullptr;
    std::unique_ptr<GifControlStrip> demonstrationControls_;

private:
    enum class State { Writing, Saving, Done, Leaving };

    void buildDemonstration();
    void buildPadControls();
    std::shared_ptr<engine::Button> addPadButton(const std::string& image, float px, int tag);
    void registerDrawingListener();
    void onDrawingBegan(engine::Vec2 point);
    void onDrawingMoved(engine::Vec2 previous, engine::Vec2 current);
    void onDrawingLifted();
    bool onTouchBegan(engine::Touch* touch) override;
    void setPadButtonsEnabled(bool enabled);
    void onSheetWritten(bool saved, const std::string& fullPath);
    /// The stars the strokes earned, on the sheet as it flies away.
    void showSheetStars(engine::Sprite& sheet);
    /// The sheet at `sheetPath` could not be stored: its kept row goes, the
    /// ink stays on the pad, and the child is told.
    void onSheetNotSaved(const std::string& sheetPath);
    void writeImageRunAction(const std::shared_ptr<engine::Sprite>& sheet);
    void writeImageRunActionCallback(engine::Node* sheet);
    /// Inserts the row of the sheet just saved; true when it went in.
    bool recordLastSheet();

    Look look_;
    State state_ = State::Writing;
    bool drawingEnabled_ = true;
    engine::Button* clearButton_ = nullptr;
    engine::Button* saveButton_ = nullptr;
    std::unique_ptr<WritingPad> pad_;
    std::string lastSheetPath_;
    /// The row of the sheet being saved, described when the save began.
    SheetRow savingRow_;
    bool lastSheetRecorded_ = false;
    bool strokeFeedback_ = true;
};
