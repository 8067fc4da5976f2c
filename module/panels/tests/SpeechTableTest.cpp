/*
 * Tests the speech entry panel: three groups of Score, dB, Mask and Noise boxes, for the right,
 * left and binaural ears. The panel shows or hides these boxes according to the curve type given
 * to ConfigureTable. The fixture registers and creates a Vellum data layer, and curve() builds
 * speech curves in it. LoadCurve copies a curve into the boxes, and GetEarData reads them back as
 * integers. Other tests type keys and move the focus, then check the accepted text, the beeps
 * recorded by the responder, the focus path and the DataChanged signals, which the fixture records
 * by ear number.
 */
#include "module/panels/SpeechTable.h"
#include "module/testing/RegisterServer.h"
#include "platform/com/Creation.h"
#include "platform/ui/TestResponder.h"
#include "platform/ui/Twips.h"
#include "vellum/IVellumDataLayer.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace brisance {
namespace {

namespace ui = platform::ui;
using platform::com::ComPtr;

// The fields of a group as box names use them, in field order.
constexpr std::array<const char*, 4> kFields{"Score", "dB", "Mask", "Noise"};

// Worked: level 655 is shown as "65.5" and score 8000 as "80".
struct SpeechPoint {
    std::int32_t level;    // tenths of dB
    std::int16_t score;    // hundredths of a percent
    std::int16_t masking;  // whole dB
};

// A speech entry panel between two other controls of the tab order, in a
// shown window, as the speech view sets it up; it records the ears of its
// DataChanged and the beeps. Its curves come from a Vellum data object.
class SpeechTableTest : public ::testing::Test {
protected:
    // The order of creation matters. The before and after line edits are created around the table,
    // so the tab order runs from before through the table's boxes to after, which the arrow-key
    // test relies on.
    void SetUp() override
    {
        // The library must be registered before its data layer can be created; a failure here
        // stops the test.
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(VELLUM_LIBRARY_PATH));
        data = platform::com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
        before = new QLineEdit(&window);
        before->setObjectName("before");
        table = new SpeechTable(&window);
        table->move(0, 30);
        after = new QLineEdit(&window);
        after->setObjectName("after");
        after->move(0, 30 + table->height());
        table->LeftEarCaption("Left");
        table->RightEarCaption("Right");
        table->BinauralEarCaption("Binaural");
        table->ScoreCaption("%");
        table->dBCaption("dB");
        table->MaskCaption("Mask");
        table->NoiseCaption("Noise");
        table->ConfigureTable(10, 3, 2);
        // Leaves 30 pixels above the table for before, and room below it for after.
        window.resize(table->width(), table->height() + 60);
        QObject::connect(table, &SpeechTable::DataChanged, [this](std::int32_t Ear) { changedEars.push_back(Ear); });
        window.show();
        // Focus and key tests need an active window, not just a shown one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Adds a curve to the data layer and appends the points in the given order; LoadCurve uses the
    // last of them. Curves accumulate in data until a test clears them.
    ComPtr<vellum::IVellumSpeechCurve> curve(std::int32_t curveType, std::int32_t ear,
                                             const std::vector<SpeechPoint>& points)
    {
        const auto added = data->get_SpeechCurves()->Add(curveType, ear, 2, 1);
        for (const SpeechPoint& p : points) {
            const auto point = added->get_Points()->Add(p.level);
            point->put_Score(p.score);
            point->put_MaskingLevel(p.masking);
        }
        return added;
    }

