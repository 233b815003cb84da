#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/app.h"
#include "engine/storage/files.h"
#include "foundation/bytes/encoding.h"
#include "net/messages/account.h"
#include "net/messages/url.h"
#include "net/serializer/proto.h"
#include "tools/bench/bench.h"
#include "tools/bench/window.h"

// Floods of the service's password checks, each of which costs tens of megabytes and a tenth of a second, while a
// player logs in again and again with the right password: registrations from one address, 16 at a time, and wrong
// passwords, 300 at once over 30 accounts. Judged is the share of the player's logins that were refused; shown are
// what the service then holds in memory at most, and how long a question for the time, which every game asks and
// gives up on after a few seconds, waits meanwhile. The service runs as ./run starts it, a process of its own, so that
// its memory is its own.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFloodedAccounts = 30;
constexpr int kTriesAtOnceEach = 10;
constexpr int kRegistrationsAtOnce = 16;
constexpr double kFloodSeconds = 10;
constexpr double kShortFloodSeconds = 4;
/// How long the player waits after an answer before logging in again.
constexpr auto kPlayerGap = std::chrono::milliseconds(100);
/// In the flood's first milliseconds, before any of its accounts has been tried twice at once, its tries look like a
/// player's, and a login that comes then has the same odds as each of them. The player comes a little later, as
/// nearly every login does; at the same instant as the flood, the first login lost its draw in six runs of eight.
constexpr auto kPlayerLate = std::chrono::milliseconds(100);
constexpr double kMostRefusedShare = 0.1;
constexpr double kMegabyte = 1024;
constexpr double kMostMegabytes = 400;
constexpr auto kTimeGap = std::chrono::milliseconds(20);
constexpr double kStartSeconds = 20;
/// How long a request may take before it counts as unanswered.
constexpr int kPatienceSeconds = 30;
constexpr const char* kPassword = "secret-word";

/// The reply's bytes. `from` is an address of the loopback network to send from; empty for the system's choice.
engine::Bytes Call(const std::string& address, Data::Url id, const std::string& data, const std::string& from = "") {
    httplib::Client client("http://" + address);
    client.set_read_timeout(std::chrono::seconds(kPatienceSeconds));
    if (!from.empty()) client.set_interface(from);
    const auto result = client.Post("/gameRequest/" + std::to_string(static_cast<int>(id)),
                                    httplib::Params{{"data", data}, {"token", ""}});
    if (!result || result->status != 200) throw std::runtime_error("the service did not answer");
    return UtilsExtend::Base64ToBytes(result->body);
}

template <typename Request>
std::string Data64(const Request& request) {
    return UtilsExtend::ToBase64(Serializer::Proto::Marshal(request));
}

/// Whether the service let the account in.
bool LoggedIn(const std::string& address, const std::string& account, const std::string& password) {
    const auto login = Serializer::Proto::Unmarshal<Data::ResLoginToGame>(
        Call(address, Data::Url::LoginToGame, Data64(Data::ReqLoginToGame{account, password})));
    return login && !login->Token.empty();
}

/// Whether the service made the account.
bool Registered(const std::string& address, const std::string& account, const std::string& from = "") {
    const auto made = Serializer::Proto::Unmarshal<Data::ResAccountRegister>(
        Call(address, Data::Url::AccountRegister, Data64(Data::ReqAccountRegister{account, kPassword}), from));
    return made && made->Succeed;
}

/// What the process has held in memory at most, in megabytes.
double PeakMegabytes(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / kMegabyte;
    }
    throw std::runtime_error("the service is gone");
}

std::string WaitForAddress(const fs::path& output) {
    const auto until = Clock::now() + std::chrono::duration<double>(kStartSeconds);
    constexpr std::string_view kSaid = "Listening on ";
    while (Clock::now() < until) {
        std::ifstream in(output);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with(kSaid)) return line.substr(kSaid.size());
        }
        std::this_thread::sleep_for(kTimeGap);
    }
    throw std::runtime_error("the service did not start");
}

/// The longest wait of a time question asked every few milliseconds while `busy` holds. A question unanswered counts
/// as waiting for as long as the game gives it.
double LongestTimeWait(const std::string& address, const std::atomic<bool>& busy) {
    double longest = 0;
    do {
        const double ms = bench::WallMilliseconds([&] {
            try {
                Call(address, Data::Url::ServerTimeNow, "");
            } catch (const std::runtime_error&) {
            }
        });
        longest = std::max(longest, ms);
        std::this_thread::sleep_for(kTimeGap);
    } while (busy);
    return longest;
}

