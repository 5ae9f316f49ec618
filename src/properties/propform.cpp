/*
 * Builds the properties dialog as a fixed-size window whose controls are placed in twips and
 * converted to pixels with the document's twips per pixel. A form record drives the dialog. Every
 * user action passes through apply: readControls copies widget state into m_form, a properties
 * handler updates the form (some handlers also get the document), and showForm writes the form
 * back to the widgets with their signals blocked. EntryFilter judges each text box edit against
 * the text before it, and fitCaptions shrinks the face in quarter-point steps until every caption
 * fits. OK Save saves and finishes, the close box finishes without saving, and Cancel only
 * rejects.
 */
#include "propform.h"

#include "model/desktop.h"
#include "model/document.h"
#include "model/numbers.h"
#include "qtcommon/qtstrings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QValidator>

namespace mosaica {

namespace {

// The client area: the designed 3360 x 4260 twips, made taller to hold the "Cell size:" line.
constexpr int ClientWidth = 3360;
constexpr int ClientHeight = 4800;
// Offset, in twips, of the dialog from the top-left corner of its screen.
constexpr int ScreenLeft = 15;
constexpr int ScreenTop = 360;

constexpr qreal DesignedPointSize = 8.25;
constexpr qreal SmallestPointSize = 6;
// Captions that do not fit step down a quarter point at a time, to the smallest size at most.
constexpr qreal SizeStep = 0.25;
// (8.25 - 6) / 0.25 = 9, so fitCaptions tries ten sizes, from 8.25 down to 6 points.
constexpr int SizeSteps = static_cast<int>((DesignedPointSize - SmallestPointSize) / SizeStep);

// A Debian sans-serif in the size of the designed 8.25 point face.
QFont standInFont(bool bold, qreal pointSize = DesignedPointSize)
{
    // The condensed face comes close to the designed widths, so every caption fits its place.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // The style hint lets font matching fall back to some sans-serif face when the named family is
    // absent.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

/**
 * The key filter of one text box, typed and pasted alike: an edit is refused when it brings in a
 * character the box does not take.
 */
class EntryFilter : public QValidator
{
public:
    // The validator is parented to its line edit and is destroyed with it.
    EntryFilter(int box, QLineEdit *edit)
        : QValidator(edit)
        , m_box(box)
        , m_before(fromQt(edit->text()))
    {
        // Any text change, accepted edit or program setText alike, becomes the baseline that the
        // next edit is judged against.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
            m_before = fromQt(text);
        });
    }

    /** The text the next edit starts from; set before the program itself replaces the text. */
    void setBaseline(const QString &text) { m_before = fromQt(text); }

    State validate(QString &input, int &) const override
    {
        // The proposed text is compared with the text before the edit, so a character is refused
        // only when this edit brings it in. The result is Acceptable or Invalid, never
        // Intermediate.
        return entryAcceptsEdit(m_box, m_before, fromQt(input)) ? Acceptable : Invalid;
    }

private:
    // Index of the box, as UrlBox, NameBox and the margin boxes number them, passed to
    // entryAcceptsEdit.
    int m_box;
    // The box's text before the edit being judged.
    std::string m_before;
};

// Title bar and close button only, with no minimise or maximise buttons, and a fixed-size hint.
Propform::Propform(Document &doc, Desktop &desktop, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_doc(doc)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("Propform"));
    setWindowTitle(QStringLiteral("Properties"));
    setModal(true);
    // The whole dialog uses the bold face. The three readout labels are set to the regular face
    // separately.
    setFont(standInFont(true));
    QPalette grey = palette();
    // Light grey window colour, painted because autofill is turned on below.
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // Disabled captions in dark grey stay readable on the light grey.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
    // Both sides come from client twips, the width with the horizontal ratio and the height with
    // the vertical one.
    setFixedSize(twipsToPixels(ClientWidth, m_doc.twipsPerPixelX),
                 twipsToPixels(ClientHeight, m_doc.twipsPerPixelY));

    createControls();
    // Must follow createControls, because it measures the controls and sets the fonts of m_label6,
    // m_label7 and m_cellSize.
    fitCaptions();
    auto *helpKey = new QAction(this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setShortcut(Qt::Key_F1);
    connect(helpKey, &QAction::triggered, this, &Propform::helpRequested);
    addAction(helpKey);

    // Placed relative to the parent's screen, otherwise the primary screen, and at the origin when
    // neither is available.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    move(origin
         + QPoint(twipsToPixels(ScreenLeft, m_doc.twipsPerPixelX),
                  twipsToPixels(ScreenTop, m_doc.twipsPerPixelY)));

