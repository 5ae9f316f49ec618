/*
 * Gives screen readers a tree for the design window through one factory that Qt asks whenever it
 * needs an interface for an object. The design area becomes a pane whose children are its other
 * widgets and then a widgetless list object. That list's children are the cell labels, each a list
 * item that also exposes its text, and the label named pixelbox becomes a status line. Every
 * state, child and rectangle is read live from the DesignArea on each query, so the tree follows
 * syncCells without any event from here.
 */
#include "designaccessible.h"

#include "celllabel.h"
#include "designarea.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWindow>

namespace mosaica {

namespace {

// Returns null for a null object, which callers get from cellWidget when an index is out of range.
QAccessibleInterface *interfaceOf(QObject *object)
{
    return object ? QAccessible::queryAccessibleInterface(object) : nullptr;
}

/** The cell whose frame marks the keyboard, while the design area has the focus. */
QAccessibleInterface *focusedCell(const DesignArea *area)
{
    // Null while the area lacks the focus, and also when keyboardCell() is -1 or past the cells.
    return area->hasFocus() ? interfaceOf(area->cellWidget(area->keyboardCell())) : nullptr;
}

/** The design area: its toolbar controls and labels, then the list of cells. */
class DesignAreaAccessible : public QAccessibleWidget
{
public:
    explicit DesignAreaAccessible(DesignArea *area)
        : QAccessibleWidget(area, QAccessible::Pane)
    { }

    QString text(QAccessible::Text t) const override
    {
        // The fixed name applies only when no accessible name was set on the widget, so a name set
        // elsewhere wins.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Design");
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        // The keyboard's cell holds the focus for a screen reader; the area only passes it on.
        QAccessible::State state = QAccessibleWidget::state();
        // Only one object should claim focus, so the pane gives it up whenever a cell reports it.
        if (focusedCell(area()))
            state.focused = false;
        return state;
    }

    int childCount() const override
    {
        return static_cast<int>(area()->accessibleChildren().size());
    }

    QAccessibleInterface *child(int index) const override
    {
        // QList::value gives null for a bad index, which interfaceOf passes on as a null
        // interface.
        return interfaceOf(area()->accessibleChildren().value(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(area()->accessibleChildren().indexOf(child->object())) : -1;
    }

    QAccessibleInterface *focusChild() const override
    {
        // The cell is a grandchild, under the list object, yet it is returned directly so that a
        // screen reader lands on it.
        if (QAccessibleInterface *cell = focusedCell(area()))
            return cell;
        return QAccessibleWidget::focusChild();
    }

private:
    // The factory builds this interface only for objects whose class name is DesignArea, which
    // makes the cast hold.
    DesignArea *area() const { return static_cast<DesignArea *>(widget()); }
};

/** The cells of the design, as a list that a screen reader walks item by item. */
class CellListAccessible : public QAccessibleObject
{
public:
    explicit CellListAccessible(QObject *cells)
        : QAccessibleObject(cells)
    { }

    QAccessibleInterface *parent() const override { return interfaceOf(area()); }
    QWindow *window() const override { return area()->window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    // The list itself never holds focus or selection; those states live on the cells.
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("Design area") : QString();
    }

    QRect rect() const override
    {
        // The cells are united in area coordinates, hidden cells included, then moved to screen
        // coordinates by the top-left corner. For example, cells at (0,30,100,50) and
        // (100,30,80,50) give (0,30,180,50) before mapping.
        QRect united;
        for (int i = 0; i < area()->cellCount(); ++i)
            united |= area()->cellWidget(i)->geometry();
        return QRect(area()->mapToGlobal(united.topLeft()), united.size());
    }

    int childCount() const override { return area()->cellCount(); }

    QAccessibleInterface *child(int index) const override
    {
        return interfaceOf(area()->cellWidget(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; child && i < area()->cellCount(); ++i)
            if (area()->cellWidget(i) == child->object())
                return i;
        return -1;
    }

    QAccessibleInterface *focusChild() const override { return focusedCell(area()); }

private:
    // The list object is created with the area as its QObject parent, and the factory checks that
    // parent before building this interface.
    DesignArea *area() const { return static_cast<DesignArea *>(object()->parent()); }
};

/**
 * One cell: named after its frame, described by its page and its size; its text (cell 0's
 * tutorial) is read through the text interface.
 */
class CellAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit CellAccessible(CellLabel *cell)
        : QAccessibleWidget(cell, QAccessible::ListItem)
    { }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text is read-only and has no caret or selection of its own.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        // Offsets index the label's current text, so the readable text changes as soon as syncCell
        // sets a new caption.
        return cellText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(cellText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
    using QAccessibleWidget::text;

    QAccessibleInterface *parent() const override
    {
        // A cell on a design area names the list object as its parent, so walking up the tree
        // agrees with CellListAccessible's children.
        if (const DesignArea *area = designArea())
            return interfaceOf(area->accessibleCells());
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.focusable = true;
        const DesignArea *area = designArea();
        // Selected follows the keyboard cell even without focus; focused also needs the area's
        // focus. With keyboardCell 2 and the focus elsewhere, cell 2 is selected but not focused.
        const bool keyboardCell
            = area && static_cast<const CellLabel *>(widget())->index() == area->keyboardCell();
        state.selected = keyboardCell;
        state.focused = keyboardCell && area->hasFocus();
        return state;
    }

private:
    const DesignArea *designArea() const
    {
        return qobject_cast<const DesignArea *>(widget()->parentWidget());
    }
    QString cellText() const { return static_cast<const QLabel *>(widget())->text(); }
};

/** The size readout, a status line that speaks the selected cell's size. */
class ReadoutAccessible : public QAccessibleWidget
{
public:
    explicit ReadoutAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    { }

    QString text(QAccessible::Text t) const override
    {
        // Without a set name, the readout's current text is its name, so the size it shows is what
        // gets read.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *designAccessible(const QString &key, QObject *object)
{
    // Qt calls the factory with the object's class name and, when that gives null, again with each
    // base class name. That is how the plain list object arrives as QObject and the readout as
    // QLabel.
    if (key == QLatin1String(DesignArea::staticMetaObject.className()))
        return new DesignAreaAccessible(static_cast<DesignArea *>(object));
    if (key == QLatin1String(CellLabel::staticMetaObject.className()))
        return new CellAccessible(static_cast<CellLabel *>(object));
    if (key == QLatin1String("QObject") && qobject_cast<DesignArea *>(object->parent())
        && static_cast<DesignArea *>(object->parent())->accessibleCells() == object)
        return new CellListAccessible(object);
    if (key == QLatin1String("QLabel") && object->objectName() == QLatin1String("pixelbox"))
        return new ReadoutAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

void installDesignAccessibility()
{
    // The local static runs its initialiser once, so however many DesignAreas are constructed, the
    // factory is installed only the first time.
    static const bool installed = [] {
        QAccessible::installFactory(designAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace mosaica
