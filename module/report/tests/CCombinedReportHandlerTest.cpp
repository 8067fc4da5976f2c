// The module's page of the host's combined report: the module registered in
// this test's machine root as an installation leaves it (the Brisance, Vellum
// and chart libraries, and brisance-setup for the host), printed by the host.
#include "module/report/CCombinedReportHandler.h"

#include "module/core/CLangLoader.h"
#include "module/core/ModuleGlobals.h"
#include "module/core/ModulePaths.h"
#include "module/core/TextResources.h"
#include "module/report/ReportPrintArea.h"
#include "module/report/tests/RichAudiogram.h"
#include "module/testing/RegisterServer.h"

#include "host/CombinedReport.h"
#include "host/testing/HostFixture.h"

#include "vellum/IVellumDataLayer.h"
#include "vellum/IVellumKeyedStore.h"

#include "platform/com/Creation.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/Object.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/machine/MachineRoot.h"
#include "platform/print/PrintJob.h"
#include "platform/print/Printers.h"
#include "platform/sqlite/Connection.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/testing/PdfPages.h"
#include "platform/testing/ReadOnlyFolder.h"
#include "platform/testing/TemporaryFolder.h"
#include "platform/ui/TestResponder.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace brisance {
namespace {

namespace com = platform::com;
namespace fs = std::filesystem;
namespace gfx = platform::gfx;
namespace runtime = platform::runtime;
using platform::testing::PdfPage;
using platform::testing::PdfWord;

// SetUp loads these English texts so that expected captions are the very strings the report
// prints.
constexpr const char* kEnglishTexts = BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so";
// User module data is stored and read under this module number.
constexpr std::int32_t kModule = 0x200001;

// The host's print object of a test: a context and a rectangle chosen by the
// test.
using TavoPrintMember = com::DispatchMember<host::TavoPrint>;
// The dispatch table exposes only GetPrintArea, as member 1.
constexpr TavoPrintMember kTavoPrintMembers[] = {
    TavoPrintMember::valueMethod<&host::TavoPrint::GetPrintArea>("GetPrintArea", 1),
};
std::span<const TavoPrintMember> tavoPrintMembers() { return kTavoPrintMembers; }

// Returns the context and rectangle it was built with, so a test can call the handler directly
// with a chosen area or with a null context.
class TestTavoPrint final : public com::Object<com::Dispatched<host::TavoPrint, tavoPrintMembers>> {
public:
    TestTavoPrint(gfx::DcHandle dc, gfx::Rect area) : m_dc(dc), m_area(area) {}
    void GetPrintArea(std::int32_t* hdc, std::int32_t* left, std::int32_t* top, std::int32_t* right,
                      std::int32_t* bottom) override
    {
        *hdc = m_dc;
        *left = m_area.left;
        *top = m_area.top;
        *right = m_area.right;
        *bottom = m_area.bottom;
    }

private:
    gfx::DcHandle m_dc;
    gfx::Rect m_area;
};

host::Bytes bytesOf(const runtime::Variant& value)
{
    return value.toBytes();
}

class CombinedReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three libraries are registered and setup is run, with a 60-second limit and a zero
        // exit expected. The texts are then loaded and a single profile is stored, so every test
        // starts with module preferences.
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(VELLUM_LIBRARY_PATH));
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(LUMENPLOT_LIBRARY_PATH));
        ASSERT_NO_FATAL_FAILURE(testing::registerServer(BRISANCE_LIBRARY_PATH));
        QProcess setup;
        setup.start(BRISANCE_SETUP_PROGRAM, {});
        ASSERT_TRUE(setup.waitForFinished(60000)) << "brisance-setup did not end";
        ASSERT_EQ(setup.exitCode(), 0) << setup.readAllStandardError().toStdString();
        ASSERT_TRUE(texts.OpenResourceLibrary(kEnglishTexts));
        // The user has preferences of the module: one profile, in the US layout.
        userProfiles([](vellum::IVellumKeyedStore& s) { s.put_Value("Profile", std::string("Mine")); });
    }

    static com::ComPtr<vellum::IVellumDataLayer> newData()
    {
        // Both factories create objects by class id, so each call gives a new, empty object.
        return com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
    }
    static com::ComPtr<vellum::IVellumKeyedStore> newStore()
    {
        return com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
    }

    // An audiogram action of the session whose right air conduction is
    // masked with the level at 1000 Hz.
    host::Action audiogram(double stamp, std::int16_t masking, const std::string& comments = {})
    {
        const auto data = newData();
        // There is one right-ear pure-tone curve with one point at 1000 Hz. The masking level is
        // what the tests search for on the page, such as "47" against "77".
        const auto point = data->get_PureToneCurves()->Add(1, vellum::kEarRight, 2)->get_Points()->Add(1000);
        point->put_Level(300);
        point->put_MaskingLevel(masking);
        const auto notes = newStore();
        // Category 100 and section 100 hold the action's report comments in its private data.
        notes->put_Category(100);
        notes->put_Section(100);
        notes->put_Value("ReportComments", comments);
        return host.addAction(session, {.code = 1, .format = 200, .publicData = bytesOf(data->get_Data()),
                                        .privateData = bytesOf(notes->get_Data()), .timeStamp = stamp});
    }

    // An impedance action (15 left, 16 right) with the ear's tympanogram.
    host::Action impedance(int code, double stamp, std::int32_t gradient)
    {
        // Code 15 means the left ear and any other code the right. The gradient is the number the
        // tests look for on the page.
        const std::int32_t ear = code == 15 ? vellum::kEarLeft : vellum::kEarRight;
        const auto data = newData();
        const auto tympanogram = data->get_Tympanograms()->Add(ear);
        tympanogram->put_TympType(1);
        tympanogram->put_Gradient(gradient);
        runtime::Variant publicData, privateData;
        // The data layer fills both parts; private data that comes back empty or null is stored as
        // no private data at all.
        data->GetImpedanceActionData(ear, 100, publicData, privateData);
        return host.addAction(session, {.code = code, .format = 100, .publicData = bytesOf(publicData),
                                        .privateData = privateData.isEmpty() || privateData.isNull()
                                                           ? std::optional<host::Bytes>()
                                                           : bytesOf(privateData),
                                        .timeStamp = stamp});
    }

    // The user's module data: profiles as sections of category 0.
    void userProfiles(const std::function<void(vellum::IVellumKeyedStore&)>& fill)
    {
        const auto store = newStore();
        // Profiles live in category 0. Each call stores a whole new store as the user's module
        // data, and the layout test relies on this once per case.
        store->put_Category(0);
        fill(*store);
        user.setModuleData(kModule, bytesOf(store->get_Data()));
    }

    // The host prints the action's combined report on the built-in printer.
    PdfPage print(const host::Action& action)
    {
        // The old PDF is removed first, so a failed print cannot pass on an earlier file; the
        // damaged-data test checks that none is left.
        fs::remove(pdf);
        host::printCombinedReport(action.id(), platform::print::builtInPrinterSettings().name, pdf.string());
        const auto pages = platform::testing::pdfPages(pdf);
        EXPECT_EQ(pages.size(), 1u);
        // An empty page is returned when nothing printed, so the finds that follow fail without
        // crashing.
        return pages.empty() ? PdfPage{} : pages.front();
    }

    // Calls the handler as the host does, with no print action, on a page of
    // the built-in printer whose rectangle starts 1 inch from each corner.
    PdfPage printDirectly(gfx::Rect* areaUsed = nullptr)
    {
        fs::remove(pdf);
        const gfx::DcHandle dc = platform::print::createPrinterDc(platform::print::builtInPrinterSettings().name);
        // One inch is LOGPIXELSX pixels. At 600 dpi on a page 5100 pixels wide, the rectangle runs
        // from 600 to 4500 across.
        const int dpi = gfx::getDeviceCaps(dc, gfx::LOGPIXELSX);
        const gfx::Rect area{dpi, dpi, gfx::getDeviceCaps(dc, gfx::HORZRES) - dpi,
                             gfx::getDeviceCaps(dc, gfx::VERTRES) - dpi};
        if (areaUsed) *areaUsed = area;
        // The handler draws into an open page, so the document and page are started before it and
        // ended after it.
        EXPECT_GT(platform::print::startDoc(dc, "Combined", pdf.string()), 0);
        EXPECT_GT(platform::print::startPage(dc), 0);
        const auto handler = com::create<host::IModulePrint>(CCombinedReportHandler::kClsid);
        handler->Print(com::ComPtr<host::TavoPrint>(com::make<TestTavoPrint>(dc, area)).get());
        EXPECT_GT(platform::print::endPage(dc), 0);
        EXPECT_GT(platform::print::endDoc(dc), 0);
        gfx::deleteDc(dc);
        const auto pages = platform::testing::pdfPages(pdf);
        return pages.empty() ? PdfPage{} : pages.front();
    }

    // What the form line of the label holds after the label and its colon.
    static std::string formField(const PdfPage& page, const std::string& label)
    {
        // Words count as one line when their tops lie within 0.1 and they stand right of the
        // label's first word.
        const std::string firstWord = label.substr(0, label.find(' '));
        for (const PdfWord& start : page.words) {
            if (start.text != firstWord) continue;
            std::string line;
            for (const PdfWord& word : page.words)
                if (std::abs(word.box.top() - start.box.top()) < 0.1 && word.box.left() >= start.box.left())
                    line += (line.empty() ? "" : " ") + word.text;
            // rfind(…, 0) == 0 tests that the joined line starts with the label and its colon.
            if (line.rfind(label + ":", 0) == 0) {
                const std::string field = line.substr(label.size() + 1);
                // The space after the colon is skipped. For a label "Name", the line "Name: Berg,
                // Bo" gives "Berg, Bo", and a bare "Name:" gives "".
                return field.empty() ? field : field.substr(1);
            }
        }
        // A label not found returns this text, so a failure message shows what was missing.
        return "(no " + label + ")";
    }

    // What the tests saw of message boxes, for failure messages.
    std::string shownTexts() const
    {
        std::string texts;
        // Each shown text is quoted, so a failure shows any message box that appeared.
        for (const auto& shown : responder.shown()) texts += "\"" + shown.text + "\" ";
        return texts;
    }

    host::testing::HostFixture host;
    host::User user = host.addUser("JD");
    host::Client client = host.addClient({.firstName = "Ann",
                                          .middleName = "B.",
                                          .lastName = "Smith",
                                          .clientNo = "4711",
                                          .birthDate = runtime::makeDate(1961, 3, 14).days});
    host::Session session = host.addSession(client, runtime::makeDate(2026, 3, 5).days);
    // Half a day past the session date's day number: the time stamp that actions of one group
    // share.
    double stamp = runtime::makeDate(2026, 3, 5).days + 0.5;
    // The PDF lives in the test's machine root.
    fs::path pdf = platform::machine::root() / "combined.pdf";
    CLangLoader texts;
    platform::ui::TestResponder responder;
};

