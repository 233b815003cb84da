/*
 * Writes small zip archives into the test profile, opens them as bundles and checks how assets are
 * found, read, kept and refused. The fixture builds one archive, keeps its bytes and describes a
 * good download of it, which the request tests use as it is or spoil in one place. Lookups such as
 * FindAsset and FindSprite go through the bundles now open, so they fail after Unload, while
 * assets and file handles already taken go on working. Faults in assets are collected in
 * problems_, and bytes that are no bundle throw. The cache tests share TheBundleCache(), where a
 * bundle is stored under its name and hash.
 */
#include <gmock/gmock.h>
#include <zip.h>

#include <fstream>

#include "engine/assets/bundle_request.h"
#include "engine/assets/prefab.h"
#include "engine/assets/sprite.h"
#include "tests/support/engine_test.h"
#include "tests/support/render_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Opening the bundle does not check these entries, so the broken ones fail one by one when they
// are asked for: "absent" is not in the archive, 1e39 is beyond the largest float of about 3.4e38,
// and the sword's picture is really the text "hello".
constexpr std::string_view kIndex = R"({"name": "test_p", "assets": [
    {"path": "test_p/Words", "kind": "text", "file": "words"},
    {"path": "test_p/lost", "kind": "text", "file": "absent"},
    {"path": "test_p/page", "kind": "template", "file": "page"},
    {"path": "test_p/vast", "kind": "sprite", "file": "words", "size": [1e39, 2], "border": [0, 0, 0, 0]},
    {"path": "test_p/icons", "kind": "atlas", "sprites": [
        {"name": "sword", "file": "words", "size": [4, 2], "border": [0, 0, 0, 0]}]}]})";

class BundleTest : public support::EngineTest {
protected:
    BundleTest() {
        const std::pair<const char*, std::string_view> files[] = {
            {"index.json", kIndex}, {"words", "hello"}, {"page", "<node>\n<Nonsense/></node>"}};
        zip_t* archive = zip_open(file_.c_str(), ZIP_CREATE, nullptr);
        for (const auto& [name, text] : files) {
            // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so
            // the data must live until then.
            zip_file_add(archive, name, zip_source_buffer(archive, text.data(), text.size(), 0), 0);
        }
        zip_close(archive);
        // Read after zip_close, which is what writes the archive to disk.
        bytes_ = ReadFile(file_);
        // The limit is exactly the file's size, so lowering it by one is enough to refuse the
        // download.
        sound_ = {.address = file_, .hash = BundleHash::Of(bytes_), .size_limit = bytes_.size()};
    }

    // Runs the engine until the request is done. A request must end with either a bundle or an
    // error text, not both and not neither.
    BundleRequest Fetch(const BundleRequest::Options& options) {
        BundleRequest request(options);
        EXPECT_TRUE(PlayUntil([&] { return request.Done(); }));
        EXPECT_EQ(request.Error().empty(), request.Result() != nullptr);
        return request;
    }

    // Built before the constructor's body runs, which writes the archive to this path.
    const std::filesystem::path file_ = profile_.Path() / "test_p";
    Bytes bytes_;
    BundleRequest::Options sound_;
};

TEST_F(BundleTest, AssetsAreFoundWhileOpenAndOutliveTheBundle) {
    const BundlePtr bundle = Bundle::Open(file_);
    // Lookup ignores case: the index spells it "test_p/Words", and the asset's name keeps that
    // spelling.
    const auto words = FindAsset<TextAsset>("TEST_P/words");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->name, "Words");
    // An asset of another kind and an unknown name in an atlas both give null.
    EXPECT_FALSE(FindSprite("test_p/words"));
    EXPECT_FALSE(FindSprite("test_p/icons:spear"));

    bundle->Unload();
    EXPECT_FALSE(FindAsset("test_p/words"));
    EXPECT_EQ(words->Text(), "hello");
}

