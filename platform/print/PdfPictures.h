#pragma once
// Inside the printing service: the colour pictures on the pages of a PDF that
// Qt's writer writes, with image streams that the printer writes itself.
//
// Qt's writer compresses every picture at zlib's default level on one thread,
// which for a chart's canvas at the printer's resolution (7 to 13 million
// pixels) takes longer than everything else on the page. So each picture is
// drawn as a one-pixel stand-in, whose image object the writer writes at once,
// and the picture's own stream (PictureStream.h) takes the stand-in's place in
// an update appended to the finished file: new objects under the stand-ins'
// numbers, their cross-reference section and a trailer that points back to
// the writer's. The page draws the picture where and as the stand-in stood:
// an image fills the unit square that the page maps onto its target.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRectF>

#include <functional>
#include <span>
#include <system_error>
#include <vector>

class QBuffer;
class QPainter;

namespace platform::print::detail {

class PdfPictures {
public:
    // Draws a block of an RGB32 image stretched into the target through the
    // painter, whose PDF writer writes into output. False when the writer did
    // not write the stand-in's image object there, or when no memory was left
    // to encode the picture: the picture is missing, and the file is refused
    // at the end.
    bool place(QPainter& painter, const QBuffer& output, const QImage& image, const QRect& block,
               const QRectF& target);
    // A picture that could not even be drawn, for the system's cause: it is
    // missing, and the file is refused at the end.
    void lose(std::error_code cause)
    {
        m_missing = true;
        if (!m_failure) m_failure = cause;
    }
    // The system's cause of a missing picture, where it has one (no memory
    // left); empty otherwise.
    std::error_code failure() const { return m_failure; }
    // Where the file goes, piece by piece; false when a piece could not be
    // written.
    using Writer = std::function<bool(std::span<const char> bytes)>;
    // Writes the writer's finished file pdf and after it the update that puts
    // the pictures in place of their stand-ins: the pictures' streams go out
    // as they are, with no copy of the whole file made. False when a picture
    // went missing (nothing is written then), the file does not end in a
    // trailer that the update can follow, or a piece could not be written.
    bool writeWithUpdate(const QByteArray& pdf, const Writer& write) const;
    void clear()
    {
        m_pictures.clear();
        m_missing = false;
        m_failure.clear();
    }

private:
    struct Picture {
        int object = 0;  // the stand-in's object number
        int width = 0;
        int height = 0;
        QByteArray stream;
    };
    std::vector<Picture> m_pictures;
    bool m_missing = false;
    std::error_code m_failure;
};

}  // namespace platform::print::detail
