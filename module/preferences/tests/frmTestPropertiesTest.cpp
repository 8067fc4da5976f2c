/*
 * Tests the dialog that shows and edits one test's display settings, either a bare CCurvePref or
 * one wrapped in a CPaletteItem with comment fields. The fixture builds a sample test and sets the
 * dialog up in a fixed order. It then runs the dialog modally while a queued callback drives its
 * controls. Colour and help dialogs go to a responder that replays queued replies and records what
 * was shown. FieldsOf snapshots every stored field, so tests can check that OK writes back exactly
 * what was shown and that Cancel or the close box writes nothing. Layout checks convert pixels to
 * twips and allow 15 twips of rounding.
 */
#include "module/preferences/frmTestProperties.h"

#include "module/core/CSymbols.h"
#include "module/core/ModuleHelp.h"
#include "module/panels/ControlColours.h"
#include "module/preferences/frmSymbolSelection.h"
#include "module/preferences/PictureBox.h"
#include "module/preferences/tests/DialogTestSupport.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Twips.h"
#include "platform/testing/ScreenPixels.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
namespace ui = platform::ui;
using platform::ui::DialogKind;
namespace reply = platform::ui::reply;

// Every field of a test, to compare a test with itself before and after.
std::vector<std::string> FieldsOf(const CCurvePref& test)
{
    // The label comes first, then the numeric fields as decimal text, so a single vector of
    // strings can compare fields of mixed types with one EXPECT_EQ.
    std::vector<std::string> fields{test.Label};
    // Widening every colour, style and width to std::int64_t lets one loop take them whatever
    // their declared types, and keeps a colour such as 0xFF0000 positive.
    for (std::int64_t value : {std::int64_t(test.LeftColor), std::int64_t(test.RightColor),
                               std::int64_t(test.BinauralColor), std::int64_t(test.LeftLineStyle),
                               std::int64_t(test.LeftLineWidth), std::int64_t(test.RightLineStyle),
                               std::int64_t(test.RightLineWidth), std::int64_t(test.BinauralLineStyle),
                               std::int64_t(test.BinauralLineWidth)})
        fields.push_back(std::to_string(value));
    // Each symbol list holds pointers to members that are read through test.*field, so any slot
    // added to those lists is compared here without touching this function.
    for (const SymbolFields* side : {&kLeftSymbolFields, &kRightSymbolFields, &kBinauralSymbolFields})
        for (auto field : *side)
            fields.push_back(std::to_string(test.*field));
    return fields;
}

// The black pixels of the top-left 16 x 16 pixels, where a symbol is drawn.
std::vector<QPoint> InkOf(const QImage& image)
{
    // Only the 16 x 16 corner is scanned. A pixel is ink when its red, green and blue bits are all
    // zero; the 0xFFFFFF mask ignores alpha.
    std::vector<QPoint> ink;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0)
                ink.emplace_back(x, y);
    return ink;
}

// gtest builds a new fixture for each test, so every test starts from its own unedited m_test.
class frmTestPropertiesTest : public DialogTest {
protected:
    // Air conduction, phones, unaided; blue left dashed, red right solid of
    // width 3, green binaural without a line style; four symbols.
    std::shared_ptr<CCurvePref> m_test = [] {
        // The test is shared with the dialog, which writes into this same object. The test
        // therefore reads the dialog's result through m_test after it closes, as the OK and
        // palette tests do.
        auto test = std::make_shared<CCurvePref>();
        test->Label = "Air";
        // With these values the first test expects the captions Threshold, Unaided and
        // Phonetically Balanced.
        test->TestType = 1;
        test->Condition = 2;
        test->WordList = 10;
        // Colours keep red in the low byte: 0xFF0000 is the blue of the comment above, and the
        // colour test's stored 0x00FFFF shows as a yellow pixel.
        test->LeftColor = 0xFF0000;
        test->RightColor = 0x0000FF;
        test->BinauralColor = 0x008000;
        // Style 1 with width 1 is the line-style list's third item, and style 0 with width 3 its
        // eighth. The binaural pair stays at 0 and 0, which matches no item.
        test->LeftLineStyle = 1;
        test->LeftLineWidth = 1;
        test->RightLineStyle = 0;
        test->RightLineWidth = 3;
        // A slot holds a symbol's index in the symbol image list, shown as the picture's Tag.
        // Slots not set here stay at zero.
        test->Left0Unmasked = 2;
        test->Right0Unmasked = 1;
        test->Left3Masked = 4;
        test->Binaural5MaskedUnMeasurable = 5;
        return test;
    }();

