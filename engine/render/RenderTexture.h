#pragma once
// A node that owns an RGBA canvas: other nodes are drawn into it between
// begin() and end() and stay there (ink on a writing pad), the canvas is shown
// as the node's content, and it can be saved as a PNG. The canvas is a target
// texture of the director's renderer, so the images drawn into it are the ones
// the scenes already use, and a save reads its pixels back once.

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/ui/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class RenderTexture : public Node {
public:
    /// Called on the main thread once a save has finished: whether the file is
    /// in place, and its full path.
    using SaveCallback = std::function<void(bool saved, const std::string& fullPath)>;

    /// A transparent canvas of width x height pixels (anchor at the centre); null when
    /// the size is not positive or the canvas cannot be allocated (reported).
    static std::shared_ptr<RenderTexture> create(int width, int height);

    RenderTexture();
    ~RenderTexture() override;

    int getPixelsWide() const;
    int getPixelsHigh() const;

    /// Starts drawing into the canvas.
    void begin();
    /// Draws a node (and its children) into the canvas; its position is in canvas
    /// pixels, origin bottom left. Only between begin() and end().
    void drawNode(Node& node);
    /// Finishes drawing; the node shows the new content from the next frame.
    void end();
    /// Fills the whole canvas with a colour ((0, 0, 0, 0) wipes it).
    void clear(Color4B color);
    /// True when nothing was drawn since the last clear to transparent.
    bool isEmpty() const;

    /// A copy of the canvas (RGBA, rows top to bottom).
    Image newImage() const;
    /// Saves a copy of the canvas as a PNG with alpha: `name` relative to the
    /// writable directory (or absolute), written to a temporary file and renamed
    /// into place on a worker thread; `callback` runs on the main thread
    /// afterwards, unless this node is gone by then. False (and no callback)
    /// when a save of this canvas is still running or the name is empty.
    bool saveToFile(const std::string& name, SaveCallback callback);
    /// True from saveToFile until its file is written.
    bool isSaving() const;
    /// Waits for a running save's file to be written (its callback still runs on the main thread).
    void waitForSave();

    std::string getInspectTexture() const override { return "RenderTexture"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

private:
    bool initWithSize(int width, int height);

    struct Canvas;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace engine
