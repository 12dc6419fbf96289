#include "harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "core/Global.h"
#include "core/Main.h"
#include "headless.h"
#include "platform.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

void RemoveScratch();

// One scratch folder per process, emptied of files between inputs. It is
// left behind when the fuzzer stops a run by exiting. Never destroyed, so
// that the exit handler still finds it.
const fs::path& ScratchRoot() {
    static const fs::path* root = [] {
        std::string pattern = (fs::temp_directory_path() / "quenholt-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        const fs::path* made = new fs::path(pattern);
        std::atexit(RemoveScratch);
        return made;
    }();
    return *root;
}

void RemoveScratch() {
    std::error_code ec;
    fs::remove_all(ScratchRoot(), ec);
}

// The folders stay from input to input; only the files in them go.
void EmptyScratch() {
    const fs::path& root = ScratchRoot();
    std::error_code ec;
    for (const char* folder : {"Data", "World", "Images", "Sounds", "Music"}) {
        const fs::path path = root / folder;
        if (!fs::is_directory(path, ec)) fs::create_directory(path, ec);
        for (const auto& entry : fs::directory_iterator(path, ec)) fs::remove_all(entry.path(), ec);
    }
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (!entry.is_directory()) fs::remove(entry.path(), ec);
}

}  // namespace

GameScope::GameScope() : oldDir_(fs::current_path()) {
    EmptyScratch();
    fs::current_path(ScratchRoot());
    headless::Start();
    ResetGlobals();
    SetStartValues();
    Game.DebugLevel = 0;
    Game.EditorMode = 0;
    ScreenImage = ImageNew(64, 64);  // a page to draw on; its size matters to no reader
    ScreenSet(ScreenImage);
}

GameScope::~GameScope() {
    FileCloseAll();
    headless::Stop();
    ResetGlobals();
    std::error_code ec;
    fs::current_path(oldDir_, ec);
}

void GameScope::Put(const std::string& relative, Input bytes) const {
    std::ofstream out(ScratchRoot() / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool GameScope::Holds(const std::string& relative, Input bytes) const {
    std::ifstream in(ScratchRoot() / relative, std::ios::binary);
    if (!in) return false;
    const std::vector<char> held{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::equal(held.begin(), held.end(), bytes.begin(), bytes.end(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool Accepted(const std::function<void()>& read) {
    try {
        read();
    } catch (const PlatformError&) {
        return false;
    }
    return true;
}

void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
