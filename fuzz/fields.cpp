// A data file (a zone, the user file) read field by field through the file
// layer: numbers only, whole numbers only, text fields only, whole lines
// only, and the four in turn. Every field read moves on by at least one byte,
// so a pass that reads more fields than the file has bytes is stuck.
#include <string_view>

#include "field_reader.h"
#include "harness.h"
#include "platform.h"

namespace fuzz {
namespace {

enum class Read { Number, WholeNumber, Text, Line, InTurn };

void Pass(Input bytes, Read kind) {
    const int file = FileFree();
    FileOpen("Data\\Fuzz.txt", FileMode::Input, file);
    Accepted([&] {
        for (std::size_t field = 0;; ++field) {
            if (field > bytes.size() + 1) Broken("a field read that does not move on");
            const Read next = kind == Read::InTurn ? static_cast<Read>(field % 4) : kind;
            if (next == Read::Number) FileInputNumber(file);
            if (next == Read::WholeNumber) FileInputWholeNumber(file);
            if (next == Read::Text) FileInputString(file);
            if (next == Read::Line) FileLineInput(file);
            FileEof(file);
        }
    });
    FileClose(file);
}

}  // namespace

void Fields(Input bytes) {
    GameScope game;
    game.Put("Data/Fuzz.txt", bytes);
    for (Read kind : {Read::Number, Read::WholeNumber, Read::Text, Read::Line, Read::InTurn}) Pass(bytes, kind);
    files::ParseLeadingNumber(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace fuzz
