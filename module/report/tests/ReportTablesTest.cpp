// The pure-tone and speech tables as printed on the US page at (1, 1), 17 cm
// wide: each value read back from the cell it must stand in.
#include "module/core/TextResources.h"
#include "module/report/tests/ReportTableFixture.h"

#include "vellum/VellumValues.h"

#include "platform/ui/TestResponder.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace brisance {
namespace {

using platform::testing::PdfPage;
using platform::testing::PdfWord;
using testing::at;
using testing::cellText;
using testing::inkInside;
using testing::kDpi;
using testing::LocaleScope;
using ReportTables = testing::ReportTableTest;

// Masking table: at (1, 13.3), 11.7 wide, just below the chart's picture; the
// rows left air, right air, left bone, right bone.
constexpr double kMaskingTop = 13.3;
double maskingColumn(int column)
{
    // Lays out the masking table's eleven frequency columns: the first 1.5 cm holds the test name
    // and ear letter, and the remaining 11.7 - 1.6 = 10.1 cm is split evenly. For example, column
    // 4 (1000 Hz) starts at 2.5 + 4 × 0.918 ≈ 6.17 cm.
    return 1.0 + 1.5 + column * (11.7 - 1.6) / 11;
}
// One frequency column's width, 10.1 / 11 ≈ 0.918 cm, so a cell read at maskingColumn(c) covers
// exactly column c.
constexpr double kMaskingWidth = (11.7 - 1.6) / 11;
double maskingRow(int row)
{
    // Data rows start 1.3 cm below the table's top and are 0.5 cm apart, below the frequency
    // header read at top + 0.8. For example, kRightBone (3) lies at 13.3 + 1.3 + 1.5 = 16.1 cm.
    return kMaskingTop + 1.3 + 0.5 * row;
}
// The enumerators follow the printed row order, so each value is also the row index passed to
// maskingRow.
enum MaskingRow { kLeftAir, kRightAir, kLeftBone, kRightBone };
// The header frequencies in column order. An index into this list is both a column and a bit of
// the averaging masks used below.
constexpr int kFrequencies[] = {125, 250, 500, 750, 1000, 1500, 2000, 3000, 4000, 6000, 8000};

int columnOf(int frequency)
{
    // Gives the frequency's position in kFrequencies. A frequency not in the list gives 11, one
    // past the last column.
    return static_cast<int>(std::find(std::begin(kFrequencies), std::end(kFrequencies), frequency) -
                            std::begin(kFrequencies));
}

TEST_F(ReportTables, MaskingLevelsPrintAsWholeNumbersAndNoMaskingOrBoneAt125And6000And8000AsEmptyCells)
{
    // Test 1 fills the AC rows and test 2 the BC rows. A masking of 0 at 2000 Hz and no masking at
    // 4000 Hz must both print as empty cells.
    pureTonePoint(1, vellum::kEarLeft, 1000, 300, 45);
    pureTonePoint(1, vellum::kEarLeft, 2000, 300, 0);
    pureTonePoint(1, vellum::kEarLeft, 4000, 300);
    pureTonePoint(1, vellum::kEarLeft, 6000, 300, 60);
    pureTonePoint(2, vellum::kEarLeft, 2000, 200, 30);
    pureTonePoint(2, vellum::kEarLeft, 6000, 200, 50);
    pureTonePoint(2, vellum::kEarRight, 125, 200, 40);
    pureTonePoint(2, vellum::kEarRight, 500, 200, 55);
    // No right-ear air conduction at all.
    const PdfPage page = print(ReportVersion_US);

    // The header row spells each frequency as a plain integer.
    for (int column = 0; column < 11; ++column)
        EXPECT_EQ(cellText(page, maskingColumn(column), kMaskingTop + 0.8, kMaskingWidth, 0.5),
                  std::to_string(kFrequencies[column]));

    const struct {
        MaskingRow row;
        int frequency;
        std::string text;
    } cells[] = {
        {kLeftAir, 1000, "45"},  {kLeftAir, 2000, ""},   {kLeftAir, 4000, ""},  {kLeftAir, 6000, "60"},
        {kLeftBone, 2000, "30"}, {kLeftBone, 6000, ""},  {kRightBone, 125, ""}, {kRightBone, 500, "55"},
    };
    // The listed cells cover whole masking levels, zero or absent masking, and bone cells at 125
    // and 6000 Hz. Those bone cells stay empty even where test 2 holds a masking level there.
    for (const auto& cell : cells)
        EXPECT_EQ(cellText(page, maskingColumn(columnOf(cell.frequency)), maskingRow(cell.row), kMaskingWidth, 0.5),
                  cell.text)
            << "row " << cell.row << " at " << cell.frequency << " Hz";
    // Test 1 has no right-ear points, so every right-air cell is empty.
    for (int column = 0; column < 11; ++column)
        EXPECT_EQ(cellText(page, maskingColumn(column), maskingRow(kRightAir), kMaskingWidth, 0.5), "");

    // The name cell is 1.0 cm high, spanning both rows of its test, so each test's name is read
    // once across its left and right rows.
    EXPECT_EQ(cellText(page, 1.0, maskingRow(kLeftAir), 0.8, 1.0), "AC") << "the test's name beside its rows";
    EXPECT_EQ(cellText(page, 1.0, maskingRow(kLeftBone), 0.8, 1.0), "BC");
    for (const auto& [row, ear] : {std::pair{kLeftAir, "L"}, {kRightAir, "R"}, {kLeftBone, "L"}, {kRightBone, "R"}})
        EXPECT_EQ(cellText(page, 1.8, maskingRow(row), 0.6, 0.5), ear) << "the ear of row " << row;

    const QImage image = platform::testing::pdfPageImage(printedFile(), kDpi);
    // More than 20 dark pixels in a cell counts as hatching. Bone cells at these three frequencies
    // are hatched whether or not data exists there.
    for (const MaskingRow row : {kLeftBone, kRightBone})
        for (const int frequency : {125, 6000, 8000})
            EXPECT_GT(inkInside(image, maskingColumn(columnOf(frequency)), maskingRow(row), kMaskingWidth, 0.5), 20)
                << "bone row " << row << " at " << frequency << " Hz is cross-hatched";
    // A plain empty cell must show no ink at all, which separates it from a hatched one.
    for (const auto& [row, frequency] : {std::pair{kLeftAir, 3000}, {kRightAir, 125}, {kRightBone, 4000}})
        EXPECT_EQ(inkInside(image, maskingColumn(columnOf(frequency)), maskingRow(row), kMaskingWidth, 0.5), 0)
            << "row " << row << " at " << frequency << " Hz is a plain empty cell";
}

// Average box: at (11.6, 17.1), 2.5 wide; the value cells below "R" and "L".
struct AverageCells {
    std::string right, left;
};
AverageCells averageCells(const PdfPage& page)
{
    const PdfWord* r = nullptr;
    for (const PdfWord& word : page.words)
        if (word.text == "R" && std::abs(word.box.center().x() - 12.4) < 0.2 && word.box.top() > 17.1 &&
            word.box.top() < 20.1)
            r = &word;
    // Both sides get a text that no expectation uses, so a missing header fails the comparison
    // with a readable value.
    if (!r) return {"(no R)", "(no R)"};
    const double valuesTop = r->box.center().y() + 0.25;
    return {cellText(page, 11.95, valuesTop, 0.9, 0.5), cellText(page, 12.85, valuesTop, 0.9, 0.5)};
}

TEST_F(ReportTables, AnAverageRoundsHalvesToEvenAndOnlyAMissingOnePrintsEmpty)
{
    // Bit 4 selects kFrequencies[4], which is 1000 Hz.
    constexpr std::int32_t k1000Hz = 1 << 4;
    const struct {
        const char* what;
        std::optional<std::int16_t> level;  // none: no left air-conduction curve
        std::string printed;
    } cases[] = {
        {"25.5 dB", 255, "26"}, {"24.5 dB", 245, "24"}, {"0 dB", 0, "0"},
        {"no curve", std::nullopt, ""}, {"no threshold", vellum::kNoValue, ""},
    };
    for (const auto& c : cases) {
        // A fresh data layer and report for each case keep the previous case's point out of the
        // average.
        data = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
        data->put_AverageFrequenciesLeft(k1000Hz);
        data->put_AverageFrequenciesRight(k1000Hz);
        if (c.level) pureTonePoint(1, vellum::kEarLeft, 1000, *c.level);
        newReport();
        const AverageCells printed = averageCells(print(ReportVersion_US));
        EXPECT_EQ(printed.left, c.printed) << c.what;
        EXPECT_EQ(printed.right, "") << c.what;
    }
}

TEST_F(ReportTables, TheAverageBoxCountsTheLeftEarsFrequenciesEvenWhenOnlyTheRightEarHasData)
{
    // Bits 0, 2 and 4 select 125, 500 and 1000 Hz. Only the right ear has a point, yet the box
    // must show the left ear's count.
    data->put_AverageFrequenciesLeft(0b10101);  // three frequencies
    data->put_AverageFrequenciesRight(0b11111);
    pureTonePoint(1, vellum::kEarRight, 125, 100);
    const std::string box = cellText(print(ReportVersion_US), 11.6, 17.1, 2.5, 2.0);
    EXPECT_NE(box.find("(3 freq.)"), std::string::npos) << box;
}

// Whether each of the box's four edges is drawn: ink near each edge at its
// quarter points, where no cell border of the box runs along it.
bool framed(const QImage& image, const QRectF& box)
{
    // Ink anywhere in a 3×3-pixel square around the point counts as drawn, which allows for a line
    // landing a pixel off.
    const auto inkNear = [&](double x, double y) { return testing::inkCount(image, QRect(at(x) - 1, at(y) - 1, 3, 3)) > 0; };
    for (const double part : {0.25, 0.75}) {
        const double x = box.left() + box.width() * part, y = box.top() + box.height() * part;
        if (!inkNear(x, box.top()) || !inkNear(x, box.bottom()) || !inkNear(box.left(), y) || !inkNear(box.right(), y))
            return false;
    }
    return true;
}

TEST_F(ReportTables, TheMaskingTableAndTheAverageBoxAreFramed)
{
    print(ReportVersion_US);
    const QImage image = platform::testing::pdfPageImage(printedFile(), kDpi);
    EXPECT_TRUE(framed(image, QRectF(1.0, kMaskingTop, 11.7, 3.65))) << "masking table";
    EXPECT_TRUE(framed(image, QRectF(11.6, 17.1, 2.5, 3.0))) << "average box";
}

TEST_F(ReportTables, AnEarStoredWithoutAveragedFrequenciesPrintsWithTheUsersOnes)
{
    // Category 100 holds the user's averaging frequencies. They are written before the category is
    // switched back to 0, which the test then expects to survive printing.
    prefs->put_Category(100);
    prefs->put_Section(0);
    // Bits 4 and 6 select 1000 and 2000 Hz. PTAvg2 adds 2000 Hz again, so 2000 Hz counts twice for
    // an ear without its own mask.
    prefs->put_Value("PTAvg1", platform::runtime::Variant(std::int32_t{0b1010000}));  // 1000 and 2000 Hz
    prefs->put_Value("PTAvg2", platform::runtime::Variant(std::int32_t{0b1000000}));  // 2000 Hz twice
    prefs->put_Category(0);
    data->put_AverageFrequenciesRight(0b10000);  // the right ear's own: 1000 Hz
    pureTonePoint(1, vellum::kEarLeft, 1000, 100);
    pureTonePoint(1, vellum::kEarLeft, 2000, 400);
    pureTonePoint(1, vellum::kEarRight, 1000, 200);
    pureTonePoint(1, vellum::kEarRight, 2000, 600);
    // Snapshot taken before printing, so the check after printing shows the report leaves the
    // audiogram untouched.
    const auto stored = data->get_Data();

    const PdfPage page = print(ReportVersion_US);
    const AverageCells printed = averageCells(page);
    // The left ear has no stored mask and takes the user's frequencies: 100, 400 and 400 tenths
    // give (10 + 40 + 40) / 3 = 30. The right ear uses its own 1000 Hz point, 200 tenths, which
    // gives 20.
    EXPECT_EQ(printed.left, "30") << "(10 + 40 + 40) / 3";
    EXPECT_EQ(printed.right, "20");
    const std::string box = cellText(page, 11.6, 17.1, 2.5, 2.0);
    EXPECT_NE(box.find("(2 freq.)"), std::string::npos) << box;
    EXPECT_EQ(data->get_Data(), stored) << "printing changes nothing in the audiogram";
    EXPECT_EQ(prefs->get_Category(), 0) << "the store's selection is kept";
}

// Speech table: at (14.1, 9.35), 5.65 wide. Thresholds: columns SRT, Mask,
// most comfortable, uncomfortable; word recognition: %, stimulus, mask or
// noise. Rows right, left, sound field.
enum SpeechRow { kRight, kLeft, kSoundField };
constexpr double kSpeechTop = 9.35;
// The left edge, in cm, of each 0.9 cm value cell in the threshold rows; the next line gives the
// word-recognition columns.
constexpr double kSrt = 15.2, kSrtMask = 16.1, kComfortable = 17.3, kUncomfortable = 18.35;
constexpr double kScore = 16.025, kStimulus = 16.925, kWordMask = 17.825;

std::string thresholdCell(const PdfPage& page, double column, SpeechRow row)
{
    // Threshold rows start 1.1 cm below the box's top, 0.5 cm apart. The quiet and noise
    // word-recognition blocks use the same spacing from 3.8 and 6.05 cm.
    return cellText(page, column, kSpeechTop + 1.1 + 0.5 * static_cast<int>(row), 0.9, 0.5);
}
std::string quietCell(const PdfPage& page, double column, SpeechRow row)
{
    return cellText(page, column, kSpeechTop + 3.8 + 0.5 * static_cast<int>(row), 0.9, 0.5);
}
std::string noiseCell(const PdfPage& page, double column, SpeechRow row)
{
    return cellText(page, column, kSpeechTop + 6.05 + 0.5 * static_cast<int>(row), 0.9, 0.5);
}

TEST_F(ReportTables, SpeechValuesStandInTheirEarsRowsDividedAndWithoutMissingValues)
{
    // Tests 15, 26 and 28 fill the SRT, MCL and UCL threshold columns, and tests 10 and 14 the
    // quiet and noise word-recognition blocks. A binaural point goes to the sound-field row.
    speechPoint(15, vellum::kEarRight, 350, vellum::kNoValue, 40);
    speechPoint(15, vellum::kEarLeft, 350, vellum::kNoValue);           // no masking
    speechPoint(26, vellum::kEarBinaural, 700, vellum::kNoValue);       // sound field
    speechPoint(28, vellum::kEarRight, vellum::kNoValue, vellum::kNoValue);
    speechPoint(10, vellum::kEarRight, 650, 9600);
    speechPoint(10, vellum::kEarLeft, 325, 9250, 35);
    speechPoint(14, vellum::kEarRight, 500, 8000, 60);                  // the left ear has none
    const PdfPage page = print(ReportVersion_US);

    const struct {
        const char* what;
        std::string printed, expected;
    } cells[] = {
        {"right SRT", thresholdCell(page, kSrt, kRight), "35"},
        {"right SRT masking", thresholdCell(page, kSrtMask, kRight), "40"},
        {"left SRT", thresholdCell(page, kSrt, kLeft), "35"},
        {"left SRT without masking", thresholdCell(page, kSrtMask, kLeft), ""},
        {"sound-field MCL", thresholdCell(page, kComfortable, kSoundField), "70"},
        {"right MCL", thresholdCell(page, kComfortable, kRight), ""},
        {"right UCL of no level", thresholdCell(page, kUncomfortable, kRight), ""},
        {"right score", quietCell(page, kScore, kRight), "96"},
        {"right stimulus", quietCell(page, kStimulus, kRight), "65"},
        {"right word masking", quietCell(page, kWordMask, kRight), ""},
        {"left score", quietCell(page, kScore, kLeft), "92.5"},
        {"left stimulus", quietCell(page, kStimulus, kLeft), "32.5"},
        {"left word masking", quietCell(page, kWordMask, kLeft), "35"},
        {"right score in noise", noiseCell(page, kScore, kRight), "80"},
        {"right stimulus in noise", noiseCell(page, kStimulus, kRight), "50"},
        {"right noise", noiseCell(page, kWordMask, kRight), "60"},
        {"left score in noise", noiseCell(page, kScore, kLeft), ""},
        {"left noise", noiseCell(page, kWordMask, kLeft), ""},
    };
    for (const auto& cell : cells) EXPECT_EQ(cell.printed, cell.expected) << cell.what;
}

TEST_F(ReportTables, DividedSpeechValuesTakeTheLocalesDecimalSeparator)
{
    // The scope sets German number formatting for this test only, so divided values print with a
    // comma.
    const LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    speechPoint(10, vellum::kEarLeft, 325, 9250);
    speechPoint(15, vellum::kEarRight, vellum::kNoValue, vellum::kNoValue);
    const PdfPage page = print(ReportVersion_US);
    EXPECT_EQ(quietCell(page, kScore, kLeft), "92,5");
    EXPECT_EQ(quietCell(page, kStimulus, kLeft), "32,5");
    EXPECT_EQ(thresholdCell(page, kSrt, kRight), "") << "no level is empty whatever the separator";
}

TEST_F(ReportTables, AFoundSpeechCurveWithoutPointsEndsTheSearchAndLeavesItsCellsEmpty)
{
    // Test 17's curve is found before test 15's for the left SRT. Having no points, it leaves the
    // cells empty instead of the search falling through to test 15's point.
    speechCurve(17, vellum::kEarLeft);  // found first, and empty
    speechPoint(15, vellum::kEarLeft, 300, vellum::kNoValue, 20);
    const PdfPage page = print(ReportVersion_US);
    EXPECT_EQ(thresholdCell(page, kSrt, kLeft), "");
    EXPECT_EQ(thresholdCell(page, kSrtMask, kLeft), "");
}

TEST_F(ReportTables, WithoutSpeechCurvesTheSpeechBoxHasItsTitlesHeadersAndLabelsAndNothingElse)
{
    const PdfPage page = print(ReportVersion_US);
    // Gathers every word whose centre falls inside the 5.65 × 7.6 cm speech box.
    const std::vector<std::string> speechBox = [&] {
        std::vector<std::string> words;
        for (const PdfWord& word : page.words)
            if (QRectF(14.1, kSpeechTop, 5.65, 7.6).contains(word.box.center())) words.push_back(word.text);
        return words;
    }();
    for (const char* expected : {"Speech", "Audiometry", "Word", "Recognition", "SRT", "Mask", "Noise", "%",
                                        "Stimulus", "SF"})
        EXPECT_NE(std::find(speechBox.begin(), speechBox.end(), expected), speechBox.end()) << expected;
    for (const SpeechRow row : {kRight, kLeft, kSoundField}) {
        for (const double column : {kSrt, kSrtMask, kComfortable, kUncomfortable})
            EXPECT_EQ(thresholdCell(page, column, row), "");
        for (const double column : {kScore, kStimulus, kWordMask}) {
            EXPECT_EQ(quietCell(page, column, row), "");
            EXPECT_EQ(noiseCell(page, column, row), "");
        }
    }
}

TEST_F(ReportTables, WithoutALanguageLoaderTheSpeechTableSaysSoAndRaisesAtItsFirstText)
{
    // Printing first creates the report's printer. PrintSpeechTable can then be called directly,
    // with the speech box's own position and size.
    print(ReportVersion_US);  // the report's printer exists from here on
    // The responder records the messages shown while the call runs.
    platform::ui::TestResponder responder;
    report->LanguageLoader(nullptr);
    EXPECT_EQ(testing::raisedNumber([&] { report->PrintSpeechTable(14.1f, 9.35f, 5.65f, 7.6f); }),
              platform::runtime::errors::ObjectNotSet);
    // Exactly one message is shown before the error is raised.
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, "m_oLang is empty :o)");
}

}  // namespace
}  // namespace brisance
