/*
 * Times one Marshal and Unmarshal of a very full role against compressing the same record, and
 * reports the ratio.
 */
#include "engine/base/random.h"
#include "foundation/bytes/compress.h"
#include "net/records/role_data.h"
#include "net/serializer/proto.h"
#include "tools/bench/bench.h"

namespace {

/// A bag of 5,000 pieces of equipment.
Data::RoleData Hoarder() {
    const auto below = [](uint64_t bound) { return static_cast<int32_t>(engine::random::Below(bound)); };
    engine::random::Seed(1);
    Data::RoleData role;
    // Counts the bag and not the rounds: a repeated Uid replaces its entry, and the loop draws
    // again until 5,000 differ.
    while (role.Package.size() < 5000) {
        auto item = std::make_shared<Data::GameItem>(Data::GameItem{
            .Uid = static_cast<int64_t>(engine::random::Below(INT64_MAX)),
            .ItemId = 700 + below(500),
            .Star = below(3),
            .ItemType = static_cast<Data::ItemType>(below(3)),
            .Count = 1,
        });
        // One attribute per star, so an item with Star 0 has none.
        for (int star = 0; star < item->Star; ++star) item->AttributeId.push_back(1 + below(100));
        role.Package[item->Uid] = item;
    }
    return role;
}

const bench::Topic kRecords("records", [](bench::Report& report) {
    using namespace Serializer::Proto;
    const Data::RoleData role = Hoarder();
    // Marshalled outside the timers, so the second figure is compression alone.
    const engine::Bytes bytes = Marshal(role);
    const double round_trip = bench::Milliseconds([&] { bench::Keep(Unmarshal<Data::RoleData>(Marshal(role))); });
    const double gzip = bench::Milliseconds([&] { bench::Keep(Compress::CompressData(bytes)); });
    // A round trip of 5 ms against 40 ms of compression gives 0.125, within the limit.
    report.Add("round_trip_share_of_gzip", round_trip / gzip, 0.25);
});

}  // namespace
