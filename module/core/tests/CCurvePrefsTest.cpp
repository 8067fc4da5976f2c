/*
 * Checks how CCurvePrefs stores its tests in a keyed store and reads them back. A save writes an
 * index section that maps each test's key to a record section numbered from 1001, then one record
 * per test. The record's key order and text forms are pinned here because users' data and exports
 * hold them. A load reads the index, takes each section it names that holds a Notation, and skips
 * the rest. Both calls put back the category and section that were selected before them, and
 * further tests cover renumbering, sections left alone, a save that fails midway, and lookups by
 * key, position, CurveID and condition.
 */
#include "module/core/CCurvePrefs.h"

#include "module/core/StoreSelection.h"
#include "module/core/tests/CoreTestSupport.h"

#include "platform/com/Object.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/tests/ErrorNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace brisance {
namespace {

using platform::com::ComPtr;
using platform::runtime::Variant;
using platform::runtime::testing::errorNumberOf;
using testing::NewStore;
using vellum::IVellumKeyedStore;

using Values = std::vector<std::pair<std::string, Variant>>;

// Adds nothing to testing::VellumTest; the tests that build stores use it, while the lookup test
// at the end needs no store and uses plain TEST.
class CCurvePrefsTest : public testing::VellumTest {};

// Every number of a test but its CurveID, in field order.
std::vector<std::int64_t> NumbersOf(const CCurvePref& p)
{
    // Thirty-one values: seven numbers and colours, six line styles and widths, then eighteen
    // symbols in Left, Right, Binaural order. One vector comparison then checks them all, and the
    // Label is compared separately.
    return {p.PrefType, p.TestType, p.Condition, p.WordList, p.LeftColor, p.RightColor, p.BinauralColor,
            p.LeftLineStyle, p.LeftLineWidth, p.RightLineStyle, p.RightLineWidth, p.BinauralLineStyle,
            p.BinauralLineWidth, p.Left0Unmasked, p.Left1NoReponse, p.Left2UnMeasurable, p.Left3Masked,
            p.Left4MaskedNoResponse, p.Left5MaskedUnMeasurable, p.Right0Unmasked, p.Right1NoReponse,
            p.Right2UnMeasurable, p.Right3Masked, p.Right4MaskedNoResponse, p.Right5MaskedUnMeasurable,
            p.Binaural0Unmasked, p.Binaural1NoReponse, p.Binaural2UnMeasurable, p.Binaural3Masked,
            p.Binaural4MaskedNoResponse, p.Binaural5MaskedUnMeasurable};
}

std::vector<std::string> KeysOf(const CCurvePrefs& prefs)
{
    std::vector<std::string> keys;
    // Keys come in the collection's enumeration order, so comparing them checks the order of a
    // load as well as which tests it kept.
    for (const auto& pref : prefs) keys.push_back(pref->Key());
    return keys;
}

void Select(IVellumKeyedStore& store, std::int16_t category, std::int16_t section)
{
    store.put_Category(category);
    store.put_Section(section);
}

void Put(IVellumKeyedStore& store, std::int16_t section, const Values& values)
{
    // Every write goes to the module's category and only the section varies, which is how the
    // tests place options in section 0 and records in their own sections.
    Select(store, CCurvePrefs::kCategory, section);
    for (const auto& [key, value] : values) store.put_Value(key, value);
}

// A complete stored record as the module writes it.
Values Record(const std::string& label)
{
    // The keys are in the order a save writes them, matching the order pinned in the round-trip
    // test. Each Sym value lists six symbol numbers, one per symbol field of that side, and
    // 16711680 and 255 are the left and right colours that later checks read back.
    return {{"Notation", label},          {"AidedCondition", 2},     {"TestType", 1},
            {"PrefType", 0},              {"WordList", 0},           {"LeftSym", "13,14,15,16,17,18"},
            {"RightSym", "1,2,3,4,5,6"},  {"BinauralSym", "0,0,0,0,0,0"}, {"LeftLineColor", 16711680},
            {"RightLineColor", 255},      {"BinauralLineColor", 0},  {"LeftLineStyle", 0},
            {"LeftLineWidth", 2},         {"RightLineStyle", 0},     {"RightLineWidth", 2},
            {"BinauralLineStyle", 0},     {"BinauralLineWidth", 2}};
}

// The record with one value replaced, or removed when the value is Empty.
Values RecordWith(const std::string& label, const std::string& key, const Variant& value)
{
    Values record = Record(label);
    // Erasing first moves a replaced key to the end of the record. An Empty value removes the key,
    // while an empty string keeps a Notation that holds no text; the load test treats both as
    // having no Notation.
    std::erase_if(record, [&](const auto& entry) { return entry.first == key; });
    if (!value.isEmpty()) record.emplace_back(key, value);
    return record;
}

TEST_F(CCurvePrefsTest, EveryFieldSurvivesASaveAndALoadInTheStoredForm)
{
    CCurvePrefs saved;
    // Add returns the new entry, which is filled in place before saving.
    CCurvePref& pref = *saved.Add("1-3-10-2-");
    pref.Label = "WR SF aided";
    std::int64_t next = 1;
    // Each call returns the next integer, so the six styles and widths get 1 to 6 and the eighteen
    // symbols get 7 to 24; any two fields swapped by the save or the load would then differ.
    auto distinct = [&next] { return next++; };
    pref.PrefType = PrefType_Speech;
    pref.TestType = 12;
    pref.Condition = 3;
    pref.WordList = 10;
    pref.LeftColor = 0xFF0000;
    pref.RightColor = 0x0000FF;
    pref.BinauralColor = 0x123456;
    for (auto side : {&CCurvePref::LeftLineStyle, &CCurvePref::LeftLineWidth, &CCurvePref::RightLineStyle,
                      &CCurvePref::RightLineWidth, &CCurvePref::BinauralLineStyle, &CCurvePref::BinauralLineWidth})
        pref.*side = static_cast<std::int16_t>(distinct());
    // Each symbol field array lists one side's six fields in field order, so LeftSym is expected
    // below as 7,8,9,10,11,12.
    for (const auto& fields : {kLeftSymbolFields, kRightSymbolFields, kBinauralSymbolFields})
        for (const auto field : fields) pref.*field = static_cast<std::int32_t>(distinct());

    const auto store = NewStore();
    // A selection unrelated to the module, which the save must restore when it ends.
    Select(*store, 0, 7);
    saved.SaveToPreferences(*store);
    EXPECT_EQ(store->get_Category(), 0);
    EXPECT_EQ(store->get_Section(), 7);

    // The stored form lives in users' data and exported profiles.
    Select(*store, 100, 1);
    // Category 100, section 1 holds the index: the first test's record lands in section 1001,
    // stored as a 32-bit number.
    EXPECT_EQ(store->get_Value("1-3-10-2-"), Variant(std::int32_t{1001}));
    store->put_Section(1001);
    // The expected list pins both the keys of the record and the order in which they were written.
    EXPECT_EQ(SelectedSectionKeys(*store),
              (std::vector<std::string>{"Notation", "AidedCondition", "TestType", "PrefType", "WordList", "LeftSym",
                                        "RightSym", "BinauralSym", "LeftLineColor", "RightLineColor",
                                        "BinauralLineColor", "LeftLineStyle", "LeftLineWidth", "RightLineStyle",
                                        "RightLineWidth", "BinauralLineStyle", "BinauralLineWidth"}));
    EXPECT_EQ(store->get_Value("Notation"), Variant("WR SF aided"));
    // LeftSym joins the six left symbols with commas, and LeftLineStyle holds the first value
    // distinct() gave.
    EXPECT_EQ(store->get_Value("LeftSym"), Variant("7,8,9,10,11,12"));
    EXPECT_EQ(store->get_Value("BinauralLineColor"), Variant(std::int32_t{0x123456}));
    EXPECT_EQ(store->get_Value("LeftLineStyle"), Variant(std::int32_t{1}));

    Select(*store, 0, 7);
    CCurvePrefs loaded;
    // The load also restores the selection, and it gives CurveIDs by position, so the only test
    // gets 1.
    loaded.LoadFromPreferences(*store);
    EXPECT_EQ(store->get_Category(), 0);
    EXPECT_EQ(store->get_Section(), 7);
    ASSERT_EQ(loaded.Count(), 1);
    const auto& back = *loaded.Item(1);
    EXPECT_EQ(back.Key(), "1-3-10-2-");
    EXPECT_EQ(back.Label, "WR SF aided");
    EXPECT_EQ(back.CurveID, 1);
    EXPECT_EQ(NumbersOf(back), NumbersOf(pref));
}

// Loading what a store holds, case by case: what is skipped, and what reads
// as 0, never stops the load.
TEST_F(CCurvePrefsTest, LoadsWhatTheStoreHoldsAndSkipsWhatNamesNoTest)
{
    struct Stored {
        std::string key;
        Variant index;
        Values record;  // stored in the section the index names when it is a number
    };
    struct Case {
        const char* name;
        std::vector<Stored> stored;
        std::function<void(const CCurvePrefs&)> check;
    };
    // Each case starts from a fresh store and a collection that already holds one test, so every
    // check also shows that loading replaces earlier content.
    const Case cases[] = {
        {"an empty index", {},
         [](const CCurvePrefs& prefs) { EXPECT_EQ(prefs.Count(), 0); }},
        {"records without a Notation are skipped",
         {{"A", 1001, Record("AC")}, {"B", 1002, RecordWith("x", "Notation", {})},
          {"C", 1003, RecordWith("x", "Notation", "")}, {"D", 1004, Record("UCL")}},
         [](const CCurvePrefs& prefs) {
             EXPECT_EQ(KeysOf(prefs), (std::vector<std::string>{"A", "D"}));
             // B and C have no usable Notation, so D is only the second test loaded and takes
             // CurveID 2; skipped records use up no CurveID.
             EXPECT_EQ(prefs.Item("D")->CurveID, 2);
         }},
        {"five symbols leave a side at 0, seven give the first six",
         {{"A", 1001, RecordWith("AC", "LeftSym", "1,2,3,4,5")},
          {"B", 1002, RecordWith("AC", "LeftSym", "1,2,3,4,5,6,7")}},
         [](const CCurvePrefs& prefs) {
             // A side with five symbols sets none of its six fields, while the right side of the
             // same record still reads its own symbols.
             EXPECT_EQ(prefs.Item("A")->Left0Unmasked, 0);
             EXPECT_EQ(prefs.Item("A")->Left4MaskedNoResponse, 0);
             EXPECT_EQ(prefs.Item("A")->Right0Unmasked, 1);
             // With seven symbols, the first six fill the fields in order and the seventh is
             // dropped.
             EXPECT_EQ(prefs.Item("B")->Left0Unmasked, 1);
             EXPECT_EQ(prefs.Item("B")->Left5MaskedUnMeasurable, 6);
         }},
        {"a missing colour, style or width is 0",
         {{"A", 1001, RecordWith("AC", "RightLineColor", {})},
          {"B", 1002, RecordWith("AC", "LeftLineWidth", {})}},
         [](const CCurvePrefs& prefs) {
             // Only the missing value reads as 0; the record's other colour keeps its stored
             // 16711680.
             EXPECT_EQ(prefs.Item("A")->RightColor, 0u);
             EXPECT_EQ(prefs.Item("A")->LeftColor, 16711680u);
             EXPECT_EQ(prefs.Item("B")->LeftLineWidth, 0);
             EXPECT_EQ(prefs.Item("B")->RightLineWidth, 2);
         }},
        {"a symbol or number that cannot be read is 0, and later records load",
         {{"A", 1001, RecordWith("AC", "RightSym", "1,x,3,99999999999,5,6")},
          {"B", 1002, RecordWith("AC", "TestType", "1e30")},
          {"C", 1003, RecordWith("AC", "LeftLineStyle", 40000)},
          {"D", 1004, Record("UCL")}},
         [](const CCurvePrefs& prefs) {
             ASSERT_EQ(prefs.Count(), 4);
             const auto& a = *prefs.Item("A");
             // Each symbol is read on its own: x cannot be read and 99999999999 lies beyond 32
             // bits, so both give 0, while 1 and 3 keep their places.
             EXPECT_EQ((std::vector<std::int32_t>{a.Right0Unmasked, a.Right1NoReponse, a.Right2UnMeasurable,
                                                  a.Right3Masked}),
                       (std::vector<std::int32_t>{1, 0, 3, 0}));
             // The text 1e30 does not fit the TestType field and reads as 0.
             EXPECT_EQ(prefs.Item("B")->TestType, 0);
             // 40000 lies above the largest 16-bit value, 32767, so the style reads as 0.
             EXPECT_EQ(prefs.Item("C")->LeftLineStyle, 0);
             // Bad values in records A to C stop none of the later records from loading.
             EXPECT_EQ(prefs.Item("D")->Label, "UCL");
         }},
        {"index values that name no section, or one without a Notation, are skipped",
         {{"empty", "", {}}, {"text", "abc", {}}, {"zero", "0", {}}, {"index", "1", {}},
          {"large", "40000", {}}, {"A", "1001", Record("AC")}},
         [](const CCurvePrefs& prefs) { EXPECT_EQ(KeysOf(prefs), (std::vector<std::string>{"A"})); }},
        {"named sections outside the record sections load when they hold a Notation",
         {{"low", 500, Record("Low")}, {"negative", "-3", Record("Negative")}, {"A", 1001, Record("AC")}},
         [](const CCurvePrefs& prefs) {
             // Sections 500 and -3 lie below the record sections but hold a Notation, so they
             // load, in index order.
             EXPECT_EQ(KeysOf(prefs), (std::vector<std::string>{"low", "negative", "A"}));
             EXPECT_EQ(prefs.Item("low")->Label, "Low");
             EXPECT_EQ(prefs.Item("negative")->RightColor, 255u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = NewStore();
        for (const Stored& stored : c.stored) {
            // The index entry is written first, then the record, in the section its index names
            // once converted to a 16-bit number; entries with no record leave the sections they
            // name empty.
            Put(*store, CCurvePrefs::kIndexSection, {{stored.key, stored.index}});
            if (!stored.record.empty()) Put(*store, static_cast<std::int16_t>(stored.index.toLong()), stored.record);
        }
        CCurvePrefs prefs;
        prefs.Add("left over");  // a load replaces what the collection held
        prefs.LoadFromPreferences(*store);
        c.check(prefs);
        // Taken after the check, so that even an empty load must give the next Add CurveID 1.
        const std::int32_t loaded = prefs.Count();
        EXPECT_EQ(prefs.Add("next")->CurveID, loaded + 1) << "the CurveIDs count from 1 again";
    }
}

TEST_F(CCurvePrefsTest, ASaveAfterALoadRenumbersTheRecordsAndEmptiesTheOldSections)
{
    const auto store = NewStore();
    // Records with gaps between their sections: 1001, 1005 and 1009.
    const std::pair<const char*, std::int16_t> stored[] = {{"A", 1001}, {"B", 1005}, {"C", 1009}};
    for (const auto& [key, section] : stored) {
        Put(*store, CCurvePrefs::kIndexSection, {{key, std::int32_t{section}}});
        Put(*store, section, Record(key));
    }
    CCurvePrefs prefs;
    prefs.LoadFromPreferences(*store);
    EXPECT_EQ(prefs.Item("C")->CurveID, 3);
    // The save writes the three tests to consecutive sections 1001 to 1003, so B moves from 1005
    // to 1002 and C from 1009 to 1003, and the sections they left are emptied.
    prefs.SaveToPreferences(*store);

    Select(*store, CCurvePrefs::kCategory, CCurvePrefs::kIndexSection);
    EXPECT_EQ(store->get_Value("B"), Variant(std::int32_t{1002}));
    EXPECT_EQ(store->get_Value("C"), Variant(std::int32_t{1003}));
    for (const std::int16_t section : {1003, 1005, 1009}) {
        store->put_Section(section);
        // Section 1003 now holds C, while the vacated 1005 and 1009 read their Notation as null.
        EXPECT_EQ(store->get_Value("Notation").isNull(), section != 1003) << "section " << section;
    }
}

TEST_F(CCurvePrefsTest, ATestLoadedFromOutsideTheRecordSectionsIsSavedOnceAndItsSectionKept)
{
    const auto store = NewStore();
    // An option value in section 0 of the module's category, which the index entry zero also
    // names.
    Put(*store, 0, {{"PTAvg1", 84}});
    // zero names section 0, which holds no Notation, so only low and A load.
    Put(*store, CCurvePrefs::kIndexSection, {{"zero", 0}, {"low", 500}, {"A", 1001}});
    Put(*store, 500, Record("Low"));
    Put(*store, 1001, RecordWith("AC", "TestType", 7));
    CCurvePrefs loaded;
    loaded.LoadFromPreferences(*store);
    ASSERT_EQ(KeysOf(loaded), (std::vector<std::string>{"low", "A"}));
    // The save moves low to 1001 and A to 1002, and drops zero from the index.
    loaded.SaveToPreferences(*store);

    Select(*store, CCurvePrefs::kCategory, 0);
    EXPECT_EQ(store->get_Value("PTAvg1"), Variant(std::int32_t{84})) << "the options stay";
    store->put_Section(500);
    EXPECT_EQ(store->get_Value("Notation"), Variant("Low")) << "a section outside the records is never emptied";
    store->put_Section(CCurvePrefs::kIndexSection);
    EXPECT_EQ(SelectedSectionKeys(*store), (std::vector<std::string>{"low", "A"}));
    EXPECT_EQ(store->get_Value("low"), Variant(std::int32_t{1001}));
    EXPECT_EQ(store->get_Value("A"), Variant(std::int32_t{1002}));

    // The index no longer names section 500, so the reload finds low only at 1001 and not a second
    // time through its old section.
    CCurvePrefs reloaded;
    reloaded.LoadFromPreferences(*store);
    ASSERT_EQ(KeysOf(reloaded), KeysOf(loaded)) << "each test once";
    for (const char* key : {"low", "A"}) {
        EXPECT_EQ(reloaded.Item(key)->Label, loaded.Item(key)->Label) << key;
        EXPECT_EQ(NumbersOf(*reloaded.Item(key)), NumbersOf(*loaded.Item(key))) << key;
    }
}

TEST_F(CCurvePrefsTest, SavingNeverClearsTheOptionsOrOtherSectionsForAMalformedIndex)
{
    const auto store = NewStore();
    Put(*store, 0, {{"PTAvg1", 84}});
    Put(*store, 2, {{"Other", "kept"}});
    // Each entry names a section with no Notation, or no section at all: two points at section 2,
    // which holds only Other, and 40000 is out of 16-bit range.
    Put(*store, CCurvePrefs::kIndexSection,
        {{"empty", ""}, {"text", "abc"}, {"zero", "0"}, {"index", "1"}, {"two", "2"}, {"large", "40000"}});

    CCurvePrefs prefs;
    prefs.Add("1-1-1-")->Label = "AC";
    // The save writes its one test, but the index's former entries must not lead it to empty
    // section 0 or section 2.
    prefs.SaveToPreferences(*store);

    Select(*store, CCurvePrefs::kCategory, 0);
    EXPECT_EQ(store->get_Value("PTAvg1"), Variant(std::int32_t{84}));
    store->put_Section(2);
    EXPECT_EQ(store->get_Value("Other"), Variant("kept"));
    store->put_Section(CCurvePrefs::kIndexSection);
    // Only the new test's key remains in the index.
    EXPECT_EQ(SelectedSectionKeys(*store), std::vector<std::string>{"1-1-1-"});
}

// A store that fails its n-th value write, as a full disk or a broken
// component would.
class FailingStore final : public platform::com::Object<IVellumKeyedStore> {
public:
    // m_left counts down the value writes: with failingWrite n, the n-th put_Value raises error
    // 61, and every other call passes straight to the wrapped store.
    FailingStore(ComPtr<IVellumKeyedStore> store, int failingWrite) : m_store(std::move(store)), m_left(failingWrite) {}

    std::int16_t get_Category() override { return m_store->get_Category(); }
    void put_Category(std::int16_t category) override { m_store->put_Category(category); }
    std::int16_t get_Section() override { return m_store->get_Section(); }
    void put_Section(std::int16_t section) override { m_store->put_Section(section); }
    Variant get_Value(const std::string& key) override { return m_store->get_Value(key); }
    void put_Value(const std::string& key, const Variant& value) override
    {
        // The raise comes before the forwarded write, so the failing value never reaches the
        // store; after it m_left is below 0 and no later write fails.
        if (--m_left == 0) platform::runtime::raise(61);
        m_store->put_Value(key, value);
    }
    // The remaining members only forward, so writes of category or section data are never counted
    // or failed.
    ComPtr<platform::com::IEnumVARIANT> get__NewEnum() override { return m_store->get__NewEnum(); }
    Variant get_Data() override { return m_store->get_Data(); }
    void put_Data(const Variant& data) override { m_store->put_Data(data); }
    void Clear() override { m_store->Clear(); }
    Variant get_SectionData() override { return m_store->get_SectionData(); }
    void put_SectionData(const Variant& data) override { m_store->put_SectionData(data); }
    void ClearSection() override { m_store->ClearSection(); }
    Variant get_CategoryData() override { return m_store->get_CategoryData(); }
    void put_CategoryData(const Variant& data) override { m_store->put_CategoryData(data); }
    void ClearCategory() override { m_store->ClearCategory(); }

private:
    ComPtr<IVellumKeyedStore> m_store;
    int m_left;
};

TEST_F(CCurvePrefsTest, AFailedSaveLeavesTheStoredTestsAndTheSelection)
{
    // The first write, one inside the second record, and the last of three.
    for (const int failingWrite : {1, 25, 54}) {
        SCOPED_TRACE("failing write " + std::to_string(failingWrite));
        const auto real = NewStore();
        CCurvePrefs before;
        before.Add("1-1-1-")->Label = "AC";
        before.Add("1-2-1-")->Label = "BC";
        before.SaveToPreferences(*real);
        Select(*real, 100, 0);
        // A snapshot of the whole module category after a good save, compared after the failed
        // save to show that nothing was half written.
        const Variant stored = real->get_CategoryData();

        CCurvePrefs changed;
        // Three records of seventeen values plus three index entries make 54 value writes, the
        // last of which is the highest failing number.
        for (const char* key : {"2-1-1-", "3-1-1-", "1-3-1-"}) changed.Add(key)->Label = key;
        const auto failing = platform::com::make<FailingStore>(real, failingWrite);
        // The selection made through the wrapper is expected back on the real store even though
        // the save raises.
        Select(*failing, 0, 3);
        // errorNumberOf returns the number raised inside the call, here the 61 from the wrapper
        // passing out through the save.
        EXPECT_EQ(errorNumberOf([&] { changed.SaveToPreferences(*failing); }), 61);

        EXPECT_EQ(real->get_Category(), 0);
        EXPECT_EQ(real->get_Section(), 3);
        Select(*real, 100, 0);
        EXPECT_EQ(real->get_CategoryData(), stored);
        CCurvePrefs loaded;
        loaded.LoadFromPreferences(*real);
        // The store still loads the two tests of the first save.
        EXPECT_EQ(KeysOf(loaded), (std::vector<std::string>{"1-1-1-", "1-2-1-"}));
    }
}

TEST(CCurvePrefs, FindsTestsByKeyPositionCurveIdAndConditionWithoutRaising)
{
    CCurvePrefs prefs;
    // Two tests alike in TestType and Condition, and a third added with an empty key.
    const auto words = prefs.Add("1-1-10-1-");
    words->TestType = 10;
    words->Condition = 2;
    const auto sentences = prefs.Add("1-1-11-1-");
    sentences->TestType = 10;
    sentences->Condition = 2;
    const auto keyless = prefs.Add("");

    EXPECT_EQ(prefs.ItemByCurveAndCondition(10, 2), words) << "the first added of two alike";
    // No test has Condition 3, and a miss returns nullptr rather than raising.
    EXPECT_EQ(prefs.ItemByCurveAndCondition(10, 3), nullptr);
    EXPECT_EQ(prefs.Item("1-1-11-1-"), sentences);
    // An integer Variant selects by 1-based position, so 2 is the second test added.
    EXPECT_EQ(prefs.Item("1-1-11-1-"), prefs.Item(Variant(std::int32_t{2})));
    EXPECT_EQ(prefs.Item("missing"), nullptr);
    // Position 4 is past the three tests, and a null Variant matches nothing; both give nullptr.
    EXPECT_EQ(prefs.Item(Variant(std::int32_t{4})), nullptr);
    EXPECT_EQ(prefs.Item(Variant::null()), nullptr);
    EXPECT_FALSE(prefs.ItemExist("missing"));
    EXPECT_TRUE(prefs.ItemExist("1-1-10-1-"));

    // A test added without a key: found by position, CurveID and enumeration,
    // and its key can still be set, once.
    EXPECT_EQ(prefs.Item(Variant(std::int32_t{3})), keyless);
    EXPECT_EQ(prefs.ItemByCurveID(3), keyless);
    EXPECT_EQ(KeysOf(prefs), (std::vector<std::string>{"1-1-10-1-", "1-1-11-1-", ""}));
    keyless->Key("2-1-1-");
    keyless->Key("3-1-1-");
    EXPECT_EQ(keyless->Key(), "2-1-1-");

    // A duplicate key raises, after the counter has moved on.
    EXPECT_EQ(errorNumberOf([&] { prefs.Add("1-1-10-1-"); }), 457);
    // CurveIDs 1 to 3 went to the first three tests and 4 to the failed Add, so this test gets 5.
    EXPECT_EQ(prefs.Add("new")->CurveID, 5);
    // Removing a key that is not there raises 5.
    EXPECT_EQ(errorNumberOf([&] { prefs.Remove("missing"); }), 5);
    prefs.Remove("1-1-10-1-");
    // With the first of the alike pair gone, the lookup returns the other.
    EXPECT_EQ(prefs.ItemByCurveAndCondition(10, 2), sentences);
}

}  // namespace
}  // namespace brisance
