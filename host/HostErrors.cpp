/*
 * Turns host failures into the runtime's raised error under the source kErrorSource.
 * raiseDatabaseFailure picks the number from the Failure's fields in a fixed order: open first,
 * then damaged, full and read-only. Each branch raises and never returns, so only the first field
 * that holds decides.
 */
#include "host/HostErrors.h"

#include "host/HostInterfaces.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/sqlite/Connection.h"

#include <utility>

namespace host {

// Modules include only HostInterfaces.h, so these checks stop any build in which the numbers
// modules see differ from the ones the host raises.
static_assert(errors::DiskFull == kDiskFullError, "modules tell a full disk apart by this number");
static_assert(errors::ReadOnly == kReadOnlyError, "modules tell a read-only database apart by this number");

void raise(std::int32_t number, std::string description)
{
    platform::runtime::raise(number, std::move(description), kErrorSource);
}

void raiseDatabaseFailure(const platform::sqlite::Failure& failure)
{
    const std::string database = "The host database " + failure.file.string();
    if (failure.operation == platform::sqlite::Operation::Open)
        raise(errors::DatabaseFailure, database + " cannot be opened: " + failure.message);
    if (failure.damaged)
        raise(errors::DatabaseDamaged,
              database + " is damaged (" + failure.message + "); nothing was changed. Restore it from a backup.");
    if (failure.full)
        raise(errors::DiskFull, database + " failed: no space is left on its disk (" + failure.message + ")");
    if (failure.readOnly)
        raise(errors::ReadOnly, database + " failed: the file or its folder is read-only (" + failure.message + ")");
    raise(errors::DatabaseFailure, database + " failed: " + failure.message);
}

}  // namespace host