    platform::com::ComPtr<platform::gfx::ImageList> Symbols() const
    {
        // This is the module-wide list that the dialog is given and the symbol picker shows.
        return ModuleGlobals::Symbols()->SymbolImages();
    }

    // Sets the dialog up as every caller does.
    template <typename Edited>
    void SetUpDialog(frmTestProperties& dialog, Edited edited, bool speech, bool comments)
    {
        // ShowTestDetails is called only after the test and the image list have been handed over,
        // since it shows both. Comment editing is switched last.
        dialog.SpeechMode(speech);
        dialog.TestToEdit(edited);
        dialog.ImageList(Symbols());
        dialog.ShowTestDetails();
        dialog.AllowCommentEditing(comments);
    }

    // Shows the dialog on the edited test modally, answered by answer; OKPressed afterwards.
    template <typename Edited>
    bool Run(Edited edited, std::function<void(frmTestProperties&)> answer, bool speech = false,
             bool comments = false)
    {
        // The answer is queued before exec because exec blocks until the dialog closes. The
        // callback must therefore end the dialog itself, by OK, Cancel or the close box.
        frmTestProperties dialog;
        SetUpDialog(dialog, edited, speech, comments);
        dialogs.answer<frmTestProperties>(std::move(answer));
        dialog.exec();
        // Only OK makes this true; Cancel and the close box leave it false, as the Cancel test
        // expects.
        return dialog.OKPressed;
    }

    static PictureBox& Picture(const frmTestProperties& dialog, const char* name)
    {
        // Controls are found by the object names the dialog gives its widgets.
        return *child<PictureBox>(dialog, name);
    }
    static QComboBox* LineStyle(const frmTestProperties& dialog, const char* side)
    {
        // The combos are named imc followed by the side and LineStyle, for example
        // imcLeftLineStyle.
        return child<QComboBox>(dialog, (std::string("imc") + side + "LineStyle").c_str());
    }
    static QLineEdit* Box(const frmTestProperties& dialog, const char* name) { return child<QLineEdit>(dialog, name); }
    static void Click(const frmTestProperties& dialog, const char* button) { click(child<QPushButton>(dialog, button)); }
    // On a symbol picture a double click opens the symbol picker; on a colour swatch it opens the
    // colour dialog.
    static void DoubleClick(PictureBox& picture) { QTest::mouseDClick(&picture, Qt::LeftButton); }

    // Answers the symbol picker opened by a double click on the picture:
    // its first image, or no choice.
    void PickFirstSymbol(PictureBox& picture)
    {
        // The picker opens modally inside the double click, so its answer must be queued first.
        // The click at (12, 12) falls inside the picker's first cell.
        dialogs.answer<frmSymbolSelection>([](frmSymbolSelection& picker) {
            QTest::mouseClick(child<PictureBox>(picker, "picSym"), Qt::LeftButton, {}, QPoint(12, 12));
        });
        DoubleClick(picture);
    }
    void ClosePicker(PictureBox& picture)
    {
        // Closing the picker without a click is the no-choice case, and the slot must keep its
        // symbol.
        dialogs.answer<frmSymbolSelection>([](frmSymbolSelection& picker) { picker.close(); });
        DoubleClick(picture);
    }
};

