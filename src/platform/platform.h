// The platform layer: everything the game needs from the machine, and nothing
// else. Game code includes only this header; no window, GL or sound header
// ever reaches it. Two back ends implement the parts that touch the machine:
// glut/ (a real window, OpenAL sound, real time) and headless/ (no window, no
// sound device, a virtual clock and scripted input for tests and tools).
//
// All operations are called from the game thread only. Images, fonts, sounds,
// files and connections are named by 32-bit handles; 0 and negative numbers are
// never a valid handle (-1 is what a failed load gives).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "changed_area.h"

using Handle = std::int32_t;
using Colour = std::uint32_t;  // 0xAARRGGBB
// Operations that can fail raise their error at the caller's line: a trailing
// CallSite parameter is filled in by the compiler, never by hand.
using CallSite = std::source_location;

// ---------------------------------------------------------------- errors
//
// One program-wide trap. ErrorRaise abandons whatever runs: it throws, and the
// platform's runner catches at the top of the game thread and enters the handler
// that ErrorTrap armed, once. The handler never returns (it ends the program).
// Platform operations raise the classic numbered errors:
//   5 illegal argument, 6 overflow, 9 subscript out of range, 11 division by
//   zero, 52 bad file number, 53 file not found, 55 file already open,
//   62 input past end of file, 70 permission denied, 75 path/file access error,
//   76 path not found, 258 invalid handle.

using ErrorHandler = void (*)();

// The exception that carries a raised error to the runner. Game code never
// catches it; only the runner and tests do.
struct PlatformError {
    std::uint32_t code;
    std::string file;  // source file of the failing statement
    int line;
};

// Thrown by ProgramEnd (and by the headless back end when its frame budget is
// spent) to unwind the game thread back to the runner.
struct ProgramExit {
    int status;
};

void ErrorTrap(ErrorHandler handler);
[[noreturn]] void ErrorRaise(int code, std::source_location where = std::source_location::current());
std::uint32_t ErrorCode();          // code of the error being handled
std::string ErrorIncludeFile();     // its source file ("" for the main program file)
int ErrorIncludeLine();             // its line in that file
int ErrorLine();                    // its line in the main program file (0 elsewhere)
const char* ErrorPlatformText(std::uint32_t code);  // the platform's own words for a code

// Ends the program: closes files and connections, stops timers, prints
// "Press any key to continue" on the shown page, waits for a newly typed key.
[[noreturn]] void ProgramEnd();

// ---------------------------------------------------------------- colours

Colour ColorRgb(int r, int g, int b);            // opaque, parts clamped to 0..255
Colour ColorRgba(int r, int g, int b, int a);    // parts clamped to 0..255
int ColorRed(Colour c);
int ColorGreen(Colour c);
int ColorBlue(Colour c);
int ColorAlpha(Colour c);

// ---------------------------------------------------------------- images
//
// Software 32-bit images. One destination (drawing, clearing and printing write
// it) and one source (PixelRead reads it). Freeing the current destination or
// source makes the shown page the destination or source again. A handle that
// names no image raises 258. The console (ConsoleHandle) is an image without
// pixels: as a destination it takes text only, and drawing on it does nothing.
//
// Every drawn pixel (puts, lines, boxes, circles, fill, text) is blended by
// its colour's alpha: 0 keeps the destination, 255 replaces it, and other
// values mix each channel in proportion. Over an opaque pixel that is the
// plain mix and the pixel stays opaque; over a (partly) transparent one the
// result carries the combined coverage, so a half-transparent sprite drawn on
// an empty layer still shows at half strength when the layer is composed.
// Coordinates are rounded to the nearest whole pixel, halves to even; a
// coordinate that is not a number draws nothing.

