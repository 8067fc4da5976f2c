/*
 * Tests printing a combined report of one action to a PDF, end to end. The fixture gives each test
 * a client with one session, a PDF path under the machine root and the built-in printer. SetUp
 * registers the test module and catalogs a module whose print handler is the test module's. The
 * tests check the PDF's text, the number and whole description of each failure, and that no file
 * is left after a failure. They also check how printing unattended tells and counts message boxes.
 */
#include "host/CombinedReport.h"
#include "host/HostContext.h"
#include "host/HostErrors.h"
#include "host/ModuleCatalog.h"
#include "host/testing/HostFixture.h"
#include "host/tests/testmodule/RegisterTestModule.h"
#include "host/tests/testmodule/TestModule.h"
#include "host/window/UnattendedPrint.h"

#include "platform/com/Registration.h"
#include "platform/machine/MachineRoot.h"
#include "platform/print/Printers.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PdfPages.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace host;
using host::testing::HostFixture;
using platform::testing::pdfText;

// Members start in declaration order, so the client exists before the session added for it.
struct CombinedReportTest : ::testing::Test {
    HostFixture host;
    Client client = host.addClient({.firstName = "Ann", .lastName = "Smith", .clientNo = "4711"});
    Session session = host.addSession(client, 46000.5);
    std::filesystem::path pdf = platform::machine::root() / "report.pdf";
    std::string printer = platform::print::builtInPrinterSettings().name;

    // Each test starts with one cataloged module that shows data type 1 in format 200 and names
    // the test print handler, its class id written as the "{...}" text the catalog keeps.
    void SetUp() override
    {
        host::testing::registerTestModule();
        ModuleCatalog(host.database())
            .installModule({.name = "Pelm Corvane 1.1",
                            .clsid = "{95875CF3-8638-4654-9A00-158E803957F3}",
                            .printHandler = platform::com::toString(host::testing::kTestPrintHandlerClsid),
                            .manufacturerId = 32,
                            .localId = 1,
                            .canShow = {{1, 200}}});
    }
};

TEST_F(CombinedReportTest, TheModulesHandlerDrawsTheChosenActionBelowTheHostsHeading)
{
    // Fixes the locale so the date in the heading comes out in one format wherever the test runs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Action action = host.addAction(session, {.code = 1,
                                                   .dateCreated = platform::runtime::makeDate(2026, 3, 5).days,
                                                   .creator = 0x300001,
                                                   .description = "New audiogram"});
    const std::string written = printCombinedReport(action.id(), printer, pdf.string());
    EXPECT_EQ(written, pdf.string());

    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Combined report: Smith, Ann (4711), 3/5/2026"), std::string::npos)
        << "the heading names the client and the action's date, not the session's: " << text;
    EXPECT_NE(text.find("Module report: New audiogram"), std::string::npos) << "the handler found the print action";
    // The test handler writes its area as four integers after "Area "; reading from 5 characters
    // on skips that label.
    const auto at = text.find("Area ");
    ASSERT_NE(at, std::string::npos) << text;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::istringstream(text.substr(at + 5)) >> left >> top >> right >> bottom;
    EXPECT_GT(left, 0);
    EXPECT_GT(top, left) << "the module's area starts below the heading";
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
    EXPECT_FALSE(HostContext::current().printAction.has_value()) << "the print action is the host's for one report";
}

