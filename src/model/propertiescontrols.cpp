#include "propertiescontrols.h"

#include "desktop.h"
#include "numbers.h"
#include "text/encoding.h"
#include "text/text.h"

#include <cmath>

namespace mosaica {

namespace {

bool validCell(const Document &doc)
{
    return doc.selectedCell >= 0 && doc.selectedCell < MaxCells;
}

// Selects entry `value` of a list of `count` entries as the list itself would: -1 clears the
// selection, anything else outside the list is refused and changes nothing.
bool selectEntry(int &index, std::string &text, const char *const *entries, int count, double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= -1 && rounded < count))
        return false;
    index = static_cast<int>(rounded);
    text = index < 0 ? std::string() : std::string(entries[index]);
    return true;
}

// The Scroll Bar selection handler: the marker of the cell follows the choice at once.
void scrollBarChanged(Document &doc, Desktop &desktop, const PropertiesControls &form)
{
    // propsLoading is a number: only the value 1 marks the filling of the controls.
    if (doc.propsLoading == 1) {
        doc.propsLoading = 0;
        return;
    }
    desktop.processEvents();
    if (!validCell(doc))
        return;
    const int c = doc.selectedCell;
    if (form.Combo1 == 2) {
        doc.Thescroll[c].Visible = false;
        return;
    }
    placeMarker(doc, c);
    doc.Thescroll[c].Visible = true;
}

bool refusedCharacter(int box, char32_t character)
{
    if (box == MarginWidthBox || box == MarginHeightBox)
        return !(character < 0x80 && isDigit(static_cast<char>(character))) && character != U'\b';
    // A ";" would end the value in a spec file; a line break would end its line.
    return character == U';' || character == U'\r' || character == U'\n';
}

// How many characters of a UTF-8 text the box refuses; a multi-byte character counts once.
int refusedCount(int box, std::string_view text)
{
    int count = 0;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x80 && value < 0xC0)
            continue; // a continuation byte belongs to the character before it
        count += refusedCharacter(box, value < 0x80 ? char32_t(value) : U'\uFFFD');
    }
    return count;
}

std::string sizeText(const std::string &value)
{
    return pixelReadout(numericText(value));
}

// The read-out beside a Fixed box after a click: the cell's present size while it is checked.
std::string clickedReadout(bool checked, float twips, int twipsPerPixel)
{
    return checked ? pixelReadout(decimalText(twipsToPixels(twips, twipsPerPixel))) : std::string();
}

} // namespace

std::string pixelReadout(std::string_view number)
{
    return " " + std::string(number) + " pixels";
}

void createPropertiesControls(Document &doc, Desktop &desktop, PropertiesControls &form)
{
    form = PropertiesControls {};
    doc.propsLoading = 1;
    if (selectEntry(form.Combo1, form.Combo1Text, ScrollBarEntries.data(), 3, 0))
        scrollBarChanged(doc, desktop, form);
    doc.propsLoading = 0;
    selectEntry(form.Combo2, form.Combo2Text, FrameBorderEntries.data(), 2, 0);
}

void fillPropertiesControls(Document &doc, Desktop &desktop, PropertiesControls &form)
{
    doc.propsLoading = 1;
    const int c = doc.selectedCell;
    const bool valid = validCell(doc);
    const auto A = [&](int slot) -> const std::string & {
        return doc.CellAttributes[c][slot];
    };

    if (valid) {
        for (int box = 0; box < 4; ++box) {
            form.filledBytes[box] = A(box);
            form.filledText[box] = shownText(A(box));
            form.Entrybox[box] = form.filledText[box];
        }
    }
    if (trimBlanks(form.Entrybox[NameBox]).empty()) {
        form.Entrybox[NameBox] = "Frame" + decimalText(static_cast<long long>(c) + 1);
        form.filledBytes[NameBox] = form.filledText[NameBox] = form.Entrybox[NameBox];
    }
    if (valid) {
        form.FixedWidth = numericValue(A(SlotFixedWidth)) != 0;
        form.FixedHeight = numericValue(A(SlotFixedHeight)) != 0;
        form.Noresizecheck = numericValue(A(SlotNoResize)) != 0;
    }
    desktop.processEvents();
    if (valid) {
        if (selectEntry(form.Combo1,
                        form.Combo1Text,
                        ScrollBarEntries.data(),
                        3,
                        numericValue(A(SlotScrolling))))
            scrollBarChanged(doc, desktop, form);
        selectEntry(form.Combo2,
                    form.Combo2Text,
                    FrameBorderEntries.data(),
                    2,
                    numericValue(A(SlotFrameBorder)));
        // A stored size is shown as stored, not taken again from the cell.
        form.Label6 = form.FixedWidth ? sizeText(A(SlotFixedWidth)) : std::string();
        form.Label7 = form.FixedHeight ? sizeText(A(SlotFixedHeight)) : std::string();
        form.FixedWidthEnabled = !A(SlotColumnMark).empty();
        form.FixedHeightEnabled = !A(SlotRowMark).empty();
        const Cell &cell = doc.Thecell[c];
        form.cellSize = "Cell size: " + decimalText(twipsToPixels(cell.Width, doc.twipsPerPixelX))
            + " x " + decimalText(twipsToPixels(cell.Height, doc.twipsPerPixelY));
    }
    doc.propsLoading = 0;
}

