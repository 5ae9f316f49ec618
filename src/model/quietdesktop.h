#pragma once

#include "desktop.h"

namespace mosaica {

/**
 * A desktop with nobody in front of it, for running the document's operations outside the window:
 * every box gets the one answer it was built with, dialogs are cancelled, nothing is shown or
 * heard.
 */
class QuietDesktop : public Desktop
{
public:
    explicit QuietDesktop(MessageAnswer answer)
        : m_answer(answer)
    { }

    MessageAnswer
    messageBox(const std::string &, MessageButtons, MessageIcon, const std::string &) override
    {
        return m_answer;
    }
    void beep() override { }
    void processEvents() override { }
    std::optional<std::string> fileDialog(const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    void setScreenPointer(PointerShape) override { }
    void showProperties() override { }
    void hideProperties() override { }
    bool openUrl(const std::string &) override { return false; }

private:
    MessageAnswer m_answer;
};

} // namespace mosaica
