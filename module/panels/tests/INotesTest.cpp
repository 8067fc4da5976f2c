/*
 * Tests a notes panel of seven note types, 0 to 6, each held in a named child field. These are a
 * make combo (0), a calibration date (1), four combos of recent entries (2 to 5) and a comments
 * box (6). The fixture registers a server library and creates a keyed store. It seeds the store
 * with three audiometer makes and their dates, hands it to the panel, then loads the makes. A
 * signal spy on DataChanged, started after that load, lets each test read which note types were
 * reported since its last check. The store keeps a selected category and section, which the
 * helpers and the panel must leave as they found them.
 */
#include "module/panels/INotes.h"

#include "module/testing/DragOut.h"
#include "module/testing/RegisterServer.h"
#include "platform/com/Creation.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestResponder.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brisance {
namespace {

namespace ui = platform::ui;
using platform::runtime::RuntimeError;
using platform::runtime::Variant;
using Reports = std::vector<std::int32_t>;

// Store categories the audiometer makes and the recent-entry lists live under.
constexpr std::int16_t kAudiometers = 1000;
constexpr std::int16_t kRecentLists = 10000;
// The store's own selection, which the panel must leave as it found it.
constexpr std::int16_t kOwnCategory = 100;
constexpr std::int16_t kOwnSection = 3;

// Both arrays run in note-type order 2 to 5, so index i belongs to note type i + 2.
const std::array<const char*, 4> kListNames = {"Method", "Reliability", "User1", "User2"};
const std::array<const char*, 4> kRecentComboNames = {"cboTestMethod", "cboTestReliability", "cboUser1", "cboUser2"};

int topTwips(const QWidget* widget)
{
    return ui::pixelsToTwipsY(widget->y());
}

class NotesPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed registration ends SetUp before anything touches the store.
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(VELLUM_LIBRARY_PATH));
        prefs = platform::com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
        storeAt(kAudiometers, 0, "Orbiter 922 #4411", Variant("03/01/2024"));
        storeAt(kAudiometers, 0, "AC40 #17", Variant("11/15/2023"));
        // A calibration date that no text can be made of.
        storeAt(kAudiometers, 0, "Broken", Variant::fromBytes(std::vector<std::uint8_t>{1, 2}));

        window.resize(400, 260);
        notes = new INotes(&window);
        notes->Prefs(prefs);
        notes->LoadAudiometers();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The spy starts after loading and showing, so reports raised by setup are not counted.
        reports = std::make_unique<QSignalSpy>(notes, &INotes::DataChanged);
    }

    // Selects the category and section, writes, and then puts back the fixture's own selection, so
    // the panel always finds the store selected at 100/3.
    void storeAt(std::int16_t category, std::int16_t section, const std::string& key, const Variant& value)
    {
        prefs->put_Category(category);
        prefs->put_Section(section);
        prefs->put_Value(key, value);
        prefs->put_Category(kOwnCategory);
        prefs->put_Section(kOwnSection);
    }

    Variant storedAt(std::int16_t category, std::int16_t section, const std::string& key)
    {
        prefs->put_Category(category);
        prefs->put_Section(section);
        Variant value = prefs->get_Value(key);
        prefs->put_Category(kOwnCategory);
        prefs->put_Section(kOwnSection);
        return value;
    }

    void expectOwnSelection(const char* when)
    {
        EXPECT_EQ(prefs->get_Category(), kOwnCategory) << when;
        EXPECT_EQ(prefs->get_Section(), kOwnSection) << when;
    }

    template <class T>
    T* child(const char* name)
    {
        T* found = notes->findChild<T*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    QComboBox* make() { return child<QComboBox>("cboMake"); }
    QLineEdit* date() { return child<QLineEdit>("txtCalibrationDate"); }
    QPlainTextEdit* comments() { return child<QPlainTextEdit>("txtComments"); }

    // The note types reported since the last call.
    Reports reported()
    {
        Reports types;
        for (const QList<QVariant>& arguments : *reports) types.push_back(arguments.at(0).toInt());
        reports->clear();
        return types;
    }

    vellum::ComPtr<vellum::IVellumKeyedStore> prefs;
    QWidget window;
    INotes* notes = nullptr;
    std::unique_ptr<QSignalSpy> reports;
};