Handle ImageNew(int width, int height, CallSite where = CallSite::current());  // all pixels 0; 5 for a size below 1
// PNG only, within kMaxPngSide (png_io.h); -1 on failure. A large picture
// (a quarter of a megapixel and more) is kept packed, each row as runs of
// equal pixels and equal rows once, when that is small: puts draw from it as
// it is, and anything else made of it (drawing on it, ImagePixels, reading a
// pixel, saving it) makes it whole until a second or so of passes later. Its
// copies (ImageCopy) are kept so too.
Handle ImageLoad(const std::string& path);
// Decodes every PNG file of a folder on worker threads from now on, so that
// the ImageLoad calls that follow find their pictures decoded (or wait for, or
// decode, the one they ask for); what ImageLoad gives is the same either way.
// ImagePreloadEnd stops the workers and drops the pictures never asked for.
// ImagePreloadKeepSmall is said when no load is near (a title shows),
// ImagePreloadWanted when the loads are near: the large pictures are kept
// packed from the start (below), so only the second has work to start.
void ImagePreload(const std::string& folder);
void ImagePreloadKeepSmall();
void ImagePreloadWanted();
void ImagePreloadEnd();
// True while the workers still decode, compact or make whole: an ImageLoad
// now may wait for them.
bool ImagePreloadBusy();
// A new image, same size, pixels, font, cursor and colours; 5 for a mode other than 32.
Handle ImageCopy(Handle image, int mode = 32, CallSite where = CallSite::current());
void ImageFree(Handle image, CallSite where = CallSite::current());  // 5 for the shown page
bool ImageSavePng(Handle image, const std::string& path, CallSite where = CallSite::current());
int ImageWidth(Handle image, CallSite where = CallSite::current());
int ImageHeight(Handle image, CallSite where = CallSite::current());

// Direct access to an image's pixel memory: rows from the top left, 4 bytes a
// pixel. Valid until the image is freed, or for a large picture (below) until
// the next pass of the frame limiter.
std::uint32_t* ImagePixels(Handle image, CallSite where = CallSite::current());
// Has the system hand over the image's memory now rather than page by page as
// it is first drawn on; pixels and changes unchanged.
void ImageFaultIn(Handle image, CallSite where = CallSite::current());
// The same on a thread of its own while the game goes on, drawing on the image
// meanwhile included; freeing or resizing it waits for that to end.
void ImageFaultInAhead(Handle image, CallSite where = CallSite::current());

void ImageSetDest(Handle image, CallSite where = CallSite::current());
Handle ImageGetDest();
void ImageSetSource(Handle image, CallSite where = CallSite::current());
Handle ImageGetSource();

void ImageClear();                                // destination to opaque black, text cursor home
// Pixels with this RGB become fully transparent (RGB kept, alpha 0), once.
void ImageClearColor(Colour colour, Handle image, CallSite where = CallSite::current());
void ImageClearColor(Colour colour);              // ... of the destination
void ImageSetAlpha(int alpha, Handle image, CallSite where = CallSite::current());  // every pixel's alpha (clamped), RGB kept

// Whole-image copies:
//   ImagePut:    scaled into the rectangle, both corners inclusive, each pixel
//                taking the source pixel nearest its centre; reversed corners
//                mirror; cut off at the destination's edges.
//   ImagePutAt:  at natural size with its top-left corner at a point, clipped.
//   ImagePutAll: stretched over the whole destination.
void ImagePut(Handle src, double x1, double y1, double x2, double y2, CallSite where = CallSite::current());
void ImagePut(Handle src, Handle dst, double x1, double y1, double x2, double y2, CallSite where = CallSite::current());
void ImagePutAt(Handle src, double x, double y, CallSite where = CallSite::current());
void ImagePutAt(Handle src, Handle dst, double x, double y, CallSite where = CallSite::current());
void ImagePutAll(Handle src, CallSite where = CallSite::current());
void ImagePutAll(Handle src, Handle dst, CallSite where = CallSite::current());
// ImageClear of dst (opaque black, its text cursor home), then ImagePutAll of
// src onto it; one pass over dst when the two are of one size.
void ImagePutAllOnBlack(Handle src, Handle dst, CallSite where = CallSite::current());

