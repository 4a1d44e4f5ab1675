#pragma once
#include <string>

namespace engine {

// Floats as text, the same on every target: level checks hash coordinates written this
// way, so the browser build must produce exactly the desktop's characters.
class FloatText {
public:
    // The shortest decimal that reads back as the same float, written as std::to_chars
    // writes it without a format: fixed or scientific, whichever is shorter, fixed on a
    // tie; "inf", "-inf", "nan", "-0".
    static std::string Shortest(float value);
    // The same characters without floating-point std::to_chars, which the browser build's
    // standard library lacks. Public so that tests hold it against std::to_chars.
    static std::string ShortestWithoutToChars(float value);
    // `value` with `decimals` digits after the point, as printf's %.Nf writes it: for
    // figures in messages, where a reader wants the same width every time.
    static std::string WithDecimals(float value, int decimals);
    // A decimal written by Shortest read back as a double; 0 if the text is not a number.
    static double ParseDouble(const std::string& text);
};

}  // namespace engine
