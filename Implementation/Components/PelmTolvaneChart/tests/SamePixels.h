#pragma once
// Test help: whether a picture shows another's pixels, and else the first
// pixel where it does not, in the words of the test that asks.

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

namespace lumenplot::test {

// Compares the pixels of the region only: a chart partly hidden shows only
// what can be seen of it.
inline ::testing::AssertionResult samePixels(const QImage& shown, const QImage& expected, const QRegion& where,
                                             const char* shownName, const char* expectedName)
{
    for (const QRect& rect : where)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y))
                    return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") " << shownName << " shows "
                                                         << std::hex << shown.pixel(x, y) << " where " << expectedName
                                                         << " has " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

}  // namespace lumenplot::test