TEST_F(BundleTest, AFileIsKeptOnlyWhileItIsHeld) {
    const BundlePtr bundle = Bundle::Open(file_);
    auto words = FindAsset<TextAsset>("test_p/words");
    // A weak pointer watches the asset without holding it, so it shows when the last holder lets
    // go.
    const std::weak_ptr<const TextAsset> taken = words;
    EXPECT_EQ(FindAsset<TextAsset>("test_p/words"), words) << "the same object while it is held";
    // The atlas names the same file, "words", yet holding it does not keep the text asset alive.
    const auto page = bundle->Load("test_p/icons");
    words.reset();
    EXPECT_TRUE(taken.expired()) << "the bundle keeps no copy of a file";
    EXPECT_EQ(FindAsset<TextAsset>("test_p/words")->Text(), "hello") << "it is read again";
    EXPECT_EQ(bundle->Load("test_p/icons"), page) << "what was made of a file is kept";
}

TEST_F(BundleTest, AFileIsReadInPartsAndOutlivesTheBundle) {
    // One file stored as it is and one compressed: both read alike, from anywhere in them.
    std::string digits;
    // The digit at an offset is the offset's last digit, so a read from the wrong place shows:
    // 1234 gives "456789" and 3 gives "345678".
    for (int i = 0; i < 5000; ++i) digits += std::to_string(i % 10);
    const std::filesystem::path file = profile_.Path() / "parts_p";
    constexpr std::string_view kParts = R"({"name": "parts_p", "assets": [
        {"path": "parts_p/stored", "kind": "text", "file": "stored"},
        {"path": "parts_p/packed", "kind": "text", "file": "packed"}]})";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    zip_file_add(archive, "index.json", zip_source_buffer(archive, kParts.data(), kParts.size(), 0), 0);
    for (const auto& [name, method] : {std::pair("stored", ZIP_CM_STORE), std::pair("packed", ZIP_CM_DEFLATE)}) {
        const zip_int64_t index =
            zip_file_add(archive, name, zip_source_buffer(archive, digits.data(), digits.size(), 0), 0);
        // The method is set by the index zip_file_add returned, and must be set before zip_close
        // compresses the data.
        zip_set_file_compression(archive, index, method, 0);
    }
    ASSERT_EQ(zip_close(archive), 0);

    const BundlePtr bundle = Bundle::Open(file);
    EXPECT_FALSE(OpenAssetFile("parts_p/none"));
    // Both files are opened before Unload and read after it, so the handles must keep the archive
    // readable themselves.
    const std::shared_ptr<ZipArchive::File> files[] = {OpenAssetFile("parts_p/STORED"),
                                                       OpenAssetFile("parts_p/packed")};
    bundle->Unload();
    EXPECT_FALSE(OpenAssetFile("parts_p/stored"));
    for (const auto& opened : files) {
        // The address tells which element this is, as the first one lies at the start of the
        // array.
        const char* path = &opened == files ? "stored" : "packed";
        ASSERT_TRUE(opened) << path;
        EXPECT_EQ(opened->Size(), digits.size());
        std::array<uint8_t, 6> part{};
        // Going back to 3 and forward again matters for the packed file, where deflated data can't
        // simply be entered in the middle.
        for (const uint64_t offset : {1234, 3, 1234}) {
            ASSERT_EQ(opened->Read(offset, part), part.size());
            EXPECT_EQ(AsText(part), digits.substr(offset, part.size())) << path << " at " << offset;
        }
        // A read that passes the end gives what is left, 2 of 6 bytes, and one that starts at the
        // end gives 0, not an error.
        EXPECT_EQ(opened->Read(digits.size() - 2, part), 2U) << "only the end";
        EXPECT_EQ(opened->Read(digits.size(), part), 0U);
    }
}

