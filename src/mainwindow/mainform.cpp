/*
 * Builds the main window and joins Qt to the document model. Mouse, key, button and menu events
 * become calls into the model's functions on m_doc and m_desktop, each passed through command().
 * syncView copies the document back onto the design area, title, size readout, Borders box, Undo
 * entry, pointer and any visible preview. The constructor measures twips per pixel on the primary
 * screen, builds the controls and menus, creates the properties controller, places and sizes the
 * window, syncs once, and then filters every application event so that a drag in progress ends
 * when something else takes the mouse. The help viewer and preview window are made on first use
 * and are closed with the main window once Exit is confirmed.
 */
#include "mainform.h"

#include "appicon.h"
#include "celllabel.h"
#include "commands/dispatch.h"
#include "commands/filecommands.h"
#include "designarea.h"
#include "helpviewer.h"
#include "model/desktop.h"
#include "model/helpfile.h"
#include "model/keyboard.h"
#include "model/mouse.h"
#include "model/split.h"
#include "model/windowplacement.h"
#include "picturebutton.h"
#include "preview/previewwindow.h"
#include "properties/propertiescontroller.h"
#include "qtcommon/qtstrings.h"
#include "qtdesktop.h"
#include "toolbarpictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace mosaica {

namespace {

/** Places of the toolbar controls, in twips. */
struct ControlPlace
{
    // These are twips, turned into pixels by toPixels with the document's twips per pixel, so the
    // controls follow the screen's dpi.
    float left, top, width, height;
};
// With a step equal to the width, the three buttons touch edge to edge.
constexpr ControlPlace SplitButtonPlace {60, 30, 360, 330}; // button k lies 360 k further right
constexpr ControlPlace Label1Place {1500, 120, 3075, 225};
constexpr ControlPlace PixelboxPlace {4620, 120, 2115, 225};
constexpr ControlPlace BorderboxPlace {6840, 90, 1335, 255};
constexpr float Line1Top = 390;

// Indexed by button k: each string is that button's accessible name and the hint Label1 shows
// while the mouse moves over it.
const char *const Hints[3]
    = {"Create Horizontal Split (Row)", "Create Vertical Split (Column)", "Clear All"};

int twipsPerPixel(qreal dotsPerInch)
{
    // An inch is 1440 twips, so this is 1440 over the dpi, rounded: 96 dpi gives 15, 120 gives 12
    // and 144 gives 10. A dpi below 1 counts as 1, and the result is at least 1.
    return std::max(1, static_cast<int>(std::lround(1440.0 / std::max<qreal>(dotsPerInch, 1))));
}

PixelRect toPixelRect(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

/**
 * Whether the event tells that something other than the cells now has the mouse: another window
 * shows (a menu, a popup, a box), the window stops being the active one, or a widget other than
 * a cell grabs the mouse.
 */
bool takesTheMouse(const QWidget *window, QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: {
        const auto *widget = qobject_cast<QWidget *>(watched);
        // Only a top-level window other than the main one counts; tooltips can appear during a
        // drag without taking the mouse.
        return widget && widget->isWindow() && widget != window
            && widget->windowType() != Qt::ToolTip;
    }
    case QEvent::WindowDeactivate:
        // Only the main window losing activation counts, not the deactivation of other windows.
        return watched == window;
    case QEvent::ApplicationStateChange:
        return static_cast<QApplicationStateChangeEvent *>(event)->applicationState()
            != Qt::ApplicationActive;
    case QEvent::GrabMouse:
        // A cell grabbing the mouse is the drag itself; another widget's grab means the mouse now
        // goes there.
        return !qobject_cast<CellLabel *>(watched);
    default:
        return false;
    }
}

Qt::CursorShape cursorShape(PointerShape shape)
{
    switch (shape) {
    case PointerShape::SizeWE:
        return Qt::SizeHorCursor;
    case PointerShape::SizeNS:
        return Qt::SizeVerCursor;
    case PointerShape::Hourglass:
        return Qt::WaitCursor;
    case PointerShape::Default:
        break;
    }
    // Default and any unlisted shape show the arrow.
    return Qt::ArrowCursor;
}

} // namespace

