#pragma once
// Test help: a metafile file whose 100 x 100 frame is filled with one colour,
// and which also draws beyond its frame (a chart must clip the overspill).

#include "platform/gfx/Draw.h"
#include "platform/gfx/Metafile.h"
#include "platform/gfx/Objects.h"

#include <gtest/gtest.h>

#include <string>

namespace lumenplot::test {

inline void recordMetafile(const std::string& path, platform::gfx::ColorRef colour)
{
    namespace gfx = platform::gfx;
    const gfx::Rect frame{0, 0, 100, 100};
    const gfx::DcHandle recording = gfx::createEnhMetaFile(0, path, &frame);
    ASSERT_NE(recording, 0);
    const gfx::ObjectHandle brush = gfx::createSolidBrush(colour);
    gfx::fillRect(recording, {-50, -50, 150, 150}, brush);
    gfx::deleteObject(brush);
    gfx::deleteEnhMetaFile(gfx::closeEnhMetaFile(recording));
}

}  // namespace lumenplot::test
