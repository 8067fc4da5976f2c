/*
 * Runs the command-line tools pdftotext, pdftoppm and pdfimages on a PDF and turns what they print
 * into values for tests. Every call goes through outputOf, so a failed tool becomes no pages,
 * empty text, a null image or an empty list. pdfPages reads the XML from pdftotext -bbox and
 * converts points to centimetres. pdfImages splits the text table from pdfimages -list, and
 * pdfImagePixels loads the PNGs that pdfimages writes into a temporary folder.
 */
#include "platform/testing/PdfPages.h"

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace platform::testing {
namespace {

constexpr double kCentimetresPerPoint = 2.54 / 72.0;

// What the program wrote to its standard output; empty when it failed.
QByteArray outputOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished(-1) waits with no time limit and is false when the program never started; a
    // crash or a non-zero exit code also gives empty output.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QString nativePath(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

double attribute(const QXmlStreamReader& reader, const char* name)
{
    // A missing attribute reads as 0.
    return reader.attributes().value(QLatin1String(name)).toDouble() * kCentimetresPerPoint;
}

}  // namespace

const PdfWord* PdfPage::find(std::string_view text) const
{
    for (const PdfWord& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

std::vector<PdfPage> pdfPages(const std::filesystem::path& pdf)
{
    // pdftotext writes each page as <page width height> holding
    // <word xMin yMin xMax yMax>text</word>, in points from the top-left.
    QXmlStreamReader reader(outputOf("pdftotext", {"-bbox", nativePath(pdf), "-"}));
    std::vector<PdfPage> pages;
    while (!reader.atEnd()) {
        // Only opening tags matter; end tags and text are passed over.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (reader.name() == QLatin1String("page")) {
            pages.push_back({QSizeF(attribute(reader, "width"), attribute(reader, "height")), {}});
        } else if (reader.name() == QLatin1String("word") && !pages.empty()) {
            // Words that come before any page tag are dropped by the check above.
            const QPointF topLeft(attribute(reader, "xMin"), attribute(reader, "yMin"));
            const QPointF bottomRight(attribute(reader, "xMax"), attribute(reader, "yMax"));
            // readElementText consumes up to the word's end tag, so the loop goes on after it.
            pages.back().words.push_back({reader.readElementText().toStdString(), QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

std::string pdfText(const std::filesystem::path& pdf)
{
    return outputOf("pdftotext", {"-layout", nativePath(pdf), "-"}).toStdString();
}

QImage pdfPageImage(const std::filesystem::path& pdf, int dotsPerInch, int page, const QRect& crop)
{
    const QString resolution = QString::number(dotsPerInch);
    const QString pageNumber = QString::number(page);
    // Setting -f and -l to the same page renders that page only, and the -aa options turn off
    // smoothing of text and vectors.
    QStringList arguments{"-r", resolution, "-f", pageNumber, "-l", pageNumber,
                          "-aa", "no", "-aaVector", "no", "-png"};
    if (!crop.isEmpty())
        arguments << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y()) << "-W"
                  << QString::number(crop.width()) << "-H" << QString::number(crop.height());
    arguments << nativePath(pdf);  // without an output root the image goes to standard output
    return QImage::fromData(outputOf("pdftoppm", arguments), "PNG").convertToFormat(QImage::Format_RGB32);
}

std::vector<PdfImage> pdfImages(const std::filesystem::path& pdf)
{
    // Two heading lines, then one line per picture whose fourth, fifth and
    // ninth columns are its width, height and encoding.
    const QList<QByteArray> lines = outputOf("pdfimages", {"-list", nativePath(pdf)}).split('\n');
    std::vector<PdfImage> images;
    // Starting at 2 skips the headings; the empty piece after the last newline has too few columns
    // and is dropped below.
    for (qsizetype line = 2; line < lines.size(); ++line) {
        const QList<QByteArray> columns = lines[line].simplified().split(' ');
        if (columns.size() > 8)
            images.push_back({columns[3].toInt(), columns[4].toInt(), columns[8].toStdString()});
    }
    return images;
}

std::vector<QImage> pdfImagePixels(const std::filesystem::path& pdf)
{
    const QTemporaryDir folder;
    const QString root = folder.filePath("image");
    // What pdfimages prints is not needed; if it fails, no files exist and the result is empty.
    outputOf("pdfimages", {"-png", nativePath(pdf), root});
    std::vector<QImage> images;
    // Named image-000.png, image-001.png, ... in the order of the file.
    for (const QString& name : QDir(folder.path()).entryList({"image-*.png"}, QDir::Files, QDir::Name))
        images.push_back(QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return images;
}

}  // namespace platform::testing
