// quenholt_shotcompare: does a screenshot of the real window show one of the
// given headless pages? Exit status 0 yes, 1 no, 2 bad arguments or files.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ShotCompare.h"
#include "png_io.h"

namespace {

constexpr const char* kUsage =
    "usage: quenholt_shotcompare [options] WINDOW.png PAGE.png [PAGE.png ...]\n"
    "  --tolerance N      largest channel difference that still matches (default 24)\n"
    "  --allow N          window pixels that may fail (default 0)\n"
    "  --ignore X,Y,W,H   a part of the page not compared (repeatable)\n"
    "  --diff FILE        the failed pixels of the closest page, in red\n"
    "  --quick            stop counting a page's failed pixels past the allowance\n"
    "                     (a quick yes or no; the counts then say \"over\")\n"
    "The window matches when it shows one of the pages, scaled to fit with black bars.\n";

// Parses a comma-separated list of non-negative decimal integers, each part whole: "3,4" gives 3
// and 4, while "3,", "-1" and "3x" fail. Numbers already pushed stay in `out` after a failure, and
// main then rejects the argument.
bool ToInts(std::string_view text, std::vector<int>& out) {
    while (true) {
        int n = 0;
        const auto comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // from_chars accepts a leading minus, so a negative value is refused here. Characters left
        // over after the number also fail the part.
        if (ec != std::errc() || end != part.data() + part.size() || n < 0) return false;
        out.push_back(n);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool Load(const std::string& path, shotcompare::Picture& picture) {
    // This prints the unreadable path itself, so the caller only has to return status 2.
    if (ReadPng(path, picture.w, picture.h, picture.px)) return true;
    std::fprintf(stderr, "quenholt_shotcompare: cannot read %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    shotcompare::Options options;
    long allow = 0;
    std::string diff;
    bool quick = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // argv[++i] runs only when the name matches and hasValue holds. A valued option given
        // last, or a value that fails to parse, falls through to the usage message, because its
        // name starts with "--".
        const bool hasValue = i + 1 < argc;
        std::vector<int> n;
        // The tolerance is capped at 255, the full range of a channel.
        if (arg == "--tolerance" && hasValue && ToInts(argv[++i], n) && n.size() == 1 && n[0] <= 255) {
            options.tolerance = n[0];
        } else if (arg == "--allow" && hasValue && ToInts(argv[++i], n) && n.size() == 1) {
            allow = n[0];
        } else if (arg == "--ignore" && hasValue && ToInts(argv[++i], n) && n.size() == 4) {
            options.ignored.push_back({n[0], n[1], n[2], n[3]});
        } else if (arg == "--diff" && hasValue) {
            diff = argv[++i];
        } else if (arg == "--quick") {
            quick = true;
        } else if (!arg.starts_with("--")) {
            files.emplace_back(arg);
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // At least the window and one page are needed.
    if (files.size() < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    shotcompare::Picture window;
    if (!Load(files[0], window)) return 2;

    std::size_t best = 0;
    // -1 means no page has been scored yet, so the first page loaded always becomes the best.
    long bestFailed = -1;
    shotcompare::Picture bestPage;
    shotcompare::Outcome bestOutcome;
    for (std::size_t i = 1; i < files.size(); ++i) {
        shotcompare::Picture page;
        if (!Load(files[i], page)) return 2;
        // With --quick, counting stops just past the allowance, so a page's failed count may only
        // show that it is over.
        const shotcompare::Outcome o = shotcompare::Compare(window, page, options, quick ? allow : -1);
        const long failed = o.pageMismatches + o.barMismatches;
        // A tie keeps the earlier page. A page is moved into bestPage only when it becomes the
        // best, and --diff needs it later.
        if (bestFailed < 0 || failed < bestFailed) {
            best = i;
            bestFailed = failed;
            bestOutcome = o;
            bestPage = std::move(page);
        }
        // Once a page matches, the pages after it are never loaded, so an unreadable file later in
        // the list does not fail the run.
        if (failed <= allow) break;
    }
    // With --quick and no page within the allowance, bestFailed and compared are counts taken at
    // the early stop, so "over " is printed before the count.
    std::printf("%s: closest %s, %s%ld of %ld pixels differ (%ld on the page, %ld in the bars), %ld allowed\n",
                files[0].c_str(), files[best].c_str(), quick && bestFailed > allow ? "over " : "", bestFailed, bestOutcome.compared, bestOutcome.pageMismatches,
                bestOutcome.barMismatches, allow);
    if (!diff.empty()) {
        // The marks are computed again against the best page with no early stop, so even in quick
        // mode every failed pixel is marked.
        const shotcompare::Picture marked = shotcompare::MarkMismatches(window, bestPage, options);
        if (!WritePng(diff, marked.w, marked.h, marked.px.data()))
            std::fprintf(stderr, "quenholt_shotcompare: cannot write %s\n", diff.c_str());
    }
    // The exit status is 0 when the closest page is within the allowance, otherwise 1.
    return bestFailed <= allow ? 0 : 1;
}