TEST_F(NotesPanel, TypingACommentReportsNoteType6OncePerKeystroke)
{
    comments()->setFocus();
    QTest::keyClicks(comments(), "ok");
    // One report of type 6 per key, so two keys give two.
    EXPECT_EQ(reported(), (Reports{6, 6}));
    EXPECT_EQ(notes->GetNoteTypeText(6), "ok");
}

TEST_F(NotesPanel, SettingATextByCodeReportsTheMakeOnceWhateverTheField)
{
    // Setting any note type by code, here comments and reliability, reports type 0 once instead of
    // the field's own type.
    notes->SetNoteTypeText(6, "Refer for ABR");
    EXPECT_EQ(reported(), (Reports{0}));
    notes->SetNoteTypeText(3, "Good");
    EXPECT_EQ(reported(), (Reports{0}));
    EXPECT_EQ(notes->GetNoteTypeText(6), "Refer for ABR");
    EXPECT_EQ(notes->GetNoteTypeText(3), "Good");
}

TEST_F(NotesPanel, ClearReportsNothing)
{
    notes->SetNoteTypeText(0, "AC40 #17");
    // Every field is set, the date is made read-only and the reports are dropped, so that Clear
    // has something to undo in each field.
    for (std::int32_t type = 2; type <= 6; ++type) notes->SetNoteTypeText(type, "x");
    date()->setReadOnly(true);
    reported();

    notes->Clear();
    EXPECT_EQ(reported(), Reports{});
    for (std::int32_t type = 0; type <= 6; ++type) EXPECT_EQ(notes->GetNoteTypeText(type), "") << "note type " << type;
    EXPECT_EQ(make()->currentIndex(), -1);
    EXPECT_FALSE(date()->isReadOnly());

    // After the silent Clear, a keystroke reports again.
    QTest::keyClick(comments(), Qt::Key_A);
    EXPECT_EQ(reported(), (Reports{6})) << "tracking is on again";
}

TEST_F(NotesPanel, SettingTheMakeSelectsAListedOneWithItsDateOrAddsANewOneWithoutADate)
{
    // The three makes seeded in SetUp.
    EXPECT_EQ(make()->count(), 3);
    notes->SetNoteTypeText(0, "AC40 #17");
    EXPECT_EQ(notes->GetNoteTypeText(0), "AC40 #17");
    EXPECT_EQ(notes->GetNoteTypeText(1), "11/15/2023");

    // An empty or blank make is ignored rather than clearing the selection.
    notes->SetNoteTypeText(0, "");
    notes->SetNoteTypeText(0, "   ");
    EXPECT_EQ(notes->GetNoteTypeText(0), "AC40 #17") << "an empty make keeps the selection";
    EXPECT_EQ(make()->count(), 3);

    // "ac40 #17" differs only in case from a listed make, yet it is added as a fourth entry.
    notes->SetNoteTypeText(0, "ac40 #17");
    EXPECT_EQ(make()->count(), 4) << "makes compare with case";
    EXPECT_EQ(notes->GetNoteTypeText(0), "ac40 #17");

    // A date is set first so the test shows an unlisted make clearing it; the new make is appended
    // at index 4.
    notes->SetNoteTypeText(1, "06/30/2022");
    notes->SetNoteTypeText(0, "Clinic booth");
    EXPECT_EQ(make()->count(), 5);
    EXPECT_EQ(make()->currentIndex(), 4);
    EXPECT_EQ(notes->GetNoteTypeText(0), "Clinic booth");
    EXPECT_EQ(notes->GetNoteTypeText(1), "") << "a make that is not listed has no date";
    expectOwnSelection("after choosing makes");
}

