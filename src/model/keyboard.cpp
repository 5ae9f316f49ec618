#include "keyboard.h"

#include "desktop.h"
#include "mouse.h"
#include "numbers.h"

#include <algorithm>
#include <tuple>

namespace mosaica {

namespace {

bool cellExists(const Document &doc, int i)
{
    return i >= 0 && i <= doc.lastCell && i < MaxCells;
}

bool horizontal(DesignKey arrow)
{
    return arrow == DesignKey::Left || arrow == DesignKey::Right;
}

bool forward(DesignKey arrow)
{
    return arrow == DesignKey::Right || arrow == DesignKey::Down;
}

/** A cell's extent along one axis. */
struct Span
{
    float start;
    float end;
};

Span along(const Cell &cell, bool horizontally)
{
    return horizontally ? Span {cell.Left, cell.Left + cell.Width}
                        : Span {cell.Top, cell.Top + cell.Height};
}

/**
 * Passes every call on to the real desktop and notes whether the core beeped, which is how the
 * mouse operations refuse a step.
 */
class BeepWatch : public Desktop
{
public:
    explicit BeepWatch(Desktop &desktop)
        : m_desktop(desktop)
    { }

    bool beeped() const { return m_beeped; }

    MessageAnswer messageBox(const std::string &text,
                             MessageButtons buttons,
                             MessageIcon icon,
                             const std::string &title) override
    {
        return m_desktop.messageBox(text, buttons, icon, title);
    }
    void beep() override
    {
        m_beeped = true;
        m_desktop.beep();
    }
    void processEvents() override { m_desktop.processEvents(); }
    std::optional<std::string> fileDialog(const FileDialogRequest &request) override
    {
        return m_desktop.fileDialog(request);
    }
    void setScreenPointer(PointerShape shape) override { m_desktop.setScreenPointer(shape); }
    void showProperties() override { m_desktop.showProperties(); }
    void hideProperties() override { m_desktop.hideProperties(); }
    bool openUrl(const std::string &url) override { return m_desktop.openUrl(url); }

private:
    Desktop &m_desktop;
    bool m_beeped = false;
};

} // namespace

int neighbourCell(const Document &doc, int i, DesignKey arrow)
{
    if (!cellExists(doc, i)
        || !(horizontal(arrow) || arrow == DesignKey::Up || arrow == DesignKey::Down))
        return -1;
    const bool acrossX = !horizontal(arrow);
    const Span mine = along(doc.Thecell[i], horizontal(arrow));
    const Span mySide = along(doc.Thecell[i], acrossX);
    const bool thinSide = mySide.end == mySide.start;

    int best = -1;
    std::tuple<float, float, float> bestKey {};
    for (int j = 0; j <= doc.lastCell; ++j) {
        if (j == i)
            continue;
        const Span theirs = along(doc.Thecell[j], horizontal(arrow));
        const Span theirSide = along(doc.Thecell[j], acrossX);
        const float gap = forward(arrow) ? theirs.start - mine.end : mine.start - theirs.end;
        if (gap < 0)
            continue;
        const float overlap
            = std::min(mySide.end, theirSide.end) - std::max(mySide.start, theirSide.start);
        // A cell without height (width) still has the cells it touches on either side.
        if (overlap < 0 || (overlap == 0 && !thinSide))
            continue;
        const std::tuple<float, float, float> key {gap, -overlap, theirSide.start};
        if (best < 0 || key < bestKey) {
            best = j;
            bestKey = key;
        }
    }
    return best;
}

int cornerCell(const Document &doc, DesignKey corner)
{
    const bool topLeft = corner != DesignKey::End;
    int best = 0;
    std::tuple<bool, float, float> bestKey {};
    for (int j = 0; j <= doc.lastCell && j < MaxCells; ++j) {
        const Cell &cell = doc.Thecell[j];
        const bool empty = !(cell.Width > 0 && cell.Height > 0);
        const std::tuple<bool, float, float> key = topLeft
            ? std::tuple {empty, cell.Top, cell.Left}
            : std::tuple {empty, -(cell.Top + cell.Height), -(cell.Left + cell.Width)};
        if (j == 0 || key < bestKey) {
            best = j;
            bestKey = key;
        }
    }
    return best;
}

void selectCellFromKeyboard(Document &doc, int i)
{
    // As with a click, the single cell of an unsplit layout shows no selection.
    if (doc.lastCell == 0 || !cellExists(doc, i))
        return;
    selectCell(doc, i);
}

void moveBorderFromKeyboard(Document &doc, Desktop &desktop, DesignKey arrow, int pixels)
{
    const int i = doc.selectedCell;
    if (doc.lastCell == 0 || !cellExists(doc, i)) {
        desktop.beep();
        return;
    }
    const Document before = doc;
    BeepWatch watch(desktop);
    const bool right = horizontal(arrow);
    const PointerShape arrowShape = right ? PointerShape::SizeWE : PointerShape::SizeNS;
    const Cell &cell = doc.Thecell[i];

    // The pointer rests on the border, just outside the other border's sizing zone, so that it
    // shows the border's sizing arrow exactly when a mouse could drag that border.
    const float stayX = cell.Width - SizingZone;
    const float stayY = cell.Height - SizingZone;
    doc.pointer = PointerShape::Default;
    if (right)
        cellMouseMove(doc, watch, i, 0, cell.Width, stayY);
    else
        cellMouseMove(doc, watch, i, 0, stayX, cell.Height);
    if (doc.pointer != arrowShape) {
        doc = before;
        desktop.beep();
        return;
    }

    cellMouseDown(doc, watch, i, LeftButton);
    // The size a mouse sets by dragging the edge to the pixel `pixels` away from where it shows.
    const int perPixel = right ? doc.twipsPerPixelX : doc.twipsPerPixelY;
    const Span span = along(cell, right);
    const long shown = twipsToPixels(span.end, perPixel) - twipsToPixels(span.start, perPixel);
    const auto size = static_cast<float>((shown + pixels) * static_cast<long>(perPixel));
    if (right)
        cellMouseMove(doc, watch, i, LeftButton, size, stayY);
    else
        cellMouseMove(doc, watch, i, LeftButton, stayX, size);
    if (!watch.beeped())
        cellMouseUp(doc, watch, i, LeftButton);
    if (watch.beeped()) {
        doc = before;
        return;
    }
    // The mouse pointer is wherever the mouse is; the keys leave its shape alone.
    doc.pointer = before.pointer;
}

bool designAreaKey(Document &doc, Desktop &desktop, DesignKey key, int modifiers)
{
    // Keys wait while the mouse holds a press: a key drag would take the mouse drag's start. A
    // press that opened the modal dialog may never see its release, so it does not count.
    if (doc.heldPress.cell >= 0 && !doc.heldPress.openedDialog)
        return true;
    switch (key) {
    case DesignKey::Enter:
        if (modifiers & (AltModifier | ControlModifier))
            return false;
        // As a double-click on the selected cell.
        desktop.showProperties();
        return true;
    case DesignKey::Home:
    case DesignKey::End:
        if (modifiers != NoModifier)
            return false;
        selectCellFromKeyboard(doc, cornerCell(doc, key));
        return true;
    case DesignKey::Left:
    case DesignKey::Right:
    case DesignKey::Up:
    case DesignKey::Down:
        break;
    }
    if (modifiers == NoModifier) {
        selectCellFromKeyboard(doc, neighbourCell(doc, doc.selectedCell, key));
        return true;
    }
    // Ctrl+Shift is the ten-pixel step for desktops whose window manager takes Shift+Alt+arrows.
    int step = 0;
    if (modifiers == AltModifier)
        step = BorderStep;
    else if (modifiers == (AltModifier | ShiftModifier)
             || modifiers == (ControlModifier | ShiftModifier))
        step = LargeBorderStep;
    else
        return false;
    moveBorderFromKeyboard(doc, desktop, key, forward(key) ? step : -step);
    return true;
}

std::string cellAccessibleName(const Document &doc, int i)
{
    if (!cellExists(doc, i))
        return {};
    const std::string_view name = trimBlanks(doc.CellAttributes[i][SlotName]);
    if (!name.empty())
        return std::string(name);
    return "Frame " + decimalText(i + 1);
}

std::string cellAccessibleDescription(const Document &doc, int i)
{
    if (!cellExists(doc, i))
        return {};
    const std::string_view source = trimBlanks(doc.CellAttributes[i][SlotUrl]);
    const Cell &cell = doc.Thecell[i];
    return (source.empty() ? std::string("No source page") : "Source " + std::string(source)) + ", "
        + decimalText(twipsToPixels(cell.Width, doc.twipsPerPixelX)) + " by "
        + decimalText(twipsToPixels(cell.Height, doc.twipsPerPixelY)) + " pixels";
}

} // namespace mosaica
