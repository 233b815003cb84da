/*
 * Edits one line of text held as whole code points, so that the caret and selection are plain
 * indexes; UTF-8 is decoded on the way in and encoded on the way out. Keys, committed text, pastes
 * and SetText all put characters in through Insert, which applies the kind and the limit. The
 * input method's composition is kept apart from the text and joined to it only for showing. After
 * a change of state ShowText measures the line, scrolls it and places the caret, selection and
 * underline, while Update only blinks the caret.
 */
#include "engine/ui/input_field.h"

#include <utf8proc.h>

#include <cmath>
#include <limits>

#include "engine/platform/app.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

const ComponentType<InputField> kType("InputField");

/// What a password shows for each of its characters.
constexpr char32_t kMask = U'*';
/// The caret shows for the first half of each such period, in seconds.
constexpr double kBlinkSeconds = 1;

std::u32string Decode(std::string_view text) {
    std::u32string chars;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t code = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes, left, &code);
        // A byte that begins no valid sequence becomes one replacement character and is stepped
        // over alone, so the loop moves on and the valid text after it survives.
        if (length <= 0) {
            code = 0xFFFD;
            length = 1;
        }
        chars.push_back(static_cast<char32_t>(code));
        bytes += length;
        left -= length;
    }
    return chars;
}

std::string Encode(std::u32string_view chars) {
    std::string text;
    for (const char32_t code : chars) {
        // A code point takes at most four bytes in UTF-8.
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes);
        text.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    }
    return text;
}

bool IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

/// Whether `code` may stand at `at` in `chars`.
bool Allowed(InputField::Kind kind, char32_t code, int at, const std::u32string& chars) {
    // Control characters are refused for every kind, Standard included.
    if (code < 0x20 || code == 0x7F) return false;
    // A minus goes only at the very start, and only if none stands there yet: typed at 0 in "-5"
    // it is refused.
    const bool leading_minus = code == U'-' && at == 0 && !chars.starts_with(U'-');
    switch (kind) {
        case InputField::Kind::Standard: return true;
        case InputField::Kind::Integer: return IsDigit(code) || leading_minus;
        case InputField::Kind::Decimal:
            return IsDigit(code) || leading_minus || (code == U'.' && chars.find(U'.') == std::u32string::npos);
        case InputField::Kind::Alphanumeric:
            return IsDigit(code) || (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z');
    }
    return false;
}

/// Gives the node the place along its parent from `x` to `x + width`, keeping its vertical place.
void PlaceAlong(Node& node, float x, float width) {
    Placement placement = node.GetPlacement();
    // With both anchors and the pivot on the left, x counts from the parent's left edge and
    // size_delta.x is the width itself.
    placement.anchor_min.x = placement.anchor_max.x = 0;
    placement.pivot.x = 0;
    placement.anchored_position.x = x;
    placement.size_delta.x = width;
    node.SetPlacement(placement);
}

}  // namespace

void InputField::SetParts(const Parts& parts) {
    text_ = parts.text;
    placeholder_ = parts.placeholder;
    caret_node_ = parts.caret;
    selection_node_ = parts.selection;
    underline_node_ = parts.underline;
    // PrepareText comes first: ShowText scrolls relative to the resting place that it records.
    PrepareText();
    ShowText();
}

std::string InputField::GetText() const {
    return Encode(chars_);
}

void InputField::SetPassword(bool password) {
    password_ = password;
    ShowText();
}

void InputField::Focus() {
    input::SetFocus(this);
}

void InputField::Select(int anchor, int caret) {
    const auto size = static_cast<int>(chars_.size());
    // The anchor may lie on either side of the caret, so users of the selection take the smaller
    // and larger of the two. Select(5, 2) covers characters 2 to 4.
    anchor_ = std::clamp(anchor, 0, size);
    caret_ = std::clamp(caret, 0, size);
    ShowText();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (!TakesInput()) return;
    if (!focused_) Focus();
    // Focus only asks; focused_ is set in OnFocusChanged, so it tells whether the keyboard really
    // came.
    if (!focused_) return;
    // Set after the focus, because gaining it puts the caret at the end.
    caret_ = anchor_ = CaretAt(event.position);
    blink_started_ = Time().game_seconds;
    ShowText();
}

