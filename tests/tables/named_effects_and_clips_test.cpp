/*
 * Compares the effects and sounds that the tables name with the asset paths inside the built
 * bundles. The suite's setup gathers the paths once into a shared set; each test then collects the
 * paths it wants and expects Missing to return none. It needs the content folder somewhere above
 * the test program.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/config/catalogue_rows.h"
#include "engine/assets/bundle.h"
#include "tests/support/shipped_config.h"

namespace PlanTable {
namespace {

using testing::IsEmpty;

/// From this reach on a skill is thrown rather than dashed in, so its cast must play and be followed by a flight.
constexpr int32_t kFarReach = 250;
/// The inner arts deal no damage: they only cast.
constexpr int32_t kInnerArt = 6;
constexpr size_t kLeastMusicTracks = 3;

// Changes ASCII letters only, so the bytes of Chinese names in UTF-8 pass through untouched.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // For " ab " the first kept index is 1 and the last is 2, which makes a length of 2. Text of
    // blanks alone has no first index and becomes empty.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The asset paths of the built release's bundles, found above the test program.
class BuiltContent : public testing::Test {
protected:
    static void SetUpTestSuite() {
        test::LoadShippedConfig();
        namespace fs = std::filesystem;
        fs::path folder = fs::canonical("/proc/self/exe").parent_path();
        while (folder.has_relative_path() && !fs::exists(folder / "content/AssetBundles"))
            folder = folder.parent_path();
        for (const char* name : {"skill_p", "voice_p", "etc_p"}) {
            const auto bundle = engine::Bundle::Open(folder / "content/AssetBundles" / name);
            for (const std::string& path : bundle->AssetNames()) paths_.insert(path);
        }
    }

    static std::vector<std::string> Missing(const std::vector<std::string>& wanted) {
        std::vector<std::string> missing;
        for (const std::string& path : wanted) {
            // The search is in lower case, so "etc_p/oneSlot" is sought as "etc_p/oneslot", but a
            // failure reports the spelling that was asked for.
            if (!paths_.contains(Lower(path))) missing.push_back(path);
        }
        return missing;
    }

    static inline std::set<std::string> paths_;
};

TEST_F(BuiltContent, EverySkillShowsWhatTheBattlePlaysOfIt) {
    std::vector<std::string> wanted;
    for (const Skill* skill : ConfigManager::GetConfigList<Skill>()) {
        if (skill->ReleaseEffect.empty()) continue;
        const std::string folder = "skill_p/" + skill->ReleaseEffect;
        if (skill->SkillType == kInnerArt) {
            wanted.push_back(folder + "/conjure");
            continue;
        }
        wanted.push_back(folder + "/hit");
        // A reach of exactly 250 already counts as far, and such a skill needs all three parts:
        // hit, conjure and fly.
        if (skill->AtkRange >= kFarReach) {
            wanted.push_back(folder + "/conjure");
            wanted.push_back(folder + "/fly");
        }
    }
    EXPECT_THAT(Missing(wanted), IsEmpty());
}

TEST_F(BuiltContent, EveryClipThatIsNamedIsThere) {
    std::vector<std::string> wanted = {"voice_p/被打", "voice_p/拳打", "voice_p/受伤超额", "etc_p/click",
                                       "etc_p/oneSlot"};
    for (const Skill* skill : ConfigManager::GetConfigList<Skill>()) {
        // A sound cell of blanks alone counts as no sound; untrimmed, it would ask for a path that
        // ends in spaces.
        if (const std::string sound = Trimmed(skill->sound); !sound.empty()) wanted.push_back("voice_p/" + sound);
    }
    for (const MenPai* sect : ConfigManager::GetConfigList<MenPai>())
        wanted.push_back("voice_p/roleSelect/" + sect->Name);
    EXPECT_THAT(Missing(wanted), IsEmpty());

    const auto tracks =
        std::ranges::count_if(paths_, [](const std::string& path) { return path.starts_with("voice_p/area/"); });
    EXPECT_GE(static_cast<size_t>(tracks), kLeastMusicTracks);
}

}  // namespace
}  // namespace PlanTable
