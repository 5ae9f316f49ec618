#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mosaica {

/** The most cells a layout holds (indexes 0 to 50). */
inline constexpr int MaxCells = 51;
/** Attribute slots per cell. */
inline constexpr int AttributeSlots = 11;

/** Colours are 0x00BBGGRR. */
inline constexpr std::uint32_t White = 0x00FFFFFF;
/** Stands for the system's window background colour, which cell 0 shows until recoloured. */
inline constexpr std::uint32_t SystemWindowColor = 0x80000005;
inline constexpr std::uint32_t HighlightColor = 0x00E0FFFF;

/** Attribute slot numbers of CellAttributes. */
enum Slot : int {
    SlotUrl = 0,
    SlotName = 1,
    SlotMarginWidth = 2,
    SlotMarginHeight = 3,
    SlotFixedWidth = 4,
    SlotFixedHeight = 5,
    SlotColumnMark = 6,
    SlotRowMark = 7,
    SlotNoResize = 8,
    SlotScrolling = 9,
    SlotFrameBorder = 10,
};

/** Pointer shapes of the main window (and the screen's hourglass). */
enum class PointerShape { Default, SizeWE, SizeNS, Hourglass };

/** One rectangle of the layout; becomes one FRAME. Geometry in twips. */
struct Cell
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    std::uint32_t BackColor = White;
    std::string Caption;
    std::string Tag; ///< the path code, a digit string
    bool Visible = false;

    bool operator==(const Cell &) const = default;
};

/** The disabled scroll bar that pictures a frame's scroll bar; always markerWidth wide. */
struct Marker
{
    float Left = 0;
    float Top = 0;
    float Height = 0;
    bool Visible = false;

    bool operator==(const Marker &) const = default;
};

/** The pressed cell's edges and size at the last press that recorded them. */
struct DragStart
{
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;

    bool operator==(const DragStart &) const = default;
};

/** Where a cell lies, without its look: what a refused release puts back. */
struct CellPlace
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;

    bool operator==(const CellPlace &) const = default;
};

/**
 * The mouse press on a cell that a release may still end. The mouse handlers keep it: a release
 * ends only the press of its own button on its own cell, and a new press first ends the held one.
 */
struct HeldPress
{
    int cell = -1; ///< the pressed cell; -1 when no press is held
    int button = 0;
    int lastCell = 0; ///< lastCell at the press: the places below are of cells 0 to lastCell
    bool recordedDragStart = false;
    bool openedDialog = false; ///< the properties dialog took this press: its release moves nothing
    std::array<CellPlace, MaxCells> cells {}; ///< the layout as it was at the press
    std::array<Marker, MaxCells> markers {};

    bool operator==(const HeldPress &) const = default;
};

/** Marker 0 as the main window is designed. */
inline constexpr Marker DesignedMarker0 {5460, 690, 2805, false};

/** The product name and version the caption starts with. */
extern const char *const ProductCaption;
inline constexpr const char *AppTitle = "Mosaica";

/*
 * Text. Everything the document holds as text (attribute values, path codes, the skeleton, file
 * names) is bytes, kept and written exactly as they were read or typed: spec files and pages are
 * 8-bit text in whatever code page they were made in, and no core operation decodes them. Text
 * meets a person only in the windows: bytes that are valid UTF-8 are shown as UTF-8, any others
 * as Windows-1252 (shownText in encoding.h). A text box the user did not edit gives back exactly
 * the bytes it was filled with; text the user edited is stored as UTF-8. Letter case changes
 * only for the ASCII letters A-Z and a-z, never through the C library's locale, so no byte of any
 * other character ever changes.
 */

/**
 * The one document: the layout, its attributes and skeleton, and the editing state beside it.
 * Everything the main window shows lives here, so the window only draws it.
 * Cells and markers above lastCell do not exist and are kept in their default state.
 */
struct Document
{
    // The stored design: what a spec file keeps (see storedDesign()).
    std::array<Cell, MaxCells> Thecell {};
    std::array<Marker, MaxCells> Thescroll {};
    std::array<std::array<std::string, AttributeSlots>, MaxCells> CellAttributes {};
    std::string framesetSkeleton;
    std::string undoSkeleton;
    int Borderbox = 1; ///< the Borders check box: 1 checked, 0 not

    // Editing state: the operations' memory between user actions. lastCell also bounds the design.
    int selectedCell = 0;
    int lastCell = 0;
    int dirty = 0;
    int dragEdge = 0; ///< NoDragEdge, RightDragEdge or BottomDragEdge (mouse.h)
    int propsLoading = 0;
    long long colSplits = 0;
    long long rowSplits = 0;
    std::uint32_t cellBackColor = HighlightColor;
    float markerWidth = 255;
    float rightLimit = 0;
    float bottomLimit = 0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    DragStart dragStart {};
    HeldPress heldPress {};
    std::string browseFolder;
    std::string baseCaption = ProductCaption;
    std::string htmlText; ///< the page last generated
    std::string workSkeleton; ///< the generator's working copy of the skeleton

    // View: what the main window shows beside the cells.
    bool undoEnabled = false; ///< mnuUndo
    std::string caption = ProductCaption; ///< the window caption
    std::string pixelbox; ///< the size readout
    PointerShape pointer = PointerShape::Default; ///< the main window's pointer
    float windowWidth = 0; ///< the window's present size, twips
    float windowHeight = 0;

    // Session: the files of this run.
    std::string specFileName; ///< the file name of the spec file dialog (dialogcontrol2)
    bool hasCurrentFile = false; ///< Save writes to specFileName without asking
    std::string htmlFileName; ///< the file name of the HTML file dialog (dialogcontrol1)

    Document();

    /** Whole-state comparison, field by field. */
    bool operator==(const Document &) const = default;
};

/** One cell and its marker as a spec file keeps them. */
struct StoredCell
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    std::string Tag;
    Marker marker;

    bool operator==(const StoredCell &) const = default;
};

/** The design a spec file keeps, apart from the editing, view and session state around it. */
struct StoredDesign
{
    std::string framesetSkeleton;
    std::vector<StoredCell> cells; ///< cells 0 to lastCell
    std::array<std::array<std::string, AttributeSlots>, MaxCells> CellAttributes {};
    bool borders = true; ///< Borderbox checked

    bool operator==(const StoredDesign &) const = default;
};

/** The stored design of a document, so that two designs compare in one step. */
StoredDesign storedDesign(const Document &doc);

/** The ten lines of the start-up tutorial, joined by CR LF. */
const std::string &tutorialText();

/**
 * Start-up initialisation: lays out cell 0 from the window's size (twips), takes the editing
 * constants and shows the tutorial in cell 0.
 */
void startUp(
    Document &doc, float windowWidth, float windowHeight, int twipsPerPixelX, int twipsPerPixelY);

/** Brings the document back to one empty cell that fills the window. */
void ResetLayout(Document &doc);

/**
 * Makes specFileName the current file or the design nobody's file; the caption names the current
 * file, and only it, so Save writes where the caption says.
 */
void setCurrentFile(Document &doc, bool current);

/** Puts marker i along the inside of cell i's right edge (visibility unchanged). */
void placeMarker(Document &doc, int i);

/** Destroys cell i and its marker: they return to the state of a cell that does not exist. */
void destroyCell(Document &doc, int i);

/** Creates cell i and its marker, hidden, with the look of cell 0 and marker 0. */
void createCell(Document &doc, int i);

} // namespace mosaica
