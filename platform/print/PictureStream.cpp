#include "platform/print/PictureStream.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory_resource>
#include <mutex>
#include <system_error>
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
// How far back a copy may reach.
constexpr std::size_t kWindow = 32768;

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

constexpr Code joined(Code first, Code second)
{
    return {first.bits | second.bits << first.length, first.length + second.length};
}

// Copy lengths of 3 to 258 bytes: the length's symbol and its extra bits.
constexpr std::array<Code, kLongestCopy + 1> kLengths = [] {
    constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, kLongestCopy + 1> codes{};
    int index = 0;
    for (int length = 3; length <= kLongestCopy; ++length) {
        while (index + 1 < 29 && base[index + 1] <= length) ++index;
        codes[length] = joined(fixedCode(257 + index), {static_cast<std::uint32_t>(length - base[index]), extra[index]});
    }
    return codes;
}();

// A copy's distance, 1 to kWindow bytes back: its fixed five-bit code and its
// extra bits.
constexpr Code distanceCode(int distance)
{
    constexpr int base[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int index = 0;
    while (index + 1 < 30 && base[index + 1] <= distance) ++index;
    const int extra = index < 4 ? 0 : index / 2 - 1;
    return joined({reversed(static_cast<std::uint32_t>(index), 5), 5},
                  {static_cast<std::uint32_t>(distance - base[index]), extra});
}

constexpr Code kPixelBack = distanceCode(3);

class BitWriter {
public:
    explicit BitWriter(std::pmr::vector<unsigned char>& out) : m_out(out) {}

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
    std::pmr::vector<unsigned char>& m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// The Adler-32 sums of a band's bytes, taken a run of one colour at a time.
// Reduced after every kPixelsPerSum pixels at most, which keeps them far
// inside 64 bits.
struct Adler {
    std::uint64_t a = 1;
    std::uint64_t b = 0;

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
    std::pmr::vector<unsigned char> deflated;  // blocks ending on a byte boundary, none marked last
    uLong adler = 1;
    uLong length = 0;
};

// A copy of whole pixels from the distance back, in pieces of at most the
// longest copy (a multiple of a pixel's three bytes, so no piece is shorter
// than three).
void writeCopy(BitWriter& out, std::size_t bytes, Code distance)
{
    for (; bytes > 0;) {
        const std::size_t length = std::min<std::size_t>(bytes, kLongestCopy);
        out.put(joined(kLengths[length], distance));
        bytes -= length;
    }
}

constexpr std::uint32_t kColour = 0xFFFFFF;

// How many pixels from x on, up to stop, match: same(i) for each.
template <typename Same>
int runLength(int x, int stop, Same same)
{
    int end = x;
    while (end < stop && same(end)) ++end;
    return end - x;
}

// The sums of the pixels from x up to end, one run of a colour at a time.
void sumPixels(Adler& adler, const QRgb* line, int x, int end)
{
    while (x < end) {
        const std::uint32_t colour = line[x] & kColour;
        const int run = runLength(x + 1, end, [&](int i) { return (line[i] & kColour) == colour; }) + 1;
        adler.run(colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF, static_cast<std::uint64_t>(run));
        x += run;
    }
}

Band encodeBand(const QImage& image, const QRect& block, int band)
{
    const int top = block.top() + band * kBandRows;
    const int bottom = std::min(top + kBandRows, block.bottom() + 1);
    const std::size_t rowBytes = static_cast<std::size_t>(block.width()) * 3;
    // A chart's rows mostly repeat the row above, grid lines and all: those
    // pixels are a copy from one row back where the window reaches it (also
    // into the band before, as the bands make one stream).
    const bool rowBackInReach = rowBytes <= kWindow;
    const Code rowBack = rowBackInReach ? distanceCode(static_cast<int>(rowBytes)) : Code{};
    Band result;
    result.deflated.reserve(static_cast<std::size_t>(block.width()) * (bottom - top) / 4 + 64);
    BitWriter out(result.deflated);
    out.put({0b010, 3});  // a block with the fixed codes, not the last
    Adler adler;
    bool first = true;
    std::uint32_t previous = 0;
    for (int y = top; y < bottom; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + block.left();
        const QRgb* above =
            rowBackInReach && y > block.top() ? reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)) + block.left()
                                              : nullptr;
        for (int start = 0; start < block.width(); start += kPixelsPerSum) {
            const int stop = std::min(block.width(), start + kPixelsPerSum);
            for (int x = start; x < stop;) {
                const std::uint32_t colour = line[x] & kColour;
                const int likeBefore =
                    first || colour != previous
                        ? 0
                        : runLength(x, stop, [&](int i) { return (line[i] & kColour) == colour; });
                const int likeAbove =
                    above ? runLength(x, stop, [&](int i) { return ((line[i] ^ above[i]) & kColour) == 0; }) : 0;
                if (likeBefore > 0 || likeAbove > 0) {
                    // The longer copy; a tie goes to the pixel before.
                    const bool fromAbove = likeAbove > likeBefore;
                    const int end = x + (fromAbove ? likeAbove : likeBefore);
                    writeCopy(out, static_cast<std::size_t>(end - x) * 3, fromAbove ? rowBack : kPixelBack);
                    sumPixels(adler, line, x, end);
                    previous = line[end - 1] & kColour;
                    first = false;
                    x = end;
                    continue;
                }
                out.put(kLiterals[colour >> 16]);
                out.put(kLiterals[(colour >> 8) & 0xFF]);
                out.put(kLiterals[colour & 0xFF]);
                sumPixels(adler, line, x, x + 1);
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
    // A band that cannot be encoded (no memory for it) ends the work on every
    // thread, and its exception is raised again on the caller's: leaving a
    // thread, it would end the process.
    std::mutex failing;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (int band = next++; band < count; band = next++)
                bands[static_cast<std::size_t>(band)] = encodeBand(image, block, band);
        } catch (...) {
            next = count;
            const std::lock_guard lock(failing);
            if (!failure) failure = std::current_exception();
        }
    };
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1U, std::min(kMaxThreads, static_cast<unsigned>(std::max(count, 1))));
    {
        std::vector<std::jthread> helpers;
        try {
            for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
        } catch (const std::system_error&) {
            // No thread to be had (none left, or no memory for its stack):
            // the threads there are encode every band.
        }
        work();
    }
    if (failure) std::rethrow_exception(failure);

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
