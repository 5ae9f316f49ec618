/*
 * Drives the frame Properties dialog through free functions over a Document, a FakeDesktop and a
 * PropertiesControls form. createPropertiesControls sets up the lists, and fillPropertiesControls
 * copies the selected cell's attribute slots into the form. The click, select and type handlers
 * change the form and sometimes the cell's scroll-bar marker, and savePropertiesControls writes
 * the form back into the slots and marks the design changed. Filling raises doc.propsLoading while
 * it runs, so a click handler fired meanwhile does nothing. Further tests cover entryAcceptsEdit,
 * which filters typing in each box, and browseForUrl, which fills the URL box from a file dialog.
 */
#include "model/desktop.h"
#include "model/propertiescontrols.h"
#include "support/fakedesktop.h"
#include "support/layouts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mosaica;
using mosaica::testing::FakeDesktop;

namespace {

// The dialog over a layout of cell 0 (left, 4357 twips wide) beside cells 1 (top right) and 2
// (bottom right), as worked out by a column split and a row split.
class PropertiesDialog : public ::testing::Test
{
protected:
    // Each test starts from the same three-cell layout; SetUp then clears dirty and the recorded
    // desktop calls, so that only the dialog's own effects are seen.
    Document doc = mosaica::testing::workedExampleOne();
    FakeDesktop desktop;
    PropertiesControls form;

    void SetUp() override
    {
        doc.dirty = 0;
        desktop.calls.clear();
        createPropertiesControls(doc, desktop, form);
    }

    // The form is filled for doc.selectedCell, so the cell must be chosen before filling.
    void show(int cell)
    {
        doc.selectedCell = cell;
        fillPropertiesControls(doc, desktop, form);
    }

    // The box is set before its handler runs, as a user's click would set it, because the handler
    // reads the new state from the form.
    void checkFixedWidth(bool checked)
    {
        form.FixedWidth = checked;
        clickFixedWidth(doc, form);
    }
};

} // namespace

TEST_F(PropertiesDialog, CreationSelectsTheFirstEntries)
{
    EXPECT_EQ(form.Combo1, 0);
    EXPECT_EQ(form.Combo1Text, "Auto");
    EXPECT_EQ(form.Combo2, 0);
    EXPECT_EQ(form.Combo2Text, "3D Border");
    EXPECT_EQ(doc.propsLoading, 0);
    EXPECT_TRUE(desktop.calls.empty()); // the swallowed selection processes no events
}

TEST_F(PropertiesDialog, UneditedBoxesStoreTheBytesTheyWereFilledWith)
{
    // Stored bytes that are not UTF-8 are shown converted. Saving an untouched box, or a box typed
    // back to the text it showed, writes back the original bytes; only a real edit stores the
    // typed UTF-8. Blanks around a value are dropped on save.
    struct Case
    {
        const char *name;
        std::string stored; ///< slot 0 and slot 1 before the dialog
        std::string shown; ///< what the boxes show
        std::string typed; ///< empty: the box is left as filled
        std::string after; ///< the slots after OK Save
    } cases[] = {
        {"8-bit, untouched", "caf\xe9.htm", "caf\xc3\xa9.htm", "", "caf\xe9.htm"},
        {"8-bit quotes, untouched", "\x93q\x94", "\xe2\x80\x9cq\xe2\x80\x9d", "", "\x93q\x94"},
        {"UTF-8, untouched", "M\xc3\xbcnchen", "M\xc3\xbcnchen", "", "M\xc3\xbcnchen"},
        {"8-bit, edited", "caf\xe9.htm", "caf\xc3\xa9.htm", "caf\xc3\xa9s.htm", "caf\xc3\xa9s.htm"},
        {"8-bit, edited back to the same",
         "caf\xe9.htm",
         "caf\xc3\xa9.htm",
         "caf\xc3\xa9.htm",
         "caf\xe9.htm"},
        {"8-bit with blanks, untouched", " M\xfcnchen ", " M\xc3\xbcnchen ", "", "M\xfcnchen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The box constants index the slots directly, so each box is filled from its own slot of
        // cell 2 and saved back into it.
        for (int box : {UrlBox, NameBox, MarginWidthBox}) {
            doc.CellAttributes[2][box] = c.stored;
        }
        show(2);
        for (int box : {UrlBox, NameBox, MarginWidthBox}) {
            SCOPED_TRACE(box);
            EXPECT_EQ(form.Entrybox[box], c.shown);
            if (!c.typed.empty())
                form.Entrybox[box] = c.typed;
        }
        savePropertiesControls(doc, form);
        for (int box : {UrlBox, NameBox, MarginWidthBox}) {
            SCOPED_TRACE(box);
            EXPECT_EQ(doc.CellAttributes[2][box], c.after);
        }
    }
    // The default name shown for a blank one is stored as shown.
    doc.CellAttributes[2][NameBox] = "  ";
    show(2);
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.CellAttributes[2][NameBox], "Frame3");
}