TEST_F(NotesPanel, ChoosingAListedMakeFillsItsDateAndReportsBoth)
{
    make()->setFocus();
    // Down on the focused combo moves to the first make, and choosing it reports the make (0) and
    // then its filled-in date (1).
    QTest::keyClick(make(), Qt::Key_Down);
    ASSERT_EQ(notes->GetNoteTypeText(0), "Orbiter 922 #4411");
    EXPECT_EQ(notes->GetNoteTypeText(1), "03/01/2024");
    EXPECT_EQ(reported(), (Reports{0, 1}));
    expectOwnSelection("after the user chose a make");
}

TEST_F(NotesPanel, LoadingAudiometersKeepsAListedMakeAndReadsItsDateAgain)
{
    // A fourth make is written after the panel's initial load, so only a reload can show it: 3
    // plus 1 gives 4 items.
    storeAt(kAudiometers, 0, "Tymp 3", Variant("02/02/2025"));
    // The make's date as the list is loaded again: the one it had, then a new one.
    for (const char* date : {"11/15/2023", "01/20/2025"}) {
        SCOPED_TRACE(date);
        notes->SetNoteTypeText(0, "AC40 #17");
        // The first pass keeps the make's old date; the second changes it in the store, so the
        // reload must reread it rather than keep the shown date.
        storeAt(kAudiometers, 0, "AC40 #17", Variant(date));
        reported();

        notes->LoadAudiometers();
        EXPECT_EQ(make()->count(), 4);
        EXPECT_EQ(notes->GetNoteTypeText(0), "AC40 #17");
        EXPECT_EQ(notes->GetNoteTypeText(1), date);
        EXPECT_EQ(reported(), (Reports{0, 1}));
        expectOwnSelection("after LoadAudiometers");
    }
}

TEST_F(NotesPanel, LoadingAudiometersSilentlyDropsAMakeNoLongerListed)
{
    // "Clinic booth" is not in the store, so the reload drops it, leaves the date as typed and
    // reports nothing.
    notes->SetNoteTypeText(0, "Clinic booth");
    notes->SetNoteTypeText(1, "05/05/2020");
    reported();

    notes->LoadAudiometers();
    EXPECT_EQ(make()->count(), 3);
    EXPECT_EQ(make()->currentIndex(), -1);
    EXPECT_EQ(notes->GetNoteTypeText(0), "");
    EXPECT_EQ(notes->GetNoteTypeText(1), "05/05/2020");
    EXPECT_EQ(reported(), Reports{});
}

TEST_F(NotesPanel, AFailingReadOfTheAudiometerListRestoresTheStoreSelection)
{
    try {
        // Choosing "Broken" by code reads its bytes date and throws a type mismatch to the caller,
        // after the store's selection has been put back.
        notes->SetNoteTypeText(0, "Broken");
        ADD_FAILURE() << "a date that is no text raised nothing";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), platform::runtime::errors::TypeMismatch);
    }
    expectOwnSelection("after SetNoteTypeText failed");

    // The panel still holds "Broken", so reloading rereads its date and throws again.
    EXPECT_THROW(notes->LoadAudiometers(), RuntimeError) << "the kept make's date is read again";
    expectOwnSelection("after LoadAudiometers failed");

    // The user's own choice has no caller to fail to: the failure is shown.
    ui::TestResponder responder;
    // A listed make is chosen, so Down moves to "Broken", the next item in the combo. The failure
    // is then shown as a stop-icon message instead of being thrown.
    notes->SetNoteTypeText(0, "AC40 #17");
    make()->setFocus();
    QTest::keyClick(make(), Qt::Key_Down);
    ASSERT_EQ(notes->GetNoteTypeText(0), "Broken");
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].style, ui::MB_ICONSTOP);
    EXPECT_NE(responder.shown()[0].text.find("Type mismatch 13"), std::string::npos) << responder.shown()[0].text;
    expectOwnSelection("after the user's choice failed");
}

