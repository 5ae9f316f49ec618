/*
 * Mirrors the document's cells on child widgets and carries the keyboard and screen-reader focus
 * for them. syncCells sizes the paired vectors of CellLabel and marker scroll bars to lastCell + 1
 * and restacks them when cells are added or the top cell changes. It then copies each cell's
 * place, caption, colour and visibility, and finally moves the keyboard cell, its focus frame and
 * the accessible names and notices. The labels' mouse signals are forwarded as the area's own
 * signals, while keys become DesignKey values and modifier bits for the handler set from outside.
 * m_cells and m_markers always have the same length, entry i of each showing document cell i.
 */
#include "designarea.h"

#include "celllabel.h"
#include "designaccessible.h"
#include "model/numbers.h"
#include "qtcommon/qtstrings.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace mosaica {

QRect pixelRect(const Document &doc, float left, float top, float width, float height)
{
    // Right and bottom come from left+width and top+height, not from the width alone. A negative
    // difference is clamped to 0, so the rectangle is never inverted.
    const int x = twipsToPixels(left, doc.twipsPerPixelX);
    const int y = twipsToPixels(top, doc.twipsPerPixelY);
    const int right = twipsToPixels(left + width, doc.twipsPerPixelX);
    const int bottom = twipsToPixels(top + height, doc.twipsPerPixelY);
    return QRect(x, y, std::max(right - x, 0), std::max(bottom - y, 0));
}

DesignArea::DesignArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("designArea"));
    // With tracking on, mouseMoveEvent, and with it backgroundMoved, fires on moves with no button
    // held.
    setMouseTracking(true);
    createKeyboardControls();
}

QLabel *DesignArea::cellWidget(int i) const
{
    return i >= 0 && i < static_cast<int>(m_cells.size()) ? m_cells[i] : nullptr;
}

QScrollBar *DesignArea::markerWidget(int i) const
{
    return i >= 0 && i < static_cast<int>(m_markers.size()) ? m_markers[i] : nullptr;
}

void DesignArea::paintEvent(QPaintEvent *)
{
    // Base is also what colour() returns for SystemWindowColor, so a cell in that colour blends
    // with the background.
    QPainter(this).fillRect(rect(), palette().color(QPalette::Base));
}

void DesignArea::mouseMoveEvent(QMouseEvent *)
{
    emit backgroundMoved();
}