    QLineEdit& box(const char* field, int group) const
    {
        // Boxes are named txt<field><group>, e.g. txtdB1. The dereference assumes such a box
        // exists.
        return *table->findChild<QLineEdit*>(QStringLiteral("txt%1%2").arg(field).arg(group));
    }
    std::string text(const char* field, int group) const { return box(field, group).text().toStdString(); }
    // The fields shown in a group, as the initials of their names.
    std::string shownFields(int group) const
    {
        std::string shown;
        for (const char* field : kFields) {
            // isVisibleTo(table) checks the box's own visibility within the table, independent of
            // the window.
            const bool boxShown = box(field, group).isVisibleTo(table);
            const auto* heading = table->findChild<QLabel*>(QStringLiteral("lbl%1%2").arg(field).arg(group));
            EXPECT_EQ(heading->isVisibleTo(table), boxShown) << field << " " << group << ": heading and box agree";
            // Initials build strings such as "SdM" for Score, dB and Mask shown.
            if (boxShown)
                shown += field[0];
        }
        return shown;
    }
    std::string focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
    }
    // Counts only sound requests named .Default among everything the responder recorded.
    int beeps() const
    {
        int count = 0;
        for (const ui::ShownDialog& shown : responder.shown())
            count += shown.kind == ui::DialogKind::Sound && shown.text == ".Default" ? 1 : 0;
        return count;
    }

    ui::TestResponder responder;
    ComPtr<vellum::IVellumDataLayer> data;
    QWidget window;
    QLineEdit* before = nullptr;
    SpeechTable* table = nullptr;
    QLineEdit* after = nullptr;
    std::vector<std::int32_t> changedEars;
};

// Groups map to ears as group 0 right (ear 2), group 1 left (ear 3) and group 2 binaural (ear 4).
// Curve 10 shows Score and Mask, 13 Score and Noise, 15 and 22 Mask without Score, 18 Noise
// without Score, and 26 dB alone. The binaural group drops Mask but keeps Noise, and type 5 leaves
// the previous columns in place.
TEST_F(SpeechTableTest, CurveTypesChooseTheColumnsAndTheBinauralGroupNeverShowsMasking)
{
    const struct {
        std::int32_t curveType;
        std::array<std::string, 3> shown;  // groups right, left, binaural
    } steps[] = {
        {10, {"SdM", "SdM", "Sd"}},  // discrimination
        {13, {"SdN", "SdN", "SdN"}},  // in noise
        {15, {"dM", "dM", "d"}},     // reception threshold
        {22, {"dM", "dM", "d"}},
        {18, {"dN", "dN", "dN"}},    // reception threshold in noise
        {26, {"d", "d", "d"}},       // comfortable levels
        {13, {"SdN", "SdN", "SdN"}},
        {5, {"SdN", "SdN", "SdN"}},  // no test: the columns stay
    };
    for (const auto& step : steps) {
        table->ConfigureTable(step.curveType, 2, 2);
        for (int group = 0; group < 3; ++group)
            EXPECT_EQ(shownFields(group), step.shown[static_cast<std::size_t>(group)])
                << "curve type " << step.curveType << ", group " << group;
    }
}

