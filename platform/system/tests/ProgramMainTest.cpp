#include "platform/system/ProgramMain.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform::system {
namespace {

// What the error output shows while the object lives.
class ErrorOutput {
public:
    ErrorOutput() : m_previous(std::cerr.rdbuf(m_told.rdbuf())) {}
    ~ErrorOutput() { std::cerr.rdbuf(m_previous); }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    std::string text() const { return m_told.str(); }

private:
    std::ostringstream m_told;
    std::streambuf* m_previous;
};

// An exception that leaves a program's main would abort it (status 134) in
// the runtime's words; it ends the program with status 1, saying what ran out
// where that is what happened.
TEST(ProgramMain, AnExceptionLeavingTheBodyEndsWithStatus1AndSaysWhatHappened)
{
    const struct {
        const char* what;
        std::function<int()> body;
        int status;
        std::string told;
    } cases[] = {
        {"a body that ends", [] { return 3; }, 3, ""},
        {"memory that runs out", []() -> int { throw std::bad_alloc(); }, 1, "brisance-tool: stopped: out of memory\n"},
        {"no thread to be had",
         []() -> int { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }, 1,
         "brisance-tool: stopped: the system has no thread or memory left to give (Resource temporarily "
         "unavailable)\n"},
        {"another system error",
         []() -> int { throw std::system_error(std::make_error_code(std::errc::permission_denied), "opening x"); }, 1,
         "brisance-tool: stopped by an unexpected error: opening x: Permission denied\n"},
        {"another exception", []() -> int { throw std::logic_error("a broken promise"); }, 1,
         "brisance-tool: stopped by an unexpected error: a broken promise\n"},
        {"something that is no exception", []() -> int { throw 42; }, 1,
         "brisance-tool: stopped by an unexpected error\n"},
    };
    for (const auto& c : cases) {
        const ErrorOutput errors;
        EXPECT_EQ(runMain("brisance-tool", c.body), c.status) << c.what;
        EXPECT_EQ(errors.text(), c.told) << c.what;
    }
}

}  // namespace
}  // namespace platform::system
