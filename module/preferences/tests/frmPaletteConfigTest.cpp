/*
 * Drives the palette configuration dialog through its widgets as a user would. It checks what the
 * dialog shows and what it leaves in the shared palette items and in the keyed store. The fixture
 * builds nine pure-tone and nine speech test preferences, and each test seeds palette items from
 * them. Open then hands the dialog its curve type, display mode, preferences, items and store, and
 * only after that calls LoadTestData and show. Helpers find controls by object name, click list
 * rows by exact label and press visible palette buttons by caption, so every label must stay
 * unique. Cancel-like closings are judged by comparing tuple snapshots of every item field taken
 * before and after.
 */
#include "module/preferences/frmPaletteConfig.h"

#include "module/core/CCurvePrefs.h"
#include "module/core/CPaletteItems.h"
#include "module/core/DescribeCurve.h"
#include "module/core/ListView.h"
#include "module/core/ModuleHelp.h"
#include "module/core/ProgramTitle.h"
#include "module/core/TextResources.h"
#include "module/panels/PaletteButton.h"
#include "module/preferences/frmTestProperties.h"
#include "module/preferences/tests/DialogTestSupport.h"

#include "platform/ui/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
namespace ui = platform::ui;
using platform::ui::DialogKind;

// What Cancel must give back of an item: ID, key, flags and descriptions.
using ItemState = std::tuple<std::int32_t, std::string, bool, bool, bool, std::string, std::string, std::string,
                             std::int32_t>;

// Snapshots the items in iteration order as comparable tuples. Order is part of the vector, so a
// restore that reorders items fails the comparison just as a changed field does.
std::vector<ItemState> StateOf(const CPaletteItems& items)
{
    std::vector<ItemState> state;
    for (const auto& item : items)
        state.emplace_back(item->ID, item->Key, item->Binaural, item->HideInGraph, item->HasData,
                           item->ConditionDescription, item->TransducerDescription, item->WordList,
                           item->NumberOfWords);
    return state;
}

