// Paints the monthly event's pictures and ships the current ones:
//
//   make_monthly_art art EVENTS_CSV TOTALS_TXT SERVER_DIR
//       SERVER_DIR/monthly_activitys/details/ID/N.jpg     (kDetail square)
//       SERVER_DIR/monthly_activitys/thumbnails/ID/N.png  (a third of each side)
//       for every event of the list and every puzzle of TOTALS_TXT
//   make_monthly_art ship EVENTS_CSV SERVER_DIR FILES_DIR [--date YYYY-MM-DD]
//       copies the pictures of the event running on that date (default: the
//       build's, SOURCE_DATE_EPOCH or today, UTC) and of the one after it into
//       FILES_DIR, and removes any other event's pictures from there
//   make_monthly_art sheet EVENTS_CSV SERVER_DIR YEAR OUT.png
//       every thumbnail of one year's events on one sheet, for looking at
//
// The content server serves SERVER_DIR; FILES_DIR is the app's packaged-files
// folder. The same list gives the same bytes on every run.
#include "EventList.h"
#include "Scenes.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace monthlyart;

namespace {

// Must stay a multiple of kThumbnailFactor: 864 / 3 = 288, and Sheet lays out its cells by that
// quotient.
constexpr int kDetail = 864;
constexpr int kThumbnailFactor = 3;
constexpr int kJpegQuality = 84;
const char* const kDetails = "monthly_activitys/details";
const char* const kThumbnails = "monthly_activitys/thumbnails";

// Exit code 2 marks a wrong command line, while 1 is left for work that failed.
int Usage()
{
    std::fprintf(stderr, "usage: make_monthly_art art EVENTS_CSV TOTALS_TXT SERVER_DIR\n"
                         "       make_monthly_art ship EVENTS_CSV SERVER_DIR FILES_DIR [--date YYYY-MM-DD]\n"
                         "       make_monthly_art sheet EVENTS_CSV SERVER_DIR YEAR OUT.png\n");
    return 2;
}

std::vector<Event> Events(const char* csv)
{
    std::vector<Event> events = ReadEvents(csv);
    if (events.empty())
        std::fprintf(stderr, "make_monthly_art: no events in %s\n", csv);
    return events;
}

std::string PictureName(int puzzle, const char* ext) { return std::to_string(puzzle) + ext; }

// Lists the jobs in full before a thread starts, so the workers only read that list. The jobs
// point into `events`, which therefore must not change until the threads are joined.
int Art(const std::vector<Event>& events, int puzzles, const fs::path& server)
{
    struct Job {
        const Event* event;
        int puzzle;
    };
    std::vector<Job> jobs;
    for (const Event& e : events)
        for (int p = 1; p <= puzzles; ++p)
            jobs.push_back({&e, p});
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // Each increment hands one index to one thread, and a thread ends when its index reaches
        // the size of the list. Paint seeds its own Rng from the picture's id, so the pixels do
        // not depend on which thread takes a job or when.
        for (size_t i; (i = next++) < jobs.size();) {
            const Job& job = jobs[i];
            themeart::Surface detail = Paint({job.event->year, job.event->month, job.puzzle}, kDetail);
            themeart::Surface thumb = themeart::Reduced(detail.get(), kThumbnailFactor);
            const fs::path jpg = server / kDetails / job.event->identifier / PictureName(job.puzzle, ".jpg");
            const fs::path png = server / kThumbnails / job.event->identifier / PictureName(job.puzzle, ".png");
            // A failed write does not stop the others. The flag remembers it and turns the exit
            // code to 1 at the end.
            if (!themeart::WriteJpeg(detail.get(), jpg, kJpegQuality) || !themeart::WritePng(thumb.get(), png)) {
                std::fprintf(stderr, "make_monthly_art: cannot write %s\n", jpg.c_str());
                ok = false;
            }
        }
    };
    // The build runs other makers beside this one: a few threads are enough.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(work);
    // The worker holds references to locals of this function, so the threads must end before it
    // returns.
    for (std::thread& t : pool)
        t.join();
    return ok ? 0 : 1;
}

std::string BuildDate()
{
    std::time_t now = std::time(nullptr);
    // A set SOURCE_DATE_EPOCH, in seconds since 1970, replaces the clock, so a repeated build
    // picks the same events whatever the day.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"))
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    // UTC keeps the result independent of the machine's time zone.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Reads the whole file into memory. A file that cannot be opened reads as empty.
std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies only what differs, so an unchanged month leaves the packed files alone.
bool CopyFolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::create_directories(to, ec);
    // If `from` is missing, the loop has no entries and `ec` stays set, so the last line reports
    // failure.
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const fs::path target = to / entry.path().filename();
        if (fs::exists(target) && Bytes(target) == Bytes(entry.path()))
            continue;
        if (!fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec))
            return false;
    }
    return !ec;
}

