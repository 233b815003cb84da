#pragma once

#include "core/config/catalogue_rows.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class Image;
class InputField;
class Node;
class Text;
}  // namespace engine

/// The character creation, on the root of "createRole/createRole": an introduction in two pictures, the master who
/// hands out one of eight sect books, the name, and then the game. Two more sects hide behind extra buttons: the
/// beggars' behind the drumstick of the first picture, the temple's behind the book of the eighth sect.
class MenPai final : public engine::Component {
public:
    static constexpr int32_t kListedSects = 8;
    static constexpr int32_t kTempleSect = 9;
    static constexpr int32_t kBeggarSect = 10;
    static constexpr const char* kNoSect = "你还没有选秘籍呢";
    static constexpr const char* kHitMaster = "你这是要做甚？？为什么打为师啊？";
    static constexpr const char* kJoinTemple = "\n(选择加入少林寺)";
    static constexpr const char* kJoinBeggars = "\n(选择加入丐帮)";
    static constexpr const char* kCreated = "创角成功";

    /// Opens the name page for the sect; its create button makes a character of that sect.
    void NamePage(const PlanTable::MenPai& sect);

private:
    void Start() override;
    void Select(const PlanTable::MenPai& sect, engine::Image& row);
    void Offer(const PlanTable::MenPai& sect, const char* join);
    void PlayVoice(const PlanTable::MenPai& sect);
    void Create(const PlanTable::MenPai& sect);

    engine::Handle<engine::AudioSource> voice_;
    engine::Handle<engine::Node> pageOne_, pageTwo_, pageThree_, namePage_, shaolin_;
    engine::Handle<engine::Image> bookSelect_, selectedRow_;
    engine::Handle<engine::Text> bookDesc_, bookInfo_;
    engine::Handle<engine::InputField> name_;
    const PlanTable::MenPai* selected_ = nullptr;
};