TEST_F(SpeechTableTest, GroupsStartAfterThreeBoxesAndTheEarLabelOfTheGroupBefore)
{
    table->LeftEarCaption("A much longer left ear");
    table->Refresh();
    const auto twipsX = [](const QWidget& w) { return ui::pixelsToTwipsX(w.x()); };
    const auto ear = [&](int group) -> QLabel& {
        return *table->findChild<QLabel*>(QStringLiteral("lblEarLabel%1").arg(group));
    };
    const int boxWidth = ui::pixelsToTwipsX(box("dB", 0).width());
    // Box width in twips at the resolution the test runs with; the layout arithmetic below depends
    // on it.
    ASSERT_EQ(boxWidth, 555);
    // Worked: with an ear label of width E, group 0's label is at 195, its Score box at 345 + E
    // and its dB box at 900 + E. Group 1 then starts at 195 + 1665 + E + 300.
    int groupLeft = 195;
    for (int group = 0; group < 3; ++group) {
        SCOPED_TRACE(group);
        const int earWidth = ui::pixelsToTwipsX(ear(group).width());
        EXPECT_EQ(twipsX(ear(group)), groupLeft);
        const int first = groupLeft + earWidth + 150;
        EXPECT_EQ(twipsX(box("Score", group)), first);
        EXPECT_EQ(twipsX(box("dB", group)), first + boxWidth);
        // All dB boxes share one top, 405 twips.
        EXPECT_EQ(ui::pixelsToTwipsY(box("dB", group).y()), 405);
        // Under the fixture's curve type 10, group 2, the binaural one, has no Mask box.
        if (group < 2) {
            EXPECT_EQ(twipsX(box("Mask", group)), first + 2 * boxWidth);
        }
        groupLeft += 3 * boxWidth + earWidth + 300;
    }
    EXPECT_GT(ui::pixelsToTwipsX(ear(1).width()), ui::pixelsToTwipsX(ear(0).width()) + 600)
        << "the left ear's label follows its caption";

    // Width is in twips; the conditions box keeps 60 twips on each side, so it is 6000 - 120 =
    // 5880 wide at x = 60.
    table->Width(6000);
    const QLineEdit& conditions = *table->findChild<QLineEdit*>("txtTestConditions");
    EXPECT_EQ(ui::pixelsToTwipsX(conditions.width()), 6000 - 120);
    EXPECT_EQ(ui::pixelsToTwipsX(conditions.x()), 60);
}

