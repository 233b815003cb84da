/*
 * Resizes its node to the size that a layout group or a text on it prefers. Changes only ask for a
 * layout, through Invalidate; RunLayout does the measuring, and notes the words and font size it
 * measured so that Update can tell when they differ.
 */
#include "engine/ui/content_size_fitter.h"

#include <limits>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

const ComponentType<ContentSizeFitter> kType("ContentSizeFitter");

}  // namespace

void ContentSizeFitter::SetFit(Fit horizontal, Fit vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    Invalidate();
}

void ContentSizeFitter::RunLayout() {
    Node& node = GetNode();
    Vec2 wanted = node.Size();
    // A group goes before a text. With neither, the wanted size is the present one.
    if (const auto* group = node.GetComponent<LayoutGroup>()) {
        wanted = group->PreferredSize();
    } else if (const Text* text = text_.Get()) {
        fitted_text_ = text->GetText();
        fitted_font_size_ = text->FontSize();
        // Infinite width measures the words unwrapped; otherwise they wrap at the node's own
        // width, which then decides the height.
        const float width = horizontal_ == Fit::Preferred ? std::numeric_limits<float>::infinity() : node.Size().x;
        wanted = text->PreferredSize(width);
    }
    Vec2 size = node.Size();
    if (horizontal_ == Fit::Preferred) size.x = wanted.x;
    if (vertical_ == Fit::Preferred) size.y = wanted.y;
    // The flag keeps OnRectChanged from taking the fitter's own resize for an outside one and
    // asking for yet another layout.
    resizing_ = true;
    node.SetSize(size);
    resizing_ = false;
}

void ContentSizeFitter::Configure(const Fields& fields) {
    const std::initializer_list<std::pair<std::string_view, Fit>> fits{{"none", Fit::None},
                                                                       {"preferred", Fit::Preferred}};
    fields.Read("horizontal", horizontal_, fits);
    fields.Read("vertical", vertical_, fits);
}

void ContentSizeFitter::CopyState(const Component& source) {
    const auto& other = static_cast<const ContentSizeFitter&>(source);
    horizontal_ = other.horizontal_;
    vertical_ = other.vertical_;
}

void ContentSizeFitter::OnEnable() {
    text_ = GetNode().GetComponent<LayoutGroup>() ? nullptr : GetNode().GetComponent<Text>();
    Invalidate();
}

void ContentSizeFitter::OnChildrenChanged() {
    Invalidate();
}

void ContentSizeFitter::OnRectChanged() {
    // A text that wraps at a new width needs another height.
    if (!resizing_ && horizontal_ == Fit::None) Invalidate();
}

void ContentSizeFitter::Update() {
    const Text* text = text_.Get();
    if (text && (text->GetText() != fitted_text_ || text->FontSize() != fitted_font_size_)) Invalidate();
}

void ContentSizeFitter::Invalidate() {
    // While disabled nothing is asked for; OnEnable asks afresh.
    if (ActiveAndEnabled()) layout::Request(*this);
}

}  // namespace engine