TEST_F(BundleTest, APictureIsReadFromItsBundleEachTimeItIsDecoded) {
    // Red grows with the column and green with the row, so swapped axes or channels would change
    // the pixels.
    const Bytes png = support::RenderTest::MakeSprite(3, 2, {3, 2}, {}, [](int x, int y) {
                          return support::Pixel{x * 100, y * 200, 50, 255};
                      })->picture->encoded;
    const std::filesystem::path file = profile_.Path() / "art_p";
    constexpr std::string_view kArt = R"({"name": "art_p", "assets": [
        {"path": "art_p/flag", "kind": "sprite", "file": "flag.png", "size": [3, 2], "border": [0, 0, 0, 0]},
        {"path": "art_p/icons", "kind": "atlas", "sprites": [
            {"name": "flag", "file": "flag.png", "size": [3, 2], "border": [0, 0, 0, 0]},
            {"name": "gone", "file": "gone.png", "size": [3, 2], "border": [0, 0, 0, 0]}]}]})";
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    zip_file_add(archive, "index.json", zip_source_buffer(archive, kArt.data(), kArt.size(), 0), 0);
    zip_file_add(archive, "flag.png", zip_source_buffer(archive, png.data(), png.size(), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    const BundlePtr bundle = Bundle::Open(file);
    const SpritePtr flag = FindSprite("art_p/flag");
    ASSERT_TRUE(flag);
    const std::optional<Bitmap> first = flag->picture->Decode();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    // Pixel 4 in a picture 3 wide is row 1, column 1. Its bytes start at 4 * 4, and the next one
    // is green, 1 * 200.
    EXPECT_EQ(first->rgba[4 * 4 + 1], 200) << "the second row's green";
    EXPECT_TRUE(flag->picture->encoded.empty()) << "the decoded pixels are held elsewhere, the file is read anew";

    EXPECT_EQ(FindSprite("art_p/flag"), flag);
    // One missing file refuses the atlas as a whole, even for the sprite whose own file is there.
    EXPECT_FALSE(FindSprite("art_p/icons:flag")) << "an atlas with a missing file is refused when it is loaded";
    EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("gone.png")));
    bundle->Unload();
    const std::optional<Bitmap> again = flag->picture->Decode();
    ASSERT_TRUE(again) << "a picture outlives its bundle";
    EXPECT_EQ(again->rgba, first->rgba);
}

TEST_F(BundleTest, MalformedAssetsAreNamed) {
    const BundlePtr bundle = Bundle::Open(file_);
    EXPECT_FALSE(bundle->Load("test_p/lost"));
    EXPECT_FALSE(bundle->Load<Prefab>("test_p/page"));
    // The sprite itself is found, as its file exists. That the file is no picture comes out only
    // on decoding.
    EXPECT_FALSE(FindSprite("test_p/icons:sword")->picture->Decode());
    EXPECT_FALSE(bundle->Load("test_p/vast")) << "no float is that large";
    EXPECT_THAT(problems_.Take(), ElementsAre(HasSubstr("test_p/lost"), HasSubstr("page.xml:2"), HasSubstr(":sword"),
                                              HasSubstr("test_p/vast")));
}

TEST_F(BundleTest, NoDamagedByteGoesUnnoticed) {
    for (size_t at = 0; at < bytes_.size(); ++at) {
        Bytes damaged = bytes_;
        // XOR with a value other than zero changes any byte, so no round tests an undamaged file.
        damaged[at] ^= 0x11;
        try {
            // Three outcomes are allowed: the right text where the byte doesn't matter, no asset,
            // or an exception that names the source. Wrong text is the one that fails.
            if (const auto words = Bundle::FromBytes(damaged, "damaged")->Load<TextAsset>("test_p/words")) {
                EXPECT_EQ(words->Text(), "hello") << at;
            }
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("damaged is not a bundle"));
        }
    }
    EXPECT_THROW(Bundle::FromBytes({}, "empty"), std::runtime_error);
}

