// Shortest-form to_chars and general-form from_chars for float and double, for a C++ library
// that has only the integer ones (the browser build's). They behave as the standard's: to_chars
// writes the fewest digits that read back as the same value, in fixed or scientific notation,
// whichever is shorter (fixed on a tie); from_chars reads an optional '-', digits with an optional
// point and exponent, or inf, infinity and nan, with no leading spaces and no '+'.
//
// Plain functions here, so that the native tests can hold them against the native library; the
// <charconv> above this folder hands them to std.
#pragma once

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace sprinkles_charconv {

struct ToResult {
    char* ptr;
    std::errc ec;
};
struct FromResult {
    const char* ptr;
    std::errc ec;
};

template <class T>
T readBack(const char* s) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(s, nullptr);
    else
        return std::strtod(s, nullptr);
}

template <class T>
ToResult toChars(char* first, char* last, T value) {
    std::string out;
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += '0';
    } else {
        // The fewest significant digits that read back as the value, in scientific form.
        const int most = sizeof(T) == sizeof(float) ? 9 : 17;
        char sci[64];
        for (int digits = 1; digits <= most; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(std::fabs(value)));
            if (readBack<T>(sci) == std::fabs(value)) break;
        }
        std::string mantissa;
        const char* e = std::strchr(sci, 'e');
        for (const char* p = sci; p < e; ++p)
            if (*p != '.') mantissa += *p;
        while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
        const int exponent = std::atoi(e + 1);
        const int n = static_cast<int>(mantissa.size());

        std::string scientific = mantissa.substr(0, 1);
        if (n > 1) scientific += "." + mantissa.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        scientific += exp;

        std::string fixed;
        if (exponent >= n - 1) {
            // A whole number in fixed notation is written exactly, as printf's %f would.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else if (exponent >= 0) {
            const std::size_t point = static_cast<std::size_t>(exponent) + 1;
            fixed = mantissa.substr(0, point) + "." + mantissa.substr(point);
        } else {
            fixed = "0." + std::string(static_cast<std::size_t>(-exponent) - 1, '0') + mantissa;
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (out.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    return {std::copy(out.begin(), out.end(), first), std::errc()};
}

inline bool startsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

template <class T>
FromResult fromChars(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = nullptr;
    if (startsWithNoCase(p, last, "infinity")) {
        end = p + 8;
    } else if (startsWithNoCase(p, last, "inf")) {
        end = p + 3;
    } else if (startsWithNoCase(p, last, "nan")) {
        end = p + 3;
        // nan(chars): taken whole when it closes
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        const char* q = p;
        int digits = 0;
        while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
        if (q != last && *q == '.') {
            ++q;
            while (q != last && *q >= '0' && *q <= '9') ++q, ++digits;
        }
        if (digits == 0) return {first, std::errc::invalid_argument};
        end = q;
        if (q != last && (*q == 'e' || *q == 'E')) {
            const char* r = q + 1;
            if (r != last && (*r == '+' || *r == '-')) ++r;
            const char* expStart = r;
            while (r != last && *r >= '0' && *r <= '9') ++r;
            if (r != expStart) end = r;
        }
    }
    const std::string text(first, end);
    errno = 0;
    const T v = readBack<T>(text.c_str());
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

}  // namespace sprinkles_charconv