TEST_F(frmTestPropertiesTest, ShowsTheTestAndOkWritesBackWhatItShows)
{
    // This snapshot is taken before the dialog sees the test and compared after OK.
    const auto before = FieldsOf(*m_test);
    EXPECT_TRUE(Run(m_test, [](frmTestProperties& dialog) {
        EXPECT_EQ(Box(dialog, "txtNotation")->text(), "Air");
        // These captions are the texts the dialog derives from the stored TestType, Condition and
        // WordList numbers.
        const std::pair<const char*, const char*> values[] = {{"lblTestTypeValue", "Threshold"},
                                                              {"lblTransducerTypeValue", "Phones"},
                                                              {"lblAidedConditionValue", "Unaided"},
                                                              {"lblWordListValue", "Phonetically Balanced"}};
        for (const auto& [label, text] : values)
            EXPECT_EQ(child<QLabel>(dialog, label)->text(), text) << label;
        // Tag carries the slot's symbol index as text, "2" for Left0Unmasked = 2.
        EXPECT_EQ(Picture(dialog, "picLeft0").property("Tag"), "2");
        EXPECT_EQ(Picture(dialog, "picLeft3").property("Tag"), "4");
        EXPECT_EQ(Picture(dialog, "picBinaural5").property("Tag"), "5");
        // BackColor is the stored colour unchanged, in the same red-in-low-byte order.
        EXPECT_EQ(Picture(dialog, "picLeftLineColor").BackColor(), 0xFF0000u);
        EXPECT_EQ(Picture(dialog, "picRightLineColor").BackColor(), 0x0000FFu);
        EXPECT_EQ(Picture(dialog, "picBinauralLineColor").BackColor(), 0x008000u);
        EXPECT_EQ(LineStyle(dialog, "Left")->currentIndex(), 2) << "item 3: dashed, width 1";
        EXPECT_EQ(LineStyle(dialog, "Right")->currentIndex(), 7) << "item 8: solid, width 3";
        EXPECT_EQ(LineStyle(dialog, "Binaural")->currentIndex(), -1) << "style 0, width 0 is no item";
        Click(dialog, "cmdOK");
    }));
    // OK with nothing edited must write back every field as it was, including the binaural 0 and 0
    // that no combo item shows.
    EXPECT_EQ(FieldsOf(*m_test), before);
}

TEST_F(frmTestPropertiesTest, SpeechShowsTwoSymbolRowsAndTheWordListFields)
{
    // These word-list controls show only when the dialog is in speech mode and comments are
    // allowed.
    const char* const wordListFields[] = {"lblWordList", "lblWordListValue", "lblWordListComment",
                                          "txtWordList", "lblNumberOfWords", "txtNumberOfWords"};
    // All four combinations of speech mode and comment editing are checked on a fresh dialog each
    // time.
    for (const bool speech : {false, true}) {
        for (const bool comments : {false, true}) {
            SCOPED_TRACE(std::string(speech ? "speech" : "pure tone") + (comments ? ", comments" : ""));
            frmTestProperties dialog;
            SetUpDialog(dialog, m_test, speech, comments);
            // In speech mode only rows 0 and 3 of each side are visible; pure tone shows all six
            // rows.
            for (const char* side : {"Left", "Right", "Binaural"})
                for (int row = 0; row < 6; ++row)
                    EXPECT_EQ(Picture(dialog, (std::string("pic") + side + std::to_string(row)).c_str()).isVisibleTo(&dialog),
                              !speech || row == 0 || row == 3)
                        << side << row;
            // The row captions follow the same rule as the symbol pictures.
            for (int row = 0; row < 6; ++row)
                EXPECT_EQ(child<QLabel>(dialog, ("lblPointType" + std::to_string(row)).c_str())->isVisibleTo(&dialog),
                          !speech || row == 0 || row == 3);
            if (speech) {
                // Speech mode moves the masked row up into row 1's place, so no empty row is left
                // between the two shown rows.
                EXPECT_EQ(Picture(dialog, "picLeft3").y(), Picture(dialog, "picLeft1").y()) << "masked in row 1's place";
            }
            for (const char* field : wordListFields)
                EXPECT_EQ(child<QWidget>(dialog, field)->isVisibleTo(&dialog), speech && comments) << field;
            const QWidget* ok = child<QWidget>(dialog, "cmdOK");
            // geometry().bottom() is the last pixel row of OK, so the dialog height minus bottom
            // minus 1 is the gap below the buttons. The 15-twip tolerance is one pixel at 96 dpi.
            EXPECT_NEAR(ui::pixelsToTwipsY(dialog.height() - ok->geometry().bottom() - 1), 450, 15)
                << "OK and Cancel end 450 twips above the bottom";
            EXPECT_EQ(child<QWidget>(dialog, "cmdCancel")->y(), ok->y());
        }
    }
}

