// A fresh temporary game folder (with Data and World) that a test works in:
// the working directory moves there for the test's life and back afterwards,
// so files the game writes never reach the build's game folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ScratchDir {
public:
    ScratchDir() {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "quenholt-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        fs::create_directory(root_ / "Data");
        fs::create_directory(root_ / "World");
        fs::current_path(root_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(root_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path Path(const std::string& relative) const { return root_ / relative; }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(Path(relative)); }

    std::vector<unsigned char> Read(const std::string& relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Makes every write of the file at relative fail, for root too: a folder
    // that is not empty holds its name.
    void Block(const std::string& relative) const { std::filesystem::create_directories(Path(relative) / "in-the-way"); }
    void Unblock(const std::string& relative) const { std::filesystem::remove_all(Path(relative)); }

    void Write(const std::string& relative, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(Path(relative), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path old_;
    std::filesystem::path root_;
};
