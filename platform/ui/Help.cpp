/*
 * Finds the help page for a help path and a command and shows it in one shared browser window.
 * Under a test responder it records the page instead. The help path names a folder of HTML pages:
 * "index.html" for a topic, and "<contextId>.html" for a context id. helpFolder resolves the
 * folder, page picks the file, and show reuses or creates the viewer.
 */
#include "platform/ui/Help.h"

#include "platform/ui/TestResponder.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace platform::ui {
namespace {

namespace fs = std::filesystem;

// Takes the path itself when it is a folder. When the path does not exist, it takes the same path
// without its extension: a missing "docs/app.chm" next to a folder "docs/app" gives "docs/app". An
// existing file gives none. Filesystem errors count as false.
std::optional<fs::path> helpFolder(const fs::path& path)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        return path;
    fs::path withoutExtension = path;
    withoutExtension.replace_extension();
    if (!fs::exists(path, error) && fs::is_directory(withoutExtension, error))
        return withoutExtension;
    return std::nullopt;
}

// Context id 42 gives "42.html". Any other command, or a page that is not a regular file, gives
// none.
std::optional<fs::path> page(const fs::path& folder, int command, int contextId)
{
    fs::path file;
    if (command == HH_DISPLAY_TOPIC)
        file = folder / "index.html";
    else if (command == HH_HELP_CONTEXT)
        file = folder / (std::to_string(contextId) + ".html");
    else
        return std::nullopt;
    std::error_code error;
    return fs::is_regular_file(file, error) ? std::optional(file) : std::nullopt;
}

// WA_DeleteOnClose lets the QPointer drop to null when the window is closed or its owner goes, so
// the next call builds a new viewer under that call's owner.
void show(QWidget* owner, const fs::path& file)
{
    // One viewer for all help, as the platform's help window.
    static QPointer<QTextBrowser> viewer;
    if (!viewer) {
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->resize(720, 560);
    }
    viewer->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    // This is read after setSource so the window takes the title of the new page.
    viewer->setWindowTitle(viewer->documentTitle());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace

bool htmlHelp(QWidget* owner, const std::string& helpPath, int command, int contextId)
{
    const std::optional<fs::path> folder = helpFolder(helpPath);
    const std::optional<fs::path> file = folder ? page(*folder, command, contextId) : std::nullopt;
    if (TestResponder* responder = TestResponder::current()) {
        // The page that would be shown stands in the record's title (empty
        // when there is none), so that a test sees which page a user gets.
        responder->respond({DialogKind::Help, helpPath, file ? file->filename().string() : std::string(),
                            static_cast<std::uint32_t>(contextId)});
        // Reports whether a page exists, without showing anything.
        return file.has_value();
    }
    if (!file)
        return false;
    show(owner, *file);
    return true;
}

}  // namespace platform::ui