struct Flood {
    /// The player's logins, and how many of them were refused.
    int logins = 0;
    int refused = 0;
    /// The flood's requests, and those that had no answer.
    int requests = 0;
    int unanswered = 0;
    double longest_time_wait_ms = 0;

    double RefusedShare() const { return logins == 0 ? 1 : static_cast<double>(refused) / logins; }
};

/// Runs `flooders` threads, each of which calls `flood` again and again, while the player logs in. `flood` takes the
/// thread's number and returns whether its request was answered.
Flood Flooded(const std::string& address, int flooders, const std::function<void(int)>& flood) {
    const auto seconds = std::chrono::duration<double>(bench::Short() ? kShortFloodSeconds : kFloodSeconds);
    std::barrier start(flooders + 2);
    Clock::time_point until;
    std::atomic<bool> busy = true;
    std::atomic<int> requests = 0;
    std::atomic<int> unanswered = 0;
    Flood result;
    {
        std::vector<std::jthread> threads;
        threads.reserve(flooders + 1);
        for (int thread = 0; thread < flooders; ++thread) {
            threads.emplace_back([&, thread] {
                start.arrive_and_wait();
                while (Clock::now() < until) {
                    ++requests;
                    try {
                        flood(thread);
                    } catch (const std::runtime_error&) {
                        ++unanswered;
                    }
                }
            });
        }
        threads.emplace_back([&] {
            start.arrive_and_wait();
            std::this_thread::sleep_for(kPlayerLate);
            while (Clock::now() < until) {
                ++result.logins;
                try {
                    if (!LoggedIn(address, "player", kPassword)) ++result.refused;
                } catch (const std::runtime_error&) {
                    ++result.refused;
                }
                std::this_thread::sleep_for(kPlayerGap);
            }
            busy = false;
        });
        until = Clock::now() + std::chrono::duration_cast<Clock::duration>(seconds);
        start.arrive_and_wait();
        result.longest_time_wait_ms = LongestTimeWait(address, busy);
    }
    result.requests = requests;
    result.unanswered = unanswered;
    return result;
}

const bench::Topic kLogin("login", [](bench::Report& report) {
    const engine::TemporaryFolder folder;
    bench::window::Process service({(engine::app::ProgramFolder() / "sorvane-service").string(), "--listen",
                                    "127.0.0.1:0", "--data", (folder.Path() / "data").string()},
                                   {}, folder.Path() / "service.log");
    const std::string address = WaitForAddress(folder.Path() / "service.log");
    // Each from an address of its own, as many players would.
    for (int account = 0; account <= kFloodedAccounts; ++account) {
        const std::string name = account == kFloodedAccounts ? "player" : "hero" + std::to_string(account);
        if (!Registered(address, name, "127.0.1." + std::to_string(account + 1))) {
            throw std::runtime_error("the service did not make " + name);
        }
    }
    report.Print("quiet_login_ms", bench::WallMilliseconds([&] { LoggedIn(address, "player", kPassword); }));
    std::atomic<bool> busy = false;
    report.Print("quiet_time_wait_ms", LongestTimeWait(address, busy));
    const double resting = PeakMegabytes(service.Id());

    std::atomic<int> made = 0;
    std::atomic<int> named = 0;
    const Flood registrations = Flooded(address, kRegistrationsAtOnce, [&](int) {
        if (Registered(address, fmt::format("fl{:08}", named++))) ++made;
    });
    report.Print("registration_flood_accounts", made);
    report.Print("registration_flood_logins", registrations.logins);
    report.Print("registration_flood_time_wait_ms", registrations.longest_time_wait_ms);
    report.Add("registration_flood_refused_share", registrations.RefusedShare(), kMostRefusedShare);

    const Flood passwords = Flooded(address, kFloodedAccounts * kTriesAtOnceEach, [&](int thread) {
        LoggedIn(address, "hero" + std::to_string(thread % kFloodedAccounts), "wrong-word");
    });
    report.Print("flood_requests", passwords.requests);
    report.Print("flood_unanswered", passwords.unanswered);
    report.Print("flood_logins", passwords.logins);
    report.Print("flood_time_wait_ms", passwords.longest_time_wait_ms);
    report.Add("flood_refused_share", passwords.RefusedShare(), kMostRefusedShare);
    report.Print("resting_mb", resting);
    report.Add("flood_peak_mb", PeakMegabytes(service.Id()), kMostMegabytes);
});

}  // namespace
