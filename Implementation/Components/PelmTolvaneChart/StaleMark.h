#pragma once
// Whether the chart's kept picture has fallen behind what the chart holds.
// The chart, its two line collections and the lines in them share one mark:
// whatever changes what is drawn sets it, with or without asking for a
// repaint, and the next paint of all of the window that can be seen draws
// the picture anew instead of copying the kept one.

#include <memory>

namespace lumenplot {

struct StaleMark {
    bool stale = true;
};

// Sets the mark; none for a collection or a line that no chart draws.
inline void markStale(const std::shared_ptr<StaleMark>& mark)
{
    if (mark) mark->stale = true;
}

}  // namespace lumenplot
