#pragma once
// A stand-in for an X server, for tests of programs that look for a display
// before they make their application: it takes connections at a display
// number that nothing else on this machine serves, and answers each client's
// connection setup as it is told, on a thread of its own, until it goes. Its
// success lists two screens, ":n.0" and ":n.1".

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

class StandInXServer {
public:
    enum class Answer {
        Accept,           // success, whole, to a client that shows the cookie (any, when there is none), else failed
        Refuse,           // failed, as an X server says to a client without the user's cookie
        Close,            // closes each connection at once, as an ssh forwarding with no X server behind it
        Silence,          // never answers, nor takes a connection from its queue
        SuccessByteOnly,  // the first byte of a success, then nothing, the connection kept open
        SuccessCutShort,  // a success without its last byte, then nothing, the connection kept open
        SuccessGarbled,   // a success of the length its header gives, whose description is garbage
    };
    enum class Where {
        Local,  // the display's local socket in the abstract namespace: display ":n"
        Tcp,    // the display's TCP port 6000 + n of the loopback address: display "127.0.0.1:n"
    };

    explicit StandInXServer(Answer answer, Where where = Where::Local, std::string cookie = {});
    ~StandInXServer();
    StandInXServer(const StandInXServer&) = delete;
    StandInXServer& operator=(const StandInXServer&) = delete;

    int number() const { return m_number; }
    // The display as DISPLAY names it.
    std::string display() const;
    // The connections that were answered with success.
    int accepted() const { return m_accepted; }

private:
    void serve();
    // Answers the client; true when the connection is to be kept open.
    bool answer(int connection);

    Answer m_answer;
    Where m_where;
    std::string m_cookie;
    int m_number = -1;
    int m_listening = -1;
    int m_stop[2] = {-1, -1};  // a pipe whose write end's close stops the thread
    std::atomic<int> m_accepted = 0;
    std::vector<int> m_held;  // connections kept open until the server goes
    std::thread m_thread;
};

// A display number that nothing on this machine serves, neither at its local
// sockets nor at its TCP port.
int unservedDisplayNumber();

}  // namespace platform::testing
