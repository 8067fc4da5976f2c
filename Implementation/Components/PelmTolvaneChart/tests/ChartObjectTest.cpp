/*
 * Exercises the chart control through its COM surface while it sits in a TestSite that supplies
 * ambient properties and counts repaint requests. The SitedChart fixture sets the ambient
 * background before siting the chart. It then reaches properties either by dispid through
 * IDispatch or through IChart's typed getters, so each test can compare both paths. Later tests
 * cover how put and putref store fonts, and how a property-notify sink can veto a font change that
 * otherwise marks the control dirty. They also cover which state survives Save and Load, the image
 * list's type check and the keyed line collections.
 */
#include "CChart.h"
#include "TestSite.h"
#include "platform/com/Stream.h"
#include "platform/com/VariantEnumerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lumenplot {
namespace {

namespace com = platform::com;
using com::ComPtr;
using com::S_OK;
using com::Variant;
using test::TestSite;

// Ambient background the fixture hands the site; the defaults test expects BackgroundColor to
// equal it, which shows the chart reads the ambient value when sited.
constexpr OLE_COLOR kAmbientBackground = 0x00C0C0;

// Fixture holding a freshly made chart, the site it is placed in, and the chart's IDispatch view
// used for access by dispid.
struct SitedChart : ::testing::Test {
    ComPtr<TestSite> site = com::make<TestSite>();
    ComPtr<CChart> chart = com::make<CChart>();
    ComPtr<com::IDispatch> dispatch = chart.as<com::IDispatch>();

    void SetUp() override
    {
        // Set before SetSite so the ambient colour is already there when the chart reads it during
        // siting.
        site->ambient[com::DISPID_AMBIENT_BACKCOLOR] = Variant(kAmbientBackground);
        ASSERT_EQ(chart->SetSite(site.get()), S_OK);
    }

    // Reads a property by dispid with DISPATCH_PROPERTYGET; a failing call is reported with EXPECT
    // rather than ASSERT, so the test goes on with an empty Variant.
    Variant get(DISPID dispid)
    {
        Variant value;
        EXPECT_EQ(dispatch->Invoke(dispid, com::DISPATCH_PROPERTYGET, {}, &value), S_OK) << "dispid " << dispid;
        return value;
    }

    // Sends a put, putref or method call by dispid with the arguments in order and no result slot,
    // returning the HRESULT for the caller to check.
    HRESULT invoke(DISPID dispid, std::uint16_t flags, std::vector<Variant> args)
    {
        return dispatch->Invoke(dispid, flags, args, nullptr);
    }