bool InputField::OnKeyDown(input::Key key) {
    using input::Key;
    // While the input method composes, the keys are its own.
    if (!composition_.empty() && key != Key::Back) return true;
    const auto size = static_cast<int>(chars_.size());
    // Compared afterwards, so keys that leave the text alone raise no event.
    const std::string before = GetText();
    switch (key) {
        case Key::Back:
        // Leaves before the code below, since the key changes no text.
        case Key::Enter: input::SetFocus(nullptr); return true;
        case Key::Backspace:
            // With nothing selected, the character before the caret is selected first, so one
            // erase serves both cases. At the start the selection stays empty and nothing goes.
            if (!HasSelection() && caret_ > 0) anchor_ = caret_ - 1;
            EraseSelection();
            break;
        case Key::Delete:
            if (!HasSelection() && caret_ < size) anchor_ = caret_ + 1;
            EraseSelection();
            break;
        // With a selection, Left and Right drop it and go to its near end instead of moving one
        // on: from 2 to 5, Left gives 2 and Right gives 5.
        case Key::Left: caret_ = anchor_ = HasSelection() ? std::min(anchor_, caret_) : std::max(0, caret_ - 1); break;
        case Key::Right:
            caret_ = anchor_ = HasSelection() ? std::max(anchor_, caret_) : std::min(size, caret_ + 1);
            break;
        case Key::Home: caret_ = anchor_ = 0; break;
        case Key::End: caret_ = anchor_ = size; break;
        case Key::SelectAll:
            anchor_ = 0;
            caret_ = size;
            break;
        case Key::Copy:
        case Key::Cut:
            // Leaves before the erase too, so Cut on a password removes nothing.
            if (password_ || !HasSelection()) break;
            app::SetClipboard(Encode(SelectedChars()));
            if (key == Key::Cut) EraseSelection();
            break;
        case Key::Paste: Insert(Decode(app::Clipboard())); break;
        case Key::Tab:
        case Key::Up:
        // Reported as not handled, so the caller may use these keys.
        case Key::Down: return false;
    }
    blink_started_ = Time().game_seconds;
    // Listeners run before ShowText, so text that they set in turn is what gets shown.
    if (GetText() != before) Changed();
    ShowText();
    return true;
}

void InputField::OnTextInput(std::string_view text) {
    // The committed text replaces the composition; left in place, both would show.
    composition_.clear();
    const std::string before = GetText();
    Insert(Decode(text));
    blink_started_ = Time().game_seconds;
    if (GetText() != before) Changed();
    ShowText();
}

void InputField::OnTextEditing(std::string_view composition, int cursor) {
    composition_ = Decode(composition);
    // An index into the composition, later used to measure up to the cursor, so it must stay
    // within it.
    composition_cursor_ = std::clamp(cursor, 0, static_cast<int>(composition_.size()));
    // What the input method composes will take the selection's place.
    if (!composition_.empty() && HasSelection()) {
        EraseSelection();
        // The selected characters are gone from the text now, even if nothing is committed later.
        Changed();
    }
    ShowText();
}

Rect InputField::CaretRect() const {
    const Node* caret = caret_node_.Get();
    return caret ? caret->WorldBounds() : GetNode().WorldBounds();
}

void InputField::OnFocusChanged(bool focused) {
    // A repeated call does nothing, so on_end_edit is raised once for each loss of the focus.
    if (focused_ == focused) return;
    focused_ = focused;
    // An uncommitted composition is dropped, not added to the text.
    composition_.clear();
    if (focused) {
        caret_ = anchor_ = static_cast<int>(chars_.size());
        blink_started_ = Time().game_seconds;
        // Selected() answers with focused_, so the flag must be set before this.
        Selectable::Refresh();
        ShowText();
        return;
    }
    anchor_ = caret_;
    Selectable::Refresh();
    ShowText();
    // Raised last, once the field's own state has settled, so a listener may change the text or
    // take the focus again.
    on_end_edit(GetText());
}

