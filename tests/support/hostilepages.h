#pragma once

// The pages that cost an HTML parser the most, each built as it was first found; the tests and
// the benchmarks build them here instead of keeping megabytes of them.
#include <string>
#include <string_view>

namespace mosaica::testing {

inline std::string repeated(std::string_view piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

/** Objects nested deeper than a tree freed by recursion survives (after an empty comment). */
inline std::string nestedObjects(int depth, std::string_view prefix = "<html><body><!-->")
{
    return std::string(prefix) + repeated("<object>", depth);
}

/** DIV elements nested: the parser's time grows with the square of the depth. */
inline std::string nestedDivs(int depth)
{
    return repeated("<div>", depth);
}

/** A frame with many attributes: the parser's time grows with the square of their number. */
inline std::string frameWithAttributes(int count)
{
    std::string page = "<frameset cols=\"*,*\"><frame";
    for (int i = 0; i < count; ++i)
        page += " a" + std::to_string(i) + "=x";
    return page + "><frame></frameset>";
}

/**
 * Formatting elements that differ in one attribute, then blocks that each rebuild all of them:
 * the parser's memory grows with the square of the count (2400 took 2.1 GB).
 */
inline std::string reconstructedFormatting(int count)
{
    std::string page = "<div>";
    for (int i = 0; i < count; ++i)
        page += "<b id=i" + std::to_string(i) + ">";
    return page + "</div>" + repeated("<div>x</div>", count);
}

/** A page of two frames whose NOFRAMES content is a long text of paragraphs. */
inline std::string longShallowPage(int paragraphs)
{
    return "<html><frameset cols=\"30%,*\"><frame src=menu.htm><frame src=main.htm>"
           "<noframes><body>"
        + repeated("<p>A paragraph for a browser without frames.</p>\n", paragraphs)
        + "</body></noframes></frameset></html>";
}

/** Two frames in a frameset whose ROWS and COLS have many entries each. */
inline std::string sparseGrid(int entries)
{
    const std::string list = repeated("*,", entries);
    return "<frameset rows=\"" + list + "\" cols=\"" + list + "\"><frame><frame></frameset>";
}

/** A long ordinary page without frames: links, each an element with an attribute. */
inline std::string pageOfLinks(int links)
{
    return "<html><body>" + repeated("<a href=x>y</a> ", links);
}

/** A frameset of many columns, each a frame. */
inline std::string manyFrames(int frames)
{
    return "<frameset cols=\"" + repeated("*,", frames) + "\">" + repeated("<frame>", frames)
        + "</frameset>";
}

} // namespace mosaica::testing