TEST_F(CombinedReportTest, AnImpedanceActionPrintsWithItsGroupOfOneTimeStampTheLaterOfTwoSiblingsWinning)
{
    host.select(client, user, session);
    // A different time stamp keeps this audiogram, with its 77, out of the group.
    audiogram(stamp + 1, 77);  // another time stamp
    audiogram(stamp, 47, "Refer to ENT.");
    const host::Action left = impedance(15, stamp, 333);
    impedance(16, stamp, 111);
    // Two right-ear actions share the stamp, and the one added later must be printed.
    impedance(16, stamp, 222);  // later
    // The group is printed from the left impedance action, so its siblings of the same stamp come
    // in with it.
    const PdfPage page = print(left);
    EXPECT_NE(page.find("47"), nullptr) << "the audiogram of the same time stamp";
    EXPECT_EQ(page.find("77"), nullptr);
    EXPECT_NE(page.find("333"), nullptr) << "the printed left ear";
    EXPECT_NE(page.find("222"), nullptr) << "the later right ear";
    EXPECT_EQ(page.find("111"), nullptr);
    EXPECT_NE(page.find("ENT."), nullptr) << "the audiogram's comments";
    // No message box may appear during the host's print.
    EXPECT_TRUE(responder.shown().empty()) << shownTexts();
}

