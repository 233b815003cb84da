/*
 * Pins down the binary record format by comparing written bytes with hex strings and by reading
 * them back. A record is a varint header holding the field mask times two plus one, a four-byte
 * size that counts the body plus one, and then the present fields in mask order; a null record is
 * the single byte 00. Fields are found through Fields() or through hand-written Serialize,
 * Deserialize and Detect methods, and both ways must give the same bytes. Later tests feed cut,
 * overlapping and randomly changed input, which has to end in a record or a FormatError.
 */
#include <gmock/gmock.h>

#include "net/messages/account.h"
#include "net/messages/mail.h"
#include "net/messages/queries.h"
#include "net/serializer/proto.h"
#include "tests/net/net_support.h"

namespace {

using namespace Serializer;
using Proto::Marshal;
using Proto::Unmarshal;
using std::make_shared;

struct Inner {
    // An absent number reads as 0, so a reader that merely skipped the field would be noticed by
    // this 7.
    int32_t number = 7;
    Text text;
    bool flag = false;

    // The position in this tuple is the field's bit in the mask and its place in the body, so
    // moving an entry changes the format.
    auto Fields() { return std::tie(number, text, flag); }
};

struct Outer {
    int64_t number = 0;
    std::vector<std::shared_ptr<Inner>> list;

    auto Fields() { return std::tie(number, list); }
};

template <typename T>
struct One {
    T value{};

    auto Fields() { return std::tie(value); }
};

/// The wire form of Outer, walked by hand.
struct HandWritten {
    int64_t number = 0;
    std::vector<std::shared_ptr<Inner>> list;

    void Serialize(BinaryWriter& writer) const {
        writer.WriteInt64(number);
        writer.WriteStructList<Inner>(list);
    }
    void Deserialize(BinaryReader& reader) {
        number = reader.ReadInt64();
        list = reader.ReadStructList<Inner>();
    }
    void Detect(BinaryWriter& writer) const {
        // Passing true leaves the field's bit clear. The calls must follow the field order of
        // Serialize and Deserialize, which take the bits one after another.
        writer.Detect(number == 0);
        writer.Detect(list.empty());
    }
};

// 07 is the mask 0b11 times two plus one: number and text are present, and the false flag takes no
// bytes. The size 9 is 4 bytes of number, 4 of text with its length, and the extra one.
const std::string kInner = "07 09 00 00 00 2C 01 00 00 03 61 62 63";
const std::string kOuter = "07 18 00 00 00 01 00 00 00 00 00 00 00 02 " + kInner + " 00";

/// A player with every one of the fields present.
Data::RoleData FullRole() {
    Data::RoleData role;
    int32_t next = 0;
    // A lambda cannot name itself, so it is passed along as self to recurse. Numbers come from a
    // running counter, because a scalar field left at zero would be absent from the bytes.
    const auto fill = [&]<typename T>(const auto& self, T& field) -> void {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            field = static_cast<T>(++next);
        } else if constexpr (std::derived_from<T, std::string>) {
            field = "武" + std::to_string(++next);
        } else if constexpr (requires { field.get(); }) {
            field = make_shared<typename T::element_type>();
            self(self, *field);
        } else if constexpr (requires { field.emplace_back(); }) {
            self(self, field.emplace_back());
        } else if constexpr (requires { typename T::key_type; }) {
            typename T::key_type key{};
            self(self, key);
            self(self, field[key]);
        } else {
            std::apply([&](auto&... inner) { (self(self, inner), ...); }, field.Fields());
        }
    };
    fill(fill, role);
    return role;
}

