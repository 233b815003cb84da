#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace service {

class GameService;

/// Gives `http` every address of the service. `game` must outlive it.
void AddRoutes(httplib::Server& http, GameService& game, const std::filesystem::path& content);

}  // namespace service
