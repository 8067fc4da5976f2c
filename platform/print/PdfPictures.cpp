#include "platform/print/PdfPictures.h"

#include "platform/print/PictureStream.h"

#include <QBuffer>
#include <QPainter>

#include <charconv>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace platform::print::detail {
namespace {

constexpr std::string_view kTrailer = "trailer";
constexpr std::string_view kStartXref = "startxref";

// The number of the image object that starts at offset: the writer writes
// "<number> 0 obj" and the image's dictionary.
std::optional<int> imageObjectAt(const QByteArray& pdf, qsizetype offset)
{
    // The object number, " 0 obj" and the image subtype must all fall within the first 128 bytes,
    // or the object is not recognised.
    constexpr qsizetype kHead = 128;
    const QByteArray head = pdf.mid(offset, kHead);
    int number = 0;
    const auto [end, error] = std::from_chars(head.constData(), head.constData() + head.size(), number);
    if (error != std::errc() || number <= 0) return std::nullopt;
    const QByteArray rest = head.mid(end - head.constData());
    if (!rest.startsWith(" 0 obj\n") || !rest.contains("/Subtype /Image")) return std::nullopt;
    return number;
}

// The number after the last "startxref": where the file's last
// cross-reference section starts.
std::optional<qsizetype> lastCrossReference(const QByteArray& pdf, qsizetype startxref)
{
    // Trimming removes the line break before the number, which from_chars would otherwise reject.
    const QByteArray text = pdf.mid(startxref + qsizetype(kStartXref.size())).trimmed();
    qsizetype offset = 0;
    const auto [end, error] = std::from_chars(text.constData(), text.constData() + text.size(), offset);
    if (error != std::errc()) return std::nullopt;
    return offset;
}

// An image object up to its stream's data; kImageObjectEnd follows the data.
QByteArray imageObjectHead(int number, int width, int height, qsizetype streamSize)
{
    return QByteArray::number(number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width "
           + QByteArray::number(width) + "\n/Height " + QByteArray::number(height)
           + "\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB\n/Filter /FlateDecode\n/Length "
           + QByteArray::number(streamSize) + "\n>>\nstream\n";
}

constexpr std::string_view kImageObjectEnd = "\nendstream\nendobj\n";

std::span<const char> bytesOf(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

}  // namespace

bool PdfPictures::place(QPainter& painter, const QBuffer& output, const QImage& image, const QRect& block,
                        const QRectF& target)
{
    QImage standIn(1, 1, QImage::Format_RGB32);
    standIn.fill(Qt::white);
    const qsizetype start = output.pos();
    painter.drawImage(target, standIn, QRectF(0, 0, 1, 1));
    const std::optional<int> object = imageObjectAt(output.data(), start);
    if (!object) {
        m_missing = true;
        return false;
    }
    try {
        // Both the stream's encoding and the push can throw bad_alloc, and both cases are recorded
        // as lost pictures.
        m_pictures.push_back({*object, block.width(), block.height(), pictureStream(image, block)});
    } catch (const std::bad_alloc&) {
        lose(std::make_error_code(std::errc::not_enough_memory));
        return false;
    }
    return true;
}

bool PdfPictures::writeWithUpdate(const QByteArray& pdf, const Writer& write) const
{
    if (m_missing) return false;
    if (m_pictures.empty()) return write(bytesOf(pdf));
    const qsizetype trailer = pdf.lastIndexOf(kTrailer.data());
    const qsizetype startxref = pdf.lastIndexOf(kStartXref.data());
    // startxref must follow the last trailer, since the old trailer dictionary is read from
    // between them.
    if (trailer < 0 || startxref < trailer) return false;
    const qsizetype dictionaryStart = trailer + qsizetype(kTrailer.size());
    const QByteArray dictionary = pdf.mid(dictionaryStart, startxref - dictionaryStart).trimmed();
    const std::optional<qsizetype> previous = lastCrossReference(pdf, startxref);
    if (!dictionary.startsWith("<<") || !previous || !write(bytesOf(pdf))) return false;

    QByteArray table = "xref\n";
    qsizetype offset = pdf.size();
    // The update starts where the writer's file ends, so the first new object's offset is the
    // file's size.
    for (const Picture& picture : m_pictures) {
        // One subsection per picture, with a 20-byte entry. Example: object 7 at offset 123456
        // gives "7 1" and "0000123456 00000 n ".
        table += QByteArray::number(picture.object) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0')
                 + " 00000 n \n";
        const QByteArray head = imageObjectHead(picture.object, picture.width, picture.height, picture.stream.size());
        if (!write(bytesOf(head)) || !write(bytesOf(picture.stream)) || !write(kImageObjectEnd)) return false;
        // After the loop, offset is where the table itself begins, and that value is what
        // startxref gives.
        offset += head.size() + picture.stream.size() + qsizetype(kImageObjectEnd.size());
    }
    // Dropping the old dictionary's "<<" lets /Prev go first while every other old entry is
    // carried over.
    table += "trailer\n<<\n/Prev " + QByteArray::number(*previous) + dictionary.mid(2) + "\nstartxref\n"
             + QByteArray::number(offset) + "\n%%EOF\n";
    return write(bytesOf(table));
}

}  // namespace platform::print::detail
