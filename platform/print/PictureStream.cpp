#include "platform/print/PictureStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace platform::print::detail {
namespace {

constexpr int kBandRows = 64;
constexpr unsigned kMaxThreads = 4;
constexpr std::uint32_t kAdlerBase = 65521;
// The zlib header for deflate with a 32 KB window, fastest compression.
constexpr char kZlibHeader[] = {0x78, 0x01};
// A last, empty block with the fixed codes: ends the stream after the bands.
constexpr char kLastBlock[] = {0x03, 0x00};
constexpr int kLongestCopy = 258;  // a multiple of a pixel's three bytes
constexpr int kPixelsPerSum = 4096;

// A deflate code: its bits in the order they are written (Huffman codes
// reversed, extra bits after them) and how many there are.
struct Code {
    std::uint32_t bits = 0;
    int length = 0;
};

constexpr std::uint32_t reversed(std::uint32_t code, int length)
{
    std::uint32_t result = 0;
    for (int i = 0; i < length; ++i) result |= ((code >> i) & 1U) << (length - 1 - i);
    return result;
}

// The fixed codes of the literal/length alphabet.
constexpr Code fixedCode(int symbol)
{
    if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280) return {reversed(symbol - 256, 7), 7};
    return {reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 256> kLiterals = [] {
    std::array<Code, 256> codes{};
    for (int value = 0; value < 256; ++value) codes[value] = fixedCode(value);
    return codes;
}();

// Copies of 3 to 258 bytes from a pixel back: the length's symbol, its extra
// bits, and distance 3 (code 2 of five bits, no extra bits).
constexpr std::array<Code, kLongestCopy + 1> kCopies = [] {
    constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    const Code distance{reversed(2, 5), 5};
    std::array<Code, kLongestCopy + 1> codes{};
    int index = 0;
    for (int length = 3; length <= kLongestCopy; ++length) {
        while (index + 1 < 29 && base[index + 1] <= length) ++index;
        const Code symbol = fixedCode(257 + index);
        const std::uint32_t extraBits = static_cast<std::uint32_t>(length - base[index]);
        codes[length] = {symbol.bits | extraBits << symbol.length | distance.bits << (symbol.length + extra[index]),
                         symbol.length + extra[index] + distance.length};
    }
    return codes;
}();

class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : m_out(out) {}

    void put(Code code)
    {
        m_bits |= std::uint64_t{code.bits} << m_count;
        m_count += code.length;
        if (m_count >= 32) {
            const auto word = static_cast<std::uint32_t>(m_bits);
            const unsigned char bytes[] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                           static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
            m_out.insert(m_out.end(), bytes, bytes + 4);
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    // Writes what is left, padded with zero bits to a whole byte.
    void flush()
    {
        for (; m_count > 0; m_count -= 8, m_bits >>= 8) m_out.push_back(static_cast<unsigned char>(m_bits));
        m_count = 0;
        m_bits = 0;
    }

private:
    std::vector<unsigned char>& m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// The Adler-32 sums of a band's bytes, taken pixel by pixel and, for a run of
// one colour, in one step. Reduced after every kPixelsPerSum pixels at most,
// which keeps them far inside 64 bits.
struct Adler {
    std::uint64_t a = 1;
    std::uint64_t b = 0;

    void pixel(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
    {
        a += red;
        b += a;
        a += green;
        b += a;
        a += blue;
        b += a;
    }
    // count more pixels of that colour.
    void run(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint64_t count)
    {
        const std::uint64_t sum = red + green + blue;
        b += 3 * count * a + 3 * sum * (count * (count - 1) / 2) + count * (3 * red + 2 * green + blue);
        a += count * sum;
    }
    void reduce()
    {
        a %= kAdlerBase;
        b %= kAdlerBase;
    }
    uLong value() const { return static_cast<uLong>(b << 16 | a); }
};

struct Band {
    std::vector<unsigned char> deflated;  // blocks ending on a byte boundary, none marked last
    uLong adler = 1;
    uLong length = 0;
};

void writeCopy(BitWriter& out, std::size_t bytes)
{
    for (; bytes > 0;) {
        const std::size_t length = std::min<std::size_t>(bytes, kLongestCopy);
        out.put(kCopies[length]);
        bytes -= length;
    }
}

Band encodeBand(const QImage& image, const QRect& block, int band)
{
    const int top = block.top() + band * kBandRows;
    const int bottom = std::min(top + kBandRows, block.bottom() + 1);
    Band result;
    result.deflated.reserve(static_cast<std::size_t>(block.width()) * (bottom - top) / 4 + 64);
    BitWriter out(result.deflated);
    out.put({0b010, 3});  // a block with the fixed codes, not the last
    Adler adler;
    bool first = true;
    std::uint32_t previous = 0;
    for (int y = top; y < bottom; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + block.left();
        for (int start = 0; start < block.width(); start += kPixelsPerSum) {
            const int stop = std::min(block.width(), start + kPixelsPerSum);
            for (int x = start; x < stop;) {
                const std::uint32_t colour = line[x] & 0xFFFFFF;
                const std::uint32_t red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
                if (!first && colour == previous) {
                    int end = x + 1;
                    while (end < stop && (line[end] & 0xFFFFFF) == colour) ++end;
                    writeCopy(out, static_cast<std::size_t>(end - x) * 3);
                    adler.run(red, green, blue, static_cast<std::uint64_t>(end - x));
                    x = end;
                    continue;
                }
                out.put(kLiterals[red]);
                out.put(kLiterals[green]);
                out.put(kLiterals[blue]);
                adler.pixel(red, green, blue);
                previous = colour;
                first = false;
                ++x;
            }
            adler.reduce();
        }
    }
    out.put({0, 7});  // end of block
    // An empty stored block brings the band to a byte boundary, so that the
    // next band's blocks can follow it.
    out.put({0, 3});
    out.flush();
    const unsigned char stored[] = {0x00, 0x00, 0xFF, 0xFF};
    result.deflated.insert(result.deflated.end(), stored, stored + 4);
    result.adler = adler.value();
    result.length = static_cast<uLong>(block.width()) * 3 * static_cast<uLong>(bottom - top);
    return result;
}

void appendBigEndian(QByteArray& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.append(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

QByteArray pictureStream(const QImage& image, const QRect& block)
{
    const int count = (block.height() + kBandRows - 1) / kBandRows;
    std::vector<Band> bands(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int band = next++; band < count; band = next++)
            bands[static_cast<std::size_t>(band)] = encodeBand(image, block, band);
    };
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1U, std::min(kMaxThreads, static_cast<unsigned>(std::max(count, 1))));
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
        work();
    }

    qsizetype size = sizeof kZlibHeader + sizeof kLastBlock + 4;
    for (const Band& band : bands) size += static_cast<qsizetype>(band.deflated.size());
    QByteArray stream;
    stream.reserve(size);
    stream.append(kZlibHeader, sizeof kZlibHeader);
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        stream.append(reinterpret_cast<const char*>(band.deflated.data()), static_cast<qsizetype>(band.deflated.size()));
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    stream.append(kLastBlock, sizeof kLastBlock);
    appendBigEndian(stream, static_cast<std::uint32_t>(adler));
    return stream;
}

}  // namespace platform::print::detail
