/*
 * Checks an imported design by writing its page out again, parsing that page back and laying out
 * both frame trees at the design's own window size and at the eight sizes in CheckedViewports. It
 * keeps the worst edge distance and the first window size that reaches it. It also records the
 * border that appears where the page had none. checkImport produces an ImportCheck, and
 * reportCheck turns it into report lines, marking the import approximated when frames move.
 */
#include "importcheck.h"

#include "export/htmlexport.h"
#include "import/importreport.h"
#include "import/importshape.h"

#include <algorithm>
#include <array>
#include <limits>

namespace mosaica {

namespace {

// The window sizes, besides the design's own, at which an import is checked against the page.
constexpr std::array<std::array<int, 2>, 8> CheckedViewports {{{640, 480},
                                                               {800, 600},
                                                               {1024, 768},
                                                               {1280, 1024},
                                                               {1920, 1080},
                                                               {333, 217},
                                                               {97, 61},
                                                               {160, 120}}};

} // namespace

ImportCheck checkImport(const Document &design,
                        const PageNode &outermost,
                        const std::vector<int> &order,
                        int width,
                        int height)
{
    // The page is built on a copy because design is const; the copy's htmlText is what gets parsed
    // back.
    Document built = design;
    BuildHtmlDocument(built);
    const FramesetPage written = parseFramesetPage(built.htmlText, nullptr);
    const FrameNode original = frameNodeOf(outermost);
    // A written page without a frameset yields an empty layout, so largestDeviation returns
    // INT_MAX whenever order is not empty.
    const std::optional<FrameNode> writtenFrames = written.frameset
        ? std::optional<FrameNode>(frameNodeOf(*written.frameset))
        : std::nullopt;

    ImportCheck check;
    // The design's own size comes first; because only a strictly larger deviation replaces the
    // recorded one, a tie never moves width and height away from it.
    std::vector<std::array<int, 2>> viewports {{width, height}};
    viewports.insert(viewports.end(), CheckedViewports.begin(), CheckedViewports.end());
    for (const auto &[w, h] : viewports) {
        const auto before = layoutFrames(original, w, h);
        std::vector<FrameRect> expected;
        expected.reserve(order.size());
        // expected[k] is the original's rect for page frame order[k], lined up with frame k of the
        // written layout; every entry of order must be a valid index into before.
        for (const int i : order)
            expected.push_back(before[static_cast<std::size_t>(i)]);
        const auto after
            = writtenFrames ? layoutFrames(*writtenFrames, w, h) : std::vector<FrameRect> {};
        // With no deviation at any size, width and height stay 0.
        if (const int deviation = largestDeviation(expected, after); deviation > check.deviation) {
            check.deviation = deviation;
            check.width = w;
            check.height = h;
        }
    }
    // Only when the original's outermost frameset draws no border but the written one does.
    if (written.frameset && !written.frameset->children.empty() && bordersBetween(outermost) == 0
        && bordersBetween(*written.frameset) > 0) {
        check.newBorder = bordersBetween(*written.frameset);
        // The frames of the written first child lie before the border, and order runs in
        // written-frame order. Numbers are 1-based page positions: order {2,0,1} with a one-frame
        // first child gives beforeBorder {3} and afterBorder {1,2}.
        const auto firstHalf
            = static_cast<std::size_t>(framesIn(written.frameset->children.front()));
        for (std::size_t i = 0; i < order.size(); ++i)
            (i < firstHalf ? check.beforeBorder : check.afterBorder).push_back(order[i] + 1);
    }
    return check;
}

int largestDeviation(const std::vector<FrameRect> &a, const std::vector<FrameRect> &b)
{
    // Layouts with different frame counts cannot be matched frame by frame.
    if (a.size() != b.size())
        return std::numeric_limits<int>::max();
    // Working in long long keeps left+width from overflowing int; the result is clamped back to
    // int on return.
    long long worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto diff = [](long long x, long long y) {
            return x > y ? x - y : y - x;
        };
        // All four edges are compared. Example: left 0 and width 100 against left 2 and width 95
        // gives a left diff of 2 and a right diff of |100-97| = 3, so 3.
        worst = std::max({worst,
                          diff(a[i].left, b[i].left),
                          diff(a[i].top, b[i].top),
                          diff(static_cast<long long>(a[i].left) + a[i].width,
                               static_cast<long long>(b[i].left) + b[i].width),
                          diff(static_cast<long long>(a[i].top) + a[i].height,
                               static_cast<long long>(b[i].top) + b[i].height)});
    }
    return static_cast<int>(std::min<long long>(worst, std::numeric_limits<int>::max()));
}

int bordersBetween(const PageNode &frameset)
{
    // An absent FRAMEBORDER counts as on; an explicit off means no border whatever BORDER says.
    if (!frameset.frameBorder.value_or(true))
        return 0;
    // BORDER=0 stays 0, and any other value is at least 1, so a negative BORDER gives 1.
    if (frameset.border)
        return *frameset.border == 0 ? 0 : std::max(*frameset.border, 1);
    return DefaultFrameBorder;
}

void reportCheck(const ImportCheck &check,
                 const PageNode &outermost,
                 int frames,
                 ImportResult &result)
{
    std::vector<std::string> &report = result.report;
    // newBorder is non-zero only when checkImport found a written border where the original had
    // none.
    if (check.newBorder > 0)
        report.emplace_back("The page has no borders between its frames, but the page Mosaica "
                            "writes gives its outermost frameset a fixed size, which carries no "
                            "BORDER: a "
                            + std::to_string(check.newBorder) + "-pixel border now separates "
                            + framesListedForReport(check.beforeBorder) + " from "
                            + framesListedForReport(check.afterBorder) + ".");
    // A single frame is reported instead of any deviation line, even when frames moved.
    if (frames == 1) {
        result.approximated = true;
        report.emplace_back("The frameset holds a single frame. The design keeps its SRC and "
                            "NAME, but the page Mosaica writes for a design of one cell has no "
                            "frameset: browsers will show no frame at all, not even this one.");
    } else if (check.deviation > 0) {
        result.approximated = true;
        // The 6-versus-5 note is added only when no frameset gives BORDER and frame borders are
        // on. It goes just before the deviation line.
        if (framesetBorders(outermost).empty() && outermost.frameBorder.value_or(true))
            report.emplace_back("The page gives its framesets no BORDER, so browsers draw them "
                                "6 pixels wide; the page Mosaica writes has BORDER=5.");
        report.emplace_back("Frame sizes could only be approximated: frames lie up to "
                            + countedForReport(check.deviation, "pixel")
                            + " from where browsers put the original's. That is the most at any of "
                              "the browser window sizes checked, and it is reached at "
                            + std::to_string(check.width) + " x " + std::to_string(check.height)
                            + " pixels.");
    }
}

} // namespace mosaica
