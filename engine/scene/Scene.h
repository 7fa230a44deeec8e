#pragma once
// The root of a tree the director runs; it covers the whole window.

#include "engine/ui/Node.h"

namespace engine {

class Scene : public Node {
public:
    /// An empty scene sized to the window.
    static std::shared_ptr<Scene> create();

    bool init() override;
};

} // namespace engine