TEST_F(CombinedReportTest, TheClientFieldsPrintAndANumberThatIsNoNumberLeavesOnlyItsFieldEmpty)
{
    // "A-17" is not a number, so only the client-number field should stay empty.
    const host::Client other = host.addClient({.firstName = "Bo",
                                               .lastName = "Berg",
                                               .clientNo = "A-17",
                                               .birthDate = runtime::makeDate(1970, 1, 2).days});
    const host::Session otherSession = host.addSession(other, runtime::makeDate(2026, 3, 5).days);
    host.select(other, user, otherSession);
    const host::Action action = host.addAction(
        otherSession, {.code = 1, .format = 200, .publicData = bytesOf(newData()->get_Data()), .timeStamp = stamp});
    const PdfPage page = print(action);
    // The name prints as last name, a comma, then the first name.
    EXPECT_EQ(formField(page, texts.LoadResString(TR_CLIENT_NAME)), "Berg, Bo");
    EXPECT_EQ(formField(page, texts.LoadResString(TR_CLIENT_)), "");
    EXPECT_EQ(formField(page, texts.LoadResString(TR_BIRTHDATE)),
              runtime::shortDateText(runtime::makeDate(1970, 1, 2)));
}

TEST_F(CombinedReportTest, WithoutAPrintActionThePageShowsTheClientAndEmptyTables)
{
    host.select(client, user, session);
    // With no print action the page is printed straight from the handler.
    const PdfPage page = printDirectly();
    EXPECT_EQ(formField(page, texts.LoadResString(TR_CLIENT_NAME)), "Smith, Ann B.");
    EXPECT_EQ(formField(page, texts.LoadResString(TR_CLIENT_)), "4711");
    EXPECT_EQ(formField(page, texts.LoadResString2(TR_DATE_OF_EVALUATION)), "") << "no audiogram was evaluated";
    // The tympanometry table prints its heading but no values.
    EXPECT_NE(page.find("Tympanometry"), nullptr);
    EXPECT_EQ(page.find("NP"), nullptr);
    EXPECT_TRUE(responder.shown().empty()) << shownTexts();
}