void InputField::Configure(const Fields& fields) {
    Selectable::Configure(fields);
    fields.Read("text", text_);
    fields.Read("placeholder", placeholder_);
    fields.Read("caret", caret_node_);
    fields.Read("selection", selection_node_);
    fields.Read("underline", underline_node_);
    fields.Read("kind", kind_,
                {{"standard", Kind::Standard},
                 {"integer", Kind::Integer},
                 {"decimal", Kind::Decimal},
                 {"alphanumeric", Kind::Alphanumeric}});
    fields.Read("password", password_);
    fields.Read("limit", limit_);
    // Read after the kind and the limit, which Insert applies: in a new integer field with limit
    // 2, "1a23" becomes "12". No change event is raised here.
    if (fields.Has("value")) {
        chars_.clear();
        caret_ = 0;
        Insert(Decode(fields.Get<std::string>("value")));
    }
}

void InputField::CopyState(const Component& source) {
    Selectable::CopyState(source);
    const auto& other = static_cast<const InputField&>(source);
    chars_ = other.chars_;
    // The copy starts with its caret at the end and nothing selected; focus and composition are
    // not taken over.
    caret_ = anchor_ = static_cast<int>(chars_.size());
    kind_ = other.kind_;
    password_ = other.password_;
    limit_ = other.limit_;
}

void InputField::Awake() {
    Selectable::Awake();
    PrepareText();
    ShowText();
}

void InputField::PrepareText() {
    Text* text = text_.Get();
    if (!text) return;
    // What the player types shows as typed, on one line.
    text->SetRich(false);
    text->SetWrap(false);
    // The unscrolled place, from which ShowText subtracts the scroll; the two are therefore set
    // together.
    text_left_ = text->GetNode().AnchoredPosition().x;
    shift_ = 0;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // The dispatch forgets a field that went away without telling it.
    if (focused_) OnFocusChanged(false);
}

void InputField::Update() {
    Node* caret = caret_node_.Get();
    // The caret blinks only when it alone marks the place. Otherwise it stays as ShowText left it.
    if (!focused_ || !caret || HasSelection() || !composition_.empty()) return;
    // After an edit at 10.0 seconds the caret is lit at 10.3 and dark at 10.7. Each edit restarts
    // the period, so the caret shows while the player types.
    const bool lit = std::fmod(Time().game_seconds - blink_started_, kBlinkSeconds) < kBlinkSeconds / 2;
    if (caret->ActiveSelf() != lit) caret->SetActive(lit);
}

void InputField::Replace(std::string_view text, bool notify) {
    const std::string before = GetText();
    chars_.clear();
    composition_.clear();
    caret_ = anchor_ = 0;
    Insert(Decode(text));
    // Compares what was kept, not what was given: "12x" set on an integer field that holds "12"
    // raises nothing.
    if (notify && GetText() != before) on_value_changed(GetText());
    ShowText();
}

// Raises no event and shows nothing itself; callers compare the text and call ShowText. The caret
// ends after the last character let in.
void InputField::Insert(std::u32string_view typed) {
    // Goes first, so that a full field has room again when typing over a selection.
    EraseSelection();
    for (const char32_t code : typed) {
        // A field holds one line: a paste stops at its first line break.
        if (code == U'\n' || code == U'\r') break;
        if (limit_ > 0 && std::ssize(chars_) >= limit_) break;
        // Refused characters are skipped and the rest go on. Each is judged against the text so
        // far, so "1.2.3" in an empty decimal field becomes "1.23".
        if (!Allowed(kind_, code, caret_, chars_)) continue;
        chars_.insert(chars_.begin() + caret_, code);
        ++caret_;
    }
    anchor_ = caret_;
}

// With nothing selected this erases nothing and leaves the caret where it is.
void InputField::EraseSelection() {
    const int from = std::min(anchor_, caret_);
    const int to = std::max(anchor_, caret_);
    chars_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    caret_ = anchor_ = from;
}

std::u32string InputField::SelectedChars() const {
    const int from = std::min(anchor_, caret_);
    return chars_.substr(static_cast<size_t>(from), static_cast<size_t>(std::abs(caret_ - anchor_)));
}

void InputField::Changed() {
    on_value_changed(GetText());
}

