// The data-file field reader: numbers, text fields and whole lines, read from
// a forward-only byte stream by the rules the game's text files are written for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// A forward-only stream of bytes. Peek gives the next byte (0..255) or -1 at
// the end; Skip moves past it.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual int Peek() = 0;
    virtual void Skip() = 0;
};

// A stream over bytes held in memory.
class MemoryStream final : public ByteStream {
public:
    explicit MemoryStream(std::string_view bytes) : bytes_(bytes) {}
    int Peek() override { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
    void Skip() override { ++pos_; }
    std::size_t Position() const { return pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// A field longer than this keeps its first kMaxFieldBytes bytes; the rest up to
// its separator is read and dropped, so a broken file cannot exhaust memory.
inline constexpr std::size_t kMaxFieldBytes = 65536;

// One number field. Blanks before it are skipped; it ends at a blank, comma or
// line end; then blanks and one comma or one line end are consumed. A field
// without digits (an empty line included) is 0. nullopt: nothing left to read.
std::optional<double> ReadNumberField(ByteStream& in);

// The same field as ReadNumberField, for files whose fields are all numbers:
// the number when the field is one from its first byte to its last; nullopt
// when it is not (empty, no digit, or anything after the number), where
// ReadNumberField gives 0 or the number at its start. Nothing left to read,
// or nothing but blanks and one line end, sets atEnd.
std::optional<double> ReadWholeNumberField(ByteStream& in, bool& atEnd);

// One text field: leading blanks and tabs skipped; it runs to the next comma
// or line end, trailing blanks and tabs cut; a field starting with a double
// quote runs to the next double quote (anything after it up to the separator
// is dropped). nullopt: nothing left to read.
std::optional<std::string> ReadTextField(ByteStream& in);

// One whole line without its end (CR LF, LF or a lone CR). nullopt at the end.
std::optional<std::string> ReadLine(ByteStream& in);

// The number at the start of a text: optional sign, digits, a point, digits,
// an exponent (E or D) with optional sign; stops at the first byte that does
// not fit. 0 without a digit. Too large for a double gives infinity. length,
// when given, receives the bytes the number takes (0 without a digit).
double ParseLeadingNumber(std::string_view text, std::size_t* length = nullptr);

}  // namespace files
