/*
 * Writes a JSON value as compact ASCII text and logs why a text could not be decoded. JsonText
 * starts with an empty string, and Append adds to it, calling itself for the elements of arrays
 * and the members of objects. Strings and member names share AppendString, so both are escaped
 * alike; doubles go through DoubleText.
 */
#include "foundation/json/json_text.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "foundation/text/characters.h"

namespace UtilsExtend {
namespace {

constexpr int kSignificantDigits = 15;
/// Below this decimal exponent, and from kSignificantDigits on, a double is written with an exponent.
constexpr int kLeastPlainExponent = -5;
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kLastPrintable = 0x7E;
constexpr char32_t kFirstAstral = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;

// Turns "2.500" into "2.5" and "2.000" into "2". Without a point the zeros belong to the number
// itself, as in "100", and have to stay.
std::string WithoutTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos) return digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

std::string DoubleText(double value) {
    // Not-a-number and the infinities have no JSON form.
    if (!std::isfinite(value)) return "null";
    // The exponent is taken from the rounded text rather than from the value, so a number that
    // rounds up to the next power of ten is already counted there.
    const std::string scientific = fmt::format("{:.{}E}", value, kSignificantDigits - 1);
    const size_t mark = scientific.find('E');
    const int exponent = std::atoi(scientific.c_str() + mark + 1);
    if (exponent < kLeastPlainExponent || exponent >= kSignificantDigits) {
        return fmt::format("{}E{}{:02}", WithoutTrailingZeros(scientific.substr(0, mark)), exponent < 0 ? '-' : '+',
                           std::abs(exponent));
    }
    // The decimals shrink as the exponent grows, which keeps 15 significant digits. For 0.1 + 0.2
    // the exponent is -1, so 15 decimals are written, and "0.300000000000000" becomes "0.3". An
    // exponent of 14 leaves no decimals.
    std::string plain = WithoutTrailingZeros(fmt::format("{:.{}f}", value, kSignificantDigits - 1 - exponent));
    return plain.find('.') == std::string::npos ? plain + ".0" : plain;
}

void AppendCodeUnit(std::string& out, char32_t unit) {
    out += fmt::format("\\u{:04X}", static_cast<uint32_t>(unit));
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const Character& character : Characters(text)) {
        switch (const char32_t code = character.code) {
            case U'"': out += "\\\""; break;
            case U'\\': out += "\\\\"; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            case U'\t': out += "\\t"; break;
            case U'\f': out += "\\f"; break;
            case U'\b': out += "\\b"; break;
            default:
                if (code >= kFirstPrintable && code <= kLastPrintable) {
                    out += static_cast<char>(code);
                } else if (code < kFirstAstral) {
                    AppendCodeUnit(out, code);
                } else {
                    // A code above 0xFFFF does not fit four hex digits and is split into a
                    // surrogate pair. For 0x1F600 `above` is 0xF600: its upper bits, 0x3D, give
                    // D83D and its lower ten bits, 0x200, give DE00.
                    const char32_t above = code - kFirstAstral;
                    AppendCodeUnit(out, kHighSurrogate + (above >> kSurrogateBits));
                    AppendCodeUnit(out, kLowSurrogate + (above & ((1U << kSurrogateBits) - 1)));
                }
        }
    }
    out += '"';
}

void Append(std::string& out, const Json& value) {
    using Kind = Json::value_t;
    switch (value.type()) {
        case Kind::null:
        case Kind::binary:
        case Kind::discarded: out += "null"; break;
        case Kind::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case Kind::number_integer: out += std::to_string(value.get<int64_t>()); break;
        // Kept apart from the signed case, because values above the int64_t maximum would not
        // survive being read as int64_t.
        case Kind::number_unsigned: out += std::to_string(value.get<uint64_t>()); break;
        case Kind::number_float: out += DoubleText(value.get<double>()); break;
        case Kind::string: AppendString(out, value.get_ref<const std::string&>()); break;
        case Kind::array: {
            out += '[';
            const char* separator = "";
            for (const auto& element : value) {
                // The exchange yields the empty text for the first element and "," for each later
                // one, so no comma trails.
                out += std::exchange(separator, ",");
                Append(out, element);
            }
            out += ']';
            break;
        }
        case Kind::object: {
            out += '{';
            const char* separator = "";
            for (const auto& [name, member] : value.items()) {
                out += std::exchange(separator, ",");
                AppendString(out, name);
                out += ':';
                Append(out, member);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string JsonText(const Json& value) {
    std::string text;
    Append(text, value);
    return text;
}

// For a syntax error only the byte position is logged; other exceptions are logged with their own
// message.
void LogDecodeFailure(const std::type_info& type, const std::exception& error) {
    // A syntax error's message quotes the text it stopped at.
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        return engine::log::Error("Cannot read {} from JSON: not JSON, at byte {}", type.name(), syntax->byte);
    }
    engine::log::Error("Cannot read {} from JSON: {}", type.name(), error.what());
}

}  // namespace UtilsExtend