TEST_F(SpeechTableTest, LoadCurveFillsTheGroupOfTheCurvesEarWithItsLastPoint)
{
    const struct {
        const char* what;
        std::int32_t curveType;
        std::int32_t ear;
        std::vector<SpeechPoint> points;
        int group;
        std::array<std::string, 4> texts;  // score, dB, mask, noise
        std::int32_t readScore;            // GetEarData's SCORE
        std::int32_t readMasking;
    } cases[] = {
        {"a discrimination test puts masking in the mask box", 10, 3, {{655, 8000, 40}}, 1,
         {"80", "65.5", "40", ""}, 80, 40},
        {"a test in noise puts it in the noise box", 13, 2, {{650, 7250, 40}}, 0, {"72.5", "65", "", "40"}, 72, 40},
        {"a reception threshold in noise", 18, 4, {{-50, 0, 55}}, 2, {"0", "-5", "", "55"}, 0, 55},
        {"the data object's no masking empties both boxes", 10, 2, {{500, 5000, 40}, {600, 6000, -3276}}, 0,
         {"60", "60", "", ""}, 60, -32767},
        {"so does the module's own no value", 13, 2, {{500, 5000, 40}, {600, 6000, -32767}}, 0,
         {"60", "60", "", ""}, 60, -32767},
        {"no score leaves the score box empty", 15, 3, {{355, -32767, 20}}, 1, {"", "35.5", "20", ""}, -32767, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a cleared panel. The markers 1, 3 and 2 go into the dB boxes of
        // groups 0, 2 and 1, so the test can see that only the curve's group is overwritten.
        table->Clear();
        box("dB", 0).setText("1");  // another group, which stays
        box("dB", 2).setText("2");
        box("dB", 1).setText("3");
        changedEars.clear();
        // Worked: the point (655, 8000, 40) on curve 10, ear 3 fills group 1 with 80, 65.5 and 40
        // in Mask. On noise curves (13, 18) the masking goes to Noise instead. A masking of -3276
        // or -32767 empties both boxes and reads back as -32767.
        table->LoadCurve(*curve(c.curveType, c.ear, c.points));
        for (std::size_t field = 0; field < kFields.size(); ++field)
            EXPECT_EQ(text(kFields[field], c.group), c.texts[field]) << kFields[field];
        for (int other = 0; other < 3; ++other)
            if (other != c.group) {
                // std::array{1, 3, 2} indexed by group gives the marker that was put in that
                // group's dB box.
                EXPECT_EQ(text("dB", other), std::to_string(std::array{1, 3, 2}[static_cast<std::size_t>(other)]));
            }
        EXPECT_TRUE(changedEars.empty()) << "loading raised DataChanged";

        std::int32_t dB = 0, score = 0, masking = 0;
        // A shown score of 72.5 reads back as 72, rounded half to even.
        ASSERT_TRUE(table->GetEarData(c.ear, dB, score, masking));
        EXPECT_EQ(score, c.readScore);
        EXPECT_EQ(masking, c.readMasking);
        // Empties the curve collection so the next case's curve() does not add to an old one.
        data->get_SpeechCurves()->Clear();
    }
}

TEST_F(SpeechTableTest, GetEarDataReadsTheLeadingNumbersHalfToEvenAndNeedsALevel)
{
    // Worked: 65.5 reads as 66 and 64.5 as 64. Mask wins over Noise when both hold text. "+5" and
    // " 5" read as 5, but "--5", "-", "." and "# 5" read as 0. An empty box reads as -32767, and
    // an empty dB box makes the call return false.
    const struct {
        std::array<const char*, 4> texts;  // score, dB, mask, noise of the right ear
        bool entered;
        std::int32_t dB, score, masking;  // 7 where left unchanged
    } cases[] = {
        {{"", "65.5", "", ""}, true, 66, -32767, -32767},
        {{"", "64.5", "", ""}, true, 64, -32767, -32767},
        {{"80", "-5", "", "45"}, true, -5, 80, 45},
        {{"80", "50", "45", "30"}, true, 50, 80, 45},  // the mask box first
        {{"100", "50", "", ""}, true, 50, 100, -32767},
        {{"+5", " 5", "--5", ""}, true, 5, 5, 0},
        // A box that holds text is read, as 0 when the text starts with no number.
        {{"80", "50", "-", "30"}, true, 50, 80, 0},
        {{"-", "50", ".", ""}, true, 50, 0, 0},
        {{"80", "-", "45", ""}, true, 0, 80, 45},
        {{"80", ".", "45", ""}, true, 0, 80, 45},
        {{"", "--5", "", "# 5"}, true, 0, -32767, 0},
        {{"80", "", "45", "30"}, false, 7, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.texts[0]) + "|" + c.texts[1] + "|" + c.texts[2] + "|" + c.texts[3]);
        for (std::size_t field = 0; field < kFields.size(); ++field)
            box(kFields[field], 0).setText(c.texts[field]);
        // 7 marks the outputs, so the case with no level can show that nothing was written.
        std::int32_t dB = 7, score = 7, masking = 7;
        EXPECT_EQ(table->GetEarData(2, dB, score, masking), c.entered);
        EXPECT_EQ(dB, c.dB);
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(masking, c.masking);
    }
}

TEST_F(SpeechTableTest, AScoreAbove100IsSetBackTo100WithTheFocusAndTheHostHearsOfIt)
{
    QLineEdit& score = box("Score", 1);
    box("dB", 1).setText("50");
    score.setText("150");
    changedEars.clear();
    std::vector<std::int32_t> scoresSeenByHost;
    QObject::connect(table, &SpeechTable::DataChanged, [&](std::int32_t Ear) {
        std::int32_t dB = 0, again = 0, masking = 0;
        if (table->GetEarData(Ear, dB, again, masking))
            scoresSeenByHost.push_back(again);
    });

    std::int32_t dB = 0, value = 0, masking = 0;
    // Reading a score of 150 writes "100" back into the box, focuses it and raises DataChanged for
    // ear 3. A handler reading during that signal already sees 100.
    ASSERT_TRUE(table->GetEarData(3, dB, value, masking));
    EXPECT_EQ(value, 100);
    EXPECT_EQ(score.text().toStdString(), "100");
    EXPECT_TRUE(score.hasFocus());
    EXPECT_EQ(changedEars, std::vector<std::int32_t>{3});
    EXPECT_EQ(scoresSeenByHost, std::vector<std::int32_t>{100});

    // With the focus moved away, a second read must not take it back, because a score of exactly
    // 100 is not corrected.
    box("dB", 1).setFocus();
    ASSERT_TRUE(table->GetEarData(3, dB, value, masking));
    EXPECT_EQ(value, 100);
    EXPECT_FALSE(score.hasFocus()) << "a score of exactly 100 needs no correction";
}