// Changed areas. Every image notes where it is written: each drawing, text
// and put marks what it touched, and ImagePixels the whole image, since its
// caller may write anywhere. Work repeated every frame can then be limited to
// what changed since it was last done.
// A number never given to another image (unlike a handle); 0 for a handle
// that names no image.
std::uint64_t ImageSerial(Handle image);
const ChangedArea& ImageChanges(Handle image, CallSite where = CallSite::current());
void ImageForgetChanges(Handle image, CallSite where = CallSite::current());
// True when every pixel outside ImageChanges is 0: after ImageNew or
// ImageClearTransparent, until the changes are forgotten.
bool ImageZeroOutsideChanges(Handle image, CallSite where = CallSite::current());
// Every pixel 0 and the text cursor home. Where ImageZeroOutsideChanges
// holds, only the changed area is cleared. The changes are forgotten, but for
// what was written and whose changes were forgotten since the last clear (all
// of the image when that is not known): going blank there is a change.
void ImageClearTransparent(Handle image, CallSite where = CallSite::current());
// ImageClearTransparent that also gives a large image's memory back to the
// system until it is drawn on again: for a layer nothing draws on for a while.
void ImageGiveBack(Handle image, CallSite where = CallSite::current());
// Within an area only, between images of the area's size (5 otherwise):
//   ImagePutArea:  src put unscaled at the same place, as ImagePutAll puts it
//                  there; with onBlack onto opaque black, as ImagePutAllOnBlack
//                  but leaving the text cursor.
//   ImageCopyArea: src's pixels copied as they are, alpha and all.
void ImagePutArea(Handle src, Handle dst, const ChangedArea& area, bool onBlack = false,
                  CallSite where = CallSite::current());
void ImageCopyArea(Handle src, Handle dst, const ChangedArea& area, CallSite where = CallSite::current());
// Within the tiles of `within`, marks in `opaque` (an area of the image's
// size) each tile whose pixels are all opaque, and unmarks the others.
void ImageOpaqueTiles(Handle image, const ChangedArea& within, ChangedArea& opaque,
                      CallSite where = CallSite::current());
// Within the tiles of `within`, adds to `opaque` each tile whose pixels are
// all opaque and to `clear` each tile whose pixels are all fully transparent
// (areas of the image's size; other tiles are left as they are).
void ImageTileAlphas(Handle image, const ChangedArea& within, ChangedArea& opaque, ChangedArea& clear,
                     CallSite where = CallSite::current());
// The box left..right, top..bottom (inclusive, cut to the image) set to one
// colour, whatever its alpha.
void ImageFillBox(Handle image, int left, int top, int right, int bottom, Colour colour,
                  CallSite where = CallSite::current());

Colour PixelRead(double x, double y);             // of the source; 0xFFFFFFFF outside it
void DrawPixel(double x, double y, Colour colour);

enum class LineMode { Line, Box, BoxFill };
// A line, an outlined box or a filled box on the destination; both ends or
// corners inclusive, every pixel drawn once.
void DrawLine(double x1, double y1, double x2, double y2, Colour colour, LineMode mode = LineMode::Line);
void DrawCircle(double x, double y, double radius, Colour colour);  // the outline
// Fills the 4-connected area around the point whose pixels are not the border colour.
void FloodFill(double x, double y, Colour fill, Colour border);

// ---------------------------------------------------------------- text
//
// TrueType fonts through FreeType, drawn in a monospace cell grid. Every image
// has a font (a built-in default until FontSet: a bitmap font of 8 x 16
// cells, one bit a pixel) and a text cursor; rows and columns count from 1, row
// r of a font of height h starts at y = (r - 1) * h. A font's cell is its pixel
// height tall (the face scaled so that ascender to descender fits) and its
// advance wide. Text bytes are Latin-1; control codes other than CR, LF (line
// ends) and Tab (to the next multiple of 8 columns) draw nothing. Each
// character blends the foreground colour by the glyph's coverage; a background
// colour with alpha above 0 first fills the character's cell.