// Takes the first event in list order that ends after the date, plus the next one. The rest of
// each folder is removed before copying, so FILES_DIR ends up with those events only.
int Ship(const std::vector<Event>& events, const fs::path& server, const fs::path& files, std::string date)
{
    // The limits are compared as text, which follows time only while both sides use the same
    // year-first layout. A limit equal to this moment counts as over: for 2025-03-01 an event with
    // the limit 2025-03-01T00:00:00 is passed by.
    const std::string moment = date + "T00:00:00";
    std::set<std::string> shipped;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].limit > moment) {
            // The last event of the list ships alone. When no event is left, the set stays empty
            // and the loop below removes the folders already there.
            shipped.insert(events[i].identifier);
            if (i + 1 < events.size())
                shipped.insert(events[i + 1].identifier);
            break;
        }
    for (const char* kind : {kDetails, kThumbnails}) {
        std::error_code ec;
        // On a first run the folder does not exist yet. The error code makes that an empty loop
        // instead of an exception.
        for (const auto& entry : fs::directory_iterator(files / kind, ec))
            if (!shipped.count(entry.path().filename().string()))
                fs::remove_all(entry.path(), ec);
        for (const std::string& id : shipped)
            if (!CopyFolder(server / kind / id, files / kind / id)) {
                std::fprintf(stderr, "make_monthly_art: cannot ship %s/%s\n", kind, id.c_str());
                return 1;
            }
    }
    std::printf("make_monthly_art: shipping the pictures of");
    for (const std::string& id : shipped)
        std::printf(" %s", id.c_str());
    std::printf(" (%s)\n", date.c_str());
    return 0;
}

// Reads the thumbnails written by `art`, so that mode has to run first. It expects three pictures
// for each event.
int Sheet(const std::vector<Event>& events, const fs::path& server, int year, const fs::path& out)
{
    const int thumb = kDetail / kThumbnailFactor, gap = 12, label = 30, perRow = 6;
    std::vector<const Event*> ofYear;
    for (const Event& e : events)
        if (e.year == year)
            ofYear.push_back(&e);
    const int cells = static_cast<int>(ofYear.size()) * 3;
    // Rounds up: 7 events give 21 cells and (21 + 5) / 6 = 4 rows. The sheet is then 6 * 300 + 12
    // = 1812 wide and 4 * 330 + 12 = 1332 high.
    const int rows = (cells + perRow - 1) / perRow;
    const int w = perRow * (thumb + gap) + gap, h = rows * (thumb + gap + label) + gap;
    themeart::Surface sheet = themeart::NewSurface(w, h);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 16);
    int cell = 0;
    for (const Event* e : ofYear)
        for (int p = 1; p <= 3; ++p, ++cell) {
            const double x = gap + (cell % perRow) * (thumb + gap), y = gap + (cell / perRow) * (thumb + gap + label);
            const fs::path png = server / kThumbnails / e->identifier / PictureName(p, ".png");
            cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
            // A thumbnail that cannot be read leaves its cell blank under the label. Cairo returns
            // a surface with an error status instead of null, so the destroy below fits both
            // cases.
            if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
                cairo_set_source_surface(cr, picture, x, y + label);
                cairo_paint(cr);
            }
            cairo_surface_destroy(picture);
            cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
            // The text's baseline lies 9 pixels above the picture, within the 30 kept for the
            // label.
            cairo_move_to(cr, x, y + label - 9);
            cairo_show_text(cr, (e->identifier + " / " + std::to_string(p)).c_str());
        }
    cairo_destroy(cr);
    return themeart::WritePng(sheet.get(), out) ? 0 : 1;
}

} // namespace

// Each mode needs its exact number of arguments, and anything else ends in the usage text. An
// empty event list stops a mode with 1 before it touches any folder, so `ship` cannot empty
// FILES_DIR because of an unreadable list.
int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "art" && argc == 5) {
        const std::vector<Event> events = Events(argv[2]);
        const int puzzles = PuzzleCount(argv[3]);
        if (events.empty() || puzzles == 0)
            return 1;
        return Art(events, puzzles, argv[4]);
    }
    if (mode == "ship" && (argc == 5 || (argc == 7 && std::string(argv[5]) == "--date"))) {
        const std::vector<Event> events = Events(argv[2]);
        if (events.empty())
            return 1;
        return Ship(events, argv[3], argv[4], argc == 7 ? argv[6] : BuildDate());
    }
    if (mode == "sheet" && argc == 6) {
        const std::vector<Event> events = Events(argv[2]);
        if (events.empty())
            return 1;
        return Sheet(events, argv[3], std::atoi(argv[4]), argv[5]);
    }
    return Usage();
}