TEST_F(PropertiesDialog, NeverEditedCellShowsTheDefaults)
{
    // The default name is Frame followed by the cell number plus one: cells 0, 1 and 2 show
    // Frame1, Frame2 and Frame3.
    for (int cell : {0, 1, 2}) {
        SCOPED_TRACE(cell);
        show(cell);
        EXPECT_EQ(form.Entrybox[UrlBox], "");
        EXPECT_EQ(form.Entrybox[NameBox], "Frame" + std::to_string(cell + 1));
        EXPECT_EQ(form.Entrybox[MarginWidthBox], "");
        EXPECT_EQ(form.Entrybox[MarginHeightBox], "");
        EXPECT_FALSE(form.FixedWidth);
        EXPECT_FALSE(form.FixedHeight);
        EXPECT_EQ(form.Label6, "");
        EXPECT_EQ(form.Label7, "");
        EXPECT_FALSE(form.Noresizecheck);
        EXPECT_EQ(form.Combo1Text, "Auto");
        EXPECT_EQ(form.Combo2Text, "3D Border");
        EXPECT_EQ(doc.propsLoading, 0);
    }
    // The width 290 is cell 0's 4357 twips divided by 15 twips per pixel, with the remainder
    // dropped.
    EXPECT_EQ(form.cellSize, "Cell size: 290 x 144");
}

TEST_F(PropertiesDialog, NameOfBlanksGetsTheDefaultButIsNotStored)
{
    // Showing a blank name does not write the default into the slot; a name that has text keeps
    // its surrounding blanks in the box.
    doc.CellAttributes[2][SlotName] = "   ";
    show(2);
    EXPECT_EQ(form.Entrybox[NameBox], "Frame3");
    EXPECT_EQ(doc.CellAttributes[2][SlotName], "   ");
    doc.CellAttributes[2][SlotName] = " main ";
    show(2);
    EXPECT_EQ(form.Entrybox[NameBox], " main ");
}

TEST_F(PropertiesDialog, FillingProcessesEventsOnceWhileGuarded)
{
    std::vector<int> loading;
    // Records doc.propsLoading at each event processing; a single entry of 1 shows that events are
    // processed once, and inside the guard.
    desktop.onProcessEvents = [&] {
        loading.push_back(doc.propsLoading);
    };
    doc.CellAttributes[1][SlotScrolling] = "2";
    show(1);
    EXPECT_EQ(loading, std::vector<int> {1});
    EXPECT_EQ(form.Combo1, 2);
    EXPECT_TRUE(doc.Thescroll[1].Visible); // the stored "No" does not move the marker
    EXPECT_EQ(doc.propsLoading, 0);
}

