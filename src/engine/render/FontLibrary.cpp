/*
 * Turns UTF-8 text with optional style tags into measured lines and RGBA pictures through SDL_ttf.
 * LayOut does the shared work: it decodes the text, gives each character a span, finds a face for
 * it through a FontChain, breaks the lines and cuts them into runs. Measure reports the size of
 * that layout and Rasterize paints it. Files and faces are cached by name until Clear, failures
 * included. A face is shared between pixel sizes, so its metrics hold just for the size set last.
 */
#include "engine/render/FontLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// Added to each chain after the text's own font, in this order.
constexpr const char* kFallbackFonts[] = {"DroidSansFallbackFull", "NanumGothic"};
constexpr const char* kSystemFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid", "/usr/share/fonts/truetype/nanum",
    "/usr/share/fonts/truetype/noto",   "/usr/share/fonts/truetype",
};

std::unique_ptr<FontLibrary>& Instance()
{
    static std::unique_ptr<FontLibrary> instance;
    return instance;
}

// U+3000 is the ideographic space. Newlines are absent because LayOut splits paragraphs before it
// looks for spaces.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of these.
bool BreaksAnywhere(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that never begin a line (closing punctuation, small kana, the long
// vowel mark) and marks that never end one (opening brackets).
bool NoBreakBefore(char32_t c)
{
    static constexpr std::u32string_view kClosing =
        U"!),.:;?]}\u00BB\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u301C"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9"
        U"\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B"
        U"\uFF1F\uFF3D\uFF5D";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c)
{
    static constexpr std::u32string_view kOpening =
        U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B";
    return kOpening.find(c) != std::u32string_view::npos;
}

// One state of the tags. Bold asked for by the TextStyle is not stored here; LayOut adds it when
// it picks the chain.
struct Span {
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
};

struct StyledChar {
    char32_t c;
    // An index into the span list, not a pointer, as the list grows while the text is parsed.
    int span;
};

// Names match in lower case only; whatever is not in the table goes to Color::FromHex, whose
// failure makes ParseRich keep the tag as text.
bool NamedColor(std::string_view name, Color& out)
{
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},     {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},         {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
    };
    for (auto& [n, c] : kNames)
        if (name == n) {
            out = c;
            return true;
        }
    return Color::FromHex(name, out);
}

// Splits rich text into characters with their span; tags that are not
// understood stay in the text as written.
void ParseRich(const std::u32string& text, bool rich, Color base, std::vector<StyledChar>& chars,
               std::vector<Span>& spans)
{
    spans.assign(1, Span{base});
    // Holds the indices of the open spans. The bottom entry is the base style and is never popped,
    // so back() is always valid.
    std::vector<int> stack{0};
    auto push = [&](Span s) {
        spans.push_back(s);
        stack.push_back(static_cast<int>(spans.size()) - 1);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (rich && c == U'<') {
            size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                std::string tag = FontLibrary::EncodeUtf8(std::u32string_view(text).substr(i + 1, close - i - 1));
                // A copy of the current style, so nested tags add to it: "<b><i>" gives a span
                // that is both bold and italic.
                Span top = spans[stack.back()];
                bool known = true;
                Color color;
                if (tag == "b") {
                    top.bold = true;
                    push(top);
                } else if (tag == "i") {
                    top.italic = true;
                    push(top);
                } else if (tag.rfind("color=", 0) == 0 && NamedColor(tag.substr(6), color)) {
                    top.color = color;
                    // Closing tags return to the span below on the stack. With nothing open, a
                    // closing tag counts as unknown and stays visible.
                    push(top);
                } else if ((tag == "/b" || tag == "/i" || tag == "/color") && stack.size() > 1) {
                    stack.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    // The loop's own increment then steps past the '>'. For an unknown tag `i`
                    // stays put, so '<' and what follows are read as plain characters.
                    i = close;
                    continue;
                }
            }
        }
        // Dropping the carriage return makes "\r\n" a single line break.
        if (c == U'\r')
            continue;
        chars.push_back({c == U'\t' ? U' ' : c, stack.back()});
    }
}

} // namespace