// A font's text cells are its pixel height by the face's advance, or by
// cellWidth when that is wider: the glyphs are then widened to fill such
// cells. A pixel font (outlines on a grid of at most 32 steps a line) is drawn
// without smoothing in whole blocks: a grid step is as many pixels each way as
// its line fits into the pixel height, widened a whole number of times in a
// wider cell so that a block is left between letters. -1 on failure.
Handle FontLoad(const std::string& path, int pixelHeight, std::string_view style = "MONOSPACE,BOLD",
                int cellWidth = 0);
void FontSet(Handle font, CallSite where = CallSite::current());  // font of the destination; 258 for a bad handle
Handle FontGet();
int FontWidth(Handle font, CallSite where = CallSite::current());  // a character cell's width in pixels
int FontHeight(Handle font, CallSite where = CallSite::current());

void TextLocate(int row, int column, CallSite where = CallSite::current());  // 5 outside the rows and columns
int TextCursorRow();
int TextCursorColumn();
void TextSetColor(Colour foreground);             // foreground only
void TextSetColor(Colour foreground, Colour background);
// Prints at the cursor in the destination's font and colours. A text that does
// not fit in the rest of the row starts on the next row; ending a line on the
// bottom row scrolls the image up by one row.
void TextPrint(std::string_view text, bool endLine = true);
// The number's text (a whole number within 32 bits as an integer, anything
// else as a single), then one blank.
void TextPrintNumber(double value, bool endLine = true);
void TextNextZone();                               // cursor to the next 14-column zone, or the next row
int TextRows();                                   // rows and columns of the destination in its font
int TextColumns();

// ---------------------------------------------------------------- strings
//
// Numbers as the game prints them: a number that is not negative starts with a
// blank; singles carry at most 7 significant digits, no leading zero (" .5",
// "-.25", " .001", " .0001"), an exponent from 1E+07 on (" 1E+07") and where
// the plain form would need more than 7 decimals (" 1.5E-08",
// " 1.234568E-02"); doubles take the exponent below .001 (" 1D-04").

std::string StringFromInt16(std::int16_t value);
std::string StringFromInt32(std::int32_t value);
std::string StringFromSingle(float value);
std::string StringFromDouble(double value);        // up to 16 digits, "D" exponent from 1D+16
// A numeric template: "#" digit places, "." the point, "," thousands, a
// leading "+", a trailing "+" or "-", "$$", "**", "_" quotes the next character;
// halves round away from zero; a value too wide gets a "%" prefix. 5 without
// a number field.
std::string StringFormatUsing(std::string_view templ, double value, CallSite where = CallSite::current());
double StringToNumber(std::string_view text);     // leading number of the text, 0 without digits
// start counts from 1; -1 for the rest; 5 for a start below 1 or a length below -1.
std::string StringMid(std::string_view text, int start, int length = -1, CallSite where = CallSite::current());
std::string StringLeft(std::string_view text, int length, CallSite where = CallSite::current());   // 5 below 0
std::string StringRight(std::string_view text, int length, CallSite where = CallSite::current());  // 5 below 0
std::string StringTrimRight(std::string_view text);  // blanks only
std::string StringTrimLeft(std::string_view text);
std::string StringUpper(std::string_view text);     // a..z only
// Round halves to even; 6 when out of range or not a number.
std::int16_t ToInt16(double value, CallSite where = CallSite::current());
std::int32_t ToInt32(double value, CallSite where = CallSite::current());

// ---------------------------------------------------------------- files
//
// Numbered files (1..255) as the game's data files use them. Paths are written
// the game's way ("World\Start32.qlz"): "\" is a folder separator. Names are
// used exactly as written, case and all.

