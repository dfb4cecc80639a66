// Fills in the C++20 library pieces that an older libc++ (the browser
// toolchain's) lacks: std::bit_cast, and std::to_chars / std::from_chars for
// floating point, read and written as the standard asks. The browser build
// includes it ahead of every file; elsewhere it only declares tintrove::compat.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace tintrove::compat {

using std::errc;
using std::from_chars_result;
using std::is_same_v;
using std::string;
using std::to_chars_result;

// Floats go through strtof because reading a double and narrowing it would round twice and could
// land on a neighbouring float.
template <class T> T ParseFloating(const char* text, char** end) {
    if constexpr (is_same_v<T, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// A plain range check takes a negative char as well, which std::isdigit does not allow, and it
// does not depend on the locale.
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `word` must be in lower case, as only the text is folded. The length test comes first so that
// the loop cannot read past `last`.
inline bool StartsWithNoCase(const char* first, const char* last, const char* word) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(last - first) < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        const char c =
            first[i] >= 'A' && first[i] <= 'Z' ? static_cast<char>(first[i] + 32) : first[i];
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The end of the longest prefix that the general format reads (an optional
// minus, digits with an optional point, an optional exponent; or inf,
// infinity, nan, nan(chars)), or `first` when there is none.
inline const char* MatchGeneral(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    // The longer word has to be tried first: "inf" also matches the start of "infinity" and would
    // leave "inity" unread.
    if (StartsWithNoCase(at, last, "infinity")) {
        return at + 8;
    }
    if (StartsWithNoCase(at, last, "inf")) {
        return at + 3;
    }
    if (StartsWithNoCase(at, last, "nan")) {
        const char* end = at + 3;
        if (end != last && *end == '(') {
            const char* close = end + 1;
            while (close != last &&
                   (IsDigit(*close) || *close == '_' || (*close >= 'a' && *close <= 'z') ||
                    (*close >= 'A' && *close <= 'Z'))) {
                ++close;
            }
            // The bracketed part counts only once it is closed, so "nan(ab" matches just its first
            // three characters.
            if (close != last && *close == ')') {
                end = close + 1;
            }
        }
        return end;
    }
    const char* digits = at;
    while (at != last && IsDigit(*at)) {
        ++at;
    }
    // Digits on either side of the point are enough: "5." and ".5" both match, while "." or "-"
    // alone yields `first`, the sign for no number.
    bool any = at != digits;
    if (at != last && *at == '.') {
        const char* fraction = ++at;
        while (at != last && IsDigit(*at)) {
            ++at;
        }
        any = any || at != fraction;
    }
    if (!any) {
        return first;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        const char* exponentDigits = exponent;
        while (exponent != last && IsDigit(*exponent)) {
            ++exponent;
        }
        // An exponent without digits is left out of the match, so "1e+" ends after the "1", while
        // "1e+5" is taken whole.
        if (exponent != exponentDigits) {
            at = exponent;
        }
    }
    return at;
}

// `value` changes only on success. A range error still returns the end of the matched text, so the
// caller can step over the number.
template <class T> from_chars_result FromChars(const char* first, const char* last, T& value) {
    const char* end = MatchGeneral(first, last);
    if (end == first) {
        return {first, errc::invalid_argument};
    }
    // The copy supplies the terminating null that strtof and strtod need, and holds them to the
    // matched prefix: from "0x1F" they see only "0" and cannot read it as hexadecimal.
    const string text(first, end);
    // The C library sets errno on an error but does not clear it on success, so a stale ERANGE
    // would otherwise be taken for this call's.
    errno = 0;
    char* stop = nullptr;
    const T parsed = ParseFloating<T>(text.c_str(), &stop);
    // ERANGE may also accompany a subnormal result, which is still usable, so only a collapse to
    // zero or an overflow to infinity is refused.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
        return {end, errc::result_out_of_range};
    }
    value = parsed;
    return {end, errc{}};
}

// The shortest text that reads back to the very same value.
template <class T> to_chars_result ToChars(char* first, char* last, T value) {
    // This many significant digits always bring back the same float or double, so the last round
    // of the loop succeeds if no earlier one did.
    constexpr int MaxDigits = is_same_v<T, float> ? 9 : 17;
    char buffer[64];
    int length = 0;
    // NaN is unequal even to itself, so the read-back test below could not recognise it.
    if (std::isnan(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
    } else {
        // Precision grows until the text reads back equal: 1.5 prints as "2" with one digit, which
        // fails, then as "1.5" with two, which ends the loop.
        for (int digits = 1; digits <= MaxDigits; ++digits) {
            length =
                std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
            if (ParseFloating<T>(buffer, nullptr) == value) {
                break;
            }
        }
    }
    // Nothing is written unless the whole text fits. No terminating null is added, so the caller
    // must use the returned end.
    if (length < 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, buffer, static_cast<size_t>(length));
    return {first + length, errc{}};
}

} // namespace tintrove::compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

// The builtin works in constant expressions, where a memcpy would not.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return tintrove::compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return tintrove::compat::FromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return tintrove::compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tintrove::compat::ToChars(first, last, value);
}

} // namespace std

#endif
