/*
 * Walks the node tree to find nodes, list texts and describe the scene as JSON. Searches go
 * through visibleFrontToBack, which reverses the draw order so that the first match is the one
 * drawn on top. The JSON dump takes its own path through describe and covers hidden nodes too.
 * Returned nodes are plain pointers and stay valid only as long as the tree keeps them.
 */
#include "engine/headless/SceneQuery.h"

#include "engine/platform/PlaybackSource.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Layer.h"
#include "engine/ui/Node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    // Returning here leaves out the whole subtree, so a visible child of a hidden parent is not
    // found.
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Children must be sorted by local z-order: those below 0 are drawn before their parent, the
    // others after it.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i].get(), out);
}

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Two decimals keep dumps stable across tiny float differences.
double rounded(float value) {
    return std::round(static_cast<double>(value) * 100.0) / 100.0;
}

nlohmann::json describe(const Node& node) {
    nlohmann::json object = nlohmann::json::object();
    object["class"] = node.getClassName();
    object["tag"] = node.getTag();
    object["name"] = node.getName();
    std::string texture = node.getInspectTexture();
    // Null stands for a node without a texture; otherwise the folder part is cut off, so
    // "ui/ok.png" is written as "ok.png".
    object["texture"] = texture.empty() ? nlohmann::json(nullptr) : nlohmann::json(baseName(texture));
    auto text = node.getInspectText();
    object["text"] = text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    Rect box = node.getBoundingBoxInWorld();
    object["box"] = {rounded(box.origin.x), rounded(box.origin.y), rounded(box.size.width), rounded(box.size.height)};
    object["scale"] = rounded(node.getScale());
    object["opacity"] = node.getOpacity();
    object["visible"] = node.isVisible();
    object["enabled"] = node.isInspectEnabled();
    // Playback details appear just for nodes that also implement PlaybackSource; other nodes have
    // no "gif" entry at all.
    if (const auto* playback = dynamic_cast<const PlaybackSource*>(&node)) {
        const PlaybackState state = playback->inspectPlayback();
        object["gif"] = {{"playing", state.playing},
                         {"speed", state.speedPercent},
                         {"frame", state.frame},
                         {"stroke", state.stroke},
                         {"strokes", state.strokes}};
    }
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : node.getChildren()) children.push_back(describe(*child));
    object["children"] = std::move(children);
    return object;
}

} // namespace

Node* SceneQuery::inspectedRoot() {
    Scene* running = Director::instance().getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        // Falls back to the transition itself when it has no incoming scene.
        if (transition->getInScene()) return transition->getInScene();
    }
    return running;
}

std::vector<Node*> SceneQuery::visibleFrontToBack(Node* root) {
    std::vector<Node*> nodes;
    if (!root) return nodes;
    collectInDrawOrder(root, nodes);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

bool SceneQuery::showsTexture(const Node& node, const std::string& file) {
    std::string texture = node.getInspectTexture();
    if (texture.empty()) return false;
    // A texture "ui/ok.png" matches both "ui/ok.png" and "ok.png", but not "other/ok.png".
    return texture == file || baseName(texture) == file;
}

Node* SceneQuery::findTarget(Node* root, const ScriptTarget& target) {
    for (Node* node : visibleFrontToBack(root)) {
        switch (target.kind) {
        case ScriptTarget::Kind::Tag:
            if (node->getTag() == target.tag) return node;
            break;
        case ScriptTarget::Kind::Text: {
            auto text = node->getInspectText();
            if (text && *text == target.value) return node;
            break;
        }
        case ScriptTarget::Kind::Image:
            if (showsTexture(*node, target.value)) return node;
            break;
        // A point needs no node, so the search ends at once.
        case ScriptTarget::Kind::Point: return nullptr;
        }
    }
    return nullptr;
}

std::string SceneQuery::dumpJson(Node* root) {
    nlohmann::json tree = root ? describe(*root) : nlohmann::json(nullptr);
    // An indent of -1 keeps the output on one line. The replace handler puts a substitute
    // character in place of invalid UTF-8, where the default handler would throw.
    return tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SceneQuery::sceneName() {
    Node* root = inspectedRoot();
    if (!root) return {};
    // Looks at direct children only; a layer nested deeper is not considered.
    for (const auto& child : root->getChildren()) {
        if (dynamic_cast<Layer*>(child.get())) return child->getClassName();
    }
    return root->getClassName();
}

std::vector<std::string> SceneQuery::visibleTexts(Node* root) {
    std::vector<std::string> texts;
    for (Node* node : visibleFrontToBack(root)) {
        if (auto text = node->getInspectText()) texts.push_back(*text);
    }
    return texts;
}

} // namespace engine
