/*
 * Converts between FrameNode trees and FrameView trees. FrameViewTree::of walks a FrameNode
 * recursively and builds views whose lists and texts point into the node's own storage, placing
 * each frameset's children together in one ChildrenStore run. frameNodeOf goes the other way,
 * copying a view into a FrameNode that owns everything.
 */
#include "frameview.h"

namespace mosaica {

namespace {

// A view of node whose children are stored in children.
FrameView viewOf(const FrameNode &node, ChildrenStore &children, std::size_t &size)
{
    ++size;
    // Lists and texts become spans and views of the node's storage, not copies.
    FrameView view {node.frameset,
                    node.rows,
                    node.cols,
                    node.border,
                    node.frameBorder,
                    node.numericFrameBorder,
                    node.name,
                    node.src,
                    node.noResize,
                    node.scrolling,
                    node.marginWidth,
                    node.marginHeight,
                    {}};
    if (node.children.empty())
        return view;
    // The run is taken before recursing and is never moved by later allocations, so it stays valid
    // while the children's own runs are added.
    const std::span<FrameView> run = children.allocate(node.children.size());
    for (std::size_t i = 0; i < run.size(); ++i)
        run[i] = viewOf(node.children[i], children, size);
    view.children = run;
    return view;
}

} // namespace

FrameViewTree FrameViewTree::of(const FrameNode &outermost)
{
    FrameViewTree tree;
    // Reset from the default 1 because viewOf counts the root itself: a frameset with two frames
    // gives 3.
    tree.m_size = 0;
    tree.m_root = viewOf(outermost, tree.m_children, tree.m_size);
    return tree;
}

FrameNode frameNodeOf(const FrameView &view)
{
    FrameNode node;
    node.frameset = view.frameset;
    // Copies lists and texts, so the node no longer depends on the view's storage.
    node.rows.assign(view.rows.begin(), view.rows.end());
    node.cols.assign(view.cols.begin(), view.cols.end());
    node.border = view.border;
    node.frameBorder = view.frameBorder;
    node.numericFrameBorder = view.numericFrameBorder;
    node.name = view.name;
    node.src = view.src;
    node.noResize = view.noResize;
    node.scrolling = view.scrolling;
    node.marginWidth = view.marginWidth;
    node.marginHeight = view.marginHeight;
    node.children.reserve(view.children.size());
    for (const FrameView &child : view.children)
        node.children.push_back(frameNodeOf(child));
    return node;
}

} // namespace mosaica