enum class FileMode { Input, Output, Append, Random };
// Input: 53 when missing. Output: created or emptied. Append: created, written
// at the end. Random: read and write, created when missing, never truncated.
// 52 for a number outside 1..255 (or an unusable name), 55 when it is open.
void FileOpen(const std::string& path, FileMode mode, int number, CallSite where = CallSite::current());
void FileClose(int number, CallSite where = CallSite::current());  // a number not open: nothing
void FileCloseAll();                                       // never raises
int FileFree(CallSite where = CallSite::current());                // a number no open file uses
bool FileEof(int number, CallSite where = CallSite::current());
// Reads one field by the data-file rules: blanks skipped; a number ends at a
// blank, comma or line end, after which blanks and one comma or line end are
// consumed; a field without digits reads 0; past the end is error 62; a value
// beyond the range of a double is error 6.
double FileInputNumber(int number, CallSite where = CallSite::current());
// The same field, for files whose fields are all numbers: nullopt when it is
// not one number from its first character to its last (empty, no digit, or
// anything after the number), where FileInputNumber reads 0 or the number at
// its start. Past the end is error 62, beyond a double's range error 6.
std::optional<double> FileInputWholeNumber(int number, CallSite where = CallSite::current());
// A text field runs to the next comma or line end (a quoted field to the next
// quote); leading blanks and tabs skipped, trailing ones cut.
std::string FileInputString(int number, CallSite where = CallSite::current());
// One whole line without its end.
std::string FileLineInput(int number, CallSite where = CallSite::current());
// Writes text, then one blank when blank is set, then CR LF when endLine is
// set; the bytes reach the file before it returns (a full disk is error 61).
void FilePrint(int number, std::string_view text, bool blank = false, bool endLine = true,
               CallSite where = CallSite::current());
// Writes one blank, then blanks up to the start of the next 14-column print
// zone of the current line (zones start at columns 1, 15, 29, ...).
void FileNextZone(int number, CallSite where = CallSite::current());
// Raw bytes at the file's current position, which then moves on by size;
// bytes read past the end come back 0 and nothing is added. Put needs Random
// mode; Get also reads a file opened for Input, which never writes it.
void FilePut(int number, const void* bytes, std::size_t size, CallSite where = CallSite::current());
void FileGet(int number, void* bytes, std::size_t size, CallSite where = CallSite::current());
void FileSeek(int number, std::int64_t position, CallSite where = CallSite::current());  // counts from 1
std::int64_t FileLength(int number, CallSite where = CallSite::current());

bool FileExists(const std::string& path);         // a file, not a folder
bool DirExists(const std::string& path);
// What a name itself stands for, a link never followed (None: nothing has the
// name; Other: a device, pipe or socket).
enum class PathKind { None, File, Folder, Link, Other };
PathKind PathKindOf(const std::string& path);
void FileDelete(const std::string& path, CallSite where = CallSite::current());  // 53 when missing
// Replaces the target at once (a reader sees the old file or the new one);
// the file's data is on the disk before it takes the target's name. A link
// is renamed itself, never what it points to.
void FileRename(const std::string& from, const std::string& to, CallSite where = CallSite::current());
std::string FileSystemPath(const std::string& path); // the game's path as the OS path
// Copies a file's bytes to a file created or emptied at to, on the disk before
// it returns; 53 when from is missing.
void FileCopy(const std::string& from, const std::string& to, CallSite where = CallSite::current());
// The names of the files in a folder (not its folders), sorted by their bytes
// whatever order the file system keeps; 76 when the folder is missing.
std::vector<std::string> DirFiles(const std::string& path, CallSite where = CallSite::current());
// Every name in a folder, files, folders and links alike, sorted as DirFiles.
std::vector<std::string> DirNames(const std::string& path, CallSite where = CallSite::current());
void DirMake(const std::string& path, CallSite where = CallSite::current());    // 75 when the name is taken
void DirRemove(const std::string& path, CallSite where = CallSite::current());  // an empty folder; 75 when not

// ---------------------------------------------------------------- time
//
// Timers and their handlers run only at safe points: inside FrameLimit,
// ClockDelay and ServiceEvents, never re-entered and never after the error
// handler was entered.

