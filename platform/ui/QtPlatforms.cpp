/*
 * Works out which platform plugins Qt would try and whether this Qt has one, by reading plugin
 * metadata without loading the plugins. platformFolders builds the search folders, and
 * pluginHasKey checks each file's interface id and its keys.
 */
#include "platform/ui/QtPlatforms.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <filesystem>
#include <system_error>

namespace platform::ui {

namespace {

// Matched exactly, so a plugin built for another interface version does not count.
constexpr QLatin1StringView kPlatformInterface{"org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"};

// The folder order is: QT_QPA_PLATFORM_PLUGIN_PATH as given, then "/platforms" under each
// QT_PLUGIN_PATH entry, Qt's plugin path and the executable's folder. The executable's folder is
// read through /proc/self/exe and left out when that link cannot be read.
QStringList platformFolders()
{
    QStringList folders;
    if (const QString named = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !named.isEmpty())
        folders << named;
    QStringList pluginFolders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    pluginFolders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    std::error_code error;
    if (const auto program = std::filesystem::read_symlink("/proc/self/exe", error); !error)
        pluginFolders << QString::fromStdString(program.parent_path().string());
    for (const QString& folder : pluginFolders)
        folders << folder + QStringLiteral("/platforms");
    return folders;
}

// A file that is not a plugin has empty metadata and fails the IID test. Keys match
// case-insensitively, so "XCB" finds "xcb".
bool pluginHasKey(const QString& file, const QString& name)
{
    const QJsonObject metaData = QPluginLoader(file).metaData();
    if (metaData.value(QLatin1StringView("IID")).toString() != kPlatformInterface) return false;
    const QJsonObject description = metaData.value(QLatin1StringView("MetaData")).toObject();
    for (const QJsonValue& key : description.value(QLatin1StringView("Keys")).toArray())
        if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// QT_QPA_PLATFORM="wayland:foo=bar;XCB" gives {"wayland", "xcb"}: the arguments after ':' are
// dropped and names are lower-cased.
std::vector<std::string> platformsQtTries()
{
    if (const QString named = qEnvironmentVariable("QT_QPA_PLATFORM"); !named.isEmpty()) {
        std::vector<std::string> platforms;
        for (const QString& platform : named.split(QLatin1Char(';')))
            platforms.push_back(platform.section(QLatin1Char(':'), 0, 0).toLower().toStdString());
        return platforms;
    }
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return {"wayland", "xcb"};
    return {"xcb"};
}

// Every file in every folder is checked until the first match.
bool qtHasPlatform(std::string_view name)
{
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const QString& folder : platformFolders())
        for (const QString& file : QDir(folder).entryList(QDir::Files))
            if (pluginHasKey(folder + QLatin1Char('/') + file, wanted)) return true;
    return false;
}

}  // namespace platform::ui
