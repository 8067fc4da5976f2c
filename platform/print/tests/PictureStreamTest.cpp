// The image streams that the built-in printer writes itself: zlib must read
// back every pixel, and accept the stream's checksum, whatever the picture.
#include "platform/print/PictureStream.h"

#include <QImage>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace platform::print::detail {
namespace {

// The block's pixels as the stream must hold them: R, G, B, row after row.
std::vector<unsigned char> rgbOf(const QImage& image, const QRect& block)
{
    std::vector<unsigned char> bytes;
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.insert(bytes.end(), {static_cast<unsigned char>(qRed(pixel)), static_cast<unsigned char>(qGreen(pixel)),
                                       static_cast<unsigned char>(qBlue(pixel))});
        }
    return bytes;
}

std::uint32_t noise(std::uint32_t& seed)
{
    seed = seed * 1103515245 + 12345;
    return seed >> 8;
}

QImage picture(int width, int height, const std::function<QRgb(int x, int y)>& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colour(x, y));
    return image;
}

struct Case {
    std::string name;
    QImage image;
    QRect block;
};

std::vector<Case> cases()
{
    std::uint32_t seed = 7;
    const QImage noisy = picture(97, 150, [&](int, int) { return noise(seed); });
    // Runs of every length from 1 to 700 pixels, one colour after another,
    // through the longest copy (86 pixels) and its remainders.
    int run = 1, left = 1, colour = 0;
    const QImage runs = picture(1000, 70, [&](int, int) {
        if (--left == 0) {
            run = run % 700 + 1;
            left = run;
            ++colour;
        }
        return qRgb(colour * 37 % 256, colour * 91 % 256, colour % 2 ? 255 : 0);
    });
    // A chart-like picture: white with grey grid lines, a coloured curve and
    // a stroke of grey levels.
    const QImage chart = picture(600, 400, [](int x, int y) {
        if (x % 50 == 0 || y % 40 == 0) return qRgb(180, 180, 180);
        if (std::abs(y - x / 2) < 2) return qRgb(255, 0, 0);
        if (y > 300 && y < 310 && x < 256) return qRgb(x, x, x);
        return qRgb(255, 255, 255);
    });
    return {
        {"OnePixel", picture(1, 1, [](int, int) { return qRgb(1, 2, 3); }), QRect(0, 0, 1, 1)},
        {"OneColour", picture(300, 130, [](int, int) { return qRgb(255, 255, 255); }), QRect(0, 0, 300, 130)},
        {"BlackAndAlphaIgnored", picture(20, 3, [](int, int) { return 0x00000000U; }), QRect(0, 0, 20, 3)},
        {"Noise", noisy, noisy.rect()},
        {"RunsOfEveryLength", runs, runs.rect()},
        {"Chart", chart, chart.rect()},
        {"BlockInsideThePicture", chart, QRect(33, 17, 401, 129)},
        {"OneColumn", noisy, QRect(5, 0, 1, 150)},
        {"BandEdges", chart, QRect(0, 0, 600, 65)},
        {"WideRowsPastOneSum", picture(9000, 2, [](int x, int) { return x < 8000 ? qRgb(255, 255, 255) : qRgb(x % 256, 0, 9); }),
         QRect(0, 0, 9000, 2)},
        // Rows alike, too long for a copy to reach one row back.
        {"RowsPastTheWindow", picture(11000, 3, [](int x, int) { return x % 7 ? qRgb(255, 255, 255) : qRgb(0, 0, 255); }),
         QRect(0, 0, 11000, 3)},
    };
}

// Pictures whose rows repeat the row above here and there, in every width
// whose row lies at another distance code's edge: each row is the one above
// with a stroke moved on, so copies from the row above, from the pixel before
// and literals meet.
std::vector<Case> rowsAtEveryDistance()
{
    std::vector<Case> cases;
    for (const int width : {1, 2, 3, 4, 5, 6, 8, 11, 16, 22, 32, 43, 64, 86, 128, 171, 256, 342, 512, 683, 1024, 1366,
                            2048, 2731, 4096, 5462, 8192, 10922}) {
        const QImage image = picture(width, 70, [width](int x, int y) {
            if (x % 9 == 0) return qRgb(180, 180, 180);
            if ((x + 3 * y) % width < 4) return qRgb(255, 0, x % 256);
            return qRgb(255, 255, 255);
        });
        cases.push_back({"Width" + std::to_string(width), image, image.rect()});
    }
    return cases;
}

void expectReadBack(const Case& c)
{
    SCOPED_TRACE(c.name);
    const QByteArray stream = pictureStream(c.image, c.block);
    const std::vector<unsigned char> expected = rgbOf(c.image, c.block);
    std::vector<unsigned char> read(expected.size() + 1);
    uLongf length = static_cast<uLongf>(read.size());
    // uncompress fails on a stream that is cut short, has bytes over or a
    // wrong Adler-32 sum.
    ASSERT_EQ(uncompress(read.data(), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                         static_cast<uLong>(stream.size())),
              Z_OK);
    read.resize(length);
    EXPECT_TRUE(read == expected);
}

TEST(PictureStream, ZlibReadsBackEveryPixelOfTheBlock)
{
    for (const Case& c : cases()) expectReadBack(c);
    for (const Case& c : rowsAtEveryDistance()) expectReadBack(c);
}

TEST(PictureStream, AChartsRunsAreStoredAsCopies)
{
    for (const Case& c : cases()) {
        if (c.name != "Chart") continue;
        // Three literal bytes for every pixel would be larger than the pixels.
        const qsizetype pixelBytes = qsizetype{c.block.width()} * c.block.height() * 3;
        EXPECT_LT(pictureStream(c.image, c.block).size(), pixelBytes / 10);
    }
}

TEST(PictureStream, RowsLikeTheRowAboveAreStoredAsCopies)
{
    // Grid lines every fourth pixel: a row of them is a copy of the row
    // above, where copies of the pixel before would take 17 bits a pixel.
    const QImage stripes = picture(600, 400, [](int x, int) { return x % 4 ? qRgb(255, 255, 255) : qRgb(180, 180, 180); });
    const qsizetype pixelBytes = qsizetype{stripes.width()} * stripes.height() * 3;
    EXPECT_LT(pictureStream(stripes, stripes.rect()).size(), pixelBytes / 50);
}

}  // namespace
}  // namespace platform::print::detail
