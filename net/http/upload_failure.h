#pragma once

#include <string>

namespace ServiceProvider {

/// Why an upload did not store the character.
struct UploadFailure {
    std::string reason;
    /// The player has read the reason already, in the alert of the service's refusal: whoever waits for the upload
    /// stops waiting and tells it no more.
    bool told = false;
};

}  // namespace ServiceProvider