Mainform::Mainform(QWidget *parent)
    : Mainform(nullptr, parent)
{ }

Mainform::Mainform(Desktop &desktop, QWidget *parent)
    : Mainform(&desktop, parent)
{ }

// Without a Desktop, a QtDesktop for this window is built and owned here. m_desktop then binds to
// it, which relies on m_ownDesktop being initialised first, as members are initialised in
// declaration order.
Mainform::Mainform(Desktop *desktop, QWidget *parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                      | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint)
    , m_ownDesktop(desktop ? nullptr : std::make_unique<QtDesktop>(*this))
    , m_desktop(desktop ? *desktop : *m_ownDesktop)
{
    setObjectName(QStringLiteral("Mainform"));
    setWindowIcon(applicationIcon());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Measured once from the primary screen, before any control is placed, since every toPixels
    // call reads these values.
    m_doc.twipsPerPixelX = twipsPerPixel(screen->logicalDotsPerInchX());
    m_doc.twipsPerPixelY = twipsPerPixel(screen->logicalDotsPerInchY());

    createControls();
    createMenus();
    m_properties = std::make_unique<PropertiesController>(m_doc, m_desktop, this);
    // F1 in the modal dialog opens the same help, as a window the dialog does not block.
    m_properties->setHelpHandler(command([this](QWidget *dialog) { help(dialog); }));
    // This order is needed: startUpWindow places m_line1 from createControls, and syncView uses
    // m_undo from createMenus as well as m_area.
    startUpWindow();
    syncView();
    // A menu, box or other window that opens during a drag gets the button's release.
    qApp->installEventFilter(this);
}

Mainform::~Mainform() = default;

QRect Mainform::toPixels(float left, float top, float width, float height) const
{
    return pixelRect(m_doc, left, top, width, height);
}

