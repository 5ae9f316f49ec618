#include "appicon.h"
#include "commandline.h"
#include "commands/viewcommands.h"
#include "mainform.h"
#include "version.h"

#include <QApplication>
#include <cstdio>
#include <string_view>

namespace {

void print(std::FILE *stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    // Answered before QApplication exists, so they work without a display.
    const mosaica::CommandLine args = mosaica::parseCommandLine(argc, argv);
    switch (args.action) {
    case mosaica::CommandLine::Action::Help:
        print(stdout, mosaica::DesignerUsage);
        return 0;
    case mosaica::CommandLine::Action::Version:
        print(stdout, "mosaica " MOSAICA_VERSION "\n");
        return 0;
    case mosaica::CommandLine::Action::Error:
        print(stderr, "mosaica: " + args.problem + "\n");
        print(stderr, mosaica::DesignerUsage);
        return 2;
    case mosaica::CommandLine::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mosaica"));
    QApplication::setApplicationVersion(QStringLiteral(MOSAICA_VERSION));
    // Lets the window manager match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MOSAICA_APP_ID));
    QApplication::setWindowIcon(mosaica::applicationIcon());

    // Preview folders of a run that ended abnormally go once they are old enough that no
    // browser still shows them.
    mosaica::removeStalePreviewFolders(mosaica::StalePreviewAge);
    mosaica::Mainform window;
    QObject::connect(
        &window, &mosaica::Mainform::exitRequested, &app, [] { QCoreApplication::exit(0); });
    window.show();
    if (!args.file.empty())
        window.openFileWhenShown(args.file);
    const int status = QApplication::exec();
    mosaica::removePreviewFolders();
    return status;
}
