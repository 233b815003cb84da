#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace service {

/// The game service and update server. It answers on threads of its own for as long as it lives, and takes its time
/// from engine::TheClock(). service/README.md lists the addresses.
class Server {
public:
    struct Options {
        /// Accounts, saves, the notice and the gift codes. Made when missing.
        std::filesystem::path data;
        /// The release on offer: "UpdateManifest.txt" and "AssetBundles/".
        std::filesystem::path content;
        std::string host = "127.0.0.1";
        /// 0 takes any free port.
        int port = 0;
    };

    /// Returns once requests are answered. Throws std::runtime_error when the port or the data cannot be used.
    explicit Server(const Options& options);
    /// Finishes the requests in hand.
    ~Server();

    /// HOST:PORT.
    const std::string& Address() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace service
