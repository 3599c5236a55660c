// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Force-included in the browser build only (scripts/web.sh): the standard
// library that comes with Debian's emscripten lacks std::bit_cast and the
// floating-point std::to_chars. These fill in exactly what the desktop's
// library gives: printf's conversions are correctly rounded, as to_chars's
// precision forms are specified to be, and the shortest form is as
// host/web/shortest_scientific.h makes it.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

#include "host/web/shortest_scientific.h"

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace astralux_compat {

inline to_chars_result printed(char* first, char* last, int n) {
    if (n < 0 || n >= last - first) return {last, errc::value_too_large};
    return {first + n, errc{}};
}

inline to_chars_result withPrecision(char* first, char* last, double value, chars_format format, int precision) {
    const char* conversion = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    return printed(first, last, snprintf(first, static_cast<size_t>(last - first), conversion, precision, value));
}

template <typename T>
to_chars_result shortestScientific(char* first, char* last, T value) {
    const std::string text = astralux::web::shortestScientific(value);
    if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

}  // namespace astralux_compat

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return astralux_compat::withPrecision(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return astralux_compat::withPrecision(first, last, static_cast<double>(value), format, precision);
}
// The shortest forms: scientific only, the one the suite uses; asked for
// another, they fail rather than differ from the desktop.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    if (format != chars_format::scientific) return {first, errc::invalid_argument};
    return astralux_compat::shortestScientific(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    if (format != chars_format::scientific) return {first, errc::invalid_argument};
    return astralux_compat::shortestScientific(first, last, value);
}

}  // namespace std
