/*
 * Checks the path a value takes to storage and back: written as JSON text in a fixed form, wrapped
 * in an object with one member, kept in the preferences or a file, and read again. Failed reads
 * give a default or nothing and log one problem that must not quote the stored text. Web requests
 * run as routines against a real server on loopback, so they finish only while the test steps the
 * engine.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <limits>
#include <thread>

#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "foundation/cache/player_cache.h"
#include "foundation/files/base_folder.h"
#include "foundation/json/json_text.h"
#include "foundation/web/web_requests.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using UtilsExtend::EncodeObject;

TEST(Json, WritesTheGamesForm) {
    // A real number always shows that it is one, so 2.0 keeps its ".0". At most 15 significant
    // digits are written: 123456789012345.0 fits as it is, while the 16 digits of the next are
    // rounded and take an exponent. Small numbers stay plain down to 0.00001, and exponents have a
    // sign and at least two digits.
    const std::pair<UtilsExtend::Json, const char*> cases[] = {
        {3, "3"},
        {-7, "-7"},
        {true, "true"},
        {2.0, "2.0"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {0.00001, "0.00001"},
        {123456789012345.0, "123456789012345.0"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {nullptr, "null"},
        {"你好", R"("\u4F60\u597D")"},
        {"a\"b\\c\nd\re\tf\fg\bh/", R"("a\"b\\c\nd\re\tf\fg\bh/")"},
        {"\x7F\x01 😀", R"("\u007F\u0001 \uD83D\uDE00")"},
        {UtilsExtend::Json::array({1, "a", nullptr}), R"([1,"a",null])"},
        {UtilsExtend::Json{{"Data", 0.5}}, R"({"Data":0.5})"},
    };
    // In texts, everything outside printable ASCII is escaped, so the output is plain ASCII. A
    // character beyond U+FFFF takes two escapes, a surrogate pair, and a slash is left alone. The
    // dump names the failing case.
    for (const auto& [value, text] : cases) EXPECT_EQ(UtilsExtend::JsonText(value), text) << value.dump();

    // A null pointer gives an empty text, unlike a null JSON value, which gives "null".
    EXPECT_EQ(UtilsExtend::ToJson<int>(nullptr), "");
    // A text passes through as it is, without quotes or escapes; other values become JSON.
    EXPECT_EQ(EncodeObject("abc"), "abc");
    EXPECT_EQ(EncodeObject(std::string("a\"b")), "a\"b");
    EXPECT_EQ(EncodeObject(PlayerCache::SaveBean<int>{3}), R"({"Data":3})");
    EXPECT_EQ(UtilsExtend::Format(std::vector{1, 2, 3}), "1,2,3");
    EXPECT_EQ(UtilsExtend::Format(std::vector<int>()), "");
    // Joining gives ",a,b,,," and then all commas at both ends are trimmed, including those that
    // belong to the items. The one in the middle stays.
    EXPECT_EQ(UtilsExtend::Format(std::vector<std::string>{",a", "b,", ","}), "a,b");
    EXPECT_EQ(UtilsExtend::Format(std::vector{1, 2}, "{0};"), "1,2") << "the format is not read";
}

// Zeta comes before Alpha on purpose of the check: sorting the members by name would change the
// output.
struct Pair {
    int Zeta = 0;
    std::string Alpha;
};

// Nothing names this function when a Pair is encoded; it is found through the type of its
// argument, so it has to stay in Pair's namespace.
void to_json(UtilsExtend::Json& json, const Pair& pair) {
    json = UtilsExtend::Json{{"Zeta", pair.Zeta}, {"Alpha", pair.Alpha}};
}

TEST(Json, ObjectsKeepTheirMembersInDeclarationOrder) {
    EXPECT_EQ(EncodeObject(Pair{2, "b"}), R"({"Zeta":2,"Alpha":"b"})");
    const auto read = UtilsExtend::DecodeJson<UtilsExtend::Json>(R"({"z":1,"m":{"y":2,"b":3},"a":4})");
    ASSERT_TRUE(read);
    EXPECT_EQ(UtilsExtend::JsonText(*read), R"({"z":1,"m":{"y":2,"b":3},"a":4})");
}

TEST(Json, AFailedReadIsLoggedOnceWithoutTheText) {
    support::ProblemLog problems;
    // Three kinds of failure: text that breaks off, sound JSON whose member has the wrong type,
    // and no JSON at all. Each must leave exactly one entry, and none may repeat the value, which
    // could be private.
    for (const char* text : {R"({"Data":"secret-token)", R"({"Data":"secret-token"})", "secret-token"}) {
        EXPECT_EQ(UtilsExtend::DecodeJson<PlayerCache::SaveBean<int>>(text), std::nullopt) << text;
        EXPECT_THAT(problems.Take(), ElementsAre(Not(HasSubstr("secret")))) << text;
    }
    EXPECT_EQ(UtilsExtend::DecodeJson<PlayerCache::SaveBean<int>>(R"({"Data":-4})")->Data, -4);
}

class Cache : public support::EngineTest {};

TEST_F(Cache, StoresEachValueInItsWrapper) {
    PlayerCache::StoreInLocal("int", 5);
    PlayerCache::StoreInLocal("double", 2.0);
    PlayerCache::StoreInLocal("float", 0.5F);
    PlayerCache::StoreInLocal("bool", true);
    PlayerCache::StoreInLocal("text", std::string("你好"));
    const std::pair<const char*, const char*> stored[] = {{"int", R"({"Data":5})"},
                                                          {"double", R"({"Data":2.0})"},
                                                          {"float", R"({"Data":0.5})"},
                                                          {"bool", R"({"Data":true})"},
                                                          {"text", R"({"Data":"\u4F60\u597D"})"}};
    // Compares the raw stored text, because data already saved on a player's device has this form
    // and must remain readable.
    for (const auto& [key, text] : stored) EXPECT_EQ(engine::ThePreferences().Get(key), text);

    EXPECT_EQ(PlayerCache::RestoreInLocal<int>("int"), 5);
    EXPECT_EQ(PlayerCache::RestoreInLocal<double>("double"), 2.0);
    EXPECT_EQ(PlayerCache::RestoreInLocal<float>("float"), 0.5F);
    EXPECT_EQ(PlayerCache::RestoreInLocal<bool>("bool"), true);
    EXPECT_EQ(PlayerCache::RestoreInLocal<std::string>("text"), "你好");

    const std::string awkward = "say \"hi\"\nthen\t\\leave 😀";
    // Storing under a used key replaces the value. Quotes, line breaks, backslashes and characters
    // beyond U+FFFF have to survive the escaping and its reverse.
    PlayerCache::StoreInLocal("text", awkward);
    EXPECT_EQ(PlayerCache::RestoreInLocal<std::string>("text"), awkward);
    EXPECT_THAT(problems_.Take(), IsEmpty());
}

TEST_F(Cache, TellsAMissingValueFromAStoredDefault) {
    EXPECT_FALSE(PlayerCache::HasKey("flag"));
    // A missing key and a stored false read the same, so only HasKey can tell them apart.
    EXPECT_EQ(PlayerCache::RestoreInLocal<bool>("flag"), false);
    EXPECT_EQ(PlayerCache::RestoreInLocal<int>("flag"), 0);
    EXPECT_EQ(PlayerCache::RestoreInLocal<std::string>("flag"), "");
    PlayerCache::StoreInLocal("flag", false);
    EXPECT_TRUE(PlayerCache::HasKey("flag"));
    EXPECT_EQ(PlayerCache::RestoreInLocal<bool>("flag"), false);
}

TEST_F(Cache, AValueOfAnotherTypeReadsAsTheDefaultAndIsLogged) {
    PlayerCache::StoreInLocal("token", std::string("secret-token"));
    EXPECT_EQ(PlayerCache::RestoreInLocal<int>("token"), 0);
    EXPECT_THAT(problems_.Take(), ElementsAre(Not(HasSubstr("secret"))));
    // Sets the raw text directly, past the wrapper, to get a value that breaks off.
    engine::ThePreferences().Set("broken", "{\"Data\":");
    EXPECT_EQ(PlayerCache::RestoreInLocal<double>("broken"), 0);
    EXPECT_THAT(problems_.Take(), SizeIs(1));
}

TEST_F(Cache, AStoredNumberThatDoesNotFitReadsAsTheDefaultAndIsLogged) {
    // The limits of 32 bits fit and one beyond them does not. 4294967303 is 2^32 + 7 and would
    // turn into 7 if its high bits were simply dropped. A fraction is not cut to 3, nor is true
    // taken as 1.
    const std::pair<const char*, std::optional<int32_t>> whole[] = {
        {"2147483647", 2147483647},    {"-2147483648", -2147483648}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"4294967303", std::nullopt}, {"3.7", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& [number, read] : whole) {
        engine::ThePreferences().Set("index", std::string(R"({"Data":)") + number + "}");
        EXPECT_EQ(PlayerCache::RestoreInLocal<int32_t>("index"), read.value_or(0)) << number;
        // A refused number reads as 0 and logs once; one that fits logs nothing.
        EXPECT_THAT(problems_.Take(), SizeIs(read ? 0 : 1)) << number;
    }
    // The second is the largest float and must pass. The two after it are fine as doubles but lie
    // outside the range of a float, where a plain conversion would not give a usable number.
    const std::pair<const char*, std::optional<float>> fractions[] = {
        {"0.25", 0.25F},
        {"3.4028234663852886e38", std::numeric_limits<float>::max()},
        {"3.5e38", std::nullopt},
        {"-1e39", std::nullopt},
    };
    for (const auto& [number, read] : fractions) {
        engine::ThePreferences().Set("volume", std::string(R"({"Data":)") + number + "}");
        EXPECT_EQ(PlayerCache::RestoreInLocal<float>("volume"), read.value_or(0)) << number;
        EXPECT_THAT(problems_.Take(), SizeIs(read ? 0 : 1)) << number;
    }
}

TEST_F(Cache, AStoredValueIsOnDiskAtOnce) {
    // No step and no flush follows, so the store itself has to reach the disk.
    PlayerCache::StoreInLocal("volume", 0.25);
    // What another process would find if this one were killed now.
    const engine::Preferences reread(profile_.Path() / "preferences.db");
    EXPECT_EQ(reread.Get("volume"), R"({"Data":0.25})");
}

/// A server on loopback, before the engine is set up.
class Server {
protected:
    Server() {
        server_.Get("/file", [](const auto&, auto& response) { response.set_content("bytes", "a/b"); });
        server_.Post("/echo", [](const auto& request, auto& response) {
            response.set_content(request.get_param_value("a") + "|" + request.get_param_value("b"), "text/plain");
        });
        server_.Post("/empty", [](const auto&, auto& response) { response.set_content("", "text/plain"); });
        // Each connection serves one request, so none is left open and idle when the server stops.
        server_.set_keep_alive_max_count(1);
        // Any free port will do, so runs side by side do not collide. The port is bound before the
        // thread starts, so the address is complete by the time anything listens.
        base_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // Stopping makes the listening call return. The members then go in reverse order, so thread_
    // is joined first, while server_ still exists; it has to stay declared after server_.
    ~Server() { server_.stop(); }

    httplib::Server server_;
    std::string base_;
    std::jthread thread_;
};

// The order of the bases matters: the server is built first and goes last, so it outlives the
// engine and any request the engine still holds.
class Web : public Server, public support::EngineTest {
protected:
    /// Posts, plays until it is over, and returns what the actions received.
    std::vector<std::string> Post(const std::string& path) {
        std::vector<std::string> heard;
        // The space, the "&" and the character outside ASCII have to be encoded; a bare "&" would
        // end the field early.
        const auto fill = [](engine::web::Form& form) { form = {{"a", "武 &"}, {"b", "2"}}; };
        engine::StartRoutine(UtilsExtend::PostRequest(
            base_ + path, fill, [&](const std::string& body) { heard.push_back("ok " + body); },
            [&](const std::string& error) { heard.push_back("error " + error); }));
        EXPECT_TRUE(PlayUntil([&] { return !heard.empty(); }, 5));
        // The wait ends at the first action. Two more steps give a second one the chance to show,
        // so the callers' lists prove there was exactly one.
        Step(2);
        return heard;
    }
};

TEST_F(Web, APostEndsInExactlyOneAction) {
    EXPECT_THAT(Post("/echo"), ElementsAre("ok 武 &|2"));
    // An empty body is still a success.
    EXPECT_THAT(Post("/empty"), ElementsAre("ok "));
    EXPECT_THAT(problems_.Take(), IsEmpty());
    // The server has no such path and answers with an error status, which counts as a failure even
    // though a response arrived.
    EXPECT_THAT(Post("/missing"), ElementsAre(HasSubstr("error")));
    EXPECT_THAT(problems_.Take(), SizeIs(1));
}

TEST_F(Web, AFailedDownloadIsNotKept) {
    engine::StartRoutine(UtilsExtend::DownlodFile("good", base_ + "/file"));
    engine::StartRoutine(UtilsExtend::DownlodFile("bad", base_ + "/missing"));
    Step(3);
    // An assertion that ends the test here, because the next line dereferences the pointer.
    ASSERT_NE(UtilsExtend::GetFileData("good"), nullptr);
    EXPECT_EQ(engine::AsText(*UtilsExtend::GetFileData("good")), "bytes");
    EXPECT_EQ(UtilsExtend::GetFileData("bad"), nullptr);
    EXPECT_THAT(problems_.Take(), SizeIs(1));
}

TEST(Files, WritesListsAndNames) {
    const engine::TemporaryFolder folder;
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process. It is set back below, before the temporary
    // folder is removed at the end of the test.
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directory("saves");
    // The old content is longer than the new one, so leftovers would show if the file were
    // overwritten without being cut.
    engine::WriteFileAtomically("saves/long.json", engine::AsBytes(std::string(100, 'x')));
    UtilsExtend::WriterDecoder("saves/long.json", PlayerCache::SaveBean<int>{7});
    UtilsExtend::WriterDecoder("saves/note.txt", "plain");
    engine::WriteFileAtomically("saves/a1.json", {});
    // A folder whose name matches the pattern must not be listed.
    std::filesystem::create_directory("saves/inner.json");

    EXPECT_EQ(engine::AsText(engine::ReadFile("saves/long.json")), R"({"Data":7})");
    EXPECT_EQ(engine::AsText(engine::ReadFile("saves/note.txt")), "plain");
    // The list is sorted by name, although a1.json was written last, and keeps the folder as it
    // was passed in.
    EXPECT_THAT(UtilsExtend::LoadAllFiles("saves", "*.json"), ElementsAre("saves/a1.json", "saves/long.json"));
    // "?" stands for one character and "*" for any number of them.
    EXPECT_THAT(UtilsExtend::LoadAllFiles("saves", "a?.*"), ElementsAre("saves/a1.json"));
    EXPECT_THAT(UtilsExtend::LoadAllFiles("saves"), SizeIs(3));
    EXPECT_THROW(UtilsExtend::LoadAllFiles("none"), std::filesystem::filesystem_error);
    std::filesystem::current_path(previous);

    // Both kinds of slash separate names, whatever the platform.
    EXPECT_EQ(UtilsExtend::FileOrFolderName("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(UtilsExtend::FileOrFolderName("name"), "name");
}

}  // namespace
