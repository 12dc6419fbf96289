// Field rules of the game's text files (zone maps, the user file).
#include "field_reader.h"

#include <charconv>
#include <limits>

namespace files {
namespace {

constexpr int kEnd = -1;

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

void SkipBlanks(ByteStream& in) {
    while (IsBlank(in.Peek())) in.Skip();
}

// CR LF, a lone LF or a lone CR.
void SkipLineEnd(ByteStream& in) {
    int c = in.Peek();
    if (c == '\r') {
        in.Skip();
        if (in.Peek() == '\n') in.Skip();
    } else if (c == '\n') {
        in.Skip();
    }
}

// One comma or one line end, whichever comes first.
void SkipSeparator(ByteStream& in) {
    if (in.Peek() == ',')
        in.Skip();
    else
        SkipLineEnd(in);
}

void Append(std::string& text, int c) {
    if (text.size() < kMaxFieldBytes) text.push_back(static_cast<char>(c));
}

}  // namespace

namespace {

// The text of one number field, and the blanks and separator after it.
std::optional<std::string> ReadNumberText(ByteStream& in) {
    SkipBlanks(in);
    if (in.Peek() == kEnd) return std::nullopt;
    std::string text;
    for (int c = in.Peek(); c != kEnd && c != ',' && !IsBlank(c) && !IsLineEnd(c); c = in.Peek()) {
        Append(text, c);
        in.Skip();
    }
    SkipBlanks(in);
    SkipSeparator(in);
    return text;
}

}  // namespace

std::optional<double> ReadNumberField(ByteStream& in) {
    const std::optional<std::string> text = ReadNumberText(in);
    if (!text) return std::nullopt;
    return ParseLeadingNumber(*text);
}

std::optional<double> ReadWholeNumberField(ByteStream& in, bool& atEnd) {
    const std::optional<std::string> text = ReadNumberText(in);
    // Nothing but a line end before the end is the end, not a damaged field.
    atEnd = !text || (text->empty() && in.Peek() == kEnd);
    if (atEnd) return std::nullopt;
    std::size_t length = 0;
    const double value = ParseLeadingNumber(*text, &length);
    if (length == 0 || length != text->size()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadTextField(ByteStream& in) {
    SkipBlanks(in);
    if (in.Peek() == kEnd) return std::nullopt;
    std::string text;
    if (in.Peek() == '"') {
        in.Skip();
        for (int c = in.Peek(); c != kEnd && c != '"'; c = in.Peek()) {
            Append(text, c);
            in.Skip();
        }
        if (in.Peek() == '"') in.Skip();
        for (int c = in.Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = in.Peek()) in.Skip();
    } else {
        for (int c = in.Peek(); c != kEnd && c != ',' && !IsLineEnd(c); c = in.Peek()) {
            Append(text, c);
            in.Skip();
        }
        while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.pop_back();
    }
    SkipSeparator(in);
    return text;
}

std::optional<std::string> ReadLine(ByteStream& in) {
    if (in.Peek() == kEnd) return std::nullopt;
    std::string text;
    for (int c = in.Peek(); c != kEnd && !IsLineEnd(c); c = in.Peek()) {
        Append(text, c);
        in.Skip();
    }
    SkipLineEnd(in);
    return text;
}

double ParseLeadingNumber(std::string_view text, std::size_t* length) {
    if (length != nullptr) *length = 0;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Mantissa, normalised for from_chars; remember where its first
    // non-zero digit stands relative to the point, to tell overflow from
    // underflow should the value not fit a double.
    std::string number;
    bool anyDigit = false, seenPoint = false, seenNonZero = false;
    long long magnitude = 0;  // decimal exponent of the leading digit, before the exponent part
    long long zerosAfterPoint = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' && !seenNonZero) {
                seenNonZero = true;
                magnitude = -zerosAfterPoint - 1;
            }
            if (!seenPoint && seenNonZero) ++magnitude;
            if (seenPoint && !seenNonZero) ++zerosAfterPoint;
            number.push_back(c);
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0;

    // An exponent counts only when digits follow its letter.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        std::size_t digitsFrom = j;
        while (j < text.size() && IsDigit(text[j])) exponent.push_back(text[j++]);
        if (j > digitsFrom) {
            i = j;
            number += exponent;
            long long e = 0;
            bool eNegative = exponent.size() > 1 && exponent[1] == '-';
            for (std::size_t k = digitsFrom; k < j && e < 1000000; ++k) e = e * 10 + (text[k] - '0');
            magnitude += eNegative ? -e : e;
        }
    }

    if (length != nullptr) *length = i;
    double value = 0.0;
    auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::general);
    (void)end;
    if (err == std::errc::result_out_of_range)
        value = (seenNonZero && magnitude > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (err != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

}  // namespace files
