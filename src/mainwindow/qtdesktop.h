#pragma once

#include "model/desktop.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace mosaica {

class Mainform;

/**
 * One filter entry as Qt's file dialog wants it, "Description (patterns)": "*.*" means every file
 * and becomes "*", and a description that lost its closing bracket ("All Files(*.*") is mended.
 */
QString qtNameFilter(const FileFilter &filter);
QStringList qtNameFilters(const std::vector<FileFilter> &filters);

/**
 * The message box the core asks for, built but not shown: exactly the buttons asked, the first
 * of them the default, Cancel (or the only button) on Escape, the icon and the title.
 */
std::unique_ptr<QMessageBox> buildMessageBox(const std::string &text,
                                             MessageButtons buttons,
                                             MessageIcon icon,
                                             const std::string &title,
                                             QWidget *parent = nullptr);

/**
 * The desktop of the running program: Qt's message boxes, file dialogs, cursor and events, for
 * one window, which it redraws on processEvents and whose properties dialog it shows. The window
 * builds its own; the desktop must not outlive it.
 */
class QtDesktop : public Desktop
{
public:
    /** Also sees to it that Qt's file dialogs leave no settings file behind. */
    explicit QtDesktop(Mainform &window);
    ~QtDesktop() override;

    MessageAnswer messageBox(const std::string &text,
                             MessageButtons buttons,
                             MessageIcon icon,
                             const std::string &title) override;
    void beep() override;
    void processEvents() override;
    std::optional<std::string> fileDialog(const FileDialogRequest &request) override;
    void setScreenPointer(PointerShape shape) override;
    void showProperties() override;
    void hideProperties() override;
    bool openUrl(const std::string &url) override;

private:
    /** Brings the window up to date and gives the parent for a modal box or dialog. */
    QWidget *beforeModal();
    /** F1 in a box or dialog opens the help above it, as F1 does everywhere in the program. */
    void addHelpKey(QWidget *box);

    Mainform &m_window;
    bool m_hourglass = false;
};

} // namespace mosaica