QColor DesignArea::colour(std::uint32_t value) const
{
    if (value == SystemWindowColor)
        return palette().color(QPalette::Base);
    // Red sits in the low byte, green in the next and blue in the third: 0x00FF8000 gives red 0,
    // green 128, blue 255.
    return QColor(static_cast<int>(value & 0xFF),
                  static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void DesignArea::createCellWidgets(int i)
{
    // Cells are added and removed only at the end, so the index given each label always equals its
    // position in m_cells and m_markers.
    auto *cell = new CellLabel(i, this);
    connect(cell, &CellLabel::mouseDown, this, &DesignArea::cellPressed);
    connect(cell, &CellLabel::mouseMoved, this, &DesignArea::cellMoved);
    connect(cell, &CellLabel::mouseUp, this, &DesignArea::cellReleased);
    connect(cell, &CellLabel::doubleClicked, this, &DesignArea::cellDoubleClicked);
    m_cells.push_back(cell);

    auto *marker = new QScrollBar(Qt::Vertical, this);
    marker->setObjectName(QStringLiteral("Thescroll%1").arg(i));
    marker->setEnabled(false);
    // A marker only pictures the frame's scroll bar; the cell beneath gets the mouse.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker->hide();
    m_markers.push_back(marker);
}

void DesignArea::destroyCellWidgets(int from)
{
    // Pops pairs from the back until only `from` remain, each pair being a cell and the marker of
    // the same index.
    while (static_cast<int>(m_cells.size()) > from) {
        for (QWidget *widget :
             {static_cast<QWidget *>(m_cells.back()), static_cast<QWidget *>(m_markers.back())}) {
            // Deleted later: the cell may be the one whose event is being handled.
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        m_cells.pop_back();
        m_markers.pop_back();
    }
}

void DesignArea::syncCell(const Document &doc, int i)
{
    const Cell &cell = doc.Thecell[i];
    CellLabel *label = m_cells[i];
    const QRect place = pixelRect(doc, cell.Left, cell.Top, cell.Width, cell.Height);
    // Each property is compared before it is set, so a sync that changes nothing sets nothing.
    if (label->geometry() != place)
        label->setGeometry(place);
    const QString text = toQtLines(cell.Caption);
    if (label->text() != text)
        label->setText(text);
    const QColor background = colour(cell.BackColor);
    if (label->palette().color(QPalette::Window) != background) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, background);
        label->setPalette(palette);
    }
    // isHidden equal to Visible means the widget disagrees with the document, in either direction.
    if (label->isHidden() == cell.Visible)
        label->setVisible(cell.Visible);

    const Marker &marker = doc.Thescroll[i];
    QScrollBar *bar = m_markers[i];
    // All markers share the document's markerWidth; only their left, top and height are per
    // marker.
    const QRect barPlace = pixelRect(doc, marker.Left, marker.Top, doc.markerWidth, marker.Height);
    if (bar->geometry() != barPlace)
        bar->setGeometry(barPlace);
    if (bar->isHidden() == marker.Visible)
        bar->setVisible(marker.Visible);
}

void DesignArea::syncCells(const Document &doc)
{
    // At least one cell widget exists and at most MaxCells: lastCell 4 gives 5 cells, and lastCell
    // -1 gives 1.
    const int count = std::clamp(doc.lastCell + 1, 1, MaxCells);
    // New widgets start above every sibling, markers included, so adding any forces a restack.
    const bool created = static_cast<int>(m_cells.size()) < count;
    while (static_cast<int>(m_cells.size()) < count)
        createCellWidgets(static_cast<int>(m_cells.size()));
    destroyCellWidgets(count);
    // While a drag is under way the pressed cell grows over its neighbours, so it lies on top.
    const HeldPress &press = doc.heldPress;
    // No cell is on top when the press opened a dialog or names a cell that no longer exists.
    const int onTop
        = press.cell >= 0 && press.cell < count && !press.openedDialog ? press.cell : -1;
    if (created || onTop != m_onTop) {
        m_onTop = onTop;
        stack();
    }
    for (int i = 0; i < count; ++i)
        syncCell(doc, i);
    // This comes last because the focus frame copies the keyboard cell's geometry and visibility,
    // which syncCell has just set.
    syncKeyboardCell(doc);
}

namespace {

std::optional<DesignKey> designKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return DesignKey::Left;
    case Qt::Key_Right:
        return DesignKey::Right;
    case Qt::Key_Up:
        return DesignKey::Up;
    case Qt::Key_Down:
        return DesignKey::Down;
    case Qt::Key_Home:
        return DesignKey::Home;
    case Qt::Key_End:
        return DesignKey::End;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DesignKey::Enter;
    default:
        return std::nullopt;
    }
}

int keyModifiers(Qt::KeyboardModifiers modifiers)
{
    // Control and Meta both count as ControlModifier, and other Qt modifiers are dropped: Shift
    // with Ctrl gives ShiftModifier | ControlModifier.
    int result = NoModifier;
    if (modifiers & Qt::ShiftModifier)
        result |= ShiftModifier;
    if (modifiers & Qt::AltModifier)
        result |= AltModifier;
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        result |= ControlModifier;
    return result;
}

} // namespace

void DesignArea::createKeyboardControls()
{
    // Tab reaches the cells, and a click on a cell (the labels take no focus) gives it here.
    setFocusPolicy(Qt::StrongFocus);

    m_focusFrame = new QFrame(this);
    m_focusFrame->setObjectName(QStringLiteral("focusFrame"));
    m_focusFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_focusFrame->setLineWidth(2);
    QPalette highlight = m_focusFrame->palette();
    // A plain box frame draws its line in WindowText, so this paints the box in the palette's
    // highlight colour.
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    m_focusFrame->setPalette(highlight);
    m_focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_focusFrame->hide();

    // A widgetless child stands for the list of cells; the accessibility factory recognises it by
    // its being exactly this object.
    m_accessibleCells = new QObject(this);
    m_accessibleCells->setObjectName(QStringLiteral("designCells"));
    installDesignAccessibility();
}