void clickFixedWidth(Document &doc, PropertiesControls &form)
{
    if (doc.propsLoading == 1 || !validCell(doc))
        return;
    form.Label6
        = clickedReadout(form.FixedWidth, doc.Thecell[doc.selectedCell].Width, doc.twipsPerPixelX);
}

void clickFixedHeight(Document &doc, PropertiesControls &form)
{
    if (doc.propsLoading == 1 || !validCell(doc))
        return;
    form.Label7 = clickedReadout(
        form.FixedHeight, doc.Thecell[doc.selectedCell].Height, doc.twipsPerPixelY);
}

void selectScrollBar(Document &doc, Desktop &desktop, PropertiesControls &form, int index)
{
    if (selectEntry(form.Combo1, form.Combo1Text, ScrollBarEntries.data(), 3, index))
        scrollBarChanged(doc, desktop, form);
}

void selectFrameBorder(PropertiesControls &form, int index)
{
    selectEntry(form.Combo2, form.Combo2Text, FrameBorderEntries.data(), 2, index);
}

void typeIntoCombo(PropertiesControls &form, PropertyList list, std::string_view text)
{
    if (list == ScrollBarList) {
        form.Combo1 = -1;
        form.Combo1Text = text;
    } else {
        form.Combo2 = -1;
        form.Combo2Text = text;
    }
}

bool entryAcceptsEdit(int box, std::string_view before, std::string_view after)
{
    // Counting lets a box filled with refused characters (from a hand-edited file) still be
    // edited and emptied, while no edit can bring one in.
    return refusedCount(box, after) <= refusedCount(box, before);
}

void browseForUrl(Document &doc, Desktop &desktop, PropertiesControls &form)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filters = {{"All Files(*.*)", "*.*"}, {"HTML(*.htm)", "*.htm"}};
    request.initialFolder = doc.browseFolder;
    request.initialFileName = "*.*"; // any file: the desktop shows no name for a wildcard

    const std::optional<std::string> chosen = desktop.fileDialog(request);
    if (!chosen || chosen->empty())
        return;
    const std::string &path = *chosen;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return;
    if (refusedCount(UrlBox, name) > 0) {
        desktop.beep(); // such a name could not be stored
        return;
    }
    form.Entrybox[UrlBox] = asciiLowerCase(name);
    if (slash != std::string::npos)
        doc.browseFolder = slash == 0 ? std::string("/") : path.substr(0, slash);
}

void savePropertiesControls(Document &doc, const PropertiesControls &form)
{
    doc.dirty = 1;
    if (!validCell(doc))
        return;
    auto &slots = doc.CellAttributes[doc.selectedCell];
    for (int box = 0; box < 4; ++box) {
        const bool unedited = form.Entrybox[box] == form.filledText[box];
        slots[box] = trimBlanks(unedited ? form.filledBytes[box] : form.Entrybox[box]);
    }
    slots[SlotFixedWidth] = form.FixedWidth ? numericText(form.Label6) : "0";
    slots[SlotFixedHeight] = form.FixedHeight ? numericText(form.Label7) : "0";
    slots[SlotNoResize] = form.Noresizecheck ? "1" : "0";
    slots[SlotScrolling] = decimalText(form.Combo1);
    slots[SlotFrameBorder] = decimalText(form.Combo2);
}

} // namespace mosaica
