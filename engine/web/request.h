#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/bytes.h"

namespace engine::web {

/// The fields of a form, in the order in which they are sent.
using Form = std::vector<std::pair<std::string, std::string>>;

struct Limits {
    /// For the whole request. Without it only a connection that stays silent for half a minute is given up.
    std::optional<double> timeout_seconds;
    /// The request fails as soon as the body grows past this.
    int64_t max_bytes = int64_t{512} << 20;
};

/// One transfer, which starts at once and goes on in the background. Poll Done() once a frame; destroying the request
/// cancels it. An address is "http://...", "https://..." or the path of a local file.
class Request {
public:
    static Request Get(const std::string& address, const Limits& limits = {});
    static Request Head(const std::string& address, const Limits& limits = {});
    /// Sends the form as application/x-www-form-urlencoded.
    static Request Post(const std::string& address, const Form& form, const Limits& limits = {});

    Request(Request&&) noexcept;
    Request& operator=(Request&&) noexcept;
    ~Request();

    bool Done() const;
    /// The size of the body so far.
    int64_t ReceivedBytes() const;

    // What follows is empty until the request is done.

    /// Why it failed, which includes an HTTP status of 400 or more. Empty on success.
    const std::string& Error() const;
    /// The HTTP status; 0 for a local file or when no answer came.
    int Status() const;
    /// A header of the answer, whatever the case of its name.
    std::optional<std::string> Header(std::string_view name) const;
    const Bytes& Body() const;
    std::string Text() const { return std::string(AsText(Body())); }

private:
    struct State;

    explicit Request(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

/// Whether any request is still under way.
bool TransfersInFlight();

/// Blocks until no request is under way. For whoever drives a virtual clock, which stands still during a transfer.
void WaitForTransfers();

}  // namespace engine::web
