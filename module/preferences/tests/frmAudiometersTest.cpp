/*
 * Checks the audiometer list dialog against a preference store that keeps audiometer names as keys
 * and calibration dates as their values, in section 0 of frmAudiometers::kCategory. SetUp stores
 * three rows, moves the store's selection elsewhere and opens the form. The helpers read the list
 * back, select rows by mouse, click buttons and rename through the in-place editor. The tests
 * compare what is shown with what OK or Cancel leaves in the store, and check that the store ends
 * at category 7, section 3 again.
 */
#include "module/preferences/frmAudiometers.h"

#include "module/core/ListView.h"
#include "module/core/StoreSelection.h"
#include "module/core/TextResources.h"
#include "module/panels/frmCalibrationDate.h"
#include "module/preferences/tests/DialogTestSupport.h"

#include "platform/runtime/Dates.h"
#include "platform/ui/MessageBox.h"

#include <QHeaderView>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brisance {
namespace {

using namespace testing;
namespace runtime = platform::runtime;
namespace ui = platform::ui;

using Rows = std::vector<std::pair<std::string, std::string>>;  // audiometer, date

class frmAudiometersTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        store = NewStore();
        // The third value is not a date, so the list must carry any text as a date.
        Store({{"Orbiter 922 SN 1001", "01/02/2025"}, {"AC40 SN 77", "11/30/2024"}, {"MA 41 #5", "never"}});
        // Somewhere else than the audiometers, to see that the dialog puts the selection back.
        store->put_Category(7);
        // Moved away after storing so that ExpectSelectionPutBack can show the dialog restores
        // this selection after loading and saving.
        store->put_Section(3);
        form = std::make_unique<frmAudiometers>();
        form->Preferences(store);
        form->LoadAudiometers();
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        DialogTest::TearDown();
    }

    void Store(const Rows& rows)
    {
        // Selects the audiometer section while the rows are written.
        StoreSelectionKeeper keeper(*store, frmAudiometers::kCategory, 0);
        for (const auto& [audiometer, date] : rows)
            store->put_Value(audiometer, date);
    }

    // The stored list, in the store's order.
    Rows Stored()
    {
        StoreSelectionKeeper keeper(*store, frmAudiometers::kCategory, 0);
        Rows rows;
        for (const std::string& key : SelectedSectionKeys(*store))
            rows.emplace_back(key, store->get_Value(key).toString());
        return rows;
    }

    ListView& List() { return *child<ListView>(*form, "lvwAudiometers"); }

    Rows Shown()
    {
        Rows rows;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            const QTreeWidgetItem& row = *List().topLevelItem(i);
            rows.emplace_back(row.text(0).toStdString(), row.text(1).toStdString());
        }
        return rows;
    }

    void Select(int row)
    {
        QTreeWidgetItem* item = List().topLevelItem(row);
        // Clicks the centre of the row in the viewport, as a user would. The ASSERT ends only this
        // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualItemRect(item).center());
        ASSERT_EQ(List().selectedItems().value(0), item);
    }

    void Click(const char* button) { click(child<QPushButton>(*form, button)); }

    // Selects the row, starts Rename and types the text over the old one.
    void Rename(int row, const QString& text)
    {
        Select(row);
        Click("cmdRename");
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr) << "Rename opened no editor on the row";
        clearText(editor);
        typeText(editor, text);
        // Return commits the typed text.
        QTest::keyClick(editor, Qt::Key_Return);
        // The view takes the text and closes the editor from its event queue.
        ASSERT_TRUE(platform::testing::processUntil([this] { return !Editor(); }));
    }

    // The open in-place editor of the list, or null.
    QLineEdit* Editor() { return openEditor(List()); }

    void ExpectSelectionPutBack()
    {
        EXPECT_EQ(store->get_Category(), 7);
        EXPECT_EQ(store->get_Section(), 3);
    }

    std::string NewAudiometerText() { return ModuleGlobals::UiTextLoader()->LoadResString(TR_NEW_AUDIOMETER); }

    vellum::ComPtr<vellum::IVellumKeyedStore> store;
    // Made once the module's texts are there.
    std::unique_ptr<frmAudiometers> form;
};

