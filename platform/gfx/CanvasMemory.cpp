#include "platform/gfx/CanvasMemory.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::gfx::detail {
namespace {

// Smaller canvases (a chart's symbols, drawn compatible with its canvas) take
// memory of their own: the C library's heap keeps what they give back.
constexpr std::size_t kSmallestInBlock = std::size_t{4} << 20;
// A larger block is handed back rather than kept: a chart's canvas at
// 1200 dots per inch takes about 200 MB.
constexpr std::size_t kLargestKept = std::size_t{256} << 20;

struct Block {
    unsigned char* data = nullptr;
    std::size_t size = 0;
};

class KeptBlock {
public:
    // The kept block when it holds size bytes, new memory otherwise (no data
    // when there is none).
    Block take(std::size_t size)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_block.data && m_block.size >= size)
                return std::exchange(m_block, {});
        }
        return {static_cast<unsigned char*>(std::malloc(size)), size};
    }

    // Keeps the larger of the block and the kept one, and frees the other.
    void give(Block block)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (block.size <= kLargestKept && block.size > m_block.size)
                std::swap(block, m_block);
        }
        std::free(block.data);
    }

private:
    std::mutex m_mutex;
    Block m_block;
};

KeptBlock& keptBlock()
{
    // Never destroyed: images left at exit still give their blocks back.
    static KeptBlock* instance = new KeptBlock;
    return *instance;
}

// An image's cleanup: its block goes back when its last copy is gone.
void giveBack(void* info)
{
    const std::unique_ptr<Block> block(static_cast<Block*>(info));
    keptBlock().give(*block);
}

}  // namespace

QImage canvasImage(int width, int height)
{
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * sizeof(QRgb);
    const std::size_t size = bytesPerLine * static_cast<std::size_t>(height);
    if (size < kSmallestInBlock)
        return QImage(width, height, QImage::Format_RGB32);
    auto block = std::make_unique<Block>(keptBlock().take(size));
    if (!block->data)
        return QImage();
    QImage image(block->data, width, height, static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32, giveBack,
                 block.get());
    if (image.isNull()) {  // a size the image refuses: its cleanup will not run
        keptBlock().give(*block);
        return image;
    }
    block.release();  // the image's cleanup owns it now
    return image;
}

}  // namespace platform::gfx::detail