// Owns the test preferences, the palette items and the store, which it shares with a dialog
// rebuilt by each Open.
class frmPaletteConfigTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Nine pure-tone tests, one more than a palette holds, and as many speech tests.
        for (const char* key : {"1-1-1-", "1-2-1-", "1-3-1-", "1-1-2-", "1-3-2-", "2-1-1-", "2-3-1-", "3-1-1-",
                                "3-3-1-"})
            AddTest(key, PrefType_PureTone);
        for (const char* key : {"1-1-10-1-", "1-3-10-1-", "3-1-8-1-", "3-3-8-1-", "5-1-1-1-", "6-1-1-1-",
                                "7-1-1-1-", "8-1-1-1-", "1-1-2-2-"})
            AddTest(key, PrefType_Speech);
        // Each test gets a store of its own, so keys written by SavePaletteButtonsIntoPrefs in one
        // test are never seen by another.
        store = NewStore();
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base fixture tears down.
        form.reset();
        DialogTest::TearDown();
    }

    // A test labelled "Test " + its key.
    void AddTest(const std::string& key, CurvePrefType kind)
    {
        const auto test = prefs->Add(key);
        test->Label = "Test " + key;
        test->PrefType = kind;
        // TestType follows the kind: 1 for pure tone, 10 for speech. Every test gets the same
        // condition, so only the key and label tell them apart.
        test->TestType = kind == PrefType_PureTone ? 1 : 10;
        test->Condition = 2;
    }

    // Returns the stored preference object itself, so a change the dialog makes to it, such as a
    // new label, can be read straight through this pointer.
    std::shared_ptr<CCurvePref> Test(const std::string& key) const { return prefs->Item(key); }

    std::shared_ptr<CPaletteItem> Item(const std::string& key, bool binaural = false)
    {
        // Items are appended, so the order of Item calls is the order of the palette buttons and
        // list rows; for example, Item("1-3-1-") then Item("1-1-1-") gives those two captions in
        // that order.
        const auto item = items->Add(Test(key));
        item->Binaural = binaural;
        return item;
    }

    // Opens the dialog as the views do, on the items of the fixture.
    void Open(std::int32_t curveType, bool palette)
    {
        // Each call builds a fresh dialog and drops the previous one, which lets the looping tests
        // reopen it on changed items.
        form = std::make_unique<frmPaletteConfig>();
        form->CurveType(curveType);
        form->ShowPalette(palette);
        form->CurvePrefs(prefs);
        form->PaletteItems(items);
        form->Preferences(store);
        // LoadTestData follows all five setters, so it works on the values just handed in; showing
        // comes last, so the visibility checks see the mode ShowPalette chose.
        form->LoadTestData();
        form->show();
    }

    // Both lists are looked up by object name on every call, so they stay valid after Open
    // replaces the dialog.
    ListView& Tests() const { return *child<ListView>(*form, "lvwTests"); }
    ListView& Chosen() const { return *child<ListView>(*form, "lvwSelectedTests"); }
    QPushButton* Button(const char* name) const { return child<QPushButton>(*form, name); }
    void Click(const char* name) const { click(Button(name)); }

    // Reads column 0 of the top-level rows in display order; child rows are ignored.
    static std::vector<std::string> RowTexts(const ListView& list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts.push_back(list.topLevelItem(i)->text(0).toStdString());
        return texts;
    }

    static void ClickRow(ListView& list, const std::string& text)
    {
        const auto found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
        // Exactly one row must match. A fatal assertion in this void helper returns only from the
        // helper, so the calling test carries on but is already marked failed.
        ASSERT_EQ(found.size(), 1) << "no row " << text;
        // Clicks the centre of the row's rectangle on the viewport, so the list's own mouse
        // handling selects the row and fires the dialog's reaction, rather than setting the
        // current item directly.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found[0]).center());
    }

    // Selects the test's row and clicks Add.
    void AddToPalette(const std::string& key)
    {
        ClickRow(Tests(), Test(key)->Label);
        // Add works on the row selected just before; with no selection it has nothing to add.
        Click("cmdAddToPalette0");
    }

    // The palette's buttons that show, in order.
    std::vector<PaletteButton*> PaletteButtons() const
    {
        std::vector<PaletteButton*> shown;
        // Only visible buttons count, so the sizes and captions the tests compare reflect what a
        // user sees, in the order findChildren returns them.
        for (PaletteButton* button : form->findChildren<PaletteButton*>())
            if (button->isVisible())
                shown.push_back(button);
        return shown;
    }

    std::vector<std::string> ButtonCaptions() const
    {
        std::vector<std::string> captions;
        for (const PaletteButton* button : PaletteButtons())
            captions.push_back(button->Caption());
        return captions;
    }

    void PressButton(const std::string& caption)
    {
        for (PaletteButton* button : PaletteButtons())
            if (button->Caption() == caption) {
                // Presses 10 pixels from the left edge at half the height, a point inside the
                // button whatever its width.
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
                return;
            }
        // Reached only when no visible button has the caption; FAIL returns from this helper and
        // marks the test failed.
        FAIL() << "no palette button " << caption;
    }

    // Reads the value as text at the store's current category and section.
    std::string Stored(const std::string& key) { return store->get_Value(key).toString(); }

    std::shared_ptr<CCurvePrefs> prefs = std::make_shared<CCurvePrefs>();
    // The dialog edits this collection in place, so the tests see its edits through this same
    // pointer.
    std::shared_ptr<CPaletteItems> items = std::make_shared<CPaletteItems>();
    platform::com::ComPtr<vellum::IVellumKeyedStore> store;
    std::unique_ptr<frmPaletteConfig> form;
};

TEST_F(frmPaletteConfigTest, ListsTheTestsOfItsKindAndShowsTheChosenOnes)
{
    Item("1-3-1-");
    Item("1-1-1-", true);
    Open(PrefType_PureTone, true);

    // The curve type filters out the nine speech tests, leaving exactly the nine pure-tone ones.
    ASSERT_EQ(Tests().topLevelItemCount(), 9) << "the nine pure-tone tests, no speech test";
    const QTreeWidgetItem& first = *Tests().topLevelItem(0);
    EXPECT_EQ(ListView::Key(first), "K1");
    EXPECT_EQ(ListView::Tag(first), "1");
    EXPECT_EQ(ListView::Icon(first), 1);
    EXPECT_FALSE(first.icon(0).isNull()) << "pure-tone rows show their icon";
    EXPECT_TRUE(Tests().isHeaderHidden());
    // The captions follow item order, and the binaural 1-1-1- item gets a button of its own in
    // palette mode.
    EXPECT_EQ(ButtonCaptions(), (std::vector<std::string>{"Test 1-3-1-", "Test 1-1-1-"}));
    // Palette mode hides the chosen-tests list and the notation label but keeps cmdMore visible.
    EXPECT_FALSE(Chosen().isVisible());
    EXPECT_FALSE(child<QLabel>(*form, "lblTestNotation1")->isVisible());
    EXPECT_TRUE(Button("cmdMore")->isVisible());

    // The first row stands selected, its test shown.
    EXPECT_EQ(Tests().currentItem(), &first);
    // The details group title is "Test Details" with the label in parentheses, and the text is
    // DescribeCurve of that test without its second option.
    EXPECT_EQ(child<QGroupBox>(*form, "fraTestDetails")->title().toStdString(), "Test Details (Test 1-1-1-)");
    EXPECT_EQ(child<QLabel>(*form, "lblTestDetails")->text().toStdString(), DescribeCurve(*Test("1-1-1-"), false));
    EXPECT_TRUE(Button("cmdMore")->isEnabled());
    // Remove stays disabled because no chosen item has been selected yet.
    EXPECT_FALSE(Button("cmdRemove")->isEnabled());
}