void DesignArea::keyPressEvent(QKeyEvent *event)
{
    const std::optional<DesignKey> key = designKey(event->key());
    // No handler, a key outside designKey, or a handler that returns false all fall through to
    // QWidget.
    if (key && m_keyHandler && m_keyHandler(*key, keyModifiers(event->modifiers()))) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DesignArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    showFocusFrame();
    // Qt reports the area itself as focused once this returns; the cell is told after that, so
    // that a screen reader ends on the cell.
    QMetaObject::invokeMethod(
        this, [this] { announceKeyboardCell(false); }, Qt::QueuedConnection);
}

void DesignArea::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    showFocusFrame();
}

void DesignArea::showFocusFrame()
{
    const QLabel *cell = cellWidget(m_keyboardCell);
    // The frame is hidden when the keyboard cell is -1, beyond the cells, or hidden itself, so it
    // never marks a missing cell.
    const bool show = hasFocus() && cell && !cell->isHidden();
    if (show) {
        if (m_focusFrame->geometry() != cell->geometry())
            m_focusFrame->setGeometry(cell->geometry());
        // Above the markers, which lie above the cells.
        m_focusFrame->raise();
    }
    if (m_focusFrame->isHidden() == show)
        m_focusFrame->setVisible(show);
}

void DesignArea::syncKeyboardCell(const Document &doc)
{
    // Each change tells a screen reader to read the cell again.
    for (int i = 0; i < cellCount(); ++i) {
        const QString name = toQt(cellAccessibleName(doc, i));
        // Set only when changed, so unchanged cells send a screen reader nothing.
        if (m_cells[i]->accessibleName() != name)
            m_cells[i]->setAccessibleName(name);
        const QString description = toQt(cellAccessibleDescription(doc, i));
        if (m_cells[i]->accessibleDescription() != description)
            m_cells[i]->setAccessibleDescription(description);
    }
    // Needs a cellCount() of at least 1, which syncCells ensures first. With 3 cells, selectedCell
    // -1 gives 0 and 7 gives 2.
    const int cell = std::clamp(doc.selectedCell, 0, cellCount() - 1);
    const bool changed = cell != m_keyboardCell;
    const int before = m_keyboardCell;
    m_keyboardCell = cell;
    showFocusFrame();
    if (changed) {
        QAccessible::State selected;
        selected.selected = true;
        // Both the cell that lost the keyboard and the one that gained it are told their selected
        // state changed; CellAccessible::state supplies the new values. On the first sync before
        // is -1, for which cellWidget gives null and the cell is skipped.
        for (int i : {before, cell}) {
            if (QLabel *label = cellWidget(i)) {
                QAccessibleStateChangeEvent event(label, selected);
                QAccessible::updateAccessibility(&event);
            }
        }
        announceKeyboardCell(true);
    }
}

void DesignArea::announceKeyboardCell(bool selectionChanged)
{
    QLabel *cell = cellWidget(m_keyboardCell);
    if (!cell)
        return;
    if (selectionChanged) {
        QAccessibleEvent event(cell, QAccessible::Selection);
        QAccessible::updateAccessibility(&event);
    }
    // Focus is announced only while the area has it, so moving the selection from elsewhere does
    // not pull a screen reader into the design.
    if (hasFocus()) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QList<QObject *> DesignArea::accessibleChildren() const
{
    QList<QObject *> result;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A plain frame is a drawn line, nothing to read.
        if (!widget || widget->isWindow() || widget == m_focusFrame
            || widget->metaObject() == &QFrame::staticMetaObject
            || qobject_cast<CellLabel *>(widget) || qobject_cast<QScrollBar *>(widget))
            continue;
        result.append(widget);
    }
    result.append(m_accessibleCells);
    return result;
}

void DesignArea::stack()
{
    // Cells in index order, each marker above every cell, as a frame's scroll bar lies above its
    // page; the cell on top and its marker above them all.
    const int count = static_cast<int>(m_cells.size());
    // raise() puts a widget above all its siblings, so raising in index order leaves the highest
    // index on top among the cells.
    for (int i = 0; i < count; ++i)
        if (i != m_onTop)
            m_cells[i]->raise();
    for (int i = 0; i < count; ++i)
        if (i != m_onTop)
            m_markers[i]->raise();
    if (m_onTop >= 0 && m_onTop < count) {
        m_cells[m_onTop]->raise();
        m_markers[m_onTop]->raise();
    }
}

} // namespace mosaica