struct FontLibrary::FontFile {
    std::string path;           // a system file, or
    std::vector<uint8_t> bytes; // the content's copy, kept while fonts use it
    // False marks a name that was looked for and not found, so the disk is not searched again
    // until Clear.
    bool ok = false;
};

// One open file (with its synthetic style) serves every pixel size: FreeType
// keeps a copy of a face's tables per open font, so a font per size cost more
// than the glyphs drawn with it.
struct FontLibrary::Face {
    TTF_Font* font = nullptr;
    std::string name;
    // Zero means no size has been set, so the first Use always takes effect.
    int pixelSize = 0;
    int ascent = 0, height = 0, lineSkip = 0;

    ~Face()
    {
        if (font)
            TTF_CloseFont(font);
    }
    // Must run before measuring or drawing, since another text may have left the shared face at a
    // different size. FontChain::At does this for its callers.
    void Use(int size)
    {
        if (size == pixelSize)
            return;
        if (TTF_SetFontSize(font, size) != 0)
            LogWarning("fonts: cannot set ", name, " to ", size, " pixels: ", TTF_GetError());
        // Recorded even when SDL_ttf refuses the size, so the warning is not repeated for each
        // glyph; the metrics below are read from the font as it stands.
        pixelSize = size;
        ascent = TTF_FontAscent(font);
        height = TTF_FontHeight(font);
        lineSkip = TTF_FontLineSkip(font);
    }
    bool Provides(char32_t c) const { return TTF_GlyphIsProvided32(font, c) != 0; }
    int Width(const std::u32string& run) const
    {
        // Measures the run as a whole, so kerning between its letters is included.
        int w = 0, h = 0;
        TTF_SizeUTF8(font, EncodeUtf8(run).c_str(), &w, &h);
        return w;
    }
};

// The fonts tried for a glyph, in order: the text's own font first, the
// fallbacks opened only when a glyph needs them, so a text in a Latin script
// never loads the large fonts of other scripts.
struct FontLibrary::FontChain {
    FontLibrary* library;
    int pixelSize;
    std::vector<std::string> names;
    std::vector<Face*> faces; // opened so far, in order; null where a font does not open
    size_t opened = 0;

    Face* At(size_t i)
    {
        while (opened <= i && opened < names.size()) {
            Face* face = library->FaceFor(names[opened]);
            if (face && std::find(faces.begin(), faces.end(), face) != faces.end())
                face = nullptr;
            // Null is stored as well, which keeps `faces` in step with `names` by index.
            faces.push_back(face);
            ++opened;
        }
        if (i >= faces.size() || !faces[i])
            return nullptr;
        faces[i]->Use(pixelSize);
        return faces[i];
    }
    size_t Size() const { return names.size(); }
    // The first font that opens.
    Face* Main()
    {
        for (size_t i = 0; i < Size(); ++i)
            if (Face* f = At(i))
                return f;
        return nullptr;
    }
    // The first font with a glyph for `c`, else the main font.
    Face* For(char32_t c)
    {
        // At opens a font only when the loop reaches it, so the search stops at the first one that
        // has the glyph. If none has it, the main font draws its own substitute for a missing
        // glyph.
        for (size_t i = 0; i < Size(); ++i)
            if (Face* f = At(i); f && f->Provides(c))
                return f;
        return Main();
    }
};

