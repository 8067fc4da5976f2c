// The printed report: a whole stand-alone job on the built-in PDF printer,
// from PrintReport to the written file, complete pages in the US and the
// European layout, over the report tests' rich audiogram (every section of
// both layouts has data: pure tone masked and unmasked, sound field, the
// speech table's tests, both tympanograms, reflexes with decay).
//
// - PrintStandAlone: pages printed one after another in this process.
// - PrintFirstPageOfProcess: the first page that a fresh process prints, as
//   the host's headless print does: this program run again with
//   --first-page=<layout>, one process per iteration.

#include "bench/BenchServers.h"
#include "module/core/CCurvePrefs.h"
#include "module/core/CLangLoader.h"
#include "module/core/CSymbols.h"
#include "module/core/ModuleGlobals.h"
#include "module/report/CReport.h"
#include "module/report/tests/RichAudiogram.h"

#include "vellum/IVellumDataLayer.h"
#include "vellum/IVellumKeyedStore.h"

#include "platform/com/Creation.h"
#include "platform/com/ServerLibraries.h"
#include "platform/print/Printers.h"
#include "platform/testing/TemporaryFolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace com = platform::com;

using bench::registerServer;

// The machine, the module's objects and the audiogram; made once.
struct Fixture {
    platform::testing::ScopedMachineRoot root;
    brisance::CSymbols symbols;
    std::shared_ptr<brisance::CLangLoader> texts = std::make_shared<brisance::CLangLoader>();
    com::ComPtr<vellum::IVellumDataLayer> data;
    com::ComPtr<vellum::IVellumKeyedStore> prefs;
    const std::string printer = platform::print::builtInPrinterSettings().name;

    Fixture()
    {
        registerServer(VELLUM_LIBRARY);
        registerServer(LUMENPLOT_LIBRARY);
        brisance::CreateModuleGlobals();
        brisance::testing::AddReportTests(*brisance::ModuleGlobals::CurvePrefs());
        texts->OpenResourceLibrary(BRISANCE_PROGRAM_DIR "/Language Resources/BrisanceENU.so");
        data = com::create<vellum::IVellumDataLayer>(vellum::kVellumDataLayerClsid);
        prefs = com::create<vellum::IVellumKeyedStore>(vellum::kVellumKeyedStoreClsid);
        brisance::testing::FillRichAudiogram(*data);
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The minor page faults of the process so far, all threads: each is a page of
// memory touched for the first time (or again after it went back to the
// system), which on some machines costs more than the drawing.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void printPage(std::int32_t layout)
{
    Fixture& f = fixture();
    brisance::CReport report;
    report.CurvePrefs(brisance::ModuleGlobals::CurvePrefs());
    report.SymbolImages(f.symbols.SymbolImages());
    report.SymbolImagesLarge(f.symbols.SymbolImagesLarge());
    report.LanguageLoader(f.texts);
    report.DataLayer(f.data);
    report.ClientName("Ada Lovelace");
    report.ClientID(4711);
    report.ReportComments("Normal hearing on the left, a mild loss above 2 kHz on the right.");
    report.PrintReport(platform::print::createPrinterDc(f.printer), 1.0f, 1.0f, 18.0f, 23.4f, layout, true, f.prefs);
}

void PrintStandAlone(benchmark::State& state)
{
    fixture();
    const long faultsBefore = minorFaults();
    for (auto _ : state)
        printPage(static_cast<std::int32_t>(state.range(0)));
    // Both layouts print one page.
    state.counters["faults_per_page"] =
        benchmark::Counter(static_cast<double>(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PrintStandAlone)->Arg(brisance::ReportVersion_US)->Arg(brisance::ReportVersion_Europe)
    ->Unit(benchmark::kMillisecond);

constexpr const char* kFirstPageOption = "--first-page=";

// The child's part: prints the one page of the layout after the fixture is
// made, and writes the page's time in nanoseconds and its minor page faults.
int printFirstPage(const char* layout)
{
    fixture();
    const long faultsBefore = minorFaults();
    const auto start = std::chrono::steady_clock::now();
    printPage(static_cast<std::int32_t>(std::atoi(layout)));
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld %ld\n", static_cast<long long>(nanoseconds), minorFaults() - faultsBefore);
    return 0;
}

void PrintFirstPageOfProcess(benchmark::State& state)
{
    const std::string command = "'" + QCoreApplication::applicationFilePath().toStdString() + "' "
                                + kFirstPageOption + std::to_string(state.range(0));
    long long faults = 0;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> child(popen(command.c_str(), "r"), pclose);
        long long nanoseconds = -1;
        long long pageFaults = -1;
        if (!child || std::fscanf(child.get(), "%lld %lld", &nanoseconds, &pageFaults) != 2 || nanoseconds < 0) {
            state.SkipWithError("the page's process failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
        faults += pageFaults;
    }
    state.counters["faults_per_page"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PrintFirstPageOfProcess)->Arg(brisance::ReportVersion_US)->Arg(brisance::ReportVersion_Europe)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], kFirstPageOption, std::strlen(kFirstPageOption)) == 0)
        return printFirstPage(argv[1] + std::strlen(kFirstPageOption));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