void Mainform::createControls()
{
    m_area = new DesignArea(this);
    setCentralWidget(m_area);
    // Moving over the bare background clears the hint and sets the document's pointer back to
    // Default.
    connect(m_area, &DesignArea::backgroundMoved, this, command([this] {
                m_label1->clear();
                m_doc.pointer = PointerShape::Default;
            }));
    connect(m_area, &DesignArea::cellPressed, this, command([this](int i, int button) {
                cellMouseDown(m_doc, m_desktop, i, button);
            }));
    connect(
        m_area, &DesignArea::cellMoved, this, command([this](int i, int buttons, QPointF position) {
            // Pixel positions from the cell become twips by multiplying by twips per pixel: at 15,
            // x 12.5 gives 187.5.
            cellMouseMove(m_doc,
                          m_desktop,
                          i,
                          buttons,
                          static_cast<float>(position.x() * m_doc.twipsPerPixelX),
                          static_cast<float>(position.y() * m_doc.twipsPerPixelY));
        }));
    connect(m_area, &DesignArea::cellReleased, this, command([this](int i, int button) {
                cellMouseUp(m_doc, m_desktop, i, button);
            }));
    connect(m_area, &DesignArea::cellDoubleClicked, this, command([this](int i, int button) {
                cellMouseDoubleClick(m_doc, m_desktop, i, button);
            }));
    // The handler's answer tells DesignArea whether the key was used; false lets Qt handle it.
    m_area->setKeyHandler(command([this](DesignKey key, int modifiers) {
        return designAreaKey(m_doc, m_desktop, key, modifiers);
    }));

    // Point sizes follow the dpi, just as the twips-based places do.
    QFont windowFont(QStringLiteral("DejaVu Sans"));
    windowFont.setStyleHint(QFont::SansSerif);
    windowFont.setPointSizeF(9.75);
    QFont smallFont = windowFont;
    smallFont.setPointSizeF(8.25);
    m_area->setFont(windowFont);

    for (int k = 0; k < 3; ++k) {
        // Parented to the design area, so the area's accessible children list the buttons before
        // the cells.
        auto *button = new PictureButton(m_area);
        button->setObjectName(QStringLiteral("splitbutton%1").arg(k));
        button->setGeometry(toPixels(SplitButtonPlace.left + 360 * k,
                                     SplitButtonPlace.top,
                                     SplitButtonPlace.width,
                                     SplitButtonPlace.height));
        button->setPictureSlot(k);
        button->setAccessibleName(QString::fromLatin1(Hints[k]));
        // Button 2 has no sunken look: its pressed picture is its raised one.
        connect(button, &PictureButton::mouseDown, this, [button, k] {
            button->setPictureSlot(PressedPictureSlots + k);
        });
        // A press that ends without a click (released off the button, or another button)
        // leaves the button raised again; a click has already raised it for the split.
        connect(button, &PictureButton::mouseUp, this, [button, k] { button->setPictureSlot(k); });
        connect(button, &PictureButton::mouseMoved, this, [this, k] {
            m_label1->setText(QString::fromLatin1(Hints[k]));
        });
        // Buttons 0 and 1 split through run(), which first shows their kept picture; button 2
        // clears everything.
        connect(button, &PictureButton::clicked, this, command([this, k] {
                    run(k == 0       ? MenuCommand::RowSplit
                            : k == 1 ? MenuCommand::ColumnSplit
                                     : MenuCommand::ClearAll);
                }));
        m_splitButtons[k] = button;
    }

    m_label1 = new QLabel(m_area);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(
        toPixels(Label1Place.left, Label1Place.top, Label1Place.width, Label1Place.height));
    m_label1->setFont(smallFont);

    m_pixelbox = new QLabel(m_area);
    m_pixelbox->setObjectName(QStringLiteral("pixelbox"));
    m_pixelbox->setGeometry(
        toPixels(PixelboxPlace.left, PixelboxPlace.top, PixelboxPlace.width, PixelboxPlace.height));
    m_pixelbox->setFont(smallFont);

    // Only a click by the user writes the document. syncView's setChecked emits toggled, not
    // clicked, so it feeds nothing back.
    m_borderbox = new QCheckBox(tr("Borders"), m_area);
    m_borderbox->setObjectName(QStringLiteral("Borderbox"));
    m_borderbox->setGeometry(toPixels(
        BorderboxPlace.left, BorderboxPlace.top, BorderboxPlace.width, BorderboxPlace.height));
    // Reachable by Tab and toggled by Space, like any check box.
    m_borderbox->setFocusPolicy(Qt::StrongFocus);
    m_borderbox->setAutoFillBackground(true);
    // Auto-fill with white Window and Button colours paints the box in white over the area's Base
    // background.
    QPalette white = m_borderbox->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    m_borderbox->setPalette(white);
    connect(m_borderbox, &QCheckBox::clicked, this, command([this](bool checked) {
                m_doc.Borderbox = checked ? 1 : 0;
            }));

    m_line1 = new QFrame(m_area);
    m_line1->setObjectName(QStringLiteral("Line1"));
    // This is an exact QFrame, which DesignArea's accessible children skip as a drawn line.
    m_line1->setFrameStyle(QFrame::HLine | QFrame::Plain);
    m_line1->setLineWidth(1);

    // Moving over these controls is not moving over the window's background.
    for (QWidget *control : {static_cast<QWidget *>(m_label1),
                             static_cast<QWidget *>(m_pixelbox),
                             static_cast<QWidget *>(m_borderbox),
                             static_cast<QWidget *>(m_line1)})
        control->setAttribute(Qt::WA_NoMousePropagation);
    // The window's pointer is the cells' sizing pointer; every other control shows the arrow.
    for (QWidget *control : {static_cast<QWidget *>(m_splitButtons[0]),
                             static_cast<QWidget *>(m_splitButtons[1]),
                             static_cast<QWidget *>(m_splitButtons[2]),
                             static_cast<QWidget *>(m_label1),
                             static_cast<QWidget *>(m_pixelbox),
                             static_cast<QWidget *>(m_borderbox),
                             static_cast<QWidget *>(m_line1)})
        control->setCursor(Qt::ArrowCursor);
}

