#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/input/focus.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// A line of text that the player types, with a caret, a selection, the input method's composition shown
/// underlined, and the clipboard. In a template:
/// `<InputField text="Text" placeholder="Placeholder" caret="Text/Caret" selection="Text/Selection"
/// underline="Text/Underline" kind="integer" password="false" limit="12" value=""/>`, and the attributes of
/// Selectable. The caret, selection and underline are children of the text's node; the field places them along it,
/// and shows each only while it applies. The text is left aligned, and moves left when the caret would leave it.
class InputField final : public Selectable, public KeyboardTarget {
public:
    /// What may be typed. Integers may begin with a minus; decimals may have one point as well.
    enum class Kind { Standard, Integer, Decimal, Alphanumeric };

    /// What the template names: the text, and nodes below the text's own.
    struct Parts {
        Text* text = nullptr;
        Text* placeholder = nullptr;
        Node* caret = nullptr;
        Node* selection = nullptr;
        Node* underline = nullptr;
    };
    void SetParts(const Parts& parts);

    /// UTF-8.
    std::string GetText() const;
    /// Keeps what the kind and the limit allow, puts the caret at the end, and tells `on_value_changed` of a change.
    void SetText(std::string_view text) { Replace(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

    Kind GetKind() const { return kind_; }
    void SetKind(Kind kind) { kind_ = kind; }
    /// Shows a star for every character, and keeps the text off the clipboard.
    bool Password() const { return password_; }
    void SetPassword(bool password);
    /// The most characters the text holds; 0 for no limit.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit) { limit_ = limit; }

    /// What shows while the field is empty: its words can be set through it. Null when the template has none.
    Text* PlaceholderText() const { return placeholder_.Get(); }

    bool Focused() const { return focused_; }
    /// Takes the keyboard, with the caret at the end.
    void Focus();
    /// In characters: the caret, and the other end of the selection, which is the caret's when nothing is selected.
    int Caret() const { return caret_; }
    int SelectionAnchor() const { return anchor_; }
    void Select(int anchor, int caret);

    /// Raised with the whole text after each change.
    Event<const std::string&> on_value_changed;
    /// Raised with the whole text when the field gives up the keyboard: by Enter, the back key, or a press elsewhere.
    Event<const std::string&> on_end_edit;

    void OnPointerDown(const PointerEvent& event) override;
    bool OnKeyDown(input::Key key) override;
    void OnTextInput(std::string_view text) override;
    void OnTextEditing(std::string_view composition, int cursor) override;
    Rect CaretRect() const override;
    void OnFocusChanged(bool focused) override;

protected:
    void Configure(const Fields& fields) override;
    void CopyState(const Component& source) override;
    void Awake() override;
    void OnDisable() override;
    bool Selected() const override { return focused_; }
    /// Blinks the caret while it has the focus.
    void Update() override;

private:
    void PrepareText();
    void Replace(std::string_view text, bool notify);
    /// Puts `typed` in place of the selection, as much of it as the kind and the limit let in.
    void Insert(std::u32string_view typed);
    void EraseSelection();
    bool HasSelection() const { return anchor_ != caret_; }
    std::u32string SelectedChars() const;
    void Changed();
    /// Shows the text, the placeholder, the caret, the selection and the underline as they now are.
    void ShowText();
    /// How far from the text's left edge the shown text's first `count` characters reach. It measures with the text
    /// itself, so the shown words must be put back afterwards.
    float Advance(const std::u32string& shown, int count);
    /// The character boundary nearest to a point on the screen.
    int CaretAt(Vec2 point);
    std::u32string Shown() const;

    Handle<Text> text_;
    Handle<Text> placeholder_;
    Handle<Node> caret_node_;
    Handle<Node> selection_node_;
    Handle<Node> underline_node_;

    std::u32string chars_;
    std::u32string composition_;
    /// Where the input method's own cursor stands in the composition.
    int composition_cursor_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    Kind kind_ = Kind::Standard;
    bool password_ = false;
    int limit_ = 0;
    bool focused_ = false;
    std::string initial_;
    /// The text's place when the caret is at its start, and how far it has moved left since.
    float text_left_ = 0;
    float shift_ = 0;
    double blink_started_ = 0;
};

}  // namespace engine