// A laid-out text: lines of runs, each run one face and one span.
struct FontLibrary::Layout {
    struct Run {
        // Owned by the library's face cache; a layout must not be kept past Clear.
        Face* face;
        int span;
        std::u32string text;
        // Distance from the start of the line, before alignment is applied.
        int x;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    std::vector<Line> lines;
    std::vector<Span> spans;
    // Null when no font in the chain opens; the layout then has no lines.
    Face* main = nullptr;
    int lineAdvance = 0;
    int width = 0;
    int height = 0;
};

FontLibrary& FontLibrary::Get()
{
    auto& instance = Instance();
    if (!instance)
        instance.reset(new FontLibrary());
    return *instance;
}

void FontLibrary::Shutdown()
{
    auto& instance = Instance();
    if (!instance)
        return;
    // Read before the instance goes. The fonts must be closed before TTF_Quit, which tears down
    // the FreeType library they depend on.
    bool ttf = instance->ttfReady_;
    instance.reset();
    if (ttf)
        TTF_Quit();
}

FontLibrary::FontLibrary()
{
    // If SDL_ttf cannot start, ttfReady_ stays false and FaceFor returns null, so text has no size
    // and no picture.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogError("fonts: SDL_ttf does not start: ", TTF_GetError());
        return;
    }
    ttfReady_ = true;
}

FontLibrary::~FontLibrary() { Clear(); }

void FontLibrary::Clear()
{
    // Faces go first: a font opened from memory still reads its file's bytes when it is used or
    // closed.
    faces_.clear();
    files_.clear();
}

// Fonts opened from a system path add nothing, as their bytes are not held here.
int64_t FontLibrary::FileBytes() const
{
    int64_t bytes = 0;
    for (const auto& [name, file] : files_)
        bytes += static_cast<int64_t>(file->bytes.size());
    return bytes;
}

// Looks in the content first, then takes the name as a path if it ends in ".ttf", then tries the
// system directories. "DejaVuSans" can thus become
// "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf". Null means not found.
FontLibrary::FontFile* FontLibrary::File(std::string_view name)
{
    if (auto it = files_.find(name); it != files_.end())
        return it->second->ok ? it->second.get() : nullptr;
    auto file = std::make_unique<FontFile>();
    if (auto bytes = Assets::Get().GetBytes("fonts/" + std::string(name) + ".ttf")) {
        file->bytes = std::move(*bytes);
        file->ok = !file->bytes.empty();
    }
    if (!file->ok) {
        // Passing an error code keeps is_regular_file from throwing; a directory that is absent or
        // unreadable just counts as no match.
        std::error_code error;
        std::filesystem::path asPath(name);
        if (asPath.extension() == ".ttf" && std::filesystem::is_regular_file(asPath, error)) {
            file->path = asPath.string();
        } else {
            for (const char* dir : kSystemFontDirs) {
                auto candidate = std::filesystem::path(dir) / (std::string(name) + ".ttf");
                if (std::filesystem::is_regular_file(candidate, error)) {
                    file->path = candidate.string();
                    break;
                }
            }
        }
        file->ok = !file->path.empty();
    }
    FontFile* raw = file.get();
    files_.emplace(std::string(name), std::move(file));
    return raw->ok ? raw : nullptr;
}

// Tells whether a file was found, not whether SDL_ttf can open it.
bool FontLibrary::HasFont(std::string_view name) { return File(name.empty() ? kDefaultFont : name) != nullptr; }

// `name` may end in "#b" or "#i" (or both, "#bi"): the file's face made bold
// or slanted by SDL_ttf, for fonts that have no such file of their own.
FontLibrary::Face* FontLibrary::FaceFor(std::string_view name)
{
    // May return a cached null, so a font that does not open is reported once and not retried
    // until Clear.
    if (auto it = faces_.find(name); it != faces_.end())
        return it->second.get();
    if (!ttfReady_)
        return nullptr;
    std::string_view fileName = name;
    int style = TTF_STYLE_NORMAL;
    // "NanumGothic#bi" becomes the file "NanumGothic" with bold and italic. Each such name has a
    // face of its own, so the style is set once and never switched.
    if (size_t hash = name.find('#'); hash != std::string_view::npos) {
        fileName = name.substr(0, hash);
        std::string_view flags = name.substr(hash + 1);
        if (flags.find('b') != std::string_view::npos)
            style |= TTF_STYLE_BOLD;
        if (flags.find('i') != std::string_view::npos)
            style |= TTF_STYLE_ITALIC;
    }
    FontFile* file = File(fileName);
    std::unique_ptr<Face> face;
    if (file) {
        constexpr int kOpeningSize = 16; // any; each use sets its own
        // SDL_RWFromConstMem does not copy, so the FontFile must outlive the font. The argument 1
        // lets SDL_ttf free the stream object, not the bytes.
        TTF_Font* font =
            file->bytes.empty()
                ? TTF_OpenFont(file->path.c_str(), kOpeningSize)
                : TTF_OpenFontRW(SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size())), 1,
                                 kOpeningSize);
        if (font) {
            face = std::make_unique<Face>();
            face->font = font;
            face->name = std::string(fileName);
            TTF_SetFontStyle(font, style);
            face->Use(kOpeningSize);
        } else {
            LogWarning("fonts: cannot open ", fileName, ": ", TTF_GetError());
        }
    }
    Face* raw = face.get();
    faces_.emplace(std::string(name), std::move(face));
    return raw;
}