void Mainform::createMenus()
{
    const auto entry = [this](QMenu *menu,
                              const char *name,
                              const QString &caption,
                              MenuCommand verb,
                              const QKeySequence &shortcut = {}) {
        // Every entry runs through run(), so Exit, Help, Preview and the splits get their extra
        // handling however they are chosen.
        return addEntry(menu, name, caption, shortcut, [this, verb] { run(verb); });
    };

    // The sizing pointer of a drag belongs to the cells; the menu bar always shows the arrow.
    menuBar()->setCursor(Qt::ArrowCursor);
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    entry(file, "mnuNew", tr("&New"), MenuCommand::NewDesign);
    entry(file,
          "mnuOpenSpec",
          tr("&Open File (Spec File)"),
          MenuCommand::OpenSpec,
          Qt::CTRL | Qt::Key_O);
    entry(file, "mnuImport", tr("&Import HTML Frameset\u2026"), MenuCommand::ImportFrameset);
    entry(file, "mnuSave", tr("&Save (Spec File)"), MenuCommand::SaveSpec, Qt::CTRL | Qt::Key_S);
    entry(file,
          "mnuSaveSpec",
          tr("Save &As (Spec File)"),
          MenuCommand::SaveSpecAs,
          Qt::CTRL | Qt::Key_A);
    entry(file,
          "mnuHTML",
          tr("Create &HTML Document"),
          MenuCommand::CreateHtml,
          Qt::CTRL | Qt::Key_H);
    entry(file, "mnuHTML5", tr("Export HTML&5 Page\u2026"), MenuCommand::ExportHtml5);
    file->addSeparator()->setObjectName(QStringLiteral("dash1"));
    entry(file, "mnuExit", tr("E&xit"), MenuCommand::Exit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // Kept so that syncView can enable it from doc.undoEnabled.
    m_undo = entry(
        edit, "mnuUndo", tr("&Undo Last Split"), MenuCommand::UndoLastSplit, Qt::CTRL | Qt::Key_Z);

    QMenu *design = menuBar()->addMenu(tr("&Design"));
    design->setObjectName(QStringLiteral("mnuDesign"));
    entry(design,
          "mnuRow",
          tr("Horizontal Split (&Row)"),
          MenuCommand::RowSplit,
          Qt::CTRL | Qt::Key_R);
    entry(design,
          "mnuVertical",
          tr("Vertical Split (&Column)"),
          MenuCommand::ColumnSplit,
          Qt::CTRL | Qt::Key_C);
    entry(design,
          "mnuProperties",
          tr("&Properties"),
          MenuCommand::PropertiesHint,
          Qt::CTRL | Qt::Key_P);
    entry(design, "mnuResize", tr("Re&size Cells"), MenuCommand::ResizeHint);
    design->addSeparator()->setObjectName(QStringLiteral("dash2"));
    entry(design, "mnuClear", tr("&Clear"), MenuCommand::ClearDesign, Qt::SHIFT | Qt::Key_Delete);

    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    entry(view, "mnuPreview", tr("&Preview"), MenuCommand::Preview, Qt::Key_F5);
    entry(view,
          "mnuPreviewBrowser",
          tr("Preview in &Browser"),
          MenuCommand::PreviewInBrowser,
          Qt::Key_F12);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp2"));
    // The Help entry acts as if F1 had been pressed.
    const auto openHelpCommand = [this] {
        run(MenuCommand::Help);
    };
    auto *helpKey = new QAction(this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    // F1 lives on a window-level action, and the menu entry gets no shortcut of its own, so the
    // key is bound only once.
    helpKey->setShortcut(Qt::Key_F1);
    connect(helpKey, &QAction::triggered, this, command(openHelpCommand));
    addAction(helpKey);
    addEntry(help, "mnuHelp", tr("&Help"), {}, openHelpCommand);
}

void Mainform::startUpWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int tppX = m_doc.twipsPerPixelX;
    const int tppY = m_doc.twipsPerPixelY;
    // Screen width in twips, so Line1 spans the whole screen whatever width the window takes.
    const float screenWidth = static_cast<float>(screen->geometry().width() * tppX);

    placeWindow();
    // Before the first show a window has no frame yet: its outer size is the size placed.
    const QRect outer = frameGeometry();
    // The outer size goes to the document in twips: at 15 twips per pixel, an 800 by 600 window
    // gives 12000 by 9000.
    startUp(m_doc,
            static_cast<float>(outer.width() * tppX),
            static_cast<float>(outer.height() * tppY),
            tppX,
            tppY);
    // adjusted adds one pixel to the bottom, so the zero-height line gets a height of one.
    m_line1->setGeometry(toPixels(0, Line1Top, screenWidth, 0).adjusted(0, 0, 0, 1));

    // The help path is built from the program's folder, its file name without extension, and
    // MOSAICA_HELP_FOLDER.
    m_helpFile = pathToQt(helpFilePath(
        pathFromQt(QCoreApplication::applicationDirPath()),
        pathFromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()),
        MOSAICA_HELP_FOLDER));
}

