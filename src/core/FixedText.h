// Fixed-length text fields of the game's records: N characters, padded with
// blanks when a shorter text is assigned and cut when a longer one is. A field
// that nothing has written yet holds N zero bytes (the records start zeroed).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
struct FixedText {
    std::array<char, N> chars{};

    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); }  // NOLINT: assignment from text is the point

    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    void Assign(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = i < text.size() ? text[i] : ' ';
    }

    // The whole field, padding included.
    std::string Str() const { return std::string(chars.data(), N); }
    std::string_view View() const { return std::string_view(chars.data(), N); }
    // The field without its trailing blanks (zero bytes are kept as they are).
    std::string Trimmed() const {
        std::size_t n = N;
        while (n > 0 && chars[n - 1] == ' ') --n;
        return std::string(chars.data(), n);
    }

    static constexpr std::size_t Size() { return N; }

    friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.chars == b.chars; }
};
