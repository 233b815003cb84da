#pragma once

#include <tuple>

namespace Data {

/// The base of a message that only names a request or a reply.
struct NoFields {
    static std::tuple<> Fields() { return {}; }
};

}  // namespace Data
