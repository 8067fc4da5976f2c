#pragma once
// Inside the drawing service: the memory of the large canvases drawn for a
// printer.
//
// A printed chart is drawn on a canvas at the printer's resolution (20 to
// 60 MB of pixels), sent to the page and deleted, and the next chart makes
// one again. Memory that large the C library maps from the system for each
// canvas and hands back at its end, so every canvas touched all its pages
// for the first time, and on some machines those page faults took longer
// than the whole page's drawing. So the memory of such a canvas is kept when
// it is let go, as one block, and the next canvas that fits is made in it.
//
// The block belongs to the drawing service and is lent to one image at a
// time. It comes back when the last copy of that image is gone, on whichever
// thread drops it, so an image still shown or read elsewhere keeps its
// pixels. Of two blocks let go the larger is kept, up to a limit; the kept
// block lives as long as the process.

#include <QImage>

namespace platform::gfx::detail {

// An RGB32 image of the size for a printer's canvas, in the kept block when
// it is free and large enough, in new memory otherwise. Its pixels are left
// as they are: those of the last canvas drawn in the block, or undefined.
// A null image when there is no memory for it.
QImage canvasImage(int width, int height);

}  // namespace platform::gfx::detail
