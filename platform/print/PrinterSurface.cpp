#include "platform/print/PrinterSurface.h"

#include "platform/print/PrintFile.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <system_error>

namespace platform::print::detail {
namespace {

// The built-in printer: A4 portrait at 600 dots per inch, printable to the edge.
constexpr int kPdfDpi = 600;

QPageLayout pdfLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

int nextJobId()
{
    static int next = 1;
    return next++;
}

// A file name from a document name: characters that cannot stand in a file
// name become "_".
std::string fileStem(const std::string& documentName)
{
    std::string stem = documentName.empty() ? "Document" : documentName;
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32)
            c = '_';
    return stem;
}

}  // namespace

PrinterSurface::PrinterSurface(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_layout(pdfLayout()), m_dpi(kPdfDpi)
{
}

PrinterSurface::PrinterSurface(const std::string& printerName)
    : m_printer(std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(printerName)),
                                           QPrinter::HighResolution))
{
    m_layout = m_printer->pageLayout();
    m_dpi = m_printer->resolution();
}

PrinterSurface::~PrinterSurface()
{
    abortDoc();
}

QPainter* PrinterSurface::painter()
{
    return m_phase == Phase::Page ? m_painter.get() : nullptr;
}

int PrinterSurface::deviceCaps(int index) const
{
    const QRect full = m_layout.fullRectPixels(m_dpi);
    const QRect printable = m_layout.paintRectPixels(m_dpi);
    const auto millimetres = [this](int pixels) { return static_cast<int>(std::lround(pixels * 25.4 / m_dpi)); };
    switch (index) {
    case gfx::TECHNOLOGY: return gfx::DT_RASPRINTER;
    case gfx::HORZSIZE: return millimetres(printable.width());
    case gfx::VERTSIZE: return millimetres(printable.height());
    case gfx::HORZRES: return printable.width();
    case gfx::VERTRES: return printable.height();
    case gfx::PHYSICALWIDTH: return full.width();
    case gfx::PHYSICALHEIGHT: return full.height();
    case gfx::PHYSICALOFFSETX: return printable.left() - full.left();
    case gfx::PHYSICALOFFSETY: return printable.top() - full.top();
    default: return gfx::detail::displayCaps(index, printable.width(), printable.height(), m_dpi, m_dpi, 24);
    }
}

bool PrinterSurface::drawPicture(QPainter& painter, const QImage& image, const QRect& block, const QRectF& target)
{
    if (!m_pdf)
        return Surface::drawPicture(painter, image, block, target);
    return m_pictures.place(painter, m_pdfBytes, image, block, target);
}

void PrinterSurface::canvasRefused()
{
    if (m_pdf)
        m_pictures.lose(std::make_error_code(std::errc::not_enough_memory));
}

void PrinterSurface::setCopies(const PrinterCopies& copies)
{
    if (!m_printer)
        return;
    m_printer->setCopyCount(std::max(copies.count, 1));
    m_printer->setCollateCopies(copies.collate);
}

PrinterCopies PrinterSurface::copies() const
{
    return m_printer ? PrinterCopies{m_printer->copyCount(), m_printer->collateCopies()} : PrinterCopies{};
}

std::string PrinterSurface::outputFile() const
{
    return m_file ? m_file->target().string() : std::string();
}

