// brisance-demo: adds the demo client to this machine's host, with three
// visits recorded through the installed audiogram module. Needs the module
// installed (brisance-setup) and the component servers registered; does
// nothing when the demo client has its visits already, and records the
// missing ones after a run that was stopped. A client of another name that
// has the demo client's number is left untouched: the run says who it is and
// exits 1. Never shows a window.
//
//     brisance-demo

#include "tools/demo/DemoAudiograms.h"
#include "tools/demo/DemoClient.h"

#include "host/DefaultProfilePlacement.h"
#include "host/HostContext.h"
#include "host/HostDatabase.h"
#include "host/HostServer.h"
#include "host/window/HostWindow.h"

#include "platform/com/HResult.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/system/ProgramMain.h"

#include <QApplication>

#include <cstddef>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

int demoMain(int argc, char** argv)
{
    if (argc > 1) {
        std::cerr << "usage: brisance-demo\n"
                     "Adds the demo client (number " << demo::kDemoClientNo
                  << ") with three visits to the host of the machine root named by BRISANCE_MACHINE_ROOT.\n";
        return std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        if (std::string why; platform::com::failed(host::registerHostServer(&why))) {
            std::cerr << "brisance-demo: the host's classes cannot be registered: " << why << '\n';
            return 1;
        }
        host::placeDefaultProfile();
        host::HostDatabase& database = *host::HostContext::current().database();
        const host::RowId client = demo::demoClient(database);
        const std::size_t missing = demo::missingVisits(database, client).size();
        if (missing == 0) {
            std::cout << "The demo client " << demo::kDemoClientNo << " was there already.\n";
            return 0;
        }
        // The host window works as its first user: a host without users gets
        // one, once nothing stands in the way of the visits.
        if (database.users().empty()) database.addUser({.initials = "ADM", .name = {}});
        host::HostWindow window;
        for (const std::string& said : demo::recordDemoVisits(window, client))
            std::cerr << "brisance-demo: the module said: " << said << '\n';
        if (missing == std::size(demo::kVisits))
            std::cout << "The demo client " << demo::kDemoClientNo << " was made.\n";
        else
            std::cout << "The demo client " << demo::kDemoClientNo << " was completed with its missing visits.\n";
        return 0;
    } catch (const platform::runtime::RuntimeError& error) {
        std::cerr << "brisance-demo: " << error.description() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "brisance-demo: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    return platform::system::runMain("brisance-demo", [&] { return demoMain(argc, argv); });
}
