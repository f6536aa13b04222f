/*
 * Holds a stencil node beside the ordinary children and keeps it in step with the clipping node.
 * The stencil is retained but never added as a child here, so enter, exit and cleanup are passed
 * on to it by hand, and the scene dump describes it in a field of its own.
 */
#include "engine/ClippingNode.h"

#include <json/value.h>

#include "engine/SceneDump.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return createAndInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAndInit<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    // Not the virtual init: a subclass's init may be the caller.
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    if (stencil_ != nullptr) {
        stencil_->release();
    }
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == stencil_) {
        return;
    }
    if (stencil != nullptr) {
        // Retained before the old stencil is released, because the old one may hold the last
        // reference to the new one. A stencil set on a running node must be entered now, as
        // onEnter has already passed.
        stencil->retain();
        if (isRunning()) {
            stencil->onEnter();
        }
    }
    if (stencil_ != nullptr) {
        if (isRunning()) {
            stencil_->onExit();
        }
        stencil_->release();
    }
    stencil_ = stencil;
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (stencil_ != nullptr) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit()
{
    // The reverse of onEnter: the stencil leaves before the node itself.
    if (stencil_ != nullptr) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (stencil_ != nullptr) {
        stencil_->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::addDumpFields(Json::Value& fields) const
{
    fields["inverted"] = inverted_;
    fields["alphaThreshold"] = alphaThreshold_;
    if (stencil_ != nullptr) {
        fields["stencil"] = SceneDump::describe(*stencil_);
    }
}

}  // namespace engine