TEST_F(CombinedReportTest, TheLayoutFollowsTheFlagWhereLoadingLeavesTheStoreAndAnUnreadableFlagIsFalse)
{
    host.select(client, user, session);
    const host::Action action = audiogram(stamp, 47);
    const struct {
        const char* what;
        std::function<void(vellum::IVellumKeyedStore&)> profiles;
        bool european;
    } cases[] = {
        {"no flag", [](vellum::IVellumKeyedStore& s) { s.put_Value("Profile", std::string("Mine")); }, false},
        {"the flag of the first section",
         [](vellum::IVellumKeyedStore& s) {
             s.put_Value("Profile", std::string("Mine"));
             s.put_Value("SPShowGraph", true);
         },
         true},
        {"not the marked default profile's flag",
         [](vellum::IVellumKeyedStore& s) {
             s.put_Value("Profile", std::string("Mine"));
             // Section 3 is marked as the default profile and carries the flag, yet the page must
             // keep the US layout, because only the section where loading leaves the store counts.
             s.put_Section(3);
             s.put_Value("Profile", std::string("Clinic"));
             s.put_Value("DftProfile", true);
             s.put_Value("SPShowGraph", true);
         },
         false},
        {"a flag that is no Boolean",
         [](vellum::IVellumKeyedStore& s) {
             s.put_Value("Profile", std::string("Mine"));
             // A text value where a Boolean is expected reads as false.
             s.put_Value("SPShowGraph", std::string("abc"));
         },
         false},
    };
    for (const auto& c : cases) {
        userProfiles(c.profiles);
        const PdfPage page = print(action);
        EXPECT_EQ(page.find("Acoustic") == nullptr, c.european) << c.what;
    }
}

TEST_F(CombinedReportTest, HostLanguageZeroTakesTheUsersLanguage)
{
    host.select(client, user, session);
    // Language 0 makes the report follow the user's locale, set here through LC_ALL and unset
    // right after printing.
    host.setLanguage(0);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    const PdfPage page = print(audiogram(stamp, 47));
    ::unsetenv("LC_ALL");
    EXPECT_NE(page.find("Tympanometrie"), nullptr);
}

TEST_F(CombinedReportTest, TheReportIsAQuarterCentimetreNarrowerThanTheHostsRectangle)
{
    host.select(client, user, session);
    userProfiles([](vellum::IVellumKeyedStore& s) {
        s.put_Value("Profile", std::string("Clinic"));
        s.put_Value("SPShowGraph", true);  // the European legend stands at the report's right edge
    });
    gfx::Rect area;
    const PdfPage page = printDirectly(&area);
    // The rectangle starts one inch (area.left pixels) from the page's corner.
    const double pixelsPerCm = std::round(area.left / 2.54);
    // This is the rectangle's right edge in centimetres.
    const double right = (area.left + (area.right - area.left)) / pixelsPerCm;
    const PdfWord* legend = page.find(texts.LoadResString(TR_LEGEND));
    ASSERT_NE(legend, nullptr);
    // The legend's centre stands 0.25 cm plus half of 4.1 cm left of the rectangle's right edge,
    // within 0.05 cm.
    EXPECT_NEAR(legend->box.center().x(), right - 0.25 - 4.1 / 2, 0.05);
}