// Builds the list of names to try and opens no font; it only checks that files exist. Bold prefers
// a real "-Bold" file and otherwise asks for a synthetic one, while italic is always synthetic:
// "X" in both styles is "X-Bold#i" or "X#bi".
FontLibrary::FontChain FontLibrary::ChainFor(std::string_view font, int pixelSize, bool bold, bool italic)
{
    FontChain chain{this, pixelSize, {}, {}, 0};
    auto add = [&](std::string_view base) {
        std::string name(base);
        std::string flags;
        if (bold) {
            if (HasFont(name + "-Bold"))
                name += "-Bold";
            else
                flags += 'b';
        }
        if (italic)
            flags += 'i';
        if (!flags.empty())
            name += "#" + flags;
        // The text's own font may be one of the fallbacks; it then keeps its first place and is
        // not listed twice.
        if (std::find(chain.names.begin(), chain.names.end(), name) == chain.names.end())
            chain.names.push_back(std::move(name));
    };
    std::string main = font.empty() ? kDefaultFont : std::string(font);
    if (!HasFont(main)) {
        // Remembers the last missing name, so a text drawn every frame does not fill the log.
        static std::string warned;
        if (warned != main) {
            warned = main;
            LogWarning("fonts: no font named ", main, ", using ", kDefaultFont);
        }
        main = kDefaultFont;
    }
    add(main);
    for (const char* fallback : kFallbackFonts)
        add(fallback);
    return chain;
}

