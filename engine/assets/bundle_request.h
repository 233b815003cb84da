#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/web/request.h"

namespace engine {

/// Fetches a bundle, checks it and opens it. Poll Done() once a frame; destroying the request cancels it.
class BundleRequest {
public:
    struct Options {
        /// A web address or a local path.
        std::string address;
        /// With a hash the request goes through TheBundleCache(): a sound cached copy costs no transfer, and a fetched
        /// file must have this hash and is then cached.
        std::optional<BundleHash> hash;
        /// The name in the cache. By default it is the last segment of the address.
        std::string name;
        /// The file's CRC-32; 0 for no test.
        uint32_t crc = 0;
        /// The transfer fails as soon as it grows past this many bytes.
        std::optional<int64_t> size_limit;
        /// Gives the reason why the bundle must not be used, if there is one. A refused bundle is not cached.
        std::function<std::optional<std::string>(Bundle&)> veto;
    };

    explicit BundleRequest(Options options);

    bool Done();
    /// 0 for a bundle that came from the cache.
    int64_t ReceivedBytes() const;
    /// Once done: why it failed, or empty.
    const std::string& Error() const { return error_; }
    /// Once done: the bundle, or null when it failed.
    const BundlePtr& Result() const { return bundle_; }

private:
    bool TakeFromCache();
    void TakeFromTransfer();
    void Verify(ByteView file) const;
    void Approve(Bundle& bundle) const;

    Options options_;
    std::optional<web::Request> transfer_;
    std::string error_;
    BundlePtr bundle_;
};

}  // namespace engine