std::u32string InputField::Shown() const {
    std::u32string shown = password_ ? std::u32string(chars_.size(), kMask) : chars_;
    // Goes in at the caret: "abc" with the caret at 2 and "xy" composed shows "abxyc". Indexes up
    // to the caret mean the same in both strings; later ones shift by the composition's length.
    shown.insert(static_cast<size_t>(caret_), composition_);
    return shown;
}

float InputField::Advance(const std::u32string& shown, int count) {
    Text* text = text_.Get();
    if (!text || count <= 0) return 0;
    text->SetText(Encode(std::u32string_view(shown).substr(0, static_cast<size_t>(count))));
    // Unlimited width, so that the measure does not depend on the line's present size.
    return text->PreferredSize(std::numeric_limits<float>::infinity()).x;
}

int InputField::CaretAt(Vec2 point) {
    Text* text = text_.Get();
    if (!text) return static_cast<int>(chars_.size());
    const Node& node = text->GetNode();
    // Measured from the left edge of the text's node, which itself moves when the line scrolls, so
    // shift_ needs no correction here.
    const float x = node.WorldToLocal(point).x - node.LocalRect().min.x;
    const std::u32string shown = Shown();
    int nearest = 0;
    float distance = std::abs(x);
    float previous = 0;
    for (int count = 1; count <= std::ssize(chars_); ++count) {
        // With characters 10 wide and x at 14, the distances are 14, 4 and 6, so the caret goes
        // after the first.
        const float reach = Advance(shown, count);
        // Past the middle of a character the caret goes after it.
        if (std::abs(x - reach) < distance) {
            distance = std::abs(x - reach);
            nearest = count;
        }
        // Once two boundaries in a row lie past the point, later ones are only farther away.
        if (reach > x && previous > x) break;
        previous = reach;
    }
    text->SetText(Encode(shown));
    return nearest;
}

void InputField::ShowText() {
    Text* text = text_.Get();
    if (!text) return;
    const std::u32string shown = Shown();
    // While composing, the caret is drawn at the input method's cursor inside the composition;
    // caret_ itself stays at its start.
    const int caret = caret_ + (composition_.empty() ? 0 : composition_cursor_);
    const float caret_x = Advance(shown, caret);
    const float from_x = Advance(shown, std::min(anchor_, caret_));
    const float to_x = Advance(shown, std::max(anchor_, caret_));
    const float composing_x = Advance(shown, caret_);
    const float composed_x = Advance(shown, caret_ + static_cast<int>(composition_.size()));
    const float whole = Advance(shown, static_cast<int>(shown.size()));
    // All measuring is done by now; each Advance left only a part of the line in the text.
    text->SetText(Encode(shown));

    // Keep the caret within the text's rectangle, and no more of it moved out on the left than need be.
    Node& line = text->GetNode();
    const float width = line.Size().x;
    // With a width of 100, a caret at 130 gives a shift of 30. Moving it back to 20 lowers the
    // shift to 20.
    if (caret_x - shift_ > width) shift_ = caret_x - width;
    if (caret_x < shift_) shift_ = caret_x;
    // Text that got shorter slides back: 90 wide in 100 allows no shift at all.
    shift_ = std::clamp(shift_, 0.0F, std::max(0.0F, whole - width));
    if (line.AnchoredPosition().x != text_left_ - shift_) {
        line.SetAnchoredPosition({text_left_ - shift_, line.AnchoredPosition().y});
    }

    if (Text* placeholder = placeholder_.Get()) {
        placeholder->GetNode().SetActive(chars_.empty() && composition_.empty());
    }
    if (Node* node = caret_node_.Get()) {
        const bool shown_caret = focused_ && !HasSelection();
        // The caret keeps its own width; only its place changes.
        PlaceAlong(*node, caret_x, node->GetPlacement().size_delta.x);
        if (node->ActiveSelf() != shown_caret) node->SetActive(shown_caret);
    }
    if (Node* node = selection_node_.Get()) {
        PlaceAlong(*node, from_x, to_x - from_x);
        node->SetActive(focused_ && HasSelection());
    }
    if (Node* node = underline_node_.Get()) {
        // Spans just the composed characters, which begin at caret_.
        PlaceAlong(*node, composing_x, composed_x - composing_x);
        node->SetActive(!composition_.empty());
    }
}

}  // namespace engine