TEST(Serializer, WritesTheFormat) {
    const auto inner = make_shared<Inner>(Inner{300, "abc", false});
    // Zero is left out as a field but kept as a list element. -0.0 is written although it equals
    // 0, and a map keeps its insertion order, 7 before 5. The default player still has bit 5, its
    // name: a text that is none is written with length 0.
    const std::pair<engine::Bytes, std::string> cases[] = {
        {Marshal(inner), kInner},
        {Marshal(Inner{0, "", true}), "09 02 00 00 00 01"},
        {Marshal(Inner{0, "武"}), "05 05 00 00 00 03 E6 AD A6"},
        {Marshal(Outer{1, {inner, nullptr}}), kOuter},
        {Marshal(HandWritten{1, {inner, nullptr}}), kOuter},
        {Marshal(std::shared_ptr<Inner>()), "00"},
        {Marshal(One<std::vector<int32_t>>{{0}}), "03 06 00 00 00 01 00 00 00 00"},
        {Marshal(One<double>{-0.0}), "03 09 00 00 00 00 00 00 00 00 00 00 80"},
        {Marshal(One<OrderedMap<int32_t, int32_t>>{{{7, -1}, {5, 100}}}),
         "03 12 00 00 00 02 07 00 00 00 FF FF FF FF 05 00 00 00 64 00 00 00"},
        {Marshal(One<OrderedMap<int32_t, std::shared_ptr<Inner>>>{{{3, nullptr}}}), "03 07 00 00 00 01 03 00 00 00 00"},
        {Marshal(Data::ReqReadMail{{{{"ab", true}}}}), "03 06 00 00 00 01 02 61 62 01"},
        {Marshal(Data::ReqOnlineState()), "01 01 00 00 00"},
        {Marshal(Data::ReqRankList{Data::RankType::Level}), "01 01 00 00 00"},
        {Marshal(Data::ReqRankList{Data::RankType::BattleCnt}), "03 05 00 00 00 01 00 00 00"},
        {Marshal(Data::RoleData()), "41 02 00 00 00 00"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(bytes, Hex(expected)) << expected;
}

TEST(Serializer, VarintsHaveAtMostEightBytes) {
    constexpr uint64_t kLargest = (uint64_t{1} << 56) - 1;
    const std::pair<uint64_t, std::string> cases[] = {{0, "00"},
                                                      {127, "7F"},
                                                      {128, "80 01"},
                                                      {300, "AC 02"},
                                                      {16384, "80 80 01"},
                                                      {kLargest, "FF FF FF FF FF FF FF 7F"},
                                                      {kLargest + 2, "81 80 80 80 80 80 80 80"}};
    // Seven bits a byte give 56 bits. kLargest + 2 needs one more, so only its low part is written
    // and it reads back as 1; the eighth byte ends the number even with its top bit set. The 2A
    // behind it shows where the reader stopped.
    for (const auto& [value, digits] : cases) {
        BinaryWriter writer(ByteOrder::LittleEndian);
        writer.LuaWriteLength(value);
        EXPECT_EQ(writer.ToBytes(), Hex(digits));

        const engine::Bytes followed = Hex(digits + " 2A");
        BinaryReader reader(followed, ByteOrder::LittleEndian);
        EXPECT_EQ(reader.LuaReadLength(), value & kLargest);
        EXPECT_EQ(reader.GetUint8(), 0x2A);
    }
}

TEST(Serializer, NamedCodecsTakeOneBitEachAndFollowTheByteOrder) {
    BinaryWriter writer(ByteOrder::BigEndian);
    // Bits are used up from the lowest, one for each gated call. The string array comes second and
    // meets the 0, so it leaves no bytes.
    writer.SetFlag(0b1101);
    writer.WriteUInt32(258);
    writer.WriteStringArray({"left out"});
    writer.WriteEnumFloat32<Data::ItemType>({{Data::ItemType::Goods, 1.0F}});
    writer.WriteBoolList({true, false});
    const engine::Bytes bytes = writer.ToBytes();
    EXPECT_EQ(bytes, Hex("00 00 01 02  01 00 00 00 04 3F 80 00 00  02 01 00"));

    BinaryReader reader(bytes, ByteOrder::BigEndian);
    reader.SetFlag(0b1101);
    // Reading from the backup does not move the reader: the next read still starts at the first
    // byte.
    EXPECT_EQ(reader.Backup().GetUint16(), 0);
    EXPECT_EQ(reader.ReadUInt32(), 258U);
    EXPECT_TRUE(reader.ReadStringArray().empty());
    EXPECT_EQ(reader.ReadEnumFloat32<Data::ItemType>().at(Data::ItemType::Goods), 1.0F);
    EXPECT_EQ(reader.ReadBoolList(), std::vector({true, false}));
    // The reader is at the end by now, and a negative skip brings no bytes back into reach.
    reader.SkipByte(-100);
    EXPECT_THROW(reader.GetUint8(), FormatError);
}

TEST(Serializer, UngatedCodecsLeaveTheMaskAlone) {
    BinaryWriter writer(ByteOrder::LittleEndian);
    writer.SetFlag(0b1);
    writer.LuaWriteBool(true);
    writer.LuaWriteInt16(-2);
    writer.LuaWriteFloat32(1.0F);
    writer.LuaWriteString("武");
    writer.LuaWriteString("");
    writer.WriteInt32(7);
    EXPECT_EQ(writer.GetFlag(), 0U) << "only the gated write took a bit";
    const engine::Bytes bytes = writer.ToBytes();
    EXPECT_EQ(bytes, Hex("01  FE FF  00 00 80 3F  03 E6 AD A6  00  07 00 00 00"));

    BinaryReader reader(bytes, ByteOrder::LittleEndian);
    reader.SetFlag(0b1);
    EXPECT_TRUE(reader.LuaReadBool());
    EXPECT_EQ(reader.LuaReadInt16(), -2);
    EXPECT_EQ(reader.LuaReadFloat32(), 1.0F);
    EXPECT_EQ(reader.LuaReadString(), "武");
    EXPECT_EQ(reader.LuaReadString(), "");
    EXPECT_EQ(reader.GetFlag(), 1U);
    EXPECT_EQ(reader.ReadInt32(), 7);
    EXPECT_THROW(reader.LuaReadUInt64(), FormatError);
}

TEST(Serializer, AbsentFieldsReadAsDefaultsAndEmptyTextSwapsWithNone) {
    const auto copy = Proto::CloneObject(make_shared<Inner>(Inner{0, "", true}));
    EXPECT_EQ(copy->number, 0);
    // Empty text is left out and read back as none; none is written with length 0 and read back as
    // empty text. Each copy therefore flips it.
    EXPECT_TRUE(copy->text.IsNone());
    EXPECT_FALSE(Proto::CloneObject(copy)->text.IsNone());
    EXPECT_EQ(Unmarshal<Inner>(Hex("00")), nullptr);
}

TEST(Serializer, RecordsMayGainFields) {
    // The element type knows only the number, so the reader must use the size to jump over the
    // text and reach the second element. The two bytes after the record are ignored.
    const auto fewer = Unmarshal<One<std::vector<std::shared_ptr<One<int32_t>>>>>(
        Hex("03 1C 00 00 00 02 " + kInner + " " + kInner + " DE AD"));
    EXPECT_EQ(fewer->value.at(1)->value, 300);

    const auto more = Unmarshal<HandWritten>(Marshal(One<int64_t>{5}));
    EXPECT_EQ(more->number, 5);
    EXPECT_TRUE(more->list.empty());
}

TEST(Serializer, ARepeatedKeyKeepsItsPlaceAndTakesTheLastValue) {
    using Map = OrderedMap<bool, uint8_t>;
    // The key bytes 01 and 02 both read as true, so the third entry replaces 10 with 12 in the
    // first place.
    EXPECT_EQ(Unmarshal<One<Map>>(Hex("03 08 00 00 00 03 01 0A 00 0B 02 0C"))->value, (Map{{true, 12}, {false, 11}}));
}

TEST(Serializer, ThePlayersScalarsStandAtTheirPlacesOnTheWire) {
    // Each scalar field with a value of its own, so that two fields of one type trading places change the bytes.
    Data::RoleData role;
    engine::Bytes body;
    uint64_t mask = 0;
    // Bytes are appended at once, so fields must be put in rising order. Numbers passed over below
    // belong to fields that are not set here and take no bit.
    const auto put = [&](int field, auto value) {
        mask |= uint64_t{1} << field;
        for (size_t i = 0; i < sizeof(value); ++i) body.push_back(static_cast<uint8_t>(uint64_t(value) >> (8 * i)));
    };
    int64_t next64 = 0x0102030405060700;
    int32_t next32 = 0x11223300;
    const auto wide = [&](int field, int64_t& target) { put(field, target = ++next64); };
    const auto narrow = [&](int field, int32_t& target) { put(field, target = ++next32); };
    wide(0, role.RoleUid);
    narrow(1, role.CurMap);
    narrow(3, role.Level);
    wide(4, role.LastLianGongTimeSec);
    role.RoleName = Serializer::Text("剑");
    mask |= 1U << 5;
    for (const uint8_t byte : Hex("03 E5 89 91")) body.push_back(byte);
    wide(6, role.CurExp);
    wide(9, role.GoldCnt);
    wide(10, role.DiamondCnt);
    narrow(11, role.MenPaiId);
    wide(23, role.LianDanTimeMillsEnds);
    narrow(24, role.LianDanLuLevel);
    wide(32, role.CostDiamond);
    wide(33, role.CostGold);
    wide(36, role.OfflineTimeSec);
    wide(37, role.BattleCnt);
    wide(39, role.YaBiaoFlashTimeSec);
    narrow(40, role.YaBiaoFlashTimes);
    narrow(41, role.OnlineGapTime);
    narrow(42, role.OfflineGapTime);

    engine::Bytes expected;
    // The varint by hand, lowest 7 bits first. The highest field, 42, makes a header of 44 bits
    // and thus seven bytes.
    for (uint64_t header = mask * 2 + 1; true; header >>= 7) {
        expected.push_back(static_cast<uint8_t>((header & 0x7F) | (header > 0x7F ? 0x80 : 0)));
        if (header <= 0x7F) break;
    }
    const uint32_t size = static_cast<uint32_t>(body.size() + 1);
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<uint8_t>(size >> (8 * i)));
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(Marshal(role), expected);
}

TEST(Serializer, AFullPlayerComesBackByteForByte) {
    const engine::Bytes bytes = Marshal(FullRole());
    // The lowest bit marks a record that is not null, so 45 set bits mean 44 fields, all present.
    EXPECT_EQ(BinaryReader(bytes, ByteOrder::LittleEndian).LuaReadLength(), (uint64_t{1} << 45) - 1);
    EXPECT_EQ(Marshal(Unmarshal<Data::RoleData>(bytes)), bytes);
}

TEST(Serializer, MalformedBytesFailAndLeaveTheVariable) {
    const auto before = make_shared<Outer>();
    // In turn: no input, a size cut short, a size beyond the input, a body too short for its
    // number, a list count of 2^56 - 1, and a text of 127 bytes with none left.
    for (const char* digits : {"", "03 09 00", "03 FF 00 00 00 01 00 00 00 00 00 00 00", "03 01 00 00 00 01",
                               "05 09 00 00 00 FF FF FF FF FF FF FF 7F", "05 08 00 00 00 01 05 02 00 00 00 7F"}) {
        auto record = before;
        EXPECT_THROW(Unmarshal(Hex(digits), record), FormatError) << digits;
        EXPECT_EQ(record, before);
    }
    using ByRecord = One<OrderedMap<std::shared_ptr<Inner>, bool>>;
    // The single key is a null record, which a map refuses.
    EXPECT_THROW(Unmarshal<ByRecord>(Hex("03 04 00 00 00 01 00 01")), FormatError);
}

TEST(Serializer, OverlappingRecordsCannotMultiplyTheInput) {
    // Each element claims an empty body, yet has a text whose length is the header of the next element.
    std::string digits = "05 01 00 00 00 64";
    // 100 elements are claimed and 200 follow, so the input does not run short. Read as a text
    // length, 0x75 is 117: each 5-byte element would yield 117 bytes of text, and the next would
    // start again inside them. The overlap itself has to be refused.
    for (int i = 0; i < 200; ++i) digits += " 75 01 00 00 00";
    EXPECT_THROW(Unmarshal<Outer>(Hex(digits)), FormatError);
}

TEST(Serializer, MutatedBytesEitherDecodeOrFailCleanly) {
    engine::random::Seed(1);
    const engine::Bytes original = Marshal(FullRole());
    int decoded = 0;
    int refused = 0;
    for (int round = 0; round < 5000; ++round) {
        try {
            // Writing the record again checks that whatever was accepted can also be encoded. An
            // exception other than FormatError escapes and fails the test.
            Marshal(Unmarshal<Data::RoleData>(Mutated(original)));
            ++decoded;
        } catch (const FormatError&) {
            ++refused;
        }
    }
    EXPECT_GT(decoded, 500);
    EXPECT_GT(refused, 500);
}

}  // namespace