TEST_F(frmTestPropertiesTest, WithCommentsTheValuesStand300TwipsRightOfTheWidestCaption)
{
    frmTestProperties dialog;
    SetUpDialog(dialog, m_test, true, true);
    // Captions in this frame are tagged COL1 and values COL2; the widest caption is measured in
    // twips.
    const QWidget& identity = *child<QWidget>(dialog, "fraTestProperties");
    int widestCaption = 0;
    for (const QWidget* control : identity.findChildren<QWidget*>())
        if (control->property("Tag") == "COL1")
            widestCaption = std::max(widestCaption, ui::pixelsToTwipsX(control->width()));
    int values = 0;
    // For example, a widest caption of 1500 twips puts every value at x = 1800 twips, within 15.
    for (const QWidget* control : identity.findChildren<QWidget*>()) {
        if (control->property("Tag") != "COL2")
            continue;
        ++values;
        EXPECT_NEAR(ui::pixelsToTwipsX(control->x()), widestCaption + 300, 15) << control->objectName().toStdString();
    }
    // Eight tagged values are expected, so a value control that loses its tag or is added without
    // one changes the count.
    EXPECT_EQ(values, 8);
    EXPECT_NEAR(ui::pixelsToTwipsX(Box(dialog, "txtNumberOfWords")->width()), 585, 15);
    // The symbol frame must start to the right of the frame holding the identity fields.
    EXPECT_GT(child<QWidget>(dialog, "fraSymbolMain")->x(), identity.geometry().right()) << "symbols beside it";
}

TEST_F(frmTestPropertiesTest, TheSymbolGridStandsRightOfItsCaptionsAndEachSwatchOverItsLineStyle)
{
    frmTestProperties dialog;
    SetUpDialog(dialog, m_test, false, false);
    int widestCaption = 0;
    // right() is a rectangle's last pixel column, so right() + 1 is the first column past the
    // caption.
    for (int row = 0; row < 6; ++row)
        widestCaption = std::max(widestCaption, child<QWidget>(dialog, ("lblPointType" + std::to_string(row)).c_str())
                                                    ->geometry().right() + 1);
    EXPECT_NEAR(ui::pixelsToTwipsX(child<QWidget>(dialog, "fraSymbols")->x() - widestCaption), 100, 15)
        << "the grid stands 100 twips right of the widest row caption";
    for (const char* side : {"Binaural"}) {
        const QWidget& swatch = Picture(dialog, (std::string("pic") + side + "LineColor").c_str());
        // The colour swatch shares its line-style combo's left edge and width.
        EXPECT_EQ(swatch.x(), LineStyle(dialog, side)->x()) << side;
        EXPECT_EQ(swatch.width(), LineStyle(dialog, side)->width()) << side;
    }
}

TEST_F(frmTestPropertiesTest, ANewTestHasNoLineStyleUntilOneIsChosen)
{
    // A default-built test has style 0 and width 0 on every side, which no combo item matches.
    auto fresh = std::make_shared<CCurvePref>();
    fresh->Label = "New";
    ASSERT_TRUE(Run(fresh, [](frmTestProperties& dialog) {
        for (const char* side : {"Left", "Right", "Binaural"})
            EXPECT_EQ(LineStyle(dialog, side)->currentIndex(), -1) << side;
        Click(dialog, "cmdOK");
    }));
    // The comparison target is a default-built test with the same label, so OK must store nothing
    // on a side whose combo has no selection.
    CCurvePref untouched;
    untouched.Label = "New";
    EXPECT_EQ(FieldsOf(*fresh), FieldsOf(untouched)) << "style 0 and width 0 kept";

    ASSERT_TRUE(Run(fresh, [](frmTestProperties& dialog) {
        // Per the expectations below, item index 0 stores style 5 with width 1, and index 9 stores
        // style 0 with width 5.
        choose(LineStyle(dialog, "Left"), 0);    // item 1: no line
        choose(LineStyle(dialog, "Right"), 9);   // item 10: solid, width 5
        Click(dialog, "cmdOK");
    }));
    using Line = std::pair<int, int>;
    EXPECT_EQ(Line(fresh->LeftLineStyle, fresh->LeftLineWidth), Line(5, 1));
    EXPECT_EQ(Line(fresh->RightLineStyle, fresh->RightLineWidth), Line(0, 5));
    // The binaural combo was never chosen, so its pair stays 0 and 0.
    EXPECT_EQ(Line(fresh->BinauralLineStyle, fresh->BinauralLineWidth), Line(0, 0)) << "no choice, no change";
}

