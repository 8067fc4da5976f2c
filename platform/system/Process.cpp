/*
 * Splits a command line into arguments and starts a program from them without waiting for it.
 * Quoting follows blanks, double quotes and backslashes: a quote preceded by an odd number of
 * backslashes is literal, and a doubled quote inside quotes is one quote. Each start builds file
 * actions (an optional working folder) and attributes (SIGXFSZ reset to its default) that live
 * only for that start. posix_spawnp then launches the program, and a detached thread reaps the
 * child.
 */
#include "platform/system/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>

// Passed to the spawn so the child inherits this process's environment.
extern char** environ;

namespace platform::system {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Owns a spawn's file actions for the length of one start.
class SpawnActions {
public:
    SpawnActions() { m_ready = ::posix_spawn_file_actions_init(&m_actions) == 0; }
    // Only an initialised object is destroyed.
    ~SpawnActions()
    {
        if (m_ready)
            ::posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool ready() const { return m_ready; }
    bool changeFolder(const std::string& folder)
    {
        // The folder change is queued for the child before the program starts; this process's own
        // folder is untouched.
        return ::posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str()) == 0;
    }
    const posix_spawn_file_actions_t* get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
    bool m_ready = false;
};

// Owns a spawn's attributes for the length of one start: the child takes the
// default action of the signal of a write past the file-size limit, which
// this process ignores (ProgramMain.h); an ignored signal would stay ignored
// in a program that knows nothing of it, and a shell could not take it back.
class SpawnAttributes {
public:
    SpawnAttributes() : m_initialised(::posix_spawnattr_init(&m_attributes) == 0)
    {
        sigset_t defaults;
        // The steps stop at the first failure; m_initialised stays separate so the destructor
        // still destroys attributes whose later steps failed.
        m_ready = m_initialised && ::sigemptyset(&defaults) == 0 && ::sigaddset(&defaults, SIGXFSZ) == 0 &&
                  ::posix_spawnattr_setsigdefault(&m_attributes, &defaults) == 0 &&
                  ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGDEF) == 0;
    }
    ~SpawnAttributes()
    {
        if (m_initialised)
            ::posix_spawnattr_destroy(&m_attributes);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    bool ready() const { return m_ready; }
    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
    bool m_initialised;
    bool m_ready = false;
};

// Waits for the child in the background so that it leaves no zombie.
void reapWhenEnded(pid_t child)
{
    std::thread([child] {
        int status = 0;
        // Retried only on EINTR; any other failure ends the thread.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    const std::size_t end = commandLine.size();
    // Example: a "b c" d\"e gives a, b c and d"e; "" alone gives one empty argument.
    while (true) {
        while (at < end && isBlank(commandLine[at]))
            ++at;
        if (at == end)
            return arguments;
        std::string argument;
        bool quoted = false;
        // An unclosed quote runs to the end of the line, blanks included.
        while (at < end && (quoted || !isBlank(commandLine[at]))) {
            std::size_t backslashes = 0;
            while (at < end && commandLine[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < end && commandLine[at] == '"') {
                // Each pair of backslashes before a quote yields one backslash: \\" gives one
                // backslash and toggles quoting.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                } else if (quoted && at + 1 < end && commandLine[at + 1] == '"') {
                    argument += '"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else {
                // Backslashes not followed by a quote are kept as they are.
                argument.append(backslashes, '\\');
                if (at < end && (quoted || !isBlank(commandLine[at])))
                    argument += commandLine[at++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

bool startProgram(const std::string& commandLine)
{
    return startProgram(splitCommandLine(commandLine));
}

bool startProgram(const std::vector<std::string>& arguments, const std::string& workingFolder)
{
    if (arguments.empty() || arguments.front().empty())
        return false;
    SpawnActions actions;
    if (!actions.ready() || (!workingFolder.empty() && !actions.changeFolder(workingFolder)))
        return false;
    const SpawnAttributes attributes;
    if (!attributes.ready())
        return false;
    // The spawn takes non-const char pointers, so a copy is held; it must outlive the spawn call.
    std::vector<std::string> held = arguments;
    std::vector<char*> argv;
    for (std::string& argument : held)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawnp searches PATH for a name without a slash and returns an error number rather
    // than setting errno.
    if (::posix_spawnp(&child, argv.front(), actions.get(), attributes.get(), argv.data(), environ) != 0)
        return false;
    // True means only that a child was made, not that the program ran to success.
    reapWhenEnded(child);
    return true;
}

}  // namespace platform::system
