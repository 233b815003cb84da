/*
 * Obtains one bundle, from the cache if a hash is given and a good copy is there, otherwise by a
 * transfer. The constructor settles the first case at once or starts the transfer; the caller then
 * polls Done, which does the checking and opening in the call that finds the transfer finished.
 * The outcome is either bundle_ or a non-empty error_, and once one is set it stays.
 */
#include "engine/assets/bundle_request.h"

#include <zlib.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace engine {

BundleRequest::BundleRequest(Options options) : options_(std::move(options)) {
    // "a/b/etc_p" gives "etc_p"; an address without a slash is taken whole, since npos + 1 is 0.
    if (options_.name.empty()) options_.name = options_.address.substr(options_.address.rfind('/') + 1);
    if (options_.hash && !TheBundleCache().FileOf(options_.name, *options_.hash)) {
        error_ = fmt::format("{}: not the name and the hash of a bundle", options_.name);
        return;
    }
    if (options_.hash && TakeFromCache()) return;

    web::Limits limits;
    limits.max_bytes = options_.size_limit.value_or(limits.max_bytes);
    transfer_ = web::Request::Get(options_.address, limits);
}

bool BundleRequest::Done() {
    // Has to come first: after a cache hit or a rejected name there is no transfer_ to ask. It
    // also keeps the transfer from being taken in twice.
    if (bundle_ || !error_.empty()) return true;
    if (!transfer_->Done()) return false;
    try {
        TakeFromTransfer();
    } catch (const std::exception& error) {
        error_ = fmt::format("{}: {}", options_.name, error.what());
    }
    return true;
}

int64_t BundleRequest::ReceivedBytes() const {
    return transfer_ ? transfer_->ReceivedBytes() : 0;
}

bool BundleRequest::TakeFromCache() {
    const std::filesystem::path file = TheBundleCache().FileOf(options_.name, *options_.hash).value();
    try {
        if (!std::filesystem::exists(file)) return false;
        Verify(ReadFile(file));
        BundlePtr bundle = Bundle::Open(file);
        Approve(*bundle);
        // Set only after both checks. A copy that fails them leaves bundle_ null, so the
        // constructor goes on to download.
        bundle_ = std::move(bundle);
    } catch (const std::exception& error) {
        log::Info("The cached copy of {} is of no use: {}", options_.name, error.what());
    }
    return bundle_ != nullptr;
}

void BundleRequest::TakeFromTransfer() {
    if (!transfer_->Error().empty()) throw std::runtime_error(transfer_->Error());
    const Bytes& file = transfer_->Body();
    Verify(file);
    // A local file, such as a packaged bundle, is read from the disk as its assets are wanted, rather than kept whole.
    const bool local = options_.address.find("://") == std::string::npos;
    BundlePtr bundle = local ? Bundle::Open(options_.address) : Bundle::FromBytes(file, options_.address);
    Approve(*bundle);

    if (options_.hash) {
        // Comes after Verify and Approve, so a rejected file never enters the cache. If storing
        // throws, the whole request fails.
        TheBundleCache().Store(options_.name, *options_.hash, file);
        // Read from the disk, a bundle costs memory only for the assets in use.
        bundle = Bundle::Open(TheBundleCache().FileOf(options_.name, *options_.hash).value());
    }
    bundle_ = std::move(bundle);
}

void BundleRequest::Verify(ByteView file) const {
    if (options_.hash && BundleHash::Of(file) != *options_.hash) throw std::runtime_error("the hash does not match");
    // A crc of 0 means that none was given, so it is not compared.
    if (options_.crc != 0 && crc32_z(0, file.data(), file.size()) != options_.crc) {
        throw std::runtime_error("the CRC does not match");
    }
}

void BundleRequest::Approve(Bundle& bundle) const {
    // The cache files a bundle under the requested name, so with a hash the built-in name has to
    // agree; without one, any name is accepted.
    if (options_.hash && bundle.Name() != options_.name) throw std::runtime_error("this is " + bundle.Name());
    if (!options_.veto) return;
    if (const std::optional<std::string> reason = options_.veto(bundle)) throw std::runtime_error(*reason);
}

}  // namespace engine