TEST_F(frmPaletteConfigTest, ClickingATestOrAButtonShowsItsDetails)
{
    Item("1-3-2-");
    Open(PrefType_PureTone, true);
    const auto* details = child<QLabel>(*form, "lblTestDetails");

    // A click on a test row shows that test's details but keeps Remove disabled, since only chosen
    // items can be removed.
    ClickRow(Tests(), "Test 2-1-1-");
    EXPECT_EQ(child<QGroupBox>(*form, "fraTestDetails")->title().toStdString(), "Test Details (Test 2-1-1-)");
    EXPECT_EQ(details->text().toStdString(), DescribeCurve(*Test("2-1-1-"), false));
    EXPECT_FALSE(Button("cmdRemove")->isEnabled());

    // Pressing a palette button selects its item, which switches the details to it and enables
    // Remove.
    PressButton("Test 1-3-2-");
    EXPECT_EQ(child<QGroupBox>(*form, "fraTestDetails")->title().toStdString(), "Test Details (Test 1-3-2-)");
    EXPECT_EQ(details->text().toStdString(), DescribeCurve(*Test("1-3-2-"), false));
    EXPECT_TRUE(Button("cmdRemove")->isEnabled());
}

TEST_F(frmPaletteConfigTest, EightItemsDisableAddAndARemoveEnablesItAgain)
{
    Open(PrefType_PureTone, true);
    const std::vector<std::string> keys{"1-1-1-", "1-2-1-", "1-3-1-", "1-1-2-", "1-3-2-", "2-1-1-", "2-3-1-", "3-1-1-"};
    // Add is checked while it is still enabled, just before each of the eight adds; the ninth
    // pure-tone test is left for later.
    for (const std::string& key : keys) {
        EXPECT_TRUE(Button("cmdAddToPalette0")->isEnabled()) << items->Count() << " items";
        AddToPalette(key);
    }
    EXPECT_EQ(items->Count(), 8);
    EXPECT_EQ(ButtonCaptions().size(), 8u);
    EXPECT_FALSE(Button("cmdAddToPalette0")->isEnabled());

    ClickRow(Tests(), "Test 3-3-1-");
    // Selecting another row does not turn Add back on while eight items stand.
    EXPECT_FALSE(Button("cmdAddToPalette0")->isEnabled()) << "a click on a test keeps a full palette closed";

    PressButton("Test 1-3-1-");
    Click("cmdRemove");
    EXPECT_EQ(items->Count(), 7);
    EXPECT_EQ(items->ItemExist("1-3-1-", false), false);
    EXPECT_TRUE(Button("cmdAddToPalette0")->isEnabled());
    EXPECT_FALSE(Button("cmdRemove")->isEnabled());
    // After a removal nothing chosen is selected, so Remove turns off and the focus returns to the
    // tests list.
    EXPECT_EQ(form->focusWidget(), &Tests()) << "the focus goes back to the tests";

    AddToPalette("3-3-1-");
    EXPECT_EQ(items->Count(), 8);
    // The re-added test goes to the end, not into the slot 1-3-1- left free.
    EXPECT_EQ(ButtonCaptions().back(), "Test 3-3-1-");
}

