#pragma once

#include "import/importshape.h"
#include "import/pagetext.h"
#include "layout/framepage.h"
#include "model/document.h"
#include "model/split.h"
#include "support/layouts.h"

#include <string>

namespace mosaica::testing {

/** A page read as the import reads it, its outermost frameset's splits made in a reset design. */
struct SplitPage
{
    PageText text;
    FramesetPage page;
    ImportShape shape;
    Document doc;
    bool split = false; ///< splitIntoCells made every split
};

/** The import's first stages on a page that has a frameset: decoded, read, shaped and split. */
inline SplitPage splitPage(const std::string &html)
{
    SplitPage result;
    result.text = decodePage(html);
    result.page = parseFramesetPage(result.text.utf8, nullptr);
    result.shape = shapeOfFrameset(*result.page.frameset);
    result.doc = startedDocument();
    ResetLayout(result.doc);
    result.split = splitIntoCells(result.doc, result.shape);
    return result;
}

} // namespace mosaica::testing
