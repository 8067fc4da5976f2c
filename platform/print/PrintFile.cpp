#include "platform/print/PrintFile.h"

#include <string>
#include <system_error>
#include <utility>

namespace platform::print::detail {

std::filesystem::path freePdfName(const std::filesystem::path& folder, const std::string& stem)
{
    std::filesystem::path path = folder / (stem + ".pdf");
    std::error_code ignored;
    // A link takes its name whether or not it names a file: the rename that
    // takes the name refuses it as well.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(path, ignored)); ++n)
        path = folder / (stem + " (" + std::to_string(n) + ").pdf");
    return path;
}

PrintFile::PrintFile(const std::filesystem::path& target) : PrintFile(target, std::nullopt) {}

PrintFile::PrintFile(const std::filesystem::path& folder, const std::string& stem)
    : PrintFile(freePdfName(folder, stem), std::make_optional(stem))
{
}

// The temporary file is made when the job starts, so that a folder that cannot
// take the file fails the job at once. A printed file is like any other the
// user saves: a new one gets the mode the user's umask leaves, one that
// replaces a file keeps that file's mode.
PrintFile::PrintFile(const std::filesystem::path& target, std::optional<std::string> freeNameStem)
    : m_target(target),
      m_freeNameStem(std::move(freeNameStem)),
      // A file that took the free name meanwhile is another job's: it is never written over.
      m_file(m_target, m_freeNameStem ? system::ReplacementFile::InPlace::Never
                                      : system::ReplacementFile::InPlace::WhereReplacingCannot)
{
    if (const std::error_code error = m_file.creationError()) fail(error);
}

bool PrintFile::fail(const std::error_code& error)
{
    if (!m_failure) m_failure = JobFailure{m_target.string(), error};
    return false;
}

bool PrintFile::write(std::span<const char> bytes)
{
    if (m_failure || m_committed) return false;
    const std::error_code error = m_file.write(std::as_bytes(bytes));
    return !error || fail(error);
}

bool PrintFile::commit()
{
    if (m_failure || m_committed) return false;
    std::error_code error = m_file.flush();
    if (!error) error = takeName();
    if (error) return fail(error);
    m_committed = true;
    return true;
}

// No error once the file has its name, else the cause of the rename that failed.
std::error_code PrintFile::takeName()
{
    if (!m_freeNameStem) return m_file.renameOver(m_target);
    // Another job may have taken the name since the job began: the file then
    // takes the next free one.
    for (;;) {
        const std::error_code error = m_file.renameWithoutReplacing(m_target);
        if (error == std::errc::file_exists) {
            m_target = freePdfName(m_target.parent_path(), *m_freeNameStem);
            continue;
        }
        // A file system that cannot refuse to replace: the name was free a
        // moment ago.
        return error == std::errc::invalid_argument ? m_file.renameOver(m_target) : error;
    }
}

}  // namespace platform::print::detail