TEST_F(frmAudiometersTest, ListsTheStoredAudiometersInTheStoresOrderAndOkWritesThemBack)
{
    const Rows stored = Stored();
    ExpectSelectionPutBack();
    EXPECT_EQ(Shown(), stored);
    // A row's key is its index followed by K: 0K for the first row, 2K for the third.
    EXPECT_EQ(ListView::Key(*List().topLevelItem(0)), "0K");
    EXPECT_EQ(ListView::Key(*List().topLevelItem(2)), "2K");

    Click("cmdOK");
    EXPECT_TRUE(form->OKPressed);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(), stored);
    ExpectSelectionPutBack();
}

TEST_F(frmAudiometersTest, TheColumnsTakeThreeQuartersAndAFifthOfTheListsWidth)
{
    const QHeaderView& header = *List().header();
    // Integer division: a 400-pixel list gives columns of 300 and 80 pixels, and the date column
    // must still end inside the viewport.
    EXPECT_EQ(header.sectionSize(0), List().width() * 3 / 4);
    EXPECT_EQ(header.sectionSize(1), List().width() / 5);
    EXPECT_LE(header.sectionPosition(1) + header.sectionSize(1), List().viewport()->width())
        << "the calibration date column runs past the list's right edge";
}

TEST_F(frmAudiometersTest, EveryNewAddsARowDatedToday)
{
    // Fixes the clock so the date New stamps is known; both new rows get it.
    const runtime::ScopedClock clock(runtime::makeDate(2026, 3, 4));
    const std::string today = runtime::shortDateText(runtime::makeDate(2026, 3, 4));
    Click("cmdNew");
    Click("cmdNew");  // within the same second as the first
    Rows expected = Stored();
    expected.emplace_back(NewAudiometerText(), today);
    expected.emplace_back(NewAudiometerText(), today);
    EXPECT_EQ(Shown(), expected);
    // The fifth row, the second new one, gets key 4K.
    EXPECT_EQ(ListView::Key(*List().topLevelItem(4)), "4K");

    // Renaming one new row keeps the two names distinct, so both survive as separate keys; only
    // the name-date pairs are compared, not their order.
    Rename(4, "Orbiter 922 SN 2002");
    Click("cmdOK");
    const Rows stored = Stored();
    const std::map<std::string, std::string> saved(stored.begin(), stored.end());
    EXPECT_EQ(saved.at(NewAudiometerText()), today);
    EXPECT_EQ(saved.at("Orbiter 922 SN 2002"), today);
}

TEST_F(frmAudiometersTest, RenameByTypingAndAnEmptyNameKeepsTheOldOne)
{
    const Rows before = Shown();
    // An empty or all-blank entry keeps the old name, so only row 1 changes, and its date moves to
    // the new name in the store.
    const struct {
        int row;
        QString typed;
        std::string shown;
    } cases[] = {{1, "Orbiter 923 SN 1", "Orbiter 923 SN 1"}, {0, "", before[0].first}, {2, "   ", before[2].first}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_NO_FATAL_FAILURE(Rename(c.row, c.typed));
        EXPECT_EQ(Shown()[c.row].first, c.shown);
    }
    Click("cmdOK");
    const Rows stored = Stored();
    const std::map<std::string, std::string> saved(stored.begin(), stored.end());
    EXPECT_EQ(saved, (std::map<std::string, std::string>{{before[0].first, before[0].second},
                                                         {"Orbiter 923 SN 1", before[1].second},
                                                         {before[2].first, before[2].second}}));
}

TEST_F(frmAudiometersTest, TwoRowsOfOneTextSaveAsOneEntryWithTheLaterDate)
{
    const std::string firstText = Shown()[0].first;
    const std::string laterDate = Shown()[2].second;
    // Renaming row 2 to row 0's text gives two rows with one key, so the store ends with two
    // entries and that text keeps row 2's date, the later row's.
    ASSERT_NO_FATAL_FAILURE(Rename(2, QString::fromStdString(firstText)));
    Click("cmdOK");
    const Rows stored = Stored();
    const std::map<std::string, std::string> saved(stored.begin(), stored.end());
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at(firstText), laterDate);
}

