#include "platform/system/ProgramMain.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <new>
#include <system_error>

namespace platform::system {

// The words are written piece by piece: with no memory left, a string put
// together for them might not be made.
int runMain(std::string_view program, const std::function<int()>& body)
{
    // Left to its default, the signal ends the program at the write, with no
    // word, before the file's temporary is removed.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::cerr << program << ": stopped: out of memory\n";
    } catch (const std::system_error& error) {
        if (error.code() == std::errc::resource_unavailable_try_again || error.code() == std::errc::not_enough_memory)
            std::cerr << program << ": stopped: the system has no thread or memory left to give (" << error.what()
                      << ")\n";
        else
            std::cerr << program << ": stopped by an unexpected error: " << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << program << ": stopped by an unexpected error: " << error.what() << '\n';
    } catch (...) {
        std::cerr << program << ": stopped by an unexpected error\n";
    }
    return 1;
}

}  // namespace platform::system