    // The form is initialised first, then pushed into the widgets.
    createPropertiesControls(m_doc, m_desktop, m_form);
    showForm();
}

bool Propform::captionsFit() const
{
    // Every child widget is checked. Only buttons, check boxes and non-empty labels can need room,
    // so other widgets keep needed 0 and pass.
    for (const QWidget *control : findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(control);
        const auto *button = qobject_cast<const QPushButton *>(control);
        const auto *check = qobject_cast<const QCheckBox *>(control);
        int needed = 0;
        int room = control->width();
        if (button) { // its size hint has a minimum width: the text and margins are what count
            // The '&' mnemonic markers are removed because they take no width.
            needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&'))
                + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
        } else if (check) { // its size hint adds label margins beyond the text's own room
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            // Measured with mnemonics shown, so '&' is not counted. The room is the contents
            // rectangle beside the indicator, not the whole box width.
            needed = check->fontMetrics().size(Qt::TextShowMnemonic, check->text()).width();
            room = check->style()
                       ->subElementRect(QStyle::SE_CheckBoxContents, &option, check)
                       .width();
        } else if (label && !label->text().isEmpty()) {
            needed = control->sizeHint().width();
        }
        // One caption that is too wide fails the whole check.
        if (needed > room)
            return false;
    }
    return true;
}

void Propform::fitCaptions()
{
    // Places are whole pixels of whole twips per pixel: at some dots per inch they come out a
    // little narrower than the text grows, and the face then steps down until every caption fits.
    for (int step = 0; step <= SizeSteps; ++step) {
        // For example, step 3 gives 8.25 - 0.75 = 7.5 points.
        const qreal size = DesignedPointSize - step * SizeStep;
        setFont(standInFont(true, size));
        // The regular-weight readouts shrink along with the bold captions so both stay the same
        // size.
        for (QLabel *readout : {m_label6, m_label7, m_cellSize})
            readout->setFont(standInFont(false, size));
        // When no size fits, the loop ends with the 6-point faces still set.
        if (captionsFit())
            return;
    }
}

void Propform::place(QWidget *widget, int left, int top, int width, int height) const
{
    // x and width use the horizontal twips per pixel, y and height the vertical one.
    widget->setGeometry(twipsToPixels(left, m_doc.twipsPerPixelX),
                        twipsToPixels(top, m_doc.twipsPerPixelY),
                        twipsToPixels(width, m_doc.twipsPerPixelX),
                        twipsToPixels(height, m_doc.twipsPerPixelY));
}

QLabel *
Propform::addLabel(const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    // Plain text, so text from the form is never read as markup.
    label->setTextFormat(Qt::PlainText);
    place(label, left, top, width, height);
    return label;
}

void Propform::apply(const std::function<void()> &handler)
{
    // The handler sees what the user has on screen, and the widgets then show what the handler
    // decided.
    readControls();
    handler();
    showForm();
}

void Propform::makeEditableList(QComboBox *combo, PropertyList list)
{
    combo->setEditable(true);
    // NoInsert keeps typed text from becoming a new entry in the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text stays as typed: no completion, and leaving the box selects no entry.
    combo->setCompleter(nullptr);
    // Removes the combo box's own handler for editingFinished on its line edit, found by its slot
    // name through a string connection.
    disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, SLOT(_q_editingFinished()));
    connect(
        combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo, list](const QString &text) {
            // showForm may replace the edit text, which would move the cursor to the end, so the
            // cursor position is saved and put back.
            const int cursor = combo->lineEdit()->cursorPosition();
            // textEdited comes only from user typing, not from setEditText in showForm, so filling
            // the box does not call this again.
            apply([&] { typeIntoCombo(m_form, list, fromQt(text)); });
            combo->lineEdit()->setCursorPosition(cursor);
        });
    // activated comes only from a user choice, so setCurrentIndex in showForm does not trigger it.
    connect(combo, &QComboBox::activated, this, [this, list](int index) {
        apply([&] {
            // The list identifier chooses the handler. The scroll bar handler also gets the
            // document and the desktop.
            if (list == ScrollBarList)
                selectScrollBar(m_doc, m_desktop, m_form, index);
            else
                selectFrameBorder(m_form, index);
        });
    });
}