TEST_F(NotesPanel, SavingRecentEntriesStoresFourListsWithTheTypedTextsFirst)
{
    // All four lists are written even when no field holds text.
    EXPECT_FALSE(notes->SaveToMRUList(kRecentLists, 1));
    for (const char* name : kListNames)
        EXPECT_FALSE(storedAt(kRecentLists, 1, name).isNull()) << name << " is stored even with nothing typed";

    // Three saves run in turn: older texts, newer texts, then emptied fields. Each list should end
    // with newer first, older second and an empty third entry.
    for (std::int32_t type = 2; type <= 5; ++type) notes->SetNoteTypeText(type, "older " + std::to_string(type));
    notes->SaveToMRUList(kRecentLists, 1);
    for (std::int32_t type = 2; type <= 5; ++type) notes->SetNoteTypeText(type, "newer " + std::to_string(type));
    notes->SaveToMRUList(kRecentLists, 1);
    for (std::int32_t type = 2; type <= 5; ++type) notes->SetNoteTypeText(type, "");
    notes->SaveToMRUList(kRecentLists, 1);  // an emptied field adds nothing
    expectOwnSelection("after SaveToMRUList");

    for (std::size_t i = 0; i < kListNames.size(); ++i) {
        CMRUList list;
        ASSERT_TRUE(list.LoadList(*prefs, kRecentLists, 1, kListNames[i])) << kListNames[i];
        const std::string type = std::to_string(i + 2);
        EXPECT_EQ(list.GetList()[0], "newer " + type) << kListNames[i];
        EXPECT_EQ(list.GetList()[1], "older " + type) << kListNames[i];
        EXPECT_EQ(list.GetList()[2], "") << kListNames[i];
    }
}

TEST_F(NotesPanel, LoadingRecentEntriesFillsTheCombosQuietlyAndKeepsTheirTexts)
{
    for (std::size_t i = 0; i < kListNames.size(); ++i) {
        CMRUList list;
        // Each list is saved as "Alpha i", an empty entry and "Bravo i", with i the list's index.
        for (const std::string text : {"Alpha", "", "Bravo"}) list.AddItem(text + (text.empty() ? "" : " " + std::to_string(i)));
        list.SaveList(*prefs, kRecentLists, 2, kListNames[i]);
    }
    notes->SetNoteTypeText(3, "typed");
    reported();

    // Loading puts the most recently added entry first and drops the empty one, so each combo gets
    // Bravo then Alpha. It reports nothing and keeps the texts already typed.
    EXPECT_FALSE(notes->LoadMRUList(kRecentLists, 2));
    EXPECT_EQ(reported(), Reports{});
    expectOwnSelection("after LoadMRUList");
    for (std::size_t i = 0; i < kRecentComboNames.size(); ++i) {
        QComboBox* combo = child<QComboBox>(kRecentComboNames[i]);
        const QString n = QString::number(i);
        ASSERT_EQ(combo->count(), 2) << kRecentComboNames[i] << ": the empty entry is left out";
        EXPECT_EQ(combo->itemText(0), "Bravo " + n);
        EXPECT_EQ(combo->itemText(1), "Alpha " + n);
    }
    EXPECT_EQ(notes->GetNoteTypeText(2), "");
    EXPECT_EQ(notes->GetNoteTypeText(3), "typed");

    // Type-ahead in each of the four combos.
    for (std::size_t i = 0; i < kRecentComboNames.size(); ++i) {
        QComboBox* combo = child<QComboBox>(kRecentComboNames[i]);
        combo->setFocus();
        // The edit text is cleared first so the typed "al" completes to the Alpha entry rather
        // than adding to existing text.
        combo->clearEditText();
        QTest::keyClicks(combo, "al");
        EXPECT_EQ(combo->currentText(), "Alpha " + QString::number(i)) << kRecentComboNames[i];
        EXPECT_FALSE(reported().empty()) << kRecentComboNames[i] << " reports what the user typed";
    }
}

