/*
 * Finds the level around a node by climbing its parents, starting with the node itself.
 */
#include "levels/framework/LevelHost.hpp"

#include "stage/scene/Node.hpp"

LevelHost* LevelHost::of(const stage::Node* node) {
    for (const stage::Node* n = node; n; n = n->getParent())
        if (auto* host = dynamic_cast<LevelHost*>(const_cast<stage::Node*>(n))) return host;
    return nullptr;
}
