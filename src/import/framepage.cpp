/*
 * Reads a UTF-8 page with the Gumbo HTML parser into the frameset tree an import works from. A
 * quick scan counts start tags first, and a page with too many is never parsed. Otherwise the
 * first FRAMESET among the root element's children becomes a PageNode tree of its FRAMESET and
 * FRAME descendants, and HEAD yields the title and the names of its other elements. A walk of the
 * whole tree finds NOFRAMES content, and the page's first bytes decide whether it begins as
 * Mosaica's pages do and how many blank lines follow. frameNodeOf turns the tree into the form the
 * frame layout reads.
 */
#include "framepage.h"

#include "text/text.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <memory>

namespace mosaica {

namespace {

std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    // A needle longer than the rest of the text finds nothing.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (equalsIgnoringAsciiCase(text.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

// Counts the start tags outside comments and raw text, up to the limit. The parser's time grows
// with the square of the nesting depth, and the depth never exceeds the number of tags by much.
bool hasTooManyTags(std::string_view text)
{
    static constexpr std::array<std::string_view, 9> RawText {
        "script", "style", "noframes", "textarea", "title", "xmp", "iframe", "noembed", "noscript"};
    int tags = 0;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        // An unclosed comment runs to the page's end, so the count stops there with false.
        if (text.substr(at, 4) == "<!--") {
            const auto end = text.find("-->", at + 4);
            if (end == std::string_view::npos)
                return false;
            at = end + 3;
            continue;
        }
        ++at;
        // Only '<' followed by an ASCII letter counts, so end tags, '<!' declarations and a lone
        // '<' are passed over.
        if (at >= text.size() || !isAsciiLetter(text[at]))
            continue;
        if (++tags > MaxPageTags)
            return true;
        auto nameEnd = at;
        while (nameEnd < text.size() && !isHtmlSpace(text[nameEnd]) && text[nameEnd] != '>'
               && text[nameEnd] != '/')
            ++nameEnd;
        const auto name = text.substr(at, nameEnd - at);
        for (const auto raw : RawText) {
            if (equalsIgnoringAsciiCase(name, raw)) {
                // A raw-text element holds no tags, so the scan jumps to its closing "</name", or
                // past the page's end when there is none; it resumes after that "</".
                const auto close = findNoCase(text, std::string("</") + std::string(raw), nameEnd);
                at = close == std::string_view::npos ? text.size() : close + 2;
                break;
            }
        }
    }
    return false;
}

struct GumboDeleter
{
    void operator()(GumboOutput *output) const
    {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

std::string_view piece(const GumboStringPiece &p)
{
    return p.data ? std::string_view(p.data, p.length) : std::string_view();
}

std::optional<bool> frameBorderOf(std::string_view value)
{
    // No trimming is done: ' yes' or '2' gives nothing.
    if (equalsIgnoringAsciiCase(value, "yes") || value == "1")
        return true;
    if (equalsIgnoringAsciiCase(value, "no") || value == "0")
        return false;
    return std::nullopt;
}

std::string textOf(const GumboNode *node)
{
    std::string text;
    // An explicit stack is used instead of recursion; children are pushed last first, so text is
    // joined in page order.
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

bool isBlankText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isHtmlSpace);
}

PageNode pageNodeOf(const GumboNode *node, std::string_view source)
{
    const GumboElement &element = node->v.element;
    PageNode page;
    page.frameset = element.tag == GUMBO_TAG_FRAMESET;
    const GumboVector &attributes = element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *attr = static_cast<const GumboAttribute *>(attributes.data[i]);
        const std::string_view name = attr->name;
        const std::string_view value = attr->value;
        // Tested on the bytes as written, before references are resolved, so a character written
        // as a reference still counts as ASCII.
        const std::string_view written = piece(attr->original_value);
        page.attributes.push_back({std::string(name),
                                   std::string(value),
                                   std::all_of(written.begin(), written.end(), [](char c) {
                                       return static_cast<unsigned char>(c) < 0x80;
                                   })});
        if (page.frameset && name == "rows") {
            page.rows = parseFrameLengths(value);
            page.rowsText = std::string(value);
        } else if (page.frameset && name == "cols") {
            page.cols = parseFrameLengths(value);
            page.colsText = std::string(value);
        } else if (page.frameset && name == "border") {
            page.border = parseFrameBorderWidth(value);
        } else if (name == "frameborder") {
            page.frameBorder = frameBorderOf(value);
        } else if (!page.frameset && name == "scrolling") {
            const std::string_view raw = piece(attr->original_value);
            const char *after = raw.data() + raw.size();
            const char *end = source.data() + source.size();
            // The written value must point into the source with at least two bytes after it, both
            // spaces; a value not from the source gives false.
            page.scrollingBeforeTwoBlanks = raw.data() >= source.data() && after + 2 <= end
                && after[0] == ' ' && after[1] == ' ';
        }
    }
    if (!page.frameset)
        return page;
    const GumboVector &children = element.children;
    // Only FRAMESET and FRAME element children are kept, in order; a FRAME has already returned
    // above with none.
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT
            && (child->v.element.tag == GUMBO_TAG_FRAMESET
                || child->v.element.tag == GUMBO_TAG_FRAME))
            page.children.push_back(pageNodeOf(child, source));
    }
    return page;
}

