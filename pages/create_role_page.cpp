/*
 * Leads a new player from the opening pages through the choice of a sect to a named character. The
 * third page lists sects and keeps the picked one in selected_, while two further sects are
 * offered through a confirmation of their own. Both ways meet in NamePage, whose "Yes" runs
 * Create. Start must have run before the other methods, since it sets the node pointers they use.
 */
#include "pages/create_role_page.h"

#include <string>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/random/random_values.h"
#include "foundation/screen/child_lists.h"
#include "foundation/text/rich_text.h"
#include "net/http/service_provider.h"
#include "pages/create_role_rules.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<MenPai> kType("MenPai");

constexpr const char* kBookAtlas = "item_p/item";
constexpr const char* kVoiceFolder = "voice_p/roleSelect/";
constexpr engine::Color kGrey{0.5F, 0.5F, 0.5F, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Offer and NamePage hand the row on by reference to callbacks that run later, so the table's rows
// must stay in place while this page is in use.
const PlanTable::MenPai* Sect(int32_t id) {
    return PlanTable::ConfigManager::GetConfigById<PlanTable::MenPai>(id);
}

// Each skill gives its name in yellow and its explanation on the next line. An id without a table
// row is skipped.
std::string SkillsText(const PlanTable::MenPai& sect) {
    std::string text;
    for (const int32_t id : sect.Skill) {
        const auto* skill = PlanTable::ConfigManager::GetConfigById<PlanTable::Skill>(id);
        if (!skill) continue;
        text += UtilsExtend::ColorText(skill->Name, "yellow") + " \n " + skill->Explain + "\n";
    }
    return text;
}

}  // namespace

void MenPai::Start() {
    engine::Node& root = GetNode();
    // The shell's sound source, so that the voice follows the sound settings; a source of its own without a shell.
    engine::AudioSource* shared = UIManager::GetAudioSource();
    voice_ = shared ? shared : &root.GetOrAddComponent<engine::AudioSource>();
    DataBase::GetRoleData();
    pageOne_ = &root.At("pageOne");
    pageTwo_ = &root.At("pageTwo");
    pageThree_ = &root.At("pageThree");
    namePage_ = &root.At("namePage");
    bookDesc_ = &pageThree_->Get<engine::Text>("bookDesc");
    bookInfo_ = &pageThree_->Get<engine::Text>("attributeContent/bookInfo");
    bookSelect_ = &pageThree_->Get<engine::Image>("bookSelect");
    shaolin_ = &pageThree_->At("bookSelect/shaolin");
    name_ = &namePage_->Get<engine::InputField>("page/Name");

    Extend::Btn(*pageOne_, [this] {
        pageTwo_->SetActive(true);
        pageOne_->SetActive(false);
    });
    // The book lies within the head image, whose own button below only shows a hint; the way on is
    // the book.
    Extend::Btn(pageTwo_->At("headImg/book"), [this] {
        pageThree_->SetActive(true);
        pageTwo_->SetActive(false);
    });
    Extend::Btn(pageTwo_->At("headImg"), [] { Pages::Tips::Alert(kHitMaster); });
    Extend::Btn(pageOne_->At("headImg/jitui"), [this] {
        if (const auto* sect = Sect(kBeggarSect)) Offer(*sect, kJoinBeggars);
    });
    bookInfo_->SetText("");
    // The preview stays hidden until a sect is picked. The shaolin button is its child, so it
    // cannot be tapped before then either.
    bookSelect_->GetNode().SetActive(false);
    selected_ = nullptr;
    Extend::Btn(*shaolin_, [this] {
        if (const auto* sect = Sect(kTempleSect)) Offer(*sect, kJoinTemple);
    });

    engine::Node& list = pageThree_->At("listOfBook");
    int index = 0;
    for (int32_t id = 1; id <= kListedSects; ++id) {
        const PlanTable::MenPai* sect = Sect(id);
        // A missing id does not advance index, so the list has no gap: without sect 2, sect 3
        // takes the second row.
        if (!sect) continue;
        index = UtilsExtend::ReloadViewListWithOldChild(list, index, [this, sect](engine::Node& row) {
            row.SetActive(true);
            row.Get<engine::Image>("book").SetSprite(ResourcesLoader::LoadAtlasSprite(kBookAtlas, sect->Icon));
            row.Get<engine::Text>("Text").SetText(sect->Name);
            auto& picture = row.Get<engine::Image>();
            picture.SetColor(kGrey);
            // The row's picture is held by handle, so a tap after it is gone selects nothing.
            Extend::Btn(row, [this, sect, handle = engine::Handle<engine::Image>(picture)] {
                if (handle) Select(*sect, *handle);
            });
        });
    }
    Extend::Btn(pageThree_->At("yes"), [this] {
        if (!selected_) return Pages::Tips::Fly(kNoSect);
        NamePage(*selected_);
    });
}