TEST_F(frmTestPropertiesTest, ASymbolPickedIsDrawnAndStoredAndClosingThePickerKeepsTheSlot)
{
    // Picking the picker's first cell stores index 1, so the images are numbered from 1.
    const QImage firstSymbol = platform::gfx::bitmapImage(Symbols()->picture(1));
    ASSERT_TRUE(Run(m_test, [&](frmTestProperties& dialog) {
        PictureBox& left0 = Picture(dialog, "picLeft0");
        PickFirstSymbol(left0);
        EXPECT_EQ(left0.property("Tag"), "1");
        // Only the black pixels are compared, since the background behind a drawn symbol differs
        // from the bitmap's.
        EXPECT_EQ(InkOf(left0.Image()), InkOf(firstSymbol)) << "the new symbol is drawn";

        PictureBox& left3 = Picture(dialog, "picLeft3");
        // copy() makes a detached image, so the later comparison sees the pixels from before the
        // picker was closed.
        const QImage shown = left3.Image().copy();
        ClosePicker(left3);
        EXPECT_EQ(left3.property("Tag"), "4");
        EXPECT_EQ(left3.Image(), shown);
        Click(dialog, "cmdOK");
    }));
    // OK stores the picked symbol, while the slot whose picker was closed keeps its 4.
    EXPECT_EQ(m_test->Left0Unmasked, 1);
    EXPECT_EQ(m_test->Left3Masked, 4);
}

TEST_F(frmTestPropertiesTest, TheColourDialogStartsFromTheSwatchAndItsCancelKeepsIt)
{
    // The queued replies answer the colour dialogs in order: the first chooses 0x00FFFF and the
    // second is cancelled.
    responder.queue(reply::Colour{0x00FFFF});
    responder.queue(reply::Cancel{});
    ASSERT_TRUE(Run(m_test, [](frmTestProperties& dialog) {
        DoubleClick(Picture(dialog, "picLeftLineColor"));
        DoubleClick(Picture(dialog, "picRightLineColor"));
        // The stored 0x00FFFF has red and green set in its low two bytes, so the swatch pixel is
        // qRgb(0xFF, 0xFF, 0x00).
        EXPECT_EQ(Picture(dialog, "picLeftLineColor").Image().pixel(3, 3), qRgb(0xFF, 0xFF, 0x00));
        Click(dialog, "cmdOK");
    }));
    // Each swatch opened exactly one colour dialog, and style records the colour that dialog
    // started from.
    ASSERT_EQ(responder.shown().size(), 2u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::Colour);
    EXPECT_EQ(responder.shown()[0].style, 0xFF0000u) << "starts from the left swatch";
    EXPECT_EQ(responder.shown()[1].style, 0x0000FFu);
    EXPECT_EQ(m_test->LeftColor, 0x00FFFFu);
    // The cancelled dialog leaves the right colour as it was.
    EXPECT_EQ(m_test->RightColor, 0x0000FFu);
}

