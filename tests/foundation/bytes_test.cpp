/*
 * Checks the byte helpers by fixed values and round trips: integers to bytes and back,
 * hexadecimal, Base64 and colour texts, ids, DES and gzip. The helpers refuse bad input in two
 * ways, and the tests keep them apart. Parsers and decompression throw, while the DES pair returns
 * nothing and logs a single problem, which a problem log set up at the start of that test
 * collects.
 */
#include <gmock/gmock.h>

#include "foundation/bytes/byte_order.h"
#include "foundation/bytes/cipher.h"
#include "foundation/bytes/color_hex.h"
#include "foundation/bytes/compress.h"
#include "foundation/bytes/encoding.h"
#include "tests/support/engine_test.h"

namespace UtilsExtend {
namespace {

using engine::Bytes;

TEST(Bytes, EachConversionHasTheByteOrderItReallyHas) {
    EXPECT_EQ(IntToBytes(258), (IntBytes{0, 0, 1, 2}));
    // 258 is 1 × 256 + 2. This form puts the high byte first just as IntToBytes does;
    // IntoBytesBigEnd is the one that puts the low byte first.
    EXPECT_EQ(IntToBytesLittEnd(258), (IntBytes{0, 0, 1, 2}));
    EXPECT_EQ(IntoBytesBigEnd(258), (IntBytes{2, 1, 0, 0}));

    // These two readers take exactly four bytes; three or five give 0 instead of an exception.
    const std::pair<Bytes, int32_t> big_endian[] = {{{0, 0, 1}, 0}, {{0, 0, 1, 0}, 256}, {{0, 0, 1, 0, 0}, 0}};
    for (const auto& [bytes, value] : big_endian) {
        EXPECT_EQ(BytesToInt(bytes), value);
        EXPECT_EQ(BytesToIntLittEnd(bytes), value);
    }
    // Here the low byte comes first and the first four bytes count, so 0 + 1 × 256 is 256 and the
    // 9 is ignored. Fewer than four bytes throw.
    EXPECT_EQ(BytesToIntBigEnd(Bytes{0, 1, 0, 0, 9}), 256);
    EXPECT_THROW(BytesToIntBigEnd(Bytes{0, 1, 0}), std::invalid_argument);

    for (const int32_t value : {0, 1, -1, 258, INT32_MIN, INT32_MAX, -123456789}) {
        EXPECT_EQ(BytesToIntBigEnd(IntoBytesBigEnd(value)), value);
        EXPECT_EQ(BytesToInt(IntToBytes(value)), value);
    }
}

TEST(Bytes, TextsOfBytes) {
    EXPECT_EQ(ByesToHex(Bytes{0x0A, 0xFF}), "0aff");
    EXPECT_EQ(ByesToHex({}), "");
    EXPECT_EQ(ToBase64({}), "");
    EXPECT_EQ(Base64ToBytes(""), Bytes());
    EXPECT_EQ(ToBase64(engine::AsBytes("武当")), "5q2m5b2T");
    EXPECT_EQ(Base64ToBytes("5q2m5b2T"), Bytes(engine::AsBytes("武当").begin(), engine::AsBytes("武当").end()));
    EXPECT_THROW(Base64ToBytes("5q2m*"), std::invalid_argument);
}

TEST(Bytes, ColoursAsHexadecimalTexts) {
    EXPECT_EQ(HexToColor("FF0000"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(HexToColor("00000080").a, 128 / 255.0F);
    // Eight digits in either case are read and the rest is ignored.
    EXPECT_EQ(HexToColor("ff8000ffEXTRA"), (engine::Color{1, 128 / 255.0F, 0, 1}));
    EXPECT_EQ(ColorToHex({1, 0.5F, 0, 1}), "FF8000FF");
    // 0.5 × 255 is 127.5, which goes to the even neighbour; the next half up goes down to its even one.
    EXPECT_EQ(ColorToHex({128.5F / 255, 0, 0, 0}), "80000000");
    // Seven digits are as wrong as four, and a sign does not pass for a digit.
    for (const char* bad : {"", "FF00", "FF00000", "GG0000", "#FF0000", "+F0000"}) {
        EXPECT_THROW(HexToColor(bad), std::invalid_argument) << bad;
    }
}

TEST(Bytes, UuidsArePositiveAndCarryTheVersion) {
    for (int i = 0; i < 1000; ++i) {
        const int64_t id = UUID();
        // The top four bits hold 4, which leaves the sign bit clear.
        EXPECT_GE(id, int64_t{4} << 60);
        EXPECT_LE(id, (int64_t{5} << 60) - 1);
    }
}

TEST(Bytes, DesRoundTripsAndLogsWhatItRefuses) {
    support::ProblemLog problems;
    const Bytes key(engine::AsBytes("sorvane!").begin(), engine::AsBytes("sorvane!").end());
    const Bytes vector(8, 7);
    Bytes other_vector = vector;
    other_vector[0] = 8;
    const Bytes plain(16, 0x41);

    const auto sealed = EncryptFromBytes(plain, key, vector);
    ASSERT_TRUE(sealed);
    // Padding is always added: 16 bytes already fill two blocks of 8, so a third follows, while 7
    // bytes fill up to one.
    EXPECT_EQ(sealed->size(), 24U);
    EXPECT_EQ(EncryptFromBytes(Bytes(7), key, vector)->size(), 8U);
    EXPECT_EQ(DecryptFromBytes(*sealed, key, vector), plain);

    const auto shifted = DecryptFromBytes(*sealed, key, other_vector);
    ASSERT_TRUE(shifted);
    // The vector affects the first block alone, so a wrong one spoils 8 bytes and leaves the rest
    // readable.
    EXPECT_NE(Bytes(shifted->begin(), shifted->begin() + 8), Bytes(plain.begin(), plain.begin() + 8));
    EXPECT_EQ(Bytes(shifted->begin() + 8, shifted->end()), Bytes(plain.begin() + 8, plain.end()));
    EXPECT_THAT(problems.Take(), testing::IsEmpty());

    const Bytes cut(sealed->begin(), sealed->end() - 1);
    // A short key, a length of 23 that is no multiple of 8, and no input at all.
    for (const auto& [input, with_key] : {std::pair{plain, Bytes(7)}, std::pair{cut, key}, std::pair{Bytes(), key}}) {
        EXPECT_EQ(DecryptFromBytes(input, with_key, vector), std::nullopt);
        EXPECT_THAT(problems.Take(), testing::SizeIs(1));
    }
    EXPECT_EQ(EncryptFromBytes(plain, Bytes(7), vector), std::nullopt);
    EXPECT_THAT(problems.Take(), testing::SizeIs(1));
}

TEST(Bytes, GzipRoundTripsAndRefusesBombsAndBrokenStreams) {
    Bytes long_input(10000);
    for (size_t i = 0; i < long_input.size(); ++i) long_input[i] = static_cast<uint8_t>(i * 7 % 251);
    for (const Bytes& input : {Bytes(), Bytes{1, 2, 3}, long_input}) {
        EXPECT_EQ(Compress::Decompress(Compress::CompressData(input)), input);
    }

    const Bytes zeros = Compress::CompressData(Bytes(size_t{1} << 20));
    EXPECT_LT(zeros.size(), 2000U);
    // The limit is on the size after unpacking, a mebibyte here.
    EXPECT_THROW(Compress::Decompress(zeros, 1000), std::runtime_error);
    // The gzip trailer is 8 bytes, so cutting 10 also takes compressed data.
    const Bytes cut(zeros.begin(), zeros.end() - 10);
    for (const Bytes& broken : {Bytes(), Bytes{1, 2, 3, 4}, cut}) {
        EXPECT_THROW(Compress::Decompress(broken), std::runtime_error);
    }
}

}  // namespace
}  // namespace UtilsExtend
