#pragma once

#include <memory>
#include <string>
#include <string_view>

// A front before the playtest's own service, which a script can make fail the way a real one can: gone, too slow,
// answering what is not the protocol, cut off, or with the wrong record.
namespace playtest {

class ServiceFront {
public:
    enum class Mood {
        /// Passes every request on and every answer back.
        Well,
        /// Not there: nothing listens on its port.
        Down,
        /// Holds each of the game's requests until the mood changes, which a script does once the game has stopped
        /// waiting, and then lets it go unanswered: the service never hears of it, so that what the game sends once it
        /// is well is all the service has. Downloads pass.
        Slow,
        /// Answers a page that is not the protocol.
        Rubbish,
        /// Breaks off each answer half way, short of the length it gave.
        Cut,
        /// Answers each request of the game with the whole, well-formed record of another.
        Wrong,
    };

    /// Listens on a free port of the loopback, in front of `service` (HOST:PORT). Throws std::runtime_error when it
    /// cannot.
    explicit ServiceFront(std::string service);
    /// Finishes the requests in hand, letting go of those held while slow.
    ~ServiceFront();

    /// HOST:PORT, which stays the same whatever the mood.
    const std::string& Address() const;

    /// From now on. Throws std::invalid_argument for a word that is no mood.
    void SetMood(std::string_view mood);

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace playtest
