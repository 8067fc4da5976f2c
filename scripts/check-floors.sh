#!/usr/bin/env bash
# Fails when a file of the module includes a floor above its own, and names
# the file and the include. The floors from the ground up:
floors="core panels preferences views report document"
set -euo pipefail
cd "$(dirname "$0")/.."
git grep -n -E '^\s*#\s*include\s+"module/[a-z]+/' -- 'module/*.h' 'module/*.cpp' |
  awk -v floors="$floors" '
    BEGIN { n = split(floors, names, " "); for (i = 1; i <= n; i++) level[names[i]] = i }
    {
      split($0, at, ":"); split(at[1], path, "/")
      included = $0; sub(/.*"module\//, "", included); sub(/\/.*/, "", included)
      if ((path[2] in level) && (included in level) && level[included] > level[path[2]]) {
        text = $0; sub(/^[^:]*:[^:]*:/, "", text)
        print at[1] ":" at[2] ": includes a floor above its own: " text
        status = 1
      }
    }
    END { if (status) exit 1; print "check-floors: no include runs up" }'