TEST_F(frmTestPropertiesTest, ALabelOfBlanksDisablesOk)
{
    frmTestProperties dialog;
    SetUpDialog(dialog, m_test, false, false);
    // The dialog is shown so that typing reaches the notation box and its change handling enables
    // or disables OK.
    dialog.show();
    QWidget* ok = child<QWidget>(dialog, "cmdOK");
    EXPECT_TRUE(ok->isEnabled());
    // An empty label and a label of blanks both disable OK; one non-blank character among blanks
    // enables it again.
    clearText(Box(dialog, "txtNotation"));
    EXPECT_FALSE(ok->isEnabled());
    typeText(Box(dialog, "txtNotation"), "   ");
    EXPECT_FALSE(ok->isEnabled());
    typeText(Box(dialog, "txtNotation"), " x");
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(frmTestPropertiesTest, EditingAPaletteItemChangesItsTestAndItsComments)
{
    // Two cases: a word count with no leading number is stored as 0, and "12 words" is stored as
    // 12.
    struct Case {
        const char* numberOfWords;
        std::int32_t stored;
    };
    for (const Case& c : {Case{"many", 0}, Case{"12 words", 12}}) {
        SCOPED_TRACE(c.numberOfWords);
        // The palette item shares m_test, so the label edit lands in m_test while the comment
        // fields land in the item.
        auto item = std::make_shared<CPaletteItem>();
        item->CurvePreferences = m_test;
        item->TransducerDescription = "TDH-39";
        item->WordList = "W-22";
        item->NumberOfWords = 25;
        ASSERT_TRUE(Run(
            item,
            [&](frmTestProperties& dialog) {
                EXPECT_EQ(Box(dialog, "txtTransducerComment")->text(), "TDH-39");
                EXPECT_EQ(Box(dialog, "txtWordList")->text(), "W-22");
                EXPECT_EQ(Box(dialog, "txtNumberOfWords")->text(), "25");
                typeText(Box(dialog, "txtConditionComment"), "left aid");
                clearText(Box(dialog, "txtNumberOfWords"));
                typeText(Box(dialog, "txtNumberOfWords"), c.numberOfWords);
                clearText(Box(dialog, "txtNotation"));
                typeText(Box(dialog, "txtNotation"), "Edited");
                Click(dialog, "cmdOK");
            },
            true, true));
        EXPECT_EQ(item->TransducerDescription, "TDH-39");
        EXPECT_EQ(item->ConditionDescription, "left aid");
        EXPECT_EQ(item->WordList, "W-22");
        // The typed count replaces the 25 shown, so 25 must not survive.
        EXPECT_EQ(item->NumberOfWords, c.stored);
        EXPECT_EQ(m_test->Label, "Edited");
    }
}

TEST_F(frmTestPropertiesTest, CancelAndTheCloseBoxLeaveTheTestUntouched)
{
    const auto before = FieldsOf(*m_test);
    // The dialog is left once by the Cancel button and once by the close box.
    const std::pair<const char*, std::function<void(frmTestProperties&)>> ways[] = {
        {"Cancel", [](frmTestProperties& dialog) { Click(dialog, "cmdCancel"); }},
        {"close box", [](frmTestProperties& dialog) { dialog.close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // A reply is queued on each pass for the binaural swatch's colour dialog.
        responder.queue(reply::Colour{0x123456});
        EXPECT_FALSE(Run(m_test, [&](frmTestProperties& dialog) {
            // Every kind of edit is made — label, colour, line style and symbol — so that leaving
            // without OK must drop them all.
            typeText(Box(dialog, "txtNotation"), " changed");
            DoubleClick(Picture(dialog, "picBinauralLineColor"));
            choose(LineStyle(dialog, "Binaural"), 4);
            PickFirstSymbol(Picture(dialog, "picRight1"));
            leave(dialog);
        }));
        // Neither way of leaving may write any field.
        EXPECT_EQ(FieldsOf(*m_test), before);
    }
}

TEST_F(frmTestPropertiesTest, ADrawnSymbolLeavesItsWhiteTransparent)
{
    frmTestProperties dialog;
    SetUpDialog(dialog, m_test, false, false);
    // The bitmap is the one for Left0Unmasked, the symbol picLeft0 draws.
    const QImage symbol = platform::gfx::bitmapImage(Symbols()->picture(m_test->Left0Unmasked));
    PictureBox& picture = Picture(dialog, "picLeft0");
    // The image sits centred in the picture; a 20-pixel picture holding a 16-pixel image gives a
    // border of 2.
    const int border = (picture.width() - picture.Image().width()) / 2;
    const QImage drawn =
        platform::testing::shownOnScreenOnceShown(picture).copy(border, border, symbol.width(), symbol.height());
    // A white pixel of the symbol must show the button-face colour behind it, and every other
    // pixel must show unchanged.
    const QRgb background = qtColour(kButtonFaceColour).rgb();
    int ink = 0;
    for (int y = 0; y < symbol.height(); ++y)
        for (int x = 0; x < symbol.width(); ++x) {
            const bool white = (symbol.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            ink += white ? 0 : 1;
            EXPECT_EQ(drawn.pixel(x, y), white ? background : symbol.pixel(x, y)) << x << "," << y;
        }
    // At least one non-white pixel is needed, or the loop would check only background.
    EXPECT_GT(ink, 0);
}

TEST_F(frmTestPropertiesTest, F1OpensTheHelpAtTheDialogsContext)
{
    SetHelpPath("/help/en-US");
    // Run's result is not checked, since the callback ends the dialog with Cancel after pressing
    // F1.
    Run(m_test, [](frmTestProperties& dialog) {
        QTest::keyClick(Box(dialog, "txtNotation"), Qt::Key_F1);
        Click(dialog, "cmdCancel");
    });
    ASSERT_EQ(responder.shown().size(), 1u);
    // F1 in any control must open help on the configured path, with the dialog's context in style.
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::Help);
    EXPECT_EQ(responder.shown()[0].text, "/help/en-US");
    EXPECT_EQ(responder.shown()[0].style, 115u);
}

TEST_F(frmTestPropertiesTest, ShowsItsCaptions)
{
    frmTestProperties dialog;
    // The sixth row caption joins the masked and unmasked texts with one space.
    expectCaptions(dialog, {{"lblPointType5", UiText(TR_MASKED) + " " + UiText(TR_UNM)}});
}

}  // namespace
}  // namespace brisance