TEST(ReportPrintArea, PixelsPerCentimetreAreRoundedBeforeTheRectangleIsConverted)
{
    // Across and down the page at their own resolutions.
    const struct {
        std::int32_t dpiX;
        float pixelsPerCmX;
        std::int32_t dpiY;
        float pixelsPerCmY;
    } cases[] = {{600, 236, 600, 236}, {300, 118, 300, 118}, {96, 38, 96, 38}, {72, 28, 72, 28}, {600, 236, 300, 118}};
    for (const auto& c : cases) {
        // The rectangle starts 1 inch across and 2 inches down and ends at 5 and 7 inches. Its
        // width is therefore 4 inches of dpiX pixels and its height 5 inches of dpiY pixels.
        const ReportArea area = PrintAreaInCentimetres(c.dpiX, 2 * c.dpiY, 5 * c.dpiX, 7 * c.dpiY, c.dpiX, c.dpiY);
        EXPECT_FLOAT_EQ(area.X, static_cast<float>(c.dpiX) / c.pixelsPerCmX) << c.dpiX << " x " << c.dpiY;
        EXPECT_FLOAT_EQ(area.Y, static_cast<float>(2 * c.dpiY) / c.pixelsPerCmY) << c.dpiX << " x " << c.dpiY;
        EXPECT_FLOAT_EQ(area.W, static_cast<float>(4 * c.dpiX) / c.pixelsPerCmX) << c.dpiX << " x " << c.dpiY;
        EXPECT_FLOAT_EQ(area.H, static_cast<float>(5 * c.dpiY) / c.pixelsPerCmY) << c.dpiX << " x " << c.dpiY;
    }
    try {
        // A resolution of 1 pixel per inch gives 1 / 2.54 = 0.39, which rounds to 0 pixels per
        // centimetre and must raise InvalidProcedureCall.
        PrintAreaInCentimetres(0, 0, 100, 100, 1, 600);
        ADD_FAILURE() << "a resolution below one pixel per centimetre printed";
    } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(error.number(), runtime::errors::InvalidProcedureCall);
    }
}

TEST_F(CombinedReportTest, AnOpenDocumentKeepsItsModuleWideObjects)
{
    // With the module-wide objects already created, printing must reuse them, neither replacing
    // nor releasing them.
    CreateModuleGlobals();
    const auto tests = ModuleGlobals::CurvePrefs();
    const auto uiTexts = ModuleGlobals::UiTextLoader();
    const auto viewTexts = ModuleGlobals::ViewTextLoader();
    host.select(client, user, session);
    print(audiogram(stamp, 47));
    EXPECT_EQ(ModuleGlobals::CurvePrefs(), tests);
    EXPECT_EQ(ModuleGlobals::UiTextLoader(), uiTexts);
    EXPECT_EQ(ModuleGlobals::ViewTextLoader(), viewTexts);
    ReleaseModuleGlobals();
}

TEST_F(CombinedReportTest, WithoutADocumentBothLayoutsPrintAnUndefinedSpeechTestAndNothingStaysBehind)
{
    host.select(client, user, session);
    const auto data = newData();
    testing::FillRichAudiogram(*data);
    // The speech curve names a test that no preference defines, and both layouts must still print
    // it.
    data->get_SpeechCurves()->Add(11, vellum::kEarRight, 2, 3)->get_Points()->Add(400);  // no such test
    const host::Action action =
        host.addAction(session, {.code = 1, .format = 200, .publicData = bytesOf(data->get_Data()), .timeStamp = stamp});
    // The view text loader outlives the documents of a process by design: an
    // earlier test's may still be there, and the report leaves it as it was.
    const auto viewTexts = ModuleGlobals::ViewTextLoader();
    for (const bool european : {false, true}) {
        userProfiles([&](vellum::IVellumKeyedStore& s) {
            s.put_Value("Profile", std::string("Clinic"));
            s.put_Value("SPShowGraph", european);
        });
        const PdfPage page = print(action);
        EXPECT_EQ(page.find("Acoustic") == nullptr, european);
        // After each print, the objects made only for the report are released and the missing-test
        // text is cleared.
        EXPECT_FALSE(ModuleGlobals::CurvePrefs());
        EXPECT_FALSE(ModuleGlobals::UiTextLoader());
        EXPECT_EQ(ModuleGlobals::ViewTextLoader(), viewTexts);
        EXPECT_EQ(ModuleGlobals::MissingTestText(), "");
    }
}

