// What a run of the content tool gave back.
#pragma once

#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

}  // namespace