TEST_F(NotesPanel, TheUsersOwnNameOfAUserFieldWinsOverItsLabel)
{
    notes->SetNoteTypeLabel(4, "User Defined 1");
    EXPECT_EQ(notes->GetNoteTypeLabel(4), "User Defined 1");

    // A name set through UserDefined1 wins over the label, and a later SetNoteTypeLabel does not
    // replace it.
    notes->UserDefined1("Tinnitus");
    EXPECT_EQ(notes->GetNoteTypeLabel(4), "Tinnitus");
    notes->SetNoteTypeLabel(4, "User Defined 1");
    EXPECT_EQ(notes->GetNoteTypeLabel(4), "Tinnitus");

    // An empty user name lets SetNoteTypeLabel take effect. Setting the empty name again then also
    // empties the label.
    notes->UserDefined2("");
    notes->SetNoteTypeLabel(5, "User Defined 2");
    EXPECT_EQ(notes->GetNoteTypeLabel(5), "User Defined 2") << "an empty name lets the label be set";
    notes->UserDefined2("");
    EXPECT_EQ(notes->GetNoteTypeLabel(5), "") << "the let sets the label even to nothing";
}

TEST_F(NotesPanel, ANoteTypeOutside0To6RaisesSubscriptOutOfRangeAndChangesNothing)
{
    // Every member that takes a note type is checked at 7 and at -1, just outside 0 to 6.
    const std::vector<std::function<void(std::int32_t)>> members = {
        [&](std::int32_t type) { notes->ShowNoteType(type, false); },
        [&](std::int32_t type) { notes->SetNoteTypeText(type, "x"); },
        [&](std::int32_t type) { notes->GetNoteTypeText(type); },
        [&](std::int32_t type) { notes->SetNoteTypeLabel(type, "x"); },
        [&](std::int32_t type) { notes->GetNoteTypeLabel(type); },
    };
    for (const std::int32_t type : {7, -1}) {
        for (std::size_t member = 0; member < members.size(); ++member) {
            try {
                members[member](type);
                ADD_FAILURE() << "member " << member << " raised nothing for note type " << type;
            } catch (const RuntimeError& error) {
                EXPECT_EQ(error.number(), platform::runtime::errors::SubscriptOutOfRange);
            }
        }
    }
    // No report after the failures, and a keystroke in the comments still reports type 6.
    EXPECT_EQ(reported(), Reports{});
    QTest::keyClick(comments(), Qt::Key_A);
    EXPECT_EQ(reported(), (Reports{6})) << "tracking is still on";
}

// One layout to check: the note types to hide, the expected top of each field in twips (0 where
// the field is hidden), and the expected comments height in twips.
struct LayoutCase {
    const char* name;
    std::vector<std::int32_t> hidden;
    std::array<int, 7> tops;  // twips; 0 for a hidden field
    int commentsHeight;       // twips
};

// Names the parameter in gtest's output by its case name instead of a byte dump.
void PrintTo(const LayoutCase& layoutCase, std::ostream* out)
{
    *out << layoutCase.name;
}

class NotesLayout : public NotesPanel, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(NotesLayout, ShownFieldsStand360TwipsApartAndTheCommentsFillTheRest)
{
    // All fields are shown first, so each case starts from the same layout whatever the fixture
    // left.
    for (std::int32_t type = 0; type < 7; ++type) notes->ShowNoteType(type, true);
    for (const std::int32_t type : GetParam().hidden) notes->ShowNoteType(type, false);

