# Warnings are errors for the project's own code. Applied per directory so that
# generated Qt sources (moc, rcc) are covered too; none of them warn with these flags.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)

# GCC 12 at -O2 and above inlines std::string far enough to report overlaps,
# overflows, out-of-bounds copies and uninitialised members that cannot happen
# (its own library code, not ours). Those stay visible as warnings in the
# optimised builds (the main job's, the benchmarks') but do not fail them; the
# sanitized build, which CI runs, keeps them as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND NOT BRISANCE_SANITIZE)
  set(_brisance_optimised $<CONFIG:Release,RelWithDebInfo>)
  add_compile_options($<${_brisance_optimised}:-Wno-error=restrict> $<${_brisance_optimised}:-Wno-error=maybe-uninitialized>
                      $<${_brisance_optimised}:-Wno-error=stringop-overflow> $<${_brisance_optimised}:-Wno-error=array-bounds>)
endif()
