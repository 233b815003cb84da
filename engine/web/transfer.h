#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/bytes.h"

namespace engine::web {

/// What a Request shares with the thread that carries it out. All but the atomics are that thread's until `done`.
struct Transfer {
    std::unique_ptr<CURL, void (*)(CURL*)> curl{nullptr, &curl_easy_cleanup};
    int64_t max_bytes = 0;

    std::atomic<int64_t> received = 0;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> done = false;

    Bytes body;
    std::string error;
    char curl_error[CURL_ERROR_SIZE] = {};
};

/// Carries out all transfers, so that they also go on while the game is in the background and runs no frames.
class TransferThread {
public:
    /// Started on first use. Requests share it, since some are destroyed only as the program ends.
    static const std::shared_ptr<TransferThread>& Shared();

    TransferThread();
    ~TransferThread();

    void Start(std::shared_ptr<Transfer> transfer);
    void Cancel(Transfer& transfer);

    bool Busy();
    void WaitUntilIdle();

private:
    void Run();
    void Finish(Transfer& transfer, CURLcode result);

    CURLM* multi_;
    std::vector<std::shared_ptr<Transfer>> running_;

    std::mutex mutex_;
    std::condition_variable became_idle_;
    std::vector<std::shared_ptr<Transfer>> waiting_;
    int unfinished_ = 0;

    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::web
