#pragma once
// What the script interface sees of the running scene: visible nodes
// front-most first, selector matching, the JSON dump and the scene name.

#include "engine/headless/ScriptCommand.h"

#include <string>
#include <vector>

namespace engine {

class Node;
class Scene;

class SceneQuery {
public:
    /// The tree to inspect: the running scene, or the incoming scene of a transition.
    static Node* inspectedRoot();
    /// Nodes whose whole ancestry is visible, front-most first (reverse draw order).
    static std::vector<Node*> visibleFrontToBack(Node* root);
    /// The first visible node matching a tag, text or image target; null when none.
    static Node* findTarget(Node* root, const ScriptTarget& target);
    /// True when the node shows this texture (compared by file base name or key).
    static bool showsTexture(const Node& node, const std::string& file);
    /// The whole tree as one JSON line.
    static std::string dumpJson(Node* root);
    /// The class name of the running layer (the scene's first layer child),
    /// or of the scene itself when it holds no layer; empty without a scene.
    static std::string sceneName();
    /// The texts of visible labels, front-most first.
    static std::vector<std::string> visibleTexts(Node* root);
};

} // namespace engine
