#include <httplib.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <fstream>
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

// Wrong passwords flooding the service's login, 200 at once, each of which would cost a password check of tens of
// megabytes and a tenth of a second: what the service then holds in memory at most, and how long a question for the
// time, which every game asks and gives up on after a few seconds, waits meanwhile. The service runs as ./run starts
// it, a process of its own, so that its memory is its own.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAccounts = 40;
constexpr int kTriesEach = 5;
constexpr double kMegabyte = 1024;
constexpr double kMostMegabytes = 400;
constexpr auto kTimeGap = std::chrono::milliseconds(20);
constexpr double kStartSeconds = 20;
/// How long a request may take before it counts as unanswered.
constexpr int kPatienceSeconds = 30;

std::string Call(const std::string& address, Data::Url id, const std::string& data) {
    httplib::Client client("http://" + address);
    client.set_read_timeout(std::chrono::seconds(kPatienceSeconds));
    const auto result = client.Post("/gameRequest/" + std::to_string(static_cast<int>(id)),
                                    httplib::Params{{"data", data}, {"token", ""}});
    if (!result || result->status != 200) throw std::runtime_error("the service did not answer");
    return result->body;
}

std::string Login(const std::string& account, const std::string& password) {
    return UtilsExtend::ToBase64(Serializer::Proto::Marshal(Data::ReqLoginToGame{account, password}));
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

const bench::Topic kLogin("login", [](bench::Report& report) {
    const engine::TemporaryFolder folder;
    bench::window::Process service({(engine::app::ProgramFolder() / "sorvane-service").string(), "--listen",
                                    "127.0.0.1:0", "--data", (folder.Path() / "data").string()},
                                   {}, folder.Path() / "service.log");
    const std::string address = WaitForAddress(folder.Path() / "service.log");
    for (int account = 0; account < kAccounts; ++account) {
        Call(address, Data::Url::AccountRegister,
             UtilsExtend::ToBase64(Serializer::Proto::Marshal(
                 Data::ReqAccountRegister{"hero" + std::to_string(account), "secret-word"})));
    }
    std::atomic<bool> busy = false;
    report.Print("quiet_time_wait_ms", LongestTimeWait(address, busy));
    const double resting = PeakMegabytes(service.Id());

    busy = true;
    std::barrier start(kAccounts * kTriesEach + 1);
    std::atomic<int> answered = 0;
    std::atomic<int> unanswered = 0;
    std::vector<std::jthread> flood;
    for (int account = 0; account < kAccounts; ++account) {
        for (int attempt = 0; attempt < kTriesEach; ++attempt) {
            flood.emplace_back([&, account] {
                const std::string data = Login("hero" + std::to_string(account), "wrong-word");
                start.arrive_and_wait();
                try {
                    Call(address, Data::Url::LoginToGame, data);
                } catch (const std::runtime_error&) {
                    ++unanswered;
                }
                ++answered;
            });
        }
    }
    start.arrive_and_wait();
    std::jthread ending([&] {
        while (answered < kAccounts * kTriesEach) std::this_thread::sleep_for(kTimeGap);
        busy = false;
    });
    const double waited = LongestTimeWait(address, busy);
    flood.clear();
    report.Print("flood_time_wait_ms", waited);
    report.Print("flood_unanswered", unanswered);
    report.Print("resting_mb", resting);
    report.Add("flood_peak_mb", PeakMegabytes(service.Id()), kMostMegabytes);
});

}  // namespace
