#pragma once

#include "document.h"

#include <optional>
#include <string>
#include <vector>

namespace mosaica {

enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum class MessageIcon { None, Question, Exclamation };
enum class MessageAnswer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, Save };

/** One entry of a file dialog's filter, as the user reads it ("Specs (*.spc)", "*.spc"). */
struct FileFilter
{
    std::string description;
    std::string pattern;

    bool operator==(const FileFilter &) const = default;
};

struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    std::vector<FileFilter> filters;
    std::string initialFolder; ///< empty: the dialog's own choice
    std::string initialFileName; ///< empty: none
    std::string title; ///< empty: the desktop's own title for the kind of dialog
};

/**
 * Everything the core needs of the desktop. The Qt program implements it; tests use a scripted
 * fake that records the calls and returns queued answers.
 */
class Desktop
{
public:
    Desktop() = default;
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;
    virtual ~Desktop() = default;

    /** A modal message box; the first button is the default. Returns the button pressed. */
    virtual MessageAnswer messageBox(const std::string &text,
                                     MessageButtons buttons,
                                     MessageIcon icon,
                                     const std::string &title)
        = 0;

    virtual void beep() = 0;

    /** Lets pending window events (repaints of the model as it now is) run once. */
    virtual void processEvents() = 0;

    /** A modal file dialog; nothing when the user cancels. */
    virtual std::optional<std::string> fileDialog(const FileDialogRequest &request) = 0;

    /** The pointer of the whole screen: Hourglass while a file is written, else Default. */
    virtual void setScreenPointer(PointerShape shape) = 0;

    /** Shows the properties dialog modally for selectedCell; returns when it is hidden or closed.
     */
    virtual void showProperties() = 0;

    /** Hides the properties dialog if it shows (creating it, hidden, if it does not exist). */
    virtual void hideProperties() = 0;

    /**
     * Opens a URL with the desktop's own program for it (a file:// page: the browser); false when
     * no such program could be started.
     */
    [[nodiscard]] virtual bool openUrl(const std::string &url) = 0;
};

} // namespace mosaica
