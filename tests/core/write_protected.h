// A game folder as a player sees it who may read it but not write it. Root
// may write anywhere, so a test run by root sees it as the user nobody.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <utility>

class WriteProtected {
public:
    explicit WriteProtected(std::filesystem::path folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0) asNobody_ = ::seteuid(kNobody) == 0;
    }
    ~WriteProtected() {
        if (asNobody_) (void)::seteuid(0);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::filesystem::path folder_;
    bool asNobody_ = false;
};
