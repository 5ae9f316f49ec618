#pragma once

#include "model/document.h"

namespace mosaica {

class Desktop;

/** Every command of the menus, the toolbar and the window's keys; each runs through runCommand. */
enum class MenuCommand {
    NewDesign, ///< File › New
    OpenSpec,
    SaveSpec,
    SaveSpecAs,
    CreateHtml,
    Exit, ///< File › Exit and the window's close box
    UndoLastSplit,
    RowSplit, ///< toolbar button 0, Design › Horizontal Split
    ColumnSplit, ///< toolbar button 1, Design › Vertical Split
    ClearAll, ///< toolbar button 2
    PropertiesHint,
    ResizeHint,
    ClearDesign, ///< Design › Clear
    Help, ///< F1 and Help › Help: the window opens the help once the command returns
    ImportFrameset, ///< File › Import HTML Frameset…
    Preview, ///< View › Preview and F5: the window opens the preview once the command returns
    PreviewInBrowser, ///< View › Preview in Browser and F12
    ExportHtml5, ///< File › Export HTML5 Page…
    // A new command goes last: the editing fuzzer draws every command up to the last one.
};

/**
 * Runs one command. A command never runs in the middle of a drag: a press still held on a cell is
 * ended first, exactly as its release would end it (the border passes, or the layout put back),
 * so that every command finds the cells tiling their rectangle. Returns false only for an Exit
 * that was not confirmed.
 */
bool runCommand(Document &doc, Desktop &desktop, MenuCommand command);

} // namespace mosaica
