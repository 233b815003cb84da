#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

/// What the player does, as the window or a test reports it. Points are in design units with the origin in the lower
/// left corner. Every call runs the handlers it reaches at once, on the main thread, between two frames.
namespace engine::input {

/// The mouse is pointer 0; touches count from 1.
void PointerDown(int pointer, Vec2 point);
void PointerMove(int pointer, Vec2 point);
void PointerUp(int pointer, Vec2 point);
/// Where the first touch that is down lies, or else the mouse.
Vec2 PointerPosition();
/// Where the mouse was last.
Vec2 MousePosition();
/// Where the first touch that is down lies; none while no finger touches.
std::optional<Vec2> TouchPosition();
/// A pointer that leaves the window, or a touch that the system takes away: no click follows.
void PointerCancel(int pointer);
/// Positive `delta.y` scrolls up, one unit a notch.
void Wheel(Vec2 point, Vec2 delta);

enum class Key { Back, Enter, Tab, Backspace, Delete, Left, Right, Home, End, Up, Down, Copy, Paste, Cut, SelectAll };
void KeyDown(Key key);
void KeyUp(Key key);
/// Whether the back key (Escape) is held now.
bool BackHeld();

/// Text typed or committed by the input method, UTF-8.
void TextInput(std::string_view text);
/// What the input method is composing, not yet committed; empty when it has ended.
void TextEditing(std::string_view composition, int cursor);

/// Whether a text field has the keyboard, so that the window should let the input method run.
bool TextFieldFocused();
/// Where the focused field's caret is on the screen, for placing the input method's window.
Rect TextFieldRect();

}  // namespace engine::input
