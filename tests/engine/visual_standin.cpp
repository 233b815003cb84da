// Until the renderer's own definitions land, the tests give visuals, images and texts a plain behaviour of their own.
#include <algorithm>

#include "engine/render/visual.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void Visual::SetColor(Color color) {
    color_ = color;
}

// Takes the point into the node's own space first, so the test is against an upright rectangle
// however the node is placed. The colour plays no part: a transparent visual is hit too.
bool Visual::Hit(Vec2 screen_point) const {
    return GetNode().LocalRect().Contains(GetNode().WorldToLocal(screen_point));
}

void Visual::Configure(const Fields& fields) {
    fields.Read("color", color_);
    fields.Read("raycast", raycast_target_);
}

// The cast is unchecked, so source must be a Visual. Image and Text call this first and then copy
// their own fields.
void Visual::CopyState(const Component& source) {
    const auto& visual = static_cast<const Visual&>(source);
    color_ = visual.color_;
    raycast_target_ = visual.raycast_target_;
}

// Nothing is drawn here, so there is nothing to refresh.
void Visual::MarkChanged() {}

void Image::SetSprite(SpritePtr sprite) {
    sprite_ = std::move(sprite);
}

void Image::Draw(DrawList& /*list*/) const {}

void Image::Configure(const Fields& fields) {
    Visual::Configure(fields);
}

void Image::CopyState(const Component& source) {
    Visual::CopyState(source);
    sprite_ = static_cast<const Image&>(source).sprite_;
}

/// Every character is a square of the font size, and lines break only at line breaks.
void Text::SetText(std::string text) {
    text_ = std::move(text);
}

void Text::SetFontSize(int size) {
    font_size_ = size;
}

// Only stores the flag: PreferredSize does not look at it, so tags are measured as ordinary
// characters.
void Text::SetRich(bool rich) {
    rich_ = rich;
}

void Text::SetWrap(bool wrap) {
    wrap_ = wrap;
}

void Text::SetAlignment(HAlign horizontal, VAlign vertical) {
    h_align_ = horizontal;
    v_align_ = vertical;
}

// Ignores the width. At size 20, "ab\n武" gives a widest line of 40 and two lines, so {40, 40}. An
// empty text is still one line high, and a final line break adds another.
Vec2 Text::PreferredSize(float /*width*/) const {
    float widest = 0;
    float line = 0;
    int lines = 1;
    for (const char byte : text_) {
        if (byte == '\n') {
            ++lines;
            line = 0;
        } else if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) {
            line += static_cast<float>(font_size_);
        }
        widest = std::max(widest, line);
    }
    return {widest, static_cast<float>(lines * font_size_)};
}

Vec2 Text::RenderedSize() const {
    // The 0 is a mere placeholder, as the width is not used.
    return PreferredSize(0);
}

void Text::Draw(DrawList& /*list*/) const {}

void Text::Configure(const Fields& fields) {
    Visual::Configure(fields);
    fields.Read("text", text_);
    fields.Read("size", font_size_);
}

void Text::CopyState(const Component& source) {
    Visual::CopyState(source);
    text_ = static_cast<const Text&>(source).text_;
}

// The measured size does not depend on the rectangle, so a new one changes nothing.
void Text::OnRectChanged() {}

}  // namespace engine
