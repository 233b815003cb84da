/*
 * Reads the live scene afresh on every call and reports what a player could see or tap, as nodes,
 * texts or printable lines. Collect lists the active nodes depth first, and the other functions
 * filter that list or, in ReachOf, compare positions in it. Visible adds the screen's bounds and
 * the fading of groups, and Texts builds on it. Nothing is cached and nodes are handed out as
 * plain pointers, so a result is to be used before the scene changes.
 */
#include "tools/playtest/screen.h"

#include <fmt/format.h>
#include <utf8proc.h>

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/text/rich_text.h"
#include "engine/ui/group_alpha.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"

namespace playtest::screen {
namespace {

/// Below this a text or panel has faded out of sight.
constexpr float kUnseenAlpha = 0.01F;

// An inactive node ends the walk there, so its children are left out even where they are active
// themselves.
void Collect(engine::Node& node, std::vector<engine::Node*>& shown) {
    if (!node.ActiveSelf()) return;
    shown.push_back(&node);
    for (const auto& child : node.Children()) Collect(*child, shown);
}

bool FadedOut(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        const auto* group = at->GetComponent<engine::GroupAlpha>();
        if (group && group->ActiveAndEnabled() && group->Alpha() < kUnseenAlpha) return true;
    }
    return false;
}

std::string PlainText(const engine::Text& text) {
    if (!text.Rich()) return text.GetText();
    std::string plain;
    for (const engine::text::Styled& styled : engine::text::Parse(text.GetText(), true, 1)) {
        // UTF-8 takes at most four bytes a character. For a code beyond Unicode's range the
        // encoder returns 0, and nothing is appended.
        utf8proc_uint8_t bytes[4];
        const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(styled.code), bytes);
        plain.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    }
    return plain;
}

std::string RectOf(const engine::Node& node) {
    const engine::Rect bounds = node.WorldBounds();
    return fmt::format("({:.0f},{:.0f} {:.0f}×{:.0f})", bounds.min.x, bounds.min.y, bounds.Width(), bounds.Height());
}

/// One line, for a message.
std::string Flattened(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

}  // namespace

std::vector<engine::Node*> ShownNodes() {
    std::vector<engine::Node*> shown;
    for (const auto& child : engine::TheWorld().Root().Children()) Collect(*child, shown);
    return shown;
}

std::vector<engine::Node*> FindShown(std::string_view tail) {
    std::vector<engine::Node*> found;
    for (engine::Node* node : ShownNodes()) {
        const std::string path = node->Path();
        // The slash before the tail keeps out names that merely end alike: "Panel/OK" finds
        // "Main/Panel/OK", whose character at 13 - 8 - 1 = 4 is a slash, but not
        // "Main/SubPanel/OK". The size is compared first so that the index cannot wrap below 0.
        if (path == tail ||
            (path.size() > tail.size() && path.ends_with(tail) && path[path.size() - tail.size() - 1] == '/')) {
            found.push_back(node);
        }
    }
    return found;
}

bool Visible(const engine::Node& node) {
    const engine::input::Reach reach = engine::input::CheckReach(node);
    if (reach == engine::input::Reach::Hidden || reach == engine::input::Reach::OffScreen) return false;
    return !FadedOut(node);
}

std::vector<ShownText> Texts() {
    std::vector<ShownText> texts;
    for (engine::Node* node : ShownNodes()) {
        const auto* text = node->GetComponent<engine::Text>();
        if (!text || !text->ActiveAndEnabled() || text->Alpha() < kUnseenAlpha || !Visible(*node)) continue;
        std::string plain = PlainText(*text);
        if (!plain.empty()) texts.push_back({node, std::move(plain)});
    }
    return texts;
}

std::vector<ShownText> FindText(std::string_view part) {
    std::vector<ShownText> found;
    for (ShownText& shown : Texts()) {
        if (shown.text.find(part) != std::string::npos) found.push_back(std::move(shown));
    }
    // Stable, so both groups keep their drawing order: for "OK", the texts "OK, go" and "OK" come
    // back as "OK" and then "OK, go".
    std::stable_partition(found.begin(), found.end(), [&](const ShownText& shown) { return shown.text == part; });
    return found;
}

engine::input::Reach ReachOf(const engine::Node& node) {
    const engine::input::Reach reach = engine::input::CheckReach(node);
    if (reach != engine::input::Reach::Covered) return reach;
    const engine::Node* hit = engine::input::Raycast(engine::input::CenterOf(node));
    const std::vector<engine::Node*> order = ShownNodes();
    // A later position means drawn later. With a button's picture at 4 and its label at 5, a ray
    // for the label that hits the picture leaves the label reachable; a hit at 7 keeps it covered.
    // No hit gets the position past the end, so a shown node then stays covered too.
    const auto position = [&](const engine::Node* wanted) { return std::ranges::find(order, wanted) - order.begin(); };
    return position(hit) > position(&node) ? reach : engine::input::Reach::Reachable;
}

std::string Describe(engine::input::Reach reach, const engine::Node& node) {
    switch (reach) {
        case engine::input::Reach::Reachable: return "reachable";
        case engine::input::Reach::Hidden: return "hidden";
        case engine::input::Reach::OffScreen: return "off screen";
        case engine::input::Reach::Covered: break;
    }
    // The ray is cast again to name the node above, so `reach` must come from the scene as it is
    // now.
    const engine::Node* above = engine::input::Raycast(engine::input::CenterOf(node));
    return above ? "covered by " + above->Path() : "covered";
}

std::string Tree() {
    std::string tree;
    for (engine::Node* node : ShownNodes()) {
        int depth = 0;
        // Counts the parents below the root: a child of the root has depth 0, and a node two
        // levels under it has 2, which indents it by four spaces.
        for (const engine::Node* at = node->Parent(); at && at->Parent(); at = at->Parent()) ++depth;
        const std::string path = node->Path();
        tree += fmt::format("{:{}}{} {}", "", 2 * depth, path.empty() ? "(scene)" : path, RectOf(*node));
        // Unlike in Texts, a disabled or transparent text is printed as well.
        if (const auto* text = node->GetComponent<engine::Text>(); text && !text->GetText().empty()) {
            tree += fmt::format(" \"{}\"", Flattened(PlainText(*text)));
        }
        if (!Visible(*node)) tree += " [unseen]";
        tree += '\n';
    }
    return tree;
}

std::string TextsOnScreen() {
    std::string lines;
    for (const ShownText& shown : Texts())
        lines += fmt::format("  \"{}\" at {}\n", Flattened(shown.text), shown.node->Path());
    if (lines.empty()) return "  (no text)";
    lines.pop_back();
    return lines;
}

}  // namespace playtest::screen
