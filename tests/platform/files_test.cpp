// Numbered files: the data-file field reader, the writer, raw records and the
// error codes the game's error report relies on.
#include "platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Every sync the process makes goes through here, so a test can see what was
// synced: the path each descriptor named at that moment.
std::vector<std::string>* g_synced = nullptr;

// As an extern "C" definition in the program, it replaces the C library's fsync for the program's
// calls by that name. The path comes from the descriptor's /proc/self/fd link, which readlink does
// not terminate, hence the length n; "?" marks a path it could not read. The sync itself is made
// with the raw system call, since calling fsync here would call this function again.
extern "C" int fsync(int fd) {
    if (g_synced != nullptr) {
        char path[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
        g_synced->push_back(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : "?");
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

// The code of the error that f raises, 0 when it raises none.
std::uint32_t CodeOf(const std::function<void()>& f) {
    // Only PlatformError is caught; any other exception reaches the test.
    try {
        f();
    } catch (const PlatformError& e) {
        return e.code;
    }
    return 0;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with a unique name and makes the folder with mode
        // 0700.
        std::string tmpl = (fs::temp_directory_path() / "qh-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        fs::create_directory(dir_ / "World");
        // Closes numbers an earlier test left open, so each test starts with all free.
        FileCloseAll();
    }
    void TearDown() override {
        // Closed before the folder is removed.
        FileCloseAll();
        fs::remove_all(dir_);
    }

    // A path in the game's form, with "\" between folders.
    std::string GamePath(const std::string& name) const { return dir_.string() + "\\" + name; }
    // Turns the game's backslashes into slashes under the test folder.
    fs::path OsPath(const std::string& name) const {
        std::string os = name;
        for (char& c : os)
            if (c == '\\') c = '/';
        return dir_ / os;
    }
    void Write(const std::string& name, const std::string& bytes) const {
        // Binary mode writes the bytes as given, line ends included.
        std::ofstream(OsPath(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(OsPath(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
};

// ---------------------------------------------------------------- field reader

struct Step {
    char kind;           // 'N' number, 'W' whole number, 'S' text field, 'L' whole line
    std::string expect;  // the value, "-" for no whole number, or "!code" for an error
};

struct FieldCase {
    const char* name;
    std::string content;
    std::vector<Step> steps;
};

// Each case's content is read step by step from file number 1. Traced: "exponents" reads "1e" as
// 1, as an exponent needs digits, then "+4" as 4; "too large" raises 6 for 1E999 and then reads
// 1E-999 as 0; in "fields that are not one whole number" the seven fields 12abc, abc, the empty
// line, -, ., 1E and x\x01 each give no whole number before 5.
const FieldCase kFieldCases[] = {
    {"writer's number lines", " 2 \r\n 12 \r\n", {{'N', "2"}, {'N', "12"}, {'N', "!62"}}},
    {"grid rows, cells in order", "  0  81 186 \r\n -1   5 \r\n",
     {{'N', "0"}, {'N', "81"}, {'N', "186"}, {'N', "-1"}, {'N', "5"}, {'N', "!62"}}},
    {"commas and blanks before them", "1,2 , 3\r\n", {{'N', "1"}, {'N', "2"}, {'N', "3"}}},
    {"empty field between commas", "1,,2", {{'N', "1"}, {'N', "0"}, {'N', "2"}}},
    {"empty line reads 0 and consumes its end", "\r\n7\r\n", {{'N', "0"}, {'N', "7"}, {'N', "!62"}}},
    {"LF line ends", "4\n\n5\n", {{'N', "4"}, {'N', "0"}, {'N', "5"}, {'N', "!62"}}},
    {"lone CR line end", "1\r2", {{'N', "1"}, {'N', "2"}}},
    {"characters after the digits are ignored", "12abc 7\r\n3x,4", {{'N', "12"}, {'N', "7"}, {'N', "3"}, {'N', "4"}}},
    {"field without digits", "abc\r\n-\r\n.\r\n9", {{'N', "0"}, {'N', "0"}, {'N', "0"}, {'N', "9"}}},
    {"fractions come back whole for the caller to round", "7.5\r\n6.5\r\n-2.25 .5",
     {{'N', "7.5"}, {'N', "6.5"}, {'N', "-2.25"}, {'N', "0.5"}}},
    {"exponents, E or D, only with digits", "1E3 2.5D-1 1e +4", {{'N', "1000"}, {'N', "0.25"}, {'N', "1"}, {'N', "4"}}},
    {"tabs are blanks", "\t8\t9", {{'N', "8"}, {'N', "9"}}},
    {"trailing blanks are not a field", "5 \r\n   ", {{'N', "5"}, {'N', "!62"}}},
    {"last field without a line end", "42", {{'N', "42"}, {'N', "!62"}}},
    {"empty file", "", {{'N', "!62"}, {'S', "!62"}, {'L', "!62"}}},
    {"too large for a double", "1E999 1E-999", {{'N', "!6"}, {'N', "0"}}},
    {"text lines of the zone file", "NULL    \r\nStart32\r\n", {{'S', "NULL"}, {'S', "Start32"}, {'S', "!62"}}},
    {"empty text line", "\r\nX", {{'S', ""}, {'S', "X"}}},
    {"text fields split at commas", "a, b ,c", {{'S', "a"}, {'S', "b"}, {'S', "c"}}},
    {"quoted field keeps commas and blanks", "\" Hello, World \"  ,next\r\n", {{'S', " Hello, World "}, {'S', "next"}}},
    {"after the closing quote up to the separator is dropped", "\"ab\"cd,ef", {{'S', "ab"}, {'S', "ef"}}},
    {"blanks and tabs cut at both ends", " \t Kovi Name \t\r\nX", {{'S', "Kovi Name"}, {'S', "X"}}},
    {"unterminated quote runs to the end", "\"abc\r\ndef", {{'S', "abc\r\ndef"}, {'S', "!62"}}},
    {"numbers and text mixed", " 1 \r\n NULL    \r\n5 ,abc", {{'N', "1"}, {'S', "NULL"}, {'N', "5"}, {'S', "abc"}}},
    {"whole numbers as the writer prints them", " 2 \r\n  0 -1 186 \r\n7.5,1E2 +3\r\n",
     {{'W', "2"}, {'W', "0"}, {'W', "-1"}, {'W', "186"}, {'W', "7.5"}, {'W', "100"}, {'W', "3"}, {'W', "!62"}}},
    {"fields that are not one whole number", "12abc abc\r\n\r\n- . 1E ,x\x01\r\n5",
     {{'W', "-"}, {'W', "-"}, {'W', "-"}, {'W', "-"}, {'W', "-"}, {'W', "-"}, {'W', "-"}, {'W', "5"}}},
    {"a last empty line is the end, not a field", "5\r\n\r\n", {{'W', "5"}, {'W', "!62"}}},
    {"a whole number too large for a double", "1E999", {{'W', "!6"}}},
    {"whole lines", "first line, with comma\r\n\r\nsecond\nthird",
     {{'L', "first line, with comma"}, {'L', ""}, {'L', "second"}, {'L', "third"}, {'L', "!62"}}},
};

// Each read runs inside CodeOf so an error step yields its code; numbers are checked inside the
// call, text after it, and an error step checks only the code.
TEST_F(FilesTest, FieldReaderRules) {
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        Write("case.txt", c.content);
        FileOpen(GamePath("case.txt"), FileMode::Input, 1);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("read " + std::to_string(i + 1));
            std::string got;
            std::uint32_t code = CodeOf([&] {
                if (step.kind == 'N') {
                    double v = FileInputNumber(1);
                    if (step.expect[0] != '!') {
                        EXPECT_DOUBLE_EQ(v, std::stod(step.expect));
                    }
                } else if (step.kind == 'W') {
                    const std::optional<double> v = FileInputWholeNumber(1);
                    if (step.expect == "-") {
                        EXPECT_FALSE(v.has_value());
                    } else if (step.expect[0] != '!') {
                        ASSERT_TRUE(v.has_value());
                        EXPECT_DOUBLE_EQ(*v, std::stod(step.expect));
                    }
                } else if (step.kind == 'S') {
                    got = FileInputString(1);
                } else {
                    got = FileLineInput(1);
                }
            });
            if (step.expect[0] == '!') {
                EXPECT_EQ(code, static_cast<std::uint32_t>(std::stoi(step.expect.substr(1))));
            } else {
                EXPECT_EQ(code, 0u);
                if (step.kind != 'N' && step.kind != 'W') {
                    EXPECT_EQ(got, step.expect);
                }
            }
        }
        // Closed so the next case can open number 1 again.
        FileClose(1);
    }
}

TEST_F(FilesTest, ReadsAcrossBufferRefillsAndCutsHugeFields) {
    std::string content;
    // 30000 lines of up to seven bytes, then a 200000-byte field, so the reads cross many buffer
    // refills; the expected sum is 30 times 0+1+...+999, 14985000.
    for (int i = 0; i < 30000; ++i) content.append(" ").append(std::to_string(i % 1000)).append(" \r\n");
    content += std::string(200000, 'x') + "\r\nnext\r\n";
    Write("big.txt", content);

    FileOpen(GamePath("big.txt"), FileMode::Input, 3);
    long sum = 0, expected = 0;
    for (int i = 0; i < 30000; ++i) {
        sum += static_cast<long>(FileInputNumber(3));
        expected += i % 1000;
    }
    EXPECT_EQ(sum, expected);
    EXPECT_EQ(FileInputString(3).size(), 65536u);  // the rest of the field is dropped
    // The dropped rest of the huge field does not leak into the next read.
    EXPECT_EQ(FileInputString(3), "next");
    // The final line end is not a field, so the file is at its end after "next".
    EXPECT_TRUE(FileEof(3));
}

TEST_F(FilesTest, EofAfterTheLastField) {
    Write("eof.txt", "5\r\n");
    FileOpen(GamePath("eof.txt"), FileMode::Input, 1);
    // False before the only field, true once it is read though its line end is still unread.
    EXPECT_FALSE(FileEof(1));
    EXPECT_EQ(FileInputNumber(1), 5);
    EXPECT_TRUE(FileEof(1));
}

// ---------------------------------------------------------------- writer

TEST_F(FilesTest, PrintWritesBlankAndCrLfAsAsked) {
    FileOpen(GamePath("World\\Out.qlz"), FileMode::Output, 2);
    // As the expected text shows, a third argument of true adds a blank after the item, and the
    // line is ended unless the fourth argument is false.
    FilePrint(2, " 2", true);
    FilePrint(2, "NULL    ");
    FilePrint(2, "  0 ", false, false);
    FilePrint(2, " 81 ", false, false);
    FilePrint(2, "", false, true);
    // Each print is in the file before the call returns.
    EXPECT_EQ(Read("World/Out.qlz"), " 2 \r\nNULL    \r\n  0  81 \r\n");
    FileClose(2);
}

TEST_F(FilesTest, ZoneStepPadsToTheNextFourteenColumnZone) {
    FileOpen(GamePath("zones.txt"), FileMode::Output, 1);
    FilePrint(1, std::string(12, 'a'), false, false);  // ends in column 12
    FileNextZone(1);                                   // next item at 15
    FilePrint(1, std::string(14, 'b'), false, false);  // columns 15..28
    FileNextZone(1);                                   // ended exactly before 29: one blank, then 43
    FilePrint(1, "c", false, true);
    FilePrint(1, std::string(13, 'd'), false, false);  // a new line counts from 1: ends in 13
    FileNextZone(1);                                   // next item at 15
    FilePrint(1, "e");
    FileClose(1);
    // Twelve a's, two blanks to column 15, fourteen b's to 28, fourteen blanks from 29 to 42, c at
    // 43.
    std::string line1 = std::string(12, 'a') + "  " + std::string(14, 'b') + std::string(14, ' ') + "c\r\n";
    std::string line2 = std::string(13, 'd') + " e\r\n";
    EXPECT_EQ(Read("zones.txt"), line1 + line2);
}

TEST_F(FilesTest, OutputEmptiesAndAppendAdds) {
    // Output empties an existing file, Append adds after what is there and makes a missing file.
    Write("log.txt", "old content that is long\r\n");
    FileOpen(GamePath("log.txt"), FileMode::Output, 1);
    FilePrint(1, "x");
    FileClose(1);
    EXPECT_EQ(Read("log.txt"), "x\r\n");

    FileOpen(GamePath("log.txt"), FileMode::Append, 1);
    FilePrint(1, "y");
    FileClose(1);
    EXPECT_EQ(Read("log.txt"), "x\r\ny\r\n");

    FileOpen(GamePath("new.txt"), FileMode::Append, 1);
    FilePrint(1, "z");
    FileClose(1);
    EXPECT_EQ(Read("new.txt"), "z\r\n");
}

TEST_F(FilesTest, FullDiskIsAnErrorNotASilentSuccess) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Writes to /dev/full fail for lack of space; code 61 must come from the print call itself.
    FileOpen("/dev/full", FileMode::Output, 1);
    EXPECT_EQ(CodeOf([] { FilePrint(1, "report line"); }), 61u);
}

// ---------------------------------------------------------------- raw records

TEST_F(FilesTest, RandomModeCreatesMissingFileAndRoundTripsARecord) {
    ASSERT_FALSE(FileExists(GamePath("Save.qls")));
    FileOpen(GamePath("Save.qls"), FileMode::Random, 1);
    EXPECT_EQ(FileLength(1), 0);

    unsigned char record[128];
    // Bytes 255 down to 128, with -1 as a 16-bit value at offset 8 and 6.0f at offset 56, copied
    // in the host's byte order.
    for (int i = 0; i < 128; ++i) record[i] = static_cast<unsigned char>(255 - i);
    std::int16_t minusOne = -1;
    float health = 6.0f;
    std::memcpy(record + 8, &minusOne, 2);
    std::memcpy(record + 56, &health, 4);
    FilePut(1, record, sizeof record);
    FileClose(1);

    std::string bytes = Read("Save.qls");
    ASSERT_EQ(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(8, 2), std::string("\xFF\xFF", 2));
    // 6.0f is 0x40C00000, stored low byte first as 00 00 C0 40; the record reaches the file byte
    // for byte.
    EXPECT_EQ(bytes.substr(56, 4), std::string("\x00\x00\xC0\x40", 4));

    unsigned char back[128] = {};
    // Reopened in random mode, the record reads back unchanged from the start.
    FileOpen(GamePath("Save.qls"), FileMode::Random, 1);
    FileGet(1, back, sizeof back);
    EXPECT_EQ(std::memcmp(back, record, sizeof record), 0);
}

TEST_F(FilesTest, RandomModeKeepsWhatFollowsTheRecord) {
    std::string old(200, '\x07');
    Write("Save.qls", old);
    unsigned char record[128];
    std::memset(record, 0x55, sizeof record);
    FileOpen(GamePath("Save.qls"), FileMode::Random, 1);
    FilePut(1, record, sizeof record);
    FileClose(1);
    // Random mode does not empty the file: the first 128 bytes are replaced and the other 72 stay.
    EXPECT_EQ(Read("Save.qls"), std::string(128, '\x55') + std::string(72, '\x07'));
}

TEST_F(FilesTest, BytesPastTheEndReadAsZeroAndAddNothing) {
    Write("Short.qls", std::string(102, '\x11'));
    unsigned char record[128];
    std::memset(record, 0xEE, sizeof record);
    FileOpen(GamePath("Short.qls"), FileMode::Random, 1);
    FileGet(1, record, sizeof record);
    FileClose(1);
    // Bytes 102 to 127 lie past the end and read as zero, and the file keeps its 102 bytes.
    for (int i = 0; i < 102; ++i) ASSERT_EQ(record[i], 0x11) << i;
    for (int i = 102; i < 128; ++i) ASSERT_EQ(record[i], 0) << i;
    EXPECT_EQ(fs::file_size(OsPath("Short.qls")), 102u);
}

TEST_F(FilesTest, ARecordReadsFromAFileOpenedForInput) {
    Write("Save.qls", std::string(100, '\x22') + "tail");
    unsigned char record[128];
    std::memset(record, 0xEE, sizeof record);
    FileOpen(GamePath("Save.qls"), FileMode::Input, 1);
    EXPECT_EQ(FileLength(1), 104);
    FileGet(1, record, sizeof record);
    // Positions count from one, so 101 is offset 100, where "tail" starts.
    FileSeek(1, 101);
    char tail[4];
    FileGet(1, tail, sizeof tail);
    FileClose(1);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(record[i], 0x22) << i;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(record) + 100, 4), "tail");
    for (int i = 104; i < 128; ++i) ASSERT_EQ(record[i], 0) << i;
    EXPECT_EQ(std::string(tail, 4), "tail");
    EXPECT_EQ(Read("Save.qls"), std::string(100, '\x22') + "tail");
}

TEST_F(FilesTest, SeekCountsFromOne) {
    Write("seek.bin", "abcdef");
    FileOpen(GamePath("seek.bin"), FileMode::Random, 1);
    FileSeek(1, 3);
    // Position 3 is "c": the put writes over "cd" and leaves the position at "e".
    FilePut(1, "XY", 2);
    char two[2];
    FileGet(1, two, 2);  // the position moved on past the put
    EXPECT_EQ(std::string(two, 2), "ef");
    // Position 0 is refused with code 63.
    EXPECT_EQ(CodeOf([] { FileSeek(1, 0); }), 63u);
    FileClose(1);
    EXPECT_EQ(Read("seek.bin"), "abXYef");
}

// ---------------------------------------------------------------- names and errors

TEST_F(FilesTest, ErrorCodes) {
    Write("here.txt", "1");
    fs::create_directory(OsPath("Folder"));
    struct Case {
        const char* name;
        std::function<void()> op;
        std::uint32_t code;
    };
    // Each case runs with every number closed after it. Numbers 0 and 256 and an empty name give
    // 52, a missing folder 76 in every mode tried, a folder where a file is wanted 75, and use
    // against the mode a file was opened in 54.
    const Case cases[] = {
        {"missing file for reading", [&] { FileOpen(GamePath("nothere.txt"), FileMode::Input, 1); }, 53},
        {"missing folder for reading", [&] { FileOpen(GamePath("No\\x.txt"), FileMode::Input, 1); }, 76},
        {"missing folder for writing", [&] { FileOpen(GamePath("No\\x.txt"), FileMode::Output, 1); }, 76},
        {"missing folder for random", [&] { FileOpen(GamePath("No\\x.qls"), FileMode::Random, 1); }, 76},
        {"a folder for reading", [&] { FileOpen(GamePath("Folder"), FileMode::Input, 1); }, 75},
        {"a folder for writing", [&] { FileOpen(GamePath("Folder"), FileMode::Output, 1); }, 75},
        {"number 0", [&] { FileOpen(GamePath("here.txt"), FileMode::Input, 0); }, 52},
        {"number 256", [&] { FileOpen(GamePath("here.txt"), FileMode::Input, 256); }, 52},
        {"empty name", [&] { FileOpen("", FileMode::Input, 1); }, 52},
        {"already open", [&] {
             FileOpen(GamePath("here.txt"), FileMode::Input, 4);
             FileOpen(GamePath("here.txt"), FileMode::Input, 4);
         }, 55},
        {"reading a number that is not open", [] { FileInputNumber(9); }, 52},
        {"printing to a file opened for reading", [&] {
             FileOpen(GamePath("here.txt"), FileMode::Input, 5);
             FilePrint(5, "x");
         }, 54},
        {"reading a file opened for writing", [&] {
             FileOpen(GamePath("w.txt"), FileMode::Output, 6);
             FileInputString(6);
         }, 54},
        {"raw put on a file opened for reading", [&] {
             FileOpen(GamePath("here.txt"), FileMode::Input, 7);
             FilePut(7, "x", 1);
         }, 54},
        {"raw get on a file opened for writing", [&] {
             FileOpen(GamePath("w.txt"), FileMode::Output, 8);
             char b;
             FileGet(8, &b, 1);
         }, 54},
        {"deleting a missing file", [&] { FileDelete(GamePath("nothere.txt")); }, 53},
        {"deleting a folder", [&] { FileDelete(GamePath("Folder")); }, 75},
        {"renaming a missing file", [&] { FileRename(GamePath("nothere.txt"), GamePath("b.txt")); }, 53},
        {"renaming into a missing folder", [&] { FileRename(GamePath("here.txt"), GamePath("No\\b.txt")); }, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodeOf(c.op), c.code);
        FileCloseAll();
    }
}

// Root may write anywhere, and CI runs as root: there the refusal is tried in a
// child that has given up root for the unprivileged "nobody".
TEST_F(FilesTest, PermissionDenied) {
    Write("ro.txt", "x");
    // The owner may only read, so opening it for output must be refused with 70.
    fs::permissions(OsPath("ro.txt"), fs::perms::owner_read);
    const auto openForWriting = [&] { return CodeOf([&] { FileOpen(GamePath("ro.txt"), FileMode::Output, 1); }); };
    if (::geteuid() != 0) {
        EXPECT_EQ(openForWriting(), 70u);
        return;
    }
    // The folder was made 0700; adding others' search lets nobody reach ro.txt, so the refusal
    // comes from the file's own permissions.
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);  // nobody may reach the file
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first, as setgid is no longer allowed once the user id is given up; 255
        // tells the parent dropping failed, otherwise the code is the exit status and _exit skips
        // the test's teardown in the child.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
        ::_exit(static_cast<int>(openForWriting()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "could not give up root";
    // The child's exit status must be the code 70.
    EXPECT_EQ(WEXITSTATUS(status), 70);
}

TEST_F(FilesTest, ErrorsNameTheCallersLine) {
    int line = 0;
    try {
        // The comma puts __LINE__ on the line of the call that fails.
        line = __LINE__, FileOpen(GamePath("nothere.txt"), FileMode::Input, 1);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.line, line);
        EXPECT_NE(e.file.find("files_test.cpp"), std::string::npos) << e.file;
    }
}

TEST_F(FilesTest, NamesAreCaseSensitiveAndFoldersAreNotFiles) {
    Write("World/Start32.qlz", " 1 \r\n");
    EXPECT_TRUE(FileExists(GamePath("World\\Start32.qlz")));
    // Names match only in the same case; FileExists is false for a folder and DirExists false for
    // a file.
    EXPECT_FALSE(FileExists(GamePath("World\\start32.qlz")));
    EXPECT_FALSE(FileExists(GamePath("World")));
    EXPECT_TRUE(DirExists(GamePath("World")));
    EXPECT_FALSE(DirExists(GamePath("World\\Start32.qlz")));
    EXPECT_EQ(FileSystemPath("World\\Start32.qlz"), "World/Start32.qlz");
}

TEST_F(FilesTest, RenameReplacesTheTarget) {
    Write("World/Start32.qlz", "old");
    Write("World/Start32.tmp", "new");
    // The target already holds "old"; renaming over it replaces it and the temporary name is gone.
    FileRename(GamePath("World\\Start32.tmp"), GamePath("World\\Start32.qlz"));
    EXPECT_EQ(Read("World/Start32.qlz"), "new");
    EXPECT_FALSE(FileExists(GamePath("World\\Start32.tmp")));
}

// A power cut right after the rename must find the new data under the name:
// the file is synced while it still has its temporary name, then its folder.
TEST_F(FilesTest, RenameSyncsTheDataBeforeTheNameAndTheFolderAfter) {
    Write("World/Start32.qlz", "old");
    Write("World/Start32.tmp", "new");
    // canonical resolves links in the temporary folder's path, matching the resolved paths the
    // /proc fd links give, so the two compare.
    const std::string folder = fs::canonical(OsPath("World")).string();
    std::vector<std::string> synced;
    // Recording is on only around the rename; exactly two syncs are expected, the file under its
    // .tmp name, then the folder.
    g_synced = &synced;
    FileRename(GamePath("World\\Start32.tmp"), GamePath("World\\Start32.qlz"));
    g_synced = nullptr;
    EXPECT_EQ(synced, (std::vector<std::string>{folder + "/Start32.tmp", folder}));
}

// A folder's files without its folders, folders made and removed, and a copy
// that is on the disk before it returns and leaves no file number taken.
TEST_F(FilesTest, FoldersAndCopies) {
    Write("World/b.qlz", "b");
    Write("World/a.qlz", "a");
    fs::create_directory(OsPath("World/Sub"));
    // Sub is left out and a comes before b though b was written first.
    EXPECT_EQ(DirFiles(GamePath("World")), (std::vector<std::string>{"a.qlz", "b.qlz"}));
    EXPECT_EQ(CodeOf([&] { DirFiles(GamePath("Gone")); }), 76u);
    // Making a folder that exists gives 75.
    EXPECT_EQ(CodeOf([&] { DirMake(GamePath("World")); }), 75u);

    DirMake(GamePath("Copy"));
    EXPECT_TRUE(DirExists(GamePath("Copy")));
    std::vector<std::string> synced;
    g_synced = &synced;
    FileCopy(GamePath("World\\a.qlz"), GamePath("Copy\\a.qlz"));
    g_synced = nullptr;
    EXPECT_EQ(Read("Copy/a.qlz"), "a");
    // The copy is synced under its new name before FileCopy returns.
    EXPECT_NE(std::find(synced.begin(), synced.end(), fs::canonical(OsPath("Copy/a.qlz")).string()), synced.end());
    Write("Copy/b.qlz", "a longer file");
    FileCopy(GamePath("World\\b.qlz"), GamePath("Copy\\b.qlz"));
    EXPECT_EQ(Read("Copy/b.qlz"), "b") << "emptied first";
    EXPECT_EQ(CodeOf([&] { FileCopy(GamePath("World\\c.qlz"), GamePath("Copy\\c.qlz")); }), 53u);
    // A missing source gives 53 and leaves no target behind; FileFree still returns 1, so no
    // number stayed open.
    EXPECT_FALSE(fs::exists(OsPath("Copy/c.qlz")));
    EXPECT_EQ(FileFree(), 1);

    EXPECT_EQ(CodeOf([&] { DirRemove(GamePath("Copy")); }), 75u) << "not empty";
    fs::remove(OsPath("Copy/a.qlz"));
    fs::remove(OsPath("Copy/b.qlz"));
    DirRemove(GamePath("Copy"));
    EXPECT_FALSE(DirExists(GamePath("Copy")));
    // Removing a folder already gone gives 76.
    EXPECT_EQ(CodeOf([&] { DirRemove(GamePath("Copy")); }), 76u);
}

// The new world's check compares two listings name by name: whatever order
// the file system keeps its names in, a listing comes back in the order of
// their bytes (capitals before small letters, "Start32" before "Start4").
TEST_F(FilesTest, ListingsComeSortedWhateverTheFileSystemsOrder) {
    enum class Made { File, Folder, LinkToAFile };
    // Byte order also puts "L1-1.qlz" before "L1-10.qlz", since '.' is below '0', and "Zones.jnl"
    // before "a.qlz".
    const struct {
        const char* name;
        Made made;
    } sorted[] = {
        {"Cave32.qlz", Made::File},  {"Coast36.qlz", Made::File},       {"Crag51.qlz", Made::File},
        {"Dune64.qlz", Made::File},  {"L1-1.qlz", Made::File},          {"L1-10.qlz", Made::File},
        {"L1-2.qlz", Made::File},    {"L9-20.qlz", Made::File},         {"Lake42.qlz", Made::File},
        {"Link.qlz", Made::LinkToAFile}, {"Ruin82.qlz", Made::File},    {"Shop1.qlz", Made::File},
        {"Start32.qlz", Made::File}, {"Start4.qlz", Made::File},        {"Sub", Made::Folder},
        {"Vale33.qlz", Made::File},  {"Wood31.qlz", Made::File},        {"Wood41.qlz", Made::File},
        {"Zones.jnl", Made::File},   {"a.qlz", Made::File},             {"b.new", Made::File},
        {"z.qlz", Made::File},
    };
    // Target sits outside World, so only the link to it is listed.
    Write("Target", "t");
    // Made from the last to the first, so that a file system that keeps the
    // order of making shows them backwards.
    std::vector<std::string> files, names;
    for (auto e = std::rbegin(sorted); e != std::rend(sorted); ++e) {
        const std::string path = std::string("World/") + e->name;
        if (e->made == Made::File) Write(path, e->name);
        if (e->made == Made::Folder) fs::create_directory(OsPath(path));
        if (e->made == Made::LinkToAFile) fs::create_symlink(OsPath("Target"), OsPath(path));
    }
    for (const auto& e : sorted) {
        names.push_back(e.name);
        if (e.made != Made::Folder) files.push_back(e.name);  // a link to a file lists as a file
    }
    // DirFiles drops the folder Sub but keeps the link; DirNames lists every name.
    EXPECT_EQ(files, DirFiles(GamePath("World")));
    EXPECT_EQ(names, DirNames(GamePath("World")));
    EXPECT_EQ(CodeOf([&] { DirNames(GamePath("Gone")); }), 76u);
}

// What a name is, the name itself: a link is a link, wherever it points.
TEST_F(FilesTest, AKindIsTheNamesOwnNeverWhatALinkPointsTo) {
    Write("File", "f");
    fs::create_directory(OsPath("Folder"));
    fs::create_symlink(OsPath("File"), OsPath("LinkToFile"));
    fs::create_directory_symlink(OsPath("Folder"), OsPath("LinkToFolder"));
    fs::create_symlink(OsPath("Gone"), OsPath("Dangling"));
    // mkfifo makes a named pipe, neither file, folder nor link.
    ASSERT_EQ(0, ::mkfifo(OsPath("Pipe").c_str(), 0600));
    const struct {
        const char* name;
        PathKind kind;
    } cases[] = {
        {"File", PathKind::File},         {"Folder", PathKind::Folder},   {"LinkToFile", PathKind::Link},
        {"LinkToFolder", PathKind::Link}, {"Dangling", PathKind::Link},   {"Pipe", PathKind::Other},
        {"Gone", PathKind::None},         {"Folder\\Gone", PathKind::None},
    };
    // A link is Link whether it points to a file, a folder or nothing; a missing name, even inside
    // an existing folder, is None.
    for (const auto& c : cases) EXPECT_EQ(c.kind, PathKindOf(GamePath(c.name))) << c.name;
    EXPECT_EQ(PathKind::None, PathKindOf(""));
}

// A link renamed is the link moved: what it points to is neither moved nor
// opened to be synced.
TEST_F(FilesTest, RenamingALinkMovesTheLinkAlone) {
    Write("Target", "kept");
    // The link holds Target's absolute path, so it still points there once moved.
    fs::create_symlink(OsPath("Target"), OsPath("Link"));
    std::vector<std::string> synced;
    g_synced = &synced;
    FileRename(GamePath("Link"), GamePath("Moved"));
    g_synced = nullptr;
    EXPECT_EQ(OsPath("Target"), fs::read_symlink(OsPath("Moved")));
    EXPECT_EQ("kept", Read("Target"));
    // symlink_status looks at the old name itself, so a link left there would count even dangling;
    // only the folder is synced, the link is not opened.
    EXPECT_FALSE(fs::exists(fs::symlink_status(OsPath("Link"))));
    EXPECT_EQ(synced, (std::vector<std::string>{fs::canonical(dir_).string()})) << "the folder only";
}

TEST_F(FilesTest, DeleteRemovesTheFile) {
    Write("Error.txt", "old report");
    FileDelete(GamePath("Error.txt"));
    EXPECT_FALSE(FileExists(GamePath("Error.txt")));
}

TEST_F(FilesTest, FreeNumbersAndCloseAll) {
    Write("a.txt", "1");
    // FileFree gives the lowest number not open: 1 with none open, 3 with 1 and 2 open, 1 again
    // once 1 is closed.
    EXPECT_EQ(FileFree(), 1);
    FileOpen(GamePath("a.txt"), FileMode::Input, 1);
    FileOpen(GamePath("a.txt"), FileMode::Input, 2);
    EXPECT_EQ(FileFree(), 3);
    FileClose(1);
    EXPECT_EQ(FileFree(), 1);
    FileClose(1);  // closing what is not open does nothing
    FileCloseAll();
    // After FileCloseAll number 2 opens again without the already-open error.
    EXPECT_NO_THROW(FileOpen(GamePath("a.txt"), FileMode::Input, 2));
}

}  // namespace