TEST_F(frmPaletteConfigTest, ATestStandsOnThePaletteOnceButItsBinauralItemDoesNotBlockIt)
{
    Item("1-1-1-", true);
    Open(PrefType_PureTone, true);

    // A monaural item may join a binaural one of the same test, making two items with one key.
    AddToPalette("1-1-1-");
    ASSERT_EQ(items->Count(), 2);
    EXPECT_TRUE(items->ItemExist("1-1-1-", false));
    EXPECT_TRUE(items->ItemExist("1-1-1-", true));

    AddToPalette("1-1-1-");
    // A second monaural add of the same test is refused, so the count stays at two.
    EXPECT_EQ(items->Count(), 2) << "the test was added twice";
    EXPECT_EQ(ButtonCaptions().size(), 2u);
}

TEST_F(frmPaletteConfigTest, SpeechListModeHidesBinauralItemsThatStillCountAndAreSaved)
{
    Item("1-1-10-1-", true);
    for (const char* key : {"1-3-10-1-", "3-1-8-1-", "3-3-8-1-", "5-1-1-1-", "6-1-1-1-", "7-1-1-1-"})
        Item(key);
    // Speech with palette off shows the chosen tests as a list instead of buttons and hides
    // cmdMore.
    Open(PrefType_Speech, false);

    EXPECT_TRUE(Chosen().isVisible());
    EXPECT_FALSE(child<QWidget>(*form, "PAL")->isVisible());
    EXPECT_FALSE(Button("cmdMore")->isVisible());
    // The binaural 1-1-10-1- item is left out of the list though it stays in items.
    EXPECT_EQ(RowTexts(Chosen()), (std::vector<std::string>{"Test 1-3-10-1-", "Test 3-1-8-1-", "Test 3-3-8-1-",
                                                            "Test 5-1-1-1-", "Test 6-1-1-1-", "Test 7-1-1-1-"}));
    // Speech rows carry icon 2 in both lists.
    EXPECT_EQ(ListView::Icon(*Chosen().topLevelItem(0)), 2);
    EXPECT_EQ(ListView::Icon(*Tests().topLevelItem(0)), 2);

    AddToPalette("8-1-1-1-");
    // Seven listed items plus the hidden binaural one reach eight, so the list shows seven rows
    // while Add turns off.
    EXPECT_EQ(items->Count(), 8);
    EXPECT_EQ(Chosen().topLevelItemCount(), 7);
    EXPECT_FALSE(Button("cmdAddToPalette0")->isEnabled()) << "the binaural item counts toward the eight";

    ClickRow(Chosen(), "Test 3-1-8-1-");
    Click("cmdRemove");
    EXPECT_FALSE(items->ItemExist("3-1-8-1-", false));
    EXPECT_EQ(Chosen().topLevelItemCount(), 6);
    EXPECT_TRUE(Button("cmdAddToPalette0")->isEnabled());

    form->SavePaletteButtonsIntoPrefs();
    // Keys are written in item order, each followed by a comma, with the binaural item first and
    // the removed 3-1-8-1- gone.
    EXPECT_EQ(Stored("SPPalButtons"), "1-1-10-1-,1-3-10-1-,3-3-8-1-,5-1-1-1-,6-1-1-1-,7-1-1-1-,8-1-1-1-,");
    // One True or False flag per key, in the same order, so the two strings line up position by
    // position.
    EXPECT_EQ(Stored("SPPalButtonsBinaural"), "True,False,False,False,False,False,False,");
    // Saving a speech palette touches only the speech keys; the pure-tone key stays unset.
    EXPECT_TRUE(store->get_Value("PTPalButtons").isNull());
}

