#pragma once

#include <string>
#include <string_view>

#include "engine/render/visual.h"
#include "engine/text/layout.h"

namespace engine {

/// A text in the game's typeface, or in another one chosen by code, broken into lines to fit its rectangle (between any
/// two Chinese characters, at spaces between Latin words). Invalid UTF-8 shows as U+FFFD. Rich texts take
/// `<color=#ff0000>…</color>`,
/// `<color=red>`, `<size=24>…</size>` and `<b>`; a plain one shows the tags as they are. In a template:
/// `<Text text="确定" size="28" align="center middle" rich="true" outline="#000000" outline-width="1.5" shrink="true"
/// min-size="10" wrap="true" line-spacing="1"/>`.
class Text : public Visual {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    /// In design units.
    int FontSize() const { return font_size_; }
    void SetFontSize(int size);
    void SetAlignment(HAlign horizontal, VAlign vertical);
    HAlign GetHAlign() const { return h_align_; }
    VAlign GetVAlign() const { return v_align_; }
    bool Rich() const { return rich_; }
    void SetRich(bool rich);
    /// Breaks lines at the rectangle's width; otherwise only at line breaks.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    /// Shrinks the size, down to `min`, until the text fits its rectangle.
    void SetShrinkToFit(bool shrink, int min_size = 10);
    /// An outline of this colour around each glyph; alpha 0 for none.
    void SetOutline(Color color, float width = 1.5F);
    /// A share of the font size between the lines; 1 by default.
    void SetLineSpacing(float spacing);
    /// The typeface to draw in; null, as at first, for the game's own.
    void SetTypeface(text::Typeface* typeface);
    text::Typeface* GetTypeface() const { return typeface_; }

    /// The size that the whole text needs at its font size: at most `width` wide when wrapping, unbounded otherwise.
    Vec2 PreferredSize(float width) const;
    /// The size the text takes in its present rectangle, after wrapping and shrinking.
    Vec2 RenderedSize() const;

    void Draw(DrawList& list) const override;
    bool DependsOnDensity() const override { return true; }

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnRectChanged() override;

private:
    /// Lays the text out anew if anything that it depends on has changed.
    const text::Layout& Refreshed() const;
    text::Layout LayOut(float font_size, float width) const;
    void Changed();
    /// The chosen typeface, or the game's; null while there is none.
    text::Typeface* Face() const;

    std::string text_;
    int font_size_ = 24;
    int min_size_ = 10;
    HAlign h_align_ = HAlign::Left;
    VAlign v_align_ = VAlign::Top;
    bool rich_ = true;
    bool wrap_ = true;
    bool shrink_ = false;
    Color outline_{0, 0, 0, 0};
    float outline_width_ = 1.5F;
    float line_spacing_ = 1;
    text::Typeface* typeface_ = nullptr;

    mutable std::vector<text::Styled> styled_;
    mutable text::Layout layout_;
    /// The font size after shrinking.
    mutable float fitted_size_ = 0;
    mutable bool layout_stale_ = true;
};

}  // namespace engine