void Propform::createControls()
{
    // Coordinates are in twips: left, top, width, height.
    QLabel *urlLabel = addLabel("urlLabel", QStringLiteral("URL"), 120, 90, 1095, 225);

    static const char *const entryNames[] = {"Entrybox0", "Entrybox1", "Entrybox2", "Entrybox3"};
    for (int box = 0; box < 4; ++box) {
        m_entrybox[box] = new QLineEdit(this);
        m_entrybox[box]->setObjectName(QLatin1String(entryNames[box]));
        // Each box gets its own filter, parented to the box and installed as its validator.
        m_filter[box] = new EntryFilter(box, m_entrybox[box]);
        m_entrybox[box]->setValidator(m_filter[box]);
    }
    // Created in tab order; placed after.
    place(m_entrybox[UrlBox], 120, 330, 3135, 285);

    m_browserbutton = new QPushButton(QStringLiteral("Browse"), this);
    m_browserbutton->setObjectName(QStringLiteral("Browserbutton"));
    // With autoDefault off, Enter pressed while Browse has focus still goes to the default OK Save
    // button.
    m_browserbutton->setAutoDefault(false);
    place(m_browserbutton, 2280, 30, 975, 285);
    // Places Browse between the URL box and the name box in the tab chain.
    setTabOrder(m_entrybox[UrlBox], m_browserbutton);

    QLabel *nameLabel
        = addLabel("frameNameLabel", QStringLiteral("Frame Name"), 120, 630, 2235, 195);
    place(m_entrybox[NameBox], 120, 870, 3135, 285);
    QLabel *marginWidthLabel
        = addLabel("marginWidthLabel", QStringLiteral("Margin Width"), 120, 1200, 1275, 225);
    QLabel *marginHeightLabel
        = addLabel("marginHeightLabel", QStringLiteral("Margin Height"), 1920, 1200, 1455, 225);
    place(m_entrybox[MarginWidthBox], 120, 1440, 1335, 285);
    place(m_entrybox[MarginHeightBox], 1920, 1440, 1335, 285);
    setTabOrder(m_browserbutton, m_entrybox[NameBox]);
    setTabOrder(m_entrybox[NameBox], m_entrybox[MarginWidthBox]);
    setTabOrder(m_entrybox[MarginWidthBox], m_entrybox[MarginHeightBox]);

    m_fixedWidth = new QCheckBox(QStringLiteral("Fixed &Width"), this);
    m_fixedWidth->setObjectName(QStringLiteral("FixedWidth"));
    place(m_fixedWidth, 120, 1770, 1395, 315);
    m_label6 = addLabel("Label6", QString(), 1560, 1830, 1515, 225);
    // Readouts use the regular face, unlike the bold captions.
    m_label6->setFont(standInFont(false));

    m_fixedHeight = new QCheckBox(QStringLiteral("Fixed &Height"), this);
    m_fixedHeight->setObjectName(QStringLiteral("FixedHeight"));
    place(m_fixedHeight, 120, 2100, 1395, 315);
    m_label7 = addLabel("Label7", QString(), 1560, 2160, 1515, 225);
    m_label7->setFont(standInFont(false));

    m_noresizecheck = new QCheckBox(QStringLiteral("&No-resize"), this);
    m_noresizecheck->setObjectName(QStringLiteral("Noresizecheck"));
    // No handler is connected. Its state reaches the form only through readControls.
    place(m_noresizecheck, 120, 2460, 1335, 225);

    QLabel *scrollBarLabel
        = addLabel("scrollBarLabel", QStringLiteral("Scroll Bar"), 120, 2910, 1275, 225);
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    for (const char *entry : ScrollBarEntries)
        m_combo1->addItem(QLatin1String(entry));
    makeEditableList(m_combo1, ScrollBarList);
    place(m_combo1, 120, 3150, 1695, 315);

    QLabel *frameBorderLabel
        = addLabel("frameBorderLabel", QStringLiteral("Frame Border"), 120, 3540, 1275, 225);
    m_combo2 = new QComboBox(this);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    for (const char *entry : FrameBorderEntries)
        m_combo2->addItem(QLatin1String(entry));
    makeEditableList(m_combo2, FrameBorderList);
    place(m_combo2, 120, 3780, 1695, 315);

    m_okbutton = new QPushButton(QStringLiteral("&OK Save"), this);
    m_okbutton->setObjectName(QStringLiteral("OKbutton"));
    // Enter anywhere in the dialog presses OK Save.
    m_okbutton->setDefault(true);
    place(m_okbutton, 2160, 3300, 1095, 375);

    m_cancelbutton = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancelbutton->setObjectName(QStringLiteral("Cancelbutton"));
    m_cancelbutton->setAutoDefault(false);
    place(m_cancelbutton, 2160, 3750, 1095, 375);

    // The cell size line sits in the extra height added to the client area.
    m_cellSize = addLabel("cellSizeLabel", QString(), 120, 4410, 3135, 315);
    m_cellSize->setFont(standInFont(false));

    // Each box and list is read out by its caption, as a screen reader finds it through the buddy.
    urlLabel->setBuddy(m_entrybox[UrlBox]);
    nameLabel->setBuddy(m_entrybox[NameBox]);
    marginWidthLabel->setBuddy(m_entrybox[MarginWidthBox]);
    marginHeightLabel->setBuddy(m_entrybox[MarginHeightBox]);
    scrollBarLabel->setBuddy(m_combo1);
    frameBorderLabel->setBuddy(m_combo2);

    connect(m_browserbutton, &QPushButton::clicked, this, [this] {
        apply([this] { browseForUrl(m_doc, m_desktop, m_form); });
    });
    connect(m_fixedWidth, &QCheckBox::clicked, this, [this] {
        apply([this] { clickFixedWidth(m_doc, m_form); });
    });
    connect(m_fixedHeight, &QCheckBox::clicked, this, [this] {
        apply([this] { clickFixedHeight(m_doc, m_form); });
    });
    // Reads the widgets, saves the form into the document, then finishes, which marks the dialog
    // done and hides it.
    connect(m_okbutton, &QPushButton::clicked, this, [this] {
        readControls();
        savePropertiesControls(m_doc, m_form);
        finish();
    });
    // Cancel only rejects: exec returns, but m_finished stays false, so the controller keeps the
    // dialog for the next showing.
    connect(m_cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
}

void Propform::fill()
{
    // The form takes the widgets' current state before fillPropertiesControls refills it from the
    // document.
    readControls();
    fillPropertiesControls(m_doc, m_desktop, m_form);
    showForm();
    // Focus returns to the URL box at every filling.
    m_entrybox[UrlBox]->setFocus();
}

void Propform::readControls()
{
    for (int box = 0; box < 4; ++box)
        m_form.Entrybox[box] = fromQt(m_entrybox[box]->text());
    m_form.FixedWidth = m_fixedWidth->isChecked();
    m_form.FixedHeight = m_fixedHeight->isChecked();
    m_form.Noresizecheck = m_noresizecheck->isChecked();
    // Both index and text are kept, because typed text may match no entry.
    m_form.Combo1 = m_combo1->currentIndex();
    m_form.Combo1Text = fromQt(m_combo1->currentText());
    m_form.Combo2 = m_combo2->currentIndex();
    m_form.Combo2Text = fromQt(m_combo2->currentText());
}

void Propform::showForm()
{
    for (int box = 0; box < 4; ++box) {
        const QString text = toQt(m_form.Entrybox[box]);
        // An unchanged box is skipped, so its cursor and selection stay and it emits no
        // textChanged.
        if (m_entrybox[box]->text() == text)
            continue;
        // The baseline is set before the text, so the filter's reference already matches the text
        // being put in.
        m_filter[box]->setBaseline(text);
        m_entrybox[box]->setText(text);
    }
    const auto showCheck = [](QCheckBox *box, bool checked, bool enabled) {
        // Blocks the check box's signals while its state is set.
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
        box->setEnabled(enabled);
    };
    showCheck(m_fixedWidth, m_form.FixedWidth, m_form.FixedWidthEnabled);
    showCheck(m_fixedHeight, m_form.FixedHeight, m_form.FixedHeightEnabled);
    // No-resize is enabled on every showing.
    showCheck(m_noresizecheck, m_form.Noresizecheck, true);
    m_label6->setText(toQt(m_form.Label6));
    m_label7->setText(toQt(m_form.Label7));

    const auto showList = [](QComboBox *combo, int index, const std::string &text) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
        // Index -1 means free text. The edit text is set only when it differs, which avoids
        // disturbing the editor needlessly.
        if (index < 0 && combo->currentText() != toQt(text))
            combo->setEditText(toQt(text));
    };
    showList(m_combo1, m_form.Combo1, m_form.Combo1Text);
    showList(m_combo2, m_form.Combo2, m_form.Combo2Text);
    m_cellSize->setText(toQt(m_form.cellSize));
}

void Propform::finish()
{
    // The controller deletes a finished dialog instead of showing it again, and hide() ends the
    // modal exec.
    m_finished = true;
    hide();
}

void Propform::closeEvent(QCloseEvent *event)
{
    // The close box is accepted and ends the dialog like OK Save, but without saving.
    event->accept();
    finish();
}

} // namespace mosaica
