// A temporary game folder for tests that start the real program: the built
// game's pictures, sounds and music linked in, its font and the built zone
// files copied, and a user file of the test's choice. The working directory moves
// there for the test's life and back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class GameFolder {
public:
    GameFolder() {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "quenholt-game-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        const fs::path game = QUENHOLT_GAME_DIR;
        for (const char* folder : {"Images", "Sounds", "Music"})
            fs::create_directory_symlink(game / folder, root_ / folder);
        fs::create_directory(root_ / "Data");
        fs::copy_file(game / "Data" / "Glyphon.ttf", root_ / "Data" / "Glyphon.ttf");
        // The zones as built, not the game folder's copies, which a game
        // played from the build folder rewrites as its world changes.
        const fs::path world = QUENHOLT_WORLD_DIR;
        if (fs::exists(world))
            fs::copy(world, root_ / "World", fs::copy_options::recursive);
        else
            fs::create_directory(root_ / "World");
        fs::current_path(root_);
    }
    ~GameFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(root_, ec);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // Images as a folder of its own with a link a file, so that a test can take
    // one file away or put another in its place without touching the build's.
    void OwnImages() const {
        namespace fs = std::filesystem;
        fs::remove(root_ / "Images");
        fs::create_directory(root_ / "Images");
        for (const auto& file : fs::directory_iterator(fs::path(QUENHOLT_GAME_DIR) / "Images"))
            fs::create_symlink(file.path(), root_ / "Images" / file.path().filename());
    }

    std::filesystem::path Path(const std::string& relative) const { return root_ / relative; }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path old_;
    std::filesystem::path root_;
};
