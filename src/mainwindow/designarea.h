#pragma once

#include "model/document.h"
#include "model/keyboard.h"

#include <QWidget>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QScrollBar;

namespace mosaica {

class CellLabel;

/** A twips rectangle in pixels: both edges converted, so cells sharing a border share it here. */
QRect pixelRect(const Document &doc, float left, float top, float width, float height);

/**
 * The window's client area: its background in the system window colour, and the cells and their
 * markers, created, placed and destroyed to mirror the document. It reports the cells' mouse
 * events with their index and the mouse moving over the background. It takes the keyboard for the
 * cells: a frame marks the selected cell while it has the focus, and the keys go to a handler.
 */
class DesignArea : public QWidget
{
    Q_OBJECT

public:
    explicit DesignArea(QWidget *parent);

    /** Makes the cell and marker widgets show cells 0 to lastCell as the document holds them. */
    void syncCells(const Document &doc);

    QLabel *cellWidget(int i) const;
    QScrollBar *markerWidget(int i) const;
    int cellCount() const { return static_cast<int>(m_cells.size()); }

    /** Takes the design area's keys; returns whether it used the key. */
    using KeyHandler = std::function<bool(DesignKey key, int modifiers)>;
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

    /** The cell that has the keyboard: the selected cell as last drawn. */
    int keyboardCell() const { return m_keyboardCell; }
    /** The frame that marks the keyboard's cell while the design area has the focus. */
    QFrame *focusFrame() const { return m_focusFrame; }
    /** What a screen reader finds in the design area: its controls, then the list of cells. */
    QList<QObject *> accessibleChildren() const;
    QObject *accessibleCells() const { return m_accessibleCells; }

signals:
    void backgroundMoved();
    void cellPressed(int index, int button);
    void cellMoved(int index, int buttons, QPointF position);
    void cellReleased(int index, int button);
    void cellDoubleClicked(int index, int button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void createCellWidgets(int i);
    void destroyCellWidgets(int from);
    void syncCell(const Document &doc, int i);
    QColor colour(std::uint32_t value) const;
    void createKeyboardControls();
    void syncKeyboardCell(const Document &doc);
    void showFocusFrame();
    void announceKeyboardCell(bool selectionChanged);

    void stack();

    int m_onTop = -1; ///< the cell drawn above the others, if any
    std::vector<CellLabel *> m_cells;
    std::vector<QScrollBar *> m_markers;
    KeyHandler m_keyHandler;
    int m_keyboardCell = -1;
    QFrame *m_focusFrame = nullptr;
    QObject *m_accessibleCells = nullptr;
};

} // namespace mosaica
