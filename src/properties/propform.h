#pragma once

#include "model/propertiescontrols.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mosaica {

struct Document;
class Desktop;
class EntryFilter;

/**
 * The modal dialog that edits the FRAME attributes of the selected cell. Its controls mirror a
 * PropertiesControls: a click, a pick from a list, typing into a list or Browse reads the controls,
 * runs the core's handler and shows the result; the core's filter checks every edit of the text
 * boxes; OK Save hands the controls to the core.
 */
class Propform : public QDialog
{
    Q_OBJECT

public:
    Propform(Document &doc, Desktop &desktop, QWidget *parent = nullptr);

    /** Fills the controls from the attributes of selectedCell, as on every showing. */
    void fill();

    /** Whether OK Save or the close box ended the dialog's life: its controller destroys it. */
    bool isFinished() const { return m_finished; }

signals:
    /** F1 was pressed in the dialog. */
    void helpRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    /** Whether every caption (label, check box, button) has room for its whole text. */
    bool captionsFit() const;
    void fitCaptions();
    QLabel *
    addLabel(const char *name, const QString &text, int left, int top, int width, int height);
    void place(QWidget *widget, int left, int top, int width, int height) const;
    void makeEditableList(QComboBox *combo, PropertyList list);
    /** Reads the controls, runs one of the core's handlers on them, shows the result. */
    void apply(const std::function<void()> &handler);

    void readControls();
    void showForm();
    void finish();

    Document &m_doc;
    Desktop &m_desktop;
    PropertiesControls m_form;
    bool m_finished = false;

    std::array<QLineEdit *, 4> m_entrybox {};
    std::array<EntryFilter *, 4> m_filter {};
    QPushButton *m_browserbutton = nullptr;
    QCheckBox *m_fixedWidth = nullptr;
    QCheckBox *m_fixedHeight = nullptr;
    QLabel *m_label6 = nullptr;
    QLabel *m_label7 = nullptr;
    QCheckBox *m_noresizecheck = nullptr;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_combo2 = nullptr;
    QPushButton *m_okbutton = nullptr;
    QPushButton *m_cancelbutton = nullptr;
    QLabel *m_cellSize = nullptr;
};

} // namespace mosaica