// Works on indices into `chars` throughout: paragraphs become units, units become line ranges, and
// only the final ranges are turned into runs.
FontLibrary::Layout FontLibrary::LayOut(std::string_view utf8, const TextStyle& style)
{
    Layout layout;
    int pixelSize = std::max(1, style.pixelSize);
    std::vector<StyledChar> chars;
    ParseRich(DecodeUtf8(utf8), style.richText, style.color, chars, layout.spans);

    // One chain per span style; the first face of the plain chain sets the line metrics.
    std::array<std::optional<FontChain>, 4> chains;
    auto chainFor = [&](int span) -> FontChain& {
        const Span& s = layout.spans[span];
        bool bold = s.bold || style.bold;
        // 0 is plain, 1 bold, 2 italic, 3 both; a chain is built when a character first needs it.
        int index = (bold ? 1 : 0) + (s.italic ? 2 : 0);
        if (!chains[index])
            chains[index] = ChainFor(style.font, pixelSize, bold, s.italic);
        return *chains[index];
    };
    // Span 0 is the style outside all tags, so tagged words do not change the line spacing.
    layout.main = chainFor(0).Main();
    if (!layout.main)
        return layout;
    // A line skip of 20 with spacing 1.5 gives 30 pixels; negative spacing counts as 0.
    layout.lineAdvance =
        std::max(0, static_cast<int>(std::lround(layout.main->lineSkip * std::max(0.0f, style.lineSpacing))));
    auto faceOf = [&](const StyledChar& sc) -> Face* {
        Face* face = chainFor(sc.span).For(sc.c);
        // Reached when no font of the span's own chain opens, so a run never has a null face.
        return face ? face : layout.main;
    };

    // Runs of [begin, end) split where the face or the span changes.
    auto makeRuns = [&](size_t begin, size_t end, std::vector<Layout::Run>& out, int& width) {
        width = 0;
        for (size_t i = begin; i < end;) {
            Face* face = faceOf(chars[i]);
            int span = chars[i].span;
            size_t j = i + 1;
            while (j < end && chars[j].span == span && faceOf(chars[j]) == face)
                ++j;
            std::u32string text;
            for (size_t k = i; k < j; ++k)
                text.push_back(chars[k].c);
            int w = face->Width(text);
            // The width so far is the run's x, so it must be stored before this run's width is
            // added.
            out.push_back({face, span, std::move(text), width, w});
            width += w;
            i = j;
        }
    };
    auto widthOf = [&](size_t begin, size_t end) {
        std::vector<Layout::Run> runs;
        int w = 0;
        makeRuns(begin, end, runs, w);
        return w;
    };
    // Spaces at the end of a line do not count towards its width, so they never force a wrap.
    auto trimEnd = [&](size_t begin, size_t end) {
        while (end > begin && IsBreakingSpace(chars[end - 1].c))
            --end;
        return end;
    };

    // Break opportunities per paragraph, then greedy filling.
    std::vector<std::pair<size_t, size_t>> lineRanges;
    size_t paragraphStart = 0;
    // Runs one step past the last character to close the final paragraph: "a\nb" gives [0,1) and
    // [2,3). An empty paragraph keeps an empty range and so shows as a blank line.
    for (size_t p = 0; p <= chars.size(); ++p) {
        if (p < chars.size() && chars[p].c != U'\n')
            continue;
        size_t begin = paragraphStart, end = p;
        paragraphStart = p + 1;
        if (style.wrapWidth <= 0 || begin == end) {
            lineRanges.emplace_back(begin, end);
            continue;
        }
        // Units: a word with its trailing spaces, or one character of a script without spaces.
        std::vector<size_t> unitStarts;
        for (size_t i = begin; i < end; ++i) {
            // In "ab cd" units start at 0 and 3, giving "ab " and "cd": spaces belong to the word
            // before them.
            bool start = i == begin || BreaksAnywhere(chars[i].c) ||
                         (IsBreakingSpace(chars[i - 1].c) && !IsBreakingSpace(chars[i].c)) ||
                         (BreaksAnywhere(chars[i - 1].c) && !IsBreakingSpace(chars[i].c));
            // "ト！" and "（前" stay together where the script could break anywhere.
            if (start && i > begin && !IsBreakingSpace(chars[i - 1].c) &&
                (NoBreakBefore(chars[i].c) || NoBreakAfter(chars[i - 1].c)))
                start = false;
            if (start)
                unitStarts.push_back(i);
        }
        // The end marker lets each unit find its end in the next entry.
        unitStarts.push_back(end);
        size_t lineStart = begin;
        for (size_t u = 0; u + 1 < unitStarts.size(); ++u) {
            size_t unitEnd = unitStarts[u + 1];
            // Measures the whole line again instead of adding up units, because joining them can
            // change kerning and runs.
            if (widthOf(lineStart, trimEnd(lineStart, unitEnd)) <= style.wrapWidth)
                continue;
            size_t unitStart = unitStarts[u];
            // Ends the line before this unit and tries the unit alone on a new one. A unit that
            // already starts the line has nowhere to move and is cut below.
            if (unitStart > lineStart) {
                lineRanges.emplace_back(lineStart, unitStart);
                lineStart = unitStart;
                if (widthOf(lineStart, trimEnd(lineStart, unitEnd)) <= style.wrapWidth)
                    continue;
            }
            // A single word wider than the line: cut it where it stops fitting.
            size_t cut = lineStart + 1;
            // With letters 10 wide and a limit of 25, "abcde" is cut into "ab" and "cd", and "e"
            // stays open for the next unit. Starting one past lineStart puts at least one
            // character on each line, however narrow the limit.
            while (cut < unitEnd) {
                if (widthOf(lineStart, cut + 1) > style.wrapWidth) {
                    lineRanges.emplace_back(lineStart, cut);
                    lineStart = cut;
                }
                ++cut;
            }
        }
        lineRanges.emplace_back(lineStart, end);
    }
    // The loop makes one empty range even for empty text; removing it gives zero lines and zero
    // height. A lone "\n" still counts as two lines.
    if (chars.empty())
        lineRanges.clear();
    if (style.maxLines > 0 && static_cast<int>(lineRanges.size()) > style.maxLines)
        lineRanges.resize(static_cast<size_t>(style.maxLines));

    for (auto [begin, end] : lineRanges) {
        Layout::Line line;
        makeRuns(begin, trimEnd(begin, end), line.runs, line.width);
        layout.width = std::max(layout.width, line.width);
        layout.lines.push_back(std::move(line));
    }
    // Three lines with an advance of 20 and a font height of 18 make 2 * 20 + 18 = 58.
    if (!layout.lines.empty())
        layout.height = static_cast<int>(layout.lines.size() - 1) * layout.lineAdvance + layout.main->height;
    return layout;
}

