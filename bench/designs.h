#pragma once

// What the benchmarks work on: the largest design the editor makes, and a desktop that answers
// every question at once.
#include "model/desktop.h"
#include "model/document.h"
#include "model/split.h"

#include <string>

namespace mosaica::bench {

class SilentDesktop : public Desktop
{
public:
    MessageAnswer
    messageBox(const std::string &, MessageButtons, MessageIcon, const std::string &) override
    {
        return MessageAnswer::Yes;
    }
    void beep() override { }
    void processEvents() override { }
    std::optional<std::string> fileDialog(const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    void setScreenPointer(PointerShape) override { }
    void showProperties() override { }
    void hideProperties() override { }
    void openUrl(const std::string &) override { }
};

/** 51 cells, made by splitting the largest cell, rows and columns in turn, each with a URL. */
inline Document fullDesign()
{
    Document doc;
    startUp(doc, 1'000'000, 1'000'000, 15, 15);
    SilentDesktop desktop;
    while (doc.lastCell < MaxCells - 1) {
        int widest = 0;
        for (int i = 1; i <= doc.lastCell; ++i)
            if (doc.Thecell[i].Width * doc.Thecell[i].Height
                > doc.Thecell[widest].Width * doc.Thecell[widest].Height)
                widest = i;
        doc.selectedCell = widest;
        SplitCell(doc, desktop, doc.lastCell % 2 ? RowSplit : ColumnSplit);
        doc.CellAttributes[doc.lastCell][SlotUrl] = "page " + std::to_string(doc.lastCell) + ".htm";
    }
    return doc;
}

} // namespace mosaica::bench
