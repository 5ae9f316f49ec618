/*
 * Parses an HTML page with Gumbo and keeps what a frameset view needs. The first FRAMESET directly
 * under the root element becomes a PageNode tree of FRAMESET and FRAME elements with their
 * attributes. The result also keeps the head's title and the other head element names, whether any
 * NOFRAMES holds text, and how the page begins. parseFramesetPage parses in process, while
 * parseFramesetPageInReader meters every parser allocation against a limit and exits the process
 * past it. frameNodeOf then turns the PageNode tree into the FrameNode tree that layout reads.
 */
#include "framepage.h"

#include "export/htmlexport.h"
#include "text/text.h"

#include <algorithm>
#include <cstdlib>
#include <gumbo.h>
#include <malloc.h>
#include <memory>

namespace mosaica {

namespace {

// With freeTree false, the reader leaves the parse tree to process exit instead of freeing it.
struct GumboDeleter
{
    bool freeTree = true;

    void operator()(GumboOutput *output) const
    {
        if (freeTree)
            gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

// What the parser holds in the page reader, which parses one page and exits.
std::size_t s_parserBytes = 0;
// Set by parseFramesetPageInReader before parsing; it is compared against s_parserBytes on every
// allocation.
std::size_t s_parserLimit = 0;

// Counts the usable size malloc really handed out, which can exceed size. Both a failed malloc and
// crossing the limit end the process at once through _Exit with ReaderOutOfMemory, with no
// unwinding.
void *allocateWithinLimit(void *, std::size_t size)
{
    void *memory = std::malloc(size);
    if (!memory)
        std::_Exit(ReaderOutOfMemory);
    s_parserBytes += malloc_usable_size(memory);
    if (s_parserBytes > s_parserLimit)
        std::_Exit(ReaderOutOfMemory);
    return memory;
}

// Subtracts the same usable size that allocateWithinLimit added, so a freed block returns the
// count to its earlier value.
void releaseWithinLimit(void *, void *memory)
{
    s_parserBytes -= malloc_usable_size(memory);
    std::free(memory);
}

std::string_view piece(const GumboStringPiece &p)
{
    return p.data ? std::string_view(p.data, p.length) : std::string_view();
}

// Depth-first over an explicit stack, so deep nesting does not grow the call stack. Children are
// pushed last-first so they pop in document order. Text, whitespace and CDATA are concatenated;
// comments and other nodes add nothing.
std::string textOf(const GumboNode *node)
{
    std::string text;
    std::vector<const GumboNode *> stack {node};
    while (!stack.empty()) {
        const GumboNode *n = stack.back();
        stack.pop_back();
        if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE
            || n->type == GUMBO_NODE_CDATA) {
            text += n->v.text.text;
        } else if (n->type == GUMBO_NODE_ELEMENT) {
            const GumboVector &children = n->v.element.children;
            for (unsigned i = children.length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
        }
    }
    return text;
}

// Empty text counts as blank.
bool isBlankText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isHtmlSpace);
}

// source is the whole UTF-8 page, used to check that an attribute's written value lies inside it.
// elements counts the FRAME and FRAMESET children taken across the whole walk, not per frameset.
struct FramesetWalk
{
    std::string_view source;
    FramesetPage &page;
    int elements = 0;
};

PageNode pageNodeOf(const GumboNode *node, FramesetWalk &walk, int depth)
{
    const GumboElement &element = node->v.element;
    PageNode page;
    page.frameset = element.tag == GUMBO_TAG_FRAMESET;
    const GumboVector &attributes = element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *attr = static_cast<const GumboAttribute *>(attributes.data[i]);
        const std::string_view name = attr->name;
        const std::string_view written = piece(attr->original_value);
        // The third field is whether the value's bytes, as written in the source, are all below
        // 0x80. An attribute with no written value counts as ASCII.
        page.attributes.push_back({std::string(name),
                                   std::string(attr->value),
                                   std::all_of(written.begin(), written.end(), [](char c) {
                                       return static_cast<unsigned char>(c) < 0x80;
                                   })});
        if (!page.frameset && name == "scrolling") {
            const std::string_view raw = piece(attr->original_value);
            const char *after = raw.data() + raw.size();
            const char *end = walk.source.data() + walk.source.size();
            // Reads the two bytes after the written value only when those bytes lie inside the
            // page buffer. A null piece fails the first test.
            page.scrollingBeforeTwoBlanks = raw.data() >= walk.source.data() && after + 2 <= end
                && after[0] == ' ' && after[1] == ' ';
        }
    }
    readLayoutAttributes(page);
    if (!page.frameset)
        return page;
    const GumboVector &children = element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type != GUMBO_NODE_ELEMENT
            || (child->v.element.tag != GUMBO_TAG_FRAMESET
                && child->v.element.tag != GUMBO_TAG_FRAME))
            continue;
        // A FRAMESET nested deeper than MaxFramesetNesting (the outermost is depth 0) is dropped
        // and flagged. FRAME children are kept at any depth, and dropped framesets do not count
        // toward MaxFramesetElements.
        if (child->v.element.tag == GUMBO_TAG_FRAMESET && depth + 1 > MaxFramesetNesting) {
            walk.page.tooDeep = true;
            continue;
        }
        // Counted before recursing, so the limit bounds the PageNodes built. Once it is crossed,
        // the rest of this frameset's children are skipped, and each ancestor loop breaks on its
        // next child.
        if (++walk.elements > MaxFramesetElements) {
            walk.page.tooManyElements = true;
            break;
        }
        page.children.push_back(pageNodeOf(child, walk, depth + 1));
    }
    return page;
}

