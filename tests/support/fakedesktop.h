#pragma once

#include "model/desktop.h"
#include "support/printers.h"

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace mosaica::testing {

/** A message box as the core asked for it. */
struct AskedBox
{
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    std::string title;

    bool operator==(const AskedBox &) const = default;
};

inline void PrintTo(const AskedBox &box, std::ostream *os)
{
    constexpr const char *Buttons[] = {"Ok", "OkCancel", "YesNoCancel"};
    constexpr const char *Icons[] = {"None", "Question", "Exclamation"};
    *os << "{\"" << box.text << "\", MessageButtons::" << Buttons[static_cast<int>(box.buttons)]
        << ", MessageIcon::" << Icons[static_cast<int>(box.icon)] << ", \"" << box.title << "\"}";
}

/**
 * The desktop of the tests: records every call in `calls` (one word each: "beep", "events",
 * "box", "file", "pointer:hourglass", "pointer:default", "show", "hide", "open") and answers boxes
 * and file dialogs from queues. An unqueued box answers Cancel and an unqueued dialog cancels; both
 * are counted in `unexpected` so that a test can insist there were none.
 */
class FakeDesktop : public Desktop
{
public:
    std::vector<std::string> calls;
    std::vector<AskedBox> boxes;
    std::vector<FileDialogRequest> dialogs;
    std::vector<std::string> urls; ///< every URL openUrl was given
    bool browserStarts = true; ///< what openUrl answers
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<std::string>> files;
    std::function<void()> onShowProperties;
    std::function<void()> onProcessEvents;
    int unexpected = 0;

    MessageAnswer messageBox(const std::string &text,
                             MessageButtons buttons,
                             MessageIcon icon,
                             const std::string &title) override
    {
        calls.push_back("box");
        boxes.push_back({text, buttons, icon, title});
        if (answers.empty()) {
            if (buttons != MessageButtons::Ok)
                ++unexpected;
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        }
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void beep() override { calls.push_back("beep"); }

    void processEvents() override
    {
        calls.push_back("events");
        if (onProcessEvents)
            onProcessEvents();
    }

    std::optional<std::string> fileDialog(const FileDialogRequest &request) override
    {
        calls.push_back("file");
        dialogs.push_back(request);
        if (files.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        auto answer = files.front();
        files.pop_front();
        return answer;
    }

    void setScreenPointer(PointerShape shape) override
    {
        calls.push_back(shape == PointerShape::Hourglass ? "pointer:hourglass" : "pointer:default");
    }

    void showProperties() override
    {
        calls.push_back("show");
        if (onShowProperties)
            onShowProperties();
    }

    void hideProperties() override { calls.push_back("hide"); }

    bool openUrl(const std::string &url) override
    {
        calls.push_back("open");
        urls.push_back(url);
        return browserStarts;
    }

    int count(const std::string &call) const
    {
        int n = 0;
        for (const auto &c : calls)
            n += c == call;
        return n;
    }
};

/**
 * The boxes a core command asks when it runs on a copy of doc with these answers queued: what a
 * window's entry must reach, so that window tests need not restate the core's texts.
 */
template<typename Run>
std::vector<AskedBox> boxesAsked(Document doc, Run run, std::deque<MessageAnswer> answers = {})
{
    FakeDesktop desktop;
    desktop.answers = std::move(answers);
    run(doc, desktop);
    return desktop.boxes;
}

} // namespace mosaica::testing