void Mainform::placeWindow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    // Each margin is how far the frame reaches past the client area on that side; all four are 0
    // before a frame exists.
    const FrameMargins margins {client.left() - frame.left(),
                                client.top() - frame.top(),
                                frame.right() - client.right(),
                                frame.bottom() - client.bottom()};
    const WindowPlacement place = mainWindowPlacement(toPixelRect(screen->geometry()),
                                                      toPixelRect(screen->availableGeometry()),
                                                      margins,
                                                      m_doc.twipsPerPixelY);
    // The placement gives both measures because move takes the frame's corner and resize takes the
    // client size.
    move(place.frame.left, place.frame.top); // a window's position is its frame's
    resize(place.client.width, place.client.height);
}

void Mainform::followFrameMargins()
{
    // A window manager's frame is known only once the window is shown. The window is placed once
    // more when it first appears, so that its outer measures, not its client area, fit the screen.
    if (m_frameFitted || frameGeometry() == geometry())
        return;
    // Latched so that the second placing happens at most once per window, even as later moves and
    // resizes call this.
    m_frameFitted = true;
    placeWindow();
}

void Mainform::openFile(const std::string &path)
{
    // path is captured by reference, which holds because the command runs at once, inside this
    // call.
    command([this, &path] { openSpecPath(m_doc, m_desktop, path); })();
}

