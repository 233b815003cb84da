#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/rank/rank_rules.h"

class InfinityScrollView;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

/// One row of the ranking: the place "rank", the name "name" and the value "val". The player's own row is tinted red.
/// Names are the players' own words and are drawn as they are, never read as tags.
class RankSlot final : public engine::Component {
public:
    void Show(const Data::RankBean& bean, int32_t index, std::string_view prefix);
    /// Finds the row's texts and image, once.
    void load_();

private:
    engine::Handle<engine::Text> roleName, roleVal, rankIndex;
    engine::Handle<engine::Image> bg;
    bool load = false;
};

/// The ranking, "secondPage/rank/rankList", opened by the top bar's "rank": the podium of the first three and the
/// list of all that the service sends, under three tabs. The first showing asks for the level ranking; after that
/// only a tab turned on asks again. Only the reply to the latest request is shown. A tap on the veil "bg" hides it.
class RankPage final : public engine::Component {
public:
    /// Shows a reply: the rows in the order received, each value divided by `div` unless that is 0 or 1.
    void ShowRankList(Pages::Rank::Beans beans, std::string_view fix, int32_t div);

private:
    void Awake() override;
    void Start() override;
    void Request(const Pages::Rank::Tab& tab);
    void FillPodium(const Pages::Rank::Beans& beans, std::string_view fix);

    engine::Handle<InfinityScrollView> scroll;
    Pages::Rank::Beans shown_;
    std::string fix_;
    /// Counts the requests, so that a reply overtaken by a later request is dropped.
    uint64_t requests_ = 0;
};