    static const std::array<const char*, 7> fields = {"cboMake",  "txtCalibrationDate", "cboTestMethod", "cboTestReliability",
                                                      "cboUser1", "cboUser2",           "txtComments"};
    static const std::array<const char*, 7> labels = {"lblMake",  "lblCalibrationDate", "lblTestMethod", "lblTestReliability",
                                                      "lblUser1", "lblUser2",           "lblComments"};
    EXPECT_EQ(notes->height(), ui::twipsToPixelsY(2935));
    for (std::size_t type = 0; type < fields.size(); ++type) {
        SCOPED_TRACE(fields[type]);
        QWidget* field = child<QWidget>(fields[type]);
        QLabel* label = child<QLabel>(labels[type]);
        const bool shown = GetParam().tops[type] != 0;
        EXPECT_EQ(field->isVisible(), shown);
        EXPECT_EQ(label->isVisible(), shown);
        if (!shown) continue;
        EXPECT_EQ(topTwips(field), GetParam().tops[type]);
        // Each label's top sits 120 twips below its field's top.
        EXPECT_EQ(topTwips(label), GetParam().tops[type] + 120);
    }
    // With the panel 2935 twips high, the shown comments end at 2775 twips in every case, e.g.
    // 2370 + 405 and 210 + 2565.
    EXPECT_EQ(ui::pixelsToTwipsY(comments()->height()), GetParam().commentsHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NotesLayout,
    ::testing::Values(LayoutCase{"AllShown", {}, {210, 570, 930, 1290, 1650, 2010, 2370}, 405},
                      LayoutCase{"DateAndReliabilityHidden", {1, 3}, {210, 0, 570, 0, 930, 1290, 1650}, 1125},
                      LayoutCase{"CommentsHidden", {6}, {210, 570, 930, 1290, 1650, 2010, 0}, 765},
                      LayoutCase{"OnlyComments", {0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0, 210}, 2565}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NotesPanel, FieldsShareTheWidthAndTheDateStandsAtTheRight)
{
    EXPECT_EQ(notes->Caption(), "Notes");
    // With "&Notes" set as caption, the caption label is expected to sit 90 twips from the left.
    notes->Caption("&Notes");
    EXPECT_EQ(child<QLabel>("lblCaption")->x(), ui::twipsToPixelsX(90));
    notes->SetNoteTypeLabel(1, "Calibration Date");
    notes->Width(6000);
    // At 6000 twips, fields start at 1530 and stop 100 twips short of the right edge: 6000 - 1530
    // - 100 = 4370 twips wide.
    const int fieldWidth = ui::twipsToPixelsX(6000 - 1530 - 100);
    for (const char* name : {"cboMake", "cboTestMethod", "cboTestReliability", "cboUser1", "cboUser2", "txtComments"}) {
        EXPECT_EQ(child<QWidget>(name)->x(), ui::twipsToPixelsX(1530)) << name;
        EXPECT_EQ(child<QWidget>(name)->width(), fieldWidth) << name;
    }
    QLabel* dateLabel = child<QLabel>("lblCalibrationDate");
    EXPECT_EQ(date()->x() + date()->width(), ui::twipsToPixelsX(6000 - 100));
    // The date label ends 50 twips left of the date field, within one pixel of rounding.
    EXPECT_NEAR(dateLabel->x() + dateLabel->width(), date()->x() - ui::twipsToPixelsX(50), 1);

    notes->Width(1000);
    // At 1000 twips, the same sum would be 1000 - 1630 = -630, so the width is held at 1 twip.
    EXPECT_EQ(make()->width(), ui::twipsToPixelsX(1)) << "a narrow panel leaves the fields 1 twip wide";
}

TEST_F(NotesPanel, ACommentPulledOutOfItsBoxLeavesTheBoxIdle)
{
    // Drags text out of the comments box with the date field as the second widget, and expects the
    // helper's count for the box to be zero.
    EXPECT_EQ(testing::boxTimersAfterDragOut(*comments(), *date()), 0);
}

}  // namespace
}  // namespace brisance
