#include "engine/web/request.h"

#include <filesystem>

#include "engine/base/clock.h"
#include "engine/web/transfer.h"

namespace engine::web {
namespace {

constexpr long kSilenceSeconds = 30;
constexpr long kMostRedirects = 5;
constexpr long kBufferBytes = 256 * 1024;

std::string Escape(const std::string& text) {
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), &curl_free);
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

std::string UrlOf(const std::string& address) {
    if (address.empty() || address.find("://") != std::string::npos) return address;
    std::string url = "file://";
    for (const auto& segment : std::filesystem::absolute(address).relative_path()) url += "/" + Escape(segment);
    return url;
}

}  // namespace

struct Request::State {
    State(const std::string& address, const Limits& limits) {
        transfer->curl.reset(curl_easy_init());
        transfer->max_bytes = limits.max_bytes;
        Set(CURLOPT_URL, UrlOf(address).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_FAILONERROR, 1L);
        Set(CURLOPT_BUFFERSIZE, kBufferBytes);
        Set(CURLOPT_CONNECTTIMEOUT, kSilenceSeconds);
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
        // A proxy cannot reach the local service.
        if (address.starts_with("http://127.") || address.starts_with("http://localhost:")) Set(CURLOPT_PROXY, "");
        if (limits.timeout_seconds) {
            // Both clocks count: a virtual one may stand still, or run far ahead of the real one.
            Set(CURLOPT_TIMEOUT_MS, static_cast<long>(*limits.timeout_seconds * 1000));
            deadline = TheClock().Seconds() + *limits.timeout_seconds;
        }
    }

    ~State() { thread->Cancel(*transfer); }

    template <typename Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(transfer->curl.get(), option, value);
    }

    bool Answered() const { return !timed_out && transfer->done; }

    std::shared_ptr<TransferThread> thread = TransferThread::Shared();
    std::shared_ptr<Transfer> transfer = std::make_shared<Transfer>();
    std::optional<double> deadline;
    bool timed_out = false;
};

Request Request::Get(const std::string& address, const Limits& limits) {
    return Request(std::make_unique<State>(address, limits));
}

Request Request::Head(const std::string& address, const Limits& limits) {
    auto state = std::make_unique<State>(address, limits);
    state->Set(CURLOPT_NOBODY, 1L);
    return Request(std::move(state));
}

Request Request::Post(const std::string& address, const Form& form, const Limits& limits) {
    std::string body;
    for (const auto& [name, value] : form) body += (body.empty() ? "" : "&") + Escape(name) + "=" + Escape(value);

    auto state = std::make_unique<State>(address, limits);
    state->Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    state->Set(CURLOPT_COPYPOSTFIELDS, body.c_str());
    return Request(std::move(state));
}

Request::Request(std::unique_ptr<State> state) : state_(std::move(state)) {
    state_->thread->Start(state_->transfer);
}

Request::Request(Request&&) noexcept = default;
Request& Request::operator=(Request&&) noexcept = default;
Request::~Request() = default;

bool Request::Done() const {
    if (!state_->transfer->done && state_->deadline && TheClock().Seconds() > *state_->deadline) {
        state_->timed_out = true;
        state_->thread->Cancel(*state_->transfer);
    }
    return state_->timed_out || state_->transfer->done;
}

int64_t Request::ReceivedBytes() const {
    return state_->transfer->received;
}

const std::string& Request::Error() const {
    static const std::string none;
    static const std::string timeout = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
    if (state_->timed_out) return timeout;
    return state_->Answered() ? state_->transfer->error : none;
}

int Request::Status() const {
    long status = 0;
    if (state_->Answered()) curl_easy_getinfo(state_->transfer->curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}

std::optional<std::string> Request::Header(std::string_view name) const {
    constexpr int kAfterRedirects = -1;
    curl_header* header = nullptr;
    if (!state_->Answered() || curl_easy_header(state_->transfer->curl.get(), std::string(name).c_str(), 0,
                                                CURLH_HEADER, kAfterRedirects, &header) != CURLHE_OK) {
        return std::nullopt;
    }
    return header->value;
}

const Bytes& Request::Body() const {
    static const Bytes none;
    return state_->Answered() ? state_->transfer->body : none;
}

bool TransfersInFlight() {
    return TransferThread::Shared()->Busy();
}

void WaitForTransfers() {
    TransferThread::Shared()->WaitUntilIdle();
}

}  // namespace engine::web
