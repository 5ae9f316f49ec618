/*
 * Carries out the core's desktop requests with Qt widgets: message boxes, file dialogs, beeps,
 * event pumping, the pointer shape, the properties window and URLs. Each box or dialog first goes
 * through beforeModal, which redraws the main window and picks the parent. addHelpKey then gives
 * the box or dialog F1 for help, and execWithKeyboard runs it and hands the keyboard back to its
 * owner. m_hourglass records whether the wait cursor is pushed, so it is pushed once and restored
 * once, also on destruction. Free helpers turn the core's file filters into Qt name filters.
 */
#include "qtdesktop.h"

#include "mainform.h"
#include "properties/propertiescontroller.h"
#include "qtcommon/qtstrings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

namespace mosaica {

namespace {

// Turns a semicolon list into Qt's space-separated form: "*.txt; *.*" gives "*.txt *", and an
// empty or all-blank list gives "*".
QString qtPatterns(const std::string &pattern)
{
    QStringList patterns;
    for (const QString &part : toQt(pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        patterns.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return patterns.join(QLatin1Char(' '));
}

/**
 * Runs a modal box or dialog with the keyboard in it, then gives the keyboard back to the window
 * it stood on: without a window manager nobody else does either.
 */
int execWithKeyboard(QDialog &dialog)
{
    // Held in a QPointer so that it reads as null if the owning window is destroyed while the
    // dialog runs.
    const QPointer<QWidget> owner
        = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    // The zero timer fires once exec's event loop runs and the dialog is up, so the activation
    // reaches a shown window.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (dialog.isVisible())
            dialog.activateWindow();
    });
    const int result = dialog.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return result;
}

} // namespace

// Rebuilds the label from the pattern: "Text files (*.txt)" with pattern "*.txt" loses its bracket
// part and becomes "Text files (*.txt)" again. A name that is empty or equal to the pattern yields
// the patterns alone.
QString qtNameFilter(const FileFilter &filter)
{
    QString patterns = qtPatterns(filter.pattern);
    QString name = toQt(filter.description);
    const qsizetype bracket = name.indexOf(QLatin1Char('('));
    if (bracket >= 0)
        name.truncate(bracket);
    name = name.trimmed();
    if (name.isEmpty() || name == toQt(filter.pattern).trimmed())
        return patterns;
    return name + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QStringList qtNameFilters(const std::vector<FileFilter> &filters)
{
    QStringList result;
    for (const FileFilter &filter : filters)
        result.append(qtNameFilter(filter));
    return result;
}

std::unique_ptr<QMessageBox> buildMessageBox(const std::string &text,
                                             MessageButtons buttons,
                                             MessageIcon icon,
                                             const std::string &title,
                                             QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    // An empty title falls back to the program's title.
    box->setWindowTitle(title.empty() ? QString::fromLatin1(AppTitle) : toQt(title));
    box->setTextFormat(Qt::PlainText);
    box->setText(toQtLines(text));
    switch (icon) {
    case MessageIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    }
    switch (buttons) {
    // A box with Ok alone answers Ok to Escape as well.
    case MessageButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    }
    return box;
}

QtDesktop::QtDesktop(Mainform &window)
    : m_window(window)
{
    // A file dialog stores its history in a settings file as it goes; the program keeps no
    // settings, so that store is pointed at a place where no file can be made.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

QtDesktop::~QtDesktop()
{
    // Restores a wait cursor still pushed by setScreenPointer, so it does not outlive this
    // desktop.
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
}

QWidget *QtDesktop::beforeModal()
{
    // Whatever the command changed so far shows behind the box or dialog.
    m_window.syncView();
    // A box opened while another modal box runs stands on that box rather than on the main window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return &m_window;
}

void QtDesktop::addHelpKey(QWidget *box)
{
    // The shortcut is a child of the box, so Qt deletes it with the box.
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), box);
    // The box is the connection's context, so the connection ends when the box goes.
    QObject::connect(key, &QShortcut::activated, box, [this, box] { m_window.help(box); });
}

MessageAnswer QtDesktop::messageBox(const std::string &text,
                                    MessageButtons buttons,
                                    MessageIcon icon,
                                    const std::string &title)
{
    const auto box = buildMessageBox(text, buttons, icon, title, beforeModal());
    addHelpKey(box.get());
    // Closing the box or pressing Escape leaves no Ok, Yes or No, so it reads as Cancel, or as Ok
    // for a box with Ok alone.
    switch (execWithKeyboard(*box)) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::processEvents()
{
    m_window.syncView();
    // Repaints only: a click arriving now must not start another command inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::optional<std::string> QtDesktop::fileDialog(const FileDialogRequest &request)
{
    QFileDialog dialog(beforeModal());
    addHelpKey(&dialog);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile makes Open accept only files that exist, while AnyFile lets Save name a new
    // one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.title.empty())
        dialog.setWindowTitle(toQt(request.title));
    // The core asks before it replaces a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filters.empty())
        dialog.setNameFilters(qtNameFilters(request.filters));
    if (!request.initialFolder.empty())
        dialog.setDirectory(pathToQt(request.initialFolder));
    const QString initialName = pathToQt(request.initialFileName);
    // A wildcard name such as "*.*" only says "any file"; Qt would take it as a file name.
    if (!initialName.isEmpty() && !initialName.contains(QLatin1Char('*'))
        && !initialName.contains(QLatin1Char('?')))
        dialog.selectFile(initialName);
    if (execWithKeyboard(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // An accepted dialog with no selected file still yields no path.
    if (files.isEmpty())
        return std::nullopt;
    return pathFromQt(files.first());
}

void QtDesktop::setScreenPointer(PointerShape shape)
{
    if (shape == PointerShape::Hourglass) {
        // Only the first hourglass request pushes the cursor, so repeated requests don't stack and
        // one restore undoes them.
        if (!m_hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_hourglass = true;
    } else if (m_hourglass) {
        // Any shape other than the hourglass restores the normal cursor, and only when the
        // hourglass is on.
        QApplication::restoreOverrideCursor();
        m_hourglass = false;
    }
}

void QtDesktop::showProperties()
{
    // The main window is redrawn first, so it is up to date when the properties window shows over
    // it.
    m_window.syncView();
    m_window.properties().show();
}

void QtDesktop::hideProperties()
{
    m_window.properties().hide();
}

bool QtDesktop::openUrl(const std::string &url)
{
    // The core hands over the URL percent-encoded, all of it ASCII.
    return QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
}

} // namespace mosaica
