#pragma once

#include "layout/framelayout.h"
#include "model/document.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mosaica {

/**
 * A FRAMESET or FRAME as FrameNode holds it, with its lists as spans and its texts as views of
 * storage kept elsewhere, so that a whole tree takes a few allocations instead of several a node.
 */
struct FrameView
{
    bool frameset = false;
    std::span<const FrameLength> rows;
    std::span<const FrameLength> cols;
    std::optional<int> border;
    std::optional<bool> frameBorder;
    std::optional<bool> numericFrameBorder;
    std::string_view name;
    std::string_view src;
    bool noResize = false;
    std::string_view scrolling;
    std::optional<int> marginWidth;
    std::optional<int> marginHeight;
    std::span<const FrameView> children;
};

/**
 * Storage for runs of values that never moves what it holds, so spans of the runs stay valid
 * while more are added: a run takes the rest of the current block, or a new block.
 */
template<typename T, std::size_t BlockSize> class RunStore
{
public:
    /** Room for count values, for the caller to fill, that stays where it is. */
    std::span<T> allocate(std::size_t count)
    {
        if (count == 0)
            return {};
        if (count > m_capacity - m_used) {
            m_capacity = std::max(count, BlockSize);
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(m_capacity));
            m_used = 0;
        }
        const std::span<T> run(m_blocks.back().get() + m_used, count);
        m_used += count;
        return run;
    }

    /** A copy of values that stays where it is. */
    std::span<const T> append(std::span<const T> values)
    {
        const std::span<T> run = allocate(values.size());
        std::copy(values.begin(), values.end(), run.begin());
        return run;
    }

    /** A copy of text that stays where it is. */
    std::string_view appendText(std::string_view text) requires std::is_same_v<T, char>
    {
        const std::span<const char> run = append(std::span<const char>(text));
        return {run.data(), run.size()};
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

using ChildrenStore = RunStore<FrameView, 128>;
using LengthStore = RunStore<FrameLength, 256>;
using TextStore = RunStore<char, 1024>;

/** A tree of FrameViews together with the storage its spans and views point into. */
class FrameViewTree
{
public:
    /** The outermost node; one that is no frameset when the page has none. */
    const FrameView &root() const { return m_root; }

    /** The number of nodes, the root's included. */
    std::size_t size() const { return m_size; }

    /** The tree of outermost; its texts and lists stay in outermost, which must outlive it. */
    static FrameViewTree of(const FrameNode &outermost);

    /** The tree frameTreeOfSkeleton gives, with storage of its own. */
    static std::optional<FrameViewTree> ofSkeleton(const Document &doc);

private:
    FrameView m_root;
    std::size_t m_size = 1;
    ChildrenStore m_children; ///< each frameset's children, together
    LengthStore m_lengths;
    TextStore m_texts; ///< the values that no other storage holds
};

/** The FrameNode a view describes. */
FrameNode frameNodeOf(const FrameView &view);

} // namespace mosaica