TEST_F(PropertiesDialog, OkSaveStoresEverySlotAndLeavesTheMarks)
{
    show(1);
    // The four boxes in order are URL, name, margin width and margin height; each value is stored
    // without its surrounding blanks.
    form.Entrybox = {"  news.htm ", " main", " 8 ", "10  "};
    form.Noresizecheck = true;
    // Entry 2 of the scroll-bar list and entry 1 of the border list are stored as their indexes, 2
    // and 1.
    selectScrollBar(doc, desktop, form, 2);
    selectFrameBorder(form, 1);
    savePropertiesControls(doc, form);
    // In order: the trimmed boxes, 0 for each unchecked fixed size, the split marks 1B and 21A, 1
    // for No Resize, then the two list indexes.
    const std::array<std::string, AttributeSlots> expected {
        "news.htm", "main", "8", "10", "0", "0", "1B", "21A", "1", "2", "1"};
    EXPECT_EQ(doc.CellAttributes[1], expected);
    EXPECT_EQ(doc.dirty, 1);
}

TEST_F(PropertiesDialog, OkSaveMarksTheDesignChangedEvenWithNothingChanged)
{
    // Saving with nothing changed still sets dirty, and fills the saved cell's empty slots with
    // what the form showed: the name Frame1, 0 for the unchecked width and 0 for Auto.
    show(0);
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.dirty, 1);
    EXPECT_EQ(doc.CellAttributes[0][SlotName], "Frame1");
    EXPECT_EQ(doc.CellAttributes[0][SlotFixedWidth], "0");
    EXPECT_EQ(doc.CellAttributes[0][SlotScrolling], "0");
    EXPECT_EQ(doc.CellAttributes[2][SlotFixedWidth], ""); // never confirmed
}

TEST_F(PropertiesDialog, FixedWidthTakesThePresentWidthAndKeepsAStoredOne)
{
    // 2250 twips at 15 twips per pixel is 150 pixels, the value that checking the box takes.
    doc.Thecell[0].Width = 2250;
    show(0);
    checkFixedWidth(true);
    EXPECT_EQ(form.Label6, " 150 pixels");
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.CellAttributes[0][SlotFixedWidth], "150");

    // A stored fixed width wins over the present width: after the resize to 3000 twips the box
    // shows checked at 150, and saving keeps 150.
    doc.Thecell[0].Width = 3000; // resized after the width was fixed
    show(0);
    EXPECT_TRUE(form.FixedWidth);
    EXPECT_EQ(form.Label6, " 150 pixels");
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.CellAttributes[0][SlotFixedWidth], "150");

    show(0);
    // Unchecking clears the read-out; checking again takes the present width, 3000 / 15 = 200.
    checkFixedWidth(false);
    EXPECT_EQ(form.Label6, "");
    checkFixedWidth(true);
    EXPECT_EQ(form.Label6, " 200 pixels");
}

TEST_F(PropertiesDialog, FixedHeightUsesTheVerticalRatio)
{
    // The height uses twipsPerPixelY: 2999.5 rounds half to even to 3000, and 3000 / 12 = 250. The
    // cell size read-out changes with it, while the unfixed width is still saved as 0.
    doc.twipsPerPixelY = 12;
    doc.Thecell[1].Height = 2999.5f; // rounds to 3000 first
    show(1);
    form.FixedHeight = true;
    clickFixedHeight(doc, form);
    EXPECT_EQ(form.Label7, " 250 pixels");
    EXPECT_EQ(form.cellSize, "Cell size: 290 x 250");
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.CellAttributes[1][SlotFixedHeight], "250");
    EXPECT_EQ(doc.CellAttributes[1][SlotFixedWidth], "0");
}