    // Calls one of IChart's font getters through a member pointer, so one helper serves all four
    // fonts.
    ComPtr<IFont> font(HRESULT (IChart::*getter)(IFont**))
    {
        ComPtr<IFont> result;
        EXPECT_EQ((chart.get()->*getter)(result.put()), S_OK);
        return result;
    }
};

TEST_F(SitedChart, StartsWithItsDefaultsAndTheAmbientBackground)
{
    // Property names with their expected values on a sited chart that nothing has changed; each is
    // looked up by name through IDispatch, so a misspelled or unknown name fails the ASSERT with
    // that name attached.
    const std::pair<std::string, Variant> defaults[] = {
        {"XMin", Variant(0.0)},
        {"XMax", Variant(10.0)},
        {"XTickFreq", Variant(1.0)},
        {"YMin", Variant(0.0)},
        {"YMax", Variant(10.0)},
        {"YTickFreq", Variant(1.0)},
        {"LeftMargin", Variant(20.0)},
        {"BottomMargin", Variant(20.0)},
        {"TopMargin", Variant(0.0)},
        {"RightMargin", Variant(0.0)},
        {"GridLineColor", Variant(std::int32_t{0xDBDBDB})},
        {"GridBackgroundColor", Variant(std::int32_t{0xFFFFFF})},
        {"BackgroundColor", Variant(kAmbientBackground)},
        {"SymbolToLineBufferLength", Variant(std::int32_t{12})},
        {"UseSymbolToLineBuffer", Variant(VARIANT_TRUE)},
        {"AutoRedraw", Variant(VARIANT_TRUE)},
        {"InteractiveMode", Variant(VARIANT_TRUE)},
        {"DrawMetafileOverGrid", Variant(VARIANT_FALSE)},
        {"Underlay", Variant(std::int32_t{Underlay_None})},
        {"XGridLineMode", Variant(std::int32_t{grid_UseStandard})},
        {"YGridLineMode", Variant(std::int32_t{grid_UseStandard})},
        {"XLabelPosition", Variant(std::int32_t{grid_OnBottom})},
        {"YLabelPosition", Variant(std::int32_t{grid_OnLeft})},
        {"LabelFontSize", Variant(10.0)},
        {"MetaFilename", Variant(std::string())},
        {"ImageList", Variant(Variant::Object())},
        {"Picture", Variant(Variant::Object())},
    };
    for (const auto& [name, expected] : defaults) {
        Variant value;
        ASSERT_EQ(com::getProperty(dispatch.get(), name, &value), S_OK) << name;
        EXPECT_EQ(value, expected) << name;
    }
}

TEST_F(SitedChart, AChartNeverSitedKeepsItsOwnBackground)
{
    // A second chart that SetSite is never called on, so no ambient colour reaches it and its own
    // default background is read through the typed getter.
    const ComPtr<CChart> unsited = com::make<CChart>();
    OLE_COLOR colour = 0;
    ASSERT_EQ(unsited->get_BackgroundColor(&colour), S_OK);
    EXPECT_EQ(colour, 0xFF0000);
}

TEST_F(SitedChart, DispatchByDispidReachesTheTypedMembers)
{
    // One property: its dispid, a value to write, and a lambda that reads it back through the
    // typed IChart getter and wraps the result in a Variant for comparison.
    struct Case {
        DISPID dispid;
        Variant value;
        std::function<Variant(IChart*)> typedGet;
    };
    // The enum-typed getter's result is widened to int32 so it sits in the same kind of Variant as
    // the value that was written.
    const Case cases[] = {
        {chart_dispid::XMin, Variant(125.0), [](IChart* c) { double v; c->get_XMin(&v); return Variant(v); }},
        {chart_dispid::YMax, Variant(120.0), [](IChart* c) { double v; c->get_YMax(&v); return Variant(v); }},
        {chart_dispid::RightMargin, Variant(300.0), [](IChart* c) { double v; c->get_RightMargin(&v); return Variant(v); }},
        {chart_dispid::GridLineColor, Variant(std::int32_t{0x123456}),
         [](IChart* c) { OLE_COLOR v; c->get_GridLineColor(&v); return Variant(v); }},
        {chart_dispid::XGridLineMode, Variant(std::int32_t{grid_UseCustom}),
         [](IChart* c) { TGridLineMode v; c->get_XGridLineMode(&v); return Variant(std::int32_t{v}); }},
        {chart_dispid::InteractiveMode, Variant(VARIANT_FALSE),
         [](IChart* c) { VARIANT_BOOL v; c->get_InteractiveMode(&v); return Variant(v); }},
        {chart_dispid::MetaFilename, Variant(std::string("underlay.emf")),
         [](IChart* c) { std::string v; c->get_MetaFilename(&v); return Variant(v); }},
        {chart_dispid::SymbolToLineBufferLength, Variant(std::int32_t{7}),
         [](IChart* c) { std::int32_t v; c->get_SymbolToLineBufferLength(&v); return Variant(v); }},
    };
    // Each value goes in through DISPATCH_PROPERTYPUT and must come back unchanged through both
    // the typed getter and a dispatch get, showing the dispid table and the typed members reach
    // the same storage.
    for (const Case& c : cases) {
        ASSERT_EQ(invoke(c.dispid, com::DISPATCH_PROPERTYPUT, {c.value}), S_OK) << c.dispid;
        EXPECT_EQ(c.typedGet(chart.get()), c.value) << c.dispid;
        EXPECT_EQ(get(c.dispid), c.value) << c.dispid;
    }

    ComPtr<ILines> lines;
    ASSERT_EQ(chart->get_Lines(lines.put()), S_OK);
    // Object identity: the dispatch get of Lines must yield the very collection get_Lines
    // returned, while BackLines yields a separate one.
    EXPECT_EQ(get(chart_dispid::Lines), Variant(lines)) << "the same collection both ways";
    EXPECT_NE(get(chart_dispid::BackLines), Variant(lines));
}

TEST_F(SitedChart, OnlyChangesThatShowAskForARepaint)
{
    // A font and a 4 x 4 picture shared by the font and Picture cases below.
    const ComPtr<IFont> font = com::createFont();
    const ComPtr<IPicture> picture = com::createPicture(QImage(4, 4, QImage::Format_RGB32));
    // One dispatch call and whether it must raise exactly one repaint at the site (true) or none
    // (false).
    struct Case {
        DISPID dispid;
        std::uint16_t flags;
        std::vector<Variant> args;
        bool repaints;
    };
    constexpr auto put = com::DISPATCH_PROPERTYPUT;
    constexpr auto putref = com::DISPATCH_PROPERTYPUTREF;
    constexpr auto call = com::DISPATCH_METHOD;
    // Cases run in order against one chart, so later cases see the state earlier ones left, such
    // as AutoRedraw already off and BackgroundColor already 1.
    const Case cases[] = {
        {chart_dispid::AutoRedraw, put, {Variant(VARIANT_FALSE)}, false},  // first: nothing below depends on it
        {chart_dispid::XMin, put, {Variant(1.0)}, true},
        {chart_dispid::XMax, put, {Variant(2.0)}, true},
        {chart_dispid::XTickFreq, put, {Variant(0.5)}, true},
        {chart_dispid::YMin, put, {Variant(1.0)}, true},
        {chart_dispid::YMax, put, {Variant(2.0)}, true},
        {chart_dispid::YTickFreq, put, {Variant(0.5)}, true},
        {chart_dispid::GridLineColor, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::BackgroundColor, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::GridBackgroundColor, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::LeftMargin, put, {Variant(1.0)}, true},
        {chart_dispid::BottomMargin, put, {Variant(1.0)}, true},
        {chart_dispid::TopMargin, put, {Variant(1.0)}, true},
        {chart_dispid::RightMargin, put, {Variant(1.0)}, true},
        {chart_dispid::LabelFontSize, put, {Variant(12.0)}, true},
        {chart_dispid::XGridLineMode, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::YGridLineMode, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::XLabelPosition, put, {Variant(std::int32_t{1})}, true},
        {chart_dispid::YLabelPosition, put, {Variant(std::int32_t{1})}, false},
        {chart_dispid::SymbolToLineBufferLength, put, {Variant(std::int32_t{3})}, true},
        {chart_dispid::UseSymbolToLineBuffer, put, {Variant(VARIANT_FALSE)}, true},
        {chart_dispid::InteractiveMode, put, {Variant(VARIANT_FALSE)}, true},
        {chart_dispid::Underlay, put, {Variant(std::int32_t{2})}, true},
        {chart_dispid::MetaFilename, put, {Variant("a.emf")}, false},
        {chart_dispid::DrawMetafileOverGrid, put, {Variant(VARIANT_TRUE)}, false},
        {chart_dispid::ImageList, putref, {Variant(Variant::Object())}, false},
        {chart_dispid::SymbolFont, put, {Variant(font)}, true},
        {chart_dispid::SymbolDescriptionFont, putref, {Variant(font)}, true},
        {chart_dispid::GridlineFont, put, {Variant(font)}, true},
        {chart_dispid::LabelFont, putref, {Variant(font)}, true},
        {chart_dispid::Picture, putref, {Variant(picture)}, true},
        {chart_dispid::AddXGridLine, call, {Variant(1.0), Variant("1"), Variant(true), Variant(false)}, true},
        {chart_dispid::AddYGridLine, call, {Variant(1.0), Variant("1"), Variant(true), Variant(false)}, true},
        {chart_dispid::AddXLabel, call, {Variant(1.0), Variant("x")}, true},
        {chart_dispid::AddYLabel, call, {Variant(1.0), Variant("y")}, true},
        {chart_dispid::ClearXGridLines, call, {}, true},
        {chart_dispid::ClearYGridLines, call, {}, true},
        {chart_dispid::ClearXLabels, call, {}, true},
        {chart_dispid::ClearYLabels, call, {}, true},
        {chart_dispid::ClearLines, call, {}, true},
        {chart_dispid::ClearBackLines, call, {}, true},
        {chart_dispid::Refresh, call, {}, true},
    };
    // The repaint count is taken as a difference around each call, so a call that raised two
    // repaints fails as surely as one that raised none.
    for (const Case& c : cases) {
        const int before = site->repaints;
        ASSERT_EQ(invoke(c.dispid, c.flags, c.args), S_OK) << "dispid " << c.dispid;
        EXPECT_EQ(site->repaints - before, c.repaints ? 1 : 0) << "dispid " << c.dispid;
    }

    // Changes made through a line object, rather than through the chart, are expected to leave the
    // repaint count where it was.
    ComPtr<ILines> lines;
    chart->get_Lines(lines.put());
    ComPtr<ILine> line;
    const int before = site->repaints;
    lines->Add(1, line.put());
    line->AddPoint(1, 1, 0, VARIANT_TRUE, "");
    line->put_LineColor(0xFF);
    EXPECT_EQ(site->repaints, before) << "lines show at the chart's next repaint";

    // Although BackgroundColor was put to 1 in the table above, an ambient change reported through
    // OnAmbientPropertyChange repaints once and replaces it, so 0x00FF00 is what the dispatch get
    // returns afterwards.
    site->ambient[com::DISPID_AMBIENT_BACKCOLOR] = Variant(std::int32_t{0x00FF00});
    chart->OnAmbientPropertyChange(com::DISPID_AMBIENT_BACKCOLOR);
    EXPECT_EQ(site->repaints, before + 1);
    EXPECT_EQ(get(chart_dispid::BackgroundColor), Variant(std::int32_t{0x00FF00})) << "follows the ambient colour";
}

TEST_F(SitedChart, WithoutAnAmbientFontEachFontIsItsOwnArialTenPoints)
{
    // Each default font is fetched once and kept, so the identity checks below compare the stored
    // objects.
    const ComPtr<IFont> fonts[] = {font(&IChart::get_SymbolFont), font(&IChart::get_SymbolDescriptionFont),
                                   font(&IChart::get_GridlineFont), font(&IChart::get_LabelFont)};
    for (std::size_t i = 0; i < std::size(fonts); ++i) {
        ASSERT_TRUE(fonts[i]);
        // With no ambient font at the site, each font must carry a default-constructed
        // description.
        EXPECT_EQ(fonts[i]->description(), com::FontDescription{});
        // Each font is compared with every earlier one: four fonts give six checks, and any two
        // sharing one object fail.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(fonts[i], fonts[j]);
    }
}

TEST_F(SitedChart, TheAmbientFontItselfServesAllFourFonts)
{
    // A second site that supplies an ambient font; re-siting the chart onto it makes that font the
    // source of all four.
    const ComPtr<IFont> ambient = com::createFont({"DejaVu Sans", 9.0});
    const ComPtr<TestSite> container = com::make<TestSite>();
    container->ambient[com::DISPID_AMBIENT_FONT] = Variant(ambient);
    ASSERT_EQ(chart->SetSite(container.get()), S_OK);
    // Pointer equality, not equal descriptions: each getter must hand back the ambient object
    // itself.
    for (const auto getter : {&IChart::get_SymbolFont, &IChart::get_SymbolDescriptionFont, &IChart::get_GridlineFont,
                              &IChart::get_LabelFont})
        EXPECT_EQ(font(getter), ambient);
}

TEST_F(SitedChart, PutKeepsACopyOfAFontAndPutrefTheFontItself)
{
    const ComPtr<IFont> given = com::createFont({"DejaVu Sans", 14.0});
    // put_ stores a copy, a different object with the same description, which stays at 14 points
    // after the original is resized to 20.
    ASSERT_EQ(chart->put_LabelFont(given.get()), S_OK);
    const ComPtr<IFont> copy = font(&IChart::get_LabelFont);
    EXPECT_NE(copy, given);
    EXPECT_EQ(copy->description(), given->description());
    given->put_Size(20);
    EXPECT_EQ(font(&IChart::get_LabelFont)->description().size, 14.0) << "the copy does not follow the original";

    // putref_ stores the caller's object, so the getter returns that same pointer.
    ASSERT_EQ(chart->putref_LabelFont(given.get()), S_OK);
    EXPECT_EQ(font(&IChart::get_LabelFont), given);

    // Putting null is accepted and leaves the gridline font empty rather than giving it a default.
    ASSERT_EQ(chart->put_GridlineFont(nullptr), S_OK);
    EXPECT_FALSE(font(&IChart::get_GridlineFont));
}

// Listens to the chart's property changes and may refuse them.
class PropertyListener final : public com::Object<com::IPropertyNotifySink> {
public:
    // When true, OnRequestEdit answers S_FALSE, which the chart takes as a refusal.
    bool refuse = false;
    // Dispids passed to OnChanged, in call order.
    std::vector<DISPID> changes;
    HRESULT OnChanged(DISPID dispid) override
    {
        changes.push_back(dispid);
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID) override { return refuse ? com::S_FALSE : S_OK; }
};

TEST_F(SitedChart, TheSymbolFontAsksItsListenersBeforeItIsReplaced)
{
    const ComPtr<PropertyListener> listener = com::make<PropertyListener>();
    std::uint32_t cookie = 0;
    // Registers the listener on the chart's IPropertyNotifySink connection point; the cookie is
    // needed to unadvise at the end.
    ASSERT_EQ(com::advise(static_cast<IChart*>(chart.get()), com::IPropertyNotifySink::iid, listener.get(), &cookie), S_OK);
    const ComPtr<IFont> before = font(&IChart::get_SymbolFont);
    const ComPtr<IFont> given = com::createFont({"DejaVu Sans", 12.0});

    // A refused edit makes putref return S_FALSE, keeps the old font object in place and sends no
    // OnChanged.
    listener->refuse = true;
    EXPECT_EQ(chart->putref_SymbolFont(given.get()), com::S_FALSE);
    EXPECT_EQ(font(&IChart::get_SymbolFont), before);
    EXPECT_TRUE(listener->changes.empty());

    listener->refuse = false;
    // An allowed edit replaces the font, reports exactly one change, DISPID_FONT, and leaves the
    // control dirty.
    EXPECT_EQ(chart->putref_SymbolFont(given.get()), S_OK);
    EXPECT_EQ(font(&IChart::get_SymbolFont), given);
    EXPECT_EQ(listener->changes, std::vector<DISPID>{com::DISPID_FONT});
    EXPECT_EQ(chart->IsDirty(), S_OK);
    com::unadvise(static_cast<IChart*>(chart.get()), com::IPropertyNotifySink::iid, cookie);
}

TEST_F(SitedChart, OnlyTheSymbolFontsPutrefLeavesTheControlToBeSaved)
{
    const ComPtr<IFont> given = com::createFont({"DejaVu Serif", 11.0});
    // One stream is reused for every save; only the dirty flag matters here.
    const ComPtr<com::MemoryStream> stream = com::make<com::MemoryStream>();
    for (const DISPID dispid :
         {chart_dispid::SymbolFont, chart_dispid::SymbolDescriptionFont, chart_dispid::GridlineFont, chart_dispid::LabelFont})
        for (const std::uint16_t flags : {com::DISPATCH_PROPERTYPUT, com::DISPATCH_PROPERTYPUTREF}) {
            // Only SymbolFont set by putref is expected to dirty the control; the other seven
            // dispid and flag combinations leave IsDirty at S_FALSE.
            const bool stock = dispid == chart_dispid::SymbolFont && flags == com::DISPATCH_PROPERTYPUTREF;
            // Saving with true clears the dirty flag, so each combination starts clean, as the
            // next ASSERT confirms.
            ASSERT_EQ(chart->Save(stream.get(), true), S_OK);
            ASSERT_EQ(chart->IsDirty(), com::S_FALSE);
            ASSERT_EQ(invoke(dispid, flags, {Variant(given)}), S_OK) << "dispid " << dispid;
            EXPECT_EQ(chart->IsDirty(), stock ? S_OK : com::S_FALSE)
                << "dispid " << dispid << (flags == com::DISPATCH_PROPERTYPUT ? " put" : " putref");
        }
}

TEST_F(SitedChart, SavingKeepsOnlyThePictureAndTheFourFonts)
{
    // A 30 x 20 picture, so its size can be recognised after loading.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    chart->putref_Picture(com::createPicture(image).get());
    chart->put_SymbolFont(com::createFont({"DejaVu Sans", 8.0}).get());
    chart->put_SymbolDescriptionFont(com::createFont({"DejaVu Serif", 9.0}).get());
    chart->put_GridlineFont(com::createFont({"Liberation Sans", 11.0}).get());
    // A null label font, to show that emptiness also survives the round trip.
    chart->put_LabelFont(nullptr);
    // XMin is changed too, yet the loaded chart must still show the default 0.
    chart->put_XMin(125);
    const ComPtr<com::MemoryStream> stream = com::make<com::MemoryStream>();
    ASSERT_EQ(chart->Save(stream.get(), true), S_OK);
    EXPECT_EQ(chart->IsDirty(), com::S_FALSE);

    const ComPtr<CChart> loaded = com::make<CChart>();
    // The stream is rewound to its start before a fresh chart loads from it.
    stream->rewind();
    ASSERT_EQ(loaded->Load(stream.get()), S_OK);
    ComPtr<IPicture> picture;
    ASSERT_EQ(loaded->get_Picture(picture.put()), S_OK);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image().size(), QSize(30, 20));
    const std::pair<HRESULT (IChart::*)(IFont**), const char*> fonts[] = {
        {&IChart::get_SymbolFont, "DejaVu Sans"},
        {&IChart::get_SymbolDescriptionFont, "DejaVu Serif"},
        {&IChart::get_GridlineFont, "Liberation Sans"},
    };
    for (const auto& [getter, name] : fonts) {
        ComPtr<IFont> font;
        ASSERT_EQ((loaded.get()->*getter)(font.put()), S_OK);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->description().name, name);
    }
    ComPtr<IFont> label;
    loaded->get_LabelFont(label.put());
    EXPECT_FALSE(label);
    double xMin = -1;
    loaded->get_XMin(&xMin);
    EXPECT_EQ(xMin, 0) << "ranges are the container's to set, not saved";

    // Half of the saved bytes, so the load must run out of data partway through.
    std::vector<std::uint8_t> truncated = stream->bytes();
    truncated.resize(truncated.size() / 2);
    const ComPtr<com::MemoryStream> broken = com::make<com::MemoryStream>(truncated);
    // The truncated load goes into the original chart; its symbol font must still be the one set
    // before saving.
    EXPECT_TRUE(com::failed(chart->Load(broken.get())));
    ComPtr<IFont> kept;
    chart->get_SymbolFont(kept.put());
    EXPECT_EQ(kept->description().name, "DejaVu Sans") << "a failed load changes nothing";
}