TEST_F(frmAudiometersTest, ChangeDateTakesTheTypedTextAndNothingElse)
{
    // The cases run in turn on row 1, each starting from what the previous one left: typed text
    // with OK replaces the date, while an emptied box with OK and typed text with Cancel keep it.
    const struct {
        const char* name;
        QString typed;  // "" empties the box
        const char* button;
        std::string shown;
    } cases[] = {
        {"typed, OK", "calibrated in spring", "cmdOK", "calibrated in spring"},
        {"emptied, OK", "", "cmdOK", "calibrated in spring"},
        {"typed, Cancel", "03/03/2026", "cmdCancel", "calibrated in spring"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Select(1));
        std::string offered;
        // Set before the click because the date dialog opens modally.
        dialogs.answer<frmCalibrationDate>([&](frmCalibrationDate& date) {
            auto* box = child<QLineEdit>(date, "txtDate");
            offered = box->text().toStdString();
            clearText(box);
            typeText(box, c.typed);
            click(child<QPushButton>(date, c.button));
        });
        const std::string before = Shown()[1].second;
        Click("cmdChangeDate");
        EXPECT_EQ(offered, before) << "the dialog starts from the row's date";
        EXPECT_EQ(Shown()[1].second, c.shown);
    }
}

TEST_F(frmAudiometersTest, DeleteAsksAndCancelAfterwardsLeavesTheStoreAsItWas)
{
    const Rows stored = Stored();
    ASSERT_NO_FATAL_FAILURE(Select(0));
    // Queued before each click because the confirmation is modal: No leaves the list, and Yes
    // removes the selected first row.
    responder.queue(ui::reply::Button{ui::IDNO});
    Click("cmdDelete");
    EXPECT_EQ(Shown(), stored);
    responder.queue(ui::reply::Button{ui::IDYES});
    Click("cmdDelete");
    EXPECT_EQ(Shown(), Rows(stored.begin() + 1, stored.end()));

    // Both confirmations were shown; the last one is checked for its text, title and style.
    ASSERT_EQ(responder.shown().size(), 2u);
    const ui::ShownDialog& question = responder.shown().back();
    const auto& texts = *ModuleGlobals::UiTextLoader();
    EXPECT_EQ(question.text, texts.LoadResString(TR_ARE_YOU_SURE_YOU_WANT_TO_DELETE_THIS_AUDIOMETER));
    EXPECT_EQ(question.title, texts.LoadResString(TR_CONFIRM_DELETE));
    EXPECT_EQ(question.style, ui::MB_YESNO | ui::MB_ICONQUESTION);

    // Cancel discards the deletion: OKPressed stays false and the store still holds all three
    // rows.
    Click("cmdCancel");
    EXPECT_FALSE(form->OKPressed);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Stored(), stored);
}

TEST_F(frmAudiometersTest, ChangeDateRenameAndDeleteWithoutASelectedRowDoNothing)
{
    List().clearSelection();
    const Rows shown = Shown();
    for (const char* button : {"cmdChangeDate", "cmdDelete", "cmdRename"})
        Click(button);  // a modal window here would fail the test
    EXPECT_TRUE(responder.shown().empty());
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Shown(), shown);
}

TEST_F(frmAudiometersTest, F1OpensItsHelpTopic)
{
    QTest::keyClick(form.get(), Qt::Key_F1);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].kind, ui::DialogKind::Help);
    // The dialog's help context arrives in the style field.
    EXPECT_EQ(responder.shown()[0].style, 118u);
}

TEST_F(frmAudiometersTest, ShowsItsCaptions)
{
    // Built without a store or LoadAudiometers; the caption needs neither.
    frmAudiometers dialog;
    expectCaptions(dialog, {{"cmdChangeDate", UiText(TR_DATE)}});
}

}  // namespace
}  // namespace brisance