TEST_F(PropertiesDialog, StoredSizesAreShownAsStored)
{
    struct Case
    {
        const char *stored;
        bool checked;
        const char *readout;
    };
    // Only the leading number of the stored text counts: empty text, 0 and text without a number
    // leave the box unchecked, while 072 shows as 72 and 150px as 150.
    const Case cases[] = {
        {"", false, ""},
        {"0", false, ""},
        {"abc", false, ""},
        {"072", true, " 72 pixels"},
        {"150px", true, " 150 pixels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        doc.CellAttributes[2][SlotFixedHeight] = c.stored;
        show(2);
        EXPECT_EQ(form.FixedHeight, c.checked);
        EXPECT_EQ(form.Label7, c.readout);
    }
}

TEST_F(PropertiesDialog, FixedSizesNeedTheirSplitMarks)
{
    // The width box is enabled only for a cell with a column mark, and the height box only for a
    // cell with a row mark.
    show(0); // column mark "1A", no row mark
    EXPECT_TRUE(form.FixedWidthEnabled);
    EXPECT_FALSE(form.FixedHeightEnabled);
    show(2); // row mark "21B", no column mark
    EXPECT_FALSE(form.FixedWidthEnabled);
    EXPECT_TRUE(form.FixedHeightEnabled);

    // A disabled box keeps its state and read-out.
    doc.CellAttributes[2][SlotFixedWidth] = "90";
    show(2);
    EXPECT_FALSE(form.FixedWidthEnabled);
    EXPECT_TRUE(form.FixedWidth);
    EXPECT_EQ(form.Label6, " 90 pixels");

    // A started document of one cell has neither mark, so both boxes stay disabled.
    Document single = mosaica::testing::startedDocument();
    PropertiesControls singleForm;
    createPropertiesControls(single, desktop, singleForm);
    fillPropertiesControls(single, desktop, singleForm);
    EXPECT_FALSE(singleForm.FixedWidthEnabled);
    EXPECT_FALSE(singleForm.FixedHeightEnabled);
    EXPECT_EQ(singleForm.Entrybox[NameBox], "Frame1");
}

TEST_F(PropertiesDialog, ClicksWhileFillingDoNothing)
{
    show(0);
    // With the guard nonzero, the click handler returns without setting the read-out.
    doc.propsLoading = 1;
    checkFixedWidth(true);
    EXPECT_EQ(form.Label6, "");
    EXPECT_EQ(doc.propsLoading, 1); // only the Scroll Bar handler clears the guard
}

TEST_F(PropertiesDialog, MarkerFollowsTheScrollBarChoiceAtOnce)
{
    // Choosing No hides the marker at once, before any save.
    show(2);
    const Marker placed = doc.Thescroll[2];
    ASSERT_TRUE(placed.Visible);

    selectScrollBar(doc, desktop, form, 2);
    EXPECT_FALSE(doc.Thescroll[2].Visible);
    EXPECT_EQ(desktop.count("events"), 2); // filling, then the handler

    // From a hidden marker at 0, choosing Yes places it: Left is 4357 + 4358 - 255 = 8460, with
    // Top 2610 and Height 2160.
    doc.Thescroll[2] = Marker {0, 0, 0, false};
    selectScrollBar(doc, desktop, form, 1);
    EXPECT_EQ(doc.Thescroll[2].Left, 4357 + 4358 - 255);
    EXPECT_EQ(doc.Thescroll[2].Top, 2610);
    EXPECT_EQ(doc.Thescroll[2].Height, 2160);
    EXPECT_TRUE(doc.Thescroll[2].Visible);

    // Choosing Auto after No shows the marker again.
    selectScrollBar(doc, desktop, form, 2);
    selectScrollBar(doc, desktop, form, 0);
    EXPECT_TRUE(doc.Thescroll[2].Visible);

    // "No" and then Cancel: the marker stays hidden, the next showing selects the stored entry.
    selectScrollBar(doc, desktop, form, 2);
    show(2);
    EXPECT_EQ(form.Combo1, 0);
    EXPECT_FALSE(doc.Thescroll[2].Visible);
    EXPECT_EQ(doc.CellAttributes[2][SlotScrolling], "");
}

TEST_F(PropertiesDialog, StoredListIndexesSelectTheirEntries)
{
    struct Case
    {
        const char *stored;
        int previous;
        int selected;
        const char *text;
    };
    // Stored text is read as a number and rounded half to even into a list index. -1 selects
    // nothing and empties the text, and a number past the entries, such as 3 or 99999999999, keeps
    // the previous selection. The exponent of 1e9 is not read, so it selects 1.
    const Case cases[] = {
        {"", 2, 0, "Auto"},
        {"1", 0, 1, "Yes"},
        {"2", 0, 2, "No"},
        {"1.5", 0, 2, "No"}, // halves to even
        {"0.5", 2, 0, "Auto"}, // halves to even
        {"-1", 0, -1, ""}, // typed text was stored
        {"3", 1, 1, "Yes"}, // not an entry: the selection stays
        {"1e9", 2, 1, "Yes"}, // the number is 1
        {"99999999999", 2, 2, "No"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // The previous selection is set first, so a case that keeps the selection can be told
        // apart from one that selects.
        form.Combo1 = c.previous;
        form.Combo1Text = ScrollBarEntries[c.previous];
        doc.CellAttributes[1][SlotScrolling] = c.stored;
        show(1);
        EXPECT_EQ(form.Combo1, c.selected);
        EXPECT_EQ(form.Combo1Text, c.text);
        EXPECT_EQ(doc.propsLoading, 0);
    }
}

TEST_F(PropertiesDialog, TypedComboTextStoresNoEntry)
{
    show(1);
    // Text typed into a list box is no entry, so both slots store -1 and the marker is left as it
    // was.
    typeIntoCombo(form, ScrollBarList, "Sometimes");
    typeIntoCombo(form, FrameBorderList, "Plain Border");
    EXPECT_EQ(form.Combo1Text, "Sometimes");
    savePropertiesControls(doc, form);
    EXPECT_EQ(doc.CellAttributes[1][SlotScrolling], "-1");
    EXPECT_EQ(doc.CellAttributes[1][SlotFrameBorder], "-1");
    EXPECT_TRUE(doc.Thescroll[1].Visible); // typing is no selection

    // The stored -1 selects no entry in either list when shown again, and the scroll-bar text is
    // empty.
    show(1);
    EXPECT_EQ(form.Combo1, -1);
    EXPECT_EQ(form.Combo1Text, "");
    EXPECT_EQ(form.Combo2, -1);
}

TEST(PropertiesKeyFilter, MarginBoxesTakeDigitsAndBackspaceOnly)
{
    // One character typed into an empty box; UTF-8 text.
    struct Case
    {
        const char *typed;
        bool margin;
        bool text;
    };
    // Margin boxes take only ASCII digits and backspace. Text boxes refuse semicolons, line feeds
    // and carriage returns, and take other characters, letters, blanks and backslashes included.
    const Case cases[] = {
        {"0", true, true},
        {"9", true, true},
        {"\b", true, true},
        {"a", false, true},
        {"-", false, true},
        {" ", false, true},
        {".", false, true},
        {";", false, false},
        {"\xD9\xA3", false, true}, // ARABIC-INDIC DIGIT THREE is no digit of a margin
        {"\n", false, false},
        {"\r", false, false},
        {"\\", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(entryAcceptsEdit(MarginWidthBox, "", c.typed), c.margin);
        EXPECT_EQ(entryAcceptsEdit(MarginHeightBox, "", c.typed), c.margin);
        EXPECT_EQ(entryAcceptsEdit(UrlBox, "", c.typed), c.text);
        EXPECT_EQ(entryAcceptsEdit(NameBox, "", c.typed), c.text);
    }
}

TEST(PropertiesKeyFilter, EditsMayNotBringInRefusedCharacters)
{
    struct Case
    {
        int box;
        const char *before;
        const char *after;
        bool accepted;
    };
    // Only the characters an edit brings in are checked: 8px may lose a letter or gain a digit,
    // but another x is refused.
    const Case cases[] = {
        {MarginWidthBox, "", "12", true},
        {MarginWidthBox, "1", "1a", false},
        {MarginWidthBox, "", "1 2", false},
        {MarginWidthBox, "", "-3", false},
        {MarginWidthBox, "12", "1", true}, // backspace
        {MarginWidthBox, "8px", "8p", true}, // a stored value can still be emptied
        {MarginWidthBox, "8px", "8pxx", false},
        {MarginWidthBox, "8px", "18px", true},
        {MarginWidthBox, "", "\xc3\xa9", false}, // one accented letter
        {UrlBox, "", "a b.htm", true},
        {UrlBox, "a", "a;b", false},
        {UrlBox, "", "x\ny", false},
        {NameBox, "", "main;", false},
        {NameBox, "", "h\xc3\xa9", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(entryAcceptsEdit(c.box, c.before, c.after), c.accepted);
    }
}

TEST_F(PropertiesDialog, BrowsePutsTheLowerCasedNameIntoTheUrl)
{
    struct Case
    {
        const char *chosen;
        const char *url;
        const char *folder;
    };
    // The URL gets the chosen file's name with its ASCII letters lowered, and the remembered
    // folder becomes that file's folder, which is / for a file at the root.
    const Case cases[] = {
        {"/Web/Pages/Index.HTM", "index.htm", "/Web/Pages"},
        {"/Start.htm", "start.htm", "/"},
        {"News.HTM", "news.htm", "/Old"}, // no folder: the remembered one stays
        // Only ASCII letters are lowered: the other characters keep every byte.
        {"/Web/\xc3\x9c"
         "BER.htm",
         "\xc3\x9c"
         "ber.htm",
         "/Web"},
        {"/Web/Caf\xc9.HTM", "caf\xc9.htm", "/Web"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        doc.browseFolder = "/Old";
        form.Entrybox[UrlBox] = "old.htm";
        desktop.files.push_back(std::string(c.chosen));
        browseForUrl(doc, desktop, form);
        EXPECT_EQ(form.Entrybox[UrlBox], c.url);
        EXPECT_EQ(doc.browseFolder, c.folder);
    }
    // Browsing only fills the box: the slot and dirty stay as they were, and the fake desktop saw
    // no call it did not expect.
    EXPECT_EQ(doc.CellAttributes[0][SlotUrl], "");
    EXPECT_EQ(doc.dirty, 0);
    EXPECT_EQ(desktop.unexpected, 0);
}

TEST_F(PropertiesDialog, BrowseAsksForAnHtmlFileInTheRememberedFolder)
{
    doc.browseFolder = "/Web/Pages";
    desktop.files.push_back(std::nullopt);
    browseForUrl(doc, desktop, form);
    // The dialog opens in doc.browseFolder with the name *.*, and lists All Files before HTML.
    ASSERT_EQ(desktop.dialogs.size(), 1u);
    const FileDialogRequest &request = desktop.dialogs[0];
    EXPECT_EQ(request.kind, FileDialogKind::Open);
    EXPECT_EQ(request.initialFolder, "/Web/Pages");
    EXPECT_EQ(request.initialFileName, "*.*");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].description, "All Files(*.*)");
    EXPECT_EQ(request.filters[0].pattern, "*.*");
    EXPECT_EQ(request.filters[1].description, "HTML(*.htm)");
    EXPECT_EQ(request.filters[1].pattern, "*.htm");
}

TEST_F(PropertiesDialog, BrowseCancelledOrRefusedChangesNothing)
{
    doc.browseFolder = "/Web";
    form.Entrybox[UrlBox] = "keep.htm";
    // A cancel, an empty path, a folder with no file name, and a name with a semicolon that the
    // URL box refuses each leave both the box and the remembered folder unchanged.
    desktop.files
        = {std::nullopt, std::string(""), std::string("/Other/"), std::string("/Other/a;b.htm")};
    for (int i = 0; i < 4; ++i)
        browseForUrl(doc, desktop, form);
    EXPECT_EQ(form.Entrybox[UrlBox], "keep.htm");
    EXPECT_EQ(doc.browseFolder, "/Web");
    EXPECT_EQ(desktop.count("beep"), 1); // only the name that could not be stored
}