TEST_F(SpeechTableTest, AHostThatClearsThePanelWhileTheScoreIsCorrectedGetsNoScore)
{
    box("dB", 0).setText("50");
    box("Score", 0).setText("999");
    // The handler clears the panel in the middle of the score correction.
    QObject::connect(table, &SpeechTable::DataChanged, [this](std::int32_t) { table->Clear(); });
    std::int32_t dB = 0, score = 0, masking = 0;
    ASSERT_TRUE(table->GetEarData(2, dB, score, masking));
    EXPECT_EQ(dB, 50);
    // The score is reread after the clear and comes back empty (-32767), while the dB value of 50,
    // read before the clear, is kept.
    EXPECT_EQ(score, -32767);
}

// Accepted keys: digits and characters with codes up to 47, such as space, +, -, . and /. ':' (58)
// and letters are dropped with one beep each. Typing stops at three characters without a beep, as
// in "1234" and "1..5".
TEST_F(SpeechTableTest, KeystrokesTakeDigitsAndCodesUpTo47AndBeepAtTheRest)
{
    const struct {
        const char* typed;
        const char* text;
        int beeps;
    } cases[] = {
        {"12", "12", 0},    {"1a2", "12", 1},   {"-5", "-5", 0},   {"5-", "5-", 0},  {"--5", "--5", 0},
        {"1.5", "1.5", 0},  {"1..5", "1..", 0}, {".5", ".5", 0},   {"+5", "+5", 0},  {" 5", " 5", 0},
        {"1/2", "1/2", 0},  {"1:2", "12", 1},   {"1234", "123", 0}, {"-12", "-12", 0},   {"5z", "5", 1},
    };
    QLineEdit& entry = box("dB", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        entry.clear();
        const int beepsBefore = beeps();
        QTest::keyClicks(&entry, c.typed);
        EXPECT_EQ(entry.text().toStdString(), c.text);
        EXPECT_EQ(beeps() - beepsBefore, c.beeps);
    }
}

// The three-character limit binds only typing. LoadCurve's four-character "65.5" stays, a further
// digit is dropped silently, and Backspace, Delete, Home and End still edit it.
TEST_F(SpeechTableTest, ATextSetByCodeKeepsItsLengthAndTheControlKeysStillWork)
{
    table->LoadCurve(*curve(10, 3, {{655, 8000, 40}}));
    QLineEdit& entry = box("dB", 1);
    ASSERT_EQ(entry.text(), "65.5");
    entry.setFocus();
    QTest::keyClick(&entry, Qt::Key_End);
    QTest::keyClicks(&entry, "1");
    EXPECT_EQ(entry.text().toStdString(), "65.5");
    QTest::keyClick(&entry, Qt::Key_Backspace);
    QTest::keyClick(&entry, Qt::Key_Backspace);
    EXPECT_EQ(entry.text().toStdString(), "65");
    QTest::keyClick(&entry, Qt::Key_Home);
    QTest::keyClick(&entry, Qt::Key_Delete);
    EXPECT_EQ(entry.text().toStdString(), "5");
    EXPECT_EQ(beeps(), 0);
}