// True when any NOFRAMES element anywhere holds non-blank text; one with only whitespace does not
// count.
bool hasNoframesContent(const GumboNode *root)
{
    std::vector<const GumboNode *> stack {root};
    while (!stack.empty()) {
        const GumboNode *n = stack.back();
        stack.pop_back();
        if (n->type != GUMBO_NODE_ELEMENT)
            continue;
        if (n->v.element.tag == GUMBO_TAG_NOFRAMES && !isBlankText(textOf(n)))
            return true;
        const GumboVector &children = n->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.push_back(static_cast<const GumboNode *>(children.data[i]));
    }
    return false;
}

// Counts the CRLF pairs right after PageHead: PageHead followed by "\r\n\r\n<frameset" gives 2. A
// lone "\n" stops the count, and a page not starting with PageHead gives 0.
int blankLinesBeforeFrameset(std::string_view text)
{
    constexpr std::string_view Head = PageHead;
    if (text.substr(0, Head.size()) != Head)
        return 0;
    int lines = 0;
    for (auto at = Head.size(); text.substr(at, 2) == "\r\n"; at += 2)
        ++lines;
    return lines;
}

FramesetPage parseWith(std::string_view utf8,
                       GumboOptions options,
                       bool freeTree,
                       MissingFramesetFinder findMissing)
{
    FramesetPage page;
    // The parser would copy its stack of open elements for every error it records.
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, GumboDeleter> output(
        gumbo_parse_with_options(&options, utf8.data(), utf8.size()), GumboDeleter {freeTree});
    // A failed parse, or a root that is no element, yields a default FramesetPage.
    if (!output || !output->root || output->root->type != GUMBO_NODE_ELEMENT)
        return page;

    page.noframes = hasNoframesContent(output->root);
    page.mosaicaEnvelope = utf8.substr(0, PageHead.size()) == PageHead;
    page.blankLinesBeforeFrameset = blankLinesBeforeFrameset(utf8);
    const GumboVector &top = output->root->v.element.children;
    for (unsigned i = 0; i < top.length; ++i) {
        const auto *node = static_cast<const GumboNode *>(top.data[i]);
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        // Only the first top-level FRAMESET is read; any later one is ignored.
        if (node->v.element.tag == GUMBO_TAG_FRAMESET && !page.frameset) {
            FramesetWalk walk {utf8, page};
            page.frameset = pageNodeOf(node, walk, 0);
        } else if (node->v.element.tag == GUMBO_TAG_HEAD) {
            const GumboVector &head = node->v.element.children;
            for (unsigned j = 0; j < head.length; ++j) {
                const auto *child = static_cast<const GumboNode *>(head.data[j]);
                if (child->type != GUMBO_NODE_ELEMENT)
                    continue;
                if (child->v.element.tag == GUMBO_TAG_TITLE)
                    page.title = textOf(child);
                else
                    page.headElements.emplace_back(gumbo_normalized_tagname(child->v.element.tag));
            }
        }
    }
    // The finder runs only when no frameset was found, and is given the whole document node.
    if (!page.frameset && findMissing)
        findMissing(output->document, utf8, page);
    return page;
}

} // namespace

// ROWS, COLS and BORDER are read only for a FRAMESET, and FRAMEBORDER for both kinds. rowsText and
// colsText keep the raw value beside the parsed list.
void readLayoutAttributes(PageNode &node)
{
    for (const auto &[name, value, ascii] : node.attributes) {
        if (node.frameset && name == "rows") {
            node.rows = parseFrameLengths(value);
            node.rowsText = value;
        } else if (node.frameset && name == "cols") {
            node.cols = parseFrameLengths(value);
            node.colsText = value;
        } else if (node.frameset && name == "border") {
            node.border = parseFrameBorderWidth(value);
        } else if (name == "frameborder") {
            node.frameBorder = frameBorderValue(value);
        }
    }
}

// Returns the first attribute with that exact name. The pointer stays valid only while
// node.attributes is left unchanged.
const std::string *PageNode::attribute(std::string_view name) const
{
    for (const auto &attr : attributes) {
        if (attr.name == name)
            return &attr.value;
    }
    return nullptr;
}

FramesetPage parseFramesetPage(std::string_view utf8, MissingFramesetFinder findMissing)
{
    return parseWith(utf8, kGumboDefaultOptions, true, findMissing);
}

// The limit must be stored before the parse, since every Gumbo allocation checks it.
FramesetPage parseFramesetPageInReader(std::string_view utf8,
                                       std::size_t memoryBytes,
                                       MissingFramesetFinder findMissing)
{
    s_parserLimit = memoryBytes;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocateWithinLimit;
    options.deallocator = releaseWithinLimit;
    return parseWith(utf8, options, false, findMissing);
}

FrameNode frameNodeOf(const PageNode &node)
{
    FrameNode frame;
    frame.frameset = node.frameset;
    frame.rows = node.rows;
    frame.cols = node.cols;
    frame.border = node.border;
    frame.frameBorder = node.frameBorder;
    if (const auto *name = node.attribute("name"))
        frame.name = *name;
    if (const auto *src = node.attribute("src"))
        frame.src = *src;
    // numericFrameBorder is set only for a FRAME that has FRAMEBORDER; a FRAMESET uses the
    // HTML-standard reading in frameBorder.
    if (const auto *frameBorder = node.attribute("frameborder"); frameBorder && !node.frameset)
        frame.numericFrameBorder = numericFrameBorder(*frameBorder);
    // NORESIZE counts by its presence alone, whatever its value.
    frame.noResize = node.attribute("noresize") != nullptr;
    if (!node.frameset)
        readFrameAttributes(frame,
                            node.attribute("scrolling"),
                            node.attribute("marginwidth"),
                            node.attribute("marginheight"));
    for (const auto &child : node.children)
        frame.children.push_back(frameNodeOf(child));
    return frame;
}

} // namespace mosaica