bool PrinterSurface::openDevice(const std::string& documentName, const std::string& outputFile)
{
    m_failure.reset();
    m_file.reset();  // the last job's, written or not
    if (m_printer && outputFile.empty()) {
        m_printer->setDocName(QString::fromStdString(documentName));
        m_painter = std::make_unique<QPainter>();
        return m_painter->begin(m_printer.get());
    }
    if (outputFile.empty()) {
        // A folder that cannot be made is the cause to name, not the file
        // that then cannot be made in it.
        std::error_code error;
        std::filesystem::create_directories(m_folder, error);
        if (error) {
            m_failure = JobFailure{m_folder.string(), error};
            return false;
        }
        m_file = std::make_unique<PrintFile>(m_folder, fileStem(documentName));
    } else {
        m_file = std::make_unique<PrintFile>(outputFile);
    }
    if (m_file->failure()) {
        m_failure = m_file->failure();
        return false;
    }
    m_pdfBytes.setData(QByteArray());
    if (!m_pdfBytes.open(QIODevice::WriteOnly))
        return false;
    auto pdf = std::make_unique<QPdfWriter>(&m_pdfBytes);
    pdf->setResolution(m_dpi);
    pdf->setPageLayout(m_layout);
    pdf->setTitle(QString::fromStdString(documentName));
    pdf->setCreator(QStringLiteral("Brisance"));
    m_pdf = std::move(pdf);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_pdf.get()))
        return false;
    // Pictures are stored without loss: thin lines and small symbols would
    // print beaded through the JPEG that a PDF writer uses otherwise.
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
    return true;
}

int PrinterSurface::startDoc(const std::string& documentName, const std::string& outputFile)
{
    if (m_phase != Phase::Idle)
        return -1;
    if (!openDevice(documentName, outputFile)) {
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_file.reset();
        forgetJob();
        return -1;
    }
    m_phase = Phase::Document;
    m_pages = 0;
    return nextJobId();
}

int PrinterSurface::startPage()
{
    if (m_phase != Phase::Document)
        return -1;
    // The device starts on its first page; later pages are added.
    if (m_pages > 0) {
        const bool added = m_pdf ? m_pdf->newPage() : m_printer->newPage();
        if (!added)
            return -1;
    }
    ++m_pages;
    m_phase = Phase::Page;
    return 1;
}

int PrinterSurface::endPage()
{
    if (m_phase != Phase::Page)
        return -1;
    m_phase = Phase::Document;
    return 1;
}

bool PrinterSurface::endPainting()
{
    try {
        return m_painter->end();
    } catch (const std::bad_alloc&) {
        // A painter whose end threw is never destroyed, nor its writer: its
        // destructor would end it again, and what threw there would end the
        // process.
        static_cast<void>(m_painter.release());
        static_cast<void>(m_pdf.release());
        m_pictures.lose(std::make_error_code(std::errc::not_enough_memory));
        return false;
    }
}

bool PrinterSurface::finish()
{
    const bool painted = endPainting();
    m_painter.reset();
    m_pdf.reset();
    if (!m_file)
        return painted;
    m_pdfBytes.close();
    const auto write = [this](std::span<const char> piece) { return m_file->write(piece); };
    const bool written = painted && m_pictures.writeWithUpdate(m_pdfBytes.data(), write) && m_file->commit();
    m_failure = m_file->failure();
    // A picture that could not be encoded fails the job before its file is written.
    if (const std::error_code cause = m_pictures.failure())
        m_failure = JobFailure{m_file->target().string(), cause};
    return written;
}

int PrinterSurface::endDoc()
{
    if (m_phase == Phase::Idle)
        return -1;
    const bool finished = finish();
    forgetJob();
    return finished ? 1 : -1;
}

int PrinterSurface::abortDoc()
{
    if (m_phase == Phase::Idle)
        return -1;
    if (m_printer && !m_pdf)
        m_printer->abort();
    if (m_painter && m_painter->isActive())
        endPainting();
    // The job's file goes with it: an aborted job leaves no file behind.
    m_file.reset();
    forgetJob();
    return 1;
}

void PrinterSurface::forgetJob()
{
    m_painter.reset();
    m_pdf.reset();
    m_pdfBytes.close();
    m_pdfBytes.setData(QByteArray());
    m_pictures.clear();
    m_phase = Phase::Idle;
}

PrinterSurface* findPrinter(gfx::DcHandle dc)
{
    gfx::detail::Context* context = gfx::detail::findContext(dc);
    return context ? dynamic_cast<PrinterSurface*>(&context->surface()) : nullptr;
}

}  // namespace platform::print::detail