TEST_F(CombinedReportTest, AHostPrintObjectWithoutAContextFailsThePrintBeforeAnythingIsDrawn)
{
    host.select(client, user, session);
    const auto handler = com::create<host::IModulePrint>(CCombinedReportHandler::kClsid);
    try {
        // A context of 0 must fail with InvalidProcedureCall and still leave no module-wide
        // objects behind.
        handler->Print(com::ComPtr<host::TavoPrint>(com::make<TestTavoPrint>(0, gfx::Rect{0, 0, 100, 100})).get());
        ADD_FAILURE() << "printed without a context";
    } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(error.number(), runtime::errors::InvalidProcedureCall);
    }
    EXPECT_FALSE(ModuleGlobals::CurvePrefs());
    EXPECT_FALSE(ModuleGlobals::UiTextLoader());
}

TEST_F(CombinedReportTest, AudiogramDataThatTheDataLayerRefusesFailsThePrintWithoutAMessageBox)
{
    host.select(client, user, session);
    // These three bytes are data the data layer refuses.
    const host::Action damaged =
        host.addAction(session, {.code = 1, .format = 200, .publicData = host::Bytes{1, 2, 3}, .timeStamp = stamp});
    try {
        print(damaged);
        ADD_FAILURE() << "printed damaged data";
    } catch (const runtime::RuntimeError& error) {
        // The error text reports that the module could not print, with no message box shown and no
        // PDF left behind.
        EXPECT_NE(error.description().find("could not print its report"), std::string::npos) << error.description();
    }
    EXPECT_TRUE(responder.shown().empty()) << shownTexts();
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(CombinedReportTest, TheHostProgramPrintsAnActionsCombinedReport)
{
    audiogram(stamp, 47, "Printed by the host program.");
    QProcess hostProgram;
    // The host program prints action 1,1 of the client numbered 4711 into the given PDF.
    hostProgram.start(BRISANCE_HOST_PROGRAM,
                      {"--client", "4711", "--print-action", "1,1", "--pdf", QString::fromStdString(pdf.string())});
    ASSERT_TRUE(hostProgram.waitForFinished(60000)) << "brisance-host did not end";
    EXPECT_EQ(hostProgram.exitCode(), 0) << hostProgram.readAllStandardError().toStdString();
    const std::string text = platform::testing::pdfText(pdf);
    EXPECT_NE(text.find("Combined report: Smith, Ann (4711)"), std::string::npos) << text;
    EXPECT_NE(text.find("Printed by the host program."), std::string::npos) << text;
}

// A --pdf that names a FIFO (or, for root, /dev/null) leaves it what it is:
// the host says why it cannot print there, and fails.
TEST_F(CombinedReportTest, TheHostProgramDoesNotPrintOverWhatIsNoRegularFile)
{
    audiogram(stamp, 47, "Printed by the host program.");
    // The FIFO takes the PDF's name, so the host must refuse it, exit with 1 and leave it a FIFO.
    ASSERT_EQ(::mkfifo(pdf.c_str(), 0666), 0);
    QProcess hostProgram;
    hostProgram.start(BRISANCE_HOST_PROGRAM,
                      {"--client", "4711", "--print-action", "1,1", "--pdf", QString::fromStdString(pdf.string())});
    ASSERT_TRUE(hostProgram.waitForFinished(60000)) << "brisance-host did not end";
    const std::string told = hostProgram.readAllStandardError().toStdString();
    EXPECT_EQ(hostProgram.exitCode(), 1) << told;
    EXPECT_NE(told.find(pdf.string() + "\": it is a FIFO (named pipe), not a regular file"), std::string::npos)
        << told;
    EXPECT_TRUE(fs::is_fifo(pdf));
}

// A machine root that this workstation may only read (a share mounted
// read-only, say). Left as a host leaves it when it ends, the host starts
// without writing to it and prints where the module has run before; for
// another user the module has no folder and cannot make one, and says so.
// Left with a change still in the host database's log (a host that ended in
// the middle of its work), it would print what the change replaced: it says
// why it cannot print, and fails.
TEST_F(CombinedReportTest, TheHostProgramPrintsFromAReadOnlyMachineRootOnlyWhatIsCurrent)
{
    audiogram(stamp, 47, "Printed from a read-only machine.");
    // This creates the user's folder, as an earlier run of the module would.
    GetModulePaths();  // the module has run here before: the user's folder is there
    const auto throwFailure = [](const platform::sqlite::Failure& f) { throw std::runtime_error(f.message); };
    // A truncating checkpoint folds each log into its database, so the copy does not depend on any
    // log.
    for (const char* database : {"registry.db", "Host.sqlite"})
        platform::sqlite::Connection(platform::machine::root() / database, throwFailure)
            .execute("PRAGMA wal_checkpoint(TRUNCATE)");
    enum class Root { AsLeft, OfAnotherUser, WithAChangeInTheLog };
    for (const Root root : {Root::AsLeft, Root::OfAnotherUser, Root::WithAChangeInTheLog}) {
        SCOPED_TRACE(static_cast<int>(root));
        // Without the Users folder the module has no folder for this user, and cannot make one on
        // a read-only root.
        if (root == Root::OfAnotherUser)
            fs::remove_all(platform::machine::root() / "Users");
        if (root == Root::WithAChangeInTheLog)
            platform::sqlite::Connection(platform::machine::root() / "Host.sqlite", throwFailure)
                .execute("PRAGMA wal_autocheckpoint = 0; UPDATE clients SET last_name = 'Jones'");
        const platform::testing::TemporaryFolder copy, output;
        fs::copy(platform::machine::root(), copy.path(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(copy.path())) {
            const std::string name = entry.path().filename().string();
            // Shared-memory files are always dropped, and logs are dropped except in the case that
            // keeps its change in the log.
            if (name.ends_with("-shm") || (name.ends_with("-wal") && root != Root::WithAChangeInTheLog))
                fs::remove(entry.path());
        }
        const fs::path printed = output.path() / "report.pdf";
        // The copy stays read-only for the rest of this pass.
        const platform::testing::ReadOnlyFolder readOnly(copy.path());

        QProcess hostProgram;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The root variable points the host program at the read-only copy instead of the test's
        // own machine root.
        environment.insert(platform::machine::kRootVariable, QString::fromStdString(copy.path().string()));
        hostProgram.setProcessEnvironment(environment);
        hostProgram.setChildProcessModifier(platform::testing::dropWriteOverrideForPrograms);
        hostProgram.start(BRISANCE_HOST_PROGRAM, {"--client", "4711", "--print-action", "1,1", "--pdf",
                                                  QString::fromStdString(printed.string())});
        ASSERT_TRUE(hostProgram.waitForFinished(60000)) << "brisance-host did not end";
        const std::string told = hostProgram.readAllStandardError().toStdString();
        if (root == Root::AsLeft) {
            EXPECT_EQ(hostProgram.exitCode(), 0) << told;
            const std::string text = platform::testing::pdfText(printed);
            EXPECT_NE(text.find("Printed from a read-only machine."), std::string::npos) << text;
            continue;
        }
        // The failure cases must end normally with exit code 1 rather than crash.
        EXPECT_EQ(hostProgram.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(hostProgram.exitCode(), 1) << told;
        EXPECT_FALSE(fs::exists(printed)) << "printed all the same: " << platform::testing::pdfText(printed);
        if (root == Root::OfAnotherUser) {
            EXPECT_NE(told.find("could not print its report: The user folder \"" +
                                (copy.path() / "Users").generic_string() + "/"),
                      std::string::npos)
                << told;
            EXPECT_NE(told.find("/Brisance\" cannot be made: Permission denied"), std::string::npos) << told;
        } else {
            // The message names the copied host log that cannot be read from the read-only folder.
            EXPECT_NE(told.find((copy.path() / "Host.sqlite-wal").string()), std::string::npos) << told;
            EXPECT_NE(told.find("cannot be read from a read-only folder"), std::string::npos) << told;
        }
    }
}

}  // namespace
}  // namespace brisance