// Records the choice that "yes" will use and shows it. The extra button appears only for the last
// listed sect, and it offers a different one, kTempleSect.
void MenPai::Select(const PlanTable::MenPai& sect, engine::Image& row) {
    shaolin_->SetActive(sect.Id == kListedSects);
    // The former row is greyed before the new one is whitened. In the other order a second tap on
    // the same row would leave it grey.
    if (selectedRow_) selectedRow_->SetColor(kGrey);
    row.SetColor(kWhite);
    selectedRow_ = &row;
    selected_ = &sect;
    PlayVoice(sect);
    bookDesc_->SetText(sect.Info);
    bookInfo_->SetText(SkillsText(sect));
    bookSelect_->SetSprite(ResourcesLoader::LoadAtlasSprite(kBookAtlas, sect.Secret));
    bookSelect_->GetNode().SetActive(true);
}

// Goes to the name page without touching selected_, so a declined offer leaves the choice in the
// list as it was.
void MenPai::Offer(const PlanTable::MenPai& sect, const char* join) {
    PlayVoice(sect);
    Pages::Tips::Confirm(sect.Info + join, [page = engine::Handle<MenPai>(this), &sect] {
        if (page) page->NamePage(sect);
    });
}

void MenPai::PlayVoice(const PlanTable::MenPai& sect) {
    const auto clip = ResourcesLoader::Load<engine::AudioClip>(kVoiceFolder + sect.Name);
    // A sect without a recording leaves the sound source untouched.
    if (!clip || !voice_) return;
    voice_->SetClip(clip);
    voice_->Play();
}

// The buttons are bound at each opening because "Yes" must create the sect of this opening. "No"
// only hides the page, so the typed name and the picked sect remain.
void MenPai::NamePage(const PlanTable::MenPai& sect) {
    engine::Node& page = *namePage_;
    Extend::Btn(page.At("page/Name/Random"), [this] { name_->SetText(UtilsExtend::RandomName()); });
    page.SetActive(true);
    Extend::Btn(page.At("page/No"), [this] { namePage_->SetActive(false); });
    Extend::Btn(page.At("page/Yes"), [this, &sect] { Create(sect); });
}

void MenPai::Create(const PlanTable::MenPai& sect) {
    DataBase::GetRoleData().RoleUid = ServiceProvider::uidTmp;
    const std::string name = name_->GetText();
    // A refused name returns before the character is made or saved, and the name page stays open
    // for another try. The refusal itself says whether it needs an alert or a passing message.
    if (auto refusal = Pages::CreateRole::CheckName(name)) {
        return refusal->alert ? Pages::Tips::Alert(refusal->text) : Pages::Tips::Fly(refusal->text);
    }
    DataBase::RoleData& role = DataBase::GetRoleData();
    Pages::CreateRole::CreateCharacter(role, sect, name);
    // On the device at once: the first of the regular saves is a minute away, and the upload may not get through.
    DataBase::Save();
    GetNode().SetActive(false);
    Pages::Tips::StartGame();
    ServiceProvider::UploadUserData(
        DataBase::GetRoleData(), [] { Pages::Tips::Fly(kCreated); },
        [](const ServiceProvider::UploadFailure& failure) {
            // A failed upload does not undo the character, which is saved and already in play. The
            // alert is left out when the failure is marked as told, so the player does not hear of
            // it twice.
            if (!failure.told) Pages::Tips::Alert(DataBase::UploadFailedAlert(failure.reason));
        },
        false);
}
