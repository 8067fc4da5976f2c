#pragma once
// Inside the drawing service: the memory of the large canvases drawn for a
// printer.
//
// A printed chart is drawn on a canvas at the printer's resolution (20 to
// 60 MB of pixels), sent to the page and deleted, and the next chart makes
// one again. Memory that large the C library maps from the system for each
// canvas and hands back at its end, so every canvas touched all its pages
// for the first time, and on some machines those page faults took longer
// than the whole page's drawing. So such canvases are made in one kept block
// of memory, which the system fills page by page as canvases first touch it,
// and which grows to the size of a larger canvas keeping the memory touched
// before: the charts of a page, of whatever sizes in whatever order, touch the
// memory of the largest once, later pages none, and the block takes no more
// memory or address space than the largest canvas made in it needed.
//
// The block belongs to the drawing service and is lent to one image at a
// time. It comes back when the last copy of that image is gone, on whichever
// thread drops it, so an image still shown or read elsewhere keeps its
// pixels; a canvas made while the block is lent, one larger than a chart's
// canvas at 1200 dots per inch (about 200 MB), or one the block cannot grow
// to, has memory of its own. The block lives as long as the process.

#include <QImage>

namespace platform::gfx::detail {

// An RGB32 image of the size for a printer's canvas, in the kept block when
// it is free and large enough, in new memory otherwise. Its pixels are left
// as they are: those of the last canvas drawn in the block, or undefined.
// A null image when there is no memory for it.
QImage canvasImage(int width, int height);

}  // namespace platform::gfx::detail
