#pragma once
// More of why the library of a class could not be loaded than the loader's
// words that libraryLoadFailure (Creation.h) gives, for the same failure: the
// last getClassObject or createInstance on this thread that gave
// CO_E_DLLNOTFOUND.

namespace platform::com {

// Whether no memory, or no room in the address space, was left for the
// library (see system::Library): the fault is not the library's, and
// installing it again cannot mend it. False before any such failure.
bool libraryLoadFailedForWantOfMemory();

}  // namespace platform::com
