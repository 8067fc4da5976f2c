#include "platform/gfx/CanvasMemory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <mutex>

namespace platform::gfx::detail {
namespace {

// Smaller canvases (a chart's symbols, drawn compatible with its canvas) take
// memory of their own: the C library's heap keeps what they give back.
constexpr std::size_t kSmallestInBlock = std::size_t{4} << 20;
// A chart's canvas at 1200 dots per inch takes about 200 MB; a larger one has
// memory of its own, handed back at its end, rather than kept.
constexpr std::size_t kLargestInBlock = std::size_t{256} << 20;

class KeptBlock {
public:
    // The block, holding size bytes, when it is free and can hold them; new
    // memory otherwise (none when there is none).
    unsigned char* take(std::size_t size)
    {
        if (size <= kLargestInBlock) {
            const std::lock_guard lock(m_mutex);
            if (!m_lent && fit(size)) {
                m_lent = true;
                return m_data;
            }
        }
        return static_cast<unsigned char*>(std::malloc(size));
    }

    // The block comes back to be lent again; other memory is freed.
    void give(unsigned char* data)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (data == m_data) {
                m_lent = false;
                return;
            }
        }
        std::free(data);
    }

private:
    // Makes the free block hold size bytes; false when the system has no
    // address space for that (under a limit on it, say). A block grows by
    // moving its pages to a larger range of addresses, which keeps the memory
    // that canvases touched, so the block never takes more address space than
    // the largest canvas made in it.
    bool fit(std::size_t size)
    {
        if (size <= m_size)
            return true;
        void* data = m_data ? mremap(m_data, m_size, size, MREMAP_MAYMOVE)
                            : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            return false;
        m_data = static_cast<unsigned char*>(data);
        m_size = size;
        return true;
    }

    std::mutex m_mutex;
    unsigned char* m_data = nullptr;  // never unmapped
    std::size_t m_size = 0;
    bool m_lent = false;
};

KeptBlock& keptBlock()
{
    // Never destroyed: images left at exit still give their memory back.
    static KeptBlock* instance = new KeptBlock;
    return *instance;
}

// An image's cleanup: its memory goes back when its last copy is gone.
void giveBack(void* data)
{
    keptBlock().give(static_cast<unsigned char*>(data));
}

}  // namespace

QImage canvasImage(int width, int height)
{
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * sizeof(QRgb);
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    if (size < kSmallestInBlock)
        return QImage(width, height, QImage::Format_RGB32);
    unsigned char* data = keptBlock().take(size);
    if (!data)
        return QImage();
    QImage image(data, width, height, static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32, giveBack, data);
    if (image.isNull())  // a size the image refuses: its cleanup will not run
        keptBlock().give(data);
    return image;
}

}  // namespace platform::gfx::detail