TEST_F(frmPaletteConfigTest, SavesThePaletteAtTheStoresPositionUnderTheKeysOfItsKind)
{
    struct Case {
        std::int32_t curveType;
        std::vector<std::pair<std::string, bool>> items;
        const char* key;
        const char* keys;
        const char* binaural;
    };
    const Case cases[] = {
        {PrefType_PureTone, {}, "PTPalButtons", "", ""},
        {PrefType_Speech, {}, "SPPalButtons", "", ""},
        {PrefType_PureTone, {{"1-1-1-", false}, {"1-3-2-", true}}, "PTPalButtons", "1-1-1-,1-3-2-,", "False,True,"},
        {PrefType_Speech, {{"3-1-8-1-", true}}, "SPPalButtons", "3-1-8-1-,", "True,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.keys);
        // Each case opens on a new store placed at category 0, section 4, holding a stale value,
        // to show that saving overwrites it and leaves the position as it was.
        store = NewStore();
        store->put_Category(0);
        store->put_Section(4);
        store->put_Value(c.key, "stale,");
        items->Clear();
        for (const auto& [key, binaural] : c.items)
            Item(key, binaural);
        // Pure tone opens as a palette and speech as a list; the keys written depend only on the
        // curve type.
        Open(c.curveType, c.curveType == PrefType_PureTone);
        form->SavePaletteButtonsIntoPrefs();

        EXPECT_EQ(store->get_Category(), 0);
        EXPECT_EQ(store->get_Section(), 4);
        // For example, items 1-1-1- and binaural 1-3-2- give "1-1-1-,1-3-2-," and "False,True,",
        // and an empty palette turns "stale," into an empty string.
        EXPECT_EQ(Stored(c.key), c.keys);
        EXPECT_EQ(Stored(std::string(c.key) + "Binaural"), c.binaural);
        EXPECT_EQ(store->get_Value(c.key).type(), platform::runtime::VarType::String)
            << "an empty palette writes an empty text, not nothing";
    }
}

TEST_F(frmPaletteConfigTest, CancelAndTheCloseBoxGiveBackTheItemsAsHandedIn)
{
    const struct {
        const char* closing;
        std::function<void(frmPaletteConfig&)> close;
    } closings[] = {
        {"Cancel", [](frmPaletteConfig& form) { click(child<QPushButton>(form, "cmdCancel")); }},
        {"the close box", [](frmPaletteConfig& form) { form.close(); }},
        {"Escape", [](frmPaletteConfig& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.closing);
        // Each pass rebuilds the same three items, with IDs and fields that the closing must
        // restore.
        items->Clear();
        Item("1-1-1-");
        const auto gone = Item("1-2-1-");
        const auto hidden = Item("1-3-1-", true);
        items->RemoveByID(gone->ID);  // IDs 0 and 2
        // Non-default fields on the binaural item show that every field comes back, not just the
        // key and ID.
        hidden->HideInGraph = true;
        hidden->ConditionDescription = "open fit";
        hidden->TransducerDescription = "insert";
        hidden->WordList = "NU-6";
        hidden->NumberOfWords = 25;
        const auto before = StateOf(*items);

        Open(PrefType_PureTone, true);
        // The adds, including a re-add of the removed 1-2-1-, and the removal of 1-1-1- change the
        // items; the assert proves there is something to undo.
        AddToPalette("2-1-1-");
        AddToPalette("1-2-1-");
        PressButton("Test 1-1-1-");
        Click("cmdRemove");
        ASSERT_NE(StateOf(*items), before);

        closing.close(*form);
        EXPECT_FALSE(form->OKPressed);
        EXPECT_FALSE(form->isVisible());
        // Items come back with their handed-in IDs, order and fields, whichever of the three ways
        // the dialog was closed.
        EXPECT_EQ(StateOf(*items), before);
        // The comparison is on shared pointers, so item 2 must refer to the very preference object
        // of 1-3-1-.
        EXPECT_EQ(items->ItemByID(2)->CurvePreferences, Test("1-3-1-")) << "each item offers its test again";
    }
}

TEST_F(frmPaletteConfigTest, OkKeepsTheEditedItems)
{
    Item("1-1-1-");
    Open(PrefType_PureTone, true);
    AddToPalette("2-1-1-");
    PressButton("Test 1-1-1-");
    Click("cmdRemove");

    // OK closes with OKPressed set and keeps both edits: 1-1-1- removed and 2-1-1- added.
    Click("cmdOK");
    EXPECT_TRUE(form->OKPressed);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(items->Count(), 1);
    EXPECT_EQ((*items->begin())->Key, "2-1-1-");
}

TEST_F(frmPaletteConfigTest, ATestWithResultsCannotBeRemoved)
{
    // Removal is refused the same way from a palette button and from a list row.
    for (const bool palette : {true, false}) {
        SCOPED_TRACE(palette ? "palette" : "list");
        items->Clear();
        Item("3-1-8-1-")->HasData = true;
        Item("1-1-10-1-");
        // Collects the message boxes the dialog raises so the checks below can read them.
        ui::TestResponder boxes;
        Open(PrefType_Speech, palette);

        if (palette)
            PressButton("Test 3-1-8-1-");
        else
            ClickRow(Chosen(), "Test 3-1-8-1-");
        Click("cmdRemove");

        // Nothing is removed and Remove turns off; a single information box with the in-use text
        // and the program title is shown.
        EXPECT_EQ(items->Count(), 2);
        EXPECT_TRUE(items->ItemExist("3-1-8-1-", false));
        EXPECT_FALSE(Button("cmdRemove")->isEnabled());
        ASSERT_EQ(boxes.shown().size(), 1u);
        const ui::ShownDialog& box = boxes.shown()[0];
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_EQ(box.text, ModuleGlobals::UiTextLoader()->LoadResString(TR_TEST_IN_USE));
        EXPECT_EQ(box.title, ProgramTitle(*ModuleGlobals::UiTextLoader()));
        EXPECT_EQ(box.style, ui::MB_OK | ui::MB_ICONINFORMATION);
    }
}

TEST_F(frmPaletteConfigTest, WithNoTestOfTheKindItOpensAndClicksWithoutError)
{
    // A new preference set holding one pure-tone test, so opening in speech mode finds no test of
    // its kind.
    prefs = std::make_shared<CCurvePrefs>();
    AddTest("1-1-1-", PrefType_PureTone);
    for (const bool palette : {true, false}) {
        SCOPED_TRACE(palette ? "palette" : "list");
        Open(PrefType_Speech, palette);
        EXPECT_EQ(Tests().topLevelItemCount(), 0);
        EXPECT_EQ(child<QGroupBox>(*form, "fraTestDetails")->title().toStdString(), "Test Details");
        EXPECT_EQ(child<QLabel>(*form, "lblTestDetails")->text().toStdString(), "");

        // Add, Remove and a click on the empty list all run with nothing selected; OK still closes
        // and adds no item.
        Click("cmdAddToPalette0");
        Click("cmdRemove");
        QTest::mouseClick(Tests().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        Click("cmdOK");
        EXPECT_TRUE(form->OKPressed);
        EXPECT_EQ(items->Count(), 0);
    }
}

TEST_F(frmPaletteConfigTest, MoreEditsTheTestShownAndTheListsShowItsNewLabel)
{
    Item("1-3-1-");
    Open(PrefType_PureTone, true);
    PressButton("Test 1-3-1-");

    // The answer is registered before the click, and it runs when cmdMore opens the properties
    // dialog.
    dialogs.answer<frmTestProperties>([](frmTestProperties& properties) {
        EXPECT_FALSE(properties.SpeechMode());
        EXPECT_FALSE(properties.AllowCommentEditing());
        auto* label = child<QLineEdit>(properties, "txtNotation");
        EXPECT_EQ(label->text(), "Test 1-3-1-") << "More opened another test than the one shown";
        clearText(label);
        typeText(label, "Sound field");
        click(child<QPushButton>(properties, "cmdOK"));
    });
    Click("cmdMore");

    EXPECT_EQ(Test("1-3-1-")->Label, "Sound field");
    // Row 2 is 1-3-1-, the third pure-tone test added, and both lists show its new label.
    EXPECT_EQ(RowTexts(Tests())[2], "Sound field");
    EXPECT_EQ(ButtonCaptions(), std::vector<std::string>{"Sound field"});
}

TEST_F(frmPaletteConfigTest, MoreShowsASpeechTestInTheSpeechLayout)
{
    Item("3-1-8-1-");
    Open(PrefType_Speech, true);
    PressButton("Test 3-1-8-1-");
    bool speech = false;
    dialogs.answer<frmTestProperties>([&](frmTestProperties& properties) {
        speech = properties.SpeechMode();
        click(child<QPushButton>(properties, "cmdCancel"));
    });
    Click("cmdMore");
    // The properties dialog takes its layout from the kind of the test shown.
    EXPECT_TRUE(speech);
}

TEST_F(frmPaletteConfigTest, F1OpensTheHelpAtTheDialogsContext)
{
    SetHelpPath("/help/en-US");
    Open(PrefType_PureTone, true);
    QTest::keyClick(&Tests(), Qt::Key_F1);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, DialogKind::Help);
    // The help context travels in the record's style field.
    EXPECT_EQ(responder.shown()[0].style, 109u);
}

TEST_F(frmPaletteConfigTest, ShowsItsCaptions)
{
    Open(PrefType_PureTone, true);
    // Remove's caption is the resource text with "<< " in front of it.
    expectCaptions(*form, {{"cmdRemove", "<< " + UiText(TR_REMOVE)}});
}

}  // namespace
}  // namespace brisance
