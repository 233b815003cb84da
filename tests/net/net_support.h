#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/random.h"
#include "net/host.h"

/// "01 FF" as bytes.
inline engine::Bytes Hex(const std::string& digits) {
    engine::Bytes bytes;
    std::istringstream stream(digits);
    for (unsigned byte = 0; stream >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
    return bytes;
}

/// `bytes` with a few of them changed, added or cut off.
inline engine::Bytes Mutated(engine::Bytes bytes) {
    using engine::random::Below;
    for (uint64_t changes = 1 + Below(4); changes > 0 && !bytes.empty(); --changes) {
        const auto place = bytes.begin() + static_cast<ptrdiff_t>(Below(bytes.size()));
        switch (Below(8)) {
            case 0: bytes.erase(place, bytes.end()); break;
            case 1: bytes.insert(place, 1 + Below(8), 0xFF); break;
            case 2: *place = 0; break;
            default: *place = static_cast<uint8_t>(Below(256));
        }
    }
    return bytes;
}

/// Stands in for the screen and the player store, and notes down what it is asked to do.
class RecordingHost final : public net::Screen, public net::PlayerStore {
public:
    RecordingHost() {
        net::SetScreen(this);
        net::SetPlayerStore(this);
    }
    ~RecordingHost() override {
        net::SetScreen(nullptr);
        net::SetPlayerStore(nullptr);
    }

    std::function<void()> Loading(const std::string& text, float /*seconds*/) override {
        events.push_back("mask " + text);
        return Note("unmask");
    }
    void Fly(const std::string& text) override { events.push_back("fly " + text); }
    void Alert(const std::string& text, std::function<void()> closed) override {
        events.push_back("alert " + text);
        if (closed) closed();
    }
    void ResetSaveAndQuit() override { events.emplace_back("reset"); }

    /// An action that notes down `event`.
    std::function<void()> Note(const std::string& event) {
        return [this, event] { events.push_back(event); };
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};