double ClockSeconds();                            // since midnight, in steps of 1/18.2 s
double ClockMonotonic();                          // seconds since start, full precision
std::string ClockTimeText();                      // "HH:MM:SS"
std::string ClockDateText();                      // "MM-DD-YYYY"
void ClockDelay(double seconds);
// Holds a loop at rate passes per second: the deadline moves on by one period
// when the pass is at most 32 ms late and restarts from now when it is later.
void FrameLimit(double rate);
// A safe point for loops that run without FrameLimit: runs due timer handlers,
// takes input from the window, and hands the shown page to the display.
void ServiceEvents();

using TimerHandler = void (*)();
enum class TimerSwitch { On = 1, Off = 2, Free = 3 };
int EventTimerNew();                              // a free timer number; off, no handler
void EventTimerSet(int timer, double intervalSeconds, TimerHandler handler);
void EventTimerSwitch(int timer, TimerSwitch option);
bool EventTimerOn(int timer);

// ---------------------------------------------------------------- random

void RandomSeed(double seed);
float RandomNext();                               // uniform in [0, 1)

// ---------------------------------------------------------------- window

void ScreenSet(Handle image);                     // the page the window shows
Handle ScreenGet();
// Whether the shown page, drawn on now, would be handed to the display at a
// safe point within `seconds` (the hand-overs between passes come at most
// about 60 times a second): work on a page nobody will see can wait.
bool ScreenPresentDue(double seconds);
// Hands the shown page, if the display has not had it, to the display as soon
// as it takes a new one, waiting (at safe points) until then: the last picture
// of an animation before work that shows nothing for a while.
void ScreenPresentWhenDue();
// The old 640 x 480, 16-colour, 80 x 30 text screen: a new black page of 80 x 30
// cells of the default 16-pixel font (640 x 480 with an 8-pixel cell) that
// becomes the shown page and the destination.
Handle ScreenLegacyText();
Colour ScreenLegacyColour(int index);             // the old 16-colour palette, 0..15; 5 otherwise
void WindowSetTitle(std::string_view title);
void WindowIcon();
void WindowFullScreen(bool on);

// ---------------------------------------------------------------- console
//
// The debug console: a destination handle whose printed lines go to stderr in
// the nearest terminal colour.

Handle ConsoleHandle();
void ConsoleTitle(std::string_view title);
void ConsoleShow();

// ---------------------------------------------------------------- keyboard

// Key codes: a character's code (a letter by either case), Tab 9, Enter 13,
// Esc 27, Backspace 8; other keys 256 times their scan code.
constexpr int KeyF(int n) { return 256 * (n <= 10 ? 58 + n : 122 + n); }  // F1 15104 ... F12 34304
constexpr int KeyUp = 256 * 72, KeyDownArrow = 256 * 80, KeyLeft = 256 * 75, KeyRight = 256 * 77;

bool KeyDown(int code);
std::string KeyRead();                            // oldest typed key, "" when none; never waits
void KeyFlush();                                  // forget typed keys
// Line input with echo on the destination after the prompt and "? "; accepts
// only keys that keep a whole number within min..max; empty gives 0.
int TextInputNumber(std::string_view prompt, int min, int max);

// ---------------------------------------------------------------- input devices
//
// Device 1 is the keyboard, 2 the mouse, 3 on the game controllers.

int DeviceCount();
std::string DeviceName(int device);
int DeviceButtonCount(int device);
int DeviceAxisCount(int device);
// Takes the earliest queued input event, makes its device current, returns its
// number (0 when nothing is queued).
int DeviceNextInput();
bool DeviceButton(int button);                    // of the current device; 5 when out of range
float DeviceAxis(int axis);                       // -1 .. 1; 5 when out of range

// ---------------------------------------------------------------- sound
//
// Files are MP3, WAV or Ogg Vorbis, played at 44,100 Hz. Opening checks the
// file and decodes its start; with a sound device the rest is decoded on a
// thread of the platform while the sound already plays.
// A handle is 0 when the file cannot be opened; every operation ignores 0 and
// raises 258 at the caller's line for any other handle that is not open. With
// no sound device the game goes on silently and a sound still "plays" for its
// length on ClockMonotonic().
//
// A sound is stopped, playing (once or looping) or paused. One that plays to
// its end is stopped, at position 0. SoundPlay and SoundLoop restart a playing
// sound from 0, resume a paused one where it was, and start a stopped one
// from its position (0 unless SoundSetPos moved it). SoundPlaying is false
// for a paused sound.

