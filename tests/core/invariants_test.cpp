/*
 * Checks that layoutProblem accepts the first worked example and then, for each of fourteen single
 * edits to that example's cells or frameset skeleton, returns exactly one expected message. Every
 * case starts from a fresh copy, applies its damage lambda and compares the whole string, so no
 * case sees another's changes.
 */
#include "model/invariants.h"
#include "support/layouts.h"
#include "support/text.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace mosaica;
using mosaica::testing::joinLines;

namespace {

/** Worked example 1's skeleton (0 | 1 over 2) with line `at` replaced by `line`. */
std::string skeletonWith(std::size_t at, const std::string &line)
{
    // The outer COLS frameset holds placeholder 0 and an inner ROWS frameset holding placeholders
    // 1 and 2, so index 3 is !!1 and index 4 is !!2, the lines the cases below replace.
    std::vector<std::string> lines {"<FRAMESET COLS= ##1>",
                                    "!!0",
                                    "<FRAMESET ROWS= ##21>",
                                    "!!1",
                                    "!!2",
                                    "</FRAMESET>",
                                    "</FRAMESET>"};
    // An index past the end leaves the skeleton as it is, so the result equals the undamaged
    // example's skeleton.
    if (at < lines.size())
        lines[at] = line;
    return joinLines(lines);
}

} // namespace

// The judge behind the editing tests and the editing fuzzer: each damage is named exactly.
TEST(LayoutProblem, NamesEveryKindOfDamage)
{
    // Each case pairs a trace label with a mutation and the exact message layoutProblem must give
    // after it.
    struct Case
    {
        const char *name;
        std::function<void(Document &)> damage;
        std::string problem;
    };
    const Case cases[] = {
        {"lastCell beyond the model",
         [](Document &d) { d.lastCell = MaxCells; },
         "lastCell out of range"},
        {"negative height",
         [](Document &d) { d.Thecell[2].Height = -1; },
         "cell 2 has a negative size"},
        {"overlap",
         [](Document &d) {
             // Shifting cell 1's left edge 100 twips left while widening it by 100 keeps its right
             // edge in place but pushes it into cell 0, so an overlap is reported rather than a
             // gap.
             d.Thecell[1].Left -= 100;
             d.Thecell[1].Width += 100;
         },
         "cells 0 and 1 overlap"},
        {"gap",
         [](Document &d) { d.Thecell[2].Height -= 15; },
         "the cells leave a gap in their bounding rectangle"},
        {"duplicate code, written differently",
         [](Document &d) { d.Thecell[2].Tag = "021"; },
         "the code 021 is not unique"},
        {"lost placeholder",
         [](Document &d) { d.framesetSkeleton = skeletonWith(3, "!!2"); },
         "cell 1 has 0 placeholders"},
        {"doubled placeholder",
         [](Document &d) { d.framesetSkeleton = skeletonWith(4, "!!1"); },
         "cell 1 has 2 placeholders"},
        {"placeholder of a cell that does not exist",
         [](Document &d) { d.framesetSkeleton = skeletonWith(4, "!!3"); },
         "a stray placeholder !!3"},
        {"placeholder with a leading zero",
         [](Document &d) { d.framesetSkeleton = skeletonWith(4, "!!02"); },
         "a stray placeholder !!02"},
        {"placeholder in an unsplit layout",
         [](Document &d) {
             // Replacing the whole document with the started one gives an unsplit layout, where
             // any placeholder is reported, even one naming cell 0.
             d = mosaica::testing::startedDocument();
             d.framesetSkeleton = joinLines({"<FRAMESET COLS= ##1>", "!!0", "!!0", "</FRAMESET>"});
         },
         "a placeholder in an unsplit layout"},
        {"unclosed frameset",
         [](Document &d) { d.framesetSkeleton.resize(d.framesetSkeleton.rfind("\r\n")); },
         "an unclosed frameset"},
        {"frameset with one child",
         [](Document &d) { d.framesetSkeleton = skeletonWith(4, "</FRAMESET>"); },
         "a frameset without two children"},
        {"text after the outermost frameset",
         [](Document &d) { d.framesetSkeleton += "\r\n</FRAMESET>"; },
         "text after the outermost frameset"},
        {"foreign line",
         [](Document &d) { d.framesetSkeleton = skeletonWith(1, "<FRAME>"); },
         "an unexpected skeleton line <FRAME>"},
    };
    // The undamaged example must pass first, or a case's message could come from the base document
    // instead of its damage.
    ASSERT_EQ(layoutProblem(mosaica::testing::workedExampleOne()), "");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy per case keeps one damage from leaking into the next.
        Document doc = mosaica::testing::workedExampleOne();
        c.damage(doc);
        EXPECT_EQ(layoutProblem(doc), c.problem);
    }
}