TEST_F(SitedChart, TheImageListMustBeAnImageList)
{
    // A real image list; putref keeps that very object, compared here as IUnknown pointers.
    const ComPtr<platform::gfx::ImageList> images = platform::gfx::ImageList::create(24, 24);
    ASSERT_EQ(chart->putref_ImageList(images.get()), S_OK);
    ComPtr<com::IUnknown> held;
    ASSERT_EQ(chart->get_ImageList(held.put()), S_OK);
    EXPECT_EQ(held.get(), static_cast<com::IUnknown*>(images.get()));

    // A font is not an image list: putref fails with E_NOINTERFACE, and the chart is left holding
    // no image list at all, not the previous one.
    EXPECT_EQ(chart->putref_ImageList(com::createFont().get()), com::E_NOINTERFACE);
    ASSERT_EQ(chart->get_ImageList(held.put()), S_OK);
    EXPECT_FALSE(held);
}

TEST_F(SitedChart, LinesAreKeyedByIdAndOutliveTheirCollection)
{
    ComPtr<ILines> lines;
    ASSERT_EQ(chart->get_Lines(lines.put()), S_OK);
    ComPtr<ILine> line;
    // Ids need not be positive or contiguous; each Add replaces what line holds.
    for (const std::int32_t id : {5, -3, 1000}) ASSERT_EQ(lines->Add(id, line.put()), S_OK);
    // A repeated id and an unknown id both give E_INVALIDARG.
    EXPECT_EQ(lines->Add(5, line.put()), com::E_INVALIDARG);
    EXPECT_EQ(lines->Item(7, line.put()), com::E_INVALIDARG);

    ComPtr<com::IUnknown> enumeratorObject;
    ASSERT_EQ(lines->get__NewEnum(enumeratorObject.put()), S_OK);
    const auto enumerator = enumeratorObject.as<com::IEnumVARIANT>();
    Variant items[4];
    std::uint32_t fetched = 0;
    // Asking for four items when three exist returns S_FALSE with fetched set to 3.
    EXPECT_EQ(enumerator->Next(4, items, &fetched), com::S_FALSE);
    ASSERT_EQ(fetched, 3u);
    std::vector<std::int32_t> ids;
    for (std::uint32_t i = 0; i < fetched; ++i) {
        std::int32_t id = 0;
        items[i].toObject().as<ILine>()->get_LineID(&id);
        ids.push_back(id);
    }
    // Enumeration yields lines in ascending id order, not in the order they were added (5, -3,
    // 1000).
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-3, 5, 1000}));

    ComPtr<ILine> kept;
    ASSERT_EQ(lines->Item(5, kept.put()), S_OK);
    VARIANT_BOOL success = VARIANT_FALSE;
    // Remove reports through success, not through the HRESULT: S_OK both times, VARIANT_TRUE the
    // first time and VARIANT_FALSE once the id is gone.
    ASSERT_EQ(lines->Remove(5, &success), S_OK);
    EXPECT_EQ(success, VARIANT_TRUE);
    ASSERT_EQ(lines->Remove(5, &success), S_OK);
    EXPECT_EQ(success, VARIANT_FALSE);
    // The caller's reference keeps the removed line alive and still accepting points.
    EXPECT_EQ(kept->AddPoint(1, 2, 0, VARIANT_TRUE, ""), S_OK) << "a removed line stays usable";

    ComPtr<ILines> backLines;
    chart->get_BackLines(backLines.put());
    backLines->Add(1, line.put());
    // ClearLines empties the front collection only; the back line with id 1 remains.
    chart->ClearLines();
    VARIANT_BOOL exists = VARIANT_TRUE;
    lines->ItemExist(-3, &exists);
    EXPECT_EQ(exists, VARIANT_FALSE);
    backLines->ItemExist(1, &exists);
    EXPECT_EQ(exists, VARIANT_TRUE) << "ClearLines leaves the back lines";
}

}  // namespace
}  // namespace lumenplot
