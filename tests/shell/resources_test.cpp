#include <gmock/gmock.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/assets/sprite.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/src_bean.h"
#include "shell/update/hu_resources.h"
#include "tests/support/engine_test.h"

namespace ScriptAdapter {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A bundle of texts, and of one atlas whose sprites are named as given.
engine::BundlePtr MakeBundle(const std::string& name, const std::vector<std::string>& texts,
                             const std::vector<std::string>& sprites = {}) {
    nlohmann::json index = {{"name", name}, {"assets", nlohmann::json::array()}};
    for (const std::string& path : texts) index["assets"].push_back({{"path", path}, {"kind", "text"}, {"file", "t"}});
    if (!sprites.empty()) {
        nlohmann::json atlas = {{"path", name + "/loading"}, {"kind", "atlas"}, {"sprites", nlohmann::json::array()}};
        for (const std::string& sprite : sprites) {
            atlas["sprites"].push_back({{"name", sprite}, {"file", "t"}, {"size", {1, 1}}, {"border", {0, 0, 0, 0}}});
        }
        index["assets"].push_back(atlas);
    }
    const engine::TemporaryFolder folder;
    const std::string file = (folder.Path() / name).string();
    const std::string text = index.dump();
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, nullptr);
    zip_file_add(archive, "index.json", zip_source_buffer(archive, text.data(), text.size(), 0), 0);
    zip_file_add(archive, "t", zip_source_buffer(archive, "text", 4, 0), 0);
    zip_close(archive);
    return engine::Bundle::FromBytes(engine::ReadFile(file), name);
}

class Resources : public support::EngineTest {
protected:
    Resources() {
        HUResources::AddAssetBundle(MakeBundle(
            "voice_p", {"voice_p/area1", "voice_p/area2", "voice_p/battle", "voice_p/roleSelect/a", "voice_p/area"}));
        HUResources::AddAssetBundle(MakeBundle("etc_p", {"etc_p/click"}, {"f10", "f2", "plain", "f1", "g2"}));
    }
    ~Resources() override { HUResources::RemoveAllAssetBundle(false); }

    template <typename T>
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<const T>>& assets) {
        std::vector<std::string> names;
        names.reserve(assets.size());
        for (const auto& asset : assets) names.push_back(asset ? asset->name : "none");
        return names;
    }
};

TEST_F(Resources, APathsFirstSegmentNamesItsBundleWhateverItsCaseAndSlashes) {
    EXPECT_TRUE(HUResources::Load("Etc_P/click"));
    EXPECT_EQ(HUResources::ParsePath("etc_p\\click"), HUResources::Backup()[1]);
    EXPECT_FALSE(HUResources::Load("etc_p/nothing"));
    EXPECT_THAT(problems_.Take(), IsEmpty());
    EXPECT_FALSE(HUResources::Load("nosuch_p/x"));
    EXPECT_THAT(problems_.Take(), ElementsAre("nosuch_p Package Not Found(nosuch_p/x)", "Load nosuch_p/x Failed"));
}

TEST_F(Resources, LoadAllListsThePathsThatGoOnFromTheOneAsked) {
    EXPECT_THAT(Names(*HUResources::LoadAll<engine::TextAsset>("voice_p/area")), ElementsAre("area1", "area2"));
    EXPECT_EQ(HUResources::LoadAll("voice_p")->size(), 5);
    EXPECT_THAT(*HUResources::LoadAll("voice_p/zzz"), IsEmpty());
}

TEST_F(Resources, TheRegistryRefusesASecondBundleOfOneName) {
    const auto first = HUResources::Backup();
    EXPECT_THROW(HUResources::AddAssetBundle(MakeBundle("etc_p", {})), std::invalid_argument);
    EXPECT_THROW(HUResources::AddRangeAssetBundle({MakeBundle("drop_p", {}), MakeBundle("voice_p", {})}),
                 std::invalid_argument);
    EXPECT_TRUE(HUResources::Contains("drop_p"));
    EXPECT_EQ(HUResources::Backup()[1], first[1]);
    EXPECT_THROW(HUResources::AddAssetBundle(nullptr), std::invalid_argument);

    const auto click = HUResources::Load<engine::TextAsset>("etc_p/click");
    HUResources::RemoveAllAssetBundle(false);
    EXPECT_FALSE(HUResources::Contains("etc_p"));
    EXPECT_EQ(click->Text(), "text");
}

TEST_F(Resources, TheLoaderKeepsWhatItLoadedForTheRun) {
    const auto stored = ResourcesLoader::Load<engine::TextAsset>("voice_p/battle");
    ResourcesLoader::Load<engine::TextAsset>("voice_p/area1", {}, false);
    EXPECT_TRUE(ResourcesLoader::LoadAll<engine::TextAsset>("voice_p/area", false).size() == 2);
    // A stored path answers in its own form alone.
    EXPECT_THAT(ResourcesLoader::LoadAll<engine::TextAsset>("voice_p/battle"), IsEmpty());
    EXPECT_FALSE(ResourcesLoader::Load<engine::TextAsset>("voice_p/area"));
    problems_.Take();

    HUResources::RemoveAllAssetBundle(false);
    EXPECT_EQ(ResourcesLoader::Load<engine::TextAsset>("voice_p/battle"), stored);
    EXPECT_EQ(ResourcesLoader::LoadAll<engine::TextAsset>("voice_p/area").size(), 2);
    EXPECT_FALSE(ResourcesLoader::Load<engine::TextAsset>("voice_p/area1"));
    EXPECT_THAT(problems_.Take(), testing::Contains("can not find resources ->voice_p/area1"));
}

