#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/tasks/task_helper.h"
#include "net/records/activities.h"
#include "pages/wheel/lottery_rules.h"

namespace engine {
class Node;
class Text;
class Toggle;
}  // namespace engine

/// The treasure wheel, the fourth tab of the sect hub: five dig sites, each with a wheel of twelve prizes around a
/// disc. A pick is paid with a treasure map or premium currency and is won and granted at once; the disc then spins,
/// its pointer running round the slots, and stops on the prize, which a window shows. "Stop" skips the spin.
class LotteryPage final : public engine::Component {
public:
    static constexpr int32_t maxCnt = Pages::Lottery::kSlots;
    static constexpr int32_t cangbaotuId = Pages::Lottery::kMapId;
    /// The first step of a spin comes this long after the press.
    static constexpr float kFirstStepMills = 300;
    static constexpr const char* kTickSound = "etc_p/oneSlot";

    using PickKind = Pages::Lottery::PickKind;

    /// Draws a new wheel for the site and stores it.
    static void CreateLotteryData(DataBase::RoleData& roleData, const std::string& lotteryName);
    /// Shows the site's wheel in the twelve slots, making one first when there is none.
    void FlashSlotItem(const std::string& selectLotteryName);
    /// Pays for and resolves one pick on the selected site's wheel, taken at the press rather than bound beforehand, so
    /// that a wheel renewed since cannot be the one paid on.
    void BtnEvent(PickKind tp);
    /// Fills the page from the record.
    void Refresh();

    bool Spinning() const { return starting; }
    const std::string& Selected() const { return selectLottery; }
    /// The slot whose highlight is lit; 0 when none is.
    int32_t LitSlot() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void ShowWheel(const Data::LotteryData& wheel);
    void ShowCounts(const Data::LotteryData& wheel);
    void Spin(Pages::Lottery::Outcome outcome, std::string site);
    void Step(TaskHelper::GameTaskCell& task);
    void Light(int32_t slot);
    void Deliver(const Pages::Lottery::Outcome& outcome);
    void MapAdvert();
    void WheelAdvert();

    std::array<engine::Handle<engine::Node>, maxCnt + 1> slotMap;
    std::array<engine::Handle<engine::Node>, maxCnt + 1> slotLightMap;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Text> need, count;
    engine::Handle<engine::Node> spinner, siteName;
    std::string selectLottery;
    engine::Handle<engine::Node> last;
    bool starting = false;

    /// The spin under way: what it shows, the step it stands on, and its timer.
    struct SpinState {
        Pages::Lottery::Outcome outcome;
        std::string site;
        int32_t step = 0;
        TaskHelper::Cell task;
    };
    std::optional<SpinState> spin_;
};
