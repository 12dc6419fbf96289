// Fixed tables indexed from 0 to an inclusive upper bound, as the game's data
// declares them. An index from outside the bounds (a broken zone file, a bad
// tile number) is error 9, never a read or write beside the table.
#pragma once

#include <array>
#include <cstddef>
#include <source_location>

#include "diagnostics/Error.h"
#include "platform.h"

// Indices run from 0 to Hi inclusive, so Table<int, 10> holds 11 cells.
template <typename T, int Hi>
struct Table {
    // Value-initialised, so numeric cells start at zero.
    std::array<T, Hi + 1> cells{};

    static constexpr int Upper() { return Hi; }

    // The default argument is evaluated at each call, so an out-of-range error names the caller;
    // operator[] builds its CallSite inside this header instead, since a subscript operator takes
    // no second argument.
    T& operator()(int i, CallSite where = CallSite::current()) { return cells[Check(i, where)]; }
    const T& operator()(int i, CallSite where = CallSite::current()) const { return cells[Check(i, where)]; }
    T& operator[](int i) { return cells[Check(i, CallSite::current())]; }
    const T& operator[](int i) const { return cells[Check(i, CallSite::current())]; }

    void Fill(const T& value) { cells.fill(value); }
    // Iteration covers every cell, index 0 through Hi.
    auto begin() { return cells.begin(); }
    auto end() { return cells.end(); }

    // Every access goes through here; a negative index or one above Hi raises kErrorOutOfRange
    // with the given site.
    static std::size_t Check(int i, CallSite where) {
        if (i < 0 || i > Hi) ErrorRaise(kErrorOutOfRange, where);
        return static_cast<std::size_t>(i);
    }
};

template <typename T, int Hi1, int Hi2>
struct Table2 {
    std::array<T, (Hi1 + 1) * (Hi2 + 1)> cells{};

    static constexpr int Upper1() { return Hi1; }
    static constexpr int Upper2() { return Hi2; }

    T& operator()(int i, int j, CallSite where = CallSite::current()) { return cells[Index(i, j, where)]; }
    const T& operator()(int i, int j, CallSite where = CallSite::current()) const {
        return cells[Index(i, j, where)];
    }

    void Fill(const T& value) { cells.fill(value); }

    static std::size_t Index(int i, int j, CallSite where) {
        if (i < 0 || i > Hi1 || j < 0 || j > Hi2) ErrorRaise(kErrorOutOfRange, where);
        // Row-major: for Table2<T, 3, 4>, (2, 1) is cell 2 * 5 + 1 = 11 of 20.
        return static_cast<std::size_t>(i) * (Hi2 + 1) + static_cast<std::size_t>(j);
    }
};

template <typename T, int Hi1, int Hi2, int Hi3>
struct Table3 {
    std::array<T, (Hi1 + 1) * (Hi2 + 1) * (Hi3 + 1)> cells{};

    T& operator()(int i, int j, int k, CallSite where = CallSite::current()) {
        return cells[Index(i, j, k, where)];
    }
    const T& operator()(int i, int j, int k, CallSite where = CallSite::current()) const {
        return cells[Index(i, j, k, where)];
    }

    void Fill(const T& value) { cells.fill(value); }

    static std::size_t Index(int i, int j, int k, CallSite where) {
        if (i < 0 || i > Hi1 || j < 0 || j > Hi2 || k < 0 || k > Hi3) ErrorRaise(kErrorOutOfRange, where);
        // For Table3<T, 1, 2, 3>, (1, 2, 3) is cell (1 * 3 + 2) * 4 + 3 = 23, the last of 24.
        return (static_cast<std::size_t>(i) * (Hi2 + 1) + static_cast<std::size_t>(j)) * (Hi3 + 1) +
               static_cast<std::size_t>(k);
    }
};