TEST_F(SpeechTableTest, ABoxSelectsItsWholeTextWhenItGetsTheFocusByKeyOrByMouse)
{
    box("Score", 0).setText("45");
    box("dB", 0).setText("65.5");
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(focused(), "txtScore0");
    EXPECT_EQ(box("Score", 0).selectedText().toStdString(), "45");

    // This click brings the focus to the box, so the whole text is selected.
    QTest::mouseClick(&box("dB", 0), Qt::LeftButton, {}, QPoint(3, 5));
    ASSERT_EQ(focused(), "txtdB0");
    EXPECT_EQ(box("dB", 0).selectedText().toStdString(), "65.5") << "a click that brings the focus selects the whole text";

    // A second click in the box that already has the focus clears the selection.
    QTest::mouseClick(&box("dB", 0), Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_EQ(box("dB", 0).selectedText().toStdString(), "") << "a click in the box that has the focus places the caret";
}

// Left and Right go to the previous or next visible box, skipping hidden ones across groups. Past
// the ends they continue to before or to txtTestConditions. They do so even with the caret inside
// the text, and they leave that text unchanged.
TEST_F(SpeechTableTest, LeftAndRightWalkThroughTheVisibleBoxesAndOnThroughTheTabOrder)
{
    const struct {
        std::int32_t curveType;
        const char* from;
        Qt::Key key;
        const char* to;
    } cases[] = {
        {26, "txtdB0", Qt::Key_Right, "txtdB1"},
        {26, "txtdB1", Qt::Key_Right, "txtdB2"},
        {26, "txtdB2", Qt::Key_Right, "txtTestConditions"},
        {26, "txtdB2", Qt::Key_Left, "txtdB1"},
        {26, "txtdB0", Qt::Key_Left, "before"},
        {10, "txtScore0", Qt::Key_Right, "txtdB0"},
        {10, "txtdB0", Qt::Key_Right, "txtMask0"},
        {10, "txtMask0", Qt::Key_Right, "txtScore1"},
        {10, "txtMask1", Qt::Key_Right, "txtScore2"},
        {10, "txtdB2", Qt::Key_Right, "txtTestConditions"},
        {10, "txtScore2", Qt::Key_Left, "txtMask1"},
        {10, "txtScore1", Qt::Key_Left, "txtMask0"},
        {10, "txtMask0", Qt::Key_Left, "txtdB0"},
        {13, "txtScore1", Qt::Key_Left, "txtNoise0"},
        {13, "txtNoise1", Qt::Key_Right, "txtScore2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.curveType) + " " + c.from + (c.key == Qt::Key_Right ? " right" : " left"));
        table->ConfigureTable(c.curveType, 2, 2);
        QLineEdit& from = *table->findChild<QLineEdit*>(c.from);
        from.setText("12");
        from.setFocus();
        ASSERT_TRUE(from.hasFocus());
        // The caret is placed mid-text, so the move does not depend on the caret being at an end.
        from.setCursorPosition(1);
        QTest::keyClick(&from, c.key);
        EXPECT_EQ(focused(), c.to);
        EXPECT_EQ(from.text().toStdString(), "12");
    }
}

TEST_F(SpeechTableTest, EveryTextChangeButThoseOfClearAndLoadCurveRaisesDataChangedWithTheGroupsEar)
{
    // Neither LoadCurve nor Clear raises DataChanged, even though both change text.
    table->LoadCurve(*curve(10, 3, {{500, 8000, 40}}));
    table->Clear();
    EXPECT_TRUE(changedEars.empty());

    QTest::keyClicks(&box("dB", 0), "5");
    EXPECT_EQ(changedEars, std::vector<std::int32_t>{2});
    // "x" is refused by the key filter, so the text and the recorded ears stay as they were.
    QTest::keyClicks(&box("Score", 1), "x");
    EXPECT_EQ(changedEars, std::vector<std::int32_t>{2}) << "a refused key changes nothing";
    // setText from code on group 2 raises DataChanged with ear 4, like a typed change would.
    box("Mask", 2).setText("7");
    EXPECT_EQ(changedEars, (std::vector<std::int32_t>{2, 4})) << "text set by code";
}

}  // namespace
}  // namespace brisance