TextSize FontLibrary::Measure(std::string_view utf8, const TextStyle& style)
{
    // Uses the same layout as Rasterize, so the two agree on lines and width; the extra rows for
    // tall fallback glyphs are not part of this height.
    Layout layout = LayOut(utf8, style);
    return {layout.width, layout.height, static_cast<int>(layout.lines.size())};
}

FontMetrics FontLibrary::Metrics(std::string_view font, int pixelSize)
{
    // Main has already set the requested size on the face, so the numbers can be read directly.
    Face* main = ChainFor(font, std::max(1, pixelSize), false, false).Main();
    if (!main)
        return {};
    return {main->ascent, main->height, main->lineSkip};
}

TextImage FontLibrary::Rasterize(std::string_view utf8, const TextStyle& style)
{
    TextImage image;
    Layout layout = LayOut(utf8, style);
    image.lineCount = static_cast<int>(layout.lines.size());
    if (layout.lines.empty() || layout.width <= 0 || !layout.main)
        return image;
    // Taller fallback glyphs widen the picture beyond the text's box.
    int mainAscent = layout.main->ascent;
    // With a main ascent of 15 and height of 20, the descent is 5. A fallback with ascent 18 and
    // height 26 then needs 3 extra rows above and 3 below.
    int mainDescent = layout.main->height - mainAscent;
    int above = 0, below = 0;
    for (auto& line : layout.lines)
        for (auto& run : line.runs) {
            above = std::max(above, run.face->ascent - mainAscent);
            below = std::max(below, (run.face->height - run.face->ascent) - mainDescent);
        }
    image.width = layout.width;
    // The row where the text's box starts; a caller placing the picture has to shift it up by this
    // much.
    image.boxTop = above;
    image.boxHeight = layout.height;
    image.height = above + layout.height + below;
    // Starts as white with zero alpha, so filtering at glyph edges does not pull in black. The
    // cast comes first so that the product is computed in size_t.
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 0;

    for (size_t l = 0; l < layout.lines.size(); ++l) {
        const auto& line = layout.lines[l];
        float alignFraction = style.align == LineAlign::Left ? 0 : (style.align == LineAlign::Center ? 0.5f : 1);
        // For a picture 100 wide and a line of 60, centring gives an offset of 20.
        int lineX = static_cast<int>(std::lround((layout.width - line.width) * alignFraction));
        int baseline = above + static_cast<int>(l) * layout.lineAdvance + mainAscent;
        for (const auto& run : line.runs) {
            const Span& span = layout.spans[run.span];
            // Stays false when the text is pure white, whatever its alpha.
            if (span.color.r < 1 || span.color.g < 1 || span.color.b < 1)
                image.colored = true;
            std::string text = EncodeUtf8(run.text);
            // Drawn in white because only the coverage in the alpha channel is used; the span's
            // colour is mixed in below.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(run.face->font, text.c_str(), SDL_Color{255, 255, 255, 255});
            int x0 = lineX + run.x;
            // Runs share a baseline, not a top edge, so fonts of different heights line up.
            int y0 = baseline - run.face->ascent;
            image.runs.push_back({run.face->name, run.text, x0, y0, run.width, run.face->height});
            if (!rendered)
                continue;
            // The loop below takes alpha from the top eight bits, which needs this exact format.
            SDL_Surface* argb = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? rendered
                                    : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                float sr = Clamp01(span.color.r) * 255, sg = Clamp01(span.color.g) * 255,
                      sb = Clamp01(span.color.b) * 255;
                for (int y = 0; y < argb->h; ++y) {
                    int dy = y0 + y;
                    // Glyphs may reach past the measured box, for example when slanted; those
                    // pixels are skipped.
                    if (dy < 0 || dy >= image.height)
                        continue;
                    auto* row =
                        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        int dx = x0 + x;
                        if (dx < 0 || dx >= image.width)
                            continue;
                        float sa = static_cast<float>(row[x] >> 24) / 255.0f * Clamp01(span.color.a);
                        if (sa <= 0)
                            continue;
                        uint8_t* d = &image.rgba[(static_cast<size_t>(dy) * image.width + dx) * 4];
                        float da = d[3] / 255.0f;
                        // Source-over blending with straight alpha, for glyphs that overlap: 0.5
                        // over 0.5 gives 0.75, and a channel of 255 over 0 becomes 127.5 / 0.75 =
                        // 170. Transparent pixels were skipped above, so `oa` is never zero.
                        float oa = sa + da * (1 - sa);
                        auto mix = [&](float s, uint8_t dv) {
                            return static_cast<uint8_t>(std::lround((s * sa + dv * da * (1 - sa)) / oa));
                        };
                        d[0] = mix(sr, d[0]);
                        d[1] = mix(sg, d[1]);
                        d[2] = mix(sb, d[2]);
                        d[3] = static_cast<uint8_t>(std::lround(oa * 255));
                    }
                }
                SDL_UnlockSurface(argb);
                // A converted copy is freed here and the original once below; when both are the
                // same surface, this must not free it.
                if (argb != rendered)
                    SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(rendered);
        }
    }
    return image;
}

