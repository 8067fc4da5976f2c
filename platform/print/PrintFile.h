#pragma once
// Inside the printing service: the file a print job writes, made whole or not
// at all. The job's bytes go to a temporary file beside the target, which
// takes the target's name only once every byte has reached the disk; a job
// that fails or is thrown away leaves nothing under that name. A target that
// cannot be replaced so (another user's file that the user may write, or one
// in a folder the user may not write) is written over in place, and a failure
// part-way says that it may be part-written.

#include "platform/print/PrintJob.h"
#include "platform/system/ReplacementFile.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

namespace platform::print::detail {

class PrintFile {
public:
    // Makes the temporary file; failure() tells when it could not be made.
    // The finished file replaces the target.
    explicit PrintFile(const std::filesystem::path& target);
    // The finished file takes the first free name of "<stem>.pdf",
    // "<stem> (2).pdf" ... in the folder, never replacing a file.
    PrintFile(const std::filesystem::path& folder, const std::string& stem);
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;

    // The name the file has or will have.
    const std::filesystem::path& target() const { return m_target; }

    // Writes the bytes after those written before. False when the write
    // failed, or an earlier step did; failure() then says which file and why.
    bool write(std::span<const char> bytes);
    // Flushes the bytes written to the disk and gives the file its name.
    // False when any step failed; failure() then says which file and why.
    bool commit();

    const std::optional<JobFailure>& failure() const { return m_failure; }

private:
    PrintFile(const std::filesystem::path& target, std::optional<std::string> freeNameStem);
    bool fail(const std::error_code& error);
    std::error_code takeName();

    std::filesystem::path m_target;
    std::optional<std::string> m_freeNameStem;  // set when no file is replaced
    system::ReplacementFile m_file;             // removed unless it became the target
    bool m_committed = false;
    std::optional<JobFailure> m_failure;
};

// The first name of "<stem>.pdf", "<stem> (2).pdf" ... that no file in the
// folder has.
std::filesystem::path freePdfName(const std::filesystem::path& folder, const std::string& stem);

}  // namespace platform::print::detail