TEST_F(CombinedReportTest, AReportThatCannotBePrintedSaysWhyAndLeavesNoFile)
{
    // The test handler raises for this description; its error keeps number 5 and gains the
    // module's name before its own words.
    const Action refused = host.addAction(session, {.code = 1, .description = host::testing::kRefusedDescription});
    // No cataloged module shows data type 99, so choosing a handler fails with NotFound.
    const Action unknownType = host.addAction(session, {.code = 99, .creator = 0x300001});
    // This module's handler class id is never registered, so creating it gives
    // REGDB_E_CLASSNOTREG.
    ModuleCatalog(host.database()).installModule({.name = "Pelm Tessivane 2.0", .clsid = "{95875CF3-8638-4654-9A00-158E803957F4}",
                                                  .printHandler = "{95875CF3-8638-4654-9A00-158E803957F5}",
                                                  .manufacturerId = 40, .localId = 1});
    // The creator puts maker 40 in the upper 16 bits and local id 1 in the lower, the same packing
    // handlerIn uses; the expected message names the module just installed.
    const Action unregistered = host.addAction(session, {.code = 1, .creator = 0x280001});
    // A module whose print handler is registered in a library that the
    // loader refuses (version 2.<n>, maker 40 + n): it says why.
    const auto handlerIn = [&](const std::filesystem::path& library, int n) {
        const std::string guid = "{95875CF3-8638-4654-9A00-158E803957F";
        // For n = 1 the handler id ends in F7 and the module's class id in F6; for n = 2 they end
        // in F9 and F8. Both pairs stay clear of the ids ending F3, F4 and F5 above.
        const std::string handler = guid + std::to_string(5 + 2 * n) + "}";
        const platform::com::ClassEntry entry{*platform::com::parseGuid(handler), nullptr, "Refused print handler"};
        EXPECT_EQ(platform::com::registerClasses({&entry, 1}, library), platform::com::S_OK);
        ModuleCatalog(host.database()).installModule({.name = "Pelm Tessivane 2." + std::to_string(n),
                                                      .clsid = guid + std::to_string(4 + 2 * n) + "}",
                                                      .printHandler = handler,
                                                      .manufacturerId = 40 + n, .localId = 1});
        return host.addAction(session, {.code = 1, .creator = ((40 + n) << 16) | 1});
    };
    // A file that is no library, which installing the module again may mend.
    const std::filesystem::path damaged = platform::machine::root() / "damaged.so";
    // The loader's own words for this file, invalid ELF header, appear in the expected message
    // after the library path.
    std::ofstream(damaged) << "This text stands where the print handler's library should be, and is no library.";
    const Action inDamagedLibrary = handlerIn(damaged, 1);
    // A library that finds no room in memory, which installing it again cannot mend.
    const std::string huge = TEST_HUGE_LIBRARY;
    // Its expected message adds for want of memory and drops the mending hint, the branch
    // whyNotCreated takes when libraryLoadFailedForWantOfMemory() holds.
    const Action inHugeLibrary = handlerIn(huge, 2);
    const struct {
        const char* what;
        RowId action;
        std::int32_t number;
        std::string says;
    } cases[] = {
        {"a handler that raises", refused.id(), 5,
         "Pelm Corvane 1.1 could not print its report: The report cannot be printed"},
        {"no module shows the data type", unknownType.id(), errors::NotFound,
         "No registered module prints actions of data type 99, format 200"},
        {"the handler is not registered", unregistered.id(), platform::com::REGDB_E_CLASSNOTREG,
         "Pelm Tessivane 2.0 cannot print its report: its print handler is not registered on this computer "
         "(installing the module again may mend this)."},
        {"the handler's library cannot be loaded", inDamagedLibrary.id(), platform::com::CO_E_DLLNOTFOUND,
         "Pelm Tessivane 2.1 cannot print its report: its print handler cannot be loaded: cannot load " + damaged.string() +
             ": " + damaged.string() + ": invalid ELF header (installing the module again may mend this)."},
        {"the handler's library finds no room in memory", inHugeLibrary.id(), platform::com::CO_E_DLLNOTFOUND,
         "Pelm Tessivane 2.2 cannot print its report: its print handler cannot be loaded for want of memory: cannot "
         "load " + huge + ": " + huge + ": failed to map segment from shared object."},
        {"no such action", 999, errors::NotFound, "There is no action 999"},
    };
    // All cases share one path; checking it after each failure shows that none leaves a file
    // behind, whatever step it failed at.
    for (const auto& failing : cases) {
        try {
            printCombinedReport(failing.action, printer, pdf.string());
            ADD_FAILURE() << failing.what << " printed";
        } catch (const platform::runtime::RuntimeError& error) {
            EXPECT_EQ(error.number(), failing.number) << failing.what;
            EXPECT_EQ(error.description(), failing.says) << failing.what;
        }
        EXPECT_FALSE(std::filesystem::exists(pdf)) << failing.what;
    }
}

TEST_F(CombinedReportTest, AFileThatCannotBeWrittenWholeFailsTheReportNamingTheFileAndTheCause)
{
    const Action action = host.addAction(session, {.code = 1, .creator = 0x300001, .description = "New audiogram"});
    const std::filesystem::path nowhere = platform::machine::root() / "No such folder" / "report.pdf";
    const struct {
        const char* what;
        std::filesystem::path file;
        rlim_t largestFile;
        const char* cause;
    } cases[] = {
        {"a full disk", pdf, 2048, "File too large"},
        {"a folder that is not there", nowhere, RLIM_INFINITY, "No such file or directory"},
    };
    for (const auto& failing : cases) {
        try {
            // A 2048-byte cap on file size makes writing the PDF stop part way with File too
            // large. RLIM_INFINITY sets no cap, so the second case fails only on its missing
            // folder. The cap is scoped to the try block.
            const platform::testing::FileSizeLimit disk(failing.largestFile);
            printCombinedReport(action.id(), printer, failing.file.string());
            ADD_FAILURE() << failing.what << " printed";
        } catch (const platform::runtime::RuntimeError& error) {
            // Both causes come back as PrintFailure, with the file in quotes and the system's text
            // for the cause.
            EXPECT_EQ(error.number(), errors::PrintFailure) << failing.what;
            EXPECT_EQ(error.description(),
                      "The report could not be written to \"" + failing.file.string() + "\": " + failing.cause)
                << failing.what;
        }
        EXPECT_FALSE(std::filesystem::exists(failing.file)) << failing.what;
    }
    // Nor a temporary one beside it.
    for (const auto& entry : std::filesystem::directory_iterator(platform::machine::root()))
        EXPECT_EQ(entry.path().filename().string().find("report.pdf"), std::string::npos) << entry.path();
}

TEST_F(CombinedReportTest, PrintedUnattendedAMessageBoxIsToldAndCountedInsteadOfShown)
{
    const struct {
        const char* description;
        const char* told;
    } cases[] = {
        {"New audiogram", ""},
        {host::testing::kTellingDescription, "Test Module: The chart could not be drawn\n"},
    };
    for (const auto& printing : cases) {
        // A new action for each case; the PDF path stays the same, and the text check looks for
        // this case's description.
        const Action action = host.addAction(session, {.code = 1, .creator = 0x300001, .description = printing.description});
        std::ostringstream told;
        // printUnattended writes each message box's text to told and counts it instead of showing
        // it, and still writes the report.
        const UnattendedPrint printed = printUnattended(action.id(), printer, pdf.string(), told);
        EXPECT_EQ(told.str(), printing.told) << printing.description;
        // One message box when the case expects text, none when it expects the empty string.
        EXPECT_EQ(printed.messages, *printing.told ? 1 : 0) << printing.description;
        EXPECT_EQ(printed.file, pdf.string()) << "the report is printed all the same";
        EXPECT_NE(pdfText(pdf).find(std::string("Module report: ") + printing.description), std::string::npos);
    }
}

}  // namespace
