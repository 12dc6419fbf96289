// The error handler with its report, and the error explanations.
#pragma once

#include <string>

void DumpError();
std::string ErrorDescription(float Code);
