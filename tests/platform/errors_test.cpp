// The error trap: raising, entering the handler once, critical codes.
#include "errors_internal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What Handler saw on its call, checked after Dispatch has thrown.
struct Seen {
    int calls = 0;
    std::uint32_t code = 0;
    std::string includeFile;
    int includeLine = -1;
    int line = -1;
    bool entered = false;
};
Seen g_seen;
std::function<void()> g_then;  // what the handler does after recording

// Reads the error functions while the handler runs, then g_then, which may raise a second error,
// and ends with status 0 so that ExitOf tells a handled error from the status 1 of the other
// endings.
void Handler() {
    ++g_seen.calls;
    g_seen.code = ErrorCode();
    g_seen.includeFile = ErrorIncludeFile();
    g_seen.includeLine = ErrorIncludeLine();
    g_seen.line = ErrorLine();
    g_seen.entered = errors::HandlerEntered();
    if (g_then) g_then();
    throw ProgramExit{0};  // as the program's end does
}

class ErrorsTest : public ::testing::Test {
protected:
    // Each test starts with no handler armed or entered and nothing recorded.
    void SetUp() override {
        errors::Reset();
        g_seen = Seen{};
        g_then = nullptr;
    }
    void TearDown() override {
        errors::Reset();
        g_then = nullptr;
    }

    // Dispatches e; gives the status of the ProgramExit it ends with.
    static int ExitOf(const PlatformError& e) {
        try {
            errors::Dispatch(e);
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
        // Dispatch must end only by throwing ProgramExit; a return is a failure and gives -1.
        ADD_FAILURE() << "Dispatch returned";
        return -1;
    }
};

TEST_F(ErrorsTest, RaiseCarriesCodeAndCallSite) {
    int line = 0;
    try {
        // The comma puts the __LINE__ read on the line of the raise, so the two must agree.
        line = __LINE__, ErrorRaise(97);
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.code, 97u);
        EXPECT_EQ(e.line, line);
        EXPECT_NE(e.file.find("errors_test.cpp"), std::string::npos) << e.file;
    }
}

TEST_F(ErrorsTest, CodesBelowOneBecomeFive) {
    // Zero and negative codes, down to -32768, are all raised as 5.
    for (int code : {0, -1, -32768}) {
        try {
            ErrorRaise(code);
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.code, 5u) << code;
        }
    }
}

TEST_F(ErrorsTest, HandlerEnteredOnceWithCodeFileAndLine) {
    ErrorTrap(&Handler);
    EXPECT_FALSE(errors::HandlerEntered());
    EXPECT_EQ(ExitOf({53, "/home/x/src/world/Maps.cpp", 120}), 0);
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.code, 53u);
    // From a file other than the main program, the name comes without its folders, the line goes
    // to the include line, and ErrorLine is 0.
    EXPECT_EQ(g_seen.includeFile, "Maps.cpp");
    EXPECT_EQ(g_seen.includeLine, 120);
    EXPECT_EQ(g_seen.line, 0);
    EXPECT_TRUE(g_seen.entered);  // timers stop before the handler runs
    EXPECT_TRUE(errors::HandlerEntered());

    // A later error never enters it again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitOf({9, "Sprites.cpp", 3}), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_seen.calls, 1);
}

TEST_F(ErrorsTest, MainProgramFileHasNoIncludeName) {
    ErrorTrap(&Handler);
    EXPECT_EQ(ExitOf({97, "/home/x/src/core/program.cpp", 65}), 0);
    EXPECT_EQ(g_seen.includeFile, "");
    EXPECT_EQ(g_seen.includeLine, 0);
    EXPECT_EQ(g_seen.line, 65);
}

TEST_F(ErrorsTest, ErrorInsideTheHandlerEndsTheProgramWithItsMessage) {
    ErrorTrap(&Handler);
    // The handler raises 70 itself; the message must name that code, this file as where it was
    // raised, and its text.
    g_then = [] { ErrorRaise(70); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitOf({53, "Maps.cpp", 7}), 1);
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(ErrorCode(), 53u);  // the first error stays the one being handled
    EXPECT_NE(message.find("70"), std::string::npos) << message;
    EXPECT_NE(message.find("errors_test.cpp"), std::string::npos) << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
}

TEST_F(ErrorsTest, HandlerThatReturnsStillEndsTheProgram) {
    ErrorTrap([] { ++g_seen.calls; });
    EXPECT_EQ(ExitOf({5, "Maps.cpp", 1}), 1);
    EXPECT_EQ(g_seen.calls, 1);
}

TEST_F(ErrorsTest, CriticalCodesSkipTheHandler) {
    const std::uint32_t critical[] = {11, 256, 257, 259, 263, 270, 271, 300, 313, 502, 518};
    // Each ordinary code sits next to a critical one, so both sides of each edge of the critical
    // set are tried.
    const std::uint32_t ordinary[] = {10, 12, 255, 258, 264, 269, 272, 299, 314, 501, 519};
    for (std::uint32_t code : critical) {
        // Called by hand so each code starts disarmed and unentered.
        SetUp();
        ErrorTrap(&Handler);
        testing::internal::CaptureStderr();
        EXPECT_EQ(ExitOf({code, "Engine.cpp", 1}), 1) << code;
        std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_seen.calls, 0) << code;
        EXPECT_FALSE(errors::HandlerEntered()) << code;
        EXPECT_NE(message.find(std::to_string(code)), std::string::npos) << message;
    }
    for (std::uint32_t code : ordinary) {
        SetUp();
        ErrorTrap(&Handler);
        EXPECT_EQ(ExitOf({code, "Engine.cpp", 1}), 0) << code;
        EXPECT_EQ(g_seen.calls, 1) << code;
    }
}

TEST_F(ErrorsTest, NoHandlerArmedEndsTheProgram) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitOf({53, "Maps.cpp", 7}), 1);
    std::string message = testing::internal::GetCapturedStderr();
    // With no handler the message carries the code, the file and the code's text.
    EXPECT_NE(message.find("53"), std::string::npos);
    EXPECT_NE(message.find("Maps.cpp"), std::string::npos);
    EXPECT_NE(message.find("File not found"), std::string::npos);
}

TEST_F(ErrorsTest, ResetDisarmsAndForgets) {
    ErrorTrap(&Handler);
    ExitOf({53, "Maps.cpp", 7});
    errors::Reset();
    // Reset leaves the handler neither entered nor armed and the recorded code and line zero.
    EXPECT_FALSE(errors::HandlerEntered());
    EXPECT_EQ(ErrorCode(), 0u);
    EXPECT_EQ(ErrorIncludeLine(), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ExitOf({53, "Maps.cpp", 7}), 1);  // disarmed: no handler
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_seen.calls, 1);
}

TEST_F(ErrorsTest, PlatformTexts) {
    EXPECT_STREQ(ErrorPlatformText(53), "File not found");
    EXPECT_STREQ(ErrorPlatformText(62), "Input past end of file");
    EXPECT_STREQ(ErrorPlatformText(258), "Invalid handle");
    // A code with no text of its own still gets a non-null text.
    EXPECT_NE(ErrorPlatformText(12345), nullptr);
}

}  // namespace
