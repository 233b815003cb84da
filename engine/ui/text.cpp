/*
 * Lays out a string inside its node's rectangle and draws it as textured quads, one per glyph
 * image, with an optional outline beneath. Setters store their value and mark the layout stale;
 * the work waits until Refreshed is called by Draw or RenderedSize, so several changes cost one
 * layout. Refreshed parses the text into styled_, lays it out and, if asked, searches for a
 * smaller size that fits. LayOut reads styled_, so a parse of the current text must come before
 * it.
 */
#include "engine/ui/text.h"

#include <cmath>
#include <sstream>

#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typeface.h"

namespace engine {
namespace {

const ComponentType<Text> kType("Text");

/// Leeway for a text that fits exactly, against the rounding of sums.
constexpr float kFitSlack = 0.5F;

float AlignShare(Text::HAlign align) {
    switch (align) {
        case Text::HAlign::Left: return 0;
        case Text::HAlign::Center: return 0.5F;
        case Text::HAlign::Right: return 1;
    }
    return 0;
}

}  // namespace

void Text::Changed() {
    layout_stale_ = true;
    MarkChanged();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    if (std::exchange(font_size_, std::max(1, size)) != font_size_) Changed();
}

void Text::SetAlignment(HAlign horizontal, VAlign vertical) {
    h_align_ = horizontal;
    v_align_ = vertical;
    Changed();
}

void Text::SetRich(bool rich) {
    // The exchange returns the old value, so setting the same one again costs no new layout.
    if (std::exchange(rich_, rich) != rich) Changed();
}

void Text::SetWrap(bool wrap) {
    if (std::exchange(wrap_, wrap) != wrap) Changed();
}

void Text::SetShrinkToFit(bool shrink, int min_size) {
    shrink_ = shrink;
    min_size_ = std::max(1, min_size);
    Changed();
}

void Text::SetOutline(Color color, float width) {
    outline_ = color;
    outline_width_ = width;
    // The outline doesn't move any glyph, so the layout stays valid and a redraw is enough.
    MarkChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (std::exchange(line_spacing_, spacing) != spacing) Changed();
}

void Text::OnRectChanged() {
    // The node's size sets the wrap width and the room that shrinking must fit.
    Changed();
}

void Text::Configure(const Fields& fields) {
    Visual::Configure(fields);
    fields.Read("text", text_);
    fields.Read("size", font_size_);
    // The field is read past SetFontSize, so its lower limit is applied again here.
    font_size_ = std::max(1, font_size_);
    // Words may come in either order and each sets its own axis: "top right" sets both, while
    // "center" alone leaves the vertical alignment as it was. Any other word is reported as a
    // failure.
    if (fields.Has("align")) {
        std::istringstream words(fields.Get<std::string>("align"));
        for (std::string word; words >> word;) {
            if (word == "left")
                h_align_ = HAlign::Left;
            else if (word == "center")
                h_align_ = HAlign::Center;
            else if (word == "right")
                h_align_ = HAlign::Right;
            else if (word == "top")
                v_align_ = VAlign::Top;
            else if (word == "middle")
                v_align_ = VAlign::Middle;
            else if (word == "bottom")
                v_align_ = VAlign::Bottom;
            else
                fields.Fail("align", "not left, center, right, top, middle or bottom");
        }
    }
    fields.Read("rich", rich_);
    fields.Read("wrap", wrap_);
    fields.Read("shrink", shrink_);
    fields.Read("min-size", min_size_);
    fields.Read("outline", outline_);
    fields.Read("outline-width", outline_width_);
    fields.Read("line-spacing", line_spacing_);
    Changed();
}

void Text::CopyState(const Component& source) {
    Visual::CopyState(source);
    const auto& text = static_cast<const Text&>(source);
    text_ = text.text_;
    font_size_ = text.font_size_;
    min_size_ = text.min_size_;
    h_align_ = text.h_align_;
    v_align_ = text.v_align_;
    rich_ = text.rich_;
    wrap_ = text.wrap_;
    shrink_ = text.shrink_;
    outline_ = text.outline_;
    outline_width_ = text.outline_width_;
    line_spacing_ = text.line_spacing_;
    typeface_ = text.typeface_;
    // The layout isn't copied, because it depends on the node's own size; the copy builds its own
    // when first needed.
    Changed();
}

void Text::SetTypeface(text::Typeface* typeface) {
    if (typeface_ == typeface) return;
    typeface_ = typeface;
    Changed();
}

text::Typeface* Text::Face() const {
    return typeface_ ? typeface_ : text::Typeface::Game();
}

// Lays out the parsed text at a given size. Without wrapping, or with no positive width, lines
// have unlimited length. With no typeface at all the result is empty, which Draw takes as nothing
// to draw.
text::Layout Text::LayOut(float font_size, float width) const {
    text::Typeface* typeface = Face();
    if (!typeface) return {};
    return text::LayOut(styled_, *typeface,
                        {.font_size = font_size,
                         .wrap_width = wrap_ && width > 0 ? width : std::numeric_limits<float>::infinity(),
                         .line_spacing = line_spacing_,
                         .align = AlignShare(h_align_),
                         .box_width = width});
}

const text::Layout& Text::Refreshed() const {
    if (!layout_stale_) return layout_;
    layout_stale_ = false;
    styled_ = text::Parse(text_, rich_, static_cast<float>(font_size_));
    const Vec2 box = GetNode().Size();
    const auto fits = [&](const text::Layout& layout) {
        return layout.size.y <= box.y + kFitSlack && layout.size.x <= box.x + kFitSlack;
    };
    fitted_size_ = static_cast<float>(font_size_);
    layout_ = LayOut(fitted_size_, box.x);
    if (shrink_ && !fits(layout_) && min_size_ < font_size_) {
        // The largest whole size that fits, or the least allowed.
        int low = min_size_;
        // The full size has just failed, so the search starts one below it.
        int high = font_size_ - 1;
        while (low < high) {
            // Rounds up, or low = 15 and high = 16 would try 15 for ever. From 10 to 19 with 16
            // the largest that fits: 15 fits, 17 doesn't, 16 does. The search relies on every size
            // below a fitting one fitting too.
            const int middle = (low + high + 1) / 2;
            if (fits(LayOut(static_cast<float>(middle), box.x))) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        // If no size fits, this is the least allowed and the text overflows its box.
        fitted_size_ = static_cast<float>(low);
        layout_ = LayOut(fitted_size_, box.x);
    }
    return layout_;
}

// Measures at the full font size, whatever shrinking would do. The stale flag stays set after the
// parse, because the layout for the node's own box is still to be made.
Vec2 Text::PreferredSize(float width) const {
    if (layout_stale_) styled_ = text::Parse(text_, rich_, static_cast<float>(font_size_));
    const text::Layout layout = LayOut(static_cast<float>(font_size_), wrap_ ? width : 0);
    // The parse is the same one the next layout needs.
    return layout.size;
}

Vec2 Text::RenderedSize() const {
    return Refreshed().size;
}

void Text::Draw(DrawList& list) const {
    const text::Layout& layout = Refreshed();
    text::Typeface* typeface = Face();
    if (!typeface || layout.glyphs.empty()) return;

    const Rect rect = GetNode().LocalRect();
    float top = rect.max.y;
    // The y axis points up and lines run down from the top. For a box from -50 to 50 and a text 40
    // high, the top lies at 20 when centred and at -10 when at the bottom. Text taller than its
    // box spills out evenly at both ends when centred.
    if (v_align_ == VAlign::Middle) top = rect.Center().y + layout.size.y / 2;
    if (v_align_ == VAlign::Bottom) top = rect.min.y + layout.size.y;
    // Starts at the left edge for every alignment, since the horizontal one was already given to
    // the layout.
    const Vec2 origin{rect.min.x, top};
    const float density = list.Density();
    const Color base = GetColor();

    const auto pass = [&](bool outline) {
        for (const text::Placed& glyph : layout.glyphs) {
            // Glyphs are rastered at whole pixel sizes: 15 units at a density of 1.5 make 22.5,
            // rounded to 23, so a pixel is 15 / 23 units wide rather than 1 / 1.5. At least 1
            // keeps the next division valid.
            const int pixels = std::max(1, static_cast<int>(std::lround(glyph.size * density)));
            // Exactly the density that the raster was made at, so that a texel meets a pixel.
            const float units_per_pixel = glyph.size / static_cast<float>(pixels);
            // The outline is grown in whole pixels of that same raster, and by at least one, so a
            // thin outline doesn't vanish at low density.
            const int grow = outline ? std::max(1, static_cast<int>(std::lround(outline_width_ / units_per_pixel))) : 0;
            const GlyphImage* image =
                list.Glyphs().Find(*typeface, glyph.styled->code, pixels, glyph.styled->bold, grow);
            if (!image) continue;
            // The pen's y grows downwards and is negated, while the image's top is measured
            // upwards. Both image offsets are in pixels and are scaled to units. The result is the
            // quad's top left corner.
            const Vec2 corner = origin + Vec2{glyph.pen.x + static_cast<float>(image->left) * units_per_pixel,
                                              -glyph.pen.y + static_cast<float>(image->top) * units_per_pixel};
            const Rect area{{corner.x, corner.y - static_cast<float>(image->height) * units_per_pixel},
                            {corner.x + static_cast<float>(image->width) * units_per_pixel, corner.y}};
            // The outline fades with the text: an outline alpha of 0.5 on a text at 0.5 draws at
            // 0.25.
            Color color = outline_.WithAlpha(outline_.a * base.a);
            // A glyph coloured by its own style replaces the text's colour but still takes its
            // alpha, so the whole text fades together.
            if (!outline)
                color = glyph.styled->tinted ? glyph.styled->color.WithAlpha(glyph.styled->color.a * base.a) : base;
            list.TexturedQuad(image->texture, area, image->texels, color, true);
        }
    };
    // All outlines first, so that none covers a neighbour's face.
    if (outline_.a > 0 && outline_width_ > 0) pass(true);
    pass(false);
}

}  // namespace engine