void Mainform::openFileWhenShown(const std::string &path)
{
    // The path is copied into the lambda because the zero-delay timer fires only once the event
    // loop runs. By then the window has been shown, and the caller's string may be gone.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

QLabel *Mainform::cellWidget(int i) const
{
    return m_area->cellWidget(i);
}

QScrollBar *Mainform::markerWidget(int i) const
{
    return m_area->markerWidget(i);
}

PictureButton *Mainform::splitButton(int k) const
{
    // Null for any k outside the three buttons.
    return k >= 0 && k < 3 ? m_splitButtons[k] : nullptr;
}

HelpViewer *Mainform::helpViewer() const
{
    return m_helpViewer;
}

bool Mainform::maybeExit()
{
    // The Exit command's answer decides whether closeEvent lets the window close.
    return command([this] { return runCommand(m_doc, m_desktop, MenuCommand::Exit); })();
}

void Mainform::run(MenuCommand verb)
{
    // The pressed toolbar button looks raised again before the layout changes (the core repaints).
    if (verb == MenuCommand::RowSplit || verb == MenuCommand::ColumnSplit) {
        // Row split is button 0 and column split is button 1, matching the order in
        // createControls.
        const int k = verb == MenuCommand::RowSplit ? 0 : 1;
        m_splitButtons[k]->setPictureSlot(KeptPictureSlots + k);
    }
    // exitRequested goes out only when close() was accepted, so a refused exit leaves the program
    // running.
    if (verb == MenuCommand::Exit) {
        // Every way out passes closeEvent, which asks once.
        if (close())
            emit exitRequested();
        return;
    }
    if (verb == MenuCommand::Help) {
        // From the main window, the help stands above the main window itself.
        help(this);
        return;
    }
    runCommand(m_doc, m_desktop, verb);
    // The preview window opens after the model has run its Preview command.
    if (verb == MenuCommand::Preview)
        openPreview();
}

void Mainform::help(QWidget *over)
{
    // The model's Help command runs whichever window asked; the viewer then opens over `over`.
    runCommand(m_doc, m_desktop, MenuCommand::Help);
    openHelp(over);
}

void Mainform::openHelp(QWidget *over)
{
    // A missing file and one the viewer cannot read both end in the same message box. The viewer
    // is built only for an existing file and is reused afterwards.
    if (QFileInfo(m_helpFile).isFile()) {
        if (!m_helpViewer)
            m_helpViewer = new HelpViewer(this);
        m_helpViewer->standAbove(over);
        if (m_helpViewer->openFile(m_helpFile))
            return;
    }
    m_desktop.messageBox("The help file " + pathFromQt(m_helpFile) + " could not be opened.",
                         MessageButtons::Ok,
                         MessageIcon::Exclamation,
                         AppTitle);
}

PreviewWindow *Mainform::previewWindow() const
{
    return m_preview;
}

void Mainform::openPreview()
{
    if (!m_preview) {
        // Created on the first preview and reused; its help request opens the help standing above
        // the preview.
        m_preview = new PreviewWindow(this);
        connect(
            m_preview, &PreviewWindow::helpRequested, this, command([this] { help(m_preview); }));
    }
    // The document is shown before the window appears, so it never shows stale content.
    m_preview->showDocument(m_doc);
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

bool Mainform::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees every event in the application, so the drag check runs only while a press is
    // held. The event is passed on, never consumed here.
    if (m_doc.heldPress.cell >= 0 && takesTheMouse(this, watched, event))
        command([this] { mouseTakenAway(m_doc, m_desktop); })();
    return QMainWindow::eventFilter(watched, event);
}

void Mainform::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, and close() then returns false to run().
    if (!maybeExit()) {
        event->ignore();
        return;
    }
    // The other windows close only once the exit is confirmed.
    m_properties->close();
    if (m_helpViewer)
        m_helpViewer->close();
    if (m_preview)
        m_preview->close();
    event->accept();
}

void Mainform::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // On the first show the frame margins become known, and the window is placed again.
    followFrameMargins();
    // Shortcuts work from the start, also where no window manager hands out the keyboard.
    if (!isActiveWindow())
        activateWindow();
}

void Mainform::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    followFrameMargins();
    noteWindowSize();
}

void Mainform::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    followFrameMargins();
    noteWindowSize();
}

void Mainform::noteWindowSize()
{
    // The document holds the window's outer measures, frame included, as start-up took them.
    const QRect outer = frameGeometry();
    // Same conversion as startUpWindow. The products are whole numbers, so an unchanged size
    // compares equal and returns early.
    const auto width = static_cast<float>(outer.width() * m_doc.twipsPerPixelX);
    const auto height = static_cast<float>(outer.height() * m_doc.twipsPerPixelY);
    if (width == m_doc.windowWidth && height == m_doc.windowHeight)
        return;
    m_doc.windowWidth = width;
    m_doc.windowHeight = height;
    // A visible preview is redrawn for the new window size; a hidden one gets the document when
    // openPreview shows it.
    if (m_preview && m_preview->isVisible())
        m_preview->showDocument(m_doc);
}

void Mainform::syncView()
{
    m_area->syncCells(m_doc);

    QString title = toQt(m_doc.caption);
    // Qt reads "[*]" in a title as the modified mark; doubling it shows it as typed.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (windowTitle() != title)
        setWindowTitle(title);
    const QString readout = toQt(m_doc.pixelbox);
    if (m_pixelbox->text() != readout)
        m_pixelbox->setText(readout);
    m_borderbox->setChecked(m_doc.Borderbox != 0);
    m_undo->setEnabled(m_doc.undoEnabled);
    const Qt::CursorShape shape = cursorShape(m_doc.pointer);
    // Compared first, like the title and readout, so a sync with no change sets nothing.
    if (cursor().shape() != shape)
        setCursor(shape);
    if (m_preview && m_preview->isVisible())
        m_preview->showDocument(m_doc);
}

} // namespace mosaica
