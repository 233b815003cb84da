#pragma once

namespace engine::text {

/// A character that shows nothing of its own or changes how the text around it is shown: a control, a formatting
/// character or a line or paragraph separator.
bool IsUnseen(char32_t code);
/// One of the 66 code points that Unicode keeps for a program's own use, never for text.
bool IsNoncharacter(char32_t code);
/// Whether the character shows something by itself. Spaces of every width do not, nor marks, which sit on the letter
/// before them, nor what Unicode lets a renderer leave out unseen, such as the Hangul fillers, nor the unseen ones.
bool ShowsAlone(char32_t code);

}  // namespace engine::text
