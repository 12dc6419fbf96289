// A numbered file taken for a scope.
#pragma once

#include "platform.h"

// Closes a numbered file however the scope is left, so an error raised in
// the middle of a read or write leaves no file number taken.
class FileNumber {
public:
    FileNumber() : number_(FileFree()) {}
    ~FileNumber() { FileClose(number_); }
    FileNumber(const FileNumber&) = delete;
    FileNumber& operator=(const FileNumber&) = delete;
    operator int() const { return number_; }  // NOLINT: used where a file number is asked for

private:
    int number_;
};
