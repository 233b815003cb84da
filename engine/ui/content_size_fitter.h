#pragma once

#include <string>

#include "engine/ui/layout_queue.h"

namespace engine {

class Text;

/// Gives its node the size that its content asks for: that of a layout group on the node, or else of its Text.
/// `<ContentSizeFitter horizontal="preferred" vertical="none"/>`. Like the layout groups it works only when something
/// changed: its children, or the words or size of its text.
class ContentSizeFitter final : public Component, public LayoutClient {
public:
    enum class Fit { None, Preferred };

    void SetFit(Fit horizontal, Fit vertical);
    void RunLayout() override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void OnEnable() override;
    void OnChildrenChanged() override;
    void OnRectChanged() override;
    /// A text says nothing when its words change, so the fitter looks, and works only when they did.
    void Update() override;

private:
    void Invalidate();

    Fit horizontal_ = Fit::None;
    Fit vertical_ = Fit::None;
    Handle<Text> text_;
    std::string fitted_text_;
    int fitted_font_size_ = 0;
    bool resizing_ = false;
};

}  // namespace engine
