#pragma once
// Inside the printing service: the data of a PDF image stream for a colour
// picture, written by the built-in printer itself (see PdfPictures.h).

#include <QByteArray>
#include <QImage>
#include <QRect>

namespace platform::print::detail {

// The pixels of a block of an RGB32 image as 8-bit RGB, row after row from the
// top, in one zlib stream: what a PDF image with /FlateDecode holds, without
// loss.
//
// The pictures printed this way are charts: runs of one colour broken by lines
// and text. zlib's own compressor costs more than a nanosecond per byte even
// on a run, whatever its level, which for the canvases of a page (25 million
// pixels) is more than the page may take. So the stream is written here:
// pixels that repeat the row above are a copy from one row back, pixels that
// repeat the one before are a copy from three bytes back (the longer of the
// two), every other pixel three literal bytes, in deflate blocks with the
// fixed codes; the rows are encoded in bands on several threads.
//
// The bands' bytes come from the default memory resource (std::pmr), which a
// program may bound. Memory that runs out on any thread raises std::bad_alloc
// here, on the caller's thread, once every thread has ended.
QByteArray pictureStream(const QImage& image, const QRect& block);

}  // namespace platform::print::detail