bool hasNoframesContent(const GumboNode *root)
{
    std::vector<const GumboNode *> stack {root};
    while (!stack.empty()) {
        const GumboNode *n = stack.back();
        stack.pop_back();
        if (n->type != GUMBO_NODE_ELEMENT)
            continue;
        // An empty or whitespace-only NOFRAMES does not count; the first one with text ends the
        // walk.
        if (n->v.element.tag == GUMBO_TAG_NOFRAMES && !isBlankText(textOf(n)))
            return true;
        const GumboVector &children = n->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.push_back(static_cast<const GumboNode *>(children.data[i]));
    }
    return false;
}

constexpr std::string_view MosaicaHead = "<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n";

int blankLinesBeforeFrameset(std::string_view text)
{
    constexpr std::string_view Head = MosaicaHead;
    if (text.substr(0, Head.size()) != Head)
        return 0;
    int lines = 0;
    // Each CR LF right after the head is one line: the head, two CR LF and <FRAMESET give 2, and a
    // page not beginning with the exact head gives 0.
    for (auto at = Head.size(); text.substr(at, 2) == "\r\n"; at += 2)
        ++lines;
    return lines;
}

} // namespace

// The first attribute with exactly this name, which must be lower case as stored; the pointer
// lives as long as the node's list is unchanged.
const std::string *PageNode::attribute(std::string_view name) const
{
    for (const auto &attr : attributes) {
        if (attr.name == name)
            return &attr.value;
    }
    return nullptr;
}

FramesetPage parseFramesetPage(std::string_view utf8)
{
    FramesetPage page;
    // Such a page comes back with only tooManyElements set.
    if (hasTooManyTags(utf8)) {
        page.tooManyElements = true;
        return page;
    }
    GumboOptions options = kGumboDefaultOptions;
    // The parser would copy its stack of open elements for every error it records.
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, GumboDeleter> output(
        gumbo_parse_with_options(&options, utf8.data(), utf8.size()));
    // A failed parse gives a page with no frameset.
    if (!output || !output->root || output->root->type != GUMBO_NODE_ELEMENT)
        return page;

    page.noframes = hasNoframesContent(output->root);
    page.mosaicaEnvelope = utf8.substr(0, MosaicaHead.size()) == MosaicaHead;
    page.blankLinesBeforeFrameset = blankLinesBeforeFrameset(utf8);
    // Only the root's direct children are searched, where the parser puts HEAD and a FRAMESET it
    // shows; the first FRAMESET wins.
    const GumboVector &top = output->root->v.element.children;
    for (unsigned i = 0; i < top.length; ++i) {
        const auto *node = static_cast<const GumboNode *>(top.data[i]);
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        if (node->v.element.tag == GUMBO_TAG_FRAMESET && !page.frameset) {
            page.frameset = pageNodeOf(node, utf8);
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
    return page;
}

FrameNode frameNodeOf(const PageNode &node)
{
    // NORESIZE counts by its presence, whatever its value; children are converted recursively, in
    // order.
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
    frame.noResize = node.attribute("noresize") != nullptr;
    for (const auto &child : node.children)
        frame.children.push_back(frameNodeOf(child));
    return frame;
}

} // namespace mosaica