TEST_F(BundleTest, ACachedBundleCostsNoTransferUnlessItIsDamaged) {
    EXPECT_GT(Fetch(sound_).ReceivedBytes(), 0);
    const BundleRequest cached = Fetch(sound_);
    EXPECT_TRUE(cached.Result());
    EXPECT_EQ(cached.ReceivedBytes(), 0);

    // Puts wrong bytes under the right hash. The next request must notice, fetch the bundle again
    // and replace the entry, so the one after it costs nothing.
    TheBundleCache().Store("test_p", *sound_.hash, AsBytes("rubbish"));
    EXPECT_GT(Fetch(sound_).ReceivedBytes(), 0);
    EXPECT_EQ(Fetch(sound_).ReceivedBytes(), 0);

    TheBundleCache().Store("test_p", BundleHash::Of(AsBytes("old")), AsBytes("old"));
    // Removes the version stored under another hash and leaves the one given.
    EXPECT_TRUE(TheBundleCache().RemoveOtherVersions("test_p", *sound_.hash));
    EXPECT_THAT(TheBundleCache().Versions("test_p"), ElementsAre(*sound_.hash));
}

TEST_F(BundleTest, OpeningTheCacheSweepsAwayStoresThatWereCutOff) {
    const std::filesystem::path folder = profile_.Path() / "swept";
    const BundleHash kept = BundleHash::Of(AsBytes("kept"));
    {
        // This cache is closed before the partial file is written, so the sweep must be the work
        // of the second one.
        BundleCache earlier(folder);
        earlier.Store("test_p", kept, AsBytes("kept"));
    }
    const std::filesystem::path cut_off = folder / "test_p" / (kept.Text() + ".partial-a1b2c3");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // cache opens.
    std::ofstream(cut_off) << "half";

    BundleCache cache(folder);
    EXPECT_THAT(cache.Versions("test_p"), ElementsAre(kept));
    EXPECT_TRUE(cache.Ready());
    EXPECT_FALSE(std::filesystem::exists(cut_off));
    EXPECT_TRUE(std::filesystem::exists(*cache.FileOf("test_p", kept)));
}

TEST_F(BundleTest, ABadDownloadNeverEntersTheCache) {
    // Each entry spoils one option of a good request: hash, checksum, size, name or the caller's
    // own veto. The name "other_p" is well formed but differs from the index, and the names and
    // hash with "../" would lead out of the cache folder.
    const std::function<void(BundleRequest::Options&)> faults[] = {
        [](auto& options) { options.hash = BundleHash::Of(AsBytes("another")); },
        [](auto& options) { options.hash = BundleHash::Parse("../../../../../../../../../../ab"); },
        [](auto& options) { options.crc = 1; },
        [](auto& options) { --*options.size_limit; },
        [](auto& options) { options.name = "other_p"; },
        [](auto& options) { options.name = "../test_p"; },
        [](auto& options) { options.veto = [](Bundle&) { return "wrongly signed"; }; },
    };
    for (const auto& fault : faults) {
        // A fresh copy for each fault, so that none carries over to the next.
        BundleRequest::Options options = sound_;
        fault(options);
        EXPECT_FALSE(Fetch(options).Result()) << &fault - faults;
        // Not even the folder may be made, which also proves that no earlier round stored
        // anything.
        EXPECT_FALSE(std::filesystem::exists(TheBundleCache().Folder()));
    }
    // A name must be one plain folder name: empty, parent, absolute and nested ones get no path at
    // all.
    for (const char* name : {"", "..", "../x", "/tmp", "a/b"})
        EXPECT_FALSE(TheBundleCache().FileOf(name, *sound_.hash));
}

TEST_F(BundleTest, TheBuiltPicturesDecode) {
    int sprites = 0;
    for (const BundlePtr& bundle : OpenBundles()) {
        for (const std::string& path : bundle->AssetNames()) {
            if (!path.starts_with("prefab_p/theme/")) continue;
            // Assets under the theme that are no sprites give null and are skipped, and a picture
            // that decodes adds 1.
            if (const SpritePtr sprite = FindSprite(path)) sprites += sprite->picture->Decode().has_value();
        }
    }
    EXPECT_GT(sprites, 0);
    EXPECT_TRUE(FindAsset<TextAsset>(kFontPath));
    // The sum above is satisfied by a single good picture. A failed decode reports a problem, so
    // this line is what catches the rest.
    EXPECT_THAT(problems_.Take(), IsEmpty());
}

}  // namespace
}  // namespace engine
