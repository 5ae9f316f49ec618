#pragma once

#include "document.h"

#include <array>
#include <string>
#include <string_view>

namespace mosaica {

class Desktop;

/** The entries of the Scroll Bar list (Combo1), in index order: slot 9 stores the index. */
inline constexpr std::array<const char *, 3> ScrollBarEntries {"Auto", "Yes", "No"};
/** The entries of the Frame Border list (Combo2), in index order: slot 10 stores the index. */
inline constexpr std::array<const char *, 2> FrameBorderEntries {"3D Border", "Plain Border"};

/** The two lists, numbered as their controls Combo1 and Combo2. */
enum PropertyList : int { ScrollBarList = 1, FrameBorderList = 2 };

/** The Entrybox indexes. */
enum EntryBox : int { UrlBox = 0, NameBox = 1, MarginWidthBox = 2, MarginHeightBox = 3 };

/**
 * The controls of the properties dialog as the user sees them. The window mirrors this state;
 * the handlers below change it and the document.
 */
struct PropertiesControls
{
    std::array<std::string, 4> Entrybox; ///< the boxes' texts as shown, UTF-8
    /// What filling put into each box: the attribute's bytes, and the text shown for them. A box
    /// still showing that text stores those bytes back, whatever their code page.
    std::array<std::string, 4> filledBytes;
    std::array<std::string, 4> filledText;
    bool FixedWidth = false; ///< checked
    bool FixedHeight = false;
    bool FixedWidthEnabled = true;
    bool FixedHeightEnabled = true;
    std::string Label6; ///< the width read-out
    std::string Label7; ///< the height read-out
    bool Noresizecheck = false;
    int Combo1 = -1; ///< the selected Scroll Bar entry; -1 when none is selected
    std::string Combo1Text;
    int Combo2 = -1; ///< the selected Frame Border entry; -1 when none is selected
    std::string Combo2Text;
    std::string cellSize; ///< "Cell size: W x H"
};

/** The read-out of a size in pixels: a blank, the number and " pixels". */
std::string pixelReadout(std::string_view number);

/** Creation: fills the two lists and selects "Auto" and "3D Border". */
void createPropertiesControls(Document &doc, Desktop &desktop, PropertiesControls &form);

/** Filling, on every showing: the controls from the attributes of selectedCell. */
void fillPropertiesControls(Document &doc, Desktop &desktop, PropertiesControls &form);

/** Fixed Width click, after the box changed: the read-out takes the cell's present width. */
void clickFixedWidth(Document &doc, PropertiesControls &form);

/** Fixed Height click, after the box changed: the read-out takes the cell's present height. */
void clickFixedHeight(Document &doc, PropertiesControls &form);

/** Selects a Scroll Bar entry as a pick from the list does, and runs the selection handler. */
void selectScrollBar(Document &doc, Desktop &desktop, PropertiesControls &form, int index);

/** Selects a Frame Border entry as a pick from the list does. */
void selectFrameBorder(PropertiesControls &form, int index);

/** Text typed into a list's box: it replaces the text and leaves no entry selected. */
void typeIntoCombo(PropertiesControls &form, PropertyList list, std::string_view text);

/**
 * Whether an edit of Entrybox(box) from `before` to `after` (typed, pasted or dropped) is taken:
 * it may not bring in a character the box refuses. The margin boxes take digits and backspace
 * only; the URL and name boxes everything but ";" and line breaks. UTF-8 texts.
 */
bool entryAcceptsEdit(int box, std::string_view before, std::string_view after);

/** Browse: picks a file whose lower-cased name becomes the URL; remembers its folder. */
void browseForUrl(Document &doc, Desktop &desktop, PropertiesControls &form);

/**
 * OK Save: stores slots 0-5, 8, 9 and 10 of selectedCell and marks the design changed. A text
 * box the user left as filled stores its original bytes; an edited one stores its UTF-8 text.
 */
void savePropertiesControls(Document &doc, const PropertiesControls &form);

} // namespace mosaica
