#include "engine/web/transfer.h"

#include <utility>

namespace engine::web {
namespace {

constexpr int kLongestSleepMilliseconds = 60'000;

size_t Receive(char* data, size_t /*one*/, size_t size, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.cancelled) return 0;
    if (std::cmp_greater(transfer.body.size() + size, transfer.max_bytes)) {
        transfer.error = "The answer is longer than " + std::to_string(transfer.max_bytes) + " bytes";
        return 0;
    }
    transfer.body.insert(transfer.body.end(), data, data + size);
    transfer.received = std::ssize(transfer.body);
    return size;
}

CURLM* StartCurl() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

}  // namespace

const std::shared_ptr<TransferThread>& TransferThread::Shared() {
    static const auto shared = std::make_shared<TransferThread>();
    return shared;
}

TransferThread::TransferThread() : multi_(StartCurl()), thread_([this] { Run(); }) {}

TransferThread::~TransferThread() {
    stopping_ = true;
    curl_multi_wakeup(multi_);
    thread_.join();
    for (const auto& transfer : running_) curl_multi_remove_handle(multi_, transfer->curl.get());
    curl_multi_cleanup(multi_);
}

void TransferThread::Start(std::shared_ptr<Transfer> transfer) {
    CURL* curl = transfer->curl.get();
    curl_easy_setopt(curl, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer->curl_error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(transfer));
    ++unfinished_;
    curl_multi_wakeup(multi_);
}

void TransferThread::Cancel(Transfer& transfer) {
    transfer.cancelled = true;
    curl_multi_wakeup(multi_);
}

bool TransferThread::Busy() {
    const std::lock_guard lock(mutex_);
    return unfinished_ > 0;
}

void TransferThread::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    became_idle_.wait(lock, [this] { return unfinished_ == 0; });
}

void TransferThread::Run() {
    while (!stopping_) {
        {
            const std::lock_guard lock(mutex_);
            for (const auto& transfer : std::exchange(waiting_, {})) {
                curl_multi_add_handle(multi_, transfer->curl.get());
                running_.push_back(transfer);
            }
        }

        int remaining = 0;
        curl_multi_perform(multi_, &remaining);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            Finish(*transfer, message->data.result);
        }
        for (const auto& transfer : running_) {
            if (transfer->cancelled && !transfer->done) Finish(*transfer, CURLE_ABORTED_BY_CALLBACK);
        }
        std::erase_if(running_, [](const auto& transfer) { return transfer->done.load(); });

        curl_multi_poll(multi_, nullptr, 0, kLongestSleepMilliseconds, nullptr);
    }
}

void TransferThread::Finish(Transfer& transfer, CURLcode result) {
    curl_multi_remove_handle(multi_, transfer.curl.get());
    if (result != CURLE_OK && transfer.error.empty()) {
        transfer.error = transfer.curl_error[0] != '\0' ? transfer.curl_error : curl_easy_strerror(result);
    }

    const std::lock_guard lock(mutex_);
    transfer.done = true;
    if (--unfinished_ == 0) became_idle_.notify_all();
}

}  // namespace engine::web
