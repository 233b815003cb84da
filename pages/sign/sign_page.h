#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "pages/sign/sign_rules.h"

namespace engine {
class Node;
}

/// One sign-in calendar: seven day cards "shopSlot1" to "shopSlot7", each with its caption "Day", its state "Sign" and
/// the reward in "Slot", and the big reward "BigReward". A tap on any open day claims the next day in order, after
/// the day has been tested on the device's and then on the service's clock; the player may watch an advert for the
/// day's extras, or take the day without them. The calendar fills itself each time it is shown.
class SignCalendar : public engine::Component {
public:
    /// Fills the cards and binds their taps from the live record.
    void Refresh();

    /// Starts the claim that a tap asks for: the next day, or the big reward.
    void Claim(bool eighth);

protected:
    explicit SignCalendar(Pages::Sign::Series series) : series_(series) {}

private:
    void OnEnable() override { Refresh(); }
    /// Asks the service's time, then offers the extras.
    void AskServer(const Pages::Sign::Claim& claim);
    void Offer(const Pages::Sign::Claim& claim, int64_t serverSec);
    void Finish(const Pages::Sign::Claim& claim, int64_t serverSec, bool withExtras);
    void FillDay(engine::Node& card, int32_t day, int32_t taken, bool today);
    void FillBigReward(const Data::SignData& sign);

    Pages::Sign::Series series_;
};

/// The weekly calendar, "page/weekSign": seven days that come round again, and five markers that fill towards the
/// five-day reward.
class WeeklyPage final : public SignCalendar {
public:
    WeeklyPage() : SignCalendar(Pages::Sign::Series::Weekly) {}
};

/// The new player's calendar, "page/newRole": seven days, then the eighth day's big reward, once.
class SevenDayPage final : public SignCalendar {
public:
    SevenDayPage() : SignCalendar(Pages::Sign::Series::NewRole) {}
};

/// The sign-in page, "secondPage/sign/signPage", opened by the top bar's "sign": the two calendars under two tabs,
/// and the close button.
class SignPage final : public engine::Component {
private:
    void Start() override;
};