TEST_F(Resources, UnloadingABundleWithItsObjectsLetsGoOfWhatWasTakenFromIt) {
    const auto held = ResourcesLoader::Load<engine::TextAsset>("etc_p/click");
    ASSERT_TRUE(held);
    const ResourcesLoader::Sprites& frames = ResourcesLoader::LoadAtlas("etc_p/loading");
    ASSERT_EQ(frames.size(), 5);
    const auto voices = ResourcesLoader::Load<engine::TextAsset>("voice_p/battle");

    HUResources::RemoveAssetBundle("etc_p", true);
    EXPECT_FALSE(HUResources::Contains("etc_p"));
    EXPECT_FALSE(ResourcesLoader::Load<engine::TextAsset>("etc_p/click"));
    EXPECT_THAT(frames, IsEmpty()) << "the list that callers hold lets go of its sprites";
    // What another bundle gave stays.
    HUResources::RemoveAllAssetBundle(false);
    EXPECT_EQ(ResourcesLoader::Load<engine::TextAsset>("voice_p/battle"), voices);
    problems_.Take();

    // Registered again, the bundle is read anew.
    HUResources::AddAssetBundle(MakeBundle("etc_p", {"etc_p/click"}, {"f10", "f2"}));
    EXPECT_EQ(ResourcesLoader::LoadAtlas("etc_p/loading").size(), 2);
    EXPECT_TRUE(ResourcesLoader::Load<engine::TextAsset>("etc_p/click"));
    EXPECT_EQ(HUResources::AssetBundleFolder().filename(), "AssetBundles");
}

TEST(SrcBean, PairsComparedByTheirNumberComeBackToThePool) {
    const auto named = [](std::string name) {
        auto asset = std::make_shared<engine::TextAsset>();
        asset->name = std::move(name);
        return asset;
    };
    SrcBean& high = SrcBean::ReadOne(named("loading_10"));
    SrcBean& low = SrcBean::ReadOne(named("a1b2"));
    SrcBean& none = SrcBean::ReadOne(nullptr);
    EXPECT_EQ(high.nameNum, 10);
    EXPECT_EQ(low.nameNum, 12);
    EXPECT_EQ(high.CompareTo(low), -1);
    EXPECT_EQ(low.CompareTo(high), 1);
    EXPECT_EQ(none.CompareTo(SrcBean::ReadOne(named("plain"))), 0);

    const size_t made = SrcBean::Made();
    const size_t free = SrcBean::Free();
    high.Return();
    EXPECT_FALSE(high.obj);
    EXPECT_EQ(high.nameNum, 0);
    EXPECT_EQ(SrcBean::Free(), free + 1);
    EXPECT_EQ(&SrcBean::ReadOne(named("f3")), &high);
    EXPECT_EQ(SrcBean::Made(), made);
}

TEST_F(Resources, AnAtlasComesInTheOrderOfTheNumbersInItsNames) {
    EXPECT_THAT(Names(ResourcesLoader::LoadAtlas("etc_p/loading")), ElementsAre("plain", "f1", "f2", "g2", "f10"));
    int calls = 0;
    for (int request = 0; request < 2; ++request) {
        ResourcesLoader::LoadAtlas("etc_p/none", [&](const ResourcesLoader::Sprites& sprites) {
            EXPECT_THAT(sprites, IsEmpty());
            ++calls;
        });
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(
        std::ranges::count_if(problems_.Take(),
                              [](const std::string& line) { return line.find("图集资源不存在") != std::string::npos; }),
        1);
    EXPECT_FALSE(ResourcesLoader::LoadItemImg(-1));
    // Sorting again takes its pairs from the pool.
    ResourcesLoader::LoadAll<engine::TextAsset>("voice_p/area", true, false);
    const size_t made = SrcBean::Made();
    ResourcesLoader::LoadAll<engine::TextAsset>("voice_p/area", true, false);
    EXPECT_EQ(SrcBean::Made(), made);
}

TEST_F(Resources, ANameWhoseDigitsReadAsNoNumberSortsLastAndRaisesNothing) {
    // Digits beyond 32 bits, and full-width ones, read as no number: such names come after all others, as listed.
    const std::vector<std::string> names = {"f99999999999", "f2", "g１２", "f1"};
    std::vector<std::string> texts;
    texts.reserve(names.size());
    for (const std::string& name : names) texts.push_back("effect_p/n/" + name);
    HUResources::AddAssetBundle(MakeBundle("effect_p", texts, names));
    EXPECT_THAT(Names(ResourcesLoader::LoadAtlas("effect_p/loading")),
                ElementsAre("f1", "f2", "f99999999999", "g１２"));
    EXPECT_THAT(Names(ResourcesLoader::LoadAll<engine::TextAsset>("effect_p/n", true)),
                ElementsAre("f1", "f2", "f99999999999", "g１２"));
    EXPECT_THAT(problems_.Take(), IsEmpty());
}

}  // namespace
}  // namespace ScriptAdapter
