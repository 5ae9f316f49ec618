#include "missingframeset.h"

#include "importreport.h"
#include "text/text.h"

#include <algorithm>
#include <gumbo.h>
#include <utility>
#include <vector>

namespace mosaica {

namespace {

using Span = std::pair<std::size_t, std::size_t>; ///< source offsets [first, second)

const GumboVector *childrenOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

// Calls visit(node) for the node and everything in it, in the order of the source.
template<typename Visit> void forEachNode(const GumboNode *root, Visit &&visit)
{
    std::vector<const GumboNode *> stack {root};
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        if (!visit(node))
            return;
        if (const GumboVector *children = childrenOf(node)) {
            for (unsigned i = children->length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(children->data[i - 1]));
        }
    }
}

// Where a tag named name (in lower case) begins in text at or after from, outside every span;
// npos if nowhere.
std::size_t tagOutside(std::string_view text,
                       std::string_view name,
                       const std::vector<Span> &spans,
                       std::size_t from = 0)
{
    for (std::size_t at = text.find('<', from); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        const std::size_t end = at + 1 + name.size();
        if (end > text.size() || !equalsIgnoringAsciiCase(text.substr(at + 1, name.size()), name)
            || (end < text.size() && !isHtmlSpace(text[end]) && text[end] != '>'
                && text[end] != '/'))
            continue;
        // The last span that begins at or before the tag is the only one that can hold it, as
        // spans of nodes within one another were merged away.
        const auto after = std::upper_bound(spans.begin(), spans.end(), Span {at, SIZE_MAX});
        if (after == spans.begin() || std::prev(after)->second <= at)
            return at;
    }
    return std::string_view::npos;
}

bool containsNoCase(std::string_view text, std::string_view lowerNeedle)
{
    if (text.size() < lowerNeedle.size())
        return false;
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
        if (equalsIgnoringAsciiCase(text.substr(i, lowerNeedle.size()), lowerNeedle))
            return true;
    }
    return false;
}

// The marks of the templates a server fills in: ASP and JSP, PHP, Jinja and Django, FreeMarker,
// Template Toolkit.
bool looksLikeServerCode(std::string_view text)
{
    for (const std::string_view mark : {"<%", "%>", "<?", "?>", "{%", "{{", "<#", "[%"}) {
        if (text.find(mark) != std::string_view::npos)
            return true;
    }
    return false;
}

// Elements after which browsers no longer replace the body by a frameset.
bool endsFramesetChance(const GumboNode *node)
{
    switch (node->v.element.tag) {
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_MARQUEE:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_WBR:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_SELECT:
        return true;
    case GUMBO_TAG_INPUT: {
        const GumboAttribute *type = gumbo_get_attribute(&node->v.element.attributes, "type");
        return !type || !equalsIgnoringAsciiCase(trimHtmlSpaces(type->value), "hidden");
    }
    case GUMBO_TAG_BODY:
        // A BODY tag written in the page, not one the parser supplied.
        return node->v.element.original_tag.length > 0;
    default:
        return false;
    }
}

// Elements whose text browsers do not show as text of the page.
bool holdsRawText(const GumboNode *node)
{
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return false;
    switch (node->v.element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_TEMPLATE:
        return true;
    default:
        return false;
    }
}

// Elements whose text the parser reads as text to their end tag, tags included.
bool holdsUnparsedText(const GumboNode *node)
{
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return false;
    switch (node->v.element.tag) {
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return holdsRawText(node);
    }
}

// Every stretch of the source that is no tag of its own: tags with their attributes, comments,
// and the texts of scripts and the like, with the spans inside others merged away.
std::vector<Span> spansOfNodes(const GumboNode *root, const char *base, std::size_t size)
{
    std::vector<Span> spans;
    const auto add = [&](const GumboStringPiece &piece) {
        if (piece.data && piece.data >= base && piece.data + piece.length <= base + size
            && piece.length > 0) {
            const auto first = static_cast<std::size_t>(piece.data - base);
            spans.emplace_back(first, first + piece.length);
        }
    };
    forEachNode(root, [&](const GumboNode *node) {
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
            add(node->v.element.original_tag);
            add(node->v.element.original_end_tag);
        } else if (node->type == GUMBO_NODE_COMMENT || node->type == GUMBO_NODE_CDATA
                   || holdsUnparsedText(node->parent)) {
            // An ordinary text's span reaches over the tags the parser passed over after it.
            add(node->v.text.original_text);
        }
        return true;
    });
    std::sort(spans.begin(), spans.end());
    std::vector<Span> merged;
    for (const Span &span : spans) {
        if (!merged.empty() && span.first < merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

} // namespace

void findMissingFrameset(const GumboInternalNode *document,
                         std::string_view source,
                         FramesetPage &page)
{
    // The spans cost memory in the order of the page's nodes: only a page that writes the tag
    // somewhere needs them.
    std::size_t frameset = tagOutside(source, "frameset", {});
    if (frameset != std::string_view::npos) {
        const std::vector<Span> spans = spansOfNodes(document, source.data(), source.size());
        frameset = tagOutside(source, "frameset", spans, frameset);
    }
    page.missing = MissingFrameset::AfterBodyContent;
    if (frameset == std::string_view::npos) {
        const GumboNode *script = nullptr;
        forEachNode(document, [&](const GumboNode *node) {
            if (node->type == GUMBO_NODE_TEXT && node->parent
                && node->parent->type == GUMBO_NODE_ELEMENT
                && node->parent->v.element.tag == GUMBO_TAG_SCRIPT
                && containsNoCase(node->v.text.text, "<frameset")
                && containsNoCase(node->v.text.text, ".write"))
                script = node->parent;
            return !script;
        });
        if (!script) {
            page.missing = MissingFrameset::NotWritten;
            return;
        }
        // What a script writes comes where the script stands, and is dropped as a FRAMESET tag
        // there would be.
        page.missing = MissingFrameset::WrittenByScript;
        frameset = script->v.element.start_pos.offset;
    }

    // The first content of the body before the frameset after which browsers keep the body.
    const GumboNode *body = nullptr;
    forEachNode(document, [&](const GumboNode *node) {
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
            body = node;
        return !body;
    });
    if (!body)
        return;
    const std::size_t html = tagOutside(source, "html", {});
    forEachNode(body, [&](const GumboNode *node) {
        if (node->type == GUMBO_NODE_TEXT && !holdsRawText(node->parent)) {
            const std::size_t at = node->v.text.start_pos.offset;
            if (at >= frameset)
                return true;
            std::string_view text = trimHtmlSpaces(node->v.text.text);
            text = text.substr(0, text.find_first_of("\r\n"));
            page.missingCause = "the text " + quotedForReport(text);
            page.missing = at < html && looksLikeServerCode(node->v.text.text)
                ? MissingFrameset::AfterServerCode
                : MissingFrameset::AfterBodyContent;
            return false;
        }
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.start_pos.offset < frameset
            && endsFramesetChance(node)) {
            const std::string name = asciiUpperCase(gumbo_normalized_tagname(node->v.element.tag));
            const bool vowel
                = std::string_view("AEIOU").find(name.front()) != std::string_view::npos;
            page.missingCause = node->v.element.tag == GUMBO_TAG_BODY
                ? std::string("a BODY tag")
                : (vowel ? "an " : "a ") + name + " element";
            page.missing = MissingFrameset::AfterBodyContent;
            return false;
        }
        return true;
    });
}

} // namespace mosaica