Handle SoundOpen(const std::string& path);
void SoundPlay(Handle sound, CallSite where = CallSite::current());
void SoundLoop(Handle sound, CallSite where = CallSite::current());   // repeats without end
void SoundStop(Handle sound, CallSite where = CallSite::current());   // and back to position 0
void SoundPause(Handle sound, CallSite where = CallSite::current());  // only a playing sound
bool SoundPlaying(Handle sound, CallSite where = CallSite::current());
double SoundLength(Handle sound, CallSite where = CallSite::current());  // seconds; 0 for handle 0
double SoundGetPos(Handle sound, CallSite where = CallSite::current());  // seconds
// A playing sound jumps there and plays on; a looping one takes the position
// modulo its length; past the end a one-shot sound stops.
void SoundSetPos(Handle sound, double seconds, CallSite where = CallSite::current());
// A loop section: a playing sound that reaches `end` seconds goes on from
// `start`, sample for sample, however it was started (its position never
// reaches `end`). A section the sound does not reach, or end <= start, is none.
void SoundSetLoop(Handle sound, double start, double end, CallSite where = CallSite::current());
void SoundVolume(Handle sound, double volume, CallSite where = CallSite::current());  // clamped to 0 .. 1
void SoundClose(Handle sound, CallSite where = CallSite::current());

// ---------------------------------------------------------------- network
//
// A TCP client. The address is "TCP/IP:<port>:<host>". Connecting waits at most
// a few seconds; the connection is then non-blocking. Times asked of a
// connection are real seconds, whatever the back end's clock: the peer keeps
// real time.

Handle ConnectionOpen(std::string_view address); // 0 when it fails
// The same without waiting: the host's look-up and the connect go on while
// the game does, ConnectionOpening says until when. 0 for an address that is
// none.
Handle ConnectionStart(std::string_view address);
// True while the connection is still being opened; once false, the
// connection is open (ConnectionConnected) or has failed.
bool ConnectionOpening(Handle connection);
// Sends every byte; a send error marks the connection failed. The peer's
// end of its side (it sends no more) leaves sending as it was: it may still
// read.
void ConnectionSend(Handle connection, std::string_view bytes);
std::string ConnectionReceive(Handle connection);// what has arrived, "" when nothing has
// True while the peer may still send: false while opening, once it has ended
// its side, and once the connection has failed.
bool ConnectionConnected(Handle connection);
// Seconds since the connection was asked for, and since it last sent or
// received bytes (or was asked for); received bytes count from when they
// arrived, as stamped on arrival, not from when they were read. 0 for no such
// connection.
double ConnectionAge(Handle connection);
double ConnectionIdle(Handle connection);
// Where the bytes sent stand: Delivered once the peer's system has
// acknowledged every one of them; Lost when some never went out, the
// connection ended (was closed or refused) before they were acknowledged, or
// it was reset at any time (a peer that closes with bytes unread resets it,
// unless both sides had ended by then: it then closes in silence); Sending
// while some are under way.
enum class Delivery { Sending, Delivered, Lost };
Delivery ConnectionDelivery(Handle connection);
// Tells the peer that nothing more will be sent (the end of our side); the
// connection still receives until the peer ends its own.
void ConnectionShutdown(Handle connection);
// Waits at most `seconds` of real time until the connection has bytes to
// receive, has ended or, while opening, has opened or failed, with safe points
// meanwhile; false when the time ran out or there is no such connection. The
// headless back end's virtual clock moves on by the real time waited.
bool ConnectionWait(Handle connection, double seconds);
void ConnectionClose(Handle connection);

// ---------------------------------------------------------------- runner

using GameMain = void (*)();
// Runs the game on its own thread with the error trap around it; returns the
// process status. The back end linked in decides what "runs" means.
int PlatformRun(int argc, char** argv, GameMain main);
