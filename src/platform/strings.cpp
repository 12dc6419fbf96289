// Numbers as text and text as numbers, the way the game prints and reads
// them, and the small string helpers.
//
// Texts are built front to back here, or put before a named string, never
// before a temporary one: g++ 12 at -O2 and -O3 takes that for an overlapping
// copy, a false -Wrestrict and -Wstringop-overflow (docs/compilers.md).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform.h"

namespace {

// A number in at most `digits` significant digits: a blank or "-" first, no
// leading zero before the point, trailing zeros cut, and the exponent form
// (with expChar) from 10^(maxFixedExp + 1) on. Below 1 the plain form is kept
// while it needs at most maxDecimals decimals, or with maxDecimals < 0 while
// |x| >= 1E-3.
std::string NumberText(double v, int digits, char expChar, int maxFixedExp, int maxDecimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : " INF";
    if (v == 0) return " 0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
    // buf is "d.ddddde+XX": the digits, then the decimal exponent.
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') mantissa += *p;
    const int exp = std::atoi(p + 1);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    const int decimals = static_cast<int>(mantissa.size()) - 1 - exp;
    const bool plainBelowOne = maxDecimals < 0 ? exp >= -3 : decimals <= maxDecimals;
    std::string out = v < 0 ? "-" : " ";
    if (plainBelowOne && exp <= maxFixedExp) {
        const std::size_t whole = exp < 0 ? 0 : static_cast<std::size_t>(exp) + 1;  // digits before the point
        if (exp < 0) out.append(".").append(static_cast<std::size_t>(-exp - 1), '0').append(mantissa);
        else if (mantissa.size() <= whole) out.append(mantissa).append(whole - mantissa.size(), '0');
        else out.append(mantissa, 0, whole).append(".").append(mantissa, whole);
        return out;
    }
    out.append(mantissa, 0, 1);
    if (mantissa.size() > 1) out.append(".").append(mantissa, 1);
    char e[16];
    std::snprintf(e, sizeof e, "%c%c%02d", expChar, exp < 0 ? '-' : '+', std::abs(exp));
    out += e;
    return out;
}

template <typename Int>
Int ToInt(double value, CallSite where) {
    const double r = std::nearbyint(value);  // halves to even
    if (!(r >= static_cast<double>(std::numeric_limits<Int>::min()) && r <= static_cast<double>(std::numeric_limits<Int>::max())))
        ErrorRaise(6, where);
    return static_cast<Int>(r);
}

// ---- PRINT USING-style templates

bool StartsField(std::string_view t, std::size_t i) {
    const char c = t[i];
    const char next = i + 1 < t.size() ? t[i + 1] : '\0';
    if (c == '#') return true;
    if (c == '.' || c == '+') return next == '#' || (c == '+' && next == '.');
    if (c == '$') return next == '$';
    if (c == '*') return next == '*';
    return false;
}

// Literal template text from i up to the next field; "_" takes the next
// character literally.
std::string Literal(std::string_view t, std::size_t& i) {
    std::string out;
    while (i < t.size() && !StartsField(t, i)) {
        if (t[i] == '_' && i + 1 < t.size()) ++i;
        out += t[i++];
    }
    return out;
}

struct Field {
    bool leadingPlus = false, trailingPlus = false, trailingMinus = false;
    bool dollar = false, stars = false, commas = false, point = false;
    int intPlaces = 0;  // places before the point, signs and dollar included
    int decimals = 0;
};

Field ParseField(std::string_view t, std::size_t& i) {
    Field f;
    if (t[i] == '+') {
        f.leadingPlus = true;
        ++f.intPlaces;
        ++i;
    }
    if (t.compare(i, 2, "**") == 0) {
        f.stars = true;
        f.intPlaces += 2;
        i += 2;
        if (i < t.size() && t[i] == '$') {
            f.dollar = true;
            ++f.intPlaces;
            ++i;
        }
    } else if (t.compare(i, 2, "$$") == 0) {
        f.dollar = true;
        f.intPlaces += 2;
        i += 2;
    }
    for (; i < t.size() && (t[i] == '#' || t[i] == ','); ++i) {
        ++f.intPlaces;
        if (t[i] == ',') f.commas = true;
    }
    if (i < t.size() && t[i] == '.') {
        f.point = true;
        for (++i; i < t.size() && t[i] == '#'; ++i) ++f.decimals;
    }
    if (!f.leadingPlus && i < t.size() && (t[i] == '+' || t[i] == '-')) {
        (t[i] == '+' ? f.trailingPlus : f.trailingMinus) = true;
        ++i;
    }
    return f;
}

std::string FormatField(const Field& f, double value) {
    if (!std::isfinite(value)) {
        const std::string text = StringTrimLeft(StringFromDouble(value));
        return "%" + text;
    }
    // Round half away from zero to the field's decimals.
    const double scaled = std::floor(std::fabs(value) * std::pow(10.0, f.decimals) + 0.5);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string digits = buf;
    if (digits.size() < static_cast<std::size_t>(f.decimals) + 1)
        digits.insert(0, static_cast<std::size_t>(f.decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(f.decimals));
    const std::string fraction = digits.substr(whole.size());
    const bool negative = value < 0 && scaled != 0;
    // A lone zero before the point shows only when the field has a place for it.
    const bool placeBeforePoint = f.intPlaces - (f.leadingPlus ? 1 : 0) - (f.dollar ? 1 : 0) > 0;
    if (whole == "0" && !placeBeforePoint) whole.clear();
    if (f.commas)
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(static_cast<std::size_t>(k), 1, ',');

    std::string body;
    if (f.leadingPlus) body += negative ? "-" : "+";
    else if (negative && !f.trailingMinus && !f.trailingPlus) body += "-";
    if (f.dollar) body += "$";
    body += whole;
    std::string out;
    if (static_cast<int>(body.size()) > f.intPlaces) out = "%" + body;  // too wide: shown whole, marked
    else out = std::string(static_cast<std::size_t>(f.intPlaces) - body.size(), f.stars ? '*' : ' ') + body;
    if (f.point) out += "." + fraction;
    if (f.trailingPlus) out += negative ? "-" : "+";
    if (f.trailingMinus) out += negative ? "-" : " ";
    return out;
}

}  // namespace

std::string StringFromInt16(std::int16_t value) { return StringFromInt32(value); }

std::string StringFromInt32(std::int32_t value) {
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    return text;
}

std::string StringFromSingle(float value) { return NumberText(value, 7, 'E', 6, 7); }
std::string StringFromDouble(double value) { return NumberText(value, 16, 'D', 15, -1); }

std::string StringFormatUsing(std::string_view templ, double value, CallSite where) {
    std::size_t i = 0;
    std::string out = Literal(templ, i);
    if (i >= templ.size()) ErrorRaise(5, where);  // no number field
    const Field field = ParseField(templ, i);
    out += FormatField(field, value);
    out += Literal(templ, i);
    return out;
}

double StringToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // "&H" hexadecimal.
    if (text.size() - i >= 2 && text[i] == '&' && std::toupper(static_cast<unsigned char>(text[i + 1])) == 'H') {
        double v = 0;
        for (i += 2; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            v = v * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
        }
        return v;
    }
    // Sign, digits, point, digits, then an exponent (E or D) when digits follow it.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool anyDigit = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, anyDigit = true) number += text[i];
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, anyDigit = true) number += text[i];
    }
    if (!anyDigit) return 0;
    const char marker = i < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) : '\0';
    if (marker == 'E' || marker == 'D') {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
        const std::size_t digitsAt = j;
        for (; j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])); ++j) exp += text[j];
        if (j > digitsAt) number += exp;
    }
    return std::strtod(number.c_str(), nullptr);
}

std::string StringMid(std::string_view text, int start, int length, CallSite where) {
    if (start < 1 || length < -1) ErrorRaise(5, where);
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    if (from >= text.size()) return "";
    return std::string(text.substr(from, length < 0 ? std::string_view::npos : static_cast<std::size_t>(length)));
}

std::string StringLeft(std::string_view text, int length, CallSite where) {
    if (length < 0) ErrorRaise(5, where);
    return std::string(text.substr(0, static_cast<std::size_t>(length)));
}

std::string StringRight(std::string_view text, int length, CallSite where) {
    if (length < 0) ErrorRaise(5, where);
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(length));
    return std::string(text.substr(text.size() - n));
}

std::string StringTrimRight(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string StringTrimLeft(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string StringUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::int16_t ToInt16(double value, CallSite where) { return ToInt<std::int16_t>(value, where); }
std::int32_t ToInt32(double value, CallSite where) { return ToInt<std::int32_t>(value, where); }
