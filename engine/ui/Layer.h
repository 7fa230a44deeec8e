#pragma once
// A full-window node that screens subclass; init() is their build step.

#include "engine/ui/Node.h"

namespace engine {

class Layer : public Node {
public:
    /// An empty layer sized to the window.
    static std::shared_ptr<Layer> create();

    /// Sizes the layer to the window; subclasses call it first.
    bool init() override;
};

} // namespace engine