std::string FontLibrary::FontFor(std::string_view font, char32_t codepoint)
{
    // The size is arbitrary, as having a glyph does not depend on it. Unlike FontChain::For, this
    // gives an empty name when no font has the glyph.
    FontChain chain = ChainFor(font, 16, false, false);
    for (size_t i = 0; i < chain.Size(); ++i)
        if (Face* f = chain.At(i); f && f->Provides(codepoint))
            return f->name;
    return {};
}

std::u32string FontLibrary::MissingGlyphs(std::string_view utf8, std::string_view font)
{
    std::u32string missing;
    for (char32_t c : DecodeUtf8(utf8)) {
        // Control characters and spaces need no visible glyph and are not reported.
        if (c < 0x20 || IsBreakingSpace(c))
            continue;
        if (FontFor(font, c).empty() && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    }
    return missing;
}

// Never fails: each malformed byte becomes U+FFFD. E2 82 AC collects 0x2, 0x82, then 0x20AC, the
// euro sign.
std::u32string FontLibrary::DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        size_t n;
        if (b < 0x80) {
            c = b;
            n = 1;
        } else if ((b >> 5) == 0x6) {
            c = b & 0x1F;
            n = 2;
        } else if ((b >> 4) == 0xE) {
            c = b & 0x0F;
            n = 3;
        } else if ((b >> 3) == 0x1E) {
            c = b & 0x07;
            n = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + n > s.size()) {
            // A sequence cut off by the end of the text gives one replacement character, and
            // decoding stops there.
            out.push_back(0xFFFD);
            break;
        }
        bool valid = true;
        for (size_t k = 1; k < n; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) {
                valid = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so E2 41 42 yields U+FFFD, "A" and "B" and loses no
            // letter.
            ++i;
            continue;
        }
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string FontLibrary::EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC, which DecodeUtf8 turns
            // back into the same character.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
