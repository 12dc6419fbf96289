// The error handler with its report, and the error explanations.
#pragma once

#include <cstdint>
#include <string>

void DumpError();
std::string ErrorDescription(std::uint32_t Code);
